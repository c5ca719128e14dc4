#pragma once

#include "data/player/chapter_data_manager.h"
#include "data/player/stage_data_manager.h"
#include "engine/base/clock.h"

#include <google/protobuf/map.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Proto {
class PlayerLoginInfo;
class PlayerBaseInfo;
} // namespace Proto

class CSVPlayerLevel;
class PlayerInfoData;

/// The logged-in player's profile as the server keeps it: ids and name, attributes, the extra-status, red-point
/// and guide masks, the energy timer, the prepared team and the stage and chapter progress. Every change is
/// announced on the event bus. Main thread only.
class UserPlayer {
public:
    // Attribute ids of the server's attribute enumeration.
    static constexpr std::int32_t Gold = 1;
    static constexpr std::int32_t DiamondCount = 2;
    static constexpr std::int32_t Physical = 4;
    static constexpr std::int32_t ExpAttr = 21;
    static constexpr std::int32_t LevelAttr = 22;
    static constexpr std::int32_t EquipDupDebrisAttr = 40;

    // Bits of the extra status.
    static constexpr int STATUS_FIRSTENTER = 0;
    static constexpr int Status_Questionnaire = 1;
    static constexpr int Status_HasLookFirstAnim = 2;
    static constexpr int Status_ImageRedDot = 3;
    static constexpr int Status_ShopIsOpen = 4;

    /// The slots of the prepared team: one for every hero a battle takes.
    static constexpr int PrepareBattleSlots = 5;

    using Attributes = std::vector<std::pair<std::int32_t, std::int32_t>>;

    UserPlayer();

    static const std::shared_ptr<UserPlayer>& MyUserPlayer();
    /// None is refused and the current profile stays.
    static void SetMyUserPlayer(std::shared_ptr<UserPlayer> targetPlayer);
    /// Drops the current profile (logout and tests).
    static void ClearMyUserPlayer();

    /// Offline mode (the `local` start-up setting): every stage is open and the opening animation is a preference.
    static bool IsOfflineMode() { return sOfflineMode; }

    static void SetOfflineMode(bool offline) { sOfflineMode = offline; }

    /// A protobuf map by ascending key, since its own order changes from run to run.
    static Attributes SortedAttributes(const google::protobuf::Map<std::int32_t, std::int32_t>& map);

    StageDataManager& GetStageDataManager() { return mStageDataManager; }

    ChapterDataManager& GetChapterDataManager() { return mChapterDataManager; }

    /// The public record of the current profile, whichever profile it is asked on.
    std::shared_ptr<PlayerInfoData> GetPlayerInfoBase() const;

    std::int64_t PlayerID() const { return mPlayerID; }

    void SetPlayerID(std::int64_t id) { mPlayerID = id; }

    std::int64_t AccountID = 0;
    std::string Name;
    int Status = 0;
    int Settings = 0;
    int Sex = 0;
    std::string PlayerSign;
    int Icon = 0;
    int UIEnterId = 0;
    bool MainSceneFistEffectIsFinish = false;
    bool IsGetNewDupEquipDebris = false;
    std::int64_t NewEventMultiStatus = 0;

    /// 0 when never set, -1 for a cleared slot.
    const std::array<int, PrepareBattleSlots>& PrepareBattleHeroIDArray() const { return mPrepareBattleHeroIDArray; }

    int GetAttribute(std::int32_t attrEnum) const;

    void SetAttribute(std::int32_t attrEnum, std::int32_t value) { mPlayerAttributeMap[attrEnum] = value; }

    int GoldCount() const { return GetAttribute(Gold); }

    int Diamond() const { return GetAttribute(DiamondCount); }

    int Energy() const { return GetAttribute(Physical); }

    int Exp() const { return GetAttribute(ExpAttr); }

    int Level() const { return GetAttribute(LevelAttr); }

    int EquipDupDebris() const { return GetAttribute(EquipDupDebrisAttr); }

    void UpdatePlayerLoginInfo(const Proto::PlayerLoginInfo* data);
    void UpdateBaseAttribute(const Proto::PlayerBaseInfo* targetInfo);
    /// Stores the values in the given order; a level that rises announces 2205 before it is stored. A non-empty
    /// update announces 2201 once.
    void UpdateAttribute(const Attributes& playerAttribute);
    void OnPlayerUpLevel();

    std::int64_t ExtraStatus() const { return mExtraStatus; }

    void UpdateExtraStatus(std::int64_t value);

    bool FirstEnter() const { return Bit(mExtraStatus, STATUS_FIRSTENTER); }

    bool IsQuestionnaire() const { return Bit(mExtraStatus, Status_Questionnaire); }

    void SetIsQuestionnaire(bool value) { SetBit(mExtraStatus, Status_Questionnaire, value); }

    bool HasLookOpenAnim() const;
    void SetHasLookOpenAnim(bool value);

    bool ImageRedDot() const { return Bit(mExtraStatus, Status_ImageRedDot); }

    void SetImageRedDot(bool value);

    bool ShopIsOpen() const { return Bit(mExtraStatus, Status_ShopIsOpen); }

    void OnPushReadpointUpdate(std::int64_t multiStatus);

    bool IsHadRedpoint(int newEvent) const { return Bit(NewEventMultiStatus, newEvent); }

    void ClearRedPoint(int state);
    void SetRedPointLocal(int state);
    bool IsNewEventBySystem(int state) const;

    void UpdatePlayerGuideStatus(std::int64_t value) { mPlayerGuide = value; }

    bool GetPlayerGuideStatusValue(int bit) const { return Bit(mPlayerGuide, bit); }

    void SetPlayerGuideStatusValue(int bit);

    Engine::CalendarTicks NextRefreshEnergyTime() const { return nextRefreshEnergyTime; }

    Engine::CalendarTicks FullEnergyTime() const { return fullEnergyTime; }

    bool isFullEnergy();
    void CacuteLateFullEnergyTime();
    /// Once a frame: asks for an energy refresh when the refresh point has passed, one request at a time.
    void EnergyUpdate();
    void OnHandleEnergyUpdate(int energy, int time);

    bool IsHeroInPrepareBattle(int heroID) const;
    void SetPrepareBattleHero(int heroID, int index);

private:
    static bool Bit(std::int64_t mask, int bit)
    {
        return ((static_cast<std::uint64_t>(mask) >> (static_cast<unsigned>(bit) & 63U)) & 1U) != 0;
    }

    static void SetBit(std::int64_t& mask, int bit, bool value);
    std::shared_ptr<CSVPlayerLevel> LevelRow();

    ChapterDataManager mChapterDataManager;
    StageDataManager mStageDataManager;
    std::int64_t mPlayerID = -1;
    std::array<int, PrepareBattleSlots> mPrepareBattleHeroIDArray{};
    std::map<std::int32_t, std::int32_t> mPlayerAttributeMap;
    std::int64_t mExtraStatus = 0;
    Engine::CalendarTicks nextRefreshEnergyTime = 0;
    bool isSendRefrshEnergy = true;
    Engine::CalendarTicks fullEnergyTime = 0;
    std::shared_ptr<CSVPlayerLevel> _csvLevel;
    std::int64_t mPlayerGuide = 0;

    static inline std::shared_ptr<UserPlayer> m_userPlayer;
    static inline bool sOfflineMode = false;
};
