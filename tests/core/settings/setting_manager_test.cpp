/*
 * Writes a setup.xml for each case and checks what SettingManager makes of it: typed settings, the
 * language, the server list, the errors, and what is passed on to the crash reporter, GameSetting
 * and AppInfo. Control usually runs from WriteSetup through LoadSetup or Init to the getters. The
 * text comes from the content folder, from a built-in resource if the file is missing, or from a
 * polled request when the folder is a package URL. The manager is a singleton, so loops reset it
 * before each case.
 */
#include "assets/asset_path_define.h"
#include "assets/resource_manager.h"
#include "assets/update/app_info.h"
#include "core/settings/settings_fixture.h"
#include "engine/base/clock.h"
#include "support/log_watch.h"

#include <string>
#include <thread>
#include <vector>

namespace {

using Testing::SetupXml;

class SettingManagerTest : public Testing::SettingsTest {};

TEST_F(SettingManagerTest, ReadsEveryValueOfTheFile)
{
    WriteSetup(SetupXml());
    SettingManager& s = SettingManager::Instance();
    ASSERT_TRUE(s.LoadSetup());

    EXPECT_FALSE(s.Public());
    EXPECT_EQ(s.GameVersion(), 7);
    EXPECT_EQ(s.ShowVersion(), "1.2.3");
    EXPECT_TRUE(s.HotUpdateMode());
    EXPECT_TRUE(s.Encry());
    EXPECT_FALSE(s.ABEncry());
    EXPECT_EQ(s.DistributionVersion(), e_type_release::China);
    EXPECT_TRUE(s.Local());
    EXPECT_TRUE(s.IsUseAB());
    // Two server entries exist and the active number picks one; the address, port, resource
    // version and removal values below all come from entry 2.
    EXPECT_EQ(s.CurActiveNetSetting(), 2);
    ASSERT_EQ(s.NetSettings().size(), 2u);
    EXPECT_EQ(s.PlatormIp(), "10.0.0.2");
    EXPECT_EQ(s.PlatormPort(), 7002);
    EXPECT_EQ(s.ResVersion(), 12);
    EXPECT_EQ(s.AllRemoveRes(), 3);
    EXPECT_EQ(s.ChildRemoveRes(), 4);
    // sdkSetting2 by name, not the second child.
    EXPECT_EQ(s.GameId(), 20);
    EXPECT_EQ(s.PlatformId(), 21);
    EXPECT_EQ(s.GameChannel(), 22);
    EXPECT_EQ(s.GameSubChannel(), 23);
    EXPECT_TRUE(s.IsUseCrashReport());
    EXPECT_EQ(s.CrashReport_appId(), "crash-app");
    EXPECT_EQ(s.CrashReport_appkey(), "crash-key");
    EXPECT_TRUE(s.IsServerIPTest());
    EXPECT_TRUE(s.isGMFloat());
    // The file describes a non-public build, which leaves logging on; the public case further down
    // expects the opposite.
    EXPECT_TRUE(Debug::PrintLog());
    // The whole line is compared and must be logged once, so any change to its wording, field
    // order or spelling of True and False has to be made here too.
    EXPECT_EQ(Testing::LogWatch::Current().Count(
                  "SettingManager::LoadSetup public=False, ShowVersion1.2.3, ResVersion=12, language=ZH_Hans, "
                  "local=True, ip=10.0.0.2, port=7002, GameChannel=22, GameSubChannel=23, isDebug=True, "
                  "distributionVersion = China",
                  Engine::LogChannel::Info),
              1);
}

// A lock in the file beats the saved preference, which beats the system language. With English as
// system language, 1 saved and lock 0, the result is ZH_Hans, language 0. A lock of -1 locks
// nothing, so the saved 3 gives Japanese. Japanese as the system language gives English, although
// it can be chosen by preference.
TEST_F(SettingManagerTest, ChoosesTheLanguageBySystemThenPreferenceThenLock)
{
    const struct {
        Engine::SystemLanguage system;
        int saved;
        const char* lock;
        ELanguageType expected;
    } cases[] = {
        {Engine::SystemLanguage::Japanese, -1, "", ELanguageType::English},
        {Engine::SystemLanguage::Chinese, -1, "", ELanguageType::ZH_Hans},
        {Engine::SystemLanguage::ChineseTraditional, -1, "", ELanguageType::ZH_Hant},
        {Engine::SystemLanguage::English, 1, "", ELanguageType::ZH_Hant},
        {Engine::SystemLanguage::English, 1, "lock_language=\"0\"", ELanguageType::ZH_Hans},
        {Engine::SystemLanguage::ChineseSimplified, 3, "lock_language=\"-1\"", ELanguageType::Japanese},
        {Engine::SystemLanguage::English, -1, "lock_language=\"\"", ELanguageType::English},
    };

    for (const auto& c : cases) {
        ResetManagers();
        facts.language = c.system;
        ApplyDevice();
        // Set but not saved, so the next ResetManagers drops it. Otherwise the last case would
        // find the 3 of the case before it and end up with Japanese instead of English.
        if (c.saved != -1) {
            Engine::PreferenceStore::Shared().SetInt("LanguageSetting", c.saved);
        }
        WriteSetup(SetupXml(c.lock));
        ASSERT_TRUE(SettingManager::Instance().LoadSetup()) << c.lock;
        EXPECT_EQ(SettingManager::Instance().Language(), c.expected) << static_cast<int>(c.system) << " " << c.lock;
    }
}

TEST_F(SettingManagerTest, ServerEntriesUseTheLenientIdAndAnUnknownActiveGivesZeros)
{
    // No entry matches the active number 9, so the getters answer with neutral values instead of
    // failing the load. The entry itself is still listed: its id "1.5" is read as 150, and its
    // absent ip stays nullopt.
    WriteSetup(SetupXml("", R"(<Network active="9">
      <NetworkSetting id="1.5" name="x" port="1" res_version="2" all_remove_res="3" child_remove_res="4"/>
    </Network>)"));
    SettingManager& s = SettingManager::Instance();
    ASSERT_TRUE(s.LoadSetup());
    ASSERT_EQ(s.NetSettings().count(150), 1u);
    EXPECT_FALSE(s.NetSettings().at(150).Ip.has_value());
    EXPECT_EQ(s.PlatormIp(), "");
    EXPECT_EQ(s.PlatormPort(), 0);
    EXPECT_EQ(s.ResVersion(), 0);
    EXPECT_EQ(s.AllRemoveRes(), 0);
    EXPECT_EQ(s.ChildRemoveRes(), 0);
    // With no active entry there is nothing to write the address into; entry 150 must not be
    // changed in its place.
    s.SetPlatormIp("1.1.1.1");
    EXPECT_EQ(s.NetSettings().at(150).Ip, std::nullopt);
}

// The ids run 7, 2, 5, so a container sorted by id would give two, five, seven and fail.
TEST_F(SettingManagerTest, ServerEntriesKeepTheOrderOfTheFile)
{
    WriteSetup(SetupXml("", R"(<Network active="7">
      <NetworkSetting id="7" name="seven" port="1" res_version="1" all_remove_res="1" child_remove_res="1"/>
      <NetworkSetting id="2" name="two" port="1" res_version="1" all_remove_res="1" child_remove_res="1"/>
      <NetworkSetting id="5" name="five" port="1" res_version="1" all_remove_res="1" child_remove_res="1"/>
    </Network>)"));
    ASSERT_TRUE(SettingManager::Instance().LoadSetup());
    std::vector<std::string> names;
    for (const auto& [id, server] : SettingManager::Instance().NetSettings()) {
        names.push_back(server.Name.value_or(""));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"seven", "two", "five"})) << "the debug server list shows them so";
}

TEST_F(SettingManagerTest, APublicBuildNeedsNoDebugElementAndSilencesTheLog)
{
    std::string text = SetupXml("", "", true);
    // Cuts from the start of the Debug element up to the closing Setup tag, which leaves
    // well-formed XML without that element. The switches read from it then fall back to false.
    text.erase(text.find("<Debug"), text.find("</Setup>") - text.find("<Debug"));
    WriteSetup(text);
    ASSERT_TRUE(SettingManager::Instance().Init());
    EXPECT_TRUE(SettingManager::Instance().Public());
    EXPECT_FALSE(Debug::PrintLog());
    EXPECT_FALSE(SettingManager::Instance().IsShowFPS());
    EXPECT_FALSE(SettingManager::Instance().isGMFloat());
}

TEST_F(SettingManagerTest, BrokenFilesFailWithOneErrorNamingTheFileAndTheProblem)
{
    // Most cases damage one spot of an otherwise valid text, so the error can only come from that
    // spot. Between them they cover bad syntax, a missing element or attribute, a wrong value
    // type, a repeated id and an active number without its element.
    const struct {
        std::string text;
        const char* problem;
    } cases[] = {
        {"<Setup><Public", "is not well-formed XML"},
        {SetupXml("", "<Nowork/>"), "no element Network"},
        {[] {
             std::string t = SetupXml();
             // The number is the length of the text searched for, here 16 characters, and both
             // must change together. If SetupXml stops containing that text, find returns npos and
             // replace throws std::out_of_range.
             t.replace(t.find("code_version=\"7\""), 16, "code_version=\"7x\"");
             return t;
         }(),
         "Public.code_version is not an integer"},
        {[] {
             std::string t = SetupXml();
             t.replace(t.find("encry=\"true\""), 12, "encry=\"yes\"");
             return t;
         }(),
         "Public.encry is not true or false"},
        {[] {
             std::string t = SetupXml();
             t.erase(t.find("local=\"true\""), 12);
             return t;
         }(),
         "has no attribute \"local\""},
        {SetupXml("", R"(<Network active="1"><NetworkSetting id="1" port="1" res_version="1" all_remove_res="1"
             child_remove_res="1"/><NetworkSetting id="1" port="1" res_version="1" all_remove_res="1"
             child_remove_res="1"/></Network>)"),
         "two NetworkSetting entries have the id 1"},
        {[] {
             std::string t = SetupXml();
             // The active number is part of the element name looked up, so 5 asks for sdkSetting5,
             // which the text does not have.
             t.replace(t.find("SDKSetting active=\"2\""), 21, "SDKSetting active=\"5\"");
             return t;
         }(),
         "no element sdkSetting5"},
    };

    for (const auto& c : cases) {
        ResetManagers();
        WriteSetup(c.text);
        Testing::LogWatch::Current().Expect("setup.xml");
        EXPECT_FALSE(SettingManager::Instance().Init()) << c.problem;
        // Each problem text belongs to one case only, so the count can be compared with 1 without
        // a starting value.
        EXPECT_EQ(Testing::LogWatch::Current().Count(c.problem), 1) << c.problem;
    }
}

TEST_F(SettingManagerTest, FallsBackToTheBuiltInTextAndFailsWithoutEither)
{
    // No file is written in this test, so the read error is expected before the built-in text is
    // tried.
    Testing::LogWatch::Current().Expect("ReadAllText(setup.xml)出错");
    Engine::BuiltinResources::Register("setup", SetupXml("", "", true));
    ASSERT_TRUE(SettingManager::Instance().LoadSetup());
    EXPECT_TRUE(SettingManager::Instance().Public());

    // Registering the same name again replaces the earlier text. With neither source left,
    // LoadSetup returns false and logs the hint once.
    Engine::BuiltinResources::Register("setup", "");
    Testing::LogWatch::Current().Expect("请检查setup.xml是否存在");
    EXPECT_FALSE(SettingManager::Instance().LoadSetup());
    EXPECT_EQ(Testing::LogWatch::Current().Count("请检查setup.xml是否存在"), 1);
}

TEST_F(SettingManagerTest, InstallsTheCrashReporterInOrderWithTheDeviceId)
{
    WriteSetup(SetupXml());
    ASSERT_TRUE(SettingManager::Instance().Init());
    // Comparing whole vectors fixes the order as well as the calls: debug mode is set before the
    // reporter starts, the user id and the error handler follow once it runs.
    const std::vector<std::string> expected{"SetDebugMode false", "Init crash-app", "SetUserId device-1",
                                            "SetCatchUnhandledErrors true"};
    EXPECT_EQ(crashReporter.calls, expected);
}

TEST_F(SettingManagerTest, GameSettingTakesThePackageSwitches)
{
    WriteSetup(SetupXml());
    GameSettingSetup::Setup(false);
    EXPECT_TRUE(Hearth::GameSetting::hotUpdateMode);
    EXPECT_TRUE(Hearth::GameSetting::encrypt);
    EXPECT_FALSE(Hearth::GameSetting::abEncry);
    EXPECT_FALSE(Hearth::GameSetting::smallPackage);
}

TEST_F(SettingManagerTest, TheBaseSetupHandsTheBuildsVersionsToTheUpdateRecords)
{
    WriteSetup(SetupXml());
    ASSERT_TRUE(SettingManager::Instance().LoadSetup());
    BaseSetup::Setup();
    // The numbers come from three places in the file: 7 from the Public element, 12 and 3 from the
    // active server entry, 22 from the active SDK entry.
    EXPECT_EQ(Hearth::AppInfo::game_version(), 7);
    EXPECT_EQ(Hearth::AppInfo::res_version(), 12);
    EXPECT_EQ(Hearth::AppInfo::all_remove_res(), 3);
    EXPECT_EQ(Hearth::AppInfo::channel(), 22);
    EXPECT_TRUE(Hearth::GameSetting::hotUpdateMode);
}

/// A request that finishes after a given number of polls, or never; each poll lets `secondsPerPoll` of real time
/// pass on the driven clock.
class ScriptedRequest : public PackagedFileRequest {
public:
    // pollsUntilDone is the number of polls answered with false: 0 is done at once, 3 is done at
    // the fourth poll, and a negative number never finishes.
    ScriptedRequest(int pollsUntilDone, std::optional<std::string> error, double secondsPerPoll = 0.0)
        : mPolls(pollsUntilDone), mError(std::move(error)), mSecondsPerPoll(secondsPerPoll)
    {}

    bool IsDone() const override
    {
        if (mPolls >= 0 && mSeen >= mPolls) {
            return true;
        }
        // Only an unfinished poll counts and moves the clock, so a request of n polls takes n
        // times mSecondsPerPoll. The counter is mutable because IsDone is const in the interface.
        ++mSeen;
        Engine::Clock::Main().Advance(mSecondsPerPoll);
        return false;
    }

    std::optional<std::string> Error() const override { return mError; }

    std::string Text() const override { return SetupXml(); }

private:
    int mPolls;
    mutable int mSeen = 0;
    std::optional<std::string> mError;
    double mSecondsPerPoll;
};

TEST_F(SettingManagerTest, APackagedUrlIsAwaitedForFiveThousandSecondsOfRealTime)
{
    // A jar URL as content folder makes the manager fetch the text through the request factory
    // instead of opening a file.
    Engine::Folders::Configure(std::filesystem::path("jar:file:///app.apk!/assets"), mFolder / "user");
    // From here the clock moves only when a poll advances it, so thousands of seconds pass without
    // any waiting.
    Engine::Clock::Main().SetDriven(0.0);
    SettingManager& s = SettingManager::Instance();

    s.SetRequestFactory([](const std::string&) { return std::make_unique<ScriptedRequest>(3, std::nullopt); });
    EXPECT_EQ(s.GetSetupStr(), SetupXml());

    // Done after 4999 s: still in time.
    s.SetRequestFactory([](const std::string&) { return std::make_unique<ScriptedRequest>(1, std::nullopt, 4999.0); });
    EXPECT_EQ(s.GetSetupStr(), SetupXml());

    Testing::LogWatch::Current().Expect("读取PackagedData/setup.xml出错：404");
    // Finished at the first poll but with an error: the message is logged and no text is returned,
    // although Text() would have one.
    s.SetRequestFactory([](const std::string&) { return std::make_unique<ScriptedRequest>(0, "404"); });
    EXPECT_EQ(s.GetSetupStr(), std::nullopt);

    Testing::LogWatch::Current().Expect("could not be requested");
    // A factory may return no request at all; that is logged and treated as a failed read, not
    // dereferenced.
    s.SetRequestFactory([](const std::string&) { return std::unique_ptr<PackagedFileRequest>(); });
    EXPECT_EQ(s.GetSetupStr(), std::nullopt);

    // Never done: given up at the first poll that finds 5000 s passed (5 x 999.5 s is not yet 5000).
    Testing::LogWatch::Current().Expect("读取PackagedData/setup.xml超时");
    int polls = 0;
    s.SetRequestFactory([&polls](const std::string&) {
        // Counts through a reference to the test's local variable, because the request belongs to
        // the manager and cannot be asked afterwards.
        struct Counting : ScriptedRequest {
            explicit Counting(int& count) : ScriptedRequest(-1, std::nullopt, 999.5), mCount(count) {}
            bool IsDone() const override
            {
                ++mCount;
                return ScriptedRequest::IsDone();
            }
            int& mCount;
        };
        return std::make_unique<Counting>(polls);
    });
    EXPECT_EQ(s.GetSetupStr(), std::nullopt);
    // Five polls make 4997.5 s, the sixth 5997 s, and there is no seventh. The clock already stood
    // at 4999 s from the earlier request, so the limit must be measured from the start of each
    // request; counted from zero, it would end after one poll.
    EXPECT_EQ(polls, 6);
}

TEST_F(SettingManagerTest, DataFilesAreReadThroughTheDataFileReader)
{
    // The reader keeps the folders it saw first; this test's are new.
    Hearth::AssetPathDefine::Reset();
    Hearth::AssetManager::ResourceManager::DestroyInstance();
    // The hot-update folder is searched first and has no such file, hence the warning; the content
    // folder then supplies it. The name is taken relative to Resources there.
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    ASSERT_TRUE(Engine::Files::CreateFolders(ContentFile("Resources/Data/Table")));
    ASSERT_TRUE(Engine::Files::WriteAtomic(ContentFile("Resources/Data/Table/Hero.bytes"), "rows"));
    EXPECT_EQ(SettingManager::Instance().GetDataByte("Data/Table/Hero.bytes"), "rows");
    Testing::LogWatch::Current().Expect("Refused data file name");
    // Joined to Resources, this name would climb out of it and reach setup.xml in the content
    // folder. It is refused with a log entry and yields nullopt.
    EXPECT_EQ(SettingManager::Instance().GetDataByte("Data/../../setup.xml"), std::nullopt);
    // Dropped again so that later tests do not inherit this test's folders.
    Hearth::AssetPathDefine::Reset();
    Hearth::AssetManager::ResourceManager::DestroyInstance();
}

} // namespace

// Without the attribute Init still succeeds. The second half needs ResetManagers so that a new
// manager reads the new file.
TEST_F(SettingManagerTest, TheHotfixPublicKeyIsAnOptionalSetting)
{
    WriteSetup(SetupXml());
    ASSERT_TRUE(SettingManager::Instance().Init());
    EXPECT_EQ(SettingManager::Instance().HotfixPublicKey(), "") << "without one, no downloaded module runs";

    ResetManagers();
    WriteSetup(SetupXml(R"(hotfixPublicKey="0123abcd")"));
    ASSERT_TRUE(SettingManager::Instance().Init());
    EXPECT_EQ(SettingManager::Instance().HotfixPublicKey(), "0123abcd");
}

// The result is an optional, so callers can tell a missing key from a given one. A given key is
// returned exactly as written, and its absence does not make Init fail.
TEST_F(SettingManagerTest, TheDataKeyIsAnOptionalSetting)
{
    const struct {
        const char* attribute;
        std::optional<std::string> key;
    } cases[] = {
        {"", std::nullopt},
        {R"(dataKey="")", std::nullopt},
        {R"(dataKey="x0000000000000000")", "x0000000000000000"},
    };

    for (const auto& c : cases) {
        ResetManagers();
        WriteSetup(SetupXml(c.attribute));
        ASSERT_TRUE(SettingManager::Instance().Init()) << c.attribute;
        EXPECT_EQ(SettingManager::Instance().DataKey(), c.key) << c.attribute;
    }
}
