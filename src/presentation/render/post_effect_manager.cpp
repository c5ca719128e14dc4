/*
 * Carries the anti-aliasing and HDR choices from the stored settings to the main camera and keeps
 * its post-processing layer at hand. `Init` has to find the layer before `SetProcessLayerEnable`
 * has any effect, while the two setting methods look up the camera on each call and do not depend
 * on it.
 */
#include "presentation/render/post_effect_manager.h"

#include "core/debug.h"
#include "core/global/global.h"
#include "core/preferences/data_manager.h"
#include "core/settings/game_platform.h"
#include "engine/platform/device.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/post_process.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

namespace {

constexpr int kSamplesOn = 2;
constexpr int kSamplesOff = 1;

} // namespace

void PostEffectManager::Init()
{
    if (const auto camera = Global::MainCamera()) {
        _postLayer = camera->GetNode().GetComponent<Engine::PostProcessLayer>();
    }
    // Reached without a main camera too, so the log covers both a missing camera and a missing
    // layer.
    if (!_postLayer) {
        Debug::LogError("Camera 上不存在PostEffect");
    }
}

void PostEffectManager::UpdateSetting()
{
    SetAntialiasingSetting(DataManager::Instance().AntialiasingSetting());
    SetHDRSetting(DataManager::Instance().HDRSetting());
}

void PostEffectManager::SetAntialiasingSetting(bool on)
{
    if (const auto camera = Global::MainCamera()) {
        Engine::CameraRendering::Of(*camera).msaa = on ? kSamplesOn : kSamplesOff;
    }
    // Stored even without a camera, so the getter reports the choice and not what was applied.
    antialiasingSetting = on;
}

void PostEffectManager::SetHDRSetting(bool on)
{
    hdrSetting = on;
    const auto camera = Engine::Camera::Main();
    if (!camera) {
        return;
    }
    const Engine::Device& device = GamePlatform::Device();
    if (!on) {
        Engine::SetGraphicsTier(Engine::GraphicsTier::Tier1);
    } else if (device.SupportsHalfFloatTargets()) {
        Engine::SetGraphicsTier(Engine::GraphicsTier::Tier3);
    } else if (device.SupportsPackedFloatTargets()) {
        Engine::SetGraphicsTier(Engine::GraphicsTier::Tier2);
    } else {
        // The graphics tier stays as it was, and only the stored value turns false.
        hdrSetting = false;
    }
    // The request: the camera draws HDR only where the device has half-float targets in any case.
    Engine::CameraRendering::Of(*camera).hdr = on;
}

void PostEffectManager::SetProcessLayerEnable(bool on)
{
    if (_postLayer) {
        _postLayer->SetEnabled(on);
    }
}
