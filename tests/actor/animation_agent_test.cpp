/*
 * Checks an actor's animation agent against small in-memory models, reading the results from the
 * animators and from bone positions. The tests build a model, hand its root to the actor and then
 * play clips through the agent. The clips move a bone linearly from 0 to 1 over one second, so a
 * bone coordinate reads directly as clip time in seconds: x for Idle, y for Run.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/animation_agent.h"
#include "actor_fixture.h"

#include <gtest/gtest.h>

namespace {

class AnimationAgentTest : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(1, 1));
        // A raw pointer into the actor, so it is valid only while `actor` keeps its agent.
        agent = actor->AgentAnimation.get();
    }

    std::shared_ptr<BaseActor> actor;
    AnimationAgent* agent = nullptr;
};

TEST_F(AnimationAgentTest, SpeedPlaysTheClipWindowInTheAnimationTime)
{
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);

    // The speed is the window's share of the clip length divided by the animation time: 60 % of
    // 1000 ms is 600 ms, played in 300 ms, gives 2. Likewise 500 ms over 2000 ms gives 0.25.
    const struct {
        std::int32_t aniTime, start, end, clipLength;
        float speed;
    } cases[] = {{300, 20, 80, 1000, 2.0f}, {1000, 0, 100, 1000, 1.0f}, {2000, 0, 100, 500, 0.25f}};

    for (const auto& c : cases) {
        agent->PlayAnimation("Run", c.aniTime, c.start, c.end, 0, c.clipLength);
        EXPECT_FLOAT_EQ(agent->AnimSpeed(), c.speed);
        EXPECT_FLOAT_EQ(model.animator->Speed(), c.speed);
    }
    // An animation time of 0 or an empty clip leaves the previous clip at its previous speed.
    agent->PlayAnimation("Idle", 0, 0, 100, 0, 1000);
    agent->PlayAnimation("", 100, 0, 100, 0, 1000);
    EXPECT_FLOAT_EQ(model.animator->Speed(), 0.25f);
    // An update of zero seconds lets the state be read without moving the clip on. The length
    // checked below is still 500, from the last accepted call, and not the 1000 of the two ignored
    // ones.
    agent->ForceUpdateAnimator(0.0f);
    EXPECT_EQ(model.animator->CurrentState(0).name, "Run");
    EXPECT_EQ(agent->LastAnimationClipLength(), 500);
}

TEST_F(AnimationAgentTest, HitStopAndPauseHoldTheControllersSpeed)
{
    ActorTesting::Model model({"Idle", "Run"});
    actor->SetModelSceneNode(model.root);
    ASSERT_EQ(agent->WeaponController().Get(), model.weaponAnimator.Get());

    // The percentage becomes a speed by dividing by 100, so 1 gives 0.01. Zero and negative values
    // give 0.001 instead of a full stop.
    const struct {
        std::int32_t percent;
        float speed;
    } stops[] = {{0, 0.001f}, {50, 0.5f}, {-5, 0.001f}, {1, 0.01f}};

    // The stops follow each other without an end between them, and each replaces the one before.
    // The last leaves 0.01 in force, which the check after the loop relies on.
    for (const auto& s : stops) {
        agent->BeginStaight(s.percent);
        EXPECT_FLOAT_EQ(model.animator->Speed(), s.speed) << s.percent;
        EXPECT_FLOAT_EQ(model.weaponAnimator->Speed(), s.speed) << s.percent;
    }
    agent->PlayAnimation("Run", 300, 20, 80, 0, 1000);
    EXPECT_FLOAT_EQ(agent->AnimSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(model.animator->Speed(), 0.01f) << "the new speed waits for the end of hit-stop";
    agent->EndStaight();
    EXPECT_FLOAT_EQ(model.animator->Speed(), 2.0f);

    agent->SetIsPause(true);
    // A speed set during a pause is only remembered; the animator stays at 0 until the pause ends.
    agent->SetAnimationSpeed(3.0f);
    EXPECT_FLOAT_EQ(model.animator->Speed(), 0.0f);
    agent->SetIsPause(false);
    EXPECT_FLOAT_EQ(model.animator->Speed(), 3.0f);

    agent->SetEnterPoseTime();
    EXPECT_FLOAT_EQ(model.animator->Speed(), 0.001f);
    // The reset returns to 2, the speed worked out for the clip played above, and not to the 3 set
    // by hand.
    agent->ResetAnimationSpeed();
    EXPECT_FLOAT_EQ(model.animator->Speed(), 2.0f);
}

TEST_F(AnimationAgentTest, WeaponWithoutTheStateIsLeftAloneAndTheAnswerForgottenWithTheModel)
{
    ActorTesting::Model first({"Idle"});
    actor->SetModelSceneNode(first.root);
    agent->PlayAnimation("Run", 1000, 0, 100, 0, 1000);
    agent->ForceUpdateAnimator(0.5f);
    EXPECT_EQ(first.weaponAnimator->CurrentState(0).name, "Idle");
    EXPECT_NEAR(first.weaponBone->LocalPosition().x, 0.5f, 1e-5f) << "still advanced in its own state";
    EXPECT_NEAR(first.bone->LocalPosition().y, 0.5f, 1e-5f);

    // A new model whose weapon has the state: the old model's answer must not be reused.
    ActorTesting::Model second({"Idle", "Run"});
    actor->SetModelSceneNode(second.root);
    agent->PlayAnimation("Run", 1000, 0, 100, 0, 1000);
    agent->ForceUpdateAnimator(0.25f);
    EXPECT_EQ(second.weaponAnimator->CurrentState(0).name, "Run");
    EXPECT_NEAR(second.weaponBone->LocalPosition().y, 0.25f, 1e-5f);
}

TEST_F(AnimationAgentTest, BlendCrossFadesUnlessATransitionRuns)
{
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);
    agent->PlayAnimation("Idle", 1000, 0, 100, 0, 1000);
    agent->ForceUpdateAnimator(0.1f);
    // The blend lasts 0.2 s, so the update of 0.1 s that follows ends halfway through it.
    agent->PlayAnimation("Run", 1000, 0, 100, 200, 1000);
    agent->ForceUpdateAnimator(0.1f);
    EXPECT_TRUE(model.animator->IsInTransition(0)) << "200 ms of a 1000 ms clip";
    agent->PlayAnimation("Idle", 1000, 0, 100, 200, 1000);
    agent->ForceUpdateAnimator(0.0f);
    EXPECT_FALSE(model.animator->IsInTransition(0)) << "started at once";
    EXPECT_EQ(model.animator->CurrentState(0).name, "Idle");
}

TEST_F(AnimationAgentTest, PlaybackModelRunsTheWindowBackwardsAndHoldsTheFirstFrame)
{
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);
    agent->SetIsInPlayBackModel(true);
    // 20 % to 80 % of 1000 ms over 300 ms: speed 2, starting at 0.8 s.
    agent->PlayAnimation("Run", 300, 20, 80, 0, 1000);
    // Position and pose are already right here, before any update has run.
    EXPECT_NEAR(agent->CurAnimationTime(), 0.8f, 1e-6f);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.8f, 1e-5f);
    // 100 ms at speed 2 takes 0.2 s off the clip time, from 0.8 to 0.6.
    agent->DoUpdate(100);
    EXPECT_NEAR(agent->CurAnimationTime(), 0.6f, 1e-5f);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.6f, 1e-5f);
    // 500 ms at speed 2 would take off 1.0 s with only 0.6 left, so the time stops at 0. That is
    // the start of the clip, not the 20 % where the window begins.
    agent->DoUpdate(500);
    EXPECT_EQ(agent->CurAnimationTime(), 0.0f);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimationAgentTest, DisabledAgentNeitherPlaysNorAdvances)
{
    ActorTesting::Model model;
    actor->SetModelSceneNode(model.root);
    agent->PlayAnimation("Run", 1000, 0, 100, 0, 1000);
    agent->SetAnimatorEnable(false);
    agent->DoUpdate(300);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.0f, 1e-5f);
    EXPECT_FALSE(model.animator->Enabled()) << "the engine does not advance it after binding";
    // The clip requested before disabling is still the one that plays. The 300 ms passed while
    // disabled are not made up, so the bone ends at 0.3 and not 0.6.
    agent->SetAnimatorEnable(true);
    agent->DoUpdate(300);
    EXPECT_NEAR(model.bone->LocalPosition().y, 0.3f, 1e-5f);
}

} // namespace
