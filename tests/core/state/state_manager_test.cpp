/*
 * Checks which states StateManager accepts, which one it holds active and what it calls when that
 * one is cleared. The tests talk to the shared manager and register recording states, whose calls
 * land in one common journal that is compared with the expected lines. Both outlive a single test,
 * so the journal is emptied before each one and the game is stopped after it.
 */
#include "core/global/core_reset.h"
#include "core/state/recording_state.h"
#include "core/state/state_manager.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

using Hearth::StateDefine;
using Hearth::StateManager;

class StateManagerTest : public testing::Test {
protected:
    void SetUp() override { Testing::StateJournal().clear(); }

    void TearDown() override { Skyvault::StopGame(); }
};

TEST_F(StateManagerTest, OnlyTheTownAndTheStageAreGameStates)
{
    auto& manager = StateManager::Instance();
    // The range takes in the neighbours of 8 and 9, so a check that is off by one shows up.
    for (int id = 0; id <= 10; ++id) {
        manager.Register(static_cast<StateDefine>(id), std::make_shared<Testing::RecordingState>("s"));
    }
    for (int id = 0; id <= 10; ++id) {
        manager.SetActiveState(static_cast<StateDefine>(id));
        // Nothing has been activated before id 0, so a refused activation leaves the manager at
        // STATE_NONE.
        if (id == 0) {
            EXPECT_EQ(manager.GetCurrentState(), StateDefine::STATE_NONE) << "0 cannot be registered";
        }
        EXPECT_EQ(StateManager::IsGameState(), id == 8 || id == 9) << id;
    }
}

TEST_F(StateManagerTest, RegisterTakesOnlyPositiveIdsWithAStateAndReplaces)
{
    auto& manager = StateManager::Instance();
    manager.Register(StateDefine::STATE_NONE, std::make_shared<Testing::RecordingState>("zero"));
    manager.Register(static_cast<StateDefine>(-1), std::make_shared<Testing::RecordingState>("negative"));
    // The id is a valid one, so only the null state can be the reason for the refusal.
    manager.Register(StateDefine::STATE_LOGO, nullptr);
    EXPECT_FALSE(manager.IsHasState(StateDefine::STATE_NONE));
    EXPECT_FALSE(manager.IsHasState(static_cast<StateDefine>(-1)));
    EXPECT_FALSE(manager.IsHasState(StateDefine::STATE_LOGO));

    auto first = std::make_shared<Testing::RecordingState>("first");
    auto second = std::make_shared<Testing::RecordingState>("second");
    manager.Register(StateDefine::STATE_LOGO, first);
    manager.Register(StateDefine::STATE_LOGO, second);
    // GetState gives out a plain pointer, and comparing addresses tells which of the two states
    // was kept.
    EXPECT_EQ(manager.GetState(StateDefine::STATE_LOGO), second.get());
    manager.UnRegister(StateDefine::STATE_LOGO);
    EXPECT_FALSE(manager.IsHasState(StateDefine::STATE_LOGO));
}

TEST_F(StateManagerTest, ClearingTheActiveStateExitsItAndTheNextSeesNone)
{
    auto& manager = StateManager::Instance();
    manager.Register(StateDefine::STATE_WORLD, std::make_shared<Testing::RecordingState>("WORLD"));
    manager.Register(StateDefine::STATE_LOGIN, std::make_shared<Testing::RecordingState>("LOGIN"));
    manager.SetActiveState(StateDefine::STATE_WORLD);
    manager.ClearActiveState();
    EXPECT_EQ(manager.GetCurrentState(), StateDefine::STATE_NONE);
    EXPECT_EQ(manager.PreviousState(), StateDefine::STATE_WORLD);
    EXPECT_TRUE(manager.IsHasState(StateDefine::STATE_WORLD));

    // This call adds nothing to the journal, as no state is active after the clear. For the same
    // reason LOGIN is told 0 as the state before it, although PreviousState still names WORLD,
    // which is 8.
    manager.DoStateExit(StateDefine::STATE_LOGIN);
    manager.SetActiveState(StateDefine::STATE_LOGIN);
    manager.DoLevelBefore(nullptr);
    EXPECT_EQ(Testing::StateJournal(), (std::vector<std::string>{"WORLD.DoExit(0)", "LOGIN.DoLevelBefore(0)"}));

    manager.Clear();
    EXPECT_FALSE(manager.IsHasState(StateDefine::STATE_LOGIN));
    EXPECT_EQ(manager.ActiveState(), nullptr);
    EXPECT_EQ(Testing::StateJournal().size(), 2u) << "clearing runs no exit";
}

TEST_F(StateManagerTest, DoBeforeStartWithoutAStateLogs)
{
    // The message is announced to the log watch first, because the call is meant to log instead of
    // failing when no state is active.
    Testing::LogWatch::Current().Expect("当前没有激活的状态，无法调用 DoBeforeStart");
    StateManager::Instance().DoBeforeStart();
    EXPECT_EQ(Testing::LogWatch::Current().Count("当前没有激活的状态，无法调用 DoBeforeStart"), 1);
}

} // namespace
