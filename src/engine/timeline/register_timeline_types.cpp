/*
 * Describes the timeline's enums, assets, tracks, clips and director to the type registry, giving
 * each type and member a name. Those names are strings separate from the C++ identifiers, so
 * renaming a member in code leaves its registered name unchanged. Run-time state such as
 * playables, bindings and the director's time is not registered.
 */
#include "engine/timeline/register_timeline_types.h"

#include "engine/base/type_registry.h"
#include "engine/timeline/control_playable_asset.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

void RegisterTimelineTypes(TypeRegistry& types)
{
    types.AddEnum<BlendCurveMode>("BlendCurveMode")
        .Value("Auto", BlendCurveMode::Auto)
        .Value("Manual", BlendCurveMode::Manual);
    types.AddEnum<ActivationPostPlayback>("ActivationPostPlayback")
        .Value("Active", ActivationPostPlayback::Active)
        .Value("Inactive", ActivationPostPlayback::Inactive)
        .Value("Revert", ActivationPostPlayback::Revert)
        .Value("LeaveAsIs", ActivationPostPlayback::LeaveAsIs);
    types.AddEnum<DirectorWrapMode>("DirectorWrapMode")
        .Value("Hold", DirectorWrapMode::Hold)
        .Value("None", DirectorWrapMode::None);
    // CurveKey comes from the tween code and may already be registered elsewhere, so it is added
    // only when absent.
    if (types.Get<CurveKey>() == nullptr) {
        types.Add<CurveKey>("CurveKey")
            .Field("time", &CurveKey::time)
            .Field("value", &CurveKey::value)
            .Field("inTangent", &CurveKey::inTangent)
            .Field("outTangent", &CurveKey::outTangent);
    }
    types.Add<PlayableAsset>("PlayableAsset");
    // Names PlayableAsset as its base, which is the type a clip's asset pointer holds.
    types.Add<ControlPlayableAsset, PlayableAsset>("ControlPlayableAsset")
        .Field("sourceObject", &ControlPlayableAsset::sourceObject)
        .Field("active", &ControlPlayableAsset::active)
        .Field("updateParticle", &ControlPlayableAsset::updateParticle)
        .Field("updateDirector", &ControlPlayableAsset::updateDirector)
        .Field("postPlayback", &ControlPlayableAsset::postPlayback)
        .Field("particleRandomSeed", &ControlPlayableAsset::particleRandomSeed);
    // The two mix curves go through accessors: they are exposed as plain key lists, and setting
    // one builds a new Curve from the keys. The parent track is not registered, so LinkClips has
    // to fill it in after reading.
    types.Add<TimelineClip>("TimelineClip")
        .Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("clipIn", &TimelineClip::clipIn)
        .Field("timeScale", &TimelineClip::timeScale)
        .Field("blendIn", &TimelineClip::blendIn)
        .Field("blendOut", &TimelineClip::blendOut)
        .Field("blendInCurveMode", &TimelineClip::blendInCurveMode)
        .Field("blendOutCurveMode", &TimelineClip::blendOutCurveMode)
        .Property("mixInCurve", &TimelineClip::MixInKeys, &TimelineClip::SetMixInKeys)
        .Property("mixOutCurve", &TimelineClip::MixOutKeys, &TimelineClip::SetMixOutKeys)
        .Field("displayName", &TimelineClip::displayName)
        .Field("asset", &TimelineClip::asset);
    types.Add<TrackAsset>("TrackAsset")
        .Field("name", &TrackAsset::name)
        .Field("muted", &TrackAsset::muted)
        .Field("clips", &TrackAsset::clips);
    // The registered name "duration" stands for fixedDuration, not for the computed Duration(). At
    // 0 or less, the length follows the clips instead.
    types.Add<TimelineAsset>("TimelineAsset")
        .Field("duration", &TimelineAsset::fixedDuration)
        .Field("tracks", &TimelineAsset::tracks);
    // Only the wrap mode is registered; the asset, bindings and references are given to the
    // director in code.
    types.Add<PlayableDirector, Component>("PlayableDirector")
        .Field("extrapolationMode", &PlayableDirector::extrapolationMode);
}

} // namespace Engine
