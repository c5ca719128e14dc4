/*
 * Derives the waiting box's visible parts from one timer that Open resets and Update advances;
 * Close only drops the open flag and the box, leaving the rest until the next Open.
 */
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
    isShowCancel = false;
    timer = 0.0f;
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
    timer += deltaTime;
    if (isShowCancel) {
        // Rounds up, so a timer of 10.02 shows 11.
        mTipsText = "请求超时(" + std::to_string(static_cast<int>(std::ceil(timer))) + ")";
        return;
    }
    if (timer >= ShowDelay) {
        mLoadingShown = true;
    }
    if (timer >= CancelTime) {
        isShowCancel = true;
    }
}
