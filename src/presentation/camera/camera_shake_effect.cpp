/*
 * Turns shake requests into one camera offset per frame. `AddCameraShakeEffectData` files a
 * request either as a random jitter or as an animation template that plays itself. `Update`
 * rebuilds the sum from both lists, drops finished entries and stores the result in the camera
 * manager, which calls it only while `IsShaking` is true.
 */
#include "presentation/camera/camera_shake_effect.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_animation.h"
#include "presentation/camera/camera_manager.h"

namespace {

float Jitter(float amplitude)
{
    // Presentation draws from the engine's generator: the battle's sequence must not move with the camera.
    return Engine::Random::Main().Range(-amplitude, amplitude);
}

} // namespace

void CameraShakeEffect::AddCameraShakeEffectData(float timeMs, float frequence, float amplitude, int type, bool isMix)
{
    if (!isMix) {
        // Animations already running play on until their templates are recycled, but add nothing more.
        mQueuedList.clear();
        animShakeList.clear();
    }
    if (type == 0) {
        m_isShaking = true;
        mQueuedList.emplace_back(timeMs * 0.001f, frequence * 0.01f, amplitude * 0.01f);
        return;
    }
    const Engine::Handle<Engine::Node> instance =
        Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(type, true);
    if (!instance) {
        Debug::LogErrorFormat("无法加载摄像机抖动动画，ID是：{0}", type);
        return;
    }
    const Engine::Handle<CameraAnimation> animation = instance->GetComponentInChildren<CameraAnimation>();
    if (!animation) {
        return;
    }
    // `PlayEffect` has to come before the animation can be updated: it sets the active flag, and
    // `Update` removes entries that are not active.
    animation->PlayEffect(instance, timeMs, frequence, amplitude);
    m_isShaking = true;
    animShakeList.push_back(animation);
}

void CameraShakeEffect::Queue(float time, float frequency, float amplitude)
{
    mQueuedList.emplace_back(time, frequency, amplitude);
}

void CameraShakeEffect::Update(float deltaTime)
{
    mOffset = glm::vec3(0.0f);
    bool any = false;
    // Walking backwards lets an entry be erased without skipping the ones still to visit.
    for (auto i = static_cast<std::ptrdiff_t>(mQueuedList.size()) - 1; i >= 0; --i) {
        ShakeInfo& shake = mQueuedList[static_cast<std::size_t>(i)];
        // Entries ending within this frame leave here, so `Time` exceeds `deltaTime` at the
        // division below.
        if (shake.Time <= deltaTime) {
            mQueuedList.erase(mQueuedList.begin() + i);
            continue;
        }
        shake.LeftTime += deltaTime;
        // At 20 jitters a second and 0.02 s frames the product runs 0.4, 0.8, 1.2, so the third
        // frame jitters. The counter restarts from zero, which allows one jitter per frame at
        // most.
        if (shake.LeftTime * shake.Frequence > 1.0f) {
            // Separate variables fix the order of the random draws; C++ leaves the evaluation
            // order of constructor arguments open.
            const float x = Jitter(shake.Amplitude);
            const float y = Jitter(shake.Amplitude);
            const float z = Jitter(shake.Amplitude);
            mOffset += glm::vec3(x, y, z);
            shake.LeftTime = 0.0f;
        }
        // This makes the fade linear: with 0.5 s left, reach 0.5 and a 0.1 s frame, the factor 0.8
        // gives 0.4, and the next frame's 0.75 gives 0.3.
        shake.Amplitude *= (shake.Time - deltaTime) / shake.Time;
        shake.Time -= deltaTime;
        any = true;
    }
    for (auto i = static_cast<std::ptrdiff_t>(animShakeList.size()) - 1; i >= 0; --i) {
        const Engine::Handle<CameraAnimation>& animation = animShakeList[static_cast<std::size_t>(i)];
        if (!animation || !animation->IsActive()) {
            animShakeList.erase(animShakeList.begin() + i);
            continue;
        }
        mOffset += animation->ShakeValue();
        any = true;
    }
    CameraManager::Instance().SetCameraShakeOffset(mOffset);
    if (!any) {
        m_isShaking = false;
    }
}
