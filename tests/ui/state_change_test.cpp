/*
 * Checks what happens to open screens when the game moves from one state to another. The fixture
 * registers two recording states and hangs a system into the world's update that steps the
 * transition, the state manager and the screen manager. It then settles in the logo state, so that
 * the test's own request is a change from a finished state. Request starts a change and RunToEnd
 * runs world frames until it is over.
 */
#include "core/global/core_reset.h"
#include "core/state/recording_state.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "engine/scene/world.h"
#include "screen_fixture.h"

namespace {

using Hearth::StateDefine;
using Hearth::StateManager;
using Hearth::StateTransform;

class ScreensAcrossStates : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Testing::DriveClock();
        Templates({{8001, Screen("Plain", "RecordingScreen")}});
        MakeUIRoot();
        book.Install({"Logo", "SceneMain"});
        for (auto [id, label] : {std::pair{StateDefine::STATE_LOGO, "LOGO"}, {StateDefine::STATE_WORLD, "WORLD"}}) {
            StateManager::Instance().Register(id, std::make_shared<Testing::RecordingState>(label));
        }
        // With this system a world frame already updates the screen manager. The test therefore
        // runs world frames directly, as ScreenTest::Frame would update the manager a second time.
        Engine::World::Instance().AddSystem(
            Engine::FramePhase::Update,
            [] {
                StateTransform::Instance().Update();
                StateManager::Instance().Update(16);
                UIManager::Instance().Update(1.0f / 60.0f);
            },
            "transition");
        Request(StateDefine::STATE_LOGO);
        RunToEnd();
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        Skyvault::StopGame();
    }

    static void Request(StateDefine state)
    {
        StateTransform::Instance().TransformState(state, StateTransform::TransformType::Nothing, true, nullptr);
    }

    static void RunToEnd()
    {
        // The limit of 200 frames turns a transition that never ends into a failed assertion. That
        // assertion leaves only this helper; the caller goes on.
        for (int i = 0; i < 200 && StateTransform::IsTransform(); ++i) {
            Engine::World::Instance().RunFrame();
        }
        ASSERT_FALSE(StateTransform::IsTransform());
    }

    Testing::SceneBook book;
};

TEST_F(ScreensAcrossStates, AStateChangeClosesHidesOrKeepsTheScreensOpenWhenItWasAskedFor)
{
    const auto kept = Open(8001);
    kept->SetDontDestroyOnStateTransform(true);
    const auto hidden = Open(8001);
    hidden->SetHideWhenGotoBattle(true);
    const auto closed = Open(8001);
    // The child gets no flag of its own, so its survival has to come from its parent.
    const auto childOfKept = Open(8001, true, kept);

    Request(StateDefine::STATE_WORLD);
    Engine::World::Instance().RunFrame();
    ASSERT_TRUE(StateTransform::IsTransform());
    EXPECT_FALSE(Manager().IsUICanCatchKey());
    // This screen opens one frame after the request, while the change is still running and keys
    // are blocked.
    const auto openedDuring = Open(8001);
    RunToEnd();

    EXPECT_EQ(StateManager::Instance().GetCurrentState(), StateDefine::STATE_WORLD);
    EXPECT_TRUE(Manager().IsUICanCatchKey());
    EXPECT_TRUE(kept->IsShow());
    EXPECT_TRUE(childOfKept->IsShow()) << "bit 64 is read from the topmost ancestor";
    // The flag for going to battle hides the screen without closing it, so it is still there to be
    // shown again.
    EXPECT_FALSE(hidden->IsClose());
    EXPECT_FALSE(hidden->IsShow());
    EXPECT_TRUE(closed->IsClose());
    EXPECT_TRUE(openedDuring->IsShow()) << "not in the list taken when the change was asked for";
    EXPECT_TRUE(kept->GetUIObject().IsAlive()) << "the screens' canvas survives the scene load";
}

} // namespace
