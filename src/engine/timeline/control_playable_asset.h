#pragma once

#include "engine/timeline/activation_playable.h"
#include "engine/timeline/timeline_asset.h"

#include <cstdint>
#include <string>

namespace Engine {

class ParticleSystem;
class PlayableDirector;

/// The control clip: for its length it keeps a source object active, runs the particle systems under it to the
/// clip's local time and plays the timelines of the directors under it at that time. The source is a named
/// reference of the director (`PlayableDirector::SetReferenceValue`); without one the clip does nothing.
class ControlPlayableAsset : public PlayableAsset {
public:
    std::string sourceObject;
    bool active = true;
    bool updateParticle = true;
    bool updateDirector = true;
    ActivationPostPlayback postPlayback = ActivationPostPlayback::Revert;
    /// Seed of the particle systems, 0 to leave theirs.
    std::uint32_t particleRandomSeed = 0;

    Playable* CreatePlayable(PlayableGraph& graph, Handle<Node> owner) override;
};

/// Runs one particle system to the local time of its clip: small steps forward continue the simulation, a step
/// back or a long jump simulates again from a restart.
class ParticleControlBehaviour : public PlayableBehaviour {
public:
    ParticleControlBehaviour(Handle<ParticleSystem> system, std::uint32_t seed);

    void OnBehaviourPlay(Playable& playable, const FrameInfo& info) override;
    void ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData) override;

private:
    Handle<ParticleSystem> mSystem;
    std::uint32_t mSeed;
    double mLastTime = -1.0;
};

/// Plays a nested director's timeline at the local time of its clip, and stops it when the clip stops.
class DirectorControlBehaviour : public PlayableBehaviour {
public:
    explicit DirectorControlBehaviour(Handle<PlayableDirector> director) : mDirector(director) {}

    void OnBehaviourPause(Playable& playable, const FrameInfo& info) override;
    void ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData) override;

private:
    Handle<PlayableDirector> mDirector;
};

} // namespace Engine
