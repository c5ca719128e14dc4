#pragma once

#include "protocol/Chapter.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <vector>

/// The player's chapter records as the server sent them: stars and the three chests of each chapter.
/// Main thread only.
class ChapterDataManager {
public:
    int SelectChapterID() const { return mSelectChapterID; }

    void SetSelectChapterID(int id) { mSelectChapterID = id; }

    void CleanData();
    /// Replaces the record of the same chapter, or appends a copy; a notified update announces 2604.
    void RefreshSingleData(const Proto::Chapter* targetData, bool isNeedNotify);
    /// Replaces every record (the selection goes back to -1); no event.
    void RefreshAllData(const google::protobuf::RepeatedPtrField<Proto::Chapter>& targetDataList);

    const Proto::Chapter* GetChapterData(int chapterID, bool showWarning) const;
    /// -1 without a record or for an index outside 0..2.
    static int GetChestState(const Proto::Chapter* targetChapterData, int index);
    int GetChestState(int chapterID, int index, bool isShowWarnning) const;
    bool IsHadValidChest(int chapterID) const;
    std::vector<int> GetChestChapterIDList() const;
    /// The chapter's last stage is passed; a chapter without stages is not complete.
    bool IsCompleteChapter(int chapterID) const;

private:
    std::vector<Proto::Chapter> mChapterDataList;
    int mSelectChapterID = -1;
};
