/*
 * Describes the render feature classes to the engine's type registry, giving string names to the
 * types and to the fields, methods and enum values reachable through it. Components are registered
 * with their data fields. The quality and post-effect settings are exposed as static methods
 * instead, through small free functions that look up the one QualitySettingsManager at each call,
 * so callers need no object of their own.
 */
#include "presentation/render/register_render_feature_types.h"

#include "engine/animation/clip_player.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/render/actor_shadow.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/post_effect_manager.h"
#include "presentation/render/projector_shadow.h"
#include "presentation/render/quality_settings_manager.h"
#include "presentation/render/reflection_rt_maker.h"
#include "presentation/render/screen_shot_ui.h"
#include "presentation/render/screen_trans_effect.h"
#include "presentation/render/twist_effect_manager.h"
#include "ui/widgets/blur_image_com.h"

namespace {

// The module's settings screen changes the quality levels and post effects of the one quality manager.

void SetTextureQuality(std::int32_t level)
{
    // Applies the level without storing it: unless the caller also saves the preference, the next
    // UpdateSetting returns to the stored level. The same holds for the frame rate and resolution
    // below.
    QualitySettingsManager::Instance().SetTextureQuality(level);
}

void SetFrameRate(std::int32_t level)
{
    QualitySettingsManager::Instance().SetFrameRate(level);
}

void SetScreenResolutionByLevel(std::int32_t level)
{
    QualitySettingsManager::Instance().SetScreenResolutionByLevel(level);
}

int ResolutionWidth()
{
    // This is the drawing size after scaling, not the size of the window.
    return QualitySettingsManager::Instance().ResolutionWidth();
}

int ResolutionHeight()
{
    return QualitySettingsManager::Instance().ResolutionHeight();
}

bool AntialiasingSetting()
{
    // The post-effect manager is a member of the quality manager, so it is reached through that
    // singleton and not through an instance of its own.
    return QualitySettingsManager::Instance().PostEffectMgr().AntialiasingSetting();
}

void SetAntialiasingSetting(bool on)
{
    QualitySettingsManager::Instance().PostEffectMgr().SetAntialiasingSetting(on);
}

bool HDRSetting()
{
    return QualitySettingsManager::Instance().PostEffectMgr().HDRSetting();
}

void SetHDRSetting(bool on)
{
    QualitySettingsManager::Instance().PostEffectMgr().SetHDRSetting(on);
}

/// The camera's view as a render texture, for a screen to fade out from; none without a camera.
std::shared_ptr<Engine::RenderTexture> CaptureScreenRT(Engine::Handle<Engine::Camera> camera)
{
    // The handle is tested before it is unwrapped, so the helper is not called with a null camera
    // from here.
    return camera ? ZScreenEffectHelper::CaptureScreenRT(camera.Get()) : nullptr;
}

} // namespace

// The strings and the member pointers are independent: renaming a member breaks the build here,
// but the registered name stays until it is edited, and data or scripts that use the name depend
// on it. Members named here must also be accessible to a free function, so a field made private
// can no longer be listed.
void RegisterRenderFeatureTypes(Engine::TypeRegistry& types)
{
    // Added without a base type, since the manager is a plain singleton and not a component; its
    // constructor is private, and only the static functions are offered.
    types.Add<QualitySettingsManager>("QualitySettingsManager")
        .StaticMethod("SetTextureQuality", &SetTextureQuality)
        .StaticMethod("SetFrameRate", &SetFrameRate)
        .StaticMethod("SetScreenResolutionByLevel", &SetScreenResolutionByLevel)
        .StaticMethod("ResolutionWidth", &ResolutionWidth)
        .StaticMethod("ResolutionHeight", &ResolutionHeight);
    // These functions take no PostEffectManager argument; they act on the one held by the quality
    // manager.
    types.Add<PostEffectManager>("PostEffectManager")
        .StaticMethod("AntialiasingSetting", &AntialiasingSetting)
        .StaticMethod("SetAntialiasingSetting", &SetAntialiasingSetting)
        .StaticMethod("HDRSetting", &HDRSetting)
        .StaticMethod("SetHDRSetting", &SetHDRSetting);
    types.Add<ZScreenEffectHelper>("ZScreenEffectHelper").StaticMethod("CaptureScreenRT", &CaptureScreenRT);
    // Engine::Component is given as the base, although the class derives from it through
    // SingletonBehaviour. The three materials may stay unset in the data, as they are shared
    // pointers that start out null; the numeric fields keep their in-class defaults when nothing
    // is assigned.
    types.Add<ProjectorShadow, Engine::Component>("ProjectorShadow")
        .Field("shadowReplaceMat", &ProjectorShadow::shadowReplaceMat)
        .Field("projectorMaterial", &ProjectorShadow::projectorMaterial)
        .Field("planeRecMaterial", &ProjectorShadow::planeRecMaterial)
        .Field("shadowTexSize_X", &ProjectorShadow::shadowTexSize_X)
        .Field("shadowTexSize_Y", &ProjectorShadow::shadowTexSize_Y)
        .Field("FarClipPanel", &ProjectorShadow::FarClipPanel)
        .Field("Distance", &ProjectorShadow::Distance)
        .Field("BlurIteration", &ProjectorShadow::BlurIteration);
    // No fields are listed because the class has no public ones: its visibility flag, screen
    // rectangle and bounds are worked out while it runs.
    types.Add<ShadowRenderChecker, Engine::Component>("ShadowRenderChecker");
    // Without assigned values a scene gets the in-class defaults: a direction of 60, 30, 0 in
    // Euler degrees and black at half opacity.
    types.Add<SceneConfigBehaviour, Engine::Component>("SceneConfigBehaviour")
        .Field("ShadowDirection", &SceneConfigBehaviour::ShadowDirection)
        .Field("ShadowColor", &SceneConfigBehaviour::ShadowColor);
    // isEnable is public but not listed: AddReflection overwrites it with the player's setting
    // when the surface wakes, so a value stored in the data would not last.
    types.Add<ReflectionRTMaker, Engine::Component>("ReflectionRTMaker")
        .Field("clipPlaneOffset", &ReflectionRTMaker::clipPlaneOffset)
        .Field("NoReflectionObj", &ReflectionRTMaker::NoReflectionObj)
        .Field("tex_quality", &ReflectionRTMaker::tex_quality);
    types.Add<TwistEffectBehaviour, Engine::Component>("TwistEffectBehaviour");
    types.Add<TwistEffectPreview, Engine::Component>("TwistEffectPreview");
    // The registered name joins a nested type to its outer class with a dot, where C++ writes two
    // colons; UIBlurImageCom.BlurMode below follows the same form.
    types.Add<GaussianBlurEffect::GaussianBlurModel>("GaussianBlurEffect.GaussianBlurModel")
        .Field("Iterations", &GaussianBlurEffect::GaussianBlurModel::Iterations)
        .Field("DownSample", &GaussianBlurEffect::GaussianBlurModel::DownSample)
        .Field("BlurSize", &GaussianBlurEffect::GaussianBlurModel::BlurSize)
        .Field("LerpValue", &GaussianBlurEffect::GaussianBlurModel::LerpValue);
    // Init is an ordinary member function, so it is added with Method and needs an object to be
    // called on, unlike the static functions above.
    types.Add<GaussianBlurEffect, Engine::Component>("GaussianBlurEffect")
        .Field("model", &GaussianBlurEffect::model)
        .Method("Init", &GaussianBlurEffect::Init);
    types.Add<ScreenTransEffect, Engine::Component>("ScreenTransEffect")
        .Field("FadeInSceneNode", &ScreenTransEffect::FadeInSceneNode)
        .Field("FadeAnimation", &ScreenTransEffect::FadeAnimation)
        .Field("FadeOutSceneNode", &ScreenTransEffect::FadeOutSceneNode)
        .Field("screenRenders", &ScreenTransEffect::screenRenders)
        .Field("isFadeInCaptureTex", &ScreenTransEffect::isFadeInCaptureTex)
        .Field("fadeInTime", &ScreenTransEffect::fadeInTime)
        .Field("fadeOutTime", &ScreenTransEffect::fadeOutTime);
    types.Add<ScreenShotUI, Engine::Component>("ScreenShotUI")
        .Field("ShotCamera", &ScreenShotUI::ShotCamera)
        .Field("uiCanvas", &ScreenShotUI::uiCanvas)
        .Field("OverAlphaMaterial", &ScreenShotUI::OverAlphaMaterial);
    // Enum values are listed by hand, so a new enumerator stays unknown to the registry until a
    // Value call is added for it. The spellings are those of the code and have to be used as they
    // stand.
    types.AddEnum<Qualitity>("Qualitity").Value("Low", Qualitity::Low).Value("Hight", Qualitity::Hight);
    types.Add<ActorShadowFollow, Engine::Component>("ActorShadowFollow")
        .Field("lightCamera", &ActorShadowFollow::lightCamera)
        .Field("m_projector", &ActorShadowFollow::m_projector)
        .Field("blurWidth", &ActorShadowFollow::blurWidth)
        .Field("LightDir", &ActorShadowFollow::LightDir)
        .Field("IsEditRoation", &ActorShadowFollow::IsEditRoation)
        .Field("textureQuliatity", &ActorShadowFollow::textureQuliatity);
    // Registered by name and base alone, like the two twist effect components above, with no
    // fields to fill in.
    types.Add<CommonShadow, Engine::Component>("CommonShadow");
    // The frosted glass is a screen widget; it is described here until the widgets have their own list.
    types.AddEnum<UIBlurImageCom::BlurMode>("UIBlurImageCom.BlurMode")
        .Value("None", UIBlurImageCom::BlurMode::None)
        .Value("AvagerBlur", UIBlurImageCom::BlurMode::AvagerBlur)
        .Value("GaussianBlur", UIBlurImageCom::BlurMode::GaussianBlur);
    types.Add<UIBlurImageCom, Engine::Component>("UIBlurImageCom")
        .Field("gaussianBlurEffect", &UIBlurImageCom::gaussianBlurEffect)
        .Field("m_isEffectInWake", &UIBlurImageCom::m_isEffectInWake)
        .Field("blurMode", &UIBlurImageCom::blurMode)
        .Field("m_rawImage", &UIBlurImageCom::m_rawImage)
        .Field("m_image", &UIBlurImageCom::m_image);
}
