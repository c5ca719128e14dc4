/*
 * Reads timelines from JSON and answers the questions the director asks of them: how long they
 * are, how strongly a clip weighs at a time and which playables represent tracks and clips. The
 * base track and asset make playables without behaviour, which derived kinds replace. Parent links
 * are not part of the data and are set after reading.
 */
#include "engine/timeline/timeline_asset.h"

#include "engine/base/json.h"
#include "engine/base/type_registry.h"
#include "engine/timeline/playable.h"

#include <algorithm>

namespace Engine {

Playable* PlayableAsset::CreatePlayable(PlayableGraph& graph, Handle<Node> owner)
{
    return graph.Create(nullptr, 0);
}

float TimelineClip::WeightAt(double time) const
{
    if (!IsActiveAt(time)) {
        return 0.0f;
    }
    const double offset = time - start;
    float weight = 1.0f;
    if (blendIn > 0.0 && offset < blendIn) {
        weight *= mixInCurve.Evaluate(static_cast<float>(offset / blendIn));
    }
    // With duration 10 and blendOut 2 the blend starts at offset 8, so offset 9 reads the curve at
    // 0.5. Where the two blends overlap, their weights multiply.
    const double outStart = duration - blendOut;
    if (blendOut > 0.0 && offset > outStart) {
        weight *= mixOutCurve.Evaluate(static_cast<float>((offset - outStart) / blendOut));
    }
    // Authored curves may overshoot, so the result is limited to 0..1.
    return std::clamp(weight, 0.0f, 1.0f);
}

Playable* TrackAsset::CreateTrackMixer(PlayableGraph& graph, Handle<Node> owner, int inputCount)
{
    return graph.Create(nullptr, inputCount);
}

Playable* TrackAsset::CreateClipPlayable(PlayableGraph& graph, Handle<Node> owner, TimelineClip& clip)
{
    if (clip.asset == nullptr) {
        // The director skips a clip without a playable and leaves its mixer input empty.
        return nullptr;
    }
    return clip.asset->CreatePlayable(graph, owner);
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(std::string_view json, std::string_view source,
                                                       std::string* error)
{
    std::string reason;
    const std::optional<Value> parsed = ParseJson(json, &reason);
    if (!parsed) {
        if (error != nullptr) {
            *error = std::string(source) + ": " + reason;
        }
        return nullptr;
    }
    std::shared_ptr<TimelineAsset> asset;
    // Decoding that succeeds but yields no object also counts as a failure.
    if (!ValueCodec<std::shared_ptr<TimelineAsset>>::FromValue(*parsed, asset, &reason) || asset == nullptr) {
        if (error != nullptr) {
            *error = std::string(source) + ": " + (reason.empty() ? "not a timeline" : reason);
        }
        return nullptr;
    }
    asset->LinkClips();
    return asset;
}

double TimelineAsset::Duration() const
{
    if (fixedDuration > 0.0) {
        return fixedDuration;
    }
    // The latest end counts, whatever the order: clips ending at 7 and 4 give 7. Muted tracks
    // count too, and no clips give 0.
    double end = 0.0;
    for (const auto& track : tracks) {
        if (track == nullptr) {
            continue;
        }
        for (const TimelineClip& clip : track->clips) {
            end = std::max(end, clip.End());
        }
    }
    return end;
}

void TimelineAsset::LinkClips()
{
    for (const auto& track : tracks) {
        if (track == nullptr) {
            continue;
        }
        for (TimelineClip& clip : track->clips) {
            // Clips added later have no parent until this runs again.
            clip.mParentTrack = track.get();
        }
    }
}

} // namespace Engine
