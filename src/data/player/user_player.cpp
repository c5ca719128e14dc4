/*
 * Holds the current player's profile and applies what the server sends: login data, attributes,
 * status masks and energy. Login fills the masks first and the attributes last, and attribute
 * updates drive the level-up handling and the general info event. Status and guide setters change
 * the local mask and then send the bit to the server without waiting for a reply. The energy timer
 * is a loop between EnergyUpdate, which sends one request, and OnHandleEnergyUpdate, which stores
 * the answer and permits the next one.
 */
#include "data/player/user_player.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/time/jtime.h"
#include "data/player/jdata.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/setting_key.h"
#include "engine/platform/preferences.h"
#include "net/client_send_message.h"
#include "net/funnel/morvel_log_record.h"
#include "net/sdk/sdk_manager.h"
#include "protocol/Player.pb.h"

#include <algorithm>

// SetPrepareBattleHero checks its index against the Global constant but writes to an array sized
// by PrepareBattleSlots. If the two differed, an accepted index could fall outside the array.
static_assert(UserPlayer::PrepareBattleSlots == Global::MaxBattleHeroCount, "one team slot per battle hero");

namespace {

constexpr std::string_view OpenAnimPreference = "HasPlayerLookOpenAnim";
constexpr int ChapterSystem = 130;
constexpr int MailSystem = 180;
// These two are bit positions in NewEventMultiStatus, while the two constants above are the system
// ids callers pass to IsNewEventBySystem.
constexpr int ChapterRedPoint = 3;
constexpr int MailRedPoint = 0;

void Announce(std::int32_t eventId)
{
    EventManager::Instance().NotifyEvent(eventId);
}

} // namespace

// Both times start at the same instant. The second copies the first, which works because
// nextRefreshEnergyTime is declared earlier in the class and so is initialised earlier.
UserPlayer::UserPlayer() : nextRefreshEnergyTime(JTime::ServerCurTime()), fullEnergyTime(nextRefreshEnergyTime) {}

// The reference is to the static pointer itself, so it follows a later change of profile; copy it
// to hold on to one profile.
const std::shared_ptr<UserPlayer>& UserPlayer::MyUserPlayer()
{
    return m_userPlayer;
}

void UserPlayer::SetMyUserPlayer(std::shared_ptr<UserPlayer> targetPlayer)
{
    if (!targetPlayer) {
        Debug::Log("尝试设置MyUserPlayer， 但是目标Player为空！");
        return;
    }
    m_userPlayer = std::move(targetPlayer);
}

void UserPlayer::ClearMyUserPlayer()
{
    m_userPlayer.reset();
}

// Keys are unique, so the id alone decides the order. UpdateAttribute depends on it: gold (1),
// energy (4) and experience (21) are already stored when a higher level (22) triggers the
// level-up, while id 40 is not.
UserPlayer::Attributes UserPlayer::SortedAttributes(const google::protobuf::Map<std::int32_t, std::int32_t>& map)
{
    Attributes sorted(map.begin(), map.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::shared_ptr<PlayerInfoData> UserPlayer::GetPlayerInfoBase() const
{
    return PlayerInfoData::GetCurPlayerInfoData();
}

// An attribute the server never sent reads as 0, the same as one stored as 0.
int UserPlayer::GetAttribute(std::int32_t attrEnum) const
{
    const auto found = mPlayerAttributeMap.find(attrEnum);
    return found == mPlayerAttributeMap.end() ? 0 : found->second;
}

void UserPlayer::UpdatePlayerLoginInfo(const Proto::PlayerLoginInfo* data)
{
    if (data == nullptr) {
        return;
    }
    // Must come before the next line, because FirstEnter reads this mask: an extra status of 1 has
    // bit 0 set, so FirstEnter is true and the effect flag becomes false.
    mExtraStatus = data->extrastatus();
    MainSceneFistEffectIsFinish = !FirstEnter();
    mPlayerGuide = data->guide();
    NewEventMultiStatus = data->redpointstatus();
    // Without base info a null goes in, which is logged and leaves the ids, name and icon as they
    // were.
    UpdateBaseAttribute(data->has_baseinfo() ? &data->baseinfo() : nullptr);
    UpdateAttribute(SortedAttributes(data->attrs()));
}

void UserPlayer::UpdateBaseAttribute(const Proto::PlayerBaseInfo* targetInfo)
{
    if (targetInfo == nullptr) {
        Debug::Log("尝试更新玩家的基础属性的，但是内容为空！请检查代码！");
        return;
    }
    AccountID = targetInfo->accountid();
    mPlayerID = targetInfo->playerid();
    Name = targetInfo->playername();
    Icon = targetInfo->iconid();
}

void UserPlayer::UpdateAttribute(const Attributes& playerAttribute)
{
    if (playerAttribute.empty()) {
        return;
    }
    for (const auto& [id, value] : playerAttribute) {
        // Rises count only against a value already held, so the first load of a profile triggers
        // neither a level-up nor the debris flag.
        const auto held = mPlayerAttributeMap.find(id);
        if (held != mPlayerAttributeMap.end()) {
            if (id == LevelAttr && held->second < value) {
                // Listeners still read the previous level.
                OnPlayerUpLevel();
            }
            // A held value of -1 is excluded: going from 3 to 5 sets the flag, going from -1 to 5
            // does not.
            if (id == EquipDupDebrisAttr && held->second != -1 && held->second < value) {
                IsGetNewDupEquipDebris = true;
            }
        }
        mPlayerAttributeMap[id] = value;
    }
    Announce(EventDefine::UserPlayerInfoUpdate);
}

void UserPlayer::OnPlayerUpLevel()
{
    Announce(EventDefine::UserPlayerUpgrade);
    CacuteLateFullEnergyTime();
    SDKManager::Instance().RoleUpgrade();
}

void UserPlayer::UpdateExtraStatus(std::int64_t value)
{
    mExtraStatus = value;
    Announce(EventDefine::UserPlayerExtraStatusChange);
}

void UserPlayer::SetBit(std::int64_t& mask, int bit, bool value)
{
    // The mask with 63 keeps the shift within the 64 bits, so bit 64 would land on bit 0, and Bit
    // wraps in the same way. Unsigned arithmetic lets bit 63 be used without touching a sign. From
    // mask 5, setting bit 1 gives 7 and clearing bit 0 gives 4.
    const std::uint64_t flag = std::uint64_t{1} << (static_cast<unsigned>(bit) & 63U);
    const auto bits = static_cast<std::uint64_t>(mask);
    mask = static_cast<std::int64_t>(value ? bits | flag : bits & ~flag);
}

bool UserPlayer::HasLookOpenAnim() const
{
    // Offline the answer comes from the local preference, and only a stored 1 counts as seen; the
    // extra-status mask is not consulted.
    if (sOfflineMode) {
        return Engine::PreferenceStore::Shared().Int(OpenAnimPreference) == 1;
    }
    return Bit(mExtraStatus, Status_HasLookFirstAnim);
}

void UserPlayer::SetHasLookOpenAnim(bool value)
{
    if (sOfflineMode) {
        Engine::PreferenceStore::Shared().SetInt(OpenAnimPreference, 1);
        return;
    }
    // The local mask changes first, so HasLookOpenAnim already gives the new answer while the
    // message is on its way. No extra-status event is announced here.
    SetBit(mExtraStatus, Status_HasLookFirstAnim, value);
    CClientSendMessage::SendUpdatePlayerExtraStatus(Status_HasLookFirstAnim, value);
    MorvelLogRecord::SetMorvelLogRecord(MorvelLogRecord::LogRecordStepType::WorldviewOver);
}

void UserPlayer::SetImageRedDot(bool value)
{
    SetBit(mExtraStatus, Status_ImageRedDot, value);
    CClientSendMessage::SendUpdatePlayerExtraStatus(Status_ImageRedDot, value);
}

void UserPlayer::OnPushReadpointUpdate(std::int64_t multiStatus)
{
    Debug::Log("服务器推送红点更新");
    // Replaces the whole mask, including bits changed locally, and announces even if the value is
    // the same.
    NewEventMultiStatus = multiStatus;
    Announce(EventDefine::RefreshNewRedUpdatePush);
}

void UserPlayer::ClearRedPoint(int state)
{
    // A bit that is already clear ends the call, so listeners are not refreshed for nothing.
    if (!Bit(NewEventMultiStatus, state)) {
        return;
    }
    SetBit(NewEventMultiStatus, state, false);
    Announce(EventDefine::RefreshNewRedUpdatePush);
}

void UserPlayer::SetRedPointLocal(int state)
{
    const std::int64_t previous = NewEventMultiStatus;
    NewEventMultiStatus = 0;
    SetBit(NewEventMultiStatus, state, true);
    // Compares whole masks: with a mask of 8 and state 3 the rebuilt mask is 8 again, and no event
    // goes out.
    if (NewEventMultiStatus != previous) {
        Announce(EventDefine::RefreshNewRedUpdatePush);
    }
}

bool UserPlayer::IsNewEventBySystem(int state) const
{
    // Translates system ids to mask bits: a mask of 8 has only bit 3 set, so 130 gives true and
    // 180 gives false. Ids not listed give false.
    switch (state) {
    case ChapterSystem:
        return IsHadRedpoint(ChapterRedPoint);
    case MailSystem:
        return IsHadRedpoint(MailRedPoint);
    default:
        return false;
    }
}

void UserPlayer::SetPlayerGuideStatusValue(int bit)
{
    SetBit(mPlayerGuide, bit, true);
    CClientSendMessage::SendUpdateGuide(bit);
}

// Caches the table row until the level no longer matches, which is why isFullEnergy cannot be
// const. A level without a row leaves null, and the next call looks it up again.
std::shared_ptr<CSVPlayerLevel> UserPlayer::LevelRow()
{
    if (!_csvLevel || _csvLevel->PlayLv() != Level()) {
        _csvLevel = CSVPlayerLevel::GetPlayerLevel(Level());
    }
    return _csvLevel;
}

bool UserPlayer::isFullEnergy()
{
    const auto row = LevelRow();
    // Energy may exceed the level's limit and still counts as full; with no row for the level the
    // answer is false.
    return row && Energy() >= row->Vitality();
}

void UserPlayer::CacuteLateFullEnergyTime()
{
    const auto row = LevelRow();
    if (!row) {
        return;
    }
    // One point is taken off because the next one arrives when the running countdown ends; only
    // the points after it need a full interval each. A limit of 60 with 57 held leaves 2.
    const std::int64_t missing = std::int64_t{row->Vitality()} - Energy() - 1;
    const Engine::CalendarTicks now = JTime::ServerCurTime();
    // Whole seconds, truncated towards zero like a time span's seconds.
    const std::int64_t left = (nextRefreshEnergyTime - now) / Engine::Clock::TicksPerSecond;
    // The setting is in minutes, hence the factor 60 below. With 120 seconds left, 5 minutes per
    // point and 2 further points, energy is full 120 + 5 * 60 * 2 = 720 seconds from now.
    const std::int64_t minutes = SettingKey::GetSettingValue(SettingKey::VitalityRecoveryTime);
    fullEnergyTime = now + (left + minutes * 60 * missing) * Engine::Clock::TicksPerSecond;
}

void UserPlayer::EnergyUpdate()
{
    // Nothing is sent while energy is full, before the refresh point has passed, or while a
    // request is still unanswered.
    if (isFullEnergy() || JTime::ServerCurTime() <= nextRefreshEnergyTime || !isSendRefrshEnergy) {
        return;
    }
    // Cleared before sending; OnHandleEnergyUpdate sets it again, so without an answer no further
    // request leaves.
    isSendRefrshEnergy = false;
    CClientSendMessage::SendUpdatePhysical();
}

void UserPlayer::OnHandleEnergyUpdate(int energy, int time)
{
    Debug::LogWarning("收到体力刷新 : time :{}", time);
    // The time argument is in seconds from now. Both this and the new energy must be stored before
    // CacuteLateFullEnergyTime, which reads them.
    nextRefreshEnergyTime = JTime::ServerCurTime() + std::int64_t{time} * Engine::Clock::TicksPerSecond;
    const int oldEnergy = Energy();
    SetAttribute(Physical, energy);
    isSendRefrshEnergy = true;
    CacuteLateFullEnergyTime();
    // SetAttribute stores silently, so the event is raised here, and only when the amount changed;
    // a new refresh time alone is not announced.
    if (energy != oldEnergy) {
        Announce(EventDefine::UserPlayerInfoUpdate);
    }
}

// Compares raw slot values, so 0 matches a slot never set and -1 a cleared one; the answer is
// meaningful for real hero ids.
bool UserPlayer::IsHeroInPrepareBattle(int heroID) const
{
    return std::find(mPrepareBattleHeroIDArray.begin(), mPrepareBattleHeroIDArray.end(), heroID) !=
           mPrepareBattleHeroIDArray.end();
}

void UserPlayer::SetPrepareBattleHero(int heroID, int index)
{
    if (index < 0 || index >= Global::MaxBattleHeroCount) {
        Debug::Log("错误的下标参数，请检查代码！");
        return;
    }
    // Clearing the hero's old slot first keeps it in one place; done after the write, it would
    // wipe the new slot too. Putting 9 at index 0 of 7, 8, 9, 0, 0 gives 9, 8, -1, 0, 0, and hero
    // 7 leaves the team.
    for (int& slot : mPrepareBattleHeroIDArray) {
        if (slot == heroID) {
            slot = -1;
        }
    }
    mPrepareBattleHeroIDArray[static_cast<std::size_t>(index)] = heroID;
}
