/*
 * Schedules comments over a running cut-scene and moves each one across the screen on a track of
 * its own. While active, OnUpdate takes the cut-scene's time and stored comments to Schedule,
 * which starts the moves placed a frame earlier, collects what has fallen due and hands free
 * tracks to waiting comments. Displays circulate: idle queue, working list, and back to idle when
 * the move finishes or RecycleAll runs; a fresh placement also sits in the ready list for one
 * frame. Events switch scheduling on and off, clear the queues, add the player's own comments and
 * change the speed while the camera moves.
 */
#include "screens/barrage/ui_real_time_comment.h"

#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/global/global.h"
#include "core/settings/setting_manager.h"
#include "data/player/user_player.h"
#include "engine/base/clock.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"
#include "ui/widgets/nf_tween_position.h"

#include <algorithm>
#include <cmath>

namespace {

// The x at which ShowComment puts a text; StartReadyMoves works out the destination from it.
constexpr float kStartX = 30.0f;
/// A finished move leaves the text this far past the screen's left edge.
constexpr float kEndMargin = 40.0f;
/// A text frees its track once its tail is this far inside the screen.
constexpr float kTrackReleaseMargin = 50.0f;
// Seconds per step of the random start delay: one to five steps, so 0.2 to 1.0 seconds.
constexpr float kDelayStep = 0.2f;
// Canvas units per second for one step of the configured speed change of a track.
constexpr float kSpeedStep = 10.0f;

/// The stored comments of the running cut-scene, or null.
std::deque<RealTimeCommentData>* RunningCutSceneComments()
{
    // Without a stage or a story drama there is nothing to collect, and Schedule then still serves
    // the player's own comments. The pointer leads to the drama's list itself, so what
    // CollectDueComments erases does not come up again.
    const auto& stage = Global::GlobalStageManager();
    StageDrama* drama = stage != nullptr ? stage->GetStageDrama() : nullptr;
    return drama != nullptr ? drama->GetRealTimeCommentDataList(TimeLineManager::Ins().CurrentTimelineID()) : nullptr;
}

} // namespace

// With a null text only the text handle changes and the other handles keep their values. The move
// and the rectangle may be null afterwards, which is why their users test them.
void UIRealTimeComment::RealTimeCommentDisplayData::SetTextComponent(Engine::Handle<Engine::Text> text)
{
    mTextComponent = text;
    if (!text) {
        return;
    }
    Engine::Node& node = text->GetNode();
    mPlayerSymbol = node.ChildCount() > 0 ? node.Child(0) : Engine::Handle<Engine::Node>();
    mPositionTweener = node.GetComponent<NFTweenPosition>();
    mRectTrans = node.GetComponent<Engine::RectTransform>();
}

// Clears only what belongs to one showing. The component handles stay, so the idle display can be
// used again without another lookup, and a track of -1 gives a speed of 0 in TrackSpeed.
void UIRealTimeComment::RealTimeCommentDisplayData::ResetData()
{
    IsOccupyTrack = false;
    CommentData = nullptr;
    TrackIndex = -1;
}

void UIRealTimeComment::RealTimeCommentDisplayData::SetPlayerSymbolVisible(bool visible)
{
    if (mPlayerSymbol) {
        mPlayerSymbol->SetActive(visible);
    }
}

float UIRealTimeComment::GetRandomDelayTime()
{
    // The upper bound is exclusive, so 1001 lets the result reach exactly 1.0; a draw of 250 gives
    // 0.25.
    return static_cast<float>(mRandom.Range(0, 1001)) / 1000.0f;
}

void UIRealTimeComment::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mTextSample = GetComByTag<Engine::Text>("TextSample");
    mContentZone = GetBindObject("ContentZone");
}

void UIRealTimeComment::OnInit()
{
    UIHandler::OnInit();
    // Read once here; every later destination is computed from this width.
    mScreenWidth = UIManager::Instance().UIScreenSize().x;
    // The low 32 bits of the clock are the seed, so tracks, speeds and delays differ from one
    // opening to another.
    mRandom.Reseed(static_cast<std::uint64_t>(Engine::Clock::Main().UtcNow()) & 0xffffffffULL);
    if (mTextSample) {
        // The sample is both the template for copies and the first idle display: it is hidden
        // until a comment takes it, and TakeIdleDisplay clones it only when no idle display is
        // left.
        mTextSample->GetNode().SetActive(false);
        mIdleCommentQueue.push_back(MakeDisplay(mTextSample));
    }
    mCommentSpeed = static_cast<float>(GetConfigKey<std::int32_t>("CommentSpeed", 0));
    const auto positiveMin = GetConfigKey<std::int32_t>("PositiveMinValue", 0);
    const auto positiveMax = GetConfigKey<std::int32_t>("PositiveMaxValue", 0);
    const auto negativeMin = GetConfigKey<std::int32_t>("NegativeMinValue", 0);
    const auto negativeMax = GetConfigKey<std::int32_t>("NegativeMaxValue", 0);
    // Emptied first, so that a repeated initialisation leaves one entry per track, with the index
    // as the track number.
    mRandomSpeedOffsetArray.clear();
    // Each track is made slower or faster than the base speed with equal chance, and keeps that
    // speed until the next initialisation. With a base of 350 and a drawn change of 3 the track
    // runs at 320 or 380. The + 1 makes the configured maximum itself a possible draw.
    for (std::int32_t track = 0; track < mMaxTrackCount; ++track) {
        float speed = 0.0f;
        if (mRandom.Range(0, 2) != 0) {
            const std::int32_t change = mRandom.Range(negativeMin, negativeMax + 1);
            speed = mCommentSpeed - kSpeedStep * static_cast<float>(change);
        } else {
            const std::int32_t change = mRandom.Range(positiveMin, positiveMax + 1);
            speed = mCommentSpeed + kSpeedStep * static_cast<float>(change);
        }
        mRandomSpeedOffsetArray.push_back(static_cast<std::int32_t>(speed));
    }
    AddListeners();
}

void UIRealTimeComment::AddListeners()
{
    // Needs a shared_ptr that already owns this object, so the listeners cannot be added from a
    // constructor.
    const auto self = std::static_pointer_cast<UIRealTimeComment>(shared_from_this());
    using Delegate = EventManager::EventDelegate;

    const struct {
        std::int32_t id;
        void (UIRealTimeComment::*handler)(const EventManager::EventArgs*);
    } listeners[] = {
        {EventDefine::OnTimelineActorShow, &UIRealTimeComment::OnActorShow},
        {EventDefine::OnTimelineActorHide, &UIRealTimeComment::OnActorHide},
        {EventDefine::OnTimelineJumpDialog, &UIRealTimeComment::OnJumpDialog},
        {EventDefine::OnPlayerSubmitRealTimeComment, &UIRealTimeComment::OnPlayerSubmit},
        {EventDefine::OnChangeSceneStart, &UIRealTimeComment::OnChangeSceneStart},
        {EventDefine::OnChangeSceneFinished, &UIRealTimeComment::OnChangeSceneFinished},
        {EventDefine::OnChangeSceneMaskCoverd, &UIRealTimeComment::OnChangeSceneMaskCovered},
        {EventDefine::OnTurnBasedStageReadyToStart, &UIRealTimeComment::OnTurnBasedReadyToStart},
        {EventDefine::OnTurnBasedStageReadyToEnd, &UIRealTimeComment::OnTurnBasedReadyToEnd},
        {EventDefine::OnTimelineCameraMoveStart, &UIRealTimeComment::OnCameraMoveStart},
        {EventDefine::OnTimelineCameraMoveEnd, &UIRealTimeComment::OnCameraMoveEnd},
    };

    for (const auto& listener : listeners) {
        AddEventListener(listener.id, Delegate::Bind(self, listener.handler));
    }
}

void UIRealTimeComment::OnUpdate()
{
    // The base update runs even while the screen is inactive; only the scheduling is held back.
    // Waiting comments stay queued meanwhile, and the stale ones are dropped at the first
    // collection afterwards.
    UIHandler::OnUpdate();
    if (!mIsActive) {
        return;
    }
    Schedule(static_cast<float>(TimeLineManager::Ins().PlayedTime()), RunningCutSceneComments());
}

void UIRealTimeComment::Schedule(float played, std::deque<RealTimeCommentData>* stored)
{
    // Must come before PlaceComments: that step fills the ready list which this one empties, and
    // the other order would start a move in the same frame its text was set.
    StartReadyMoves();
    if (stored != nullptr) {
        CollectDueComments(played, *stored);
    }
    PlaceComments();
}

void UIRealTimeComment::StartReadyMoves()
{
    for (const DisplayPtr& display : mReadyShowList) {
        const auto tween = display->PositionTweener();
        const auto rect = display->RectTrans();
        const auto text = display->TextComponent();
        // Such a display gets no move, but it still leaves the ready list with the others.
        if (!tween || !rect) {
            continue;
        }
        // The engine has no content size fitter: the text's rectangle is fitted to its line here, a frame after the
        // text was set, as a fitter would have done in the layout pass.
        if (text) {
            rect->SetSizeDelta({text->PreferredWidth(), rect->SizeDelta().y});
        }
        const glm::vec3 from = tween->FromValue();
        const float width = rect->Size().x;
        // The text travels the screen's width plus its own width and the margin. From x 30, with a
        // screen of 1920 and a text of 200, the target is 30 - 1920 - 240 = -2130.
        tween->SetToValue({from.x - mScreenWidth - (width + kEndMargin), from.y, from.z});
        tween->SetSpeed(static_cast<float>(mTempSpeedAddValue) + TrackSpeed(display->TrackIndex));
        // The delay is drawn anew for each comment, so texts placed in the same frame do not set
        // off in step.
        tween->SetDelayTime(static_cast<float>(mRandom.Range(1, 6)) * kDelayStep);
        tween->SetEnabled(true);
        tween->Play();
    }
    mReadyShowList.clear();
}

void UIRealTimeComment::CollectDueComments(float played, std::deque<RealTimeCommentData>& stored)
{
    if (stored.empty()) {
        return;
    }
    // Unless the Local setting is on, the player's own comments in this queue never go stale and
    // wait until a track is free or the full queue pushes them out.
    const bool keepOwn = !SettingManager::Instance().Local();
    std::erase_if(mShowLink, [played, keepOwn](const CommentPtr& comment) {
        // A comment written at 10.0 seconds is dropped once the cut-scene reaches 11.5.
        const bool stale = comment->RelativeTime - played <= -mStoreTime;
        return stale && !(keepOwn && comment->IsPlayer);
    });
    mRemoveList.clear();
    const std::size_t scan = std::min(stored.size(), kMaxScanCount);
    for (std::size_t index = 0; index < scan; ++index) {
        const RealTimeCommentData& entry = stored[index];
        // The window is open on both sides: a comment at 10.0 is taken between about 9.67 and
        // 10.33. One outside it stays stored and is looked at again next frame.
        if (std::fabs(entry.RelativeTime - played) > kDueWindow) {
            continue;
        }
        // A full queue gives up its oldest comment, so the newest due ones get in.
        if (mShowLink.size() >= mMaxQueueCount) {
            mShowLink.pop_front();
        }
        // A copy, because the stored entry is erased below while the comment goes on to wait and
        // be shown.
        mShowLink.push_back(std::make_shared<RealTimeCommentData>(entry));
        // Only noted here: erasing inside the loop would shift the entries still to be scanned.
        mRemoveList.push_back(index);
    }
    // Highest index first, so the lower noted indexes stay where they were.
    for (auto index = mRemoveList.rbegin(); index != mRemoveList.rend(); ++index) {
        stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(*index));
    }
}

void UIRealTimeComment::PlaceComments()
{
    if (mShowLink.empty() && mPlayerCommentLink.empty()) {
        return;
    }
    // The free tracks are worked out once and shared by both calls below. At most seven comments
    // are therefore placed in a frame, and the player's own get the first choice of tracks.
    CollectFreeTracks();
    if (mEmptyIndexList.empty()) {
        return;
    }
    ServeComments(mPlayerCommentLink);
    ServeComments(mShowLink);
}

// Starts from all seven tracks and strikes out those still blocked. A display that has released
// its track keeps moving but is not measured again, so a second text may follow on the same track
// before the first has finished.
void UIRealTimeComment::CollectFreeTracks()
{
    mEmptyIndexList.clear();
    for (std::int32_t track = 0; track < mMaxTrackCount; ++track) {
        mEmptyIndexList.push_back(track);
    }
    for (const DisplayPtr& display : mWorkingCommentLink) {
        if (!display->IsOccupyTrack) {
            continue;
        }
        const auto rect = display->RectTrans();
        // With a width of 200 the text blocks its track while x is above -250. A display without a
        // rectangle cannot be measured and releases its track at once.
        const bool occupies = rect && rect->AnchoredPosition().x + rect->Size().x + kTrackReleaseMargin > 0.0f;
        if (!occupies) {
            display->IsOccupyTrack = false;
            continue;
        }
        std::erase(mEmptyIndexList, display->TrackIndex);
    }
}

void UIRealTimeComment::ServeComments(std::deque<CommentPtr>& comments)
{
    mRemoveShowList.clear();
    for (const CommentPtr& comment : comments) {
        // Comments left without a track stay queued in their order for the next frame.
        if (mEmptyIndexList.empty()) {
            break;
        }
        const auto pick = static_cast<std::size_t>(mRandom.Range(0, static_cast<std::int32_t>(mEmptyIndexList.size())));
        const std::int32_t track = mEmptyIndexList[pick];
        ShowComment(comment, track);
        // Taken off the list so that no later comment of this frame, from either queue, gets the
        // same track.
        mEmptyIndexList.erase(mEmptyIndexList.begin() + static_cast<std::ptrdiff_t>(pick));
        // Only counted for the erase after the loop; erasing from the deque here would invalidate
        // the loop's iterators.
        mRemoveShowList.push_back(comment);
    }
    // The served comments are the first ones of the list.
    comments.erase(comments.begin(), comments.begin() + static_cast<std::ptrdiff_t>(mRemoveShowList.size()));
}

bool UIRealTimeComment::ShowComment(const CommentPtr& comment, std::int32_t track)
{
    // The comment and the track are checked before a display is taken, so a refused call does not
    // use up an idle one.
    if (comment == nullptr) {
        Debug::LogError("尝试显示弹幕内容，但是弹幕数据为空！");
        return false;
    }
    if (track < 0 || track >= mMaxTrackCount) {
        return false;
    }
    const DisplayPtr display = TakeIdleDisplay();
    if (display == nullptr) {
        return false;
    }
    const auto text = display->TextComponent();
    text->GetNode().SetActive(true);
    display->CommentData = comment;
    display->SetPlayerSymbolVisible(comment->IsPlayer);
    display->TrackIndex = track;
    display->IsOccupyTrack = true;
    text->SetRichText(false);
    text->SetContent(comment->ContentStr);
    const glm::vec3 start{kStartX, GetPosY(track), 0.0f};
    if (const auto rect = display->RectTrans()) {
        // Puts the text at its start at once, as its move is only set going in the next frame; a
        // reused display would otherwise stand where its last move ended.
        rect->SetAnchoredPosition({start.x, start.y});
    }
    if (const auto tween = display->PositionTweener()) {
        tween->SetFromValue(start);
        // The move waits a frame for the text's width; until then it stays off, so it cannot start on its own.
        tween->SetEnabled(false);
        const auto self = std::static_pointer_cast<UIRealTimeComment>(shared_from_this());
        tween->AddFinishFunc(NFTweenPosition::FinishHandler::Bind(self, &UIRealTimeComment::OnTweenFinish));
    }
    // The display is in both lists until the next StartReadyMoves. The working list keeps it tied
    // to its track and lets RecycleAll find it even if the ready list is cleared first.
    mWorkingCommentLink.push_back(display);
    mReadyShowList.push_back(display);
    return true;
}

UIRealTimeComment::DisplayPtr UIRealTimeComment::TakeIdleDisplay()
{
    while (!mIdleCommentQueue.empty()) {
        DisplayPtr display = mIdleCommentQueue.front();
        mIdleCommentQueue.pop_front();
        // An idle display whose text object is gone is dropped here, and the search goes on.
        if (display->TextComponent()) {
            return display;
        }
    }
    if (!mTextSample) {
        return nullptr;
    }
    // The copy is placed under the content zone, so SetContentZoneVisible hides it with the rest.
    // The number of displays grows only when more are needed at once than ever before.
    const Engine::Handle<Engine::Node> copy = Engine::Clone(mTextSample->Owner(), mContentZone, false);
    if (!copy) {
        return nullptr;
    }
    copy->SetActive(true);
    return MakeDisplay(copy->GetComponent<Engine::Text>());
}

UIRealTimeComment::DisplayPtr UIRealTimeComment::MakeDisplay(Engine::Handle<Engine::Text> text)
{
    auto display = std::make_shared<RealTimeCommentDisplayData>();
    display->SetTextComponent(text);
    if (text) {
        text->SetRichText(false);
    }
    return display;
}

void UIRealTimeComment::OnTweenFinish(NFTweenPosition& tween)
{
    // The event carries only the move, so its display is found by the address of that component. A
    // move whose display has already been recycled is not in the list and is ignored.
    const auto found =
        std::find_if(mWorkingCommentLink.begin(), mWorkingCommentLink.end(),
                     [&tween](const DisplayPtr& display) { return display->PositionTweener().Get() == &tween; });
    if (found == mWorkingCommentLink.end()) {
        return;
    }
    // Held: the erase below drops the list's own pointer.
    const DisplayPtr display = *found; // NOLINT(performance-unnecessary-copy-initialization)
    mWorkingCommentLink.erase(found);
    if (const auto text = display->TextComponent()) {
        text->GetNode().SetActive(false);
    }
    display->ResetData();
    mIdleCommentQueue.push_back(display);
}

// Does at once for all working displays what OnTweenFinish does for one, but stops the moves
// first. The waiting comments are left alone.
void UIRealTimeComment::RecycleAll()
{
    for (const DisplayPtr& display : mWorkingCommentLink) {
        if (const auto tween = display->PositionTweener()) {
            tween->mIsPlaying = false;
            tween->ResetToBeginning();
        }
        display->ResetData();
        if (const auto text = display->TextComponent()) {
            text->GetNode().SetActive(false);
        }
        mIdleCommentQueue.push_back(display);
    }
    mWorkingCommentLink.clear();
    // A display placed this frame is on screen too; it must not start once it is idle.
    mReadyShowList.clear();
}

// Applies a changed camera speed to texts already under way. The start of each move becomes the
// text's present position, so that the new speed counts from where it is now; the target is
// untouched.
void UIRealTimeComment::ReapplySpeeds()
{
    for (const DisplayPtr& display : mWorkingCommentLink) {
        const auto tween = display->PositionTweener();
        const auto rect = display->RectTrans();
        if (!tween || !rect) {
            continue;
        }
        const glm::vec2 at = rect->AnchoredPosition();
        tween->SetFromValue({at.x, at.y, tween->FromValue().z});
        tween->SetSpeed(static_cast<float>(mTempSpeedAddValue) + TrackSpeed(display->TrackIndex));
    }
}

// Gives 0 for a track of -1 or before the speeds are drawn, so callers need no check of their own.
float UIRealTimeComment::TrackSpeed(std::int32_t track) const
{
    if (track < 0 || static_cast<std::size_t>(track) >= mRandomSpeedOffsetArray.size()) {
        return 0.0f;
    }
    return static_cast<float>(mRandomSpeedOffsetArray[static_cast<std::size_t>(track)]);
}

void UIRealTimeComment::SetContentZoneVisible(bool visible)
{
    if (mContentZone) {
        mContentZone->SetActive(visible);
    }
}

void UIRealTimeComment::OnActorShow(const EventManager::EventArgs*)
{
    // Hides the texts on screen and stops scheduling, but keeps displays and queues, so
    // OnActorHide can carry on with them.
    SetContentZoneVisible(false);
    SetActive(false);
}

void UIRealTimeComment::OnActorHide(const EventManager::EventArgs*)
{
    SetContentZoneVisible(true);
    SetActive(true);
}

void UIRealTimeComment::OnJumpDialog(const EventManager::EventArgs*) {}

// Expects the time in milliseconds and then the text: 12500 becomes 12.5 seconds. A missing or
// unsuitable value leaves the time at 0 or the text empty. The comment skips the due check and
// waits only for a free track.
void UIRealTimeComment::OnPlayerSubmit(const EventManager::EventArgs* args)
{
    auto comment = std::make_shared<RealTimeCommentData>();
    if (const auto& me = UserPlayer::MyUserPlayer()) {
        comment->SetPlayerID(me->PlayerID());
    }
    // The reply confirms the player's own comment, whoever is logged in.
    comment->IsPlayer = true;
    if (args != nullptr && !args->empty()) {
        comment->RelativeTime = static_cast<float>((*args)[0].Number().value_or(0.0)) / 1000.0f;
    }
    if (args != nullptr && args->size() > 1) {
        comment->ContentStr = (*args)[1].TryGet<std::string>().value_or(std::string());
    }
    mPlayerCommentLink.push_back(std::move(comment));
}

// Drops everything that waits but leaves the texts on screen. They are recycled only when the mask
// covers the scene, so they do not vanish in plain view.
void UIRealTimeComment::OnChangeSceneStart(const EventManager::EventArgs*)
{
    SetActive(false);
    mShowLink.clear();
    mPlayerCommentLink.clear();
    mReadyShowList.clear();
}

void UIRealTimeComment::OnChangeSceneFinished(const EventManager::EventArgs*)
{
    SetActive(true);
}

void UIRealTimeComment::OnChangeSceneMaskCovered(const EventManager::EventArgs*)
{
    RecycleAll();
}

void UIRealTimeComment::OnTurnBasedReadyToStart(const EventManager::EventArgs*)
{
    SetActive(false);
    // The texts go at once here, while the queues stay for the time after the battle.
    RecycleAll();
}

void UIRealTimeComment::OnTurnBasedReadyToEnd(const EventManager::EventArgs*)
{
    SetActive(true);
}

void UIRealTimeComment::OnCameraMoveStart(const EventManager::EventArgs* args)
{
    double rate = 0.0;
    if (args != nullptr && !args->empty()) {
        rate = (*args)[0].Number().value_or(0.0);
    }
    // A rate of 7.5 adds 80 units per second and a rate of 3 adds 32; fractions are cut off. The
    // value also reaches moves that start later, until OnCameraMoveEnd sets it back to 0.
    mTempSpeedAddValue = static_cast<std::int32_t>(rate / 7.5 * 80.0);
    ReapplySpeeds();
}

void UIRealTimeComment::OnCameraMoveEnd(const EventManager::EventArgs*)
{
    mTempSpeedAddValue = 0;
    ReapplySpeeds();
}
