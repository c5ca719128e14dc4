/*
 * Moves a rectangle by accumulated frame time: `Start` derives the duration from distance and
 * speed and begins playing, and `Update` waits out the delay, interpolates the position and hands
 * over to `Finish`. `Play` clears both counters, so every run begins with the full delay. New end
 * points leave `mDuration` as it was until `CalculateDuration` or `SetSpeed` runs.
 */
#include "ui/widgets/nf_tween_position.h"

#include "core/debug.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

void NFTweenPosition::SetSpeed(float speed)
{
    // Written as a negation so that NaN is refused too.
    if (!(speed > 0.0f)) {
        Debug::LogError("请输入一个大于零的正数！");
        return;
    }
    mPlayedCountTime = 0.0f;
    mSpeed = speed;
    CalculateDuration();
}

Engine::Handle<Engine::RectTransform> NFTweenPosition::SelfTrans()
{
    if (!mSelfTrans && Owner()) {
        mSelfTrans = GetNode().GetComponent<Engine::RectTransform>();
    }
    return mSelfTrans;
}

void NFTweenPosition::CalculateDuration()
{
    // The z components count towards the distance although only x and y are placed. From (0, 0, 0)
    // to (30, 40, 0) at speed 100 this gives 50 / 100 = 0.5 s.
    mDuration = glm::distance(mFromValue, mToValue) / mSpeed;
}

void NFTweenPosition::Play()
{
    if (!(mSpeed > 0.0f)) {
        Debug::LogError("Duration的值无效，请检查！");
        return;
    }
    mPlayedCountTime = 0.0f;
    mDelayCountTime = 0.0f;
    mIsPlaying = true;
}

void NFTweenPosition::ResetToBeginning()
{
    if (const auto rect = SelfTrans()) {
        rect->SetAnchoredPosition({mFromValue.x, mFromValue.y});
    }
}

void NFTweenPosition::ResetAndPlay()
{
    ResetToBeginning();
    Play();
}

void NFTweenPosition::AddFinishFunc(const FinishHandler& handler)
{
    mOnFinishFunc.Remove(handler);
    mOnFinishFunc.Add(handler);
}

void NFTweenPosition::RemoveFinishFunc(const FinishHandler& handler)
{
    mOnFinishFunc.Remove(handler);
}

void NFTweenPosition::Start()
{
    CalculateDuration();
    Play();
}

void NFTweenPosition::Update()
{
    if (!mIsPlaying) {
        return;
    }
    const Engine::Clock& clock = Engine::Clock::Main();
    const float dt = mIsIgnoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (mDelayTime > 0.0f) {
        mDelayCountTime += dt;
        if (mDelayCountTime < mDelayTime) {
            return;
        }
    }
    mPlayedCountTime += dt;
    // A journey of no length (or no duration) is over at once instead of dividing by zero.
    const float t = mDuration > 0.0f ? std::clamp(mPlayedCountTime / mDuration, 0.0f, 1.0f) : 1.0f;
    const glm::vec3 position = mFromValue + (mToValue - mFromValue) * t;
    if (const auto rect = SelfTrans()) {
        rect->SetAnchoredPosition({position.x, position.y});
    }
    // Checked after the position is written, so the last frame lands on `mToValue` with t clamped
    // to 1.
    if (mDuration <= mPlayedCountTime) {
        Finish();
    }
}

void NFTweenPosition::Finish()
{
    // Cleared before the handlers run, so a handler can call `Play` again without its flag being
    // overwritten.
    mIsPlaying = false;
    mOnFinishFunc.Fire(*this);
}
