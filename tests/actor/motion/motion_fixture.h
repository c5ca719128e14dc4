#pragma once

#include "../actor_fixture.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/motion/action_move_agent.h"
#include "actor/motion/action_move_state.h"

#include <memory>

namespace MotionTesting {

/// A hero with its agents and a movement state bound to its action movement, at the origin facing +z.
struct MovingActor {
    MovingActor()
    {
        actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
        state = std::make_shared<ActionMoveState>();
        actor->AgentActionMove->BindState(state);
    }

    /// One 50 ms movement step; returns the displacement it made.
    VInt3 Step(std::int32_t ms = 50)
    {
        const VInt3 before = actor->Position();
        actor->AgentActionMove->DoUpdate(static_cast<float>(ms) * 0.001f, ms);
        return actor->Position() - before;
    }

    std::shared_ptr<BaseActor> actor;
    std::shared_ptr<ActionMoveState> state;
};

} // namespace MotionTesting
