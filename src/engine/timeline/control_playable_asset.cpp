/*
 * Builds the playables that let one clip control a node, its particle systems and its directors.
 * CreatePlayable hangs one behaviour per controlled object under a mixer, and each behaviour then
 * follows its own playable's time.
 */
#include "engine/timeline/control_playable_asset.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable_director.h"

namespace Engine {

namespace {

// Beyond this a step forward is simulated again from a restart rather than continued.
constexpr double kLongestContinuedStep = 1.0;

} // namespace

Playable* ControlPlayableAsset::CreatePlayable(PlayableGraph& graph, Handle<Node> owner)
{
    const Handle<Node> source = graph.Reference(sourceObject);
    // The mixer has no behaviour of its own and starts without inputs. It is returned even when
    // the source is missing, so the caller still gets a playable.
    Playable* mixer = graph.Create(nullptr, 0);
    if (!source) {
        return mixer;
    }
    int input = 0;
    if (active) {
        mixer->Connect(input++, ActivationBehaviour::Create(graph, source, postPlayback), 1.0f);
    }
    if (updateParticle) {
        for (const Handle<ParticleSystem>& system : source->GetComponentsInChildren<ParticleSystem>(true)) {
            mixer->Connect(input++, graph.Create<ParticleControlBehaviour>(0, system, particleRandomSeed), 1.0f);
        }
    }
    if (updateDirector) {
        for (const Handle<PlayableDirector>& director : source->GetComponentsInChildren<PlayableDirector>(true)) {
            // A director never drives itself.
            if (director->Owner() != owner) {
                mixer->Connect(input++, graph.Create<DirectorControlBehaviour>(0, director), 1.0f);
            }
        }
    }
    return mixer;
}

ParticleControlBehaviour::ParticleControlBehaviour(Handle<ParticleSystem> system, std::uint32_t seed)
    : mSystem(system), mSeed(seed)
{}

void ParticleControlBehaviour::OnBehaviourPlay(Playable& playable, const FrameInfo& info)
{
    ParticleSystem* system = mSystem.Get();
    if (system == nullptr) {
        return;
    }
    // A seed of 0 leaves the system's own seed alone, and a system that is already playing keeps
    // the one it has.
    if (mSeed != 0 && !system->IsPlaying()) {
        system->SetRandomSeed(mSeed);
    }
    // A negative time means no frame has been simulated since play began, which makes the next
    // ProcessFrame start over.
    mLastTime = -1.0;
}

void ParticleControlBehaviour::ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData)
{
    ParticleSystem* system = mSystem.Get();
    if (system == nullptr) {
        return;
    }
    const double time = playable.Time();
    // After a frame at 2.0, time 2.1 continues by 0.1, while 3.5 (a gap of 1.5) or 1.9 (a step
    // back) simulates the whole time from a restart. An unchanged time simulates nothing.
    if (mLastTime < 0.0 || time < mLastTime || time - mLastTime > kLongestContinuedStep) {
        system->Simulate(static_cast<float>(time), false, true, true);
    } else if (time > mLastTime) {
        system->Simulate(static_cast<float>(time - mLastTime), false, false, false);
    }
    mLastTime = time;
}

void DirectorControlBehaviour::OnBehaviourPause(Playable& playable, const FrameInfo& info)
{
    if (PlayableDirector* director = mDirector.Get()) {
        director->Stop();
    }
}

void DirectorControlBehaviour::ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData)
{
    if (PlayableDirector* director = mDirector.Get()) {
        // The time is set first because Evaluate is what applies it; the director follows this
        // clip's time, not its own clock.
        director->SetTime(playable.Time());
        director->Evaluate();
    }
}

} // namespace Engine
