#pragma once

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "timeline/nf_clip_playable_asset_base.h"
#include "timeline/nf_track_asset_base.h"
#include "timeline/tracks/nf_camera_track.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

class NFDialog;
class TimeLineGradualTypeWriter;
class UIDialogGroupHandler;
class UIHandler;

/// Frames of the dialogue screen a cut-scene line can be shown in; each value is the frame's screen type.
enum class DialogStyleTypeEnum : std::int32_t {
    NormalStyle = 20510,
    VoiceOver = 20511,
    BubbleStyle = 20512,
    MovieStyle = 20513,
    OnlyTextStyle = 20514,
    HeadIconStyle = 20515,
};

/// A track of spoken lines; it uses no bound object.
class NFDialogTrack : public NFTrackAssetBase {};

/// Shows one line in a dialogue screen of its own for the clip's length. Near the end it marks the line played,
/// may pause the cut-scene for the reader and logs it to the conversation log; every frame it tells the player
/// how far a skip must jump.
class NFDialogBehaviour : public NFClipBehaviourBase {
public:
    /// The span a line holds back before its end: a skip lands that far before it, where its end is handled.
    static constexpr float kDialogTimeSpan = 0.06666667f;
    /// The auto-play stay recorded when a line pauses the cut-scene.
    static constexpr float mMinStayTime = 1.5f;
    /// Lip sync runs this long whatever the clip's length.
    static constexpr float kSpeakSeconds = 3.0f;

    /// 1/15 s from the start of any line until the stop of any line, 0 otherwise; shared by every line.
    static float DialogTimeSpan() { return mDialogTimeSpan; }

    void OnBehaviourPlay(Engine::Playable& playable, const Engine::FrameInfo& info) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo& info,
                      Engine::Handle<Engine::Node> playerData) override;
    void OnBehaviourPause(Engine::Playable& playable, const Engine::FrameInfo& info) override;

    /// One step of the frame's shake at the clip's local time.
    void ProcessForShake(float localTime);

    const std::shared_ptr<UIDialogGroupHandler>& DialogHandler() const { return mDialogHandler; }

    const std::shared_ptr<UIHandler>& CurrentDialogFrame() const { return mCurrentDialogFrame; }

    /// The typewriter of the frame that shows the line, or none.
    Engine::Handle<TimeLineGradualTypeWriter> TypeWriter() const { return mTypeWriter; }

    bool HasAutoPaused() const { return mHasAutoPaused; }

    /// The share of the text revealed at the last processed frame, 0 to 1.
    float RevealFraction() const { return mRevealFraction; }

private:
    static inline float mDialogTimeSpan = 0.0f;

    bool OpenScreen();
    void ShowText(const NFDialog& clip);
    void ShowSpeaker(const NFDialog& clip) const;
    void HandleLineEnd(const NFDialog& clip, float t);
    void SetFramePosition(const glm::vec2& position) const;

    std::shared_ptr<UIDialogGroupHandler> mDialogHandler;
    NFDialog* mOwner = nullptr;
    std::shared_ptr<UIHandler> mCurrentDialogFrame;
    Engine::Handle<TimeLineGradualTypeWriter> mTypeWriter;
    std::optional<Engine::Random> mShakeRandom;
    bool mHasAutoPaused = false;
    float mRevealFraction = 0.0f;
    // The clip time from which the line shows whole: where it paused for the player's tap.
    float mWholeFrom = std::numeric_limits<float>::infinity();
};

/// One spoken line: its text and speaker, the frame style, how long it reveals, whether it pauses, holds or logs,
/// and an optional shake of the frame. Its duration follows its text unless set by hand.
class NFDialog : public NFClipPlayableAssetBase<NFDialogBehaviour> {
public:
    /// Seconds added to the length of every line's automatic duration: one single-precision step above 0.1.
    static constexpr float kDurationPadding = 0.10000001f;
    /// A reveal of this many seconds or fewer shows the text whole.
    static constexpr float kInstantReveal = 0.1f;

    /// Finds the speaking model by its binding ids, or else by its head icon row, whose names it takes.
    void Init() override;

    void OnTrackBindTargetChange(Engine::Handle<Engine::Node>) override {}

    void ResetNonSerializedParam() override { mHasInit = false; }

    bool HasInit() const { return mHasInit; }

    const std::string& DialogContent() const { return mDialogContent; }

    /// Also sets the automatic duration.
    void SetDialogContent(std::string content);

    float CharShowTime() const { return mCharShowTime; }

    /// An approximately equal value changes nothing; another one also sets the automatic duration.
    void SetCharShowTime(float seconds);

    /// The clip's duration follows the text: UTF-16 units times the seconds per character, plus a padding.
    void SetDuration();

    Engine::Handle<Engine::Node> SpeakTarget() const { return mSpeakTarget; }

    /// None clears the speaker's ids; an object without a binding marker is refused (logged); otherwise its ids
    /// are taken.
    void SetSpeakTarget(Engine::Handle<Engine::Node> target);

    bool IsShake() const { return mIsShake; }

    /// A shaking line cannot be skipped; on, it gets a default shake when it has none, and off, it drops it.
    void SetIsShake(bool shake);

    const std::string& TargetName() const { return mTargetName; }

    const std::string& SecondName() const { return mSecondName; }

    std::string mDialogContent;
    std::int32_t mDialogID = -1;
    /// Stored; the line is drawn white.
    glm::vec4 TextColor{0.0f, 0.0f, 0.0f, 1.0f};
    DialogStyleTypeEnum DialogStyle = DialogStyleTypeEnum::HeadIconStyle;
    bool IsSkippable = true;
    bool IsFinishPause = false;
    bool IsTakeOffset = false;
    bool mIsWaitFullTime = false;
    bool mIsNeedLog = true;
    std::int32_t mSpeakPeopleAssetID = -1;
    std::int32_t mSpeakPeopleInstanceID = -1;
    float mCharShowTime = 0.1f;
    std::int32_t mFontSize = 24;
    bool mIsUseOutline = false;
    glm::vec4 mOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 mOutlineOffset{1.0f, 1.0f};
    std::int32_t mHeadIconID = 0;
    bool mIsShake = false;
    std::shared_ptr<NFCommonDataForShake> mShakeData;
    glm::vec2 mDialogOffset{0.0f, 0.0f};
    std::int32_t mSecondHeadIconID = 0;
    bool IsManuallySetDuration = false;
    float PlayDuration = 1.0f;

private:
    bool mHasInit = false;
    Engine::Handle<Engine::Node> mSpeakTarget;
    std::string mTargetName;
    std::string mSecondName;
};
