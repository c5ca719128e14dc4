/*
 * Captures camera images and runs the transition that covers a scene switch.
 * ScreenTransEffectManager::Init chooses by style between a loading mask and an instantiated
 * ScreenTransEffect, and later calls go to whichever object exists. A ScreenTransEffect puts a
 * given or captured texture on its renderers, starts an animation and reports its end through a
 * timed flag that IsEffectOver reads. Show and Hide switch input and the post-processing layer in
 * opposite directions, and Close restores both and drops the objects.
 */
#include "presentation/render/screen_trans_effect.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/event_system.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/post_process.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "map/ui_simple_loading.h"
#include "presentation/render/quality_settings_manager.h"
#include "ui/ui_manager.h"

#include <utility>

namespace {

// Splits the styles: values up to this one open the mask, and the two break styles follow
// directly, so kBreakReverseStyle is also the upper limit that Init accepts.
constexpr int kLastLoadingStyle = 4;
constexpr float kLoadingFadeSeconds = 0.5f;
constexpr int kBreakStyle = 5;
constexpr int kBreakReverseStyle = 6;

void SetEventSystemEnabled(bool on)
{
    // The screens' own event system: the current one is only ever an enabled one, so a disabled system could never
    // be found again to enable it, and every tap after a transition would be lost.
    if (const Engine::Handle<Engine::EventSystem> events = UIManager::Instance().UIEventSystem()) {
        events->SetEnabled(on);
    }
}

} // namespace

// --- ZScreenEffectHelper --------------------------------------------------------------------------------------

std::shared_ptr<Engine::RenderTexture> ZScreenEffectHelper::CaptureScreenRT(Engine::Camera* camera)
{
    return Engine::CaptureCamera(camera);
}

std::shared_ptr<Engine::RenderTexture>
ZScreenEffectHelper::CaptureScreenRT(Engine::Camera* camera, std::shared_ptr<Engine::RenderTexture> texture)
{
    if (camera == nullptr || texture == nullptr) {
        // With no camera the texture comes back undrawn; with no texture the result is null.
        return texture;
    }
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*camera);
    // The camera's own target comes back: a camera drawing into a texture keeps doing so after the capture.
    const std::shared_ptr<Engine::RenderTexture> previous = rendering.TargetTexture();
    // The target is swapped only around this one draw, so the order of set, render and restore
    // matters.
    rendering.SetTargetTexture(texture);
    Engine::RenderCamera(*camera);
    rendering.SetTargetTexture(previous);
    return texture;
}

std::shared_ptr<Engine::Texture> ZScreenEffectHelper::CaptureScreen(Engine::Camera* camera)
{
    if (camera == nullptr) {
        return nullptr;
    }
    const glm::vec4 pixels = camera->PixelRect();
    // Integer halves of the camera's pixel rectangle, whose z and w are width and height: 1920 x
    // 1080 becomes 960 x 540, and an odd 1081 becomes 540.
    const int width = static_cast<int>(pixels.z) / 2;
    const int height = static_cast<int>(pixels.w) / 2;
    auto target = std::make_shared<Engine::RenderTexture>(width, height, 0);
    CaptureScreenRT(camera, target);
    // The pixels must be read before the target is released.
    std::vector<std::uint8_t> rgba = target->ReadPixels();
    target->Release();
    // Four bytes per pixel are expected, so 960 x 540 needs 2,073,600. Any other size is replaced
    // by zeros, which the alpha loop below turns into opaque black.
    if (rgba.size() != static_cast<std::size_t>(target->Width()) * target->Height() * 4) {
        rgba.assign(static_cast<std::size_t>(target->Width()) * target->Height() * 4, 0);
    }
    // An opaque image: the capture keeps colour only.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    auto image = std::make_shared<Engine::Texture>("ScreenCapture", target->Width(), target->Height(), std::move(rgba));
    image->wrap = Engine::TextureWrap::Clamp;
    image->mipmaps = false;
    image->filter = Engine::TextureFilter::Bilinear;
    return image;
}

// --- ScreenTransEffect ----------------------------------------------------------------------------------------

ScreenTransEffect::ScreenTransEffect() : mMaterialPropertyBlock(std::make_unique<Engine::MaterialPropertyBlock>()) {}

// Defined here because the header only forward-declares MaterialPropertyBlock, and destroying the
// unique_ptr needs the complete type.
ScreenTransEffect::~ScreenTransEffect() = default;

void ScreenTransEffect::Awake()
{
    ProcessLayer = GetNode().GetComponent<Engine::PostProcessLayer>();
}

Engine::Handle<Engine::Camera> ScreenTransEffect::mainCam() const
{
    return Engine::Camera::Main();
}

void ScreenTransEffect::Capture()
{
    // The previous capture is released before its pointer is overwritten by the new one.
    if (_captureTex != nullptr) {
        _captureTex->Release();
    }
    _captureTex = ZScreenEffectHelper::CaptureScreenRT(mainCam().Get());
    SetTexture(_captureTex);
}

// A given texture wins over a capture. With neither a texture nor isFadeInCaptureTex, the
// renderers keep the picture they already have.
void ScreenTransEffect::FadeIn(std::shared_ptr<Engine::Texture> texture)
{
    mIsPlayOver = false;
    if (texture != nullptr) {
        SetTexture(texture);
    } else if (isFadeInCaptureTex) {
        Capture();
    }
    // Activated after the capture, so a node that was inactive does not appear in the captured
    // picture.
    if (FadeInSceneNode) {
        FadeInSceneNode->SetActive(true);
    }
    // The end is timed by fadeInTime and not by the clip, so the fade also finishes when there is
    // no animation.
    StartRoutine(DelayPlayOver(fadeInTime));
    if (FadeAnimation) {
        FadeAnimation->Play("FXC_ScreenBreak1");
    }
}

// Captures under the opposite condition to FadeIn. With isFadeInCaptureTex at its default of true
// and no texture given, the picture from the fade-in stays on the renderers.
void ScreenTransEffect::FadeOut(std::shared_ptr<Engine::Texture> texture)
{
    mIsPlayOver = false;
    if (texture != nullptr) {
        SetTexture(texture);
    } else if (!isFadeInCaptureTex) {
        Capture();
    }
    if (FadeInSceneNode) {
        FadeInSceneNode->SetActive(false);
    }
    if (FadeOutSceneNode) {
        FadeOutSceneNode->SetActive(true);
    }
    StartRoutine(DelayPlayOver(fadeOutTime));
    if (FadeAnimation) {
        FadeAnimation->Play("FXC_ScreenBreak2");
    }
}

void ScreenTransEffect::SetTexture(const std::shared_ptr<Engine::Texture>& texture)
{
    for (const auto& renderer : screenRenders) {
        if (!renderer) {
            continue;
        }
        *mMaterialPropertyBlock = renderer->PropertyBlock();
        // The block starts as a copy of the renderer's own, so its other properties survive and
        // only this texture changes.
        mMaterialPropertyBlock->SetTexture("_MainTex", texture);
        renderer->SetPropertyBlock(*mMaterialPropertyBlock);
    }
}

Engine::Routine ScreenTransEffect::DelayPlayOver(float seconds, std::function<void()> callback)
{
    co_await Engine::WaitSeconds{seconds};
    // Runs before the flag is set, so a callback that asks isEffectOver still gets false from this
    // fade.
    if (callback) {
        callback();
    }
    mIsPlayOver = true;
}

Engine::Routine ScreenTransEffect::TestFade()
{
    FadeIn(nullptr);
    // Lets the fade-in run its time before the fade-out starts; with the default times the whole
    // test lasts 0.5 + 2.0 = 2.5 s.
    co_await Engine::WaitSeconds{fadeInTime};
    FadeOut(nullptr);
}

// Gives back the textures this effect holds. Both pointers are cleared, so a later Capture starts
// without an old one to release.
void ScreenTransEffect::OnDisable()
{
    Engine::RenderTexture::ReleaseTemporary(_effectResultTex);
    _effectResultTex.reset();
    if (_captureTex != nullptr) {
        _captureTex->Release();
        _captureTex.reset();
    }
}

// --- ScreenTransEffectManager ---------------------------------------------------------------------------------

void ScreenTransEffectManager::Init(int style)
{
    // Accepts 0 to 6. Anything else returns before mType changes, leaving the manager in its
    // earlier state.
    if (style < 0 || style > kBreakReverseStyle) {
        // Logged rather than raised: the transition is skipped and the battle goes on.
        Debug::LogError("targetType out of range: {}", style);
        return;
    }
    mType = style;
    if (style <= kLastLoadingStyle) {
        OpenLoadingUI(style);
        return;
    }
    const int assetId = style == kBreakStyle ? kScreenBreakAssetId : kScreenBreakReverseAssetId;
    auto node = Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(assetId, true);
    // mType already names a break style here. If no effect object exists, the fades do nothing,
    // and with no mask either IsEffectOver reports true, so a waiting caller is not held up.
    if (!node) {
        return;
    }
    mScreenTransEffect = node->GetComponent<ScreenTransEffect>();
    // The object has to outlive the scene it was created in; Close is what destroys it.
    Engine::KeepAcrossScenes(node);
}

void ScreenTransEffectManager::OpenLoadingUI(int style)
{
    // An existing mask is kept, with its own style, until Close clears it.
    if (mUISrceenLoadingEffect != nullptr) {
        return;
    }
    // Before the screens are set up there is nothing to show the mask on.
    if (!UIManager::Instance().HasInit()) {
        return;
    }
    UIManager::Instance().CreateAndShowUI(eUIType::SimpleBlackMask, [this](const UIHandler::Ptr& screen) {
        mUISrceenLoadingEffect = std::dynamic_pointer_cast<UISimpleLoading>(screen);
    });
    // Reached right after the request, so the mask is initialised only if the callback has already
    // run and the screen really is a UISimpleLoading.
    if (mUISrceenLoadingEffect != nullptr) {
        mUISrceenLoadingEffect->Init(static_cast<ESimpleFadeStyleType>(style), kLoadingFadeSeconds, false, false);
    }
}

bool ScreenTransEffectManager::IsScreenBreak() const
{
    return mType == kBreakStyle || mType == kBreakReverseStyle;
}

// The texture matters only to a screen break; the mask is always started with null. A break style
// never falls through to the mask.
void ScreenTransEffectManager::StartFadeIn(std::shared_ptr<Engine::Texture> texture)
{
    if (IsScreenBreak()) {
        if (mScreenTransEffect) {
            mScreenTransEffect->FadeIn(std::move(texture));
        }
        return;
    }
    if (mUISrceenLoadingEffect != nullptr) {
        mUISrceenLoadingEffect->StartFadeIn(nullptr);
    }
}

void ScreenTransEffectManager::StartFadeOut(std::shared_ptr<Engine::Texture> texture)
{
    if (IsScreenBreak()) {
        if (mScreenTransEffect) {
            mScreenTransEffect->FadeOut(std::move(texture));
        }
        return;
    }
    if (mUISrceenLoadingEffect != nullptr) {
        mUISrceenLoadingEffect->StartFadeOut(nullptr);
    }
}

void ScreenTransEffectManager::Show()
{
    SetEventSystemEnabled(false);
    if (mUISrceenLoadingEffect != nullptr) {
        mUISrceenLoadingEffect->Show();
    }
    if (mScreenTransEffect) {
        // Switched off only when a break object exists; Hide and Close switch it back on under the
        // same condition.
        QualitySettingsManager::Instance().PostEffectMgr().SetProcessLayerEnable(false);
        mScreenTransEffect->GetNode().SetActive(true);
        Debug::Log("SetProcessLayerEnable false");
    }
}

// Keeps both objects, so a later Show can bring them back. Close is the call that gives them up.
void ScreenTransEffectManager::Hide()
{
    SetEventSystemEnabled(true);
    if (mUISrceenLoadingEffect != nullptr) {
        mUISrceenLoadingEffect->Hide();
    }
    if (mScreenTransEffect) {
        QualitySettingsManager::Instance().PostEffectMgr().SetProcessLayerEnable(true);
        mScreenTransEffect->GetNode().SetActive(false);
        Debug::Log("SetProcessLayerEnable true");
    }
}

void ScreenTransEffectManager::Close()
{
    SetEventSystemEnabled(true);
    // The member is emptied before the mask is closed, so code reached from its Close already
    // finds no mask here. A mask that has closed itself is only dropped.
    if (const std::shared_ptr<UISimpleLoading> mask = std::exchange(mUISrceenLoadingEffect, nullptr);
        mask && !mask->IsClose()) {
        mask->Close();
    }
    if (mScreenTransEffect) {
        QualitySettingsManager::Instance().PostEffectMgr().SetProcessLayerEnable(true);
        Engine::Destroy(mScreenTransEffect->Owner());
        // Clearing the handle makes a repeated Close skip the layer and the destruction, and lets
        // IsEffectOver report true.
        mScreenTransEffect = {};
    }
}

bool ScreenTransEffectManager::IsEffectOver() const
{
    // The mask is asked first if there is one. With neither object the transition counts as
    // finished.
    if (mUISrceenLoadingEffect != nullptr) {
        return mUISrceenLoadingEffect->IsEffectOver();
    }
    return !mScreenTransEffect || mScreenTransEffect->isEffectOver();
}
