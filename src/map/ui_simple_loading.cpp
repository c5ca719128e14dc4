/*
 * Drives a full-screen cover in two phases and reports back as they end. OnInit binds the scene
 * objects, then Init must choose a style and show its objects before StartFadeIn and StartFadeOut
 * have anything to play. Both store the caller's callback first and start the effect of the stored
 * style. The effect's end comes back through OnTweenFinished, OnCovered or OnUncovered, which run
 * the callback, set the play-over flag and, after uncovering with close-at-end set, close the
 * screen. NoFadeEffect has nothing to wait for and finishes inside the call.
 */
#include "map/ui_simple_loading.h"

#include "core/debug.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "presentation/effects/disperse_effects.h"
#include "ui/tween/tweener.h"

#include <string_view>

namespace {

// Marks a material as an image's own copy. OwnMaterial both appends this text and tests for it, so
// the two uses must share one spelling.
constexpr std::string_view kInstanceSuffix = "(Instantce)";

std::int32_t StyleNumber(ESimpleFadeStyleType style)
{
    return static_cast<std::int32_t>(style);
}

// A missing parent, child or component gives an empty handle instead of an error, so binding goes
// on with what the layout has and the later uses test the handle.
Engine::Handle<Engine::RawImage> ChildImage(Engine::Handle<Engine::Node> parent, std::string_view name)
{
    if (!parent) {
        return {};
    }
    const Engine::Handle<Engine::Node> child = parent->Find(name);
    return child ? child->GetComponent<Engine::RawImage>() : Engine::Handle<Engine::RawImage>();
}

void SetActive(Engine::Handle<Engine::Node> node, bool active)
{
    if (node) {
        node->SetActive(active);
    }
}

// Switches the node that owns the component. A node handle takes the plain overload above, since a
// non-template exact match wins over a template.
template <typename T>
void SetActive(Engine::Handle<T> component, bool active)
{
    if (component) {
        component->Owner()->SetActive(active);
    }
}

/// The image's own copy of its material, made once, so that fading one screen leaves the shared material alone.
std::shared_ptr<Engine::Material> OwnMaterial(Engine::RawImage& image)
{
    std::shared_ptr<Engine::Material> material = image.GetMaterial();
    if (material == nullptr) {
        return nullptr;
    }
    // The name tells whether the copy was already made: "Fade" is copied and becomes
    // "Fade(Instantce)", and the next call finds the suffix and returns that same material.
    if (!material->Name().ends_with(kInstanceSuffix)) {
        auto copy = std::make_shared<Engine::Material>(*material);
        copy->SetName(material->Name() + std::string(kInstanceSuffix));
        image.SetMaterial(copy);
        material = std::move(copy);
    }
    return material;
}

} // namespace

void UISimpleLoading::OnInit()
{
    mDissovleScreenEffect = GetComByTag<DissovleScreenEffect>("DissovleImageEffect", false);
    mSimpleBlackMaskGO = GetBindObject("SimpleBlackMask");
    mScreenFadeEffectParent = GetBindObject("ScreenFadeEffect");
    mScreenFadeEffectSmoothParent = GetBindObject("ScreenFadeEffect_Smooth");
    // The images are looked up beneath their parents, so both parents must be bound first. The two
    // styles use the same child names under different parents.
    mScreenStartFadeEffect = ChildImage(mScreenFadeEffectParent, "Start");
    mScreenEndFadeEffect = ChildImage(mScreenFadeEffectParent, "End");
    mScreenStartSmooth = ChildImage(mScreenFadeEffectSmoothParent, "Start");
    mScreenEndSmooth = ChildImage(mScreenFadeEffectSmoothParent, "End");
    mTweener = GetComByTag<::Tweener>("MaskImage", false);
    SetActive(mTweener, false);
    SetActive(mSimpleBlackMaskGO, false);
    // The screen fades are switched by parent here and in Init; StartFadeIn and StartFadeOut
    // switch the single images beneath.
    SetActive(mScreenFadeEffectParent, false);
    SetActive(mScreenFadeEffectSmoothParent, false);
}

// The style stored here steers both later fades, so this must run before them. Clearing the
// callbacks keeps those of an earlier use from running at the next effect's end.
void UISimpleLoading::Init(ESimpleFadeStyleType style, float screenFadeDuration, bool mirror, bool closeAtEnd)
{
    mScreenFadeDuration = screenFadeDuration;
    mFadeInOverCallback = nullptr;
    mFadeOutOverCallback = nullptr;
    mIsAutoCloseWhenFadeOutOver = closeAtEnd;
    mType = style;
    switch (style) {
    case ESimpleFadeStyleType::SimpleBlackMask:
        SetActive(mTweener, true);
        if (mTweener) {
            // The tween reports both directions to this one listener, which is why mTweenForward
            // has to record the direction played.
            mTweener->AddOnFinished(::Tweener::FinishListener::Bind(
                std::static_pointer_cast<UISimpleLoading>(shared_from_this()), &UISimpleLoading::OnTweenFinished));
        }
        break;
    case ESimpleFadeStyleType::Dissovle:
        SetActive(mDissovleScreenEffect, true);
        break;
    case ESimpleFadeStyleType::AliasingScreenFade:
        SetActive(mScreenFadeEffectParent, true);
        break;
    case ESimpleFadeStyleType::SmoothScreenFade:
        SetActive(mScreenFadeEffectSmoothParent, true);
        if (mirror && mScreenFadeEffectSmoothParent) {
            // Only x changes sign, so a scale of (1, 1, 1) becomes (-1, 1, 1) and the fade is
            // mirrored left to right.
            glm::vec3 scale = mScreenFadeEffectSmoothParent->LocalScale();
            scale.x = -scale.x;
            mScreenFadeEffectSmoothParent->SetLocalScale(scale);
        }
        break;
    case ESimpleFadeStyleType::NoFadeEffect:
        SetActive(mSimpleBlackMaskGO, true);
        break;
    default:
        // The unknown style stays in mType, so a later fade ends in its own default branch and
        // logs again without running a callback.
        Engine::Log::Error("初始化失败！类型无法识别");
        break;
    }
}

void UISimpleLoading::StartFadeIn(Action covered)
{
    mIsPlayOver = false;
    mFadeInOverCallback = std::move(covered);
    // shared_from_this needs a shared_ptr owner. The strong copy lasts until the method returns,
    // so a callback run inside it may drop the other owners. The effects capture only the weak
    // pointer and so do not keep a closed screen alive.
    const auto self = std::static_pointer_cast<UISimpleLoading>(shared_from_this());
    const std::weak_ptr<UISimpleLoading> weak = self;
    switch (mType) {
    case ESimpleFadeStyleType::SimpleBlackMask:
        if (mTweener) {
            // Set before the tween starts, because OnTweenFinished reads it to choose between the
            // covering and the uncovering end.
            mTweenForward = true;
            mTweener->ResetToBeginning();
            mTweener->PlayForward();
        }
        break;
    case ESimpleFadeStyleType::Dissovle:
        if (mDissovleScreenEffect) {
            mDissovleScreenEffect->StartFadeIn([weak] {
                if (const auto mask = weak.lock()) {
                    mask->OnCovered();
                }
            });
        } else {
            // The caller waits for the cover to go on (a skipped battle resumes its cut-scene there): without the
            // dissolve the screen counts as covered at once.
            Debug::LogError("遮罩界面没有溶解效果 DissovleImageEffect，直接视为已遮住");
            OnCovered();
        }
        break;
    case ESimpleFadeStyleType::AliasingScreenFade:
    case ESimpleFadeStyleType::SmoothScreenFade: {
        const bool aliasing = mType == ESimpleFadeStyleType::AliasingScreenFade;
        if (aliasing) {
            SetActive(mScreenStartFadeEffect, true);
            SetActive(mScreenEndFadeEffect, false);
        } else {
            SetActive(mScreenStartSmooth, true);
        }
        // Covering lowers the value from 1.1 to 0.1 over the stored duration; StartFadeOut runs
        // the same range the other way.
        TweenFadeValue(aliasing ? mScreenStartFadeEffect : mScreenStartSmooth, kUncoveredFadeValue, kCoveredFadeValue,
                       [weak] {
                           if (const auto mask = weak.lock()) {
                               mask->OnCovered();
                           }
                       });
        break;
    }
    case ESimpleFadeStyleType::NoFadeEffect:
        // Init has already shown the mask, so the screen is covered now and the callback runs
        // before StartFadeIn returns.
        mIsPlayOver = true;
        // The callback is copied before the call: it may call Init or another fade, which replaces
        // the member while the function is still running.
        if (const Action callback = mFadeInOverCallback) {
            callback();
        }
        break;
    default:
        Engine::Log::Error("未实现的类型：{}", StyleNumber(mType));
        break;
    }
}

void UISimpleLoading::StartFadeOut(Action uncovered)
{
    mIsPlayOver = false;
    mFadeOutOverCallback = std::move(uncovered);
    const auto self = std::static_pointer_cast<UISimpleLoading>(shared_from_this());
    const std::weak_ptr<UISimpleLoading> weak = self;
    switch (mType) {
    case ESimpleFadeStyleType::SimpleBlackMask:
        if (mTweener) {
            mTweenForward = false;
            mTweener->ResetToBeginning();
            mTweener->PlayReverse();
        }
        break;
    case ESimpleFadeStyleType::Dissovle:
        if (mDissovleScreenEffect) {
            mDissovleScreenEffect->StartFadeOut([weak] {
                if (const auto mask = weak.lock()) {
                    mask->OnUncovered();
                }
            });
        } else {
            Debug::LogError("遮罩界面没有溶解效果 DissovleImageEffect，直接视为已揭开");
            // With no effect to report the end, it is handled here, so close-at-end still runs the
            // callback and closes the screen.
            OnUncovered();
        }
        break;
    case ESimpleFadeStyleType::AliasingScreenFade:
    case ESimpleFadeStyleType::SmoothScreenFade: {
        const bool aliasing = mType == ESimpleFadeStyleType::AliasingScreenFade;
        // The End image takes over from Start. TweenFadeValue sets it to the covered value 0.1
        // within this same call, so the fade begins from a covered picture.
        SetActive(aliasing ? mScreenStartFadeEffect : mScreenStartSmooth, false);
        const Engine::Handle<Engine::RawImage> end = aliasing ? mScreenEndFadeEffect : mScreenEndSmooth;
        SetActive(end, true);
        TweenFadeValue(end, kCoveredFadeValue, kUncoveredFadeValue, [weak, end] {
            if (const auto mask = weak.lock()) {
                // End is hidden whether or not the screen closes, and before OnUncovered, which
                // may close it.
                SetActive(end, false);
                mask->OnUncovered();
            }
        });
        break;
    }
    case ESimpleFadeStyleType::NoFadeEffect:
        mIsPlayOver = true;
        if (mIsAutoCloseWhenFadeOutOver) {
            if (const Action callback = mFadeOutOverCallback) {
                callback();
            }
            Close();
        }
        break;
    default:
        Engine::Log::Error("未处理的类型：{}", StyleNumber(mType));
        break;
    }
}

void UISimpleLoading::OnTweenFinished(::Tweener& /*tween*/)
{
    // The tween's end handles only the direction just played.
    if (mTweenForward) {
        // The flag is set before the callback here, so a callback that asks IsEffectOver gets
        // true.
        mIsPlayOver = true;
        if (const Action callback = mFadeInOverCallback) {
            callback();
        }
        return;
    }
    if (mIsAutoCloseWhenFadeOutOver) {
        if (const Action callback = mFadeOutOverCallback) {
            callback();
        }
        Close();
    }
    mIsPlayOver = true;
}

// The covering end for the dissolve and the two screen fades. The flag follows the callback, so
// IsEffectOver is still false while the callback runs.
void UISimpleLoading::OnCovered()
{
    if (const Action callback = mFadeInOverCallback) {
        callback();
    }
    mIsPlayOver = true;
}

// Without close-at-end only the flag changes: the callback is not run and the screen stays open.
// With it, the callback runs before Close, while the screen is still open.
void UISimpleLoading::OnUncovered()
{
    if (mIsAutoCloseWhenFadeOutOver) {
        if (const Action callback = mFadeOutOverCallback) {
            callback();
        }
        Close();
    }
    mIsPlayOver = true;
}

bool UISimpleLoading::TweenFadeValue(Engine::Handle<Engine::RawImage> image, float from, float to, Action done)
{
    if (!image) {
        return false;
    }
    const std::shared_ptr<Engine::Material> material = OwnMaterial(*image);
    const std::string& key = mScreenFadeMaterailKeyName;
    // An image whose material lacks the float cannot fade. The test comes before the first write,
    // so a refused call starts no tween and leaves the fade value alone.
    if (material == nullptr || !material->HasProperty(key)) {
        return false;
    }
    // The start value is written first because the tween's getter reads the material: a leftover
    // 1.1 from an earlier fade would otherwise be its starting point.
    material->SetFloat(key, from);
    image->SetMaterialDirty();
    const std::weak_ptr<Engine::Material> weakMaterial = material;
    // The lambdas hold the material weakly and copy the key string, so they refer to no member of
    // this screen. Once the material is gone the getter gives 0 and the setter writes nothing.
    mFadeTween = Engine::Tweener::Main()
                     .Float(
                         [weakMaterial, key] {
                             const auto held = weakMaterial.lock();
                             return held ? held->GetFloat(key) : 0.0f;
                         },
                         [weakMaterial, image, key](float value) {
                             if (const auto held = weakMaterial.lock()) {
                                 held->SetFloat(key, value);
                             }
                             if (image) {
                                 image->SetMaterialDirty();
                             }
                         },
                         to, mScreenFadeDuration)
                     .OnComplete(std::move(done));
    return true;
}

// Sets one frame's value without a tween, a callback or a change of the play-over flag. The style
// comes from the argument, not from Init, and the material is made the image's own before it is
// written.
void UISimpleLoading::UpdateScreenFadeValue(float value, bool covering, ESimpleFadeStyleType style)
{
    const Engine::Handle<Engine::RawImage> image = GetTargetGraphic(covering, style);
    if (!image) {
        Engine::Log::Error("无法获得过渡UI界面的节点，请检查！");
        return;
    }
    const std::shared_ptr<Engine::Material> material = OwnMaterial(*image);
    if (material == nullptr || !material->HasProperty(mScreenFadeMaterailKeyName)) {
        Engine::Log::Error("材质有问题，请检查代码！");
        return;
    }
    material->SetFloat(mScreenFadeMaterailKeyName, value);
    image->SetMaterialDirty();
}

// The handle can be empty for a screen-fade style too, when OnInit did not find the image, so
// callers must test it.
Engine::Handle<Engine::RawImage> UISimpleLoading::GetTargetGraphic(bool covering, ESimpleFadeStyleType style) const
{
    switch (style) {
    case ESimpleFadeStyleType::SmoothScreenFade:
        return covering ? mScreenStartSmooth : mScreenEndSmooth;
    case ESimpleFadeStyleType::AliasingScreenFade:
        return covering ? mScreenStartFadeEffect : mScreenEndFadeEffect;
    default:
        Engine::Log::Error("错误的类型：{}", StyleNumber(style));
        return {};
    }
}

// Init's duration reaches only the two shader fades; the black mask's tween takes its length from
// here.
void UISimpleLoading::SetTweenerDuration(float seconds)
{
    if (mTweener) {
        mTweener->duration = seconds;
    }
}
