#pragma once

#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fixture.h"
#include "actor/base_actor.h"
#include "battle/battle_random.h"
#include "emitter/data_emitter.h"
#include "emitter/emitter.h"
#include "emitter/fly_emitter_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace EmitterTesting {

/// Battle actors with root objects, a fresh emitter manager, and a scripted gameplay random source whose draws are
/// counted.
class EmitterTest : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTesting::ActorTest::SetUp();
        FlyEmitterManager::Instance().Init();
        Draws({});
    }

    void TearDown() override
    {
        BattleRandom::SetSource(nullptr);
        ActorTesting::ActorTest::TearDown();
    }

    /// The gameplay draws as fractions of their range, in order; 0 once they run out.
    void Draws(std::vector<double> values)
    {
        draws = std::move(values);
        drawCount = 0;
        BattleRandom::SetSource([this] {
            const double value = drawCount < draws.size() ? draws[drawCount] : 0.0;
            ++drawCount;
            return value;
        });
    }

    /// A hero with a root object at `position`, facing `forward`; kept until the test ends.
    BattleActor* Actor(const VInt3& position = VInt3::zero, const VInt3& forward = VInt3::forward)
    {
        auto data = std::make_shared<BattleHeroData>(static_cast<std::int32_t>(actors.size()) + 1, 1);
        std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActorRoot(data);
        actor->UniqueId = static_cast<std::int64_t>(actors.size()) + 1;
        actor->SetPosition(position);
        actor->SetForward(forward);
        actors.push_back(actor);
        return static_cast<BattleActor*>(actor.get());
    }

    /// A started emitter of the definition for `owner`, not yet handed to the manager.
    static std::shared_ptr<Emitter> Started(const std::shared_ptr<DataEmitter>& definition, BattleActor* owner,
                                            BattleActor* target = nullptr, std::int32_t id = 0)
    {
        auto emitter = std::make_shared<Emitter>(id, definition);
        emitter->Init(nullptr, -1, owner, {}, target, {}, nullptr, 0, nullptr);
        return emitter;
    }

    /// A definition that lays out no mouth, so that it is over at its first update.
    static std::shared_ptr<DataEmitter> Plain()
    {
        auto definition = std::make_shared<DataEmitter>();
        definition->circleTypeMouthNum = 0;
        definition->data_bullet->isCalBulletDamage = false;
        definition->data_bullet->isHitPerformance = false;
        return definition;
    }

    /// A definition whose one mouth opens long after any test ends, so that it is never over.
    static std::shared_ptr<DataEmitter> Lasting()
    {
        auto definition = Plain();
        definition->type = DataEmitter::EmitterType::Custom;
        definition->randomTypeTimeList = {1000000};
        definition->customTypePosList = {VInt3::zero};
        definition->customTypeAngleList = {0};
        return definition;
    }

    std::vector<double> draws;
    std::size_t drawCount = 0;
    std::vector<std::shared_ptr<BaseActor>> actors;
};

} // namespace EmitterTesting
