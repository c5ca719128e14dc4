/*
 * Drives fired emitters through hand-made time steps and checks what their mouths do: when they
 * launch, how they turn, where a ring puts them and when they end. Fire opens the first mouth and
 * launches its first bullet at once; later launches depend on the steps. Mouth ids count down from
 * -1, so GetMouth(-1) is the first one opened.
 */
#include "bullet_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EmitterTesting::BulletTest;

using MouthTest = BulletTest;

TEST_F(MouthTest, LaunchesCountFromTheLaunchingUpdate)
{
    // With steps of 33 ms a frequency of 100 is first reached at 132. The next launch counts from
    // there and is due at 232, so it comes at 264; counting from the ideal 200 would give 231. The
    // one after would be due at 364, past the life of 300.
    const struct {
        std::int32_t frequency, life;
        std::vector<std::int32_t> launchTimes;
    } cases[] = {
        {0, 1000, {0}},
        {100, 300, {0, 132, 264}},
        // No life: the opening launch only.
        {100, 0, {0}},
    };

    for (const auto& c : cases) {
        auto definition = Straight(0);
        definition->mouth_frequency = c.frequency;
        definition->mouth_life = c.life;
        const auto emitter = Fire(definition, Actor());
        const std::shared_ptr<EmitterMouth> mouth = emitter->GetMouth(-1);
        ASSERT_NE(mouth, nullptr);
        // The opening launch happens inside Fire, before the loop can see it, so its time is
        // entered by hand.
        std::vector<std::int32_t> launches = {0};
        for (int i = 0; i < 30; ++i) {
            // A launch is noticed by the growing number of bullets, which relies on no bullet
            // ending in the same step.
            const std::size_t before = mouth->Bullets().size();
            Step(33);
            if (mouth->Bullets().size() > before) {
                launches.push_back(mouth->MouthTime());
            }
        }
        EXPECT_EQ(launches, c.launchTimes) << c.frequency << " " << c.life;
        // Bullet indices start at 1 and follow the order of launching.
        std::int32_t expectedIndex = 1;
        for (const std::shared_ptr<Bullet>& bullet : mouth->Bullets()) {
            EXPECT_EQ(bullet->BulletIndex(), expectedIndex++);
            EXPECT_EQ(bullet->MouthIndex(), -1);
        }
        FlyEmitterManager::Instance().ClearEmitterList();
    }
}

TEST_F(MouthTest, AMouthEndsWithItsLastBulletAndABrokenEmitterLaunchesNoMore)
{
    // Launches at 0, 100 and 200 ms fit into the mouth's life of 250, giving three bullets. The
    // broken emitter keeps only its opening one.
    const struct {
        bool broken;
        std::size_t bulletsAt200;
    } cases[] = {{false, 3}, {true, 1}};

    for (const auto& c : cases) {
        auto definition = Straight(0);
        definition->mouth_frequency = 100;
        definition->mouth_life = 250;
        definition->data_bullet->life_time = 500;
        const auto emitter = Fire(definition, Actor());
        const std::shared_ptr<EmitterMouth> mouth = emitter->GetMouth(-1);
        // The break is set after Fire, when the opening bullet is already flying. It prevents
        // further launches but does not end that bullet.
        emitter->SetIsEmitterBreak(c.broken);
        Step(100);
        Step(100);
        EXPECT_EQ(mouth->Bullets().size(), c.bulletsAt200) << c.broken;
        EXPECT_FALSE(emitter->IsDestroy()) << "its bullets still fly";
        // The test's own pointer keeps the mouth readable after the emitter has let go of it.
        while (!mouth->Bullets().empty()) {
            Step(100);
        }
        EXPECT_EQ(emitter->GetMouth(-1), nullptr) << "the mouth went with its last bullet";
        EXPECT_TRUE(emitter->IsDestroy());
        EXPECT_FALSE(mouth->MouthGO());
    }
}

TEST_F(MouthTest, AMouthTurnsBothWaysBySelfRotation)
{
    // sin 9 is 0.156 and cos 9 is 0.988. A positive speed turns from +z towards +x.
    const struct {
        std::int32_t speed;
        VInt3 forward;
    } cases[] = {
        // 90 degrees per second over 100 ms: 9 degrees.
        {90, {156, 0, 988}},
        {-90, {-156, 0, 988}},
    };

    for (const auto& c : cases) {
        auto definition = Straight(0);
        definition->mouth_life = 1000;
        definition->mouthSelfRotateSpeed = c.speed;
        const auto emitter = Fire(definition, Actor());
        Step(100);
        EXPECT_EQ(emitter->GetMouth(-1)->Forward(), c.forward) << c.speed;
        FlyEmitterManager::Instance().ClearEmitterList();
    }
}

TEST_F(MouthTest, ARingOfThreeOverNinetyDegreesLaunchesOutwards)
{
    auto definition = Straight(0);
    definition->circleTypeMouthNum = 3;
    definition->circleTypeRange = 90;
    definition->circleTypeRadius = 200;
    const auto emitter = Fire(definition, Actor());
    std::vector<VInt3> positions;
    std::vector<VInt3> forwards;
    for (const std::shared_ptr<Bullet>& bullet : Flying(*emitter)) {
        positions.push_back(bullet->Position());
        forwards.push_back(bullet->Forward());
    }
    // Opened last to first: +30, 0, -30 degrees, 2 units out.
    EXPECT_EQ(positions, (std::vector<VInt3>{{1000, 0, 1732}, {0, 0, 2000}, {-1000, 0, 1732}}));
    EXPECT_EQ(forwards, (std::vector<VInt3>{{500, 0, 866}, {0, 0, 1000}, {-500, 0, 866}}));
    // The third mouth opened has id -3 and is the one at -30 degrees.
    EXPECT_EQ(emitter->GetMouth(-3)->Position(), VInt3(-1000, 0, 1732));
}

} // namespace
