#pragma once

#include "core/state/fade_screen.h"
#include "engine/base/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweener.h"
#include "ui/ui_handler.h"

#include <glm/vec4.hpp>

#include <memory>

namespace Engine {
class Image;
class RawImage;
} // namespace Engine

class Tweener;
class TweenUIAlpha;

/// The transition fade (screen type 10005): a full-screen colour that the screen manager fades in to opaque or out
/// to transparent on unscaled time. A fade-in clears the manager's fade flag and leaves the overlay up; a fade-out
/// closes the overlay when it ends. A new fade kills the running one without completing it.
class UITransitionFade : public UIHandler {
public:
    ~UITransitionFade() override;

    void OnAutoInit() override;
    /// Reads "isFadeIn", "duration", "color", and "easeType" and "Texture" when present, then fades.
    void InitUIData(const std::shared_ptr<KeyParams>& keyParams) override;
    void OnClose() override;

    void FadeIn();
    void FadeOut();

    const glm::vec4& OverlayColour() const;

    float mDuration = 0.0f;
    bool mIsFadeIn = false;
    glm::vec4 mColor{0.0f};
    Engine::Handle<Engine::RawImage> mBGImage;
    Engine::TweenHandle mTweener;
    Engine::Ease mEaseType = Engine::Ease::Linear;

private:
    void Run(float fromAlpha, float toAlpha, std::function<void()> completed);
    void SetAlpha(float alpha);
};

/// A full-screen mask (screen type 22147) whose alpha a command fades in or out at 1 / duration a second; its opener
/// reads `IsPlayOver` and closes it.
class UIBlackMask : public UIHandler {
public:
    void OnAutoInit() override;
    void OnUpdate() override;
    /// [0] "MaskFadeIn" or "MaskFadeOut", [1] the duration in seconds (a float).
    void SetUIData(const Engine::ValueList& args) override;

    void OnFadeIn();
    void OnFadeOut();

    bool IsPlayOver() const { return m_isPlayOver; }

    void SetIsPlayOver(bool over) { m_isPlayOver = over; }

    Engine::Handle<Engine::Image> m_image;
    float m_durtaion = 1.0f;
    float m_deltaValue = 1.0f;
    bool mIsPlaying = false;
    bool m_isFadeIn = false;
    bool m_isPlayOver = false;

private:
    void SetMaskAlpha(float alpha);
};

/// A curtain (screen type 10009) whose background fades in and stays, or fades out and closes the curtain.
class UICurtain : public UIHandler {
public:
    void OnAutoInit() override;

    void SetUIData(const Engine::ValueList& /*data*/) override {}

    void SetAlpha(bool show, float time);
    void OnFinish(Tweener& tweener);

    Engine::Handle<TweenUIAlpha> bgTween;
    bool needOutTime = false;
};

/// The transitions' fade screen: the screen manager's fade screen in place of the timed one.
class UIFadeScreen final : public Hearth::FadeScreen {
public:
    void Fade(const Hearth::FadeRequest& request) override;
    bool IsFadeInOutPlaying() const override;
    void CleanFadeInOut() override;
};
