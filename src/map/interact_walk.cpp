/*
 * Sends the controlled hero to a trigger's owner on behalf of a script and reports the arrival
 * through a callback. WalkToTrigger unpacks the script values, computes a stopping point and
 * orders the move, then hands the rest to a coroutine on the stage manager. That coroutine polls
 * the hero frame by frame, returns it to its default status and calls the script. The hero is held
 * weakly between frames, so a pending walk does not keep it alive.
 */
#include "map/interact_walk.h"

#include "actor/action/action_common.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/math/int_math.h"
#include "engine/base/routine.h"
#include "engine/base/type_registry.h"
#include "map/nf_trigger.h"
#include "map/nf_trigger_controller.h"
#include "map/path_move_agent.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace {

// Coordinates are widened to 64 bits before subtracting, because the difference of two 32-bit
// values may not fit in 32 bits.
std::int64_t Distance(const VInt3& a, const VInt3& b)
{
    const std::int64_t x = static_cast<std::int64_t>(a.x) - b.x;
    const std::int64_t y = static_cast<std::int64_t>(a.y) - b.y;
    const std::int64_t z = static_cast<std::int64_t>(a.z) - b.z;
    return IntMath::Sqrt(x * x + y * y + z * z);
}

/// Walking is the hero's run status, whose speed moves the route; standing is its default status.
void SetWalking(BaseActor& hero, bool walking)
{
    if (const std::shared_ptr<StateAgent> state = hero.AgentState) {
        state->ChangeActionStatus(
            walking ? ActionCommon::eActorStatusType::Run : ActionCommon::eActorStatusType::Default, -1);
    }
}

/// Waits while the hero walks; the script hears of the arrival once, unless the hero or the stage is gone first.
Engine::Routine AwaitArrival(std::weak_ptr<BaseActor> weakHero, Engine::ValueFunction arrived)
{
    while (true) {
        // Locked afresh in each pass and released before the wait, so the hero can be destroyed
        // while the coroutine is suspended.
        const std::shared_ptr<BaseActor> hero = weakHero.lock();
        if (hero == nullptr || hero->IsDie()) {
            co_return;
        }
        // The end of movement is the signal here; a hero without a path agent counts as having
        // stopped.
        if (!hero->AgentPathMove || !hero->AgentPathMove->isMoving()) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    if (const std::shared_ptr<BaseActor> hero = weakHero.lock()) {
        // The run status ends before the script is called, so a callback that starts another
        // action is not overridden afterwards.
        SetWalking(*hero, false);
        arrived(Engine::ValueList{Engine::Value::FromObject(hero)});
    }
}

} // namespace

bool InteractWalk::WalkToTrigger(const Engine::Value& triggerValue, const Engine::Value& arrivedValue)
{
    const std::shared_ptr<NFTrigger> trigger = triggerValue.TryGet<std::shared_ptr<NFTrigger>>().value_or(nullptr);
    const NFTriggerController* controller = trigger != nullptr ? trigger->OwnerController() : nullptr;
    BaseActor* owner = controller != nullptr ? controller->OwnerActor() : nullptr;
    BaseActor* hero = NFTriggerController::CurrentBattleHero();
    const auto arrived = arrivedValue.TryGet<Engine::ValueFunction>();
    if (owner == nullptr || hero == nullptr || !arrived) {
        Debug::LogError("走向交互目标失败：没有触发器、目标、主角或回调");
        return false;
    }
    const std::shared_ptr<BaseActor> heldHero = hero->weak_from_this().lock();
    const VInt3 from = hero->Position();
    const VInt3 to = owner->Position();
    const std::int64_t distance = Distance(from, to);
    // Half the range leaves a margin. With a range of 300, the owner at x = 0 and the hero at x =
    // 1000, `stop` is 150 and the target x is 0 + 1000 * 150 / 1000 = 150.
    const std::int64_t stop = trigger->EffectRange() / 2;
    // For a range of zero or more this also catches a distance of 0, which the division below
    // could not take.
    if (distance <= trigger->EffectRange()) {
        (*arrived)(Engine::ValueList{Engine::Value::FromObject(heldHero)});
        return true;
    }
    // The point on the straight line from the owner to the hero, `stop` short of the owner.
    const VInt3 target(static_cast<std::int32_t>(to.x + (from.x - static_cast<std::int64_t>(to.x)) * stop / distance),
                       static_cast<std::int32_t>(to.y + (from.y - static_cast<std::int64_t>(to.y)) * stop / distance),
                       static_cast<std::int32_t>(to.z + (from.z - static_cast<std::int64_t>(to.z)) * stop / distance));
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    SetWalking(*hero, true);
    // The stage is tested first: without it nothing could run the wait, so no move is ordered.
    // Either failure takes back the run status set just above.
    if (stage == nullptr || !hero->ACMove(target, 0, 0)) {
        SetWalking(*hero, false);
        Debug::LogError("走向交互目标失败：找不到路径 {}", target.ToString());
        return false;
    }
    stage->StartRoutine(AwaitArrival(heldHero, *arrived));
    return true;
}

void InteractWalk::Register(Engine::TypeRegistry& types)
{
    types.Add<InteractWalk>("InteractWalk").StaticMethod("WalkToTrigger", &InteractWalk::WalkToTrigger);
}
