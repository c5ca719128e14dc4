/*
 * Keeps the player's stage records and combines them with the chapter table to work out locks and
 * furthest progress. Updates come in through the refresh methods, which merge by stage id and
 * announce the change; the queries recompute their answer from the list on each call, so no
 * derived progress has to be kept in step. A stage can have a record without being passed, and the
 * lock rules depend on that difference. Whether the furthest chapter is finished is read from the
 * chapter records of the current UserPlayer, not from the table.
 */
#include "data/player/stage_data_manager.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/player/user_player.h"
#include "data/tables/rows/stage_tables.h"

#include <algorithm>

namespace {

// The one status value that counts as passed; a record with another status opens its own stage but
// not the next one.
constexpr int PassedStatus = 1;

/// The chapter rows in table order; the table loads on first use.
std::shared_ptr<const CSVChapter::Map> ChapterRows()
{
    CSVChapter::Load();
    return CSVChapter::GetAllDic(false);
}

// Searches by the row's own ChapterID instead of relying on the map key, and skips empty rows.
// Null means that no row has this id.
std::shared_ptr<CSVChapter> ChapterRow(int chapterID)
{
    const auto rows = ChapterRows();
    for (const auto& [key, row] : *rows) {
        if (row && row->ChapterID() == chapterID) {
            return row;
        }
    }
    return nullptr;
}

} // namespace

void StageDataManager::CleanData()
{
    mStageDataList.clear();
    mSelectStageID = -1;
}

void StageDataManager::RefreshSingleData(const Proto::Stage* targetData, bool isNeedNotify)
{
    if (targetData == nullptr) {
        Debug::Log("错误！传入的数据为空，请检查！");
        return;
    }
    // Has to be read before the record is stored: the flag below marks the step from not passed to
    // passed, and afterwards the old answer is gone.
    const bool wasPassed = IsLastStagePass();
    const auto held = std::find_if(mStageDataList.begin(), mStageDataList.end(),
                                   [&](const Proto::Stage& stage) { return stage.stageid() == targetData->stageid(); });
    if (held != mStageDataList.end()) {
        *held = *targetData;
    } else {
        mStageDataList.push_back(*targetData);
    }
    // Only a notified update can raise the flag, so the bulk load of RefreshAllData does not
    // report old progress as a newly completed chapter.
    if (!wasPassed && isNeedNotify && IsLastStagePass()) {
        mIsNewCompleteChapter = true;
    }
    if (isNeedNotify) {
        const EventManager::EventArgs args{targetData->stageid()};
        EventManager::Instance().NotifyEvent(EventDefine::OnUpdateSingleStageData, args);
    }
}

void StageDataManager::RefreshAllData(const google::protobuf::RepeatedPtrField<Proto::Stage>& targetDataList)
{
    // Merging leaves records that are absent from the new list in place; CleanData is what empties
    // it. Passing false keeps the per-stage event quiet, so listeners get one event for the whole
    // batch.
    for (const Proto::Stage& stage : targetDataList) {
        RefreshSingleData(&stage, false);
    }
    EventManager::Instance().NotifyEvent(EventDefine::OnUpdateStageData);
}

// The pointer refers to the element inside the list, and null means no record. Appending a record
// or calling CleanData can invalidate it, so use it at once.
const Proto::Stage* StageDataManager::GetStageData(int targetStageID) const
{
    for (const Proto::Stage& stage : mStageDataList) {
        if (stage.stageid() == targetStageID) {
            return &stage;
        }
    }
    return nullptr;
}

bool StageDataManager::IsStageFighted(int stageID) const
{
    const Proto::Stage* stage = GetStageData(stageID);
    return stage != nullptr && stage->status() == PassedStatus;
}

bool StageDataManager::IsStageLock(int stageID) const
{
    if (UserPlayer::IsOfflineMode() || GetStageData(stageID) != nullptr) {
        return false;
    }
    const auto rows = ChapterRows();
    for (const auto& [key, row] : *rows) {
        if (!row) {
            continue;
        }
        const auto& stages = row->StageList;
        // With a StageList of 11, 12, 13 and only 11 passed, 12 is open because its predecessor is
        // passed, and 13 is locked because 12 is not.
        const auto found = std::find(stages.begin(), stages.end(), stageID);
        if (found == stages.end()) {
            continue;
        }
        if (found != stages.begin()) {
            return !IsStageFighted(*(found - 1));
        }
        // The first stage of chapter 1 has nothing before it and is open even to a player without
        // records.
        if (row->ChapterID() == 1) {
            return false;
        }
        // The predecessor is the chapter whose id is one lower, not the neighbouring row; if there
        // is no such row, the stage stays locked.
        const auto previous = ChapterRow(row->ChapterID() - 1);
        if (!previous) {
            Debug::Log("无法获得章节信息，ID是：{}", row->ChapterID() - 1);
            return true;
        }
        // A previous chapter without stages leaves nothing to pass.
        return previous->StageList.empty() || !IsStageFighted(previous->StageList.back());
    }
    // Reached when no chapter row lists the stage.
    return true;
}

// Follows list order, not the highest id: records of chapters 1, 3, 2 give 2. Since updates
// replace in place, a record keeps the position of its first arrival. Records of chapter 1 never
// override a later chapter, so 1, 2, 1 gives 2.
int StageDataManager::LastRecordedChapter() const
{
    if (mStageDataList.empty()) {
        return 1;
    }
    int chapter = 1;
    for (const Proto::Stage& stage : mStageDataList) {
        if (stage.chapterid() > 1) {
            chapter = stage.chapterid();
        }
    }
    return ChapterRow(chapter) ? chapter : 0;
}

// Stricter than GetFurthestChapterID: if the last recorded chapter is 3 but none of its stages is
// passed, this returns 1 where the other returns 3.
int StageDataManager::GetFurthestChapterIDV2() const
{
    if (mStageDataList.empty()) {
        return 1;
    }
    const int chapter = LastRecordedChapter();
    const auto row = chapter > 0 ? ChapterRow(chapter) : nullptr;
    if (!row) {
        return 1;
    }
    const bool anyPassed =
        std::any_of(row->StageList.begin(), row->StageList.end(), [this](int stage) { return IsStageFighted(stage); });
    return anyPassed ? chapter : 1;
}

bool StageDataManager::IsLastStagePass() const
{
    // The chapter records belong to the current profile, so without one the answer is false and
    // RefreshSingleData cannot raise its flag.
    const auto player = UserPlayer::MyUserPlayer();
    if (!player) {
        return false;
    }
    const Proto::Chapter* chapter = player->GetChapterDataManager().GetChapterData(GetFurthestChapterIDV2(), false);
    if (chapter == nullptr || chapter->stageids().empty()) {
        return false;
    }
    return IsStageFighted(chapter->stageids(chapter->stageids_size() - 1));
}

int StageDataManager::GetFurthestChapterID() const
{
    const int found = LastRecordedChapter();
    const int chapter = found > 0 ? found : 1;
    const auto row = ChapterRow(chapter);
    if (!row) {
        return chapter;
    }
    if (row->StageList.empty()) {
        Debug::LogFormat("章节 : [{0}] 没有关卡数据！将返回第一章，请策划检查！", chapter);
        return 1;
    }
    // An unpassed last stage means the player is still in this chapter; only a finished one moves
    // on.
    if (!IsStageFighted(row->StageList.back())) {
        return chapter;
    }
    const auto rows = ChapterRows();
    std::vector<int> ids;
    for (const auto& [key, each] : *rows) {
        if (each) {
            ids.push_back(each->ChapterID());
        }
    }
    if (ids.empty()) {
        return chapter;
    }
    // The final chapter has no successor and is returned itself. This test also keeps the step to
    // the next element below inside the vector.
    if (ids.back() == chapter) {
        return chapter;
    }
    // Moves on by table order, so ids may have gaps: with rows 1, 2, 5 and chapter 2 finished, the
    // result is 5.
    const auto at = std::find(ids.begin(), ids.end(), chapter);
    return at == ids.end() ? ids.front() : *(at + 1);
}

int StageDataManager::GetFurthestStageID() const
{
    return GetFurthestStageIDByChapterID(GetFurthestChapterID());
}

int StageDataManager::GetFurthestStageIDByChapterID(int chapterID) const
{
    const auto row = ChapterRow(chapterID);
    if (!row || row->StageList.empty()) {
        return -1;
    }
    // Starting at the first stage means that one is returned even when the whole chapter is
    // locked. Offline nothing is locked, so the last stage comes out.
    std::size_t best = 0;
    for (std::size_t i = 0; i < row->StageList.size(); ++i) {
        if (i > best && !IsStageLock(row->StageList[i])) {
            best = i;
        }
    }
    return row->StageList[best];
}

std::array<int, 2> StageDataManager::GetChapterIDByStageID(int stageID) const
{
    if (stageID < 0) {
        return {-1, -1};
    }
    // Counts from zero and includes empty rows, so it is the position in the table and not the
    // chapter id.
    int position = 0;
    const auto rows = ChapterRows();
    for (const auto& [key, row] : *rows) {
        if (row && std::find(row->StageList.begin(), row->StageList.end(), stageID) != row->StageList.end()) {
            return {row->ChapterID(), position};
        }
        ++position;
    }
    Debug::LogWarningFormat("警告：stageID为{0}的关卡未找到其对应的章节ID", stageID);
    return {-1, -1};
}
