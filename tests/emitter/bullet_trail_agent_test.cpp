#include "bullet_fixture.h"
#include "emitter/bullet_trail_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EmitterTesting::BulletTest;

using BulletTrailTest = BulletTest;

// A bullet of `type` under an emitter of the same family, standing still unless `speed` moves it.
std::shared_ptr<DataEmitter> Family(DataBullet::BulletType type, std::int32_t speed = 0)
{
    auto definition = BulletTest::Straight(speed);
    definition->data_bullet->type = type;
    definition->data_bullet->hitGroundResult = DataBullet::HitResultType::Ignore;
    return definition;
}

TEST_F(BulletTrailTest, APlainParabolaTakesItsVerticalSpeedFromTheWholeTimeAndSwitchesGravityAfterTheApex)
{
    auto definition = Family(DataBullet::BulletType::Parabola);
    definition->type = DataEmitter::EmitterType::Parabola;
    definition->data_bullet->parabola_velocity_y = 1000;
    definition->data_bullet->downGravity = 2000;
    const auto emitter = Fire(definition, Actor());
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    const BulletTrailAgent& trail = *bullet->TrailAgent();

    for (int i = 0; i < 10; ++i) {
        Step(50);
    }
    // g = 980, gt = 500 x 980 / 1000 = 490, vy = (1000 - 490) x 10.
    EXPECT_EQ(trail.LastSpeed(), VInt3(0, 5100, 0));
    EXPECT_EQ(bullet->Forward(), VInt3(0, 0, 1000)) << "the collider keeps the launch heading";

    const struct {
        std::int32_t time;
        VFactor gravity;
        std::int32_t vy;
    } steps[] = {
        {550, {980, 100}, 4610},
        // 1050 x 980 / 1000 rounds to 1029: the first falling step still used the rising gravity.
        {1050, {980, 100}, -290},
        // Falling now: 1100 x 2000 / 1000 = 2200.
        {1100, {2000, 100}, -12000},
    };

    for (const auto& s : steps) {
        while (bullet->BulletOverTime() < s.time) {
            Step(50);
        }
        EXPECT_EQ(trail.Gravity(), s.gravity) << s.time;
        EXPECT_EQ(trail.LastSpeed().y, s.vy) << s.time;
    }
}

TEST_F(BulletTrailTest, AnAimedParabolaSolvesItsLaunchSpeedOrLaunchesFlatWithoutAFlightTime)
{
    const struct {
        VInt3 target;
        std::int32_t speed, accelerated;
        VFactor launch;
        const char* warning;
    } cases[] = {
        // 10 units at 10 units per second take 1 s: 2 / 1 + 9.8 x 1 / 2.
        {{0, 2000, 10000}, 1000, 0, {69, 10}, nullptr},
        // Straight above: no horizontal distance, no flight time.
        {{0, 2000, 0}, 1000, 0, {0, 1}, "An aimed parabola has no flight time"},
        // No speed and no acceleration: the flight never ends.
        {{0, 2000, 10000}, 0, 0, {0, 1}, "An aimed parabola has no flight time"},
    };

    for (const auto& c : cases) {
        auto definition = Family(DataBullet::BulletType::Parabola_Aim, c.speed);
        definition->face_type = DataEmitter::FaceType::Self;
        definition->data_bullet->accelerated = c.accelerated;
        BattleActor* target = Actor(c.target);
        if (c.warning != nullptr) {
            Testing::LogWatch::Current().Expect(c.warning, Engine::LogChannel::Warning);
        }
        const auto emitter = Fire(definition, Actor(), target);
        const BulletTrailAgent& trail = *Flying(*emitter).at(0)->TrailAgent();
        EXPECT_EQ(trail.VelocityStartY(), c.launch) << c.target.y << " " << c.target.z << " speed " << c.speed;
        FlyEmitterManager::Instance().ClearEmitterList();
    }
    Testing::LogWatch::Current().Expect("抛物线没有目标", Engine::LogChannel::Warning);
    const auto lone = Fire(Family(DataBullet::BulletType::Parabola_Aim, 1000), Actor());
    EXPECT_EQ(Flying(*lone).at(0)->TrailAgent()->VelocityStartY(), VFactor(0, 1));
}

TEST_F(BulletTrailTest, AnAimedParabolaLandsOnItsTarget)
{
    auto definition = Family(DataBullet::BulletType::Parabola_Aim, 1000);
    const auto emitter = Fire(definition, Actor(), Actor({0, 2000, 10000}));
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    for (int i = 0; i < 20; ++i) {
        Step(50);
    }
    // Each step flies with the vertical speed at its end, so after the second of flight the bullet is over the target
    // a quarter of a unit low: the sum of (6900 - 490 k) / 20 for k = 1..20, each rounded.
    EXPECT_EQ(bullet->Position(), VInt3(0, 1757, 10000));
}

TEST_F(BulletTrailTest, HomingTurnsByAtMostTheLimitAtTheFollowTimes)
{
    auto definition = Straight(0);
    DataBullet& data = *definition->data_bullet;
    data.follow_count = 3;
    data.start_follow_time = 100;
    data.follow_space_time = 100;
    data.follow_max_angle = -30;
    const auto emitter = Fire(definition, Actor(), Actor({10000, 0, 0}));
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);

    // Corrections need a bullet time strictly past the follow time: 150, then 300, then 450.
    const struct {
        std::int32_t time;
        VInt3 forward;
    } steps[] = {
        {100, {0, 0, 1000}},  {150, {500, 0, 866}}, {250, {500, 0, 866}}, {300, {866, 0, 500}},
        {400, {866, 0, 500}}, {450, {1000, 0, 0}},  {1000, {1000, 0, 0}},
    };

    for (const auto& s : steps) {
        while (bullet->BulletOverTime() < s.time) {
            Step(50);
        }
        EXPECT_EQ(bullet->Forward(), s.forward) << s.time;
    }
    EXPECT_EQ(bullet->TrailAgent()->FollowCount(), 0);
}

TEST_F(BulletTrailTest, HomingTurnsAtLeastOneDegreeAndFreeTurningPointsStraightAtTheTarget)
{
    const struct {
        bool freeTurn;
        std::int32_t maxAngle;
        VInt3 target, forward;
    } cases[] = {
        // 0.3 degrees off still turns one degree.
        {false, 30, {52, 0, 10000}, {17, 0, 1000}},
        // Turning in the plane flattens the direction; even a target dead ahead costs a degree, turned the way a
        // cross product of 0 points.
        {false, 30, {0, 5000, 10000}, {-17, 0, 1000}},
        {true, 0, {0, 3000, 4000}, {0, 600, 800}},
        {true, 200, {0, 3000, 4000}, {0, 600, 800}},
    };

    for (const auto& c : cases) {
        auto definition = Straight(0);
        DataBullet& data = *definition->data_bullet;
        data.follow_count = 1;
        data.follow_max_angle = c.maxAngle;
        data.SetIsRotateFollowY(c.freeTurn);
        const auto emitter = Fire(definition, Actor(), Actor(c.target));
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        Step(50);
        EXPECT_EQ(bullet->Forward(), c.forward) << c.freeTurn << " " << c.maxAngle;
        FlyEmitterManager::Instance().ClearEmitterList();
    }
}

TEST_F(BulletTrailTest, TheSpreadIsDrawnButNeverFlown)
{
    auto definition = Straight(1000);
    definition->data_bullet->offset_radius = 10;
    // Radius 50 of 100, then a quarter turn for the first angle and none for the second.
    Draws({0.5, 0.25, 0.0});
    const auto emitter = Fire(definition, Actor());
    const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
    EXPECT_EQ(drawCount, 3u);
    EXPECT_EQ(bullet->TrailAgent()->OffsetNormal(), VInt3(0, 0, 50));
    EXPECT_EQ(bullet->TrailAgent()->GetOffset(0), VInt3(0, 0, 50));
    Step(100);
    EXPECT_EQ(bullet->Position(), VInt3(0, 0, 1000));
}

// A floor slab on the floor layer around x, whose top is at `top`, spanning z from `nearZ` to `farZ` (units).
void Slab(float x, float top, float nearZ, float farZ)
{
    const Engine::Handle<Engine::Node> slab = Engine::Node::Create("Floor");
    slab->SetLayer(9);
    slab->SetPosition({x, top - 0.5f, (nearZ + farZ) * 0.5f});
    slab->AddComponent<Engine::BoxCollider>()->SetSize({20.0f, 1.0f, farZ - nearZ});
}

TEST_F(BulletTrailTest, AGroundFollowingBulletClimbsByItsClimbSpeedAndStopsAtARiseTooSteep)
{
    const struct {
        float rise;
        std::vector<std::int32_t> heights;
        bool over;
    } cases[] = {
        // 10 units a second at a climb speed of 30 climb at most 30 x 50 x 1000 / 100000 = 15 hundredths a step.
        // Tops sit half a hundredth above a hundredth, so that the ground ray's float error cannot truncate them to
        // the hundredth below.
        {0.255f, {0, 150, 250, 250}, false},
        // After the first climb the ground is still more than a tenth of a unit above the bullet.
        {0.755f, {0, 150}, true},
    };

    float x = 0.0f;
    for (const auto& c : cases) {
        // Each case on a track of its own.
        x += 30.0f;
        Slab(x, 0.0f, -10.0f, 4.25f);
        Slab(x, c.rise, 4.25f, 20.0f);
        VeltDefine::DestroyInstance();
        auto definition = Straight(1000);
        definition->data_bullet->type = DataBullet::BulletType::line_fly_OnGround;
        const auto emitter = Fire(definition, Actor({static_cast<std::int32_t>(x * 1000.0f), 0, 0}));
        const std::shared_ptr<Bullet> bullet = Flying(*emitter).at(0);
        // Eight steps of half a unit keep to the low slab.
        for (int i = 0; i < 7; ++i) {
            Step(50);
        }
        std::vector<std::int32_t> heights;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            Step(50);
            heights.push_back(bullet->Position().y);
        }
        EXPECT_EQ(heights, c.heights) << c.rise;
        EXPECT_EQ(bullet->IsForceOver(), c.over) << c.rise;
        FlyEmitterManager::Instance().ClearEmitterList();
    }
}

TEST(Parabola, PassesThroughItsApexAtHalfTheFlight)
{
    const Parabola arc({0, 0, 0}, {10000, 0, 0}, VFactor(2, 1), VFactor(10, 1));
    EXPECT_EQ(arc.a, -8000);
    EXPECT_EQ(arc.b, 8000);
    EXPECT_EQ(arc.c, 0);
    EXPECT_EQ(arc.p3, VInt3(5000, 2000, 0));

    const struct {
        std::int32_t ms;
        VFactor fraction;
        VInt3 point;
    } cases[] = {
        {0, {0, 1}, {0, 0, 0}},
        {500, {1, 2}, {5000, 2000, 0}},
        {1000, {1, 1}, {10000, 0, 0}},
        // Not clamped: past the end the curve goes on down.
        {1500, {3, 2}, {15000, -6000, 0}},
    };

    for (const auto& c : cases) {
        VInt3 point;
        EXPECT_EQ(arc.GetPointByTime(c.ms, point), c.fraction) << c.ms;
        EXPECT_EQ(point, c.point) << c.ms;
    }
    VInt3 still;
    EXPECT_EQ(Parabola({0, 0, 0}, {10000, 0, 0}, VFactor(2, 1), VFactor(0, 1)).GetPointByTime(300, still),
              VFactor(1, 1));
    EXPECT_EQ(still, VInt3(10000, 0, 0));
}

} // namespace
