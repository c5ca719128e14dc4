/*
 * Ties a cut-scene foot's trigger box to step sounds. Awake finds or adds the box and subscribes
 * OnFloorContact to it; each contact then passes a row of gates before a sound is chosen and
 * played. A played step closes the mCanHit gate, and Update opens it again once the dead time has
 * passed. InitData has to supply the foot-step row first, since contacts without one are ignored.
 */
#include "timeline/tracks/timeline_foot_steps.h"

#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/animation/animator.h"
#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "presentation/audio/audio_player.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"

#include <algorithm>

namespace {

const glm::vec3 kFootBoxSize(0.25f, 0.1f, 0.1f);
const glm::vec3 kFootBoxCenter(0.01f, 0.0f, 0.0f);
constexpr std::uint64_t kLow32Bits = 0xffffffffULL;

std::uint64_t SeedFromClock()
{
    return static_cast<std::uint64_t>(Engine::Clock::Main().UtcNow()) & kLow32Bits;
}

bool StageHasResult()
{
    const auto& stage = Global::GlobalStageManager();
    return stage != nullptr && stage->IsBattleHaveResult();
}

} // namespace

void TimelineFloorBind::Awake()
{
    Engine::Node& node = GetNode();
    auto box = node.GetComponent<Engine::BoxCollider>();
    if (!box) {
        box = node.AddComponent<Engine::BoxCollider>();
    }
    box->SetIsTrigger(true);
}

// The lambda draws from mRandom through `this`, so the object has to stay at its address; mRandom
// is declared before mChoice and is therefore ready first.
TimelineFootSteps::TimelineFootSteps()
    : mRandom(SeedFromClock()), mChoice([this](int count) { return mRandom.Range(0, count); })
{}

void TimelineFootSteps::Awake()
{
    Engine::Node& node = GetNode();
    mCollider = node.GetComponent<Engine::BoxCollider>();
    if (!mCollider) {
        mCollider = node.AddComponent<Engine::BoxCollider>();
        // Size and centre are set only on a box added here; one already on the node keeps its own
        // shape and just becomes a trigger.
        mCollider->SetSize(kFootBoxSize);
        mCollider->SetCenter(kFootBoxCenter);
    }
    mCollider->SetIsTrigger(true);
    mContactSlot = Engine::Signal<Engine::Handle<Engine::Collider>>::Slot::Bind(SelfAs<TimelineFootSteps>(),
                                                                                &TimelineFootSteps::OnFloorContact);
    mCollider->TriggerEntered().Add(mContactSlot);
}

void TimelineFootSteps::OnDestroy()
{
    if (mCollider) {
        mCollider->TriggerEntered().Remove(mContactSlot);
    }
}

void TimelineFootSteps::OnDisable()
{
    // After re-enabling, the first floor contact is swallowed again. If a dead time was running,
    // it stands still until that contact, because NeedTimeCount is false meanwhile.
    mIsFirstUpdate = true;
}

void TimelineFootSteps::InitData(std::int32_t modelAssetId, Engine::Handle<Engine::Animator> animator)
{
    mOwnerData = CSVFootSteps::GetFootSteps(modelAssetId);
    mSoundVolume = 1.0f;
    mOwnerAnimator = animator;
}

void TimelineFootSteps::SetSoundVolume(float volume)
{
    mSoundVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mTargetController == nullptr) {
        return;
    }
    if (mTargetController->IsReleased()) {
        mTargetController.reset();
        return;
    }
    mTargetController->SetCurrentVolume(mSoundVolume);
}

void TimelineFootSteps::Update()
{
    if (!NeedTimeCount()) {
        return;
    }
    mLastHitTimeSpan += Engine::Clock::Main().DeltaTime();
    // With frames of 0.05 s the sum reaches 0.20 on the fourth frame, which is the first to pass
    // 0.166667.
    if (mLastHitTimeSpan >= kStepDeadTime) {
        mLastHitTimeSpan = 0.0f;
        mCanHit = true;
    }
}

std::int32_t TimelineFootSteps::RandomAssetID(FloorMaterialDefine material)
{
    if (mOwnerData == nullptr) {
        return -1;
    }
    return mChoice.Choose(*mOwnerData, static_cast<int>(material));
}

void TimelineFootSteps::OnFloorContact(Engine::Handle<Engine::Collider> other)
{
    if (mOwnerData == nullptr || !other || other == mCollider) {
        return;
    }
    // Tested before the first-contact flag, so touching something that is no floor does not use up
    // the silent contact.
    const auto floor = other->GetNode().GetComponent<TimelineFloorBind>();
    if (!floor) {
        return;
    }
    if (mIsFirstUpdate) {
        mIsFirstUpdate = false;
        return;
    }
    if (!mCanHit || StageHasResult()) {
        return;
    }
    // The choice logs an unknown material or a missing list and falls back to the default list itself.
    const std::int32_t soundId = RandomAssetID(floor->MaterialType());
    if (soundId < 1) {
        return;
    }
    // The dead time starts even when PlaySE returns no controller.
    mCanHit = false;
    mLastHitTimeSpan = 0.0f;
    SoundParamData param;
    param.SetAssetID(soundId);
    param.CurrentVolume = mSoundVolume;
    mTargetController = SoundManager::Instance().PlaySE(param, Owner(), SoundTypeEnum::FootStepsSound);
    if (mTargetController != nullptr && !mTargetController->IsReleased()) {
        mTargetController->SetCurrentVolume(mSoundVolume);
    }
}
