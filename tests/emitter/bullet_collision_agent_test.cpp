/*
 * Fires bullets at actors placed on a test stage and checks when a contact counts and what it does
 * to the bullet. A test adjusts an emitter definition, fires it from the owner, takes the flying
 * bullet and advances it in steps given in milliseconds. Most tests use piercing bullets and read
 * contacts from the pass-throughs spent, so several contacts in one update can be told apart.
 * Tests that loop over cases clear the emitters and remove their actors after each round, because
 * leftovers would add contacts to the next one.
 */
#include "actor/motion/hurt_define.h"
#include "bullet_fixture.h"
#include "emitter/bullet_collision_agent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EmitterTesting::BulletTest;
using HitResultType = DataBullet::HitResultType;

/// Bullets that pass through what they hit, so that every admitted contact spends one of a hundred pass-throughs.
class CollisionTest : public BulletTest {
protected:
    // Piercing() loads this number and Contacts() subtracts what is left from it. A test that sets
    // its own penetration_times therefore has to read BulletPenetrationTime() directly.
    static constexpr std::int32_t Passes = 100;

    void SetUp() override
    {
        BulletTest::SetUp();
        owner = OnStage(VInt3::zero, 1);
    }

    static std::shared_ptr<DataEmitter> Piercing(std::int32_t speed)
    {
        auto definition = Straight(speed);
        definition->data_bullet->hitEnemyActorResult = HitResultType::HurtPenetrate;
        definition->data_bullet->penetration_times = Passes;
        return definition;
    }

    static std::int32_t Contacts(const Bullet& bullet) { return Passes - bullet.BulletPenetrationTime(); }

    // Every bullet here is fired from this actor of team 1 at the origin; a test that changes its
    // team has to set it back.
    BattleActor* owner = nullptr;
};

TEST_F(CollisionTest, TheColliderTestsFromItsStartUpToTheUpdateThatEndsIt)
{
    OnStage(VInt3::zero, 2);
    auto definition = Piercing(0);
    definition->data_bullet->start_collider_time = 200;
    definition->data_bullet->collider_life = 300;
    // With no cooldown each update inside the collider's window adds a contact, so the count shows
    // exactly which updates tested.
    definition->data_bullet->attack_cd = 0;
    const auto emitter = Fire(definition, owner);
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);

    // The window runs from 200 to 200 + 300 = 500 ms. The updates at 200, 300, 400 and 500 count,
    // so the one that ends the collider still tests; 100 is too early and 600 too late.
    const std::int32_t contacts[] = {0, 1, 2, 3, 4, 4};
    for (std::size_t i = 0; i < std::size(contacts); ++i) {
        Step(100);
        EXPECT_EQ(Contacts(*bullet), contacts[i]) << "at " << bullet->BulletOverTime();
        EXPECT_EQ(bullet->CollisionAgent()->IsColliderOver(), bullet->BulletOverTime() >= 500);
    }
    EXPECT_EQ(bullet->CollisionAgent()->BulletShape(), nullptr);
}

TEST_F(CollisionTest, ATouchedActorCoolsDownForTheAttackCooldownExceptInTheSameUpdate)
{
    const struct {
        // The first step makes the contact at 100 ms and the second is the time since then. After
        // 999 ms the actor is still cooling down; after 1000 ms it can be touched again.
        std::vector<std::int32_t> steps;
        std::int32_t contacts;
    } cases[] = {
        {{100, 999}, 1},
        {{100, 1000}, 2},
    };

    for (const auto& c : cases) {
        BattleActor* enemy = OnStage(VInt3::zero, 2);
        // A second part of the same actor, touched in the same update, counts as well.
        HurtFrame body;
        body.frame = {CollisionFrameType::Box, 0, 50, 0, 0, 100, 100, 100};
        HurtFrame head = body;
        head.index = 1;
        const HurtFrame parts[] = {body, head};
        enemy->AgentBodyPart->ResetHurtDefines(std::span<const HurtFrame>(parts));
        auto definition = Piercing(0);
        definition->data_bullet->start_collider_time = 100;
        const auto emitter = Fire(definition, owner);
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        Step(c.steps[0]);
        // Two contacts from one actor in one update: the cooldown begun by the body must not block
        // the head in that same pass, or this would read 1.
        EXPECT_EQ(Contacts(*bullet), 2) << "both parts at 100";
        Step(c.steps[1]);
        EXPECT_EQ(Contacts(*bullet), 2 * c.contacts) << "at " << bullet->BulletOverTime();
        FlyEmitterManager::Instance().ClearEmitterList();
        stage.RemoveActor(enemy);
    }
}

TEST_F(CollisionTest, TheCommonCooldownBlocksEveryOtherActorAfterTheUpdateOfTheContact)
{
    const struct {
        bool common;
        // At 100 only the first actor is in reach. At 200 the second has arrived and counts unless
        // the cooldown is common. At 1100 both rows read 3 by different routes: with separate
        // cooldowns only the first actor is due, as the second was hit at 200; with a common one
        // both are hit in the same update, 1 + 2.
        std::vector<std::int32_t> contacts;
    } cases[] = {
        {false, {1, 2, 3}},
        {true, {1, 1, 3}},
    };

    for (const auto& c : cases) {
        BattleActor* first = OnStage(VInt3::zero, 2);
        BattleActor* second = OnStage({0, 0, 5000}, 2);
        auto definition = Piercing(0);
        definition->data_bullet->start_collider_time = 100;
        definition->data_bullet->SetIsCommonAttackCD(c.common);
        const auto emitter = Fire(definition, owner);
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        Step(100);
        EXPECT_EQ(Contacts(*bullet), c.contacts[0]) << c.common;
        second->SetPosition(VInt3::zero);
        Step(100);
        EXPECT_EQ(Contacts(*bullet), c.contacts[1]) << c.common << " at 200";
        Step(900);
        EXPECT_EQ(Contacts(*bullet), c.contacts[2]) << c.common << " at 1100";
        FlyEmitterManager::Instance().ClearEmitterList();
        stage.RemoveActor(first);
        stage.RemoveActor(second);
    }
}

TEST_F(CollisionTest, HitResultsDecideWhatAContactDoesToTheBullet)
{
    // Enemy and friendly results differ in every row, so the outcome shows which of the two was
    // applied. The penetration of 5 in the hurt-disappear rows shows that such a bullet ends with
    // pass-throughs to spare.
    const struct {
        const char* name;
        std::int32_t team;
        HitResultType enemy, friendly;
        std::int32_t penetration;
        bool corpseFlag, dead;
        bool forcedOver, hit;
    } cases[] = {
        {"disappear ends at the first contact, unhit", 2, HitResultType::Disappear, HitResultType::Ignore, 1, false,
         false, true, false},
        {"hurt-disappear hits and ends", 2, HitResultType::HurtDisappear, HitResultType::Ignore, 5, false, false, true,
         true},
        // Without a team (-1) the owner's group check lets everyone through, and a teamless actor is a friend.
        {"an ignored friend is not hit", -1, HitResultType::HurtDisappear, HitResultType::Ignore, 5, false, false,
         false, false},
        {"a friend is hit by the friendly result", -1, HitResultType::Ignore, HitResultType::HurtDisappear, 5, false,
         false, true, true},
        {"a corpse is passed by", 2, HitResultType::HurtDisappear, HitResultType::Ignore, 5, false, true, false, false},
        // The emitter rejects dead actors whatever the bullet's corpse flag says; the contact still ends the bullet.
        {"a corpse with the flag", 2, HitResultType::HurtDisappear, HitResultType::Ignore, 5, true, true, true, false},
    };

    for (const auto& c : cases) {
        BattleActor* other = OnStage({0, 0, 0}, c.team);
        // The friend rows need both sides without a team, so the owner gives up its team as well
        // for that round.
        owner->TeamId = c.team == -1 ? -1 : 1;
        if (c.dead) {
            other->SetDie(true, nullptr, nullptr, false);
        }
        auto definition = Straight(0);
        DataBullet& data = *definition->data_bullet;
        data.hitEnemyActorResult = c.enemy;
        data.hitFriendActorResult = c.friendly;
        data.penetration_times = c.penetration;
        data.isHitPerformance = true;
        data.SetIsCanAttackCropse(c.corpseFlag);
        const auto emitter = Fire(definition, owner);
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        // The bullet has speed 0 and starts on top of the other actor, so a single step is enough
        // for the contact.
        Step(50);
        EXPECT_EQ(bullet->IsForceOver(), c.forcedOver) << c.name;
        EXPECT_EQ(bullet->IsHitTarget(), c.hit) << c.name;
        FlyEmitterManager::Instance().ClearEmitterList();
        stage.RemoveActor(other);
        owner->TeamId = 1;
    }
}

// At speed 2000 the bullet covers 1000 in a 50 ms step and meets one enemy per step, at z 1000,
// 2000 and 3000. Its count of 3 includes the contact that ends it: 2, 1, then 0 and over.
TEST_F(CollisionTest, PenetrationPassesTwoEnemiesAndEndsAtTheThird)
{
    for (int i = 1; i <= 3; ++i) {
        OnStage({0, 0, 1000 * i}, 2);
    }
    auto definition = Piercing(2000);
    definition->data_bullet->penetration_times = 3;
    const auto emitter = Fire(definition, owner);
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);

    const struct {
        std::int32_t left;
        bool over;
    } steps[] = {{2, false}, {1, false}, {0, true}};

    for (const auto& s : steps) {
        Step(50);
        EXPECT_EQ(bullet->BulletPenetrationTime(), s.left) << "at z " << bullet->Position().z;
        EXPECT_EQ(bullet->IsForceOver(), s.over) << "at z " << bullet->Position().z;
    }
}

TEST_F(CollisionTest, ABrokenPartIsPassedByWhileTheOthersStayHittable)
{
    BattleActor* enemy = OnStage(VInt3::zero, 2);
    HurtFrame body;
    body.frame = {CollisionFrameType::Box, 0, 50, 0, 0, 100, 100, 100};
    HurtFrame far = body;
    far.index = 1;
    // Frame values are a tenth of stage units: z 5000 here becomes 50000 in the position checked
    // below, and y 50 becomes 500.
    far.frame.z = 5000;
    const HurtFrame parts[] = {body, far};
    enemy->AgentBodyPart->ResetHurtDefines(std::span<const HurtFrame>(parts));
    enemy->AgentBodyPart->HurtDefineList()[0]->PartBroken();
    EXPECT_EQ(enemy->AgentBodyPart->HurtDefineList()[1]->Position(), VInt3(0, 500, 50000));

    auto definition = Piercing(10000);
    // Without a cooldown, the missing contact in the first step can only be due to the broken
    // part.
    definition->data_bullet->attack_cd = 0;
    const auto emitter = Fire(definition, owner);
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    Step(50);
    EXPECT_EQ(Contacts(*bullet), 0) << "the broken part at the launch point";
    // Speed 10000 moves 5000 a step, so nine more steps bring the bullet from 5000 to 50000, the
    // centre of the far part.
    for (int i = 0; i < 9; ++i) {
        Step(50);
    }
    EXPECT_EQ(Contacts(*bullet), 1) << "the far part, swept through on the way";
}

TEST_F(CollisionTest, ASweptBoxHitsWhatItPassedInOneUpdate)
{
    OnStage({0, 0, 1000}, 2, 20);
    auto definition = Piercing(4000);
    definition->data_bullet->collider_range_param3 = 50;
    const auto emitter = Fire(definition, owner);
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    // One step goes from 0 to 2000. Where it stops, the 500 box alone covers 1750 to 2250, beyond
    // the enemy's centre at 1000; swept over the move it covers -250 to 2250, so the enemy is
    // inside.
    Step(50);
    ASSERT_EQ(bullet->Position(), VInt3(0, 0, 2000));
    EXPECT_EQ(bullet->DeltaMove(), 2000);
    EXPECT_EQ(Contacts(*bullet), 1) << "a 500 box that moved 2000 is 2500 long and reaches back over the enemy";
}

} // namespace
