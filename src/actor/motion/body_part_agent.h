#pragma once

#include "actor/motion/collision_frames.h"
#include "engine/base/handle.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class BaseActor;
class HurtDefine;

namespace Engine {
class Node;
}

/// An actor's hurt shapes: one per hurt box of the current status, on pooled "HurtBox" objects under the actor,
/// so that status changes reuse them. Bullets and hit checks walk `HurtDefineList` in file order.
class BodyPartAgent {
public:
    explicit BodyPartAgent(BaseActor* owner) : mOwner(owner) {}

    /// Returns the current shapes to the pool (broken parts whole again) and makes one per hurt box.
    void ResetHurtDefines(std::span<const HurtFrame> hurtBoxList);

    /// The same for an action file's hurt boxes, whose records carry `index`, `shape` and `frame`.
    template <typename HurtBoxList>
        requires(!std::convertible_to<const HurtBoxList&, std::span<const HurtFrame>>)
    void ResetHurtDefines(const HurtBoxList& hurtBoxList)
    {
        mFrameScratch.clear();
        for (const auto& box : hurtBoxList) {
            mFrameScratch.push_back({box.index, CollisionFrame::From(box.frame, static_cast<std::int32_t>(box.shape))});
        }
        ResetHurtDefines(std::span<const HurtFrame>(mFrameScratch));
    }

    /// Makes the shape of one hurt box under `parent`; null (logged) without an owner.
    Engine::Handle<Engine::Node> SetHurtBox(const HurtFrame& hurtBoxDefine, Engine::Handle<Engine::Node> parent);

    void ClearHurtDefine();
    /// A pooled shape, or a new one when the pool is empty or its first entry was destroyed.
    Engine::Handle<HurtDefine> GetHurtDefinePool();
    /// Ignores an empty handle and a shape already pooled.
    void ReturnHurtDefineToPool(Engine::Handle<HurtDefine> hurtDefine);
    Engine::Handle<HurtDefine> CreateNewHurtDefine();

    /// The shape with that hurt-box index, or empty.
    Engine::Handle<HurtDefine> GetHurtDefineByIndex(std::int32_t index) const;

    const std::vector<Engine::Handle<HurtDefine>>& HurtDefineList() const { return hurtDefineList; }

    std::size_t PoolSize() const { return hurtDefinePool.size(); }

    /// A part order that nothing reads.
    std::int32_t curPartOrder = -1;

private:
    BaseActor* mOwner = nullptr;
    std::vector<Engine::Handle<HurtDefine>> hurtDefinePool;
    /// Index and shape of each box of the status, the later one for a shared index; a list, not a map, so that a
    /// status change reuses its storage.
    std::vector<std::pair<std::int32_t, Engine::Handle<HurtDefine>>> hurtDefineHash;
    std::vector<Engine::Handle<HurtDefine>> hurtDefineList;
    std::vector<HurtFrame> mFrameScratch;
};
