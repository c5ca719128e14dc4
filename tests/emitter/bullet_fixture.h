#pragma once

#include "actor/motion/body_part_agent.h"
#include "battle/stage_base.h"
#include "emitter/bullet.h"
#include "emitter/bullet_stage.h"
#include "emitter/emitter_mouth.h"
#include "emitter_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace EmitterTesting {

/// A stage with nothing of its own to do: the actor registry and target queries of every stage.
class PlainStage final : public StageBase {
public:
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

/// Emitters whose bullets fly over a stage of the test's own: its actors are what bullets test, and it also answers
/// homing searches as the story stage.
class BulletTest : public EmitterTest {
protected:
    void SetUp() override
    {
        EmitterTest::SetUp();
        BulletStageHooks hooks;
        hooks.currentStage = [this]() -> StageBase* { return current; };
        hooks.storyStage = [this]() -> StageBase* { return story; };
        hooks.isRunning = [] { return true; };
        BulletStage::SetHooks(hooks);
    }

    void TearDown() override
    {
        BulletStage::SetHooks({});
        EmitterTest::TearDown();
    }

    /// An actor of `team` on the stage with one hurt box of `size` (hundredths) resting on its origin.
    BattleActor* OnStage(const VInt3& position, std::int32_t team, std::int32_t size = 100,
                         const VInt3& forward = VInt3::forward)
    {
        BattleActor* actor = Actor(position, forward);
        actor->TeamId = team;
        ActorTesting::GiveActionGroup(*actor);
        HurtFrame box;
        box.frame.length = size;
        box.frame.height = size;
        box.frame.width = size;
        box.frame.y = size / 2;
        const HurtFrame boxes[] = {box};
        actor->AgentBodyPart->ResetHurtDefines(std::span<const HurtFrame>(boxes));
        stage.AddActor(actors.back());
        return actor;
    }

    /// One logic step through the manager, as the stage runs it.
    static void Step(std::int32_t ms)
    {
        const float seconds = static_cast<float>(ms) * 0.001f;
        FlyEmitterManager::Instance().DoUpdate(seconds, ms);
        FlyEmitterManager::Instance().DoFixUpdate(seconds, ms);
    }

public:
    /// A one-mouth emitter launching one straight bullet of `speed` (hundredths per second) with a 100-wide box
    /// collider that lives 5 s, dealing no damage.
    static std::shared_ptr<DataEmitter> Straight(std::int32_t speed)
    {
        auto definition = std::make_shared<DataEmitter>();
        definition->type = DataEmitter::EmitterType::Circle;
        definition->circleTypeMouthNum = 1;
        definition->mouth_life = 0;
        definition->mouth_frequency = 0;
        DataBullet& bullet = *definition->data_bullet;
        bullet.type = DataBullet::BulletType::line_fly;
        bullet.speed = speed;
        bullet.life_time = 5000;
        bullet.play_life = 5000;
        bullet.collider_life = 5000;
        bullet.collider_range_type = DataBullet::RangeType::Rect;
        bullet.collider_range_param1 = 10;
        bullet.collider_range_param2 = 10;
        bullet.collider_range_param3 = 10;
        bullet.isCalBulletDamage = false;
        bullet.isHitPerformance = false;
        return definition;
    }

protected:
    /// Started (its first bullets launch here) and live in the manager, so that the next step updates it.
    std::shared_ptr<Emitter> Fire(const std::shared_ptr<DataEmitter>& definition, BattleActor* owner,
                                  BattleActor* target = nullptr)
    {
        std::shared_ptr<Emitter> emitter = Started(definition, owner, target);
        FlyEmitterManager::Instance().AddEmitterToList(emitter);
        // A step with no live emitter only takes the waiting ones in.
        FlyEmitterManager::Instance().DoUpdate(0.0f, 0);
        return emitter;
    }

    /// Every bullet still flying from the emitter's open mouths, mouth by mouth.
    static std::vector<std::shared_ptr<Bullet>> Flying(const Emitter& emitter)
    {
        std::vector<std::shared_ptr<Bullet>> bullets;
        for (const std::shared_ptr<EmitterMouth>& mouth : emitter.OpenMouths()) {
            bullets.insert(bullets.end(), mouth->Bullets().begin(), mouth->Bullets().end());
        }
        return bullets;
    }

    PlainStage stage;
    StageBase* current = &stage;
    StageBase* story = nullptr;
};

} // namespace EmitterTesting
