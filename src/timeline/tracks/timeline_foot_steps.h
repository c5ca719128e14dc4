#pragma once

#include "data/tables/foot_step_choice.h"
#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Animator;
class BoxCollider;
class Collider;
} // namespace Engine

class AudioPlayerController;
class CSVFootSteps;

/// The floor materials a scene's floor areas are made of; the foot-step table has one sound list for each.
enum class FloorMaterialDefine : std::int32_t { Default = 0, Wood = 1, Cement = 2, Grass = 3, Carpet = 4 };

/// Marks a scene's floor area: a trigger box that feet step into, with its material.
class TimelineFloorBind : public Engine::Component {
public:
    FloorMaterialDefine MaterialType() const { return mMaterialType; }

    void SetMaterialType(FloorMaterialDefine type) { mMaterialType = type; }

    FloorMaterialDefine mMaterialType = FloorMaterialDefine::Default;

protected:
    void Awake() override;
};

/// One foot of a cut-scene character. When its trigger box enters a floor area it plays a step sound from the
/// character's list for that floor, at most one per dead time, and never on the first contact after it is enabled.
class TimelineFootSteps : public Engine::Component {
public:
    /// Frame time a foot waits after a step before the next may sound.
    static constexpr float kStepDeadTime = 0.166667f;

    TimelineFootSteps();

    /// Takes the character's foot-step row by model asset id; the volume returns to 1.
    void InitData(std::int32_t modelAssetId, Engine::Handle<Engine::Animator> animator);
    /// Clamped to 0..1; a step sound still playing follows it.
    void SetSoundVolume(float volume);

    float SoundVolume() const { return mSoundVolume; }

    /// A sound of the character's list for a floor material, or -1 without a row or for an unknown material.
    std::int32_t RandomAssetID(FloorMaterialDefine material);

    /// A step has played and the dead time runs.
    bool NeedTimeCount() const { return !mCanHit && !mIsFirstUpdate; }

    /// The step sound playing now, or null.
    const std::shared_ptr<AudioPlayerController>& TargetController() const { return mTargetController; }

    /// Called when another collider enters the foot's box (the physics step does it through the box's signal).
    void OnFloorContact(Engine::Handle<Engine::Collider> other);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::BoxCollider> mCollider;
    bool mIsFirstUpdate = true;
    std::shared_ptr<const CSVFootSteps> mOwnerData;
    Engine::Handle<Engine::Animator> mOwnerAnimator;
    Engine::Random mRandom;
    FootStepChoice mChoice;
    std::shared_ptr<AudioPlayerController> mTargetController;
    float mLastHitTimeSpan = 0.0f;
    bool mCanHit = true;
    float mSoundVolume = 1.0f;
    Engine::Signal<Engine::Handle<Engine::Collider>>::Slot mContactSlot;
};
