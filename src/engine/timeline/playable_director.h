#pragma once

#include "engine/scene/component.h"
#include "engine/timeline/playable.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class TimelineAsset;
class TimelineClip;
class TrackAsset;

/// What a director shows at and past the end of its timeline.
enum class DirectorWrapMode : std::uint8_t {
    /// The time stays at the duration and the last frame is shown.
    Hold,
    /// Past the end every clip stops.
    None,
};

/// Plays a timeline by hand: the caller sets the time and evaluates, and every behaviour runs inside that call.
/// Each track takes one bound object. The graph is built at the first evaluation after the asset is given, so
/// bindings made before it are what clips see while they are built; each track's mixer is made before its clips.
/// In one evaluation every clip that stops is told before any clip that starts. Tearing the graph down (new asset,
/// `Stop`, destruction) stops the clips still active.
class PlayableDirector : public Component {
public:
    PlayableDirector() = default;
    ~PlayableDirector() override;

    const std::shared_ptr<TimelineAsset>& Asset() const { return mAsset; }

    /// Tears down the graph of the previous asset; the next evaluation builds the new one.
    void SetAsset(std::shared_ptr<TimelineAsset> asset);

    double Time() const { return mTime; }

    /// Moves the time without evaluating.
    void SetTime(double time) { mTime = time; }

    /// The asset's duration, 0 without one.
    double Duration() const;

    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;

    /// Binds a track's output to an object (empty to unbind). Takes effect on a built graph too.
    void SetGenericBinding(const TrackAsset* track, Handle<Node> object);
    Handle<Node> GetGenericBinding(const TrackAsset* track) const;
    /// Forgets the bindings of an asset's tracks (before the asset is dropped).
    void ClearGenericBindings(const TimelineAsset& asset);

    /// A named reference that clips resolve while the graph is built (a control clip's source object).
    void SetReferenceValue(const std::string& name, Handle<Node> object);

    /// Shows the timeline at the current time: builds the graph when needed, then starts, stops and processes the
    /// clips. Nothing without an asset or while the component is disabled.
    void Evaluate();

    /// Tears the graph down (active clips are stopped) and sets the time to 0. The asset stays.
    void Stop();

    /// Tears down and builds the graph again at once.
    void RebuildGraph();

    bool IsGraphBuilt() const { return mGraph != nullptr; }

    /// The built graph, or null.
    PlayableGraph* Graph() const { return mGraph.get(); }

    /// The mixer of a track in the built graph, or null (unbuilt, muted or unknown track).
    Playable* TrackMixer(const TrackAsset* track) const;

protected:
    void OnDestroy() override;

private:
    struct ClipRuntime {
        TimelineClip* clip = nullptr;
        Playable* playable = nullptr;
        int input = 0;
        bool active = false;
    };

    struct TrackRuntime {
        TrackAsset* track = nullptr;
        Playable* mixer = nullptr;
        Handle<Node> binding;
        std::vector<ClipRuntime> clips;
    };

    void BuildGraph();
    void EvaluateBuiltGraph();
    void Teardown();

    std::shared_ptr<TimelineAsset> mAsset;
    double mTime = 0.0;
    double mLastEvaluatedTime = 0.0;
    std::unordered_map<const TrackAsset*, Handle<Node>> mBindings;
    std::unordered_map<std::string, Handle<Node>> mReferences;
    std::unique_ptr<PlayableGraph> mGraph;
    // The asset the graph was built from. The graph points into its tracks and clips, so it lives until the graph is
    // torn down, even when a clip replaces the director's asset from inside an evaluation.
    std::shared_ptr<TimelineAsset> mGraphAsset;
    std::vector<TrackRuntime> mTracks;
    // Scratch lists of one evaluation, sized when the graph is built so that evaluating allocates nothing.
    std::vector<ClipRuntime*> mStopping;
    std::vector<ClipRuntime*> mStarting;
    bool mEvaluating = false;
    bool mTeardownPending = false;
};

} // namespace Engine
