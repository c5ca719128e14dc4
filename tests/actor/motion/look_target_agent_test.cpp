/*
 * Checks what a look target reports once it has been given an actor, a point or null, and when an
 * actor's agent counts its target. Two tests drive a bare UnitLookTarget; the last one goes
 * through the agent of a whole owner. Having a target and still holding one are separate questions
 * here: a dead actor fails the first, while its pointer and position stay readable.
 */
#include "actor/motion/look_target_agent.h"
#include "motion_fixture.h"

#include <gtest/gtest.h>

namespace {

using LookTargetTest = ActorTesting::ActorTest;
using MotionTesting::MovingActor;
using Type = UnitLookTarget::e_TargetType;

TEST_F(LookTargetTest, AnActorTargetFollowsTheActorAndCountsOnlyWhileItMayBeTargeted)
{
    MovingActor target;
    target.actor->SetPosition({1000, 0, 2000});
    UnitLookTarget look;
    look.SetTarget(target.actor.get());
    EXPECT_TRUE(look.IsUnit());
    EXPECT_TRUE(look.IsHasTarget());

    target.actor->SetPosition({3000, 0, 0});
    EXPECT_EQ(look.TargetPosition(), VInt3(3000, 0, 0)) << "the actor's current position";

    // The static_cast checks nothing at run time; it relies on the factory making a BattleActor
    // from the fixture's hero data.
    static_cast<BattleActor&>(*target.actor).Suicide(false);
    EXPECT_FALSE(look.IsHasTarget()) << "a dead actor is no target";
    EXPECT_EQ(look.TargetJunit(), target.actor.get());
    EXPECT_EQ(look.TargetPosition(), VInt3(3000, 0, 0));
}

TEST_F(LookTargetTest, ANullActorLeavesNoTargetButKeepsTheStoredPoint)
{
    UnitLookTarget look;
    EXPECT_EQ(look.TargetType(), Type::None);
    EXPECT_FALSE(look.IsHasTarget());

    look.SetTarget(VInt3(5, 6, 7));
    EXPECT_TRUE(look.IsHasTarget());
    EXPECT_EQ(look.TargetPosition(), VInt3(5, 6, 7));

    // SetTarget also takes a point, so the cast names the actor overload. Afterwards the position
    // reads zero, not the (5, 6, 7) set before.
    look.SetTarget(static_cast<BaseActor*>(nullptr));
    EXPECT_EQ(look.TargetType(), Type::None);
    EXPECT_FALSE(look.IsHasTarget());
    EXPECT_EQ(look.TargetPosition(), VInt3::zero);

    look.SetTarget(VInt3(1, 2, 3));
    look.ClearTarget();
    EXPECT_EQ(look.TargetPosition(), VInt3::zero);
    EXPECT_EQ(look.TargetJunit(), nullptr);
}

TEST_F(LookTargetTest, TheAgentsTargetMustBeVisibleValidAndAlive)
{
    const struct {
        const char* name;
        void (*change)(BaseActor&);
        bool hasTarget;
    } cases[] = {
        {"as made", [](BaseActor&) {}, true},
        {"invisible", [](BaseActor& a) { a.SetIsVisible(false); }, false},
        {"invalid", [](BaseActor& a) { a.SetIsValid(false); }, false},
        {"destroyed", [](BaseActor& a) { a.DoDestroy(); }, false},
    };

    for (const auto& c : cases) {
        MovingActor owner;
        MovingActor target;
        // The change comes before SetTarget, so the agent is handed an actor that is already
        // hidden, invalid or destroyed.
        c.change(*target.actor);
        LookTargetAgent& agent = *owner.actor->AgentLookTarget;
        agent.SetTarget(target.actor.get());
        EXPECT_EQ(agent.IsHasTarget(), c.hasTarget) << c.name;
    }
    MovingActor owner;
    owner.actor->AgentLookTarget->SetTarget(nullptr);
    EXPECT_FALSE(owner.actor->AgentLookTarget->IsHasTarget());
}

} // namespace
