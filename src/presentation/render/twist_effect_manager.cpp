/*
 * Keeps the half-size texture and the command list behind the screen distortion effect in step
 * with a player setting. SetTwistSetting builds them through BuiltTwistRT or drops them through
 * ClearCache, then announces the change as an event. _isInit keeps a second build from running
 * until ClearCache resets it. The two components at the end report their nodes to the manager, and
 * the preview one also switches its material into distortion mode while it exists.
 */
#include "presentation/render/twist_effect_manager.h"

#include "core/debug.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/preferences/data_manager.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "presentation/render/quality_settings_manager.h"

#include <algorithm>

namespace {

// ClearTwistCommandBuffer finds the list on a camera by this name.
constexpr const char* kCopyListName = "twistRT";
constexpr int kQueueGeometry = 2000;
constexpr int kQueueTransparent = 3000;

/// What distortion shaders see before anything was copied: no offset colour at all.
void ClearToTransparent(Engine::RenderTexture& texture)
{
    Engine::RenderDevice& device = Engine::RenderDevice::Instance();
    // Without a graphics context nothing can be cleared, and the texture is left as it is.
    if (!device.HasContext()) {
        return;
    }
    // Remembered so that drawing can go back to the former target after the clear.
    Engine::RenderTexture* previous = device.Target();
    device.SetTarget(&texture, texture.Width(), texture.Height());
    device.Clear(true, true, glm::vec4(0.0f));
    texture.EndDrawing();
    device.SetTarget(previous, Engine::Screen::Width(), Engine::Screen::Height());
}

} // namespace

void TwistEffectManager::SetTwistSetting(bool on)
{
    // An unchanged value neither rebuilds anything nor notifies listeners.
    if (on == twistSetting) {
        return;
    }
    // Must be stored before the build, because BuiltTwistRT returns at once while the setting is
    // off.
    twistSetting = on;
    if (on) {
        BuiltTwistRT();
    } else {
        ClearCache();
    }
    const EventManager::EventArgs args{Engine::Value(on)};
    // Sent last, so listeners find the texture already built or dropped.
    EventManager::Instance().NotifyEvent(EventDefine::OnTwistSettingChange, args);
}

void TwistEffectManager::UpdateSetting()
{
    SetTwistSetting(DataManager::Instance().TwistSetting());
}

// Leaves twistSetting alone, so a later BuiltTwistRT can build again without the setting being
// toggled.
void TwistEffectManager::CleanData()
{
    TwistSceneNodeList.clear();
    ClearCache();
}

void TwistEffectManager::AddTwistSceneNode(Engine::Handle<Engine::Node> node)
{
    // Distortion objects are only announced; nothing keeps them.
    (void)node;
}

void TwistEffectManager::RemoveTwistSceneNode(Engine::Handle<Engine::Node> node)
{
    // A node that is not in the list is ignored.
    const auto found = std::find(TwistSceneNodeList.begin(), TwistSceneNodeList.end(), node);
    if (found != TwistSceneNodeList.end()) {
        TwistSceneNodeList.erase(found);
    }
}

void TwistEffectManager::BuiltTwistRT()
{
    if (!twistSetting || _isInit) {
        return;
    }
    _isInit = true;
    captureSreenCB = std::make_shared<Engine::CommandList>(kCopyListName);
    const auto camera = Engine::Camera::Main();
    if (!camera) {
        return;
    }
    if (twistRt == nullptr) {
        const glm::vec4 pixels = camera->PixelRect();
        // Half of each side, a quarter of the pixels: a 1920 x 1080 camera gets 960 x 540.
        twistRt = Engine::RenderTexture::GetTemporary(static_cast<int>(pixels.z) / 2, static_cast<int>(pixels.w) / 2);
        // The copy below runs on no camera, so the texture would keep whatever the pool left in it.
        ClearToTransparent(*twistRt);
    }
    captureSreenCB->Blit({}, {.texture = twistRt});
}

// captureSreenCB itself is kept, since its name is needed to find the list on the camera; the next
// build replaces it.
void TwistEffectManager::ClearCache()
{
    _isInit = false;
    Engine::RenderTexture::ReleaseTemporary(twistRt);
    const auto camera = Engine::Camera::Main();
    ClearTwistCommandBuffer(camera.Get());
    twistRt.reset();
}

void TwistEffectManager::ClearTwistCommandBuffer(Engine::Camera* camera)
{
    if (captureSreenCB == nullptr || camera == nullptr) {
        return;
    }
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*camera);
    for (const auto& list : rendering.CommandLists(Engine::CameraEvent::BeforeTransparent)) {
        // Matched by name rather than by pointer, so a list left from an earlier build is found
        // too.
        if (list->Name() == captureSreenCB->Name()) {
            rendering.RemoveCommandList(Engine::CameraEvent::BeforeTransparent, list);
            // Leaves at once, so the loop does not go on over lists that were just changed. At
            // most one list is removed per call.
            return;
        }
    }
}

void TwistEffectBehaviour::OnEnable()
{
    QualitySettingsManager::Instance().TwistEffect().AddTwistSceneNode(Owner());
}

void TwistEffectPreview::Start()
{
    // While the game itself is running the preview only logs and stops. render then stays empty,
    // so OnDestroy leaves the material untouched.
    if (Global::MainScript()) {
        Debug::LogError("请美术检查: 游戏状态中，不可以挂在预览溶解扭曲脚本 :{}", GetNode().Name());
        return;
    }
    Debug::Log("开启溶解扭曲预览");
    render = GetNode().GetComponent<Engine::Renderer>();
    if (render) {
        // The material is shared, so these changes show on everything that uses it and outlast
        // this component unless OnDestroy undoes them.
        if (const auto material = render->SharedMaterial()) {
            material->DisableKeyword("_NoneDissovle");
            material->EnableKeyword("_UseDissovleTwist");
            material->SetRenderQueue(kQueueTransparent);
        }
    }
    QualitySettingsManager::Instance().TwistEffect().AddTwistSceneNode(Owner());
}

// Reverses the keywords set in Start and puts the queue at 2000, whatever it was before the
// preview. Clearing the texture slot keeps the shared material from holding on to a grabbed image.
void TwistEffectPreview::OnDestroy()
{
    if (render) {
        if (const auto material = render->SharedMaterial()) {
            material->EnableKeyword("_NoneDissovle");
            material->DisableKeyword("_UseDissovleTwist");
            material->SetRenderQueue(kQueueGeometry);
            material->SetTexture("_GlobalGrabTexture", nullptr);
        }
    }
    Debug::Log("取消预览");
}
