/*
 * Turns the stored quality levels into engine settings. DataManager supplies the numbers, and each
 * setter maps levels 1 to 3 onto a device or utility call and ignores other values. Resolution
 * levels 1 and 2 pass through AutoSetResolution, which reduces a wanted size to one scale, while
 * level 3 goes straight to ScaleResolution, where the scale reaches the render device.
 */
#include "presentation/render/quality_settings_manager.h"

#include "core/debug.h"
#include "core/preferences/data_manager.h"
#include "core/utility/scene_utility.h"
#include "engine/render/render_device.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMidResolutionFactor = 0.8f;

} // namespace

void QualitySettingsManager::Init()
{
    // Both managers are initialised before UpdateSetting calls into them; the reflection manager
    // needs no call here, as its Init is empty.
    twistEffectManager.Init();
    postEffet.Init();
    UpdateSetting();
}

void QualitySettingsManager::UpdateSetting()
{
    const DataManager& data = DataManager::Instance();
    SetTextureQuality(data.TextureQualitySetting());
    SetFrameRate(data.FrameRateSetting());
    SetScreenResolutionByLevel(data.ResolutionSetting());
    twistEffectManager.UpdateSetting();
    realtimeReflection.UpdateSetting();
    postEffet.UpdateSetting();
}

void QualitySettingsManager::SetTextureQuality(std::int32_t level)
{
    Engine::RenderDevice& device = Engine::RenderDevice::Instance();
    switch (level) {
    case 1:
        device.SetMipLimit(2);
        break;
    case 2:
        device.SetMipLimit(1);
        break;
    case 3:
        device.SetAnisotropic(Engine::AnisotropicMode::ForceEnable);
        device.SetMipLimit(0);
        break;
    default:
        break;
    }
}

void QualitySettingsManager::SetFrameRate(std::int32_t level)
{
    switch (level) {
    case 1:
        GUtility::SetFrameRate(30);
        break;
    case 2:
        GUtility::SetFrameRate(60);
        break;
    case 3:
        GUtility::SetFrameRate(90);
        break;
    default:
        break;
    }
}

void QualitySettingsManager::SetScreenResolutionByLevel(std::int32_t level)
{
    const DataManager& data = DataManager::Instance();
    switch (level) {
    case 1:
        AutoSetResolution(kMinWidth, kMinHeight);
        break;
    case 2:
        // AutoSetResolution still clamps this size: on a 3840 x 2160 screen the wanted 3072 x 1728
        // becomes 1920 x 1080, so the final scale is 0.5 and not 0.8.
        AutoSetResolution(static_cast<int>(std::ceil(static_cast<float>(data.ScreenWidth()) * kMidResolutionFactor)),
                          static_cast<int>(std::ceil(static_cast<float>(data.ScreenHeight()) * kMidResolutionFactor)));
        break;
    case 3:
        ScaleResolution(1.0f);
        break;
    default:
        break;
    }
}

void QualitySettingsManager::AutoSetResolution(int baseWidth, int baseHeight)
{
    const DataManager& data = DataManager::Instance();
    const int width = std::clamp(baseWidth, kMinWidth, kMaxWidth);
    const int height = std::clamp(baseHeight, kMinHeight, kMaxHeight);
    // The larger ratio keeps both sides at or above the wanted size, short of the cap at native,
    // and a single scale keeps the screen's shape: 1280 x 720 on a 2400 x 1080 screen gives 0.533
    // and 0.667, hence 1600 x 720.
    float scale = std::max(static_cast<float>(width) / static_cast<float>(data.ScreenWidth()),
                           static_cast<float>(height) / static_cast<float>(data.ScreenHeight()));
    if (scale >= 1.0f) {
        scale = 1.0f;
    }
    ScaleResolution(scale);
}

void QualitySettingsManager::ScaleResolution(float scale)
{
    const DataManager& data = DataManager::Instance();
    // Whole pixels for the log and the getters only; the device receives the scale itself.
    mWidth = static_cast<int>(static_cast<float>(data.ScreenWidth()) * scale);
    mHeight = static_cast<int>(static_cast<float>(data.ScreenHeight()) * scale);
    Debug::Log("当前分辨率 : width :{}, height :{}", mWidth, mHeight);
    // The window stays as it is: the cameras draw at the smaller size and the frame is stretched over it.
    Engine::RenderDevice::Instance().SetRenderScale(scale);
}

void QualitySettingsManager::CleanData()
{
    twistEffectManager.CleanData();
    realtimeReflection.CleanData();
}
