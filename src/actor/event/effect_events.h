#pragma once

#include "actor/event/base_event.h"
#include "engine/base/handle.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Node;
}

/// Plays an effect on the actor: placed under a node of its model (or its root), scaled, timed, and recorded with
/// the actor's effect agent so that a group destroy or a status change can end it.
class PlayEffectEvent final : public EventOf<PlayEffectEvent> {
public:
    void Load(pugi::xml_node element) override;
    /// Asks for the instance and returns at once; an instance that arrives too late is dropped.
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t effectId = 0;
    std::int32_t groupId = 0;
    /// World units.
    glm::vec3 offset{0.0f};
    /// Degrees.
    glm::vec3 rotation{0.0f};
    std::string effectFollowPointPath;
    glm::vec3 effectScale{1.0f};
    std::int32_t effectPlaySpeed = 100;
    std::int32_t liftTime = 0;
    /// `ActionCommon::eEffectDestoryType`: 0 lives by its time, 1 ends with the status.
    std::int32_t effectType = 0;
    bool isFollow = false;
    bool isFollowIgnoreY = false;
    bool isFollowPointPathRotate = true;
    bool isEndNotKeepFollow = false;
    std::int32_t effectEndPlaySpeed = 0;
    bool isUseVFXDataTime = true;
    bool isOnTheFloor = false;
};

/// Ends the actor's recorded effects of one group.
class DestroyEffectEvent final : public EventOf<DestroyEffectEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t groupId = 0;
};

/// The die dissolve of the actor's model (which this system's models cannot show).
class DeadEffectEvent final : public EventOf<DeadEffectEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::string PropertyName = "_DissProgress";
    /// Hundredths.
    std::int32_t iStartValue = 0;
    std::int32_t iEndValue = 101;
    /// Milliseconds.
    std::int32_t iLength = 500;
};

/// Scatters the actor into particles or gathers it from them.
class DispersePixedEffectEvent final : public EventOf<DispersePixedEffectEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    bool isShow = false;
    bool isOnlyParticle = false;
    /// Seconds.
    float fadingDelay = 1.15f;
};

/// One sound effect following the actor.
class PlaySoundEvent final : public EventOf<PlaySoundEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t soundId = 0;
    /// Percent.
    std::int32_t soundVolume = 0;
};

/// One sound, picked at random from a list, following the actor.
class PlayRandomSoundEvent final : public EventOf<PlayRandomSoundEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    /// Id to volume (percent), built from `soundList` on first use. A malformed entry is logged and left out.
    const std::map<std::int32_t, std::int32_t>& SoundDic();
    /// A uniformly drawn (id, volume), or (-1, -1) with no sound.
    std::pair<std::int32_t, std::int32_t> GetRandomSound();
    /// True when the id was new; an existing id takes the new volume.
    bool AddSound(std::int32_t id, std::int32_t volume);
    void RemoveSound(std::int32_t id);
    /// Rewrites `soundList` from the map, in the map's order.
    void SerializedSoundList();

    /// Entries "id#volume" separated by ";".
    std::string soundList;

private:
    void BuildSoundDic();

    std::map<std::int32_t, std::int32_t> _soundDic;
    std::vector<std::int32_t> _idList;
    std::string _parsedList;
};

/// Queues a camera shake.
class CameraShakeEvent final : public EventOf<CameraShakeEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    /// Milliseconds.
    std::int32_t time = 0;
    std::int32_t cameraShakeExtent = 0;
    std::int32_t cameraShakeRate = 0;
    std::int32_t shakeType = 0;
    bool isMix = false;
};

/// A motion-blur request; it checks its time and who asks, and shows no blur.
class CameraMotionBlurtEvent final : public EventOf<CameraMotionBlurtEvent> {
public:
    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t time = 0;
    float sutterAngle = 270.0f;
    std::int32_t sampleCount = 10;
    float frameBlending = 0.0f;
    bool isBroadcast = false;
};

/// Points the follow camera at the actor, its AI target or a place, with offsets and smoothing.
class ChangeCameraParamsEvent final : public EventOf<ChangeCameraParamsEvent> {
public:
    enum class eLookTargetType : std::int32_t { None = 0, Self = 1, AITarget = 2, Target2 = 3 };

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t lookTargetType = 0;
    glm::vec3 PositionOffset{0.0f};
    glm::vec3 RotationOffset{0.0f};
    float stealthTime = 0.0f;
    bool isFllow = false;
};

/// Puts the follow camera back to its defaults.
class CameraResetDefaultParamsEvent final : public EventOf<CameraResetDefaultParamsEvent> {
public:
    static constexpr float DefaultSmoothing = 3.0f;

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    float stealthTime = DefaultSmoothing;
};

/// Tints the story scene with a fog colour for a while.
class BulletFogEvent final : public EventOf<BulletFogEvent> {
public:
    enum class EBulletFogType : std::int32_t {
        Common = 0,
        FromOutSide = 1,
        FromPointExpand = 2,
        FromPointGathering = 3
    };

    void Load(pugi::xml_node element) override;
    bool Execute(BaseActor* owner, const std::shared_ptr<BattleSkill>& skill) override;

    std::int32_t mType = 0;
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;
    float a = 255.0f;
    std::int32_t time = 0;
    std::int32_t stepTime = 0;
    std::int32_t recoverTime = 0;
    float fogSmoothWidth = 3.0f;
    float fogStartDis = 0.0f;
    bool isBroadcast = false;
};

namespace ActionEvents {

/// Plays a sound effect at `volumePercent` / 100 following `follow` (or nothing), every other field zero.
void PlayEventSound(std::int32_t soundId, std::int32_t volumePercent, Engine::Handle<Engine::Node> follow);

/// Logs a camera or fog event's bad time when the owner plays a status.
void LogBadEventTime(std::string_view prefix, std::int32_t time, BaseActor* owner);

} // namespace ActionEvents
