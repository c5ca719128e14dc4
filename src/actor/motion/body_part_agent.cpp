/*
 * Keeps one hurt shape per hurt box of the current status and recycles the shapes through a pool.
 * ResetHurtDefines first returns the old shapes, then SetHurtBox takes one per box, places it
 * under the actor and gives it its collision form. The list holds the shapes in box order, while
 * the index table serves lookups; both are filled and cleared together.
 */
#include "actor/motion/body_part_agent.h"

#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "actor/motion/hurt_define.h"
#include "core/debug.h"
#include "core/math/wrapping.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace {

// Action-file sizes are hundredths of a world unit; the fixed-point shapes are thousandths.
constexpr std::int32_t FrameToFixed = 10;

std::int32_t Fixed(std::int32_t hundredths)
{
    return WrappingMul(hundredths, FrameToFixed);
}

} // namespace

void BodyPartAgent::ResetHurtDefines(std::span<const HurtFrame> hurtBoxList)
{
    if (mOwner == nullptr) {
        return;
    }
    ClearHurtDefine();
    for (const HurtFrame& box : hurtBoxList) {
        SetHurtBox(box, mOwner->TransformAgent);
    }
}

void BodyPartAgent::ClearHurtDefine()
{
    // Shapes go back last to first while the pool hands them out from the front, so a box may get
    // a different shape after a reset. The references point into the list, which is therefore
    // cleared only after the loop.
    for (std::size_t i = hurtDefineList.size(); i-- > 0;) {
        const Engine::Handle<HurtDefine>& shape = hurtDefineList[i];
        if (shape) {
            shape->valid = true;
        }
        ReturnHurtDefineToPool(shape);
    }
    hurtDefineHash.clear();
    hurtDefineList.clear();
}

Engine::Handle<HurtDefine> BodyPartAgent::GetHurtDefinePool()
{
    if (!hurtDefinePool.empty()) {
        const Engine::Handle<HurtDefine> first = hurtDefinePool.front();
        // The entry leaves the pool even when its shape was destroyed. Such an entry leads to a
        // new shape, without trying the later ones.
        hurtDefinePool.erase(hurtDefinePool.begin());
        if (first) {
            return first;
        }
    }
    return CreateNewHurtDefine();
}

void BodyPartAgent::ReturnHurtDefineToPool(Engine::Handle<HurtDefine> hurtDefine)
{
    if (!hurtDefine) {
        return;
    }
    // A shape pooled twice would be handed to two boxes, and the second would overwrite the first.
    const auto pooled = std::find_if(hurtDefinePool.begin(), hurtDefinePool.end(),
                                     [&](const Engine::Handle<HurtDefine>& h) { return h.Get() == hurtDefine.Get(); });
    if (pooled == hurtDefinePool.end()) {
        hurtDefinePool.push_back(hurtDefine);
    }
}

Engine::Handle<HurtDefine> BodyPartAgent::CreateNewHurtDefine()
{
    const Engine::Handle<Engine::Node> node = Engine::Node::Create("HurtBox");
    Engine::Handle<HurtDefine> shape = node->GetComponent<HurtDefine>();
    return shape ? shape : node->AddComponent<HurtDefine>();
}

Engine::Handle<Engine::Node> BodyPartAgent::SetHurtBox(const HurtFrame& hurtBoxDefine,
                                                       Engine::Handle<Engine::Node> parent)
{
    // Both checks come before a shape is taken, so a failed call takes nothing from the pool and
    // leaves the list unchanged. A missing action group gives an empty handle too.
    if (mOwner == nullptr) {
        Debug::LogError("目标丢失 owner is null");
        return {};
    }
    if (!mOwner->AgentState || !mOwner->AgentState->CurActionGroup()) {
        Debug::LogError("目标模型丢失 + owner._stateAgent.actionGroupData is null");
        return {};
    }
    const Engine::Handle<HurtDefine> shape = GetHurtDefinePool();
    const Engine::Handle<Engine::Node> node = shape->Owner();
    if (parent) {
        node->SetParent(parent, false);
    }
    // A pooled node still has the placement of its last use, so it is reset after parenting.
    // Without a parent, the node keeps the one it had.
    node->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    const CollisionFrame& frame = hurtBoxDefine.frame;
    shape->SetHurtDefineId(0);
    shape->SetHurtDefineIndex(hurtBoxDefine.index);
    shape->Init(mOwner);
    // This offset stays in hundredths while the collision shapes below take thousandths: a frame x
    // of 50 is 50.0 here and 500 there.
    shape->offect = glm::vec3(static_cast<float>(frame.x), static_cast<float>(frame.y), static_cast<float>(frame.z));
    // Indices are unique within a status; should two share one, the map keeps the later and the list keeps both.
    const auto same = std::find_if(hurtDefineHash.begin(), hurtDefineHash.end(),
                                   [&](const auto& entry) { return entry.first == hurtBoxDefine.index; });
    if (same != hurtDefineHash.end()) {
        same->second = shape;
    } else {
        hurtDefineHash.emplace_back(hurtBoxDefine.index, shape);
    }
    hurtDefineList.push_back(shape);
    switch (frame.type) {
    case CollisionFrameType::Box:
        shape->InitCollisionBox(Fixed(frame.length), Fixed(frame.height), Fixed(frame.width), Fixed(frame.x),
                                Fixed(frame.y), Fixed(frame.z));
        break;
    case CollisionFrameType::Sphere:
        shape->InitCollisionSphere(Fixed(frame.x), Fixed(frame.y), Fixed(frame.z), Fixed(frame.radius));
        break;
    default:
        // A reused shape may still hold its former collision form, so it is cleared. The shape
        // stays in the list and the table, where walks and lookups still find it, and goes back to
        // the pool at the next reset.
        shape->ClearCollisionShape();
        Debug::LogError("目标节点存在不允许的框体类型,hurtBoxDefine.shape={}", static_cast<std::int32_t>(frame.type));
        break;
    }
    return node;
}

// For a shared index this yields the shape set last.
Engine::Handle<HurtDefine> BodyPartAgent::GetHurtDefineByIndex(std::int32_t index) const
{
    const auto found = std::find_if(hurtDefineHash.begin(), hurtDefineHash.end(),
                                    [&](const auto& entry) { return entry.first == index; });
    return found != hurtDefineHash.end() ? found->second : Engine::Handle<HurtDefine>();
}
