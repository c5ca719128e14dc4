/*
 * Drives DataManager, with the account and server records it stores, against the fixture's
 * preference file, password store and device facts. Most tests write through setters and save
 * calls, drop the managers and read back through new ones, so a value passes only if it reached
 * storage. Passwords take a separate path: they go to the password store, whose requests complete
 * when it is polled, and must not appear in the preference file. The managers are singletons,
 * which is why ResetManagers marks the border between two runs inside one test.
 */
#include "core/settings/settings_fixture.h"
#include "data/player/user_player.h"
#include "protocol/Account.pb.h"
#include "support/log_watch.h"

#include <optional>
#include <string_view>

namespace {

class DataManagerTest : public Testing::SettingsTest {
protected:
    /// What a new process finds: fresh managers reading the same files.
    void Restart()
    {
        // Two polls with different jobs: the first completes what the old managers still had
        // queued, the second delivers the passwords the new manager asked for in Init. Without the
        // second, Passward() and the history could be read before the answers are in.
        secrets.Poll();
        ResetManagers();
        DataManager::Instance().Init();
        secrets.Poll();
    }

    // Looks in the password store itself, under the pair of service name and user, so a test can
    // tell what was stored from what DataManager holds in memory.
    std::string PasswordOf(const std::string& user) const
    {
        const auto found = secrets.Secrets().find({std::string(DataManager::PasswordService), user});
        return found != secrets.Secrets().end() ? found->second : "";
    }
};

// Surrounding blanks and tabs are cut from both texts. An absent text (nullopt) is replaced by a
// placeholder naming the missing part, and the other text is kept: no name with "pw" gives
// "EmptyName" and "pw".
TEST(AccountInfo, TrimsBothTextsAndNamesWhatIsMissing)
{
    const struct {
        std::optional<std::string_view> userName, password;
        const char *keptName, *keptPassword;
    } cases[] = {{" bob ", "\tpw ", "bob", "pw"},
                 {std::nullopt, "pw", "EmptyName", "pw"},
                 {"bob", std::nullopt, "bob", "EmptyPassword"},
                 {"", "", "", ""}};

    for (const auto& c : cases) {
        const AccountInfo account(c.userName, c.password);
        EXPECT_EQ(account.UserName, c.keptName) << c.keptName;
        EXPECT_EQ(account.Password, c.keptPassword) << c.keptPassword;
    }
}

TEST_F(DataManagerTest, AFirstStartHasDefaults)
{
    DataManager& data = DataManager::Instance();
    data.Init();
    EXPECT_FALSE(data.HasUserHistoryAccount());
    EXPECT_TRUE(data.IsOpenBGM());
    EXPECT_TRUE(data.IsOpenSE());
    EXPECT_EQ(data.SoundSetting(), 1);
    EXPECT_EQ(data.MaxLinerBGMVolume(), 1.0f);
    EXPECT_EQ(data.MaxSoundEffectVolume(), 1.0f);
    EXPECT_EQ(data.setting(), 1);
    // -1 means that no language has been chosen yet, so it must stay distinct from the stored
    // choices, which begin at 0.
    EXPECT_EQ(DataManager::LanguageSetting(), -1);
    EXPECT_EQ(data.ScreenWidth(), 1280);
    EXPECT_EQ(data.ScreenHeight(), 720);
    EXPECT_EQ(data.SafeArea().width, 1280.0f);
}

// The boundary belongs to the upper level: 2499 MB gives level 3, 2500 MB gives 4. A reported
// memory of 0 takes the lower level as well.
TEST_F(DataManagerTest, TheDefaultQualityFollowsTheSystemMemory)
{
    const struct {
        int memoryMb;
        int level;
    } cases[] = {{2499, 3}, {2500, 4}, {8000, 4}, {0, 3}};

    for (const auto& c : cases) {
        ResetManagers();
        facts.systemMemoryMb = c.memoryMb;
        // The changed facts have to be applied before the manager exists, because the default
        // level is derived from them.
        ApplyDevice();
        DataManager& data = DataManager::Instance();
        data.Init();
        ASSERT_TRUE(data.CurrentQualitySettingData().has_value());
        EXPECT_EQ(data.ResolutionSetting(), c.level) << c.memoryMb;
        // Texture quality is expected at ten times the level, 30 or 40, so a mix-up of the two
        // settings cannot pass.
        EXPECT_EQ(data.TextureQualitySetting(), c.level * 10) << c.memoryMb;
    }
}

TEST_F(DataManagerTest, HdrNeedsAFloatTargetAndAQualityTheTableLacksIsAnError)
{
    facts.halfFloatTargets = false;
    facts.packedFloatTargets = false;
    ApplyDevice();
    DataManager& data = DataManager::Instance();
    data.Init();
    // With neither float format available the request is refused and HDR stays off. Further down
    // the packed format alone is enough to let the same call succeed.
    data.SetHDRSetting(true);
    EXPECT_FALSE(data.HDRSetting());
    EXPECT_TRUE(data.AntialiasingSetting());

    facts.packedFloatTargets = true;
    ApplyDevice();
    data.SetHDRSetting(true);
    EXPECT_TRUE(data.HDRSetting());

    Testing::LogWatch::Current().Expect("同步质量设置错误");
    data.SetFrameRateSetting(45);
    // Syncing without a quality record logs an error and leaves the current values alone, so the
    // 45 set just before is still there.
    data.SyncQualitySetting(std::nullopt);
    EXPECT_EQ(data.FrameRateSetting(), 45);
}

TEST_F(DataManagerTest, PreferencesSurviveARestart)
{
    DataManager& data = DataManager::Instance();
    data.Init();
    data.SetIsOpenBGM(false);
    data.SetMaxSoundEffectVolume(0.25f);
    data.SaveSoundSetting();
    data.SetFrameRateSetting(45);
    data.SaveQualityData();
    // The push setting is one number whose bits are switched by their value: 8, then 8 + 2 = 10,
    // then 8 taken out again leaves 2. That 2 is what the restarted manager must report.
    data.SetPushSetting(8, true);
    data.SetPushSetting(2, true);
    data.SetPushSetting(8, false);
    data.SavePushSetting();
    // These two setters have no save call of their own here, unlike sound, quality and push
    // settings, yet their values are expected after the restart.
    data.SetIsMoveSee(true);
    data.SetSetting(5);
    data.SetUserName("  alice ");
    data.SetPassward("secret-1");
    data.SaveLoginAccountData();
    data.SetLastSelectServerInfo(ServerInfo::CreateLastServerInfo(3, "three", "h3", 7003, {}, {}, "", "eu"));
    data.SaveLoginServerData();

    Restart();
    DataManager& again = DataManager::Instance();
    EXPECT_FALSE(again.IsOpenBGM());
    // Never changed above, so it must still read as its default: saving the sound settings may not
    // carry the music switch over to the effects switch.
    EXPECT_TRUE(again.IsOpenSE());
    EXPECT_EQ(again.MaxSoundEffectVolume(), 0.25f);
    EXPECT_EQ(again.FrameRateSetting(), 45);
    EXPECT_EQ(again.PushSetting(), 2);
    EXPECT_TRUE(again.GetPushSetting(2));
    EXPECT_TRUE(again.IsMoveSee());
    EXPECT_EQ(again.setting(), 5);
    EXPECT_EQ(again.UserName(), "alice");
    EXPECT_EQ(again.Passward(), "secret-1");
    ASSERT_EQ(again.UserhistoryList().size(), 1u);
    EXPECT_EQ(again.UserhistoryList()[0].Password, "secret-1");
    again.LoadLoginData();
    ASSERT_TRUE(again.LastSelectServerInfo().has_value());
    EXPECT_EQ(again.LastSelectServerInfo()->ServerID, 3);
    EXPECT_EQ(again.LastSelectServerInfo()->Url, "h3");
    EXPECT_EQ(again.LastSelectServerInfo()->ServerAreaCode, "eu");
}

// A second login of a known user updates the current password and the password store, but not the
// history record in memory. Bob logs in with first-pass, then second-pass: the history still shows
// first-pass until a restart rebuilds it.
TEST_F(DataManagerTest, AKnownUsersRecordStaysAndNoPasswordReachesTheFile)
{
    DataManager& data = DataManager::Instance();
    data.Init();
    data.SetUserName("bob");
    data.SetPassward("first-pass");
    data.SaveLoginAccountData();
    data.SetUserName("carol");
    data.SetPassward("carol-pass");
    data.SaveLoginAccountData();
    data.SetUserName("bob");
    data.SetPassward("second-pass");
    data.SaveLoginAccountData();

    // Two entries for three logins: users are not duplicated, and bob keeps his first place
    // although he logged in last.
    ASSERT_EQ(data.UserhistoryList().size(), 2u);
    EXPECT_EQ(data.UserhistoryList()[0].UserName, "bob");
    EXPECT_EQ(data.UserhistoryList()[0].Password, "first-pass") << "the history's record is left as it was";
    EXPECT_EQ(data.Passward(), "second-pass");
    EXPECT_EQ(PasswordOf("bob"), "second-pass");
    const std::string file = PreferenceFileText();
    // Finding the name first shows that the account data was really written; otherwise the
    // searches for passwords would pass on a file without accounts.
    EXPECT_NE(file.find("carol"), std::string::npos);
    for (const char* password : {"first-pass", "second-pass", "carol-pass"}) {
        EXPECT_EQ(file.find(password), std::string::npos) << password;
    }

    Restart();
    ASSERT_EQ(DataManager::Instance().UserhistoryList().size(), 2u);
    // The rebuilt history takes its passwords from the store, so here the newer one appears.
    EXPECT_EQ(DataManager::Instance().UserhistoryList()[0].Password, "second-pass");
    EXPECT_EQ(DataManager::Instance().UserhistoryList()[1].Password, "carol-pass");
}

TEST_F(DataManagerTest, ALoginBeforeThePasswordStoreAnswersKeepsTheNewPasswordAsTheCurrentOne)
{
    DataManager::Instance().Init();
    DataManager::Instance().SetUserName("gina");
    DataManager::Instance().SetPassward("old-gina");
    DataManager::Instance().SaveLoginAccountData();
    // No poll comes before this, so the store has not yet been given the chance to answer when the
    // new manager starts.
    ResetManagers();

    DataManager& data = DataManager::Instance();
    data.Init();
    // Only the password is entered; the user name gina comes from the preferences that Init read.
    data.SetPassward("new-gina");
    data.SaveLoginAccountData();
    // The answer to the load begun in Init arrives here, after the player's entry. It may fill the
    // history record with old-gina but must not overwrite new-gina, neither as the current
    // password nor in the store.
    secrets.Poll();
    EXPECT_EQ(data.Passward(), "new-gina");
    EXPECT_EQ(data.UserhistoryList().at(0).Password, "old-gina") << "the known record keeps what it was loaded with";
    EXPECT_EQ(PasswordOf("gina"), "new-gina");
}

TEST_F(DataManagerTest, ClearTextPasswordsOfAnOlderVersionMoveToThePasswordStore)
{
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    store.SetText("username", "dave");
    store.SetText("passward", "old-dave");
    store.SetText("account_list",
                  R"([{"UserName":"dave","Password":"old-dave"},{"UserName":"erin","Password":"old-erin"}])");
    // Saved before the restart because the new managers read the file, not the values held in
    // memory.
    ASSERT_TRUE(store.Save());

    Restart();
    DataManager& data = DataManager::Instance();
    // Init moves both kinds of clear text, the single "passward" entry and the passwords inside
    // the account list. The user sees no change: the current password and the history read as
    // before.
    EXPECT_EQ(PasswordOf("dave"), "old-dave");
    EXPECT_EQ(PasswordOf("erin"), "old-erin");
    EXPECT_EQ(data.Passward(), "old-dave");
    ASSERT_EQ(data.UserhistoryList().size(), 2u);
    EXPECT_EQ(data.UserhistoryList()[1].Password, "old-erin");
    const std::string file = PreferenceFileText();
    EXPECT_EQ(file.find("old-dave"), std::string::npos);
    EXPECT_EQ(file.find("old-erin"), std::string::npos);
    // The key itself must be gone, not just its value. The list's field is spelled "Password", so
    // this search cannot hit it by accident. The check for erin below shows that the names stay.
    EXPECT_EQ(file.find("passward"), std::string::npos);
    EXPECT_NE(file.find("erin"), std::string::npos);
}

TEST_F(DataManagerTest, WithoutAPasswordServiceNothingIsRememberedAndNothingWaits)
{
    // Without a password service the name is still remembered, while the password is dropped
    // instead of falling back to the preference file.
    secrets.SetAvailable(false);
    DataManager& data = DataManager::Instance();
    data.Init();
    data.SetUserName("frank");
    data.SetPassward("frank-pass");
    data.SaveLoginAccountData();
    EXPECT_EQ(PreferenceFileText().find("frank-pass"), std::string::npos);

    Restart();
    EXPECT_EQ(DataManager::Instance().UserName(), "frank");
    EXPECT_EQ(DataManager::Instance().Passward(), "");
    EXPECT_TRUE(DataManager::Instance().HasUserHistoryAccount());
}

TEST_F(DataManagerTest, QuitWritesWhatOthersLeftUnsaved)
{
    DataManager::Instance().Init();
    // Set without a save, standing for any other code that uses the shared store. Quitting has to
    // write it, since ResetManagers discards unsaved values.
    Engine::PreferenceStore::Shared().SetInt("LastAnnouncement", 5);
    DataManager::Instance().OnApplicationQuit();
    ResetManagers();
    EXPECT_EQ(Engine::PreferenceStore::Shared().Int("LastAnnouncement"), 5);
}

TEST_F(DataManagerTest, AnAccountListThatIsNoListStartsEmpty)
{
    // Valid JSON, but an object where an array is expected: this is logged and gives an empty
    // history instead of a single account.
    Engine::PreferenceStore::Shared().SetText("account_list", R"({"UserName":"x"})");
    Testing::LogWatch::Current().Expect("account list");
    DataManager::Instance().Init();
    EXPECT_FALSE(DataManager::Instance().HasUserHistoryAccount());
}

TEST_F(DataManagerTest, OptionsReadOnlyOneAsTrueAndPerPlayerKeysCarryTheId)
{
    // Options count as on only for exactly 1, so a stored 2 reads as off.
    Engine::PreferenceStore::Shared().SetInt("IsMoveSee", 2);
    DataManager& data = DataManager::Instance();
    EXPECT_FALSE(data.IsMoveSee());

    data.SetIsTurnBasedSpeedup(true);
    EXPECT_EQ(Engine::PreferenceStore::Shared().Int("IsTurnBasedSpeedup"), 1);
    auto player = std::make_shared<UserPlayer>();
    player->SetPlayerID(42);
    UserPlayer::SetMyUserPlayer(player);
    // With player 42 set, the key read is IsTurnBasedSpeedup42, which nobody wrote; the value
    // stored under the plain key does not carry over.
    EXPECT_FALSE(data.IsTurnBasedSpeedup());
    data.SetIsAutoActiveSkill(true);
    EXPECT_EQ(Engine::PreferenceStore::Shared().Int("IsAutoActiveSkill42"), 1);
    EXPECT_TRUE(data.IsAutoActiveSkill());
    // Clearing the player brings the plain keys back. It also keeps player 42 from leaking into
    // later tests, because the current player is static state.
    UserPlayer::ClearMyUserPlayer();
    EXPECT_FALSE(data.IsAutoActiveSkill());
    EXPECT_TRUE(data.IsTurnBasedSpeedup());
}

TEST_F(DataManagerTest, LoadLoginDataRecordsTheActiveServerAddress)
{
    WriteSetup(Testing::SetupXml());
    ASSERT_TRUE(SettingManager::Instance().LoadSetup());
    DataManager::Instance().LoadLoginData();
    EXPECT_FALSE(DataManager::Instance().LastSelectServerInfo().has_value());
    // Reading after a reset shows that the address of the active server was saved, not just set in
    // memory.
    ResetManagers();
    EXPECT_EQ(Engine::PreferenceStore::Shared().Text("platormIp"), "10.0.0.2");
}

TEST_F(DataManagerTest, TheLastServerComesBackWithEveryStoredValue)
{
    WriteSetup(Testing::SetupXml());
    ASSERT_TRUE(SettingManager::Instance().LoadSetup());
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    // The keys use two spellings, lastSever and lastServer. They must match the stored names
    // letter for letter, or the value would not be found.
    store.SetInt("lastSeverId", 12);
    store.SetText("lastSeverUrl", "game.example");
    store.SetInt("lastSeverPort", 7012);
    store.SetText("lastServerName", "twelve");
    store.SetInt("lastServerTag", 3);
    store.SetInt("lastServerStatus", 2);
    store.SetText("lastServerExtrainfo", "new");
    store.SetText("lastServerAreaCode", "eu");
    // LoadLoginData is enough to bring the server back; Init is not called here. The stored
    // numbers become enum values, tag 3 Recommend and status 2 maintenance, and CreateProtoInfo
    // must turn them back into 3 and 2.
    DataManager::Instance().LoadLoginData();

    const std::optional<ServerInfo>& server = DataManager::Instance().LastSelectServerInfo();
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->ServerID, 12);
    EXPECT_EQ(server->Url, "game.example");
    EXPECT_EQ(server->Port, 7012);
    EXPECT_EQ(server->Name, "twelve");
    EXPECT_EQ(server->Tag, e_type_serverTag::Recommend);
    EXPECT_EQ(server->Status, e_type_serverStatus::server_status_maintenance);
    EXPECT_EQ(server->ExtraInfo, "new");
    EXPECT_EQ(server->ServerAreaCode, "eu");

    // The list entry of the record carries the same values under the wire's names, and no player.
    const Proto::AreaInfo area = server->CreateProtoInfo();
    EXPECT_EQ(area.serverid(), 12);
    EXPECT_EQ(area.areaip(), "game.example");
    EXPECT_EQ(area.areaport(), 7012);
    EXPECT_EQ(area.name(), "twelve");
    EXPECT_EQ(area.tag(), 3);
    EXPECT_EQ(area.openstatus(), 2);
    EXPECT_EQ(area.extrainfo(), "new");
    EXPECT_FALSE(area.has_player());
}

TEST_F(DataManagerTest, ALanguageChangeIsStoredAndReentersCheckEvenWhenUnchanged)
{
    // The second pass starts with 2 already stored, which is the unchanged case. That the value
    // outlives ResetManagers without any save call here shows that the setter saves it itself.
    for (const int language : {2, 2}) {
        ResetManagers();
        RegisterCheckState();
        DataManager::Instance().SetLanguageSetting(language);
        EXPECT_EQ(SettingManager::Instance().Language(), ELanguageType::English);
        EXPECT_TRUE(Hearth::StateTransform::IsTransform());
        // The change of state is only pending at this point, so the test looks at the next state,
        // not the current one.
        EXPECT_EQ(Hearth::StateTransform::Instance().GetNextState(), Hearth::StateDefine::STATE_CHECK);
    }
    ResetManagers();
    EXPECT_EQ(DataManager::LanguageSetting(), 2);
}

} // namespace
