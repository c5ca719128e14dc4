#pragma once

#include "protocol/Stage.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <array>
#include <cstdint>
#include <vector>

/// The player's stage records as the server sent them, and what follows from them with the chapter table: which
/// stage is locked, which chapter and stage are the furthest reached. Main thread only.
class StageDataManager {
public:
    int SelectStageID() const { return mSelectStageID; }

    void SetSelectStageID(int id) { mSelectStageID = id; }

    bool IsNewCompleteChapter() const { return mIsNewCompleteChapter; }

    void CleanData();

    /// Replaces the record of the same stage in place, or appends a copy; a notified update announces 2601.
    void RefreshSingleData(const Proto::Stage* targetData, bool isNeedNotify);
    /// Merges every record into those held, then announces 2606.
    void RefreshAllData(const google::protobuf::RepeatedPtrField<Proto::Stage>& targetDataList);

    const Proto::Stage* GetStageData(int targetStageID) const;
    bool IsStageFighted(int stageID) const;
    /// Offline, or with a record, never locked; otherwise locked until the stage before it is passed.
    bool IsStageLock(int stageID) const;
    bool IsLastStagePass() const;
    int GetFurthestChapterIDV2() const;
    int GetFurthestChapterID() const;
    int GetFurthestStageID() const;
    /// The chapter's last unlocked stage; -1 for a chapter without a row or without stages.
    int GetFurthestStageIDByChapterID(int chapterID) const;
    /// {chapter id, position in the table}, or {-1, -1}.
    std::array<int, 2> GetChapterIDByStageID(int stageID) const;

    const std::vector<Proto::Stage>& Records() const { return mStageDataList; }

private:
    /// The chapter whose stages were last recorded, before the check that any of them is passed; 0 for no row.
    int LastRecordedChapter() const;

    int mSelectStageID = -1;
    bool mIsNewCompleteChapter = false;
    std::vector<Proto::Stage> mStageDataList;
};
