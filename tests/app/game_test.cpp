/*
 * Plays the whole game headlessly, one frame at a time, and checks what the states, transitions,
 * clock, language, module and SDK bridge did. Most tests write scenes into a content folder of
 * their own, call Start, and step frames until StateTransform rests in the state they want. What
 * happened on the way is read from the recorded events, screen ids and scene loads, or from the
 * managers themselves. The managers are reached through global instances, so each test has to end
 * with StopGame, and files a start needs must be written before it.
 */
#include "app/game.h"
#include "app/main_component.h"
#include "app/main_manager.h"
#include "app/register_types.h"
#include "app/states/front_end_states.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "core/event/event_manager.h"
#include "core/global/core_reset.h"
#include "core/global/global.h"
#include "core/global/singleton.h"
#include "core/language/language_manager.h"
#include "core/preferences/data_manager.h"
#include "core/settings/setting_types.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "core/time/time_scale_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/base/type_registry.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "net/sdk/sdk_manager.h"
#include "support/game_folders.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "ui/ui_handler.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using Hearth::StateDefine;
using Hearth::StateManager;
using Hearth::StateTransform;
using Reason = TimeScaleManager::TimeScaleType;

// Content folder, recorders and frame stepping shared by the tests. The recorders capture `this`,
// so they may only be called while the fixture lives.
class GameTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::RegisterTypes(Engine::TypeRegistry::Instance());
        Testing::DriveClock();
    }

    // Runs before the members are destroyed, so the game stops while `folders` and the recording
    // lists still exist. A test that stopped the game itself comes through here a second time.
    void TearDown() override { Skyvault::StopGame(); }

    Testing::GameFolders folders;

    /// Starts the game on the scenes "Logo" and "Login" and records the transition events of every frame.
    void Start()
    {
        folders.WriteScene("Logo", R"({"nodes": []})");
        folders.WriteScene("Login", R"({"nodes": []})");
        // A failed ASSERT leaves only Start, not the test that called it; the test's own
        // expectations then have to fail.
        ASSERT_TRUE(Skyvault::StartGame(nullptr));
        // Connected only after StartGame has returned, and it still counts one load of "Logo": the
        // first scene is loaded by a later frame, not by the start call.
        Engine::World::Instance().SceneLoaded().Connect([this](Engine::Scene& scene) { ++loads[scene.Name()]; });
        // The update check drops every listener, so the recorder registers again each frame (a second add is
        // ignored).
        Engine::World::Instance().AddSystem(
            Engine::FramePhase::Input,
            [this] {
                EventManager::Instance().AddEventListener(EventDefine::StateChangeStart, recorder);
                EventManager::Instance().AddEventListener(EventDefine::StateChange, recorder);
                EventManager::Instance().AddEventListener(EventDefine::uiShow, screenRecorder);
            },
            "recorder");
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    // Steps frames until no transition runs and `state` is current. A frame runs before the first
    // check, so a change that was only asked for gets the chance to begin; otherwise a wait for
    // LOGIN while already in LOGIN would return at once. After `limit` frames it fails the test,
    // but returns to the caller, which goes on.
    static void RunUntilIdleIn(StateDefine state, int limit = 100)
    {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (!StateTransform::IsTransform() && StateManager::Instance().GetCurrentState() == state) {
                return;
            }
        }
        FAIL() << "never settled in " << Hearth::StateName(state);
    }

    std::map<std::string, int> loads;
    std::vector<std::string> events;
    // One delegate listens to both transition events and tells them apart by their arguments
    // alone: an event that carries a state becomes "1000:" and that state, such as "1000:2", and
    // one without arguments becomes "1001".
    EventManager::EventDelegate recorder =
        EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
            events.push_back(args != nullptr && !args->empty() ? "1000:" + (*args)[0].ToString() : "1001");
        });
    std::vector<std::int32_t> shown;
    EventManager::EventDelegate screenRecorder =
        EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
            // Relies on uiShow carrying the handler first, held as a shared_ptr to UIHandler; the
            // list then keeps the screens' type numbers in the order they opened.
            shown.push_back((*args)[0].Get<std::shared_ptr<UIHandler>>()->SelfUIType());
        });
};

TEST_F(GameTest, AHeadlessRunGoesThroughLogoAndCheckToLogin)
{
    Start();
    // The reload at the end of the update check drops every listener, and the move to LOGIN closes the console
    // again, which its template does not keep: it is watched for frame by frame.
    bool consoleShown = false;
    // Runs late in each frame and only ever turns the flag on, so one frame with the console open
    // is enough, even if it is closed by the time the test looks.
    Engine::World::Instance().AddSystem(
        Engine::FramePhase::LateUpdate,
        [&consoleShown] {
            const UIHandler::Ptr console = UIManager::Instance().GetUI(eUIType::UI_GameConsole);
            consoleShown = consoleShown || (console != nullptr && console->IsShow());
        },
        "console watch");
    Frame();
    EXPECT_TRUE(MainManager::HasStart());
    EXPECT_EQ(MainManager::LastElapsedMilliseconds(), 0) << "the first frame passes 0 ms";

    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    // Three transitions of two events each: into LOGO (2), CHECK (3) and LOGIN (4). A skipped or
    // repeated state would change the list.
    EXPECT_EQ(events, (std::vector<std::string>{"1001", "1000:2", "1001", "1000:3", "1001", "1000:4"}));
    EXPECT_EQ(loads["Logo"], 1);
    EXPECT_EQ(loads["Login"], 1) << "CHECK and LOGIN share the scene";
    EXPECT_EQ(shown, (std::vector<std::int32_t>{20001, 20002, 206}))
        << "the update screen, the login screen and its click effects";
    EXPECT_TRUE(consoleShown) << "the debug switches ask for the console";
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Login");

    auto camera = Global::MainCamera();
    ASSERT_TRUE(camera) << "the start scene's main camera survives the loads";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    auto main = Global::MainScript();
    ASSERT_TRUE(main);
    // A persistent scene is not replaced when another one is loaded, which is why the main script
    // is still there after two loads.
    EXPECT_TRUE(main->GetNode().GetScene()->IsPersistent());
    EXPECT_EQ(Skyvault::ExitCode(), 0);
}

// Scales are percentages set per reason, and they multiply: a pause of 0 wins over a speedup of
// 200, and lifting the pause brings the speedup back without setting it again.
TEST_F(GameTest, TheFrameClockFollowsTheTimeScale)
{
    Start();
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    auto& scales = TimeScaleManager::Ins();

    scales.SetTimeScale(Reason::GamePause, 0);
    scales.SetTimeScale(Reason::TurnBasedSpeedup, 200);
    // The second frame begins with the new scale already set, so the values read below do not
    // depend on when within a frame a change takes hold.
    Frame();
    Frame();
    EXPECT_EQ(MainManager::LastElapsedMilliseconds(), 0);
    EXPECT_FLOAT_EQ(JTime::deltaTime(), 0.0f);

    scales.SetTimeScale(Reason::GamePause, 100);
    Frame();
    Frame();
    // 100 % times 200 % is 2, and 2/60 s is 33.3 ms; the tolerance of 1 allows for whole
    // milliseconds.
    EXPECT_NEAR(MainManager::LastElapsedMilliseconds(), 33, 1) << "two frames' time at double speed";
    EXPECT_FLOAT_EQ(JTime::deltaTime(), 2.0f / 60.0f);

    // The update check on the way to LOGIN was the first reload of the data; this is the second.
    Global::LoadData();
    // The target is the state that is already current, so this is a transition from LOGIN to
    // LOGIN.
    StateTransform::Instance().TransformState(StateDefine::STATE_LOGIN, StateTransform::TransformType::Nothing, false,
                                              nullptr);
    Frame();
    // The speedup was last set to 200 and this test never sets it back, so a scale of 1 has to
    // come from the reload or the transition.
    EXPECT_FLOAT_EQ(Engine::Clock::Main().TimeScale(), 1.0f) << "a transition starts at normal speed";
}

// Takes the started flag away in the middle of the first transition and checks that frames still
// run but no longer move the game on.
TEST_F(GameTest, NoFrameRoutineRunsBeforeTheStartHasSucceeded)
{
    Start();
    Frame();
    // The comparison below means something only while a transition is under way; after a finished
    // one the step would stand still anyway.
    ASSERT_TRUE(StateTransform::IsTransform());
    const auto step = StateTransform::Instance().CurrentStep();
    MainManager::SetHasStart(false);
    Frame();
    Frame();
    EXPECT_EQ(StateTransform::Instance().CurrentStep(), step) << "the transition is not stepped";
    // The first transition never got to its end, so no state has been entered yet.
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_NONE);

    // A failed start gives exit code 1 and asks the world to quit; the frame loop's owner does the
    // leaving.
    MainManager::FailStart();
    EXPECT_EQ(Skyvault::ExitCode(), 1);
    EXPECT_TRUE(Engine::World::Instance().QuitRequested());
}

// Leaves 600 s waiting in the clock, stops, and starts again. If the stop kept them, the first
// frame would last ten minutes instead of 1/60 s. The unscaled time is compared so that no time
// scale can hide the difference.
TEST_F(GameTest, TimeTheClockWasToldToPassBeforeAStopIsNotTheNextStartsFirstFrame)
{
    Engine::Clock::Main().Advance(600.0);
    Skyvault::StopGame();
    Start();
    Frame();
    EXPECT_FLOAT_EQ(Engine::Clock::Main().UnscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(GameTest, ABrokenSettingsFileFailsTheStartAndEntersNoState)
{
    Testing::LogWatch::Current().Expect("is not well-formed XML");
    Testing::LogWatch::Current().Expect("Main Start failed.");
    // The XML breaks off inside an attribute, so it cannot be parsed. These folders are made after
    // the fixture's own and are the ones this start reads.
    Testing::GameFolders broken("<setup><Debug log=");
    broken.WriteScene("Logo", R"({"nodes": []})");
    // StartGame returns true even here. The failure shows in HasStart, the exit code and the
    // request to quit.
    ASSERT_TRUE(Skyvault::StartGame(nullptr));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FALSE(MainManager::HasStart());
    EXPECT_FALSE(StateTransform::IsTransform()) << "no state was requested";
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_NONE);
    // Counted after five frames: a start that failed is not tried again on the next frame.
    EXPECT_EQ(Testing::LogWatch::Current().Count("Main Start failed."), 1);
    EXPECT_EQ(Skyvault::ExitCode(), 1);
    EXPECT_TRUE(Engine::World::Instance().QuitRequested());
}

// The language a player picks takes effect through the update check, which reads the language tables again.
TEST_F(GameTest, ALanguageChangeGoesThroughTheUpdateCheckAndTheTextsChange)
{
    Start();
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    // Serves one row for English and returns false for other tables, which the language manager
    // takes as a missing table.
    LanguageManager::Instance().SetTranslationSource(
        [](std::string_view table, const std::function<void(TranslationRow)>& add) {
            if (table == "client_translation_English") {
                add({1, "Text", "开始游戏", "Start"});
                return true;
            }
            return false;
        });
    // A text without a translation comes back as its key with "#" in front, so a gap is visible on
    // screen and is not an error.
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue("开始游戏", "Text"), "#开始游戏")
        << "the setup's Japanese, whose table is missing";
    // Forgets the way to LOGIN, so that the list below holds only what the language change set
    // off.
    events.clear();
    loads.clear();

    // Setting the language is the only call made; the transition to CHECK and the reading of the
    // tables follow from it.
    DataManager::Instance().SetLanguageSetting(static_cast<std::int32_t>(ELanguageType::English));
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    EXPECT_EQ(events, (std::vector<std::string>{"1001", "1000:3", "1001", "1000:4"})) << "CHECK, then LOGIN";
    EXPECT_EQ(LanguageManager::Instance().GetLanguageValue("开始游戏", "Text"), "Start");
    EXPECT_EQ(DataManager::LanguageSetting(), static_cast<std::int32_t>(ELanguageType::English));
}

TEST_F(GameTest, AStateByAssetIdLoadsTheCataloguedScene)
{
    Testing::LogWatch::Current().Expect("找不到资源ID = 99");
    Testing::LogWatch::Current().Expect("StateTransform.StartLoadScene() ERROR, 没有这个场景，iAssetID=99");
    // Besides the scene under id 7, the table lists the screens that open on the way to LOGIN,
    // among them 20001, 20002 and 206, since it is the catalogue for the whole run. Id 99 is left
    // out on purpose.
    folders.WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                         "1,Misc,Readme,.txt,0,,\n"
                                         "7,Scenes,Arena,.scene,3,,\n"
                                         "206,UI,ClickEffect,.prefab,0,,\n"
                                         "20001,UI,Update,.prefab,0,,\n"
                                         "20002,UI,Login,.prefab,0,,\n"
                                         "20014,UI,Main,.prefab,0,,\n"
                                         "10002,UI,GameConsole,.prefab,0,,\n"
                                         "10005,UI,TransitionFade,.prefab,0,,\n");
    folders.WriteScene("Arena", R"({"nodes": []})");
    Start();
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    auto& transform = StateTransform::Instance();

    // Id 7 is looked up in the table and gives the name "Arena", whose scene file was written
    // above; the state's usual scene is not used.
    transform.TransformStateWithID(StateDefine::STATE_WORLD, 7, nullptr, StateTransform::TransformType::Nothing, true);
    RunUntilIdleIn(StateDefine::STATE_WORLD);
    EXPECT_EQ(loads["Arena"], 1);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Arena");
    EXPECT_EQ(transform.CurrentSceneAssetId(), 7);

    transform.TransformStateWithID(StateDefine::STATE_LOGIN, 99, nullptr, StateTransform::TransformType::Nothing, true);
    // RunUntilIdleIn would fail here, because this transition never ends. Ten frames are enough to
    // show that it stays in LoadResource with no load task, the old scene still active.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_TRUE(StateTransform::IsTransform()) << "an unknown scene id has no fallback";
    EXPECT_EQ(transform.CurrentStep(), StateTransform::TransformStep::LoadResource);
    EXPECT_EQ(transform.LoadTaskNum(), 0);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "Arena");
}

// The GUI callback throws on each pass. Both frames have to finish and the callback has to be
// called again, so an error costs one pass and neither the frame loop nor the callback.
TEST_F(GameTest, AnErrorInTheGuiPassEndsOnlyThatPass)
{
    Testing::LogWatch::Current().Expect("overlay broke", Engine::LogChannel::Exception);
    Start();
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    auto main = Global::MainScript().As<Main>();
    ASSERT_TRUE(main);
    int passes = 0;
    main->onGUIAction = [&passes] {
        // Counted before the throw, so `passes` is the number of passes begun, one per frame.
        ++passes;
        throw std::runtime_error("overlay broke");
    };
    Frame();
    Frame();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(Testing::LogWatch::Current().Count("overlay broke", Engine::LogChannel::Exception), 2);
}

// The quit arrives one frame into a move from LOGIN to LOGO. Afterwards LOGIN is gone from the
// state manager and no state is active, though the transition never finished.
TEST_F(GameTest, QuittingDuringATransitionClearsTheStatesWithoutAnExit)
{
    Start();
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    StateTransform::Instance().TransformState(StateDefine::STATE_LOGO, StateTransform::TransformType::Nothing, true,
                                              nullptr);
    Frame();
    Engine::World::Instance().NotifyQuit();
    EXPECT_FALSE(StateManager::Instance().IsHasState(StateDefine::STATE_LOGIN));
    EXPECT_EQ(StateManager::Instance().ActiveState(), nullptr);
    EXPECT_TRUE(Engine::World::Instance().QuitRequested());
}

// Drives a CheckState by hand, without a running game. A reload drops every listener, so a marker
// listener shows whether one took place: a count of 0 means reloaded, 1 means not.
TEST_F(GameTest, TheUpdateCheckReloadsTheDataOncePerEntry)
{
    StateManager::Instance().Init();
    Hearth::CheckState check;
    const auto marker = EventManager::EventDelegate::FromClosure([](const EventManager::EventArgs*) {});
    // The second round shows that DoStart makes the reload due again. It begins with the marker
    // left from the first round; adding it again changes nothing, and the reload has to clear it
    // once more.
    for (int entry = 0; entry < 2; ++entry) {
        check.DoStart(StateDefine::STATE_LOGO);
        // Added after DoStart, so that its loss can only be the work of DoUpdate.
        EventManager::Instance().AddEventListener(EventDefine::TestEvent, marker);
        check.DoUpdate(16);
        EXPECT_EQ(EventManager::Instance().ListenerCount(EventDefine::TestEvent), 0u) << "the data was reloaded";
        EXPECT_EQ(StateTransform::Instance().GetNextState(), StateDefine::STATE_LOGIN);

        EventManager::Instance().AddEventListener(EventDefine::TestEvent, marker);
        check.DoUpdate(16);
        EXPECT_EQ(EventManager::Instance().ListenerCount(EventDefine::TestEvent), 1u) << "not a second time";
    }
}

TEST_F(GameTest, EnteringTheTownPutsTheCameraAtTheOrigin)
{
    auto node = Engine::Node::Create("camera");
    auto camera = node->AddComponent<Engine::Camera>();
    // Position and rotation start away from zero, so a camera that was left alone would fail the
    // checks.
    node->SetPosition({3.0f, 50.0f, -7.0f});
    node->SetEulerAngles({10.0f, 20.0f, 0.0f});
    Global::SetMainCamera(camera);
    Hearth::WorldState().DoLevelBefore(StateDefine::STATE_LOGIN, nullptr);
    EXPECT_EQ(node->Position(), glm::vec3(0.0f));
    // glm's quaternion constructor takes w first, so this is the identity, no rotation.
    EXPECT_EQ(node->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(GameTest, TheStartRunsThePackagedModulesStartEntry)
{
    // The module has to be in the folder before the start. Its Start entry prints one line, and
    // finding that line once in the log proves that the entry ran, and ran a single time.
    folders.WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() print("the module has started") end)
)lua");
    Start();
    Frame();
    EXPECT_TRUE(MainManager::HasStart());
    EXPECT_EQ(Testing::LogWatch::Current().Count("the module has started", Engine::LogChannel::Info), 1);
}

// Plays the game twice in one process. Anything the first stop left behind, such as a manager, a
// listener or the interpreter, shows up in the checks or spoils the second run.
TEST_F(GameTest, StoppingUnloadsTheModuleAndEveryManagerAndTheNextStartPlaysAgain)
{
    for (int run = 0; run < 2; ++run) {
        Start();
        RunUntilIdleIn(StateDefine::STATE_LOGIN);
        // RunUntilIdleIn can only leave itself when it fails, so the state is asserted again here
        // to end the test.
        ASSERT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_LOGIN) << "run " << run;
        // A weak pointer, because a shared one would keep the interpreter alive past the stop and
        // the check below could never pass.
        const std::weak_ptr<LuaState> interpreter = HotfixMgr::Instance().State();
        ASSERT_FALSE(interpreter.expired());
        Skyvault::StopGame();
        EXPECT_TRUE(interpreter.expired()) << "the module's interpreter closed, run " << run;
        EXPECT_EQ(Singletons::Count(), 0u) << "run " << run;
        EXPECT_EQ(EventManager::Instance().TotalListenerCount(), 0u);
        events.clear();
        shown.clear();
    }
}

TEST_F(GameTest, TheTownOpensTheJumpKeptForIt)
{
    // GetInstance makes a new object on each call, so the count lives in a local of the module and
    // not in the object. Nothing in the module calls OpenPreJumpCodeData; a count of 1 means the
    // game did so, once.
    folders.WriteModule(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
local Jump = Class("HFCodeJump")
local opened = 0
Jump:Static("GetInstance", 0, function() return Jump:New() end)
Jump:Method("OpenPreJumpCodeData", 0, function(self) opened = opened + 1 end)
Jump:Static("Opened", 0, function() return opened end)
)lua");
    folders.WriteScene("SceneMain", R"({"nodes": []})");
    Start();
    RunUntilIdleIn(StateDefine::STATE_LOGIN);
    StateTransform::Instance().TransformState(StateDefine::STATE_WORLD, StateTransform::TransformType::Nothing, true,
                                              nullptr);
    RunUntilIdleIn(StateDefine::STATE_WORLD);
    // Only looks for the town screen among the others, since `shown` also holds the screens from
    // the way to LOGIN.
    EXPECT_NE(std::ranges::find(shown, 20014), shown.end()) << "the town screen";
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("HFCodeJump", "Opened", 0, nullptr), Engine::Value(1));
}

/// Answers the SDK's parameter question; the other activity calls are not needed here.
class ParameterActivity final : public SdkActivity {
public:
    void Call(const std::string&, const std::optional<std::string>&) override {}

    void RunOnUiThread(const std::string&, const std::optional<std::string>&) override {}

    // Gives the same JSON whatever is asked. The ids are text here, while GETSDKParam hands them
    // out as numbers: "7" becomes 7.
    std::string CallForText(const std::string&) override { return R"({"md_id":"7","cch_id":"8","app_id":"9"})"; }
};

// Does without the fixture, whose folders are made with the default setup; here the SDK login has
// to be switched on before the folders are written.
TEST(GameStartWithSdkLogin, TheStartPutsThePublisherBridgeOverThePlatformsActivity)
{
    Testing::EnsureTypesRegistered();
    Testing::DriveClock();
    std::string setup = Testing::SetupXml();
    const std::string off = R"(useSDKLogin="false")";
    // If the setup no longer held this exact text, find would return npos and replace would throw,
    // so the test cannot quietly run with the SDK login off.
    setup.replace(setup.find(off), off.size(), R"(useSDKLogin="true")");
    Testing::GameFolders folders(setup);
    folders.WriteScene("Logo", R"({"nodes": []})");
    // Has to be in place before the start, which asks the activity for its parameters.
    SDKManager::SetPlatformActivity(std::make_shared<ParameterActivity>());
    ASSERT_TRUE(Skyvault::StartGame(nullptr));
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(MainManager::HasStart());
    EXPECT_EQ(SDKManager::Instance().GETSDKParam().md_id, 7);
    Skyvault::StopGame();
    // The activity is static and outlives the game, so it is taken away for the tests that follow.
    SDKManager::SetPlatformActivity(nullptr);
}

} // namespace
