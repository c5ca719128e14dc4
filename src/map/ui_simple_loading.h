#pragma once

#include "engine/base/handle.h"
#include "engine/tween/tweener.h"
#include "presentation/render/screen_trans_effect.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Graphic;
class Node;
class RawImage;
} // namespace Engine

class DissovleScreenEffect;
class Tweener;

/// The transition mask screen, for the styles 0 to 4 of `ESimpleFadeStyleType`: it covers and uncovers the screen with
/// one of five effects (a tweened black mask, a dissolve of a captured image, two shader-driven fades and a plain black
/// mask) and reports when the last effect has finished. Style errors go to the engine's log, also in public builds.
class UISimpleLoading : public UIHandler {
public:
    using Action = std::function<void()>;

    static constexpr const char* kFadeValueName = "_DissvoleValue";
    static constexpr float kCoveredFadeValue = 0.1f;
    static constexpr float kUncoveredFadeValue = 1.1f;

    /// Binds the effects' objects and hides them.
    void OnInit() override;

    /// Prepares a style: stores the duration and the close-at-end flag, forgets both callbacks and shows the
    /// style's objects. Never hides another style's objects.
    void Init(ESimpleFadeStyleType style, float screenFadeDuration, bool mirror, bool closeAtEnd);
    /// Covers the screen; `covered` runs once it is.
    void StartFadeIn(Action covered);
    /// Uncovers the screen; `uncovered` runs at the end only with close-at-end, which then closes the screen.
    void StartFadeOut(Action uncovered);

    bool IsEffectOver() const { return mIsPlayOver; }

    /// Sets a screen fade's value directly, for fades driven frame by frame.
    void UpdateScreenFadeValue(float value, bool covering, ESimpleFadeStyleType style);
    /// The image of a screen-fade style: "Start" when covering, "End" otherwise; none (logged) for other styles.
    Engine::Handle<Engine::RawImage> GetTargetGraphic(bool covering, ESimpleFadeStyleType style) const;
    /// The black mask tween's duration, when there is the tween.
    void SetTweenerDuration(float seconds);

    ESimpleFadeStyleType Style() const { return mType; }

    float ScreenFadeDuration() const { return mScreenFadeDuration; }

private:
    void OnTweenFinished(::Tweener& tween);
    void OnCovered();
    void OnUncovered();
    /// Tweens the image's fade value from `from` to `to`; false when the image or its material lacks the value.
    bool TweenFadeValue(Engine::Handle<Engine::RawImage> image, float from, float to, Action done);

    ESimpleFadeStyleType mType = ESimpleFadeStyleType::SimpleBlackMask;
    Engine::Handle<DissovleScreenEffect> mDissovleScreenEffect;
    Engine::Handle<Engine::Node> mSimpleBlackMaskGO;
    Engine::Handle<Engine::Node> mScreenFadeEffectParent;
    Engine::Handle<Engine::Node> mScreenFadeEffectSmoothParent;
    Engine::Handle<Engine::RawImage> mScreenStartFadeEffect;
    Engine::Handle<Engine::RawImage> mScreenEndFadeEffect;
    Engine::Handle<::Tweener> mTweener;
    Engine::Handle<Engine::RawImage> mScreenStartSmooth;
    Engine::Handle<Engine::RawImage> mScreenEndSmooth;
    bool mIsAutoCloseWhenFadeOutOver = false;
    bool mIsPlayOver = false;
    float mScreenFadeDuration = 0.5f;
    /// The material float the two screen fades animate.
    std::string mScreenFadeMaterailKeyName = kFadeValueName;
    Action mFadeInOverCallback;
    Action mFadeOutOverCallback;
    /// Which way the black mask tween last played.
    bool mTweenForward = true;
    std::optional<Engine::TweenHandle> mFadeTween;
};
