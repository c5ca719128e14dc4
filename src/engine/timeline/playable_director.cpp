/*
 * Turns a timeline asset into a graph of mixers and clip playables and drives it from a time set
 * by the caller. Evaluate builds the graph on demand, works out which clips are active, then sends
 * stops, starts, prepare and process in that order. The track runtimes link each clip to its
 * playable, mixer input and last known active state, so hooks go out only on changes. A teardown
 * requested during an evaluation is put off until that evaluation ends.
 */
#include "engine/timeline/playable_director.h"

#include "engine/timeline/timeline_asset.h"

#include <algorithm>

namespace Engine {

PlayableDirector::~PlayableDirector()
{
    Teardown();
}

void PlayableDirector::SetAsset(std::shared_ptr<TimelineAsset> asset)
{
    // Active clips of the old timeline are paused before the asset changes hands.
    Teardown();
    mAsset = std::move(asset);
}

double PlayableDirector::Duration() const
{
    return mAsset != nullptr ? mAsset->Duration() : 0.0;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Handle<Node> object)
{
    if (track == nullptr) {
        return;
    }
    // The map keeps the binding for later builds; the loop below updates a graph that already
    // exists, because processing reads the runtime's copy.
    mBindings[track] = object;
    for (TrackRuntime& runtime : mTracks) {
        if (runtime.track == track) {
            runtime.binding = object;
        }
    }
}

Handle<Node> PlayableDirector::GetGenericBinding(const TrackAsset* track) const
{
    const auto found = mBindings.find(track);
    return found == mBindings.end() ? Handle<Node>() : found->second;
}

void PlayableDirector::ClearGenericBindings(const TimelineAsset& asset)
{
    // The map is keyed by plain track pointers, so the asset must still be alive to find its
    // entries.
    for (const auto& track : asset.tracks) {
        mBindings.erase(track.get());
    }
}

void PlayableDirector::SetReferenceValue(const std::string& name, Handle<Node> object)
{
    mReferences[name] = object;
    if (mGraph != nullptr) {
        mGraph->SetReference(name, object);
    }
}

Playable* PlayableDirector::TrackMixer(const TrackAsset* track) const
{
    for (const TrackRuntime& runtime : mTracks) {
        if (runtime.track == track) {
            return runtime.mixer;
        }
    }
    return nullptr;
}

void PlayableDirector::BuildGraph()
{
    Teardown();
    if (mAsset == nullptr) {
        return;
    }
    mGraph = std::make_unique<PlayableGraph>();
    mGraphAsset = mAsset;
    for (const auto& [name, object] : mReferences) {
        mGraph->SetReference(name, object);
    }
    const Handle<Node> owner = Owner();
    std::size_t clipCount = 0;
    for (const auto& track : mAsset->tracks) {
        if (track == nullptr || track->muted) {
            continue;
        }
        TrackRuntime runtime;
        runtime.track = track.get();
        runtime.binding = GetGenericBinding(track.get());
        // The mixer comes first: clip kinds find their track's mixer while they are made.
        runtime.mixer = track->CreateTrackMixer(*mGraph, owner, static_cast<int>(track->clips.size()));
        if (runtime.mixer == nullptr) {
            runtime.mixer = mGraph->Create(nullptr, static_cast<int>(track->clips.size()));
        }
        // The timeline sets each clip's own time; the mixer's time must not overwrite it.
        runtime.mixer->SetPropagateSetTime(false);
        for (std::size_t i = 0; i < track->clips.size(); ++i) {
            TimelineClip& clip = track->clips[i];
            Playable* playable = track->CreateClipPlayable(*mGraph, owner, clip);
            if (playable == nullptr) {
                // The clip's input stays empty and the others keep their index: if clip 1 of 3 has
                // no playable, inputs 0 and 2 are used.
                continue;
            }
            playable->SetClip(&clip);
            // This is the local time reached at the clip's end: clipIn 1, duration 4 and timeScale
            // 2 give 9.
            playable->SetDuration(clip.clipIn + clip.duration * clip.timeScale);
            runtime.mixer->Connect(static_cast<int>(i), playable, 0.0f);
            runtime.clips.push_back({&clip, playable, static_cast<int>(i), false});
        }
        clipCount += runtime.clips.size();
        mTracks.push_back(std::move(runtime));
    }
    // A clip enters at most one of the two lists per evaluation, so the clip count bounds both.
    mStopping.reserve(clipCount);
    mStarting.reserve(clipCount);
    // Deltas count from the build: a graph built at time 5 and evaluated there reports 0, not 5.
    mLastEvaluatedTime = mTime;
    mGraph->Start();
}

void PlayableDirector::Teardown()
{
    if (mGraph == nullptr) {
        return;
    }
    if (mEvaluating) {
        // A clip asked for it from inside the evaluation: the lists being walked must stay until it ends.
        mTeardownPending = true;
        return;
    }
    const FrameInfo info{0.0, 0.0f};
    for (TrackRuntime& runtime : mTracks) {
        for (ClipRuntime& clip : runtime.clips) {
            if (clip.active) {
                clip.active = false;
                PlayableGraph::SetPlayState(*clip.playable, PlayState::Paused, info);
            }
        }
        // The mixer is paused after its clips, so their pause hooks still find it playing.
        PlayableGraph::SetOwnPlayState(*runtime.mixer, PlayState::Paused, info);
    }
    // Hooks of the teardown may reach back into the director; the graph is detached before it is destroyed.
    std::unique_ptr<PlayableGraph> graph = std::move(mGraph);
    mTracks.clear();
    mStopping.clear();
    mStarting.clear();
    graph->Destroy();
    graph.reset();
    // Released last, because the teardown hooks can still reach clips of this asset through their
    // playables.
    mGraphAsset.reset();
}

void PlayableDirector::Evaluate()
{
    // The last test makes a nested call from a hook return at once, for instance when directors
    // play each other in a circle.
    if (mAsset == nullptr || !Enabled() || mEvaluating) {
        return;
    }
    if (mGraph == nullptr) {
        BuildGraph();
    }
    mEvaluating = true;
    EvaluateBuiltGraph();
    mEvaluating = false;
    // The evaluating flag must already be cleared here, or Teardown would only postpone itself
    // again.
    if (mTeardownPending) {
        mTeardownPending = false;
        Teardown();
    }
}

void PlayableDirector::EvaluateBuiltGraph()
{
    const double duration = mAsset->Duration();
    bool pastEnd = false;
    if (mTime >= duration) {
        if (extrapolationMode == DirectorWrapMode::Hold) {
            mTime = duration;
        } else {
            // The time is left as it is, but every clip counts as inactive. With a fixed duration
            // of 5, a clip reaching to 8 is already stopped at time 6.
            pastEnd = true;
        }
    }
    const double time = mTime;
    // Taken after the clamp above; moving from 2 back to 1.5 gives -0.5.
    const FrameInfo frame{time - mLastEvaluatedTime, 1.0f};
    mLastEvaluatedTime = time;

    mStopping.clear();
    mStarting.clear();
    // No hook runs in this loop. It sets times and weights and only lists the changes, so the
    // first hook already sees all tracks at the new time.
    for (TrackRuntime& runtime : mTracks) {
        runtime.mixer->SetTime(time);
        for (ClipRuntime& clip : runtime.clips) {
            const bool active = !pastEnd && clip.clip->IsActiveAt(time);
            runtime.mixer->SetInputWeight(clip.input, active ? clip.clip->WeightAt(time) : 0.0f);
            // A clip that has just ended keeps the local time of its last active evaluation, and
            // its pause hook sees that time.
            if (active) {
                clip.playable->SetTime(clip.clip->ToLocalTime(time));
            }
            if (active != clip.active) {
                clip.active = active;
                (active ? mStarting : mStopping).push_back(&clip);
            }
        }
    }
    // Back-to-back clips hand over: the one that ends is told before the next one starts.
    for (ClipRuntime* clip : mStopping) {
        PlayableGraph::SetPlayState(*clip->playable, PlayState::Paused, frame);
    }
    for (TrackRuntime& runtime : mTracks) {
        PlayableGraph::SetOwnPlayState(*runtime.mixer, PlayState::Playing, frame);
    }
    for (ClipRuntime* clip : mStarting) {
        PlayableGraph::SetPlayState(*clip->playable, PlayState::Playing, frame);
    }
    // All tracks are prepared before any is processed, so processing can rely on what another
    // track prepared this frame.
    for (TrackRuntime& runtime : mTracks) {
        PlayableGraph::Prepare(*runtime.mixer, frame);
    }
    for (TrackRuntime& runtime : mTracks) {
        PlayableGraph::Process(*runtime.mixer, frame, runtime.binding);
    }
}

void PlayableDirector::Stop()
{
    Teardown();
    mTime = 0.0;
    mLastEvaluatedTime = 0.0;
}

void PlayableDirector::RebuildGraph()
{
    BuildGraph();
}

void PlayableDirector::OnDestroy()
{
    // The destructor calls Teardown again, which returns at once when the graph is already gone.
    Teardown();
}

} // namespace Engine
