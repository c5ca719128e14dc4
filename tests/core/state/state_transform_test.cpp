/*
 * Runs StateTransform through whole frames and checks how one state gives way to another: the two
 * events, the exit of the old state, the scene load and the entry calls of the new state, with and
 * without a fade. The fixture adds a system that updates the transition and then the state
 * manager, so a test makes a request and runs frames until the transition ends or reaches the step
 * it wants to disturb. Results are gathered in three places: the journal of the recording states,
 * the event lists filled by the listener, and the scene book, which counts loads by scene name.
 * The transition, the managers and the world are shared by the whole process, so each test ends by
 * stopping the game.
 */
#include "core/event/event_manager.h"
#include "core/global/core_reset.h"
#include "core/global/global.h"
#include "core/state/recording_state.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

using Hearth::StateDefine;
using Hearth::StateManager;
using Hearth::StateTransform;
using Type = StateTransform::TransformType;

class StateTransformTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Testing::DriveClock();
        Testing::StateJournal().clear();
        book.Install({"Logo", "Login", "SceneMain"});
        for (auto [id, label] : {std::pair{StateDefine::STATE_LOGO, "LOGO"},
                                 {StateDefine::STATE_CHECK, "CHECK"},
                                 {StateDefine::STATE_LOGIN, "LOGIN"},
                                 {StateDefine::STATE_WORLD, "WORLD"}}) {
            auto state = std::make_shared<Testing::RecordingState>(label);
            // The manager shares ownership of the state, while this plain pointer lets a test read
            // counters and flags that are not in the journal. It is good for as long as the state
            // stays registered.
            states[id] = state.get();
            StateManager::Instance().Register(id, state);
        }
        auto& world = Engine::World::Instance();
        // The transition is updated before the manager, so the manager's pass already meets the
        // outcome of this frame's step. The 16 is a fixed delta handed to the states and does not
        // come from the clock.
        world.AddSystem(
            Engine::FramePhase::Update,
            [] {
                StateTransform::Instance().Update();
                StateManager::Instance().Update(16);
            },
            "transition");
        for (std::int32_t id : {EventDefine::StateChangeStart, EventDefine::StateChange}) {
            EventManager::Instance().AddEventListener(id, listener);
        }
    }

    void TearDown() override { Skyvault::StopGame(); }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    /// Runs frames until no transition runs; the number of frames it took.
    static int RunToEnd(int limit = 200)
    {
        int frames = 0;
        // The limit keeps a transition that never ends from hanging the test. At 1/60 s a frame,
        // 200 frames are about 3.3 s, enough for a fade of half a second in and half a second out.
        while (StateTransform::IsTransform() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    /// Runs frames until the transition's scene load has started; false when it did not within 20.
    static bool RunUntilLoading()
    {
        for (int i = 0; i < 20; ++i) {
            // The step is read before a frame is run, so the test regains control with the load
            // begun and no further frame spent on it.
            if (StateTransform::Instance().SceneWasLoaded() == StateTransform::SceneLoadStep::Loading) {
                return true;
            }
            Frame();
        }
        return false;
    }

    // Forcing is the default, so a request goes through a full scene load even when the wanted
    // scene is already there. A test about keeping the scene has to pass false.
    static void Request(StateDefine state, Type type = Type::Nothing, bool force = true,
                        Hearth::KeyParamsPtr params = nullptr)
    {
        StateTransform::Instance().TransformState(state, type, force, std::move(params));
    }

    std::vector<std::string> events;
    std::vector<double> eventTimes;
    EventManager::EventDelegate listener =
        EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
            eventTimes.push_back(Engine::Clock::Main().UnscaledTime());
            if (args != nullptr && !args->empty()) {
                events.push_back("1000:" + (*args)[0].ToString());
            } else {
                events.push_back("1001");
            }
        });
    Testing::SceneBook book;
    std::map<StateDefine, Testing::RecordingState*> states;
};

TEST_F(StateTransformTest, ANothingRequestRunsEveryStepInOrder)
{
    // No state is active yet, so this first transition has no exit to show, and the events are
    // what is checked. The 2 in the second event is the id of LOGO, the state being entered.
    Request(StateDefine::STATE_LOGO);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"1001"})) << "1001 in the first frame";
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"1001", "1000:2"})) << "1000 with the old state's exit";
    RunToEnd();
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_LOGO);
    EXPECT_EQ(book.loads["Logo"], 1);
    EXPECT_EQ(StateTransform::Instance().TransitionEffect(), nullptr);

    // LOGO's own entry is dropped, so the journal shows the second transition alone. The exit is
    // told the state to come, 8 for WORLD, and the entry calls are told the one left behind, 2 for
    // LOGO.
    Testing::StateJournal().clear();
    Request(StateDefine::STATE_WORLD);
    RunToEnd();
    EXPECT_EQ(Testing::StateJournal(),
              (std::vector<std::string>{"LOGO.DoExit(8)", "WORLD.DoLevelBefore(2)", "WORLD.DoLevelAfter",
                                        "WORLD.DoBeforeStart", "WORLD.DoStart(2)"}));
    EXPECT_EQ(book.loads["SceneMain"], 1);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "SceneMain");
}

TEST_F(StateTransformTest, TheLoadedSceneStaysUnlessForced)
{
    Request(StateDefine::STATE_CHECK);
    RunToEnd();
    ASSERT_EQ(book.loads["Login"], 1);

    // Without force the loaded scene decides: LOGIN needs the scene CHECK has brought in, so the
    // state changes while the count of loads stays at 1.
    Request(StateDefine::STATE_LOGIN, Type::Nothing, false);
    RunToEnd();
    EXPECT_EQ(book.loads["Login"], 1) << "CHECK and LOGIN share the scene";
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_LOGIN);

    Request(StateDefine::STATE_LOGIN, Type::Nothing, true);
    RunToEnd();
    EXPECT_EQ(book.loads["Login"], 2) << "forced: the state re-enters and its scene reloads";
}

TEST_F(StateTransformTest, AFadeTakesHalfASecondInAndTheStateStartsDuringTheFadeOut)
{
    // Install takes the fade screen over, so the counts are kept outside it, where the test can
    // read them.
    Testing::CountingFadeScreen::Counts fades;
    Hearth::FadeScreen::Install(std::make_unique<Testing::CountingFadeScreen>(fades));
    auto cameraNode = Engine::Node::Create("camera");
    // The transition loads a new scene, and the camera has to outlive that change to be looked at
    // afterwards.
    Engine::KeepAcrossScenes(cameraNode);
    auto camera = cameraNode->AddComponent<Engine::Camera>();
    // Any value other than the 45 expected at the end will do, as it shows that the transition
    // really set the field of view.
    camera->fieldOfView = 60.0f;
    Global::SetMainCamera(camera);

    Request(StateDefine::STATE_WORLD, Type::FadeInOut);
    RunToEnd();
    ASSERT_EQ(eventTimes.size(), 2u);
    // The fade in takes 0.5 s and the exit follows one frame of 1/60 s later, about 0.517 s in
    // all. The tolerance is a tenth of a frame, so being a single frame early or late fails.
    EXPECT_NEAR(eventTimes[1] - eventTimes[0], 0.5 + 1.0 / 60.0, 0.1 / 60.0)
        << "the old state exits in the frame after the fade is in";
    // The state took this flag inside DoStart, so it tells what the screen did at that very moment
    // and not after the transition.
    EXPECT_TRUE(states[StateDefine::STATE_WORLD]->fadePlayingAtStart);
    EXPECT_EQ(fades.fadeIns, 1);
    EXPECT_EQ(fades.fadeOuts, 1);
    EXPECT_EQ(fades.cleans, 0) << "an effect whose out part ran is not taken away";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

TEST_F(StateTransformTest, EachTypeMakesItsEffect)
{
    auto bag = KeyParams::Get();
    bag->Set("FadeTextureId", 77);

    // One number stands for red, green and blue alike, with 0 for black and 1 for white. The two
    // EnterBattle rows differ in their parameters: with the bag the texture is 77, without it 0.
    const struct {
        Type type;
        Hearth::KeyParamsPtr params;
        float fadeIn, fadeOut;
        float white;
        int easeOut;
        bool openAnim;
        int texture;
    } cases[] = {
        {Type::FadeInOut, nullptr, 0.5f, 0.5f, 0.0f, 1, false, 0},
        {Type::FadeInOut_White, nullptr, 1.0f, 1.0f, 1.0f, 1, false, 0},
        {Type::FadeInOut_White_LoginFirst, nullptr, 1.0f, 4.0f, 1.0f, 33, false, 0},
        {Type::OpenAnim, nullptr, 0.5f, 0.5f, 0.0f, 1, true, 0},
        {Type::EnterBattle, bag, 0.7f, 0.0f, 1.0f, 1, false, 77},
        {Type::EnterBattle, nullptr, 0.7f, 0.0f, 1.0f, 1, false, 0},
    };

    for (const auto& c : cases) {
        // The transitions are not run to their end. Each forced request replaces the one before,
        // and a single frame is enough for its effect to exist.
        Request(StateDefine::STATE_LOGO, c.type, true, c.params);
        Frame();
        // The cast gives null both for a missing effect and for one of another class, so the
        // assertion below covers the two cases.
        const auto* effect =
            dynamic_cast<const Hearth::FadeInOutEffect*>(StateTransform::Instance().TransitionEffect());
        ASSERT_NE(effect, nullptr) << Hearth::TransformTypeName(c.type);
        EXPECT_FLOAT_EQ(effect->FadeInTime(), c.fadeIn) << Hearth::TransformTypeName(c.type);
        EXPECT_FLOAT_EQ(effect->FadeOutTime(), c.fadeOut) << Hearth::TransformTypeName(c.type);
        EXPECT_EQ(effect->Color(), glm::vec4(c.white, c.white, c.white, 1.0f));
        EXPECT_EQ(effect->EaseOutType(), c.easeOut);
        EXPECT_EQ(effect->IsOpenAnim(), c.openAnim);
        EXPECT_EQ(effect->BgTexture(), c.texture);
    }
}

TEST_F(StateTransformTest, TheOpenAnimationHasNoFadeOut)
{
    Testing::CountingFadeScreen::Counts fades;
    Hearth::FadeScreen::Install(std::make_unique<Testing::CountingFadeScreen>(fades));
    // The effect of this type does carry a fade out time of 0.5 s, as the table of effects shows,
    // yet its out part must not be played.
    Request(StateDefine::STATE_LOGO, Type::OpenAnim);
    RunToEnd();
    EXPECT_EQ(fades.fadeIns, 1);
    EXPECT_EQ(fades.fadeOuts, 0);
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_LOGO);
}

TEST_F(StateTransformTest, ARequestDuringALoadReplacesItAndArrives)
{
    Request(StateDefine::STATE_LOGO);
    // The load has to be under way before the second request. By then LOGO has already become the
    // active state, which is why WORLD is told 2 as the state before it.
    ASSERT_TRUE(RunUntilLoading());
    Request(StateDefine::STATE_WORLD);
    RunToEnd();
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_WORLD);
    EXPECT_EQ(Testing::StateJournal().back(), "WORLD.DoStart(2)") << "LOGO was active, so it exited in its place";
    EXPECT_EQ(StateTransform::Instance().CurrentSceneName(), "SceneMain") << "the replaced load was discarded";
    // Two loads were started, and both must have been taken off the count. A replaced load that
    // kept its place would leave 1 here.
    EXPECT_EQ(StateTransform::Instance().LoadTaskNum(), 0);
    EXPECT_EQ(Engine::World::Instance().ActiveScene().Name(), "SceneMain");
}

TEST_F(StateTransformTest, EndingAStageDoesNotStopASceneLoad)
{
    // The class is empty because the test only needs some component to stand as the main script.
    class Host : public Engine::Component {};

    auto host = Engine::Node::Create("main");
    Engine::KeepAcrossScenes(host);
    Global::SetMainScript(host->AddComponent<Host>());
    Request(StateDefine::STATE_LOGO);
    ASSERT_TRUE(RunUntilLoading());
    // This comes in the middle of the load, which must carry on. If it were stopped, RunToEnd
    // would use up its 200 frames and the transition would still be running below.
    Global::CleanBattleInstance();
    RunToEnd();
    EXPECT_FALSE(StateTransform::IsTransform());
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_LOGO);
    EXPECT_EQ(StateTransform::Instance().LoadTaskNum(), 0);
}

TEST_F(StateTransformTest, ARequestAfterARefusedLoadArrives)
{
    Testing::LogWatch::Current().Expect("Scene : [Login] is empty!, Please check data!");
    Testing::LogWatch::Current().Expect("No such scene: Login");
    // With its name gone from the book, the Login scene is refused when the transition asks for
    // it, which logs the two messages announced above.
    book.loads.erase("Login");
    Request(StateDefine::STATE_LOGIN);
    // A fixed number of frames is run, since this transition is expected to hang and waiting for
    // its end would just reach the limit.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_TRUE(StateTransform::IsTransform()) << "a refused load has no fallback";
    EXPECT_EQ(StateTransform::Instance().LoadTaskNum(), 0) << "the refused load gave its count back";

    Request(StateDefine::STATE_WORLD);
    RunToEnd();
    EXPECT_FALSE(StateTransform::IsTransform());
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_WORLD);
    // The 4 is LOGIN: it had become the active state although its scene never arrived, so WORLD
    // follows it and not an empty place.
    EXPECT_EQ(Testing::StateJournal().back(), "WORLD.DoStart(4)");
}

TEST_F(StateTransformTest, ANothingRequestDuringAFadeTakesTheFadeScreenAway)
{
    Testing::CountingFadeScreen::Counts fades;
    Hearth::FadeScreen::Install(std::make_unique<Testing::CountingFadeScreen>(fades));
    Request(StateDefine::STATE_WORLD, Type::FadeInOut);
    Frame();
    Frame();
    // After two frames the fade in is on the screen. The rest of the test means nothing without a
    // running fade, hence an assertion that stops here.
    ASSERT_TRUE(Hearth::FadeScreen::Current().IsFadeInOutPlaying());
    // This type brings no effect of its own that could fade the screen out again, so the half-done
    // fade has to be cleaned: one clean and no fade out, where a completed fade counts no clean
    // and one fade out.
    Request(StateDefine::STATE_LOGO);
    RunToEnd();
    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_LOGO);
    EXPECT_EQ(fades.fadeOuts, 0);
    EXPECT_EQ(fades.cleans, 1) << "the dropped effect is destroyed instead of covering the screen";
    EXPECT_EQ(StateTransform::Instance().TransitionEffect(), nullptr);
}

TEST_F(StateTransformTest, AReleaseReportsOnlyToTheTransitionThatStartedIt)
{
    bool replaced = false;
    // The watcher sits in a later phase than the transition's update, so it can step in within the
    // very frame in which the unload bit appears. The flag makes it do so once.
    Engine::World::Instance().AddSystem(
        Engine::FramePhase::LateUpdate,
        [&replaced] {
            const auto& transform = StateTransform::Instance();
            if (!replaced && (transform.Action() & StateTransform::Action_UnLoadAsset) != 0) {
                replaced = true;
                Request(StateDefine::STATE_WORLD);
            }
        },
        "replace");
    Request(StateDefine::STATE_LOGO);
    for (int i = 0; i < 20 && !replaced; ++i) {
        Frame();
    }
    ASSERT_TRUE(replaced);
    // This is read right after the frame of the replacement, before the new transition has done a
    // step, so a bit set here could only come from the old one.
    EXPECT_EQ(StateTransform::Instance().Action(), 0) << "the finished release of LOGO set nothing in WORLD's";
    Testing::StateJournal().clear();
    RunToEnd();
    // These are the same lines as for an undisturbed change from LOGO to WORLD, so no step was
    // skipped or run twice because of the replaced request.
    EXPECT_EQ(Testing::StateJournal(),
              (std::vector<std::string>{"LOGO.DoExit(8)", "WORLD.DoLevelBefore(2)", "WORLD.DoLevelAfter",
                                        "WORLD.DoBeforeStart", "WORLD.DoStart(2)"}));
    EXPECT_EQ(book.loads["SceneMain"], 1);
}

TEST_F(StateTransformTest, ARequestForAnUnregisteredStateChangesNothing)
{
    Testing::LogWatch::Current().Expect("state error = STATE_STAGE");
    // SetUp registers LOGO, CHECK, LOGIN and WORLD but not the stage. The request is refused on
    // the spot, so no frame is needed before checking.
    Request(StateDefine::STATE_STAGE);
    EXPECT_FALSE(StateTransform::IsTransform());
    EXPECT_EQ(Testing::LogWatch::Current().Count("state error = STATE_STAGE"), 1);
}

TEST_F(StateTransformTest, DuringATransitionOnlyTheGuiPassReachesTheState)
{
    Request(StateDefine::STATE_LOGO);
    RunToEnd();
    Request(StateDefine::STATE_WORLD);
    Testing::StateJournal().clear();
    const int updatesBefore = states[StateDefine::STATE_LOGO]->updates;
    auto& manager = StateManager::Instance();
    // The passes are called by hand and no frame is run, so the transition cannot move on and add
    // lines of its own to the journal.
    manager.Update(16);
    manager.LateUpdate();
    manager.FixedUpdate();
    manager.OnGUI();
    EXPECT_EQ(Testing::StateJournal(), (std::vector<std::string>{"LOGO.DoGUI"}));
    // DoUpdate counts its calls and writes no journal line, so the journal alone would not show
    // that the update was held back.
    EXPECT_EQ(states[StateDefine::STATE_LOGO]->updates, updatesBefore);
}

} // namespace
