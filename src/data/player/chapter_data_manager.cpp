/*
 * Keeps chapter records in a vector with at most one entry per chapter id, and answers chest and
 * completion queries from it. A full refresh clears the vector and feeds each record through the
 * single-record update, which is what keeps the ids unique. Queries scan by id through
 * `GetChapterData`. Completion is not stored here but asked of the current player's stage data.
 */
#include "data/player/chapter_data_manager.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/player/user_player.h"

#include <algorithm>

namespace {

// The one status `IsHadValidChest` looks for; any other value does not count.
constexpr int ChestReady = 1;

} // namespace

void ChapterDataManager::CleanData()
{
    mChapterDataList.clear();
    mSelectChapterID = -1;
}

void ChapterDataManager::RefreshSingleData(const Proto::Chapter* targetData, bool isNeedNotify)
{
    if (targetData == nullptr) {
        Debug::Log("传入的数据为空，请检查代码！");
        return;
    }
    const auto held =
        std::find_if(mChapterDataList.begin(), mChapterDataList.end(),
                     [&](const Proto::Chapter& chapter) { return chapter.chapterid() == targetData->chapterid(); });
    if (held != mChapterDataList.end()) {
        *held = *targetData;
    } else {
        // Appending may move the whole vector, so pointers obtained earlier from `GetChapterData`
        // must not be used after an update.
        mChapterDataList.push_back(*targetData);
    }
    // The event goes out after the list has changed, so a listener that looks up the id it
    // receives finds the new record.
    if (isNeedNotify) {
        const EventManager::EventArgs args{targetData->chapterid()};
        EventManager::Instance().NotifyEvent(EventDefine::OnSingleChapterInfoRefresh, args);
    }
}

void ChapterDataManager::RefreshAllData(const google::protobuf::RepeatedPtrField<Proto::Chapter>& targetDataList)
{
    // Clearing first drops chapters absent from the new list. If an id occurs twice in it, the
    // later record overwrites the earlier one in place.
    CleanData();
    for (const Proto::Chapter& chapter : targetDataList) {
        RefreshSingleData(&chapter, false);
    }
}

const Proto::Chapter* ChapterDataManager::GetChapterData(int chapterID, bool showWarning) const
{
    for (const Proto::Chapter& chapter : mChapterDataList) {
        if (chapter.chapterid() == chapterID) {
            // Points into the vector, not to a copy; callers should use it at once and not keep
            // it.
            return &chapter;
        }
    }
    if (showWarning) {
        Debug::Log("无法获得章节数据，ID是：{}", chapterID);
    }
    return nullptr;
}

int ChapterDataManager::GetChestState(const Proto::Chapter* targetChapterData, int index)
{
    if (targetChapterData == nullptr) {
        return -1;
    }
    // Indexes start at 0 but the fields at 1, so index 2 reads `stargradestatus3`.
    switch (index) {
    case 0:
        return targetChapterData->stargradestatus1();
    case 1:
        return targetChapterData->stargradestatus2();
    case 2:
        return targetChapterData->stargradestatus3();
    default:
        Debug::Log("输入的下标出错了，请检查！输入下标为：{}", index);
        return -1;
    }
}

int ChapterDataManager::GetChestState(int chapterID, int index, bool isShowWarnning) const
{
    // A missing record passes through as null and gives -1, whatever the index.
    return GetChestState(GetChapterData(chapterID, isShowWarnning), index);
}

bool ChapterDataManager::IsHadValidChest(int chapterID) const
{
    const Proto::Chapter* chapter = GetChapterData(chapterID, false);
    return chapter != nullptr &&
           (chapter->stargradestatus1() == ChestReady || chapter->stargradestatus2() == ChestReady ||
            chapter->stargradestatus3() == ChestReady);
}

std::vector<int> ChapterDataManager::GetChestChapterIDList() const
{
    std::vector<int> ids;
    for (const Proto::Chapter& chapter : mChapterDataList) {
        if (IsHadValidChest(chapter.chapterid())) {
            ids.push_back(chapter.chapterid());
        }
    }
    return ids;
}

bool ChapterDataManager::IsCompleteChapter(int chapterID) const
{
    const Proto::Chapter* chapter = GetChapterData(chapterID, true);
    const auto player = UserPlayer::MyUserPlayer();
    // The check for stages also protects the lookup below, where an empty list would give index
    // -1.
    if (chapter == nullptr || chapter->stageids().empty() || !player) {
        return false;
    }
    // Only the last listed stage is asked about: for stages 101, 102 and 103, the result is that
    // of 103 alone.
    return player->GetStageDataManager().IsStageFighted(chapter->stageids(chapter->stageids_size() - 1));
}
