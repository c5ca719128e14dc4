#pragma once

#include "core/global/singleton.h"

#include <string>

/// The waiting box's timing: the spinner and mask after half a second, the time-out tips and the cancel button
/// after ten. Opening it again while open keeps its timer. Main thread only.
class NetworkWaiting : public Singleton<NetworkWaiting> {
public:
    static constexpr float ShowDelay = 0.5f;
    static constexpr float CancelTime = 10.0f;

    void Open();
    void Close();

    /// Advances the timer by the screen's frame time.
    void Update(float deltaTime);

    /// The cancel button closes the box; the awaited request stays awaited.
    void Cancel() { Close(); }

    bool IsOpen() const { return mOpen; }

    bool IsLoadingShown() const { return mLoadingShown; }

    bool IsCancelShown() const { return isShowCancel; }

    /// Empty until the frame after the cancel button appeared.
    const std::string& TipsText() const { return mTipsText; }

    float Timer() const { return timer; }

private:
    friend class Singleton<NetworkWaiting>;
    NetworkWaiting() = default;

    bool mOpen = false;
    bool mLoadingShown = false;
    bool isShowCancel = false;
    float timer = 0.0f;
    std::string mTipsText;
};
