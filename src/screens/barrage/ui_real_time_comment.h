#pragma once

#include "engine/base/handle.h"
#include "engine/base/random.h"
#include "timeline/stage_drama.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

class NFTweenPosition;

namespace Engine {
class Node;
class RectTransform;
class Text;
} // namespace Engine

/// Other players' comments on a story cut-scene (screen 22176), scrolling from right to left in seven tracks, each
/// starting near the moment of the cut-scene it was written at. Comments are consumed from the running story stage as
/// they fall due; the player's own confirmed comments show at once. Strangers write these texts, so they are always
/// shown as plain text, tags and all.
class UIRealTimeComment : public UIHandler {
public:
    /// One comment display: a text object on a track and the move that carries it across.
    class RealTimeCommentDisplayData {
    public:
        std::int32_t TrackIndex = -1;
        /// The comment still blocks its track.
        bool IsOccupyTrack = false;
        std::shared_ptr<RealTimeCommentData> CommentData;

        Engine::Handle<Engine::Text> TextComponent() const { return mTextComponent; }

        /// Also takes the text object's first child as the player symbol, and its move and rectangle.
        void SetTextComponent(Engine::Handle<Engine::Text> text);

        Engine::Handle<NFTweenPosition> PositionTweener() const { return mPositionTweener; }

        void SetPositionTweener(Engine::Handle<NFTweenPosition> tweener) { mPositionTweener = tweener; }

        Engine::Handle<Engine::RectTransform> RectTrans() const { return mRectTrans; }

        void SetRectTrans(Engine::Handle<Engine::RectTransform> rect) { mRectTrans = rect; }

        void ResetData();
        /// Shows or hides the symbol that marks the player's own comment, when there is one.
        void SetPlayerSymbolVisible(bool visible);

    private:
        Engine::Handle<Engine::Text> mTextComponent;
        Engine::Handle<Engine::RectTransform> mRectTrans;
        Engine::Handle<NFTweenPosition> mPositionTweener;
        Engine::Handle<Engine::Node> mPlayerSymbol;
    };

    using DisplayPtr = std::shared_ptr<RealTimeCommentDisplayData>;
    using CommentPtr = std::shared_ptr<RealTimeCommentData>;

    static constexpr std::int32_t mMaxTrackCount = 7;
    static constexpr std::size_t mMaxQueueCount = 64;
    /// Seconds a due comment may wait for a track.
    static constexpr float mStoreTime = 1.5f;
    /// A stored comment is due this many seconds either side of its moment.
    static constexpr float kDueWindow = 0.33f;
    /// Stored comments examined a frame.
    static constexpr std::size_t kMaxScanCount = 256;

    void OnAutoInit() override;
    void OnInit() override;
    void OnUpdate() override;

    /// The y of a track's row.
    static float GetPosY(std::int32_t row) { return static_cast<float>(row) * -66.0f; }

    /// A random delay of 0 to 1 second, in thousandths.
    float GetRandomDelayTime();

    /// One frame of scheduling at `played` seconds of the cut-scene, over the stored comments of the running
    /// cut-scene (none without them): starts last frame's placements, collects due comments, then places comments
    /// on free tracks.
    void Schedule(float played, std::deque<RealTimeCommentData>* stored);

    /// Shows the comment on the track; false (and nothing shown) without a comment or with a track outside 0..6.
    bool ShowComment(const CommentPtr& comment, std::int32_t track);
    /// Stops every display on screen, puts it back at its start and makes it idle.
    void RecycleAll();

    bool IsActive() const { return mIsActive; }

    float CommentSpeed() const { return mCommentSpeed; }

    std::int32_t TempSpeedAddValue() const { return mTempSpeedAddValue; }

    /// The speed of each track, canvas units per second.
    const std::vector<std::int32_t>& TrackSpeeds() const { return mRandomSpeedOffsetArray; }

    /// Due comments waiting for a track, oldest first.
    const std::deque<CommentPtr>& DueComments() const { return mShowLink; }

    /// The player's own comments waiting for a track.
    const std::deque<CommentPtr>& PlayerComments() const { return mPlayerCommentLink; }

    /// Displays on screen, in the order they were placed.
    const std::list<DisplayPtr>& WorkingDisplays() const { return mWorkingCommentLink; }

    std::size_t IdleDisplayCount() const { return mIdleCommentQueue.size(); }

private:
    void AddListeners();

    void SetActive(bool active) { mIsActive = active; }

    void SetContentZoneVisible(bool visible);
    void StartReadyMoves();
    void CollectDueComments(float played, std::deque<RealTimeCommentData>& stored);
    void PlaceComments();
    void ServeComments(std::deque<CommentPtr>& comments);
    void CollectFreeTracks();
    DisplayPtr TakeIdleDisplay();
    DisplayPtr MakeDisplay(Engine::Handle<Engine::Text> text);
    void ReapplySpeeds();
    float TrackSpeed(std::int32_t track) const;

    void OnTweenFinish(NFTweenPosition& tween);
    void OnActorShow(const EventManager::EventArgs* args);
    void OnActorHide(const EventManager::EventArgs* args);
    void OnJumpDialog(const EventManager::EventArgs* args);
    void OnPlayerSubmit(const EventManager::EventArgs* args);
    void OnChangeSceneStart(const EventManager::EventArgs* args);
    void OnChangeSceneFinished(const EventManager::EventArgs* args);
    void OnChangeSceneMaskCovered(const EventManager::EventArgs* args);
    void OnTurnBasedReadyToStart(const EventManager::EventArgs* args);
    void OnTurnBasedReadyToEnd(const EventManager::EventArgs* args);
    void OnCameraMoveStart(const EventManager::EventArgs* args);
    void OnCameraMoveEnd(const EventManager::EventArgs* args);

    Engine::Handle<Engine::Text> mTextSample;
    Engine::Handle<Engine::Node> mContentZone;
    std::deque<DisplayPtr> mIdleCommentQueue;
    std::list<DisplayPtr> mWorkingCommentLink;
    std::deque<CommentPtr> mShowLink;
    std::vector<CommentPtr> mRemoveShowList;
    std::vector<DisplayPtr> mReadyShowList;
    std::deque<CommentPtr> mPlayerCommentLink;
    std::vector<std::int32_t> mRandomSpeedOffsetArray;
    float mScreenWidth = 0.0f;
    std::int32_t mTempSpeedAddValue = 0;
    std::vector<std::size_t> mRemoveList;
    std::vector<std::int32_t> mEmptyIndexList;
    /// Seeded at initialisation from the clock.
    Engine::Random mRandom{0u};
    float mCommentSpeed = 350.0f;
    bool mIsActive = true;
};
