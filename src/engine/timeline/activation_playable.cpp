/*
 * Switches a node on while its playable plays and off when it pauses. The graph's start records
 * the node's own state, the play, pause and frame callbacks set it, and the graph's stop applies
 * the chosen end state.
 */
#include "engine/timeline/activation_playable.h"

#include "engine/scene/node.h"

namespace Engine {

ActivationBehaviour::ActivationBehaviour(Handle<Node> target, ActivationPostPlayback postPlayback)
    : mTarget(target), mPostPlayback(postPlayback)
{}

Playable* ActivationBehaviour::Create(PlayableGraph& graph, Handle<Node> target, ActivationPostPlayback postPlayback)
{
    if (!target) {
        return nullptr;
    }
    return graph.Create(std::make_unique<ActivationBehaviour>(target, postPlayback), 0);
}

// The handle is resolved on each call, so a target that no longer exists is skipped. SetActive
// runs only on a real change.
void ActivationBehaviour::SetTargetActive(bool active) const
{
    if (Node* node = mTarget.Get(); node != nullptr && node->ActiveSelf() != active) {
        node->SetActive(active);
    }
}

void ActivationBehaviour::OnGraphStart(Playable& playable)
{
    // The state must be recorded before the node is switched off below, or Revert would restore
    // that forced value.
    if (const Node* node = mTarget.Get()) {
        mInitialActive = node->ActiveSelf();
        mRecorded = true;
    }
    if (playable.GetPlayState() != PlayState::Playing) {
        SetTargetActive(false);
    }
}

void ActivationBehaviour::OnGraphStop(Playable& playable)
{
    switch (mPostPlayback) {
    case ActivationPostPlayback::Active:
        SetTargetActive(true);
        break;
    case ActivationPostPlayback::Inactive:
        SetTargetActive(false);
        break;
    case ActivationPostPlayback::Revert:
        // Nothing was recorded if the target was already gone at the start.
        if (mRecorded) {
            SetTargetActive(mInitialActive);
        }
        break;
    case ActivationPostPlayback::LeaveAsIs:
        break;
    }
}

void ActivationBehaviour::OnBehaviourPlay(Playable& playable, const FrameInfo& info)
{
    SetTargetActive(true);
}

void ActivationBehaviour::OnBehaviourPause(Playable& playable, const FrameInfo& info)
{
    SetTargetActive(false);
}

void ActivationBehaviour::ProcessFrame(Playable& playable, const FrameInfo& info, Handle<Node> playerData)
{
    // Repeated every frame, so a node switched off by other code during the clip comes back on.
    SetTargetActive(true);
}

} // namespace Engine
