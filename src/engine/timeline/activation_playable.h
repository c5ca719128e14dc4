#pragma once

#include "engine/timeline/playable.h"

namespace Engine {

/// What an activation leaves behind when its graph stops.
enum class ActivationPostPlayback : std::uint8_t { Active, Inactive, Revert, LeaveAsIs };

/// Keeps one object active while its clip is active and inactive outside it. The object's own state is recorded
/// when the graph starts; when the graph stops, `postPlayback` decides what it is left with (`Revert`: that
/// recorded state).
class ActivationBehaviour : public PlayableBehaviour {
public:
    ActivationBehaviour(Handle<Node> target, ActivationPostPlayback postPlayback);

    /// A playable with this behaviour, or null for no target.
    static Playable* Create(PlayableGraph& graph, Handle<Node> target,
                            ActivationPostPlayback postPlayback = ActivationPostPlayback::Revert);

    void OnGraphStart(Playable& playable) override;
    void OnGraphStop(Playable& playable) override;
    void OnBehaviourPlay(Playable& playable, const FrameInfo& info) override;
    void OnBehaviourPause(Playable& playable, const FrameInfo& info) override;
    void ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData) override;

    Handle<Node> Target() const { return mTarget; }

private:
    void SetTargetActive(bool active) const;

    Handle<Node> mTarget;
    ActivationPostPlayback mPostPlayback;
    bool mInitialActive = false;
    bool mRecorded = false;
};

} // namespace Engine
