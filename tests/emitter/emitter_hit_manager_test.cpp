/*
 * Checks when a hit makes the camera shake: the attack must ask for a shake on every hit or the
 * hit must be the bullet's first, and the shake time must not be 0.
 */
#include "actor/event/attack_events.h"
#include "emitter/emitter_hit_manager.h"
#include "emitter/hit_result_data.h"
#include "emitter_fixture.h"
#include "presentation/camera/camera_manager.h"

#include <gtest/gtest.h>

namespace {

using EmitterTesting::EmitterTest;

using EmitterHitManagerTest = EmitterTest;

TEST_F(EmitterHitManagerTest, TheAttackersShakeFollowsEveryHitOrOnlyABulletsFirst)
{
    const struct {
        bool everyHit, firstHit;
        std::int32_t shakeTime;
        bool shaking;
    } cases[] = {
        {false, true, 100, true},
        {false, false, 100, false},
        {true, false, 100, true},
        {true, true, 0, false},
    };

    for (const auto& c : cases) {
        // A shake started by one case would still be running in the next, so each case begins with
        // a new camera manager. The last one is dropped after the loop for the same reason.
        CameraManager::DestroyInstance();
        auto attack = std::make_shared<AttackEvent>();
        attack->isEveryHitShake = c.everyHit;
        attack->shakeTime = c.shakeTime;
        attack->shakeRate = 20;
        attack->shakeExtent = 50;
        const auto result = HitResultData::CreateHitResultData();
        result->SetIsBulletFirstHit(c.firstHit);
        EmitterHitManager::Instance().SetAttackHitEffect(Actor(), Actor(), attack, result);
        EXPECT_EQ(CameraManager::Instance().IsCameraShaking(), c.shaking)
            << c.everyHit << " " << c.firstHit << " " << c.shakeTime;
    }
    CameraManager::DestroyInstance();
}

} // namespace
