#include "net/network_waiting.h"

#include "ui/message_manager.h"

#include <cmath>

void NetworkWaiting::Open()
{
    if (mOpen) {
        return;
    }
    mOpen = true;
    mLoadingShown = false;
    mShowCancel = false;
    mTimer = 0.0f;
    mTipsText.clear();
    MessageManager::Instance().ShowLoadingBox();
}

void NetworkWaiting::Close()
{
    mOpen = false;
    MessageManager::Instance().CloseLoadingBox();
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
