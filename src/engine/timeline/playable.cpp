/*
 * Carries out the mechanics of a playback graph: storing playables, wiring weighted inputs and
 * walking them recursively to change play state, prepare and process. The graph owns every
 * playable, while input slots hold plain pointers between them. Walks pass each input a frame with
 * its own slot weight, and the prepare and process walks skip inputs that are not playing. Start
 * runs its hooks once per built graph; Destroy runs the closing hooks before it frees anything.
 */
#include "engine/timeline/playable.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace Engine {

Playable::Playable(PlayableGraph& graph, std::unique_ptr<PlayableBehaviour> behaviour, int inputCount)
    : mGraph(&graph), mBehaviour(std::move(behaviour))
{
    SetInputCount(inputCount);
}

void Playable::SetTime(double time)
{
    mTime = time;
    if (!mPropagateSetTime) {
        return;
    }
    for (const InputSlot& slot : mInputs) {
        if (slot.source != nullptr) {
            slot.source->SetTime(time);
        }
    }
}

void Playable::SetInputCount(int count)
{
    // A negative count is taken as 0. Shrinking drops the connections at the end, but the
    // playables they pointed to stay alive in the graph.
    mInputs.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

Playable* Playable::Input(int index) const
{
    if (index < 0 || index >= InputCount()) {
        return nullptr;
    }
    return mInputs[static_cast<std::size_t>(index)].source;
}

float Playable::InputWeight(int index) const
{
    if (index < 0 || index >= InputCount()) {
        return 0.0f;
    }
    return mInputs[static_cast<std::size_t>(index)].weight;
}

void Playable::SetInputWeight(int index, float weight)
{
    if (index >= 0 && index < InputCount()) {
        mInputs[static_cast<std::size_t>(index)].weight = weight;
    }
}

bool Playable::Connect(int index, Playable* source, float weight)
{
    if (index < 0) {
        return false;
    }
    // Connecting input 3 on a list of 1 grows it to 4 and leaves inputs 1 and 2 empty.
    if (index >= InputCount()) {
        SetInputCount(index + 1);
    }
    mInputs[static_cast<std::size_t>(index)] = {source, weight};
    return true;
}

PlayableGraph::~PlayableGraph()
{
    Destroy();
}

Playable* PlayableGraph::Create(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount)
{
    // Each playable has its own heap allocation, so the returned pointer survives later growth of
    // the list.
    mPlayables.push_back(std::make_unique<Playable>(*this, std::move(behaviour), inputCount));
    return mPlayables.back().get();
}

Handle<Node> PlayableGraph::Reference(const std::string& name) const
{
    const auto found = mReferences.find(name);
    return found == mReferences.end() ? Handle<Node>() : found->second;
}

void PlayableGraph::SetOwnPlayState(Playable& playable, PlayState state, const FrameInfo& info)
{
    // Hooks fire only on a change, which lets the director ask for Playing on each mixer at every
    // evaluation.
    if (playable.mPlayState == state) {
        return;
    }
    playable.mPlayState = state;
    if (playable.mBehaviour != nullptr) {
        if (state == PlayState::Playing) {
            playable.mBehaviour->OnBehaviourPlay(playable, info);
        } else {
            playable.mBehaviour->OnBehaviourPause(playable, info);
        }
    }
}

void PlayableGraph::SetPlayState(Playable& playable, PlayState state, const FrameInfo& info)
{
    SetOwnPlayState(playable, state, info);
    // The inputs are visited even when the parent was already in the wanted state, since they may
    // differ from it.
    for (const Playable::InputSlot& slot : playable.mInputs) {
        if (slot.source != nullptr) {
            SetPlayState(*slot.source, state, info);
        }
    }
}

void PlayableGraph::Prepare(Playable& playable, const FrameInfo& info)
{
    if (playable.mBehaviour != nullptr) {
        playable.mBehaviour->PrepareFrame(playable, info);
    }
    for (const Playable::InputSlot& slot : playable.mInputs) {
        if (slot.source != nullptr && slot.source->mPlayState == PlayState::Playing) {
            // Weights are not multiplied down the tree: an input at 0.5 under a parent at 0.5
            // still receives 0.5.
            Prepare(*slot.source, {info.deltaTime, slot.weight});
        }
    }
}

void PlayableGraph::Process(Playable& playable, const FrameInfo& info, Handle<Node> playerData)
{
    for (const Playable::InputSlot& slot : playable.mInputs) {
        if (slot.source != nullptr && slot.source->mPlayState == PlayState::Playing) {
            Process(*slot.source, {info.deltaTime, slot.weight}, playerData);
        }
    }
    if (playable.mBehaviour != nullptr) {
        playable.mBehaviour->ProcessFrame(playable, info, playerData);
    }
}

void PlayableGraph::Start()
{
    if (mStarted) {
        return;
    }
    mStarted = true;
    // Hooks may create playables (a nested mixer built late), so walk by index.
    for (std::size_t i = 0; i < mPlayables.size(); ++i) {
        Playable& playable = *mPlayables[i];
        if (playable.mBehaviour != nullptr) {
            playable.mBehaviour->OnGraphStart(playable);
        }
    }
}

void PlayableGraph::Destroy()
{
    if (mStarted) {
        mStarted = false;
        for (std::size_t i = 0; i < mPlayables.size(); ++i) {
            Playable& playable = *mPlayables[i];
            if (playable.mBehaviour != nullptr) {
                playable.mBehaviour->OnGraphStop(playable);
            }
        }
    }
    // A second pass, so that every OnGraphStop has run before the first OnPlayableDestroy. A graph
    // that was never started gets only this pass.
    for (std::size_t i = 0; i < mPlayables.size(); ++i) {
        Playable& playable = *mPlayables[i];
        if (playable.mBehaviour != nullptr) {
            playable.mBehaviour->OnPlayableDestroy(playable);
        }
    }
    mPlayables.clear();
    mReferences.clear();
}

} // namespace Engine
