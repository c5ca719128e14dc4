/*
 * Shows one spoken line of a cut-scene in a dialogue screen. The clip half keeps the text, speaker
 * and a duration derived from the text. The behaviour half opens the screen when the clip starts,
 * moves the typewriter, line end and shake forward each frame, and closes the screen when the clip
 * stops. The line's end is handled a little before the clip's real end, so the cut-scene can be
 * paused while the line is still on screen. State left by one play is reset in the pause callback,
 * because the same behaviour can be played again.
 */
#include "timeline/tracks/nf_dialog_track.h"

#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/time_line_gradual_type_writer.h"
#include "dialogue/ui_dialog.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/base/utf8.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "timeline/common_resource_bind.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "timeline/timeline_utility.h"
#include "timeline/tracks/blend_shape_ctrl.h"
#include "ui/ui_manager.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kContentTag = "Content";
constexpr const glm::vec4 kLineColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr std::int32_t kShakeSteps = 5;

/// Characters outside the basic plane count twice, as line lengths were always measured in UTF-16 units.
std::size_t Utf16Length(std::string_view text)
{
    // Two basic-plane letters followed by one emoji count as 1 + 1 + 2 = 4 units.
    std::size_t units = 0;
    for (const char32_t codePoint : Engine::Utf8::Decode(text)) {
        units += codePoint > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::shared_ptr<CSVTimelineHeadIconAssets> HeadIconRow(std::int32_t key)
{
    // Ids of 0 or less mean that no icon is set and skip the table. Callers test for null in both
    // cases: no id, or no row.
    return key > 0 ? CSVTimelineHeadIconAssets::GetTimelineHeadIconAssets(key) : nullptr;
}

/// The speaker's mouth controller, added when the model has none.
Engine::Handle<BlendShapeSpeakCtrl> SpeakCtrl(Engine::Handle<Engine::Node> speaker)
{
    if (!speaker) {
        return {};
    }
    Engine::Handle<BlendShapeSpeakCtrl> ctrl = speaker->GetComponent<BlendShapeSpeakCtrl>();
    return ctrl ? ctrl : speaker->AddComponent<BlendShapeSpeakCtrl>();
}

StageDrama* CurrentDrama()
{
    // Null without a stage manager as well as without a running drama, so callers need a single
    // check.
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage != nullptr ? stage->GetStageDrama() : nullptr;
}

} // namespace

// --- clip ---

void NFDialog::SetDialogContent(std::string content)
{
    mDialogContent = std::move(content);
    SetDuration();
}

void NFDialog::SetCharShowTime(float seconds)
{
    if (TimelineUtility::Approximately(seconds, mCharShowTime)) {
        return;
    }
    mCharShowTime = seconds;
    SetDuration();
}

void NFDialog::SetDuration()
{
    // Text set before the clip has its timeline clip leaves no duration behind; a later call has
    // to compute it. A duration set by hand is not overwritten.
    if (mOwnerTimelineClip == nullptr || IsManuallySetDuration) {
        return;
    }
    // For 20 units at 0.1 s each the clip lasts 20 * 0.1 + 0.1, about 2.1 s. Empty text still gets
    // the padding, so the clip does not shrink to nothing.
    const auto units = static_cast<float>(Utf16Length(mDialogContent));
    mOwnerTimelineClip->duration = units * mCharShowTime + kDurationPadding;
}

void NFDialog::SetSpeakTarget(Engine::Handle<Engine::Node> target)
{
    if (!target) {
        // Init takes these values as no bound speaker and turns to the head icon row instead.
        mSpeakPeopleAssetID = -1;
        mSpeakPeopleInstanceID = -1;
        mSpeakTarget = {};
        return;
    }
    const auto marker = target->GetComponent<CommonResourceBind>();
    // A refused target leaves the previous speaker and its ids as they were.
    if (!marker) {
        Debug::LogError("目标身上没有 CommonResourceBind 组件，请检查！");
        return;
    }
    mSpeakPeopleInstanceID = marker->BindInstanceID();
    mSpeakPeopleAssetID = marker->BindAssetID();
    mSpeakTarget = target;
}

void NFDialog::SetIsShake(bool shake)
{
    mIsShake = shake;
    if (!shake) {
        mShakeData = nullptr;
        return;
    }
    // Switching the shake off later does not set this back to true.
    IsSkippable = false;
    // Shake settings that already exist are kept, so calling this twice does not reset them.
    if (mShakeData == nullptr) {
        mShakeData = std::make_shared<NFCommonDataForShake>();
    }
}

void NFDialog::Init()
{
    TimeLineManager& manager = TimeLineManager::Ins();
    if (mSpeakPeopleAssetID > 0 && mSpeakPeopleInstanceID != -1) {
        mSpeakTarget = manager.GetAsset(mSpeakPeopleAssetID, mSpeakPeopleInstanceID);
    }
    // A speaker bound by its ids keeps the names empty: they come from the head icon rows only without one.
    if (!mSpeakTarget) {
        if (const auto row = HeadIconRow(mHeadIconID)) {
            if (row->MappingTemplateID() > 0) {
                if (const Engine::Handle<Engine::Node> model = manager.GetAssetByAssetID(row->MappingTemplateID())) {
                    mSpeakTarget = model;
                }
            }
            // The name is taken even when no model was found for the row's template: such a line
            // shows a name but moves no mouth.
            mTargetName = row->MappingName();
        }
        if (const auto row = HeadIconRow(mSecondHeadIconID)) {
            mSecondName = row->MappingName();
        }
    }
    mHasInit = true;
}

// --- behaviour ---

bool NFDialogBehaviour::OpenScreen()
{
    // A screen left from an earlier play is closed first, so that this behaviour does not lose its
    // only handle to an open one.
    if (mDialogHandler != nullptr) {
        if (!mDialogHandler->IsClose()) {
            mDialogHandler->Close();
        }
        mDialogHandler = nullptr;
    }
    // Cleared before the new screen opens, so that a failure below leaves nothing pointing into
    // the old one.
    mCurrentDialogFrame = nullptr;
    mTypeWriter = {};
    // The handler is tested right after this call, so the callback has to run before
    // CreateAndShowUI returns. A screen of another type fails the cast and counts as not opened.
    UIManager::Instance().CreateAndShowUI(eUIType::Dialog, [this](const UIHandler::Ptr& screen) {
        mDialogHandler = std::dynamic_pointer_cast<UIDialogGroupHandler>(screen);
    });
    if (mDialogHandler == nullptr || !mDialogHandler->GetUIObject()) {
        Debug::LogError("无法获得对话的组件，请检查代码！");
        return false;
    }
    return true;
}

void NFDialogBehaviour::OnBehaviourPlay(Engine::Playable&, const Engine::FrameInfo&)
{
    mOwner = dynamic_cast<NFDialog*>(mOwnerClip);
    mDialogTimeSpan = kDialogTimeSpan;
    // When the screen fails to open, mOwner stays set: ProcessFrame still logs the line at its end
    // and reports the skip distance, while the steps that need the screen find empty handles.
    if (mOwner == nullptr || !OpenScreen()) {
        return;
    }
    const NFDialog& clip = *mOwner;
    mDialogHandler->Show();
    mDialogHandler->BeginOneDialog(static_cast<std::int32_t>(clip.DialogStyle), clip.mDialogOffset.x,
                                   clip.mDialogOffset.y);
    // Fetched only after BeginOneDialog has been given the style, since ShowSpeaker and ShowText
    // fill whatever frame is current here.
    mCurrentDialogFrame = mDialogHandler->GetCurrentDialogFrameHandler();
    ShowSpeaker(clip);
    ShowText(clip);
    if (const auto frame = std::dynamic_pointer_cast<UIDialogFrameForNormal>(mCurrentDialogFrame);
        frame != nullptr && clip.DialogStyle == DialogStyleTypeEnum::HeadIconStyle) {
        // Without a second speaker the frame is still given -1 and an empty name, which replace
        // those of an earlier line.
        std::int32_t secondIcon = -1;
        std::string secondName;
        if (const auto row = HeadIconRow(clip.mSecondHeadIconID)) {
            secondIcon = row->AssetID();
            secondName = row->MappingName();
        }
        frame->SetSecondPeopleInfomation(secondIcon, secondName);
        frame->SetNextIconState(clip.IsSkippable);
    }
    if (const Engine::Handle<BlendShapeSpeakCtrl> mouth = SpeakCtrl(clip.SpeakTarget())) {
        mouth->Play(kSpeakSeconds);
    }
    // Gives the manager the length to hold for; HandleLineEnd later tells it, for the same flag,
    // that the line has ended.
    if (clip.mIsWaitFullTime && clip.GetOwnerTimelineClip() != nullptr) {
        TimeLineManager::Ins().SetWaitForDialogFullTime(static_cast<float>(clip.GetOwnerTimelineClip()->duration));
    }
}

void NFDialogBehaviour::ShowSpeaker(const NFDialog& clip) const
{
    // Frames that are not a UIDialog have no place for a speaker and are passed over without an
    // error.
    const auto frame = std::dynamic_pointer_cast<UIDialog>(mCurrentDialogFrame);
    if (frame == nullptr) {
        return;
    }
    const auto row = HeadIconRow(clip.mHeadIconID);
    frame->SetHeadIcon(row != nullptr ? row->AssetID() : -1);
    frame->SetName(clip.TargetName());
}

void NFDialogBehaviour::ShowText(const NFDialog& clip)
{
    const Engine::Handle<Engine::Text> text = mCurrentDialogFrame != nullptr
                                                  ? mCurrentDialogFrame->GetComByTag<Engine::Text>(kContentTag, false)
                                                  : Engine::Handle<Engine::Text>();
    if (text) {
        text->SetContent(clip.mDialogContent);
        text->SetColor(kLineColor);
        text->SetFontSize(static_cast<float>(clip.mFontSize));
        if (const auto outline = text->Owner()->GetComponent<Engine::Outline>()) {
            outline->SetEnabled(clip.mIsUseOutline);
            if (clip.mIsUseOutline) {
                outline->effectColor = clip.mOutlineColor;
                outline->effectDistance = clip.mOutlineOffset;
            }
        }
    } else {
        Debug::LogError("尝试获取文字的 Text 但是为空了，请检查！");
    }
    // A frame without its text still gets its typewriter looked for: each missing part is reported.
    mTypeWriter =
        mDialogHandler != nullptr ? mDialogHandler->GetTypeWriter() : Engine::Handle<TimeLineGradualTypeWriter>();
    if (!mTypeWriter) {
        Debug::LogError("尝试获取文字的 TypeWriter 但是为空了，请检查！");
        return;
    }
    mTypeWriter->SetEnabled(true);
    mTypeWriter->SetIsPlayInTimeLine(true);
    // ProcessFrame updates only an enabled typewriter, so with a PlayDuration of 0.05 the text
    // stays exactly as SetContent placed it.
    if (clip.PlayDuration <= NFDialog::kInstantReveal) {
        mTypeWriter->SetEnabled(false);
    }
}

void NFDialogBehaviour::ProcessFrame(Engine::Playable& playable, const Engine::FrameInfo&, Engine::Handle<Engine::Node>)
{
    if (mOwner == nullptr) {
        return;
    }
    const NFDialog& clip = *mOwner;
    const auto t = static_cast<float>(playable.Time());
    const Engine::TimelineClip* timelineClip = clip.GetOwnerTimelineClip();
    const auto d = static_cast<float>(timelineClip != nullptr ? timelineClip->duration : playable.Duration());

    // The clip asset reports no duration of its own, so a reveal set by hand is never longer than allowed.
    float reveal = clip.IsManuallySetDuration ? clip.PlayDuration : d;
    // Only an exact zero becomes one second, which keeps the division below valid. A small
    // positive value such as 0.05 counts as an instant reveal instead.
    if (reveal == 0.0f) {
        reveal = 1.0f;
    }
    // With a reveal of 3 s, t = 1.5 gives 0.5 and t = 4 is capped at 1. mWholeFrom is infinite
    // until the line pauses, so until then it has no effect.
    mRevealFraction = reveal <= NFDialog::kInstantReveal || t >= mWholeFrom ? 1.0f : std::min(t / reveal, 1.0f);
    if (mTypeWriter && mTypeWriter->IsActiveAndEnabled()) {
        mTypeWriter->UpdateMeshByPercentage(mRevealFraction);
    }

    bool endedNow = false;
    // mHasAutoPaused lets the end be handled once per play. Lines that neither pause nor log skip
    // this block altogether.
    if ((clip.IsFinishPause || clip.mIsNeedLog) && !mHasAutoPaused && std::isfinite(mDialogTimeSpan)) {
        // For a 3 s clip this holds from about 2.933 s. Waiting for t to reach d could miss the
        // end, as the clip may stop before another frame is processed.
        if (t + mDialogTimeSpan >= d) {
            HandleLineEnd(clip, t);
            endedNow = true;
        }
        // On the frame that handles the end no shake step follows, so this puts the frame back on
        // its offset and a pause holds it there. On earlier frames ProcessForShake overwrites the
        // position.
        if (clip.mIsShake && mDialogHandler != nullptr && mCurrentDialogFrame != nullptr) {
            SetFramePosition(clip.mDialogOffset);
        }
    }
    if (!endedNow) {
        ProcessForShake(t);
    }
    // One second into a 3 s line the distance is 2; -1 stands for a line that cannot be skipped.
    TimeLineManager::Ins().RecordDialogJumpTimeSpan(clip.IsSkippable ? d - t : -1.0f);
}

void NFDialogBehaviour::HandleLineEnd(const NFDialog& clip, float t)
{
    // Set before the early return below, so that a line with nothing to log is not handled again
    // on the next frame.
    mHasAutoPaused = true;
    TimeLineManager& manager = TimeLineManager::Ins();
    if (mDialogHandler != nullptr) {
        mDialogHandler->SetIsCurrentDialogPlayOver(true);
        if (!mDialogHandler->IsClose() && clip.IsFinishPause) {
            // The pause holds the clip 1/15 s short of its end, where the reveal would still hide the last
            // characters: the line the player is asked to tap on shows whole, and stays whole for the last
            // frames after the tap.
            mWholeFrom = t;
            mRevealFraction = 1.0f;
            if (mTypeWriter && mTypeWriter->IsActiveAndEnabled()) {
                mTypeWriter->UpdateMeshByPercentage(mRevealFraction);
            }
            manager.Pause(TimeLineManager::PauseTypeEnum::DialogPause);
            manager.RecordDialogStayTime(mMinStayTime);
            if (clip.mIsWaitFullTime) {
                manager.WaitFullTimeDialogEnd();
            }
        }
    }
    StageDrama* drama = CurrentDrama();
    // The log names the speaker by the head icon row, not by the bound model, so a line without a
    // head icon is not logged even when mIsNeedLog is set.
    if (!clip.mIsNeedLog || drama == nullptr || clip.mHeadIconID < 1) {
        return;
    }
    const auto row = HeadIconRow(clip.mHeadIconID);
    drama->LogConversation(row != nullptr ? row->MappingName() : std::string(), clip.mDialogContent,
                           row != nullptr ? std::to_string(row->AssetID()) : std::string("-1"));
}

void NFDialogBehaviour::ProcessForShake(float localTime)
{
    if (mOwner == nullptr || !mOwner->mIsShake || mOwner->mShakeData == nullptr) {
        return;
    }
    const NFCommonDataForShake& shake = *mOwner->mShakeData;
    if (!mShakeRandom.has_value()) {
        // Seeded at the first shaken frame and then kept, so a replay by the same behaviour
        // continues the sequence instead of repeating it. The signed step makes a seed of -1 the
        // largest 64-bit value.
        mShakeRandom.emplace(static_cast<std::uint64_t>(static_cast<std::int64_t>(shake.mShakeRandomSeed)));
    }
    // The shake jumps around the screen's origin, not around the line's offset, which it settles on at the end.
    glm::vec2 position = mOwner->mDialogOffset;
    if (localTime < shake.mDuraton) {
        // Drawn anew at every processed frame, x before y; swapping the draws would change the
        // pattern a seed gives. Draws of 3 and -1 with an amplitude of 2 place the frame at (6,
        // -2).
        const std::int32_t i = mShakeRandom->Range(-kShakeSteps, kShakeSteps + 1);
        const std::int32_t j = mShakeRandom->Range(-kShakeSteps, kShakeSteps + 1);
        position = glm::vec2(static_cast<float>(i), static_cast<float>(j)) * shake.mAmplitude;
    }
    SetFramePosition(position);
}

void NFDialogBehaviour::SetFramePosition(const glm::vec2& position) const
{
    if (mCurrentDialogFrame == nullptr) {
        return;
    }
    if (const Engine::Handle<Engine::Node> root = mCurrentDialogFrame->GetUIObject()) {
        root->SetLocalPosition(glm::vec3(position, 0.0f));
    }
}

void NFDialogBehaviour::OnBehaviourPause(Engine::Playable&, const Engine::FrameInfo&)
{
    if (mOwner == nullptr) {
        return;
    }
    mDialogTimeSpan = 0.0f;
    mHasAutoPaused = false;
    // Left at the old pause time, a replay would show its last part whole before the typewriter
    // got there.
    mWholeFrom = std::numeric_limits<float>::infinity();
    if (mDialogHandler != nullptr && !mDialogHandler->IsClose()) {
        mDialogHandler->Close();
    }
    mDialogHandler = nullptr;
    mCurrentDialogFrame = nullptr;
    mTypeWriter = {};
    // Lip sync runs for a fixed 3 s, so after a 1 s line the mouth would go on moving without
    // this.
    if (const Engine::Handle<BlendShapeSpeakCtrl> mouth = SpeakCtrl(mOwner->SpeakTarget())) {
        mouth->CloseMouth();
    }
    // Withdraws the distance, so that a skip does not jump by the remainder of a line that is
    // over.
    TimeLineManager::Ins().RecordDialogJumpTimeSpan(-1.0f);
}
