#include "core/preferences/data_manager.h"
#include "engine/platform/preferences.h"
#include "engine/platform/secret_store.h"
#include "journeys/journey.h"
#include "journeys/online_journey.h"
#include "support/log_watch.h"
#include "support/private_keyring.h"

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

using Testing::OnlineWorld;

/// The online game as a player's program runs it: on the desktop's secret service, not a stand-in.
class KeyringLogin : public Testing::Journey {
protected:
    void SetUp() override
    {
        if (!Testing::HasPrivateKeyring()) {
            GTEST_SKIP() << "Runs inside KeyringLoginTrial, with a keyring of its own";
        }
        Journey::SetUp();
    }

    /// Ends a running game and starts the program afresh on `content`, with the same writable folder.
    bool StartWithKeyring(const std::filesystem::path& content)
    {
        application.Stop();
        realTimePerFrame = OnlineWorld::kFramePause;
        Skyvault::ApplicationOptions options = Options(content, true);
        options.secrets = nullptr;
        return application.Start(options);
    }

    /// What the keyring holds for `account` under the game's name, asked as another program would.
    static std::optional<std::string> KeyringPassword(const std::string& account)
    {
        const auto keyring = Engine::SecretStore::CreateDesktop();
        std::optional<std::optional<std::string>> found;
        keyring->Lookup(std::string(DataManager::PasswordService), account,
                        [&](std::optional<std::string> secret) { found = std::move(secret); });
        for (int wait = 0; wait < 500 && !found; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            keyring->Poll();
        }
        EXPECT_TRUE(found.has_value()) << "the keyring did not answer";
        return found.value_or(std::nullopt);
    }

    /// Every file the game wrote, read whole.
    std::string WrittenFiles() const
    {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(userFolder.Path())) {
            if (entry.is_regular_file()) {
                all += Engine::Files::Read(entry.path()).value_or("");
            }
        }
        return all;
    }
};

// A login puts the password into the keyring and only the account into the files; the next start reads the
// password back from the keyring. Passwords that an older version kept in the preference file move into the keyring
// at the start, and leave the file.
TEST_F(KeyringLogin, RealServiceRemembersTheLoginAcrossARestart)
{
    OnlineWorld online;
    ASSERT_TRUE(StartWithKeyring(online.Content()));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    application.Stop();

    EXPECT_EQ(KeyringPassword(OnlineWorld::kAccount), OnlineWorld::kPassword);
    const std::filesystem::path preferences = userFolder / "preferences.json";
    ASSERT_TRUE(std::filesystem::exists(preferences));
    const std::string written = WrittenFiles();
    EXPECT_NE(written.find(OnlineWorld::kAccount), std::string::npos) << "the account is remembered";
    EXPECT_EQ(written.find(OnlineWorld::kPassword), std::string::npos);

    ASSERT_TRUE(StartWithKeyring(online.Content()));
    EXPECT_TRUE(WaitFor([] { return DataManager::Instance().Passward() == OnlineWorld::kPassword; },
                        "the password read back from the keyring", 5.0f));
    EXPECT_EQ(DataManager::Instance().UserName(), OnlineWorld::kAccount);
    application.Stop();

    // An older version's clear-text passwords, for a second account in the history.
    {
        Engine::PreferenceStore old(preferences);
        old.SetText("account_list", std::string(R"([{"UserName":")") + OnlineWorld::kAccount +
                                        R"(","Password":"pw-old-format"},{"UserName":"elder","Password":"pw-elder"}])");
        ASSERT_TRUE(old.Save());
    }

    ASSERT_TRUE(StartWithKeyring(online.Content()));
    EXPECT_TRUE(WaitFor([] { return DataManager::Instance().Passward() == "pw-old-format"; },
                        "the moved password read back from the keyring", 5.0f));
    const std::vector<AccountInfo>& history = DataManager::Instance().UserhistoryList();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].UserName, "elder");
    EXPECT_EQ(history[1].Password, "pw-elder");
    application.Stop();

    EXPECT_EQ(KeyringPassword("elder"), "pw-elder");
    const std::string migrated = WrittenFiles();
    EXPECT_NE(migrated.find("elder"), std::string::npos);
    for (const char* password : {OnlineWorld::kPassword, "pw-old-format", "pw-elder"}) {
        EXPECT_EQ(migrated.find(password), std::string::npos) << password;
    }
    for (const std::string& line : Testing::LogWatch::Current().Lines()) {
        EXPECT_EQ(line.find(OnlineWorld::kPassword), std::string::npos) << line;
        EXPECT_EQ(line.find("pw-elder"), std::string::npos) << line;
    }
}

TEST(KeyringLoginTrial, ALoginIsKeptInAKeyringAndReadBackAfterARestart)
{
    Testing::RunWithPrivateKeyring("KeyringLogin.RealServiceRemembersTheLoginAcrossARestart");
}

} // namespace
