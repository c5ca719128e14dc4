/*
 * Checks the player profile: attribute changes and their announcements, energy timing, the
 * prepared team, bit masks, the login record and the opening animation. Each test sets the
 * starting attributes directly, triggers one kind of update and compares the state with the
 * recorded events and requests. The level table supplies the energy limit and the setting the
 * recovery time, so energy tests need a level before they call anything. The closing test leaves
 * the profile aside and checks the slot storage behind the data records.
 */
#include "core/event/event_define.h"
#include "core/time/jtime.h"
#include "data/player/jdata.h"
#include "data/tables/setting_key.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "player_fixture.h"
#include "protocol/Player.pb.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace {

class UserPlayerTest : public Testing::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Level 1 caps energy at 10, the limit used by the energy tests. Levels 4 and 5 serve the
        // level rise. The recovery time of 5 is in minutes, as the sum 5 * 60 * 2 below shows.
        PutLevels({{1, 10}, {4, 20}, {5, 22}});
        PutSetting(SettingKey::VitalityRecoveryTime, 5);
    }

    static double SecondsFromNow(Engine::CalendarTicks when)
    {
        // Positive for a time still ahead. The subtraction is done in ticks, before the
        // conversion, so the small difference is not lost in two large rounded numbers.
        return double(when - JTime::ServerCurTime()) / double(Engine::Clock::TicksPerSecond);
    }
};

} // namespace

TEST_F(UserPlayerTest, ALevelRiseAnnouncesTheUpgradeWhileTheOldLevelStillReadsThenOneUpdate)
{
    // The starting level is set before the listeners are added, so the recorded events belong to
    // the update alone.
    player->SetAttribute(UserPlayer::LevelAttr, 4);
    int levelDuringUpgrade = 0;
    EventManager::Instance().AddEventListener(
        EventDefine::UserPlayerUpgrade, EventManager::EventDelegate::FromClosure([&](const EventManager::EventArgs*) {
            // Reads the level inside the upgrade announcement, where a listener must still find 4.
            // Storing the new level first would make this 5.
            levelDuringUpgrade = player->Level();
        }));
    Watch({EventDefine::UserPlayerUpgrade, EventDefine::UserPlayerInfoUpdate});
    // Two attributes change in one call, yet a single general update follows the upgrade, not one
    // per attribute.
    player->UpdateAttribute({{UserPlayer::LevelAttr, 5}, {UserPlayer::Gold, 30}});
    EXPECT_EQ(events, (std::vector<std::int32_t>{2205, 2201}));
    EXPECT_EQ(levelDuringUpgrade, 4);
    EXPECT_EQ(player->Level(), 5);

    events.clear();
    // The empty update adds no event. The second call repeats level 5, which is no rise, so it
    // gives the general update without an upgrade.
    player->UpdateAttribute({});
    player->UpdateAttribute({{UserPlayer::LevelAttr, 5}});
    EXPECT_EQ(events, (std::vector<std::int32_t>{2201})) << "no rise, and an empty update says nothing";
}

TEST_F(UserPlayerTest, DebrisGrowthIsNotedOnlyFromAKnownValue)
{
    const struct {
        bool held;
        int before;
        // All cases update to 3. From 1 it is growth and is noted. A held -1 counts as unknown, a
        // missing attribute has nothing to compare with, and 3 to 3 is no growth.
        bool noted;
    } cases[] = {{true, -1, false}, {true, 1, true}, {false, 0, false}, {true, 3, false}};

    for (const auto& c : cases) {
        auto fresh = std::make_shared<UserPlayer>();
        // When held is false the attribute is left unset, which differs from holding 0; before
        // then serves just as text in the failure message.
        if (c.held) {
            fresh->SetAttribute(UserPlayer::EquipDupDebrisAttr, c.before);
        }
        fresh->UpdateAttribute({{UserPlayer::EquipDupDebrisAttr, 3}});
        EXPECT_EQ(fresh->IsGetNewDupEquipDebris, c.noted) << c.held << " " << c.before;
    }
}

TEST_F(UserPlayerTest, EnergySevenOfTenFillsInSevenHundredFiftySeconds)
{
    player->SetAttribute(UserPlayer::LevelAttr, 1);
    player->SetAttribute(UserPlayer::Physical, 7);
    Watch({EventDefine::UserPlayerInfoUpdate});
    // The next point comes in 150 seconds and makes 8. Two more are needed for 10, at 300 seconds
    // each, so full energy is 150 + 600 = 750 seconds away.
    player->OnHandleEnergyUpdate(7, 150);
    EXPECT_DOUBLE_EQ(SecondsFromNow(player->NextRefreshEnergyTime()), 150.0);
    EXPECT_DOUBLE_EQ(SecondsFromNow(player->FullEnergyTime()), 150.0 + 5 * 60 * 2);
    EXPECT_TRUE(events.empty()) << "the energy did not change";

    // Going from 7 to 10 changes the energy, so this reply does announce an update, and 10 reaches
    // the limit of level 1.
    player->OnHandleEnergyUpdate(10, 300);
    EXPECT_TRUE(player->isFullEnergy());
    EXPECT_EQ(events, (std::vector<std::int32_t>{2201}));
}

TEST_F(UserPlayerTest, OneEnergyRefreshIsOutstandingAtMost)
{
    player->SetAttribute(UserPlayer::LevelAttr, 1);
    player->OnHandleEnergyUpdate(7, 10);
    player->EnergyUpdate();
    EXPECT_TRUE(sent.empty()) << "the refresh point has not passed";
    // One second past the 10 second refresh point. The first call sends the request, and the
    // second sends nothing because no reply has come.
    Engine::Clock::Main().Advance(11.0);
    player->EnergyUpdate();
    player->EnergyUpdate();
    EXPECT_EQ(sent, (std::vector<std::int32_t>{20307}));

    // Handling a reply clears the outstanding request and sets a new refresh point one second
    // ahead, so after two seconds a second request may go out.
    player->OnHandleEnergyUpdate(8, 1);
    Engine::Clock::Main().Advance(2.0);
    player->EnergyUpdate();
    EXPECT_EQ(sent.size(), 2u) << "the reply allows the next request";

    // Even long past the refresh point, a full player sends nothing; without that check the
    // profile would keep asking for energy it cannot gain.
    player->OnHandleEnergyUpdate(10, 1);
    Engine::Clock::Main().Advance(600.0);
    player->EnergyUpdate();
    EXPECT_EQ(sent.size(), 2u) << "full energy asks for nothing";
}

TEST_F(UserPlayerTest, ThePreparedTeamHoldsOneSlotPerBattleHero)
{
    // The steps build on one another with the same player. Moving hero 7 from slot 2 to slot 0
    // leaves -1 behind, not the 0 of a slot never used. Indexes 5 and -1 lie outside the five
    // slots and change nothing, so hero 8 is never placed.
    const struct {
        int hero, index;
        std::array<int, 5> slots;
    } steps[] = {
        {7, 2, {0, 0, 7, 0, 0}},  {7, 0, {7, 0, -1, 0, 0}},  {9, 4, {7, 0, -1, 0, 9}},
        {8, 5, {7, 0, -1, 0, 9}}, {8, -1, {7, 0, -1, 0, 9}},
    };

    for (const auto& s : steps) {
        player->SetPrepareBattleHero(s.hero, s.index);
        EXPECT_EQ(player->PrepareBattleHeroIDArray(), s.slots) << s.hero << " at " << s.index;
    }
    EXPECT_TRUE(player->IsHeroInPrepareBattle(9));
    EXPECT_FALSE(player->IsHeroInPrepareBattle(8));
}

TEST_F(UserPlayerTest, MasksTakeBitNumbersModuloSixtyFour)
{
    Watch({EventDefine::RefreshNewRedUpdatePush});
    player->OnPushReadpointUpdate((std::int64_t{1} << 0) | (std::int64_t{1} << 5) | (std::int64_t{1} << 3));
    // 67 - 64 = 3, and bit 3 is in the pushed mask.
    EXPECT_TRUE(player->IsHadRedpoint(67));
    // Systems are not read as bit numbers: 130 and 180 would leave 2 and 52, which the push did
    // not set, yet both are lit by it.
    EXPECT_TRUE(player->IsNewEventBySystem(130));
    EXPECT_TRUE(player->IsNewEventBySystem(180));
    EXPECT_FALSE(player->IsNewEventBySystem(140));
    player->SetRedPointLocal(5);
    // The mask changed locally is kept apart from the pushed one: it holds bit 5 alone, though the
    // push also brought bits 0 and 3.
    EXPECT_EQ(player->NewEventMultiStatus, std::int64_t{1} << 5);
    // Setting a bit already set and clearing bits 6 and 63, which are not set, change nothing and
    // so announce nothing.
    player->SetRedPointLocal(5);
    player->ClearRedPoint(6);
    player->ClearRedPoint(63);
    EXPECT_EQ(events.size(), 2u) << "the push and the one change";

    // Bit 63 is the sign bit of the 64-bit mask, the edge where a signed shift or comparison could
    // go wrong. 127 - 64 = 63 reads the same bit.
    player->SetPlayerGuideStatusValue(63);
    EXPECT_TRUE(player->GetPlayerGuideStatusValue(127));
    EXPECT_EQ(sent, (std::vector<std::int32_t>{20308}));
}

TEST_F(UserPlayerTest, TheLoginRecordFillsTheProfileAndTheOpeningAnimationFollowsTheMode)
{
    Proto::PlayerLoginInfo login;
    login.mutable_baseinfo()->set_playerid(42);
    login.mutable_baseinfo()->set_playername("Ada");
    login.set_extrastatus(1);
    (*login.mutable_attrs())[UserPlayer::LevelAttr] = 12;
    player->UpdatePlayerLoginInfo(&login);
    EXPECT_EQ(player->PlayerID(), 42);
    EXPECT_TRUE(player->FirstEnter());
    EXPECT_FALSE(player->MainSceneFistEffectIsFinish);
    const auto info = player->GetPlayerInfoBase();
    EXPECT_EQ(info->level(), 12);
    // Slot 5 of the player info holds the level, so the numbered read and the named one must
    // agree.
    EXPECT_EQ(info->GetObjInt(5), 12);
    EXPECT_EQ(info->Name(), "Ada");

    // The preferences go to a folder of the test's own before the first write.
    Testing::TempFolder folder;
    Engine::Folders::Configure(std::nullopt, folder / "user");
    // The reset follows the folder change, so the next use of the preferences starts from the new
    // folder.
    Engine::PreferenceStore::ResetShared();
    // With the mode online, the choice is sent to the server as one request.
    player->SetHasLookOpenAnim(true);
    EXPECT_TRUE(player->HasLookOpenAnim());
    EXPECT_EQ(sent, (std::vector<std::int32_t>{20309}));

    UserPlayer::SetOfflineMode(true);
    EXPECT_FALSE(player->HasLookOpenAnim()) << "offline ignores the extra status";
    // Offline the choice goes to the preferences instead. The argument is not stored: passing
    // false still makes the next read true, and no further request is sent.
    player->SetHasLookOpenAnim(false);
    EXPECT_TRUE(player->HasLookOpenAnim()) << "any write stores 1";
    EXPECT_EQ(sent.size(), 1u);
    // The shared store is reset before the folders return to their defaults, while the temporary
    // folder still exists, so later tests do not inherit it.
    Engine::PreferenceStore::ResetShared();
    Engine::Folders::Configure(std::nullopt, std::nullopt);
}

TEST(JData, SlotsReadBackAsWrittenAndRowReadsWithoutARowLog)
{
    Testing::LogWatch::Current().Expect("GetCsvInt() ERROR, csvData is null,index=3");
    PlayerInfoData record;
    EXPECT_EQ(record.ObjHash(), nullptr);
    // Slots never written read as 0 or an empty string and do not throw.
    EXPECT_EQ(record.GetObjInt(1), 0);
    EXPECT_EQ(record.GetObjString(2), "");
    record.SetObjBool(14, true);
    EXPECT_TRUE(record.isFriend());
    // An int written over the bool slot replaces it, and a nonzero 2 does not read as true.
    record.SetObjInt(14, 2);
    EXPECT_FALSE(record.GetObjBool(14));
    record.SetObjInt(1, 5);
    EXPECT_THROW(record.GetObjLong(1), Engine::BadValueAccess) << "an int slot is no int64";
    // No table row is attached, so the read gives 0 and logs the index it was asked for, the 3 in
    // the expected text.
    EXPECT_EQ(record.GetCsvInt(3), 0);

    BattleAward award;
    EXPECT_TRUE(award.heroAwardList().IsNone());
    award.SetawareList(Engine::ValueList{Engine::Value(7), Engine::Value(9)});
    // The value is held in a local, so the list that List() points to stays alive for the checks
    // below.
    const Engine::Value held = award.GetObjObject(4);
    ASSERT_NE(held.List(), nullptr) << "the object slot keeps what was written";
    EXPECT_EQ(held.List()->size(), 2u);
}
