/*
 * Runs one animated camera shake from start to recycling: `PlayEffect` marks it active and sets
 * its scale and clip speed, `ShakeValue` then reads the animated node, and a routine hands the
 * template back once its time is up.
 */
#include "presentation/camera/camera_animation.h"

#include "assets/asset_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/node.h"

#include <utility>

namespace {

constexpr float kHundredths = 0.01f;
constexpr float kMillisecondsPerSecond = 1000.0f;

} // namespace

void CameraAnimation::PlayEffect(Engine::Handle<Engine::Node> templateObject, float timeMs, float frequence,
                                 float amplitude)
{
    if (!templateObject) {
        return;
    }
    isActive = true;
    Amp = amplitude * kHundredths;
    PlayAnim(frequence * kHundredths);
    // The template goes back to the pool even when a later shake has dropped it from the camera's list.
    StartRoutine(RecycleAfter(templateObject, timeMs / kMillisecondsPerSecond));
}

// Both arguments are taken by value because the coroutine resumes long after the caller's own
// variables are gone.
Engine::Routine CameraAnimation::RecycleAfter(Engine::Handle<Engine::Node> templateObject, float seconds)
{
    co_await Engine::WaitSeconds{seconds};
    Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(templateObject);
}

void CameraAnimation::PlayAnim(float seconds)
{
    if (seconds <= 0.0f) {
        return;
    }
    Engine::Node& node = GetNode();
    m_anim = node.GetComponentInParent<Engine::ClipPlayer>();
    if (!m_anim) {
        m_anim = node.GetComponent<Engine::ClipPlayer>();
    }
    if (!m_anim) {
        return;
    }
    m_anim->Play();
    // Speed is the inverse of the wanted duration: a `frequence` of 200 arrives as 2 seconds and
    // gives each state speed 0.5. The guard above keeps zero out of this division.
    for (int i = 0; i < m_anim->StateCount(); ++i) {
        m_anim->StateAt(i).speed = 1.0f / seconds;
    }
}

glm::vec3 CameraAnimation::ShakeValue() const
{
    if (!isActive || IsDestroyed()) {
        return glm::vec3(0.0f);
    }
    return GetNode().LocalPosition() * Amp;
}
