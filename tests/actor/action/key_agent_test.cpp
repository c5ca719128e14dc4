#include "action_fixture.h"
#include "actor/action/key_agent.h"
#include "actor/action/state_agent.h"
#include "map/path_move_agent.h"

#include <gtest/gtest.h>

namespace {

using ActionTesting::ActionTest;

using KeyAgentTest = ActionTest;

constexpr std::int32_t Direction = static_cast<std::int32_t>(J_KEY_BIND::DIRECTION);

TEST_F(KeyAgentTest, PressesAndReleasesCountDoublePressesWithinTheClickTime)
{
    KeyAgent keys(nullptr);
    KeyAndAction entry;
    // The first press after creation is single: both timers start at 10 s.
    entry.PressKey();
    EXPECT_EQ(entry.pressCount, 1);
    entry.pressTime += 0.1f;
    entry.releaseTime += 0.1f;
    entry.ReleaseKey();
    EXPECT_FALSE(entry.doubleClick);
    entry.pressTime += 0.05f;
    entry.releaseTime += 0.05f;
    entry.PressKey();
    EXPECT_EQ(entry.pressCount, 2);
    entry.ReleaseKey();
    EXPECT_TRUE(entry.doubleClick);
    EXPECT_EQ(entry.pressCount, 0);
    // Presses 0.2 s or more apart are single.
    entry.pressTime = 0.2f;
    entry.PressKey();
    EXPECT_EQ(entry.pressCount, 1);
}

TEST_F(KeyAgentTest, KeyConditionsHoldAtThePressOrReleaseTheyDescribe)
{
    // Click, Pressing and DoubleClick interrupts of the direction key, each to its own status.
    WriteGroup(R"(<status id="1100" animationTime="1000">
                    <break targetStatus="2001" timeQuantumEnd="200"><keyCondition type="6"/></break>
                    <break targetStatus="2002" timeQuantumEnd="200"><keyCondition type="5"/></break>
                    <break targetStatus="2003" timeQuantumEnd="200"><keyCondition type="3"/></break>
                  </status>
                  <status id="2001" animationTime="1000"/><status id="2002" animationTime="1000"/>
                  <status id="2003" animationTime="1000"/>)");

    const struct {
        const char* name;
        std::vector<float> holds; // seconds the key is held, then released, per press
        float gap;
        std::int32_t expected;
    } cases[] = {
        {"click", {0.15f}, 0.0f, 2002},
        {"held", {0.3f}, 0.0f, 2003},
        {"double", {0.1f, 0.1f}, 0.05f, 2001},
    };

    for (const auto& c : cases) {
        const std::shared_ptr<BaseActor> actor = MakeActor(1100);
        KeyAgent& keys = *actor->AgentKey;
        Step(*actor, 1);
        for (std::size_t i = 0; i < c.holds.size(); ++i) {
            keys.HandleKeyPress(Direction, VInt3(0, 0, 1000));
            keys.UpdateKeyStatus(c.holds[i]);
            if (c.holds[i] > KeyAndAction::ClickTime) {
                // On an ordinary step a held key counts as Pressing.
                Step(*actor, 1);
                break;
            }
            keys.HandleKeyRelease(Direction);
            if (i + 1 < c.holds.size()) {
                EXPECT_EQ(actor->AgentState->StatusId(), 2002) << c.name;
                actor->AgentState->ChangeActionStatus(1100, -1, true, true, false);
                Step(*actor, 1);
                keys.UpdateKeyStatus(c.gap);
            }
        }
        EXPECT_EQ(actor->AgentState->StatusId(), c.expected) << c.name;
    }
}

TEST_F(KeyAgentTest, DirectionPressesSteerAndKeysOutsideTheTableAreIgnored)
{
    WriteGroup(R"(<status id="1100" animationTime="1000"/>)");
    const std::shared_ptr<BaseActor> actor = MakeActor(1100);
    KeyAgent& keys = *actor->AgentKey;
    keys.HandleKeyPress(Direction, VInt3(1000, 0, 0));
    EXPECT_TRUE(keys.keyIsPress(Direction));
    EXPECT_EQ(actor->AgentState->_directionWanted, VInt3(1000, 0, 0));
    EXPECT_TRUE(actor->AgentPathMove->isMoving());

    for (const std::int32_t key : {-1, 2, 7}) {
        keys.HandleKeyPress(key, VInt3::zero);
        keys.HandleKeyRelease(key);
        EXPECT_FALSE(keys.keyIsPress(key)) << key;
    }

    // Switching input off releases the key first and stops the joystick movement; later presses are dropped.
    keys.SetIsCatchKey(false);
    EXPECT_FALSE(keys.keyIsPress(Direction));
    EXPECT_FALSE(actor->AgentPathMove->isMoving());
    keys.HandleKeyPress(Direction, VInt3(1000, 0, 0));
    EXPECT_FALSE(keys.keyIsPress(Direction));
    // Outside a local battle no input reaches the agent.
    keys.SetIsCatchKey(true);
    EXPECT_FALSE(keys.SendKeyPress(Direction, VInt3(0, 0, 1000)));
    EXPECT_FALSE(keys.keyIsPress(Direction));
}

} // namespace
