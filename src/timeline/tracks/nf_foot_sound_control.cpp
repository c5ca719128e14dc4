/*
 * Collects the foot components below the track's bound node when a clip starts, then on each
 * evaluated frame writes one volume to them, computed from the clip's fade record and the
 * playable's time.
 */
#include "timeline/tracks/nf_foot_sound_control.h"

#include "core/debug.h"
#include "engine/scene/node.h"
#include "timeline/tracks/timeline_foot_steps.h"

void NFFootSoundControlBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    mOwner = dynamic_cast<const NFFootSoundControl*>(mOwnerClip);
    if (mOwner == nullptr) {
        return;
    }
    const Engine::Handle<Engine::Node> character = GetTrackBindSceneNode();
    if (!character) {
        Debug::LogError("错误！未绑定角色，请检查！");
        return;
    }
    mTargetBehaviourArray = character->GetComponentsInChildren<TimelineFootSteps>(true);
}

void NFFootSoundControlBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                               Engine::Handle<Engine::Node>)
{
    // Without feet from OnBehaviourPlay, or with a clip of another type, the frame does nothing.
    if (mTargetBehaviourArray.empty() || mOwner == nullptr) {
        return;
    }
    const auto volume = mOwner->FadeData().Calculate(static_cast<float>(playable.Time()));
    if (!volume.inWindow) {
        return;
    }
    for (const auto& foot : mTargetBehaviourArray) {
        // The handles date from the clip's start, so each is tested again before use.
        if (foot) {
            foot->SetSoundVolume(volume.value);
        }
    }
}
