#pragma once

#include "engine/base/handle.h"
#include "engine/tween/curve.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class Playable;
class PlayableGraph;
class TrackAsset;

/// How a clip's blend curve is chosen: `Auto` lets its track choose, `Manual` keeps the authored curve.
enum class BlendCurveMode : std::uint8_t { Auto, Manual };

/// What a clip's playable is made of. Clip kinds derive from it and are read from timeline files by type name.
class PlayableAsset {
public:
    PlayableAsset() = default;
    PlayableAsset(const PlayableAsset&) = default;
    PlayableAsset& operator=(const PlayableAsset&) = default;
    virtual ~PlayableAsset() = default;

    /// The clip's playable in `graph`, or null. `owner` is the director's node. The base makes a plain playable.
    virtual Playable* CreatePlayable(PlayableGraph& graph, Handle<Node> owner);
};

/// One clip on a track: where it sits on the timeline, how its local time runs and how it blends in and out.
/// Local time = (timeline time - start) x timeScale + clipIn. A clip is active on [start, start + duration).
class TimelineClip {
public:
    double start = 0.0;
    double duration = 0.0;
    /// Seconds of the clip's own content skipped at its start.
    double clipIn = 0.0;
    double timeScale = 1.0;
    double blendIn = 0.0;
    double blendOut = 0.0;
    BlendCurveMode blendInCurveMode = BlendCurveMode::Auto;
    BlendCurveMode blendOutCurveMode = BlendCurveMode::Auto;
    /// Weight over the blend-in, by its fraction 0..1; weight over the blend-out, by its fraction 0..1.
    Curve mixInCurve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Curve mixOutCurve = Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    std::string displayName;
    std::shared_ptr<PlayableAsset> asset;

    double End() const { return start + duration; }

    bool IsActiveAt(double time) const { return time >= start && time < End(); }

    double ToLocalTime(double time) const { return (time - start) * timeScale + clipIn; }

    /// The blend weight at timeline time `time`: 0 outside the clip, the mix curves over the blends, else 1.
    float WeightAt(double time) const;

    /// The owner track, set when the timeline is read.
    TrackAsset* ParentTrack() const { return mParentTrack; }

    std::vector<CurveKey> MixInKeys() const { return mixInCurve.Keys(); }

    void SetMixInKeys(std::vector<CurveKey> keys) { mixInCurve = Curve(std::move(keys)); }

    std::vector<CurveKey> MixOutKeys() const { return mixOutCurve.Keys(); }

    void SetMixOutKeys(std::vector<CurveKey> keys) { mixOutCurve = Curve(std::move(keys)); }

private:
    friend class TimelineAsset;
    TrackAsset* mParentTrack = nullptr;
};

/// One track: a row of clips bound to one object. Track kinds derive from it; they choose the mixer and how each
/// clip's playable is made.
class TrackAsset {
public:
    TrackAsset() = default;
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;
    virtual ~TrackAsset() = default;

    std::string name;
    /// A muted track is neither built nor evaluated.
    bool muted = false;
    std::vector<TimelineClip> clips;

    /// The track's mixer, with one input per clip. The base makes a plain playable that only carries weights.
    virtual Playable* CreateTrackMixer(PlayableGraph& graph, Handle<Node> owner, int inputCount);
    /// The playable of one clip. The base asks the clip's asset.
    virtual Playable* CreateClipPlayable(PlayableGraph& graph, Handle<Node> owner, TimelineClip& clip);
};

/// A timeline: tracks of clips over a duration. Read from JSON (see docs/content.md); each load makes new track and
/// clip objects, so clip assets may hold run-time state.
class TimelineAsset {
public:
    TimelineAsset() = default;
    TimelineAsset(const TimelineAsset&) = delete;
    TimelineAsset& operator=(const TimelineAsset&) = delete;

    /// Reads a timeline; null with the reason (naming `source` and the place) in `error`.
    static std::shared_ptr<TimelineAsset> FromJson(std::string_view json, std::string_view source, std::string* error);

    std::vector<std::shared_ptr<TrackAsset>> tracks;
    /// A fixed duration in seconds; 0 or less means the end of the last clip.
    double fixedDuration = 0.0;

    double Duration() const;

    /// Sets each clip's parent track (after the tracks were filled by hand).
    void LinkClips();

    /// The tracks that take a binding, in order.
    const std::vector<std::shared_ptr<TrackAsset>>& Outputs() const { return tracks; }
};

} // namespace Engine
