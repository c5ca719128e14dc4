#pragma once

#include "core/global/singleton.h"
#include "dialogue/dialog_group.h"
#include "ui/ui_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class BaseActor;
class UIDialogGroupHandler;

namespace GDialog {

/// The one entry for playing a dialogue group by id: reads its file, loads the tables and mouth groups, opens the
/// dialogue screen, and when the group ends runs its after-end events and the caller's finish callback, once.
/// Also keeps the global configuration, the mouth-group index and the count of dialogue rewards triggered.
class DialogGroupManager : public Singleton<DialogGroupManager> {
public:
    static constexpr std::int32_t DialogScreenId = static_cast<std::int32_t>(eUIType::Dialog);
    static constexpr std::string_view RecordKey = "DialogGroupRecord";

    /// How often each save id of a group gave its reward.
    struct DialogGroupSingleData {
        std::int32_t DialogGroupID = -1;
        std::map<std::int32_t, std::int32_t> TriggeredRecordData;
    };

    struct DialogGroupTotalData {
        std::map<std::int32_t, DialogGroupSingleData> RecordMap;
    };

    /// The configuration, read on first use; a missing file gives the defaults.
    const DialogConfig& Config();

    std::int32_t PlayingID() const { return m_playingID; }

    void SetPlayingID(std::int32_t id) { m_playingID = id; }

    bool IsPlaying() const { return m_playingID > 0; }

    /// A group read from a file's bytes and prepared, or null (logged).
    std::shared_ptr<DialogGroup> LoadJson(const std::optional<std::string>& bytes) const;
    /// The group of "Data/DialogGroup/<id>.json", read afresh on every call; null (logged) when it cannot be had.
    std::shared_ptr<DialogGroup> GetDialogGroupByID(std::int32_t id) const;

    /// Plays the group, ending one that plays first. A group that cannot be read calls `finish` at once and gives
    /// false, so a waiting caller is released.
    bool BeginDialogGroupByID(BaseActor* triggerActor, BaseActor* ownerActor, std::int32_t targetId,
                              DialogCallback finish, bool useGaussianBlur);
    /// Ends the group playing now; its after-end events and finish callback still run once.
    void EndDialogGroup();
    /// What the screen calls when its group ends.
    void CallbackOnDialogEnd();

    void LoadStoryCSV();
    /// Opens the dialogue screen unless one is held and open.
    void LoadUI();
    void ClearCacheData();

    void LoadAllMouthAnimGroup();
    const std::map<std::int32_t, std::shared_ptr<RoleMouthAnimGroup>>& GetAllMouthAnimGroup();
    /// The mouth group of an id, or null.
    std::shared_ptr<RoleMouthAnimGroup> GetRoleMouthAnimGroup(std::int32_t id);
    void ReloadAllMouthGroup();

    std::int32_t GetDialogRewardTriggeredCount(std::int32_t groupId, std::int32_t saveId) const;
    bool AddDialogRewardTriggerCount(std::int32_t groupId, std::int32_t saveId);
    void SaveData() const;
    void CleanRecord();

    /// The screen in use, or null.
    const std::shared_ptr<UIDialogGroupHandler>& DialogHandler() const { return uiDialogGroupHandler; }

    const std::shared_ptr<DialogGroup>& CurrentDialogGroup() const { return m_currentDialogGroup; }

    /// The record as stored, and back; text that does not read gives an empty record.
    static std::string RecordToJson(const DialogGroupTotalData& record);
    static DialogGroupTotalData RecordFromJson(std::string_view text);

private:
    friend class Singleton<DialogGroupManager>;
    DialogGroupManager();

    void ReleaseScreen();
    void CallFinishOnce();

    DialogGroupTotalData m_recordData;
    std::string resource_path = "Data/DialogGroup";
    std::string resource_mouthPath = "Data/DialogGroup/MouthConfig/MouthGroup.json";
    std::string resource_configPath = "Data/DialogGroup/Config/DialogGlobalConfig.json";
    std::shared_ptr<UIDialogGroupHandler> uiDialogGroupHandler;
    std::shared_ptr<AllMouthAnimGroup> allMouthGroup;
    std::shared_ptr<DialogConfig> dialogConfig;
    std::shared_ptr<DialogGroup> m_currentDialogGroup;
    std::int32_t m_playingID = -1;
    std::map<std::int32_t, std::shared_ptr<RoleMouthAnimGroup>> mouthGroup_dic;
    DialogCallback OnFinish;
};

} // namespace GDialog
