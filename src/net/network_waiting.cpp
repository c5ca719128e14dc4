#include "net/network_waiting.h"

#include <cmath>

void NetworkWaiting::Open()
{
    if (mOpen) {
        return;
    }
    // TODO(MessageManager.ShowWaiting): open the NetworkWaiting screen (10004) over this state.
    mOpen = true;
    mLoadingShown = false;
    mShowCancel = false;
    mTimer = 0.0f;
    mTipsText.clear();
}

void NetworkWaiting::Close()
{
    // TODO(MessageManager.CloseWaiting): close the NetworkWaiting screen.
    mOpen = false;
}

void NetworkWaiting::Update(float deltaTime)
{
    if (!mOpen) {
        return;
    }
    mTimer += deltaTime;
    if (mShowCancel) {
        mTipsText = "请求超时(" + std::to_string(static_cast<int>(std::ceil(mTimer))) + ")";
        return;
    }
    if (mTimer >= ShowDelay) {
        mLoadingShown = true;
    }
    if (mTimer >= CancelTime) {
        mShowCancel = true;
    }
}
