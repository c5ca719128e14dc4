/*
 * Finds a named clip on the bound object's clip player and starts it when the timeline clip
 * begins. `Init` stores the clip found, while the play callback looks the state up again by name
 * and does not rely on the stored one.
 */
#include "timeline/tracks/nf_animation_track.h"

#include "core/debug.h"
#include "engine/animation/clip_player.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

void NFAnimationPlayable::Init()
{
    if (mOwnerTrack == nullptr || !mOwnerTrack->BindObject()) {
        return;
    }
    // Cleared first, so a name that is not found leaves no clip from an earlier binding.
    mBindAnimation = nullptr;
    if (const auto player = mOwnerTrack->BindObject()->GetComponent<Engine::ClipPlayer>()) {
        if (const Engine::ClipPlayerState* state = player->State(mBindAnimationName)) {
            mBindAnimation = state->clip;
        }
    }
}

void NFAnimationBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    const auto* clip = dynamic_cast<const NFAnimationPlayable*>(mOwnerClip);
    if (clip == nullptr) {
        Engine::Log::Error("Owner clip 不是 NFAnimationPlayable");
        return;
    }
    const Engine::Handle<Engine::Node> bound = GetTrackBindSceneNode();
    const auto player = bound ? bound->GetComponent<Engine::ClipPlayer>() : Engine::Handle<Engine::ClipPlayer>();
    if (!player || clip->mBindAnimationName.empty()) {
        return;
    }
    Engine::ClipPlayerState* state = player->State(clip->mBindAnimationName);
    if (state == nullptr) {
        Debug::LogError("无法获得AnimationState,名字是：" + clip->mBindAnimationName);
        return;
    }
    // Set before `Play`, so a speed left on the state does not carry over.
    state->speed = 1.0f;
    player->Play(clip->mBindAnimationName);
}
