#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <string>

class GaussianBlurEffect;
class TweenUICanvasGroup;

namespace Engine {
class CanvasGroup;
class Image;
class Node;
class Text;
} // namespace Engine

/// The actor card of a cut-scene: after a delay it fades in an actor's picture, name and two info lines over a
/// blurring scene while the dialogue screen fades out, waits, and fades out again on a click (or by itself in
/// auto-play). The cut-scene and the story stage stay paused while it shows; closing gives back, once, exactly
/// the pauses and the blur it took.
class UITimelineActorShow : public UIHandler {
public:
    static constexpr std::int32_t ScreenId = 580008;
    /// The sound of the card coming in.
    static constexpr std::int32_t ShowSoundAssetId = 6040000;

    enum class Step : std::int32_t {
        None = 0,
        Prepare = 1,
        DelayWait = 2,
        StartEffect = 3,
        FadeIn = 4,
        WaitShow = 5,
        Show = 6,
        FadeOut = 7,
        End = 8,
    };

    struct mTags {
        static constexpr const char* ActorImage = "ActorImage";
        static constexpr const char* ActorName = "ActorName";
        static constexpr const char* InfoOne = "InfoOne";
        static constexpr const char* InfoTwo = "InfoTwo";
        static constexpr const char* TweenUICanvasGroup = "TweenUICanvasGroup";
        static constexpr const char* ColliderBG = "ColliderBG";
        static constexpr const char* CanvasGroup = "CanvasGroup";
    };

    /// Seconds the card waits after fading in before it may fade out, and the stay of an auto-played card.
    static constexpr float WaitShowSeconds = 1.0f;
    static constexpr float AutoCloseSeconds = 1.5f;

    void OnInit() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    void InitData(std::int32_t assetId, float fadeInTime, float showTime, float fadeOutTime, float maxBlurValue,
                  float delayTime, const std::string& actorName, const std::string& infoOne,
                  const std::string& infoTwo);
    /// The same as a click on the background: fades out in `Show`, otherwise marks a close pending.
    void FadeOut();

    Step CurrentStep() const { return mCurrentStep; }

    Engine::Handle<GaussianBlurEffect> BlurEffect() const { return mBlurEffect; }

    /// One step of the card's clock with `dt` unscaled seconds (the frame's own when called by the screen).
    void Advance(float dt);

private:
    void ReleaseTaken();

    Engine::Handle<Engine::Image> mActorImage;
    Engine::Handle<Engine::Text> mActorName;
    Engine::Handle<Engine::Text> mInfoOne;
    Engine::Handle<Engine::Text> mInfoTwo;
    Engine::Handle<TweenUICanvasGroup> mTweenUICanvasGroup;
    Engine::Handle<Engine::Node> mColliderBG;
    Engine::Handle<Engine::CanvasGroup> mCanvasGroup;
    float mFadeInTime = 1.0f;
    float mShowTime = 0.5f;
    float mFadeOutTime = 1.0f;
    float mMaxBlurValue = 1.0f;
    int mOriginIterator = 3;
    float mEffectVolume = 1.0f;
    Engine::Handle<GaussianBlurEffect> mBlurEffect;
    Engine::Handle<TweenUICanvasGroup> mDialogTween;
    float mDelayTime = 0.0f;
    float mTimeSpan = 0.0f;
    Step mCurrentStep = Step::None;
    bool mNeedClose = false;

    // What this card took, so that it gives back exactly that, once.
    bool mPausedTimeline = false;
    bool mPausedStage = false;
    bool mBlurOn = false;
};
