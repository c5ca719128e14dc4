/*
 * Fires bullets over the test's stage, advances them in whole logic steps and checks their
 * movement, clock, pauses and end. Fire launches the first bullets and hands the emitter to the
 * manager, Flying picks up the bullet, and Step moves the manager on. The bullet pointer has to be
 * taken before the steps, because Flying lists only bullets their mouth still holds. The manager
 * is shared by the cases of a test, so loops clear its emitter list before the next round.
 */
#include "bullet_fixture.h"
#include "emitter/bullet_trail_agent.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using EmitterTesting::BulletTest;

TEST_F(BulletTest, StraightBulletsMoveByTheirSpeedAtTheBulletTime)
{
    // Speeds are hundredths of a unit per second, while positions and moves are thousandths of a
    // unit. A speed of 500 is 5 units per second, and 5 x 0.05 s = 0.25 units, or 250.
    const struct {
        std::int32_t speed, accelerated;
        std::int32_t z, deltaMove;
    } cases[] = {
        {500, 0, 250, 250},
        // At a bullet time of 50 ms the speed is 5 + 2 x 0.05 = 5.1 units per second.
        {500, 200, 255, 255},
        {0, 0, 0, 0},
    };

    for (const auto& c : cases) {
        auto definition = Straight(c.speed);
        definition->data_bullet->accelerated = c.accelerated;
        const auto emitter = Fire(definition, Actor());
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        Step(50);
        EXPECT_EQ(bullet->Position(), VInt3(0, 0, c.z)) << c.speed << " " << c.accelerated;
        EXPECT_EQ(bullet->DeltaMove(), c.deltaMove) << c.speed << " " << c.accelerated;
        // Without this the emitter of the finished case would stay in the manager and be stepped
        // along with the next one.
        FlyEmitterManager::Instance().ClearEmitterList();
    }
}

// Twenty steps of 50 ms make 1000 ms, so the speed is 5 + 2 x 1 = 7 units per second, whatever the
// step length was.
TEST_F(BulletTest, AcceleratedSpeedComesFromTheWholeBulletTime)
{
    auto definition = Straight(500);
    definition->data_bullet->accelerated = 200;
    const auto emitter = Fire(definition, Actor());
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    for (int i = 0; i < 20; ++i) {
        Step(50);
    }
    ASSERT_EQ(bullet->BulletOverTime(), 1000);
    VFactor speed;
    // GetVelocity returns the vector in thousandths and writes the plain speed in units through
    // its argument, so `speed` is meaningful only after this call.
    EXPECT_EQ(bullet->TrailAgent()->GetVelocity(speed), VInt3(0, 0, 7000));
    EXPECT_EQ(speed, 7);
}

// The life check is strict: a bullet time equal to the life time still counts as alive, and the
// first millisecond past it ends the bullet.
TEST_F(BulletTest, LifeEndsAfterTheLifeTimeAndTheMouthRemovesTheBullet)
{
    auto definition = Straight(0);
    definition->data_bullet->life_time = 1000;
    const auto emitter = Fire(definition, Actor());
    // This shared pointer keeps the bullet readable after the mouth has dropped it.
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    Step(500);
    Step(500);
    EXPECT_EQ(bullet->BulletOverTime(), 1000);
    EXPECT_FALSE(bullet->IsLifeOver());
    EXPECT_FALSE(bullet->IsDestroy());
    // One step does everything: the clock reaches 1001, the mouth removes the bullet, and the
    // emitter ends too, since Straight gives its mouth a life of 0.
    Step(1);
    EXPECT_TRUE(bullet->IsDestroy()) << "1001 ms is past a life of 1000";
    EXPECT_FALSE(bullet->BulletGO());
    EXPECT_TRUE(emitter->IsDestroy()) << "its one mouth had no life left and no bullet";
}

// The pause is measured in real step time, the bullet clock in scaled time. At rate 50 with steps
// of 33 ms the clock gains 16 a step (16.5 cut down), and the pause of 100 ms ends in the fourth
// step, at 132 ms. The fifth step counts in full: 64 + 33 = 97.
TEST_F(BulletTest, HitPausesScaleOrFreezeTheClockForTheirUnscaledLength)
{
    const struct {
        std::int32_t rate, step;
        std::vector<std::int32_t> times;
    } cases[] = {
        // The step in which the pause ends is still scaled (or frozen).
        {0, 50, {0, 0, 50}},
        {50, 50, {25, 50, 100}},
        {50, 33, {16, 32, 48, 64, 97}},
    };

    for (const auto& c : cases) {
        auto definition = Straight(0);
        definition->data_bullet->pauseFrameTime = 100;
        definition->data_bullet->pauseSpeedRate = c.rate;
        const auto emitter = Fire(definition, Actor());
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        bullet->PauseFrame();
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            Step(c.step);
            EXPECT_EQ(bullet->BulletOverTime(), c.times[i]) << "rate " << c.rate << " step " << i;
            // The guard keeps the extra hit inside the running pause; after its end the same call
            // would ask for a new one.
            if (bullet->IsPausing()) {
                // A second hit during the pause neither restarts nor lengthens it.
                bullet->PauseFrame();
            }
        }
        EXPECT_FALSE(bullet->IsPausing());
        FlyEmitterManager::Instance().ClearEmitterList();
    }
}

// The cooldown runs from the start of the pause and in real time, even while a rate of 0 freezes
// the bullet clock. After the first step 200 - 50 = 150 ms are left.
TEST_F(BulletTest, APauseCooldownRefusesTheNextPause)
{
    auto definition = Straight(0);
    definition->data_bullet->pauseFrameTime = 50;
    definition->data_bullet->pauseFrameCD = 200;
    definition->data_bullet->pauseSpeedRate = 0;
    const auto emitter = Fire(definition, Actor());
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    bullet->PauseFrame();
    Step(50);
    ASSERT_FALSE(bullet->IsPausing());
    bullet->PauseFrame();
    EXPECT_FALSE(bullet->IsPausing()) << "150 ms of cooldown are left";
    // Three more steps bring the total to exactly 200 ms, which is already enough for the next
    // pause.
    Step(50);
    Step(50);
    Step(50);
    bullet->PauseFrame();
    EXPECT_TRUE(bullet->IsPausing());
}

TEST_F(BulletTest, DirectionPassThroughsAndDefinitionsOfABareBullet)
{
    // Built without emitter or mouth: the argument is the bullet index, and the mouth index stays
    // at -1.
    Bullet bullet(3);
    EXPECT_EQ(bullet.BulletIndex(), 3);
    EXPECT_EQ(bullet.MouthIndex(), -1);
    // A zero vector has no direction to normalise, so the heading must still be a valid forward
    // afterwards.
    bullet.SetForward(VInt3::zero);
    EXPECT_EQ(bullet.Forward(), VInt3(0, 0, 1000));
    bullet.SetForward({0, 0, 5});
    EXPECT_EQ(bullet.Forward(), VInt3(0, 0, 1000));
    // Headings are normalised to a length of 1000: (3, 0, 4) has length 5, giving 3000 / 5 = 600
    // and 4000 / 5 = 800.
    bullet.SetForward({3, 0, 4});
    EXPECT_EQ(bullet.Forward(), VInt3(600, 0, 800));

    // With two pass-throughs the first call returns true and the second uses up the last one,
    // returns false and forces the end.
    bullet.SetBulletPenetrationTime(2);
    EXPECT_TRUE(bullet.OnPenetration());
    EXPECT_FALSE(bullet.IsForceOver());
    EXPECT_FALSE(bullet.OnPenetration()) << "the last pass-through";
    EXPECT_TRUE(bullet.IsForceOver());

    auto definition = std::make_shared<DataBullet>();
    bullet.ReplaceBulletData(definition);
    // The refused null replacement logs this line and leaves the earlier definition in place.
    Testing::LogWatch::Current().Expect("尝试替换子弹的数据，但是目标数据为空！");
    bullet.ReplaceBulletData(nullptr);
    EXPECT_EQ(bullet.BulletData(), definition);
}

// The launch inside Fire replaces the 5000 set by Straight in the definition itself. Bullet and
// emitter point at the same object, so whoever else uses that definition sees the new life time as
// well.
TEST_F(BulletTest, ALaunchThatTakesTheEffectLifeWritesTheSharedDefinition)
{
    auto definition = Straight(0);
    definition->data_bullet->collider_life = 500;
    definition->data_bullet->start_collider_time = 200;
    definition->data_bullet->SetIsUseVFXDataLifeTime(true);
    const auto emitter = Fire(definition, Actor());
    EXPECT_EQ(definition->data_bullet->life_time, 3700);
    EXPECT_EQ(Flying(*emitter).at(0)->BulletData(), definition->data_bullet);
}

TEST_F(BulletTest, ABulletWhoseFollowedActorDiesEndsAfterOneLastMoveWithoutHitting)
{
    BattleActor* owner = OnStage(VInt3::zero, 1);
    BattleActor* enemy = OnStage({0, 0, 300}, 2);
    // 2000 is 20 units per second, so the single 200 ms step covers 4 units and runs past the
    // enemy standing 0.3 units ahead.
    auto definition = Straight(2000);
    definition->SetIsBulletFollowSelf(true);
    definition->SetIsBulletFollowSelfRotate(false);
    // The step also runs past this start time, so a late collider start alone does not explain the
    // missing hit.
    definition->data_bullet->start_collider_time = 100;
    const auto emitter = Fire(definition, owner);
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    ASSERT_EQ(emitter->InheritWUnit(), owner);

    // The owner dies after the launch and before the step, so it is the bullet's own update that
    // finds its followed actor dead.
    owner->SetDie(true, nullptr, nullptr, false);
    Step(200);
    EXPECT_TRUE(bullet->IsForceOver());
    EXPECT_TRUE(bullet->IsDestroy()) << "removed by the mouth right after that update";
    EXPECT_EQ(bullet->Position(), VInt3(0, 0, 4000)) << "it still moved once";
    EXPECT_TRUE(emitter->CurFrameHits().empty());
    EXPECT_FALSE(bullet->IsHitTarget()) << "the enemy it passed was not hit";
    EXPECT_FALSE(enemy->IsDie());
}

// The bullet has no speed, so its whole change of place comes from the owner. The offset of 1000
// along the owner's forward points along x after the turn: 5000 + 1000 = 6000.
TEST_F(BulletTest, ABulletFollowingItsOwnerKeepsItsPlaceInTheOwnersFrame)
{
    BattleActor* owner = Actor(VInt3::zero);
    auto definition = Straight(0);
    definition->SetIsBulletFollowSelf(true);
    definition->emitterPosOffset = {0, 0, 1000};
    const auto emitter = Fire(definition, owner);
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    ASSERT_EQ(bullet->Position(), VInt3(0, 0, 1000));

    owner->SetPosition({5000, 0, 0});
    owner->SetForward({1000, 0, 0});
    Step(50);
    EXPECT_EQ(bullet->Position(), VInt3(6000, 0, 0)) << "one unit ahead of the turned owner";
    EXPECT_EQ(bullet->Forward(), VInt3(1000, 0, 0)) << "and turned with it";
}

TEST_F(BulletTest, AForcedEndIsAnnouncedOnceForBothOfItsProduceEvents)
{
    for (const int produceType : {2, 5}) {
        // Each round loads a table with the same ids into a new manager, so the reference must be
        // taken after the old instance is gone.
        FlyEmitterManager::DestroyInstance();
        FlyEmitterManager& manager = FlyEmitterManager::Instance();
        ASSERT_TRUE(manager.Load(std::string_view(R"(<root>
            <emitter id="1" type="1" face_type="1" emitter_num="1" produce_type=")" +
                                                  std::to_string(produceType) + R"(" emitter_produce="2">
              <bullet type="1" lift_time="5000" play_life="5000" life="5000"/></emitter>
            <emitter id="2" type="1" face_type="1" emitter_num="0"><bullet/></emitter></root>)"),
                                 FlyEmitterManager::GetRoleEmitterId(2, 5)));
        // The role numbers 2 and 5 must match those given to Load, and 1 is the emitter id in the
        // table. That emitter names emitter 2 as the one to produce.
        const auto emitter = Fire(manager.GetEmitterTable(2, 5, 1), Actor());
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        // The produced emitter is queued during this call, before any step, and carries the ended
        // bullet with it.
        bullet->ForceOver();
        ASSERT_EQ(manager.WaitingEmitters().size(), 1u) << produceType;
        EXPECT_EQ(manager.WaitingEmitters()[0]->InheritBullet(), bullet);
        // This step also takes the waiting emitter in, so the list is empty before the second
        // ForceOver and a repeated announcement would show.
        Step(50);
        EXPECT_TRUE(bullet->IsDestroy()) << "removed at the life check after its update";
        bullet->ForceOver();
        EXPECT_TRUE(manager.WaitingEmitters().empty()) << produceType << ": announced once";
        manager.ClearEmitterList();
    }
}

} // namespace
