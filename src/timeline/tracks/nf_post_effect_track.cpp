/*
 * Fades a screen vignette by writing blended values to a temporary volume each frame. Entering the
 * clip caches the owner and builds the volume, frames write into it, and leaving the clip or
 * destroying the behaviour removes it. Frames before a successful entry do nothing, because the
 * vignette handle is still empty.
 */
#include "timeline/tracks/nf_post_effect_track.h"

#include "engine/render/projector.h"
#include "engine/scene/node.h"
#include "engine/timeline/playable.h"

#include <algorithm>

namespace {

float LerpClamped(float from, float to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void NFPostEffectAsset::SetIsChangeVignette(bool change)
{
    // Setting the current value again must return here, or switching on twice would replace edited
    // records with defaults.
    if (change == mIsChangeVignette) {
        return;
    }
    mIsChangeVignette = change;
    if (change) {
        StartVignetteValue = std::make_shared<NFPostEffectDataForVignette>();
        EndVignetteValue = std::make_shared<NFPostEffectDataForVignette>();
    } else {
        StartVignetteValue.reset();
        EndVignetteValue.reset();
    }
}

NFPostEffectAssetBehaviour::~NFPostEffectAssetBehaviour()
{
    DestroyVolume();
}

void NFPostEffectAssetBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    // The owner is kept even when the vignette is off, so ProcessFrame tests the flag and the
    // handle again.
    mOwner = dynamic_cast<const NFPostEffectAsset*>(mOwnerClip);
    if (mOwner == nullptr || !mOwner->IsChangeVignette()) {
        return;
    }
    // A clip entered again without a stop between keeps one volume.
    DestroyVolume();
    m_Volume = Engine::Node::Create("PostEffectVolume");
    m_Volume->SetLayer(kVolumeLayer);
    mVignette = m_Volume->AddComponent<Engine::VignetteVolume>();
    mVignette->global = true;
    mVignette->priority = kVolumePriority;
    // Intensity stays at zero until the first ProcessFrame writes the blend.
    mVignette->intensity = 0.0f;
    mVignette->smoothness = 0.2f;
    mVignette->roundness = 1.0f;
    mVignette->color = {0.0f, 0.0f, 0.0f, 1.0f};
}

void NFPostEffectAssetBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&,
                                              Engine::Handle<Engine::Node>)
{
    if (mOwner == nullptr || !mOwner->IsChangeVignette() || !mVignette) {
        return;
    }
    const NFPostEffectDataForVignette* from = mOwner->StartVignetteValue.get();
    const NFPostEffectDataForVignette* to = mOwner->EndVignetteValue.get();
    const Engine::TimelineClip* clip = playable.Clip();
    if (from == nullptr || to == nullptr || clip == nullptr) {
        return;
    }
    // A clip of no length sits at its end.
    const float w = clip->duration > 0.0 ? static_cast<float>(playable.Time() / clip->duration) : 1.0f;
    for (int channel = 0; channel < 4; ++channel) {
        mVignette->color[channel] = LerpClamped(from->ColorValue[channel], to->ColorValue[channel], w);
    }
    // At 1 s of a 4 s clip w is 0.25, so an intensity going from 0 to 0.8 is written as 0.2.
    mVignette->intensity = LerpClamped(from->IntensityValue, to->IntensityValue, w);
    mVignette->smoothness = LerpClamped(from->SmoothnessValue, to->SmoothnessValue, w);
    mVignette->roundness = LerpClamped(from->RoundnessValue, to->RoundnessValue, w);
}

void NFPostEffectAssetBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    DestroyVolume();
}

void NFPostEffectAssetBehaviour::DestroyVolume()
{
    if (m_Volume) {
        Engine::DestroyNow(m_Volume);
    }
    // Emptied handles make a second call do nothing, as when the destructor follows a pause, and
    // stop ProcessFrame from writing.
    m_Volume = {};
    mVignette = {};
}
