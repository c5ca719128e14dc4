#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class ClipPlayer;
class ParticleSystem;
} // namespace Engine

/// What an effect event does. Stored in effect event texts as integers.
enum class EffectEventType : std::int32_t {
    Audio = 0,
    ComponentSwithing = 1,
    AudioLoopControl = 2,
    InstanceObject = 3,
    DestroyObject = 4,
};

/// One event at a moment of an effect's clock.
struct EffectEventDetail {
    EffectEventType type = EffectEventType::Audio;
    float time = 0.0f;
    /// Fade time of a looping sound.
    float length = 0.0f;
    std::int32_t asset_id = 0;
    bool toggle = false;
    bool toggle2 = false;
    // Effect event texts spell it this way.
    bool sptial = true;
    float volume = 1.0f;
    std::string path;
    std::string name;
    float scale = 1.0f;
};

/// The events of one clip, or of a particle effect's start ("FX_Start"), loop ("FX_Loop") or end ("FX_End").
struct EffectEventSet {
    std::string name = "Unknow";
    std::vector<EffectEventDetail> events;
    std::vector<EffectEventDetail> intro_events;
    std::vector<EffectEventDetail> outro_events;
};

struct EffectEventInfo {
    std::vector<EffectEventSet> sets;

    /// Reads {"sets": [...]}; members missing from the text keep their defaults. Each set's events come sorted by
    /// time. An unreadable text gives no sets.
    static EffectEventInfo FromJson(std::string_view text);
};

/// Plays an effect's sounds in step with the effect: follows its clip player, animator or particle system, picks
/// the event set of what plays, and fires each event as the effect's time passes it.
class EffectEventController final : public Engine::Component {
public:
    /// The event text, set on the template.
    std::string mEffectDatas;

    /// Fires every event of the named set at once; false before the start or without such a set.
    bool ExecuteEffectSet(std::string_view setName);

    const EffectEventInfo& Info() const { return mEffectEventInfo; }

protected:
    void Awake() override;

    void Start() override { mIsReady = true; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static constexpr float kWholeSet = std::numeric_limits<float>::max();

    const EffectEventSet* FindSet(std::string_view name) const;
    void UpdateEventSet(const EffectEventSet& set, float time);
    void ExecuteEffectEvents(const std::vector<EffectEventDetail>& events);
    void ExecuteEffectEvent(const EffectEventDetail& event);
    /// The set and its time this frame; null when the frame fires nothing.
    const EffectEventSet* Drive(float& time);

    EffectEventInfo mEffectEventInfo;
    Engine::Handle<Engine::ClipPlayer> mAnimation;
    Engine::Handle<Engine::Animator> mAnimator;
    Engine::Handle<Engine::ParticleSystem> mParticleSystem;
    float mLastTime = 0.0f;
    std::size_t mLastEventIndex = 0;
    std::string mLastSetName;
    bool mIsEffectPlaying = false;
    bool mIsReady = false;
    bool mStart = false;
    const EffectEventSet* mLastEventSet = nullptr;
};
