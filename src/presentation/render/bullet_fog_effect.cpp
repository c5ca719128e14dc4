/*
 * Runs one fog at a time through global shader keywords and values. The Add methods turn
 * milliseconds into seconds, pack them into a fog object and pass it on to JumpNextBulletFog,
 * which switches the keywords and starts it. Update then steps the running fog; when that
 * finishes, the next queued fog or the return fade takes over, and the end of the return fade
 * switches the fog off. InitBulletFogEffect or SetSrcData has to come first, because the return
 * fade is created there.
 */
#include "presentation/render/bullet_fog_effect.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr float kDefaultReturnMs = 1500.0f;
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void SetGlobal(std::string_view name, Engine::MaterialValue value)
{
    Engine::GlobalShaderValues().Set(name, std::move(value));
}

} // namespace

BulletFogEffect::BulletFogEffect() = default;
BulletFogEffect::~BulletFogEffect() = default;

void BulletFogEffect::InitBulletFogEffect()
{
    SetSrcData(kWhite, kDefaultReturnMs);
    DisableKeyword();
}

// The return fade gets no holding time: lastTime stays 0 in srcData, so the fade finishes on the
// first Update after its entering phase.
void BulletFogEffect::SetSrcData(const glm::vec4& color, float stepTimeMs)
{
    srcData.dstColor = color;
    srcData.enterTime = stepTimeMs / kMillisecondsPerSecond;
    srcData.fogType = BulletFogType::Normal;
    GotoSrcEffect = std::make_shared<ColorFadeBulletFog>();
    GotoSrcEffect->InitData(srcData);
}

// For example, a timeMs of 3000 with a stepTimeMs of 500 gives 0.5 s of fading and then 3 s of
// holding.
void BulletFogEffect::AddBullteFogEffectEvent(const glm::vec4& color, float timeMs, float stepTimeMs)
{
    BulletFogData data;
    data.fogType = BulletFogType::Normal;
    data.dstColor = color;
    data.enterTime = stepTimeMs / kMillisecondsPerSecond;
    data.lastTime = timeMs / kMillisecondsPerSecond;
    auto fog = std::make_shared<ColorFadeBulletFog>();
    fog->InitData(data);
    AddFogEffect(std::move(fog), false);
}

// The width reaches the shaders once, through SetKeyWord when the fog starts; the distance is sent
// again on each entering step.
void BulletFogEffect::AddBullteFogEffect_FromOutSide(const glm::vec4& color, float timeMs, float stepTimeMs,
                                                     float startDistance, float smoothWidth)
{
    BulletFogData data;
    data.fogType = BulletFogType::OutsideToCam;
    data.dstColor = color;
    data.enterTime = stepTimeMs / kMillisecondsPerSecond;
    data.lastTime = timeMs / kMillisecondsPerSecond;
    data.FogStartDis = startDistance;
    data.FogSmoothWidth = smoothWidth;
    auto fog = std::make_shared<FromOutsideToCamBulletFog>();
    fog->InitData(data);
    AddFogEffect(std::move(fog), false);
}

// The point is copied here and sent once at the start, so the sphere does not follow something
// that moves.
void BulletFogEffect::AddBulletFogEffect_FromPointSide(const glm::vec4& color, float timeMs, float stepTimeMs,
                                                       float startDistance, const glm::vec3& point, float smoothWidth,
                                                       bool expand)
{
    BulletFogData data;
    data.fogType = BulletFogType::PointToOutside;
    data.dstColor = color;
    data.enterTime = stepTimeMs / kMillisecondsPerSecond;
    data.lastTime = timeMs / kMillisecondsPerSecond;
    data.FogStartDis = startDistance;
    data.FogStartPoint = point;
    data.FogSmoothWidth = smoothWidth;
    data.isExpand = expand;
    auto fog = std::make_shared<FromPointSideBulletFog>();
    fog->InitData(data);
    AddFogEffect(std::move(fog), false);
}

// Replacing the running fog leaves the queue as it is, so fogs already waiting still get their
// turn when the new one finishes.
void BulletFogEffect::AddFogEffect(std::shared_ptr<BaseBulletFog> fog, bool queue)
{
    if (mCurBulletFog != nullptr && queue) {
        bulletFogEffectQueue.push_back(std::move(fog));
        return;
    }
    JumpNextBulletFog(std::move(fog));
}

void BulletFogEffect::RevertToSrcData(float seconds)
{
    srcData.enterTime = seconds;
    // The return fade reads the normal state's entering time; its timer runs on.
    if (GotoSrcEffect != nullptr) {
        GotoSrcEffect->SetEnterTime(seconds);
    }
    JumpNextBulletFog(GotoSrcEffect);
}

void BulletFogEffect::DisableKeyword()
{
    SetGlobal("_FogColor", kWhite);
    SetGlobal("_isRevert", 0.0f);
    Engine::Shader::DisableGlobalKeyword(_USE_BULLET_FOG_NORMAL);
    Engine::Shader::DisableGlobalKeyword(_USE_BULLET_FOG_CAM);
    Engine::Shader::DisableGlobalKeyword(_USE_BULLET_FOG_POINT);
    Engine::Shader::EnableGlobalKeyword(_USE_BULLET_FOG_NONE);
}

// Starts from the fog-off state so that two fog keywords are never on together, whichever fog ran
// before. The type Normal means the colour wash here, not fog off.
void BulletFogEffect::SetKeyWord(const BulletFogData& data)
{
    DisableKeyword();
    Engine::Shader::DisableGlobalKeyword(_USE_BULLET_FOG_NONE);
    switch (data.fogType) {
    case BulletFogType::Normal:
        Engine::Shader::EnableGlobalKeyword(_USE_BULLET_FOG_NORMAL);
        break;
    case BulletFogType::OutsideToCam:
        Engine::Shader::EnableGlobalKeyword(_USE_BULLET_FOG_CAM);
        SetGlobal("_FogSmoothWidth", data.FogSmoothWidth);
        break;
    case BulletFogType::PointToOutside:
        SetGlobal("_isRevert", data.isExpand ? 1.0f : 0.0f);
        Engine::Shader::EnableGlobalKeyword(_USE_BULLET_FOG_POINT);
        SetGlobal("_FogSmoothWidth", data.FogSmoothWidth);
        SetGlobal("_FogStartPoint", glm::vec4(data.FogStartPoint, 0.0f));
        break;
    }
}

// A null fog is ignored: the running one and the keywords stay untouched.
void BulletFogEffect::JumpNextBulletFog(std::shared_ptr<BaseBulletFog> next)
{
    if (next == nullptr) {
        return;
    }
    DisableKeyword();
    SetKeyWord(next->Data());
    // Has to be worked out before mCurBulletFog is replaced. A colour wash cut short by another
    // goes on from the colour it had reached, without a jump; a change of kind begins at the
    // normal colour.
    const bool sameKind = mCurBulletFog != nullptr && mCurBulletFog->Data().fogType == next->Data().fogType;
    next->SetFromColor(sameKind ? mCurBulletFog->CurrentColor() : srcData.dstColor);
    if (mCurBulletFog != nullptr) {
        mCurBulletFog->OnFinsh();
    }
    mCurBulletFog = std::move(next);
    mCurBulletFog->OnEnter();
}

// Takes the oldest waiting fog first. The return fade is handed out without being used up, as
// GotoSrcEffect keeps holding it.
std::shared_ptr<BaseBulletFog> BulletFogEffect::PopBulletFogEffect()
{
    if (bulletFogEffectQueue.empty()) {
        return GotoSrcEffect;
    }
    auto first = bulletFogEffectQueue.front();
    bulletFogEffectQueue.erase(bulletFogEffectQueue.begin());
    return first;
}

void BulletFogEffect::Update(float seconds)
{
    if (mCurBulletFog == nullptr) {
        return;
    }
    // Held: the fog may be replaced while it runs.
    const auto running = mCurBulletFog;
    running->Update(seconds);
    if (running->State() != BaseBulletFog::StateType::Finsh) {
        return;
    }
    // Comparing pointers tells the return fade from other colour washes of the same class. Nothing
    // follows it, so OnFinsh is called here instead of by JumpNextBulletFog.
    if (running == GotoSrcEffect) {
        running->OnFinsh();
        mCurBulletFog.reset();
        DisableKeyword();
        return;
    }
    JumpNextBulletFog(PopBulletFogEffect());
}

// The timer counts down from enterTime, which is what Elapsed() relies on.
void BaseBulletFog::InitData(const BulletFogEffect::BulletFogData& data)
{
    curData = data;
    timer = data.enterTime;
    mState = StateType::OnEnter;
}

void BaseBulletFog::SetFromColor(const glm::vec4& color)
{
    fromColor = color;
    curColor = color;
}

// With enterTime 0.5, lastTime 1.0 and steps of 0.3, the timer goes 0.2, then 0 and the hold
// begins at 1.0; then 0.7, 0.4, 0.1 and below zero, so the fog finishes on the sixth call.
void BaseBulletFog::Update(float seconds)
{
    if (mState == StateType::None || mState == StateType::Finsh) {
        return;
    }
    timer -= seconds;
    if (mState == StateType::OnEnter) {
        // Clamped before the entering step, so its last call sees the full enterTime even when a
        // frame overshoots. The excess is not taken off the holding time.
        if (timer <= 0.0f) {
            timer = 0.0f;
        }
        OnEnterUpdate(seconds);
        if (timer <= 0.0f) {
            mState = StateType::OnWait;
            timer = curData.lastTime;
        }
        return;
    }
    OnWaitUpdate(seconds);
    if (timer <= 0.0f) {
        mState = StateType::Finsh;
    }
}

// JumpNextBulletFog has just set "_FogColor" to white, so the start colour is written here rather
// than at the next Update.
void ColorFadeBulletFog::OnEnter()
{
    OnEnterUpdate(0.0f);
}

// With enterTime 2 and timer 0.5 the fraction is 1 - 0.25 = 0.75, three quarters of the way to
// dstColor. The result is kept in curColor because a following wash may start from it.
void ColorFadeBulletFog::OnEnterUpdate(float seconds)
{
    // With no entering time the fog shows its colour at once.
    const float fraction = curData.enterTime > 0.0f ? std::clamp(1.0f - timer / curData.enterTime, 0.0f, 1.0f) : 1.0f;
    curColor = glm::mix(fromColor, curData.dstColor, fraction);
    SetGlobal("_FogColor", curColor);
}

// Elapsed() is in seconds, not a share of enterTime: a start distance of 20 becomes 10 after half
// a second and 0 after one, then goes negative if entering lasts longer.
void FromOutsideToCamBulletFog::OnEnterUpdate(float seconds)
{
    SetGlobal("_FogColor", curData.dstColor);
    SetGlobal("_FogStartDis", curData.FogStartDis + (0.0f - curData.FogStartDis) * Elapsed());
}

// Uses seconds as well: with FogStartDis 20, after a quarter of a second an expanding sphere is at
// 5 and a shrinking one at 15.
void FromPointSideBulletFog::OnEnterUpdate(float seconds)
{
    SetGlobal("_FogColor", curData.dstColor);
    const float t = Elapsed();
    SetGlobal("_FogStartDis", curData.isExpand ? curData.FogStartDis * t : curData.FogStartDis * (1.0f - t));
}
