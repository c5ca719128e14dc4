/*
 * Steps a sprite sequence on an Image, with the component's enabled flag as its playing state.
 * Play enables it and shows the current frame; Update waits for the deadline in mUpdate, moves
 * mIndex and calls ShowFrame, which sets the next deadline. Without loop, stepping past either end
 * fires onFinished and disables the component.
 */
#include "ui/widgets/ui_image_animation.h"

#include "engine/base/clock.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"

#include <cstdlib>

void UIImageAnimation::Play()
{
    if (frames.empty()) {
        return;
    }
    if (!Enabled() && !loop) {
        // Looks one step ahead: with five frames, a forward run that ended at index 4 would go to
        // 5, so it restarts at 0, while a pause at index 2 resumes there.
        const std::int32_t next = framerate < 1 ? mIndex - 1 : mIndex + 1;
        if (next < 0 || next >= FrameCount()) {
            mIndex = FirstIndex();
        }
    }
    SetEnabled(true);
    ShowFrame();
}

void UIImageAnimation::ResetToBeginning()
{
    if (frames.empty()) {
        return;
    }
    mIndex = FirstIndex();
    ShowFrame();
}

void UIImageAnimation::Clear()
{
    if (!mImage && Owner()) {
        mImage = GetNode().GetComponent<Engine::Image>();
    }
    if (mImage) {
        mImage->SetSprite(nullptr);
    }
    frames.clear();
}

std::int32_t UIImageAnimation::RepeatIndex(std::int32_t value, std::int32_t count)
{
    if (count < 1) {
        return 0;
    }
    // The remainder keeps the sign of value: -1 with 5 frames gives -1, then 4, so a backward loop
    // passes from first to last.
    const std::int32_t wrapped = value % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

void UIImageAnimation::Update()
{
    if (frames.empty()) {
        SetEnabled(false);
        return;
    }
    if (framerate == 0) {
        return;
    }
    const float now = Now();
    if (!(now > mUpdate)) {
        return;
    }
    mUpdate = now;
    const std::int32_t next = framerate < 1 ? mIndex - 1 : mIndex + 1;
    if (loop || (next >= 0 && next < FrameCount())) {
        mIndex = RepeatIndex(next, FrameCount());
        ShowFrame();
        return;
    }
    onFinished.Fire();
    SetEnabled(false);
}

float UIImageAnimation::Now() const
{
    const Engine::Clock& clock = Engine::Clock::Main();
    return static_cast<float>(ignoreTimeScale ? clock.UnscaledTime() : clock.Time());
}

void UIImageAnimation::ShowFrame()
{
    if (!mImage) {
        mImage = GetNode().GetComponent<Engine::Image>();
        if (!mImage) {
            SetEnabled(false);
            return;
        }
    }
    if (framerate != 0) {
        // At 20 or -20 the next change is due 0.05 seconds from now.
        mUpdate = Now() + 1.0f / static_cast<float>(std::abs(framerate));
    }
    if (mIndex >= 0 && mIndex < FrameCount()) {
        mImage->SetSprite(frames[static_cast<std::size_t>(mIndex)]);
        if (matchNativeSize) {
            mImage->SetNativeSize();
        }
    }
}
