/*
 * Plays one dialogue group at a time and keeps a stored count of dialogue rewards. A start reads
 * the group's file, loads the tables and mouth groups, opens the screen and hands it the group
 * with an end callback. Ending goes through that callback or through EndDialogGroup, and both
 * share ReleaseScreen and CallFinishOnce. The tables and mouth groups are dropped together with
 * the screen, so the next group loads them again. Reward counts live in memory and are written
 * whole to the preference store on a change.
 */
#include "dialogue/dialog_group_manager.h"

#include "core/debug.h"
#include "core/settings/setting_manager.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_json_parser.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/base/json.h"
#include "engine/platform/preferences.h"
#include "ui/ui_manager.h"

#include <fmt/format.h>

#include <charconv>

namespace GDialog {

namespace {

// The key must be a number from its first to its last character: "12" gives 12, while "12a", an
// empty key or a number beyond 32 bits gives none. The end pointer check rejects "12a", which
// from_chars alone reads as 12.
std::optional<std::int32_t> IdOfKey(std::string_view key)
{
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc{} || end != key.data() + key.size()) {
        return std::nullopt;
    }
    return id;
}

std::optional<std::int32_t> IntOf(const Engine::Value* value)
{
    return value != nullptr ? value->TryGet<std::int32_t>() : std::nullopt;
}

} // namespace

DialogGroupManager::DialogGroupManager()
{
    const std::string stored = Engine::PreferenceStore::Shared().Text(RecordKey);
    if (!stored.empty()) {
        m_recordData = RecordFromJson(stored);
    }
}

const DialogConfig& DialogGroupManager::Config()
{
    // The result is kept, defaults included: after one failed read the file is not tried again.
    if (dialogConfig == nullptr) {
        if (const std::optional<std::string> bytes = SettingManager::Instance().GetDataByte(resource_configPath)) {
            dialogConfig = DialogJsonParser::ReadConfig(*bytes);
        }
        if (dialogConfig == nullptr) {
            dialogConfig = std::make_shared<DialogConfig>();
        }
    }
    return *dialogConfig;
}

std::shared_ptr<DialogGroup> DialogGroupManager::LoadJson(const std::optional<std::string>& bytes) const
{
    if (!bytes || bytes->empty()) {
        Debug::LogError("尝试加载JSON文件，但是数据为空！");
        return nullptr;
    }
    std::shared_ptr<DialogGroup> group = DialogJsonParser::ReadGroup(*bytes);
    if (group != nullptr) {
        group->Init();
    }
    return group;
}

std::shared_ptr<DialogGroup> DialogGroupManager::GetDialogGroupByID(std::int32_t id) const
{
    const std::optional<std::string> bytes =
        SettingManager::Instance().GetDataByte(fmt::format("{}/{}.json", resource_path, id));
    if (!bytes) {
        Debug::LogError("加载对话组失败 ID {}", id);
        return nullptr;
    }
    std::shared_ptr<DialogGroup> group = LoadJson(bytes);
    if (group == nullptr) {
        Debug::LogError("错误，无法获得对话组！请检查代码和文件！");
    }
    return group;
}

bool DialogGroupManager::BeginDialogGroupByID(BaseActor* triggerActor, BaseActor* ownerActor, std::int32_t targetId,
                                              DialogCallback finish, bool useGaussianBlur)
{
    // The earlier group ends first, so its finish callback runs before the new group is read and
    // before OnFinish is overwritten below.
    if (uiDialogGroupHandler != nullptr) {
        EndDialogGroup();
    }
    m_currentDialogGroup = GetDialogGroupByID(targetId);
    if (m_currentDialogGroup == nullptr) {
        if (finish) {
            finish();
        }
        return false;
    }
    LoadStoryCSV();
    LoadUI();
    // LoadUI returns nothing, so the pointer is the test: it is null if no screen was handed over
    // by now or the handler was of another class.
    if (uiDialogGroupHandler == nullptr) {
        // Without the screen the group can never end: release the caller now.
        Debug::LogError("对话界面无法打开，对话组 {} 无法播放", targetId);
        m_currentDialogGroup.reset();
        ClearCacheData();
        if (finish) {
            finish();
        }
        return false;
    }
    uiDialogGroupHandler->SetEditor(false);
    // The callback and the id are stored before the screen starts, so an end reached inside
    // BeginDialogGroup already finds them.
    OnFinish = std::move(finish);
    m_playingID = targetId;
    uiDialogGroupHandler->BeginDialogGroup(
        triggerActor, ownerActor, m_currentDialogGroup, [this]() { CallbackOnDialogEnd(); }, false, useGaussianBlur);
    return true;
}

void DialogGroupManager::CallFinishOnce()
{
    // Cleared before the call: a group begun by the callback sets a finish callback of its own.
    DialogCallback finish = std::exchange(OnFinish, {});
    if (finish) {
        finish();
    }
}

void DialogGroupManager::ReleaseScreen()
{
    if (uiDialogGroupHandler != nullptr) {
        uiDialogGroupHandler.reset();
        ClearCacheData();
    }
}

void DialogGroupManager::EndDialogGroup()
{
    // The local copy keeps the screen alive until EndDialog returns, since the end callback given
    // to the screen resets the member through ReleaseScreen.
    if (std::shared_ptr<UIDialogGroupHandler> screen = uiDialogGroupHandler) {
        screen->EndDialog();
        ReleaseScreen();
    }
    m_playingID = -1;
    CallFinishOnce();
}

void DialogGroupManager::CallbackOnDialogEnd()
{
    // The after-end events run first, while the screen and the playing id are still in place. The
    // local copy keeps the event list alive during the loop even if an event changes
    // m_currentDialogGroup.
    if (const std::shared_ptr<DialogGroup> group = m_currentDialogGroup) {
        for (const auto& event : group->EventListAfterEnd) {
            if (event != nullptr) {
                event->Execute({}, {});
            }
        }
    }
    m_currentDialogGroup.reset();
    ReleaseScreen();
    // Before the callback, which may begin the next group.
    m_playingID = -1;
    CallFinishOnce();
}

void DialogGroupManager::LoadStoryCSV()
{
    // Loaded for each group, because ClearCacheData unloads both tables when the screen of the
    // previous one is released.
    CSVDialog::Load();
    CSVDialogRole::Load();
    if (allMouthGroup == nullptr) {
        LoadAllMouthAnimGroup();
    }
}

void DialogGroupManager::LoadUI()
{
    if (uiDialogGroupHandler != nullptr && !uiDialogGroupHandler->IsClose()) {
        return;
    }
    // A closed screen is let go first, so a failed opening leaves null and not the old screen.
    uiDialogGroupHandler.reset();
    UIManager::Instance().CreateAndShowUI(eUIType::Dialog, [this](const UIHandler::Ptr& screen) {
        uiDialogGroupHandler = std::dynamic_pointer_cast<UIDialogGroupHandler>(screen);
    });
}

void DialogGroupManager::ClearCacheData()
{
    allMouthGroup.reset();
    mouthGroup_dic.clear();
    CSVDialog::UnLoad(true);
    CSVDialogRole::UnLoad(true);
}

void DialogGroupManager::LoadAllMouthAnimGroup()
{
    const std::optional<std::string> bytes = SettingManager::Instance().GetDataByte(resource_mouthPath);
    // Without the file both fields stay as they were. If allMouthGroup was null it remains so, and
    // the next request tries to read again.
    if (!bytes) {
        return;
    }
    allMouthGroup = DialogJsonParser::ReadMouthGroups(*bytes);
    mouthGroup_dic.clear();
    if (allMouthGroup == nullptr) {
        return;
    }
    for (const auto& group : allMouthGroup->mouthGroup) {
        // The file is expected to hold unique ids; the first of a repeated one is kept.
        if (group != nullptr) {
            mouthGroup_dic.try_emplace(group->Id, group);
        }
    }
}

// The reference is to the member map, which ClearCacheData empties when a group's screen is
// released, so iterators into it must not be kept across an ending.
const std::map<std::int32_t, std::shared_ptr<RoleMouthAnimGroup>>& DialogGroupManager::GetAllMouthAnimGroup()
{
    if (allMouthGroup == nullptr) {
        LoadAllMouthAnimGroup();
    }
    return mouthGroup_dic;
}

std::shared_ptr<RoleMouthAnimGroup> DialogGroupManager::GetRoleMouthAnimGroup(std::int32_t id)
{
    const auto& groups = GetAllMouthAnimGroup();
    const auto found = groups.find(id);
    return found != groups.end() ? found->second : nullptr;
}

void DialogGroupManager::ReloadAllMouthGroup()
{
    // Emptied here because the loader returns early when the file is missing and would leave the
    // old index in place.
    allMouthGroup.reset();
    mouthGroup_dic.clear();
    LoadAllMouthAnimGroup();
}

std::int32_t DialogGroupManager::GetDialogRewardTriggeredCount(std::int32_t groupId, std::int32_t saveId) const
{
    // Looks up with find, not the index operator, so asking about an unknown id gives 0 without
    // adding an entry.
    const auto group = m_recordData.RecordMap.find(groupId);
    if (group == m_recordData.RecordMap.end()) {
        return 0;
    }
    const auto count = group->second.TriggeredRecordData.find(saveId);
    return count != group->second.TriggeredRecordData.end() ? count->second : 0;
}

bool DialogGroupManager::AddDialogRewardTriggerCount(std::int32_t groupId, std::int32_t saveId)
{
    // The index operators create what is missing with a count of 0: the first call for group 12
    // and save id 3 stores 1, the second 2.
    DialogGroupSingleData& group = m_recordData.RecordMap[groupId];
    group.DialogGroupID = groupId;
    ++group.TriggeredRecordData[saveId];
    SaveData();
    return true;
}

void DialogGroupManager::SaveData() const
{
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    store.SetText(RecordKey, RecordToJson(m_recordData));
    store.Save();
}

void DialogGroupManager::CleanRecord()
{
    // The empty record is saved too, or the next start would read the old counts back.
    m_recordData = {};
    SaveData();
}

// Ids become text because object keys are text. Two rewards for save id 3 of group 12 give
// {"RecordMap":{"12":{"DialogGroupID":12,"TriggeredRecordData":{"3":2}}}}.
std::string DialogGroupManager::RecordToJson(const DialogGroupTotalData& record)
{
    Engine::ValueMap groups;
    for (const auto& [groupId, single] : record.RecordMap) {
        Engine::ValueMap counts;
        for (const auto& [saveId, count] : single.TriggeredRecordData) {
            counts.Set(std::to_string(saveId), count);
        }
        Engine::ValueMap entry;
        entry.Set("DialogGroupID", single.DialogGroupID);
        entry.Set("TriggeredRecordData", std::move(counts));
        groups.Set(std::to_string(groupId), std::move(entry));
    }
    Engine::ValueMap root;
    root.Set("RecordMap", std::move(groups));
    return Engine::ToJson(Engine::Value(std::move(root)), false);
}

DialogGroupManager::DialogGroupTotalData DialogGroupManager::RecordFromJson(std::string_view text)
{
    DialogGroupTotalData record;
    const std::optional<Engine::Value> json = Engine::ParseJson(text);
    // The pointers below lead into json, so it must stay in scope until the loops are done.
    const Engine::ValueMap* root = json ? json->Map() : nullptr;
    const Engine::Value* groups = root != nullptr ? root->Find("RecordMap") : nullptr;
    if (groups == nullptr || groups->Map() == nullptr) {
        return record;
    }
    for (const auto& [key, value] : *groups->Map()) {
        const std::optional<std::int32_t> groupId = IdOfKey(key);
        const Engine::ValueMap* entry = value.Map();
        if (!groupId || entry == nullptr) {
            continue;
        }
        DialogGroupSingleData single;
        // The map key decides where the entry is filed; the DialogGroupID inside is only copied,
        // as -1 when missing.
        single.DialogGroupID = IntOf(entry->Find("DialogGroupID")).value_or(-1);
        if (const Engine::Value* counts = entry->Find("TriggeredRecordData"); counts != nullptr && counts->Map()) {
            for (const auto& [saveKey, count] : *counts->Map()) {
                const std::optional<std::int32_t> saveId = IdOfKey(saveKey);
                const std::optional<std::int32_t> times = IntOf(&count);
                // A pair that does not read is dropped alone, and the other counts of the group
                // still load.
                if (saveId && times) {
                    single.TriggeredRecordData[*saveId] = *times;
                }
            }
        }
        record.RecordMap[*groupId] = std::move(single);
    }
    return record;
}

} // namespace GDialog
