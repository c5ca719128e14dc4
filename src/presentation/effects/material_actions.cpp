/*
 * Runs timed changes of material properties on a list of renderers, each as a small state machine
 * advanced by Run. Init prepares the starting look, Update moves it with the frame time and
 * returns false when done, and End settles the final look. Writes go through ForEachMaterial,
 * which passes over empty renderer handles and renderers without a material. The first three
 * actions use a list that may be null, whereas RampTwistAction filters its own list at
 * construction and takes its goal from SetData.
 */
#include "presentation/effects/material_actions.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "presentation/render/quality_settings_manager.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

constexpr int kMaxPartIndex = 4;
constexpr float kPartStep = 0.25f;
constexpr int kTransparentQueue = 3000;
constexpr int kOpaqueQueue = 2000;
constexpr float kMillisecondsPerSecond = 1000.0f;

} // namespace

template <typename Write>
void EffectAction::ForEachMaterial(const std::vector<Engine::Handle<Engine::Renderer>>& renderers, Write&& write)
{
    for (const auto& renderer : renderers) {
        if (!renderer) {
            continue;
        }
        if (const std::shared_ptr<Engine::Material> material = renderer->OwnMaterial()) {
            write(*material);
        }
    }
}

// One state is handled per call: the call that runs Init does not yet update, and an Update that
// reports false leaves End to a later call. True asks for another call; false comes with End or
// Stop.
bool EffectAction::Run(float deltaTime)
{
    switch (state) {
    case State::Init:
        Init();
        NextState();
        return true;
    case State::Update:
        if (!Update(deltaTime)) {
            NextState();
        }
        return true;
    case State::End:
        End();
        NextState();
        return false;
    case State::Stop:
        return false;
    }
    return false;
}

// --- HitEffectAction ---

void HitEffectAction::Init()
{
    if (mAllRenders != nullptr) {
        ForEachMaterial(*mAllRenders, [this](Engine::Material& material) {
            material.SetFloat(RIM_POWER, ON_VALUE);
            material.SetColor(RIM_COLOR, mHitEffection_color);
        });
    }
    mEffectTimer = mHitEffection_time;
}

bool HitEffectAction::Update(float deltaTime)
{
    // Tested before subtracting, so the call that uses up the time still returns true. A time of
    // 0.1 with steps of 0.04 gives true three times and false on the fourth.
    if (mEffectTimer > 0.0f) {
        mEffectTimer -= deltaTime;
        return true;
    }
    return false;
}

void HitEffectAction::End()
{
    if (mAllRenders != nullptr) {
        // Only the power is taken back; the colour stays in the material.
        ForEachMaterial(*mAllRenders, [](Engine::Material& material) { material.SetFloat(RIM_POWER, OFF_VALUE); });
    }
}

// --- EffectAmountAction ---

void EffectAmountAction::Write(float value) const
{
    ForEachMaterial(*mAllRenders, [value](Engine::Material& material) { material.SetFloat(AMOUNT, value); });
}

void EffectAmountAction::Init()
{
    if (mAllRenders == nullptr) {
        return;
    }
    Write(mValue_On);
    mTimer = 0.0f;
}

bool EffectAmountAction::Update(float deltaTime)
{
    if (mAllRenders == nullptr) {
        return false;
    }
    mTimer += mSpeed * deltaTime;
    // Past 1 nothing is written here, because End sets the exact mValue_Off. At speed 2 and frames
    // of 0.2 the timer reads 0.4, 0.8 and 1.2, so two blends are written before the finish.
    if (mTimer > 1.0f) {
        return false;
    }
    Write(glm::mix(mValue_On, mValue_Off, mTimer));
    return true;
}

void EffectAmountAction::End()
{
    if (mAllRenders != nullptr) {
        Write(mValue_Off);
    }
}

// --- PartShineAction ---

void PartShineAction::Init()
{
    if (mPartIndex < 1) {
        // Update returns this flag, so the action finishes after a single update.
        mFlag = false;
        return;
    }
    if (mAllRenders == nullptr) {
        return;
    }
    mPartIndex = std::min(mPartIndex, kMaxPartIndex);
    // Parts 1 to 4 are stored as 0.25, 0.5, 0.75 and 1, and anything above 4 counts as 4. End
    // writes 0, which matches no part.
    const float index = static_cast<float>(mPartIndex) * kPartStep;
    ForEachMaterial(*mAllRenders,
                    [index](Engine::Material& material) { material.SetFloat(PART_EMISSION_INDEX, index); });
    mLerpTimer = 0.0f;
    mFlag = true;
    mIsForward = true;
}

bool PartShineAction::Update(float deltaTime)
{
    if (mAllRenders == nullptr || mAllRenders->empty()) {
        return false;
    }
    const glm::vec4 colour = glm::mix(mColor_Black, mColor_Shine, mLerpTimer);
    ForEachMaterial(*mAllRenders,
                    [&colour](Engine::Material& material) { material.SetColor(PART_EMISSION_COLOR, colour); });
    // mShineFrequency is the time of one way, not a rate: at 0.5 a frame of 0.1 moves the blend by
    // 0.2, about five frames up and five back. Nothing in Update clears mFlag, so time alone does
    // not end the shine.
    const float step = deltaTime / mShineFrequency;
    if (mIsForward) {
        mLerpTimer += step;
        if (mLerpTimer >= 1.0f) {
            mLerpTimer = 1.0f;
            mIsForward = false;
        }
    } else {
        mLerpTimer -= step;
        if (mLerpTimer <= 0.0f) {
            mLerpTimer = 0.0f;
            mIsForward = true;
        }
    }
    return mFlag;
}

void PartShineAction::End()
{
    if (mAllRenders != nullptr) {
        ForEachMaterial(*mAllRenders, [](Engine::Material& material) { material.SetFloat(PART_EMISSION_INDEX, 0.0f); });
    }
}

// --- RampTwistAction ---

RampTwistAction::RampTwistAction(const RendererList& renderers)
{
    if (renderers == nullptr) {
        return;
    }
    for (const auto& renderer : *renderers) {
        if (!renderer || !renderer.As<Engine::SkinnedMeshRenderer>()) {
            continue;
        }
        const std::shared_ptr<Engine::Material> material = renderer->OwnMaterial();
        // The choice is made once: switching the property on later does not add the renderer.
        if (material != nullptr && material->GetFloat("_IsUseDissolve") == 1.0f) {
            mRenders.push_back(renderer);
        }
    }
}

void RampTwistAction::SetData(bool show, bool needBack, int enterTimeMs, int lastTimeMs)
{
    isShow = show;
    // The goal is 0 for showing and 1 for hiding; Back later swaps the two.
    dissovleValue = show ? 0.0f : 1.0f;
    enterTime = static_cast<float>(enterTimeMs) / kMillisecondsPerSecond;
    lastTime = static_cast<float>(lastTimeMs) / kMillisecondsPerSecond;
    isNeedBack = needBack;
}

void RampTwistAction::Write(float value) const
{
    ForEachMaterial(mRenders, [value](Engine::Material& material) { material.SetFloat("_DisolveValue", value); });
}

float RampTwistAction::FirstValue() const
{
    // The first living renderer speaks for all, since Write gives them the same value. With none
    // left, the last known value serves.
    for (const auto& renderer : mRenders) {
        if (renderer) {
            if (const auto material = renderer->OwnMaterial()) {
                return material->GetFloat("_DisolveValue");
            }
        }
    }
    return mCurDissovleValue;
}

void RampTwistAction::Init()
{
    mTimer = 0.0f;
    mUpdateStep = UpdateStep::Enter;
    const TwistEffectManager& distortion = QualitySettingsManager::Instance().TwistEffect();
    const bool twist = distortion.TwistSetting();
    const std::shared_ptr<Engine::Texture> screenCopy = distortion.GetTwistRt();
    const float target = dissovleValue;
    ForEachMaterial(mRenders, [&](Engine::Material& material) {
        if (target > 0.0f) {
            // A figure about to dissolve moves to the transparent queue before its value changes;
            // one being shown keeps its queue until End.
            material.SetRenderQueue(kTransparentQueue);
        }
        material.DisableKeyword("_NoneDissovle");
        if (twist) {
            material.DisableKeyword("_UseDissovle");
            material.EnableKeyword("_UseDissovleTwist");
        } else {
            material.DisableKeyword("_UseDissovleTwist");
            material.EnableKeyword("_UseDissovle");
        }
        material.SetTexture("_GlobalGrabTexture", screenCopy);
    });
    if (!mRenders.empty()) {
        // Starting from the material's present value avoids a jump when an earlier dissolve
        // stopped midway.
        mCurDissovleValue = FirstValue();
    }
}

bool RampTwistAction::Update(float deltaTime)
{
    mTimer += deltaTime;
    // An enter time of 0 finishes the step at once instead of dividing by zero.
    const float fraction = enterTime > 0.0f ? mTimer / enterTime : 1.0f;
    switch (mUpdateStep) {
    case UpdateStep::Enter:
        // The clamp makes the last write land exactly on the target, which End's comparisons with
        // 1 and 0 rely on. Hiding from 0 over 0.5 s writes 0.5 after 0.25 s.
        Write(glm::mix(mCurDissovleValue, dissovleValue, std::clamp(fraction, 0.0f, 1.0f)));
        if (fraction >= 1.0f) {
            mUpdateStep = UpdateStep::Wait;
            mTimer = 0.0f;
        }
        return true;
    case UpdateStep::Wait:
        if (mTimer >= lastTime) {
            if (!isNeedBack) {
                return false;
            }
            mUpdateStep = UpdateStep::Back;
            mTimer = 0.0f;
        }
        return true;
    case UpdateStep::Back:
        // Returns to the opposite end over the same enter time: a show that went to 0 goes back to
        // 1.
        Write(glm::mix(dissovleValue, isShow ? 1.0f : 0.0f, std::clamp(fraction, 0.0f, 1.0f)));
        return fraction < 1.0f;
    }
    return false;
}

void RampTwistAction::End()
{
    if (!mRenders.empty()) {
        mCurDissovleValue = FirstValue();
    }
    ForEachMaterial(mRenders, [](Engine::Material& material) {
        const float value = material.GetFloat("_DisolveValue");
        // Only the two end values change anything; a value in between leaves queue and keywords as
        // Init set them. At 0 the plain keyword that Init switched off comes back.
        if (value == 1.0f) {
            material.SetRenderQueue(kTransparentQueue);
        } else if (value == 0.0f) {
            material.SetRenderQueue(kOpaqueQueue);
            material.EnableKeyword("_NoneDissovle");
        }
    });
    mTimer = 0.0f;
}
