#pragma once

#include "actor/motion/collision_frames.h"
#include "core/math/vint3.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class BaseActor;

namespace Engine {
class BoxCollider;
class CapsuleCollider;
class CharacterController;
class Node;
} // namespace Engine

/// An actor's obstruction volumes: the character controller on its root, a capsule sized from the action group's
/// main box and the model scale, through which path and action movement collide; and the status's box and capsule
/// colliders on an "Obstruct" child, reused across statuses (disabled, never destroyed).
class ObstructAgent {
public:
    explicit ObstructAgent(BaseActor* owner);

    /// Takes the group's main box and builds the controller from it; a box that cannot be used, or none (a group
    /// without a main frame), disables an existing controller.
    void SetObstructBoxMain(std::optional<ObstructBoxMain> mainFrame);

    void SetObstructBoxMain(const ObstructBoxMain& mainFrame) { SetObstructBoxMain(std::optional(mainFrame)); }

    /// (Re)builds the controller from the main box; false (logged for a radius below 1) when it cannot.
    bool UpdateObstructBoxMain();
    /// Resizes the controller (and a move component) for the model scale (1.0 = normal size).
    void UpdateCharaControllerByScale(const glm::vec3& scale);

    /// Enables one collider per frame of the new status, in order, and disables the rest.
    void SetObstruct(std::span<const CollisionFrame> frames);

    /// The same for an action file's frames, whose records carry `type` and the frame fields.
    template <typename FrameList>
        requires(!std::convertible_to<const FrameList&, std::span<const CollisionFrame>>)
    void SetObstruct(const FrameList& frames)
    {
        mFrameScratch.clear();
        for (const auto& frame : frames) {
            mFrameScratch.push_back(CollisionFrame::From(frame, static_cast<std::int32_t>(frame.type)));
        }
        SetObstruct(std::span<const CollisionFrame>(mFrameScratch));
    }

    /// Creates the "Obstruct" child once.
    void DoInitObstructObject();

    const std::optional<ObstructBoxMain>& MainObstructBox() const { return _mainObstructBox; }

    bool IsCharacter() const;
    void SetCharacterEnable(bool enable);

    /// Whether obstruction volumes may be added: only for an agent with an actor.
    bool IsAddObstruct() const { return owner != nullptr; }

    bool IsAddCharacterController() const { return owner != nullptr; }

    /// Moves the root through the controller by `motion` (thousandths); true when the move touched anything.
    /// False without an enabled controller.
    bool Move(const VInt3& motion);

    Engine::Handle<Engine::CharacterController> CharacterController() const { return character_controller; }

    Engine::Handle<Engine::Node> ObstructNode() const { return scenenode_obstruct; }

    const std::vector<Engine::Handle<Engine::BoxCollider>>& BoxColliders() const { return obstructColliderList_Box; }

    const std::vector<Engine::Handle<Engine::CapsuleCollider>>& CapsuleColliders() const
    {
        return obstructColliderList_Sphere;
    }

private:
    BaseActor* owner = nullptr;
    std::optional<ObstructBoxMain> _mainObstructBox;
    Engine::Handle<Engine::Node> scenenode_obstruct;
    std::vector<Engine::Handle<Engine::CapsuleCollider>> obstructColliderList_Sphere;
    std::vector<Engine::Handle<Engine::BoxCollider>> obstructColliderList_Box;
    Engine::Handle<Engine::CharacterController> character_controller;
    // Kept between statuses so that a status change allocates nothing once warmed up.
    std::vector<CollisionFrame> mFrameScratch;
};

/// Marks a scene object as belonging to an actor's obstruction; content may carry it, the actor code adds none.
class ObstructBehaviour final : public Engine::Component {
public:
    void Init(BaseActor* owner) { _owner = owner; }

    /// The actor set by `Init`; the stage keeps it alive until the stage ends.
    BaseActor* OwnerActor() const { return _owner; }

private:
    BaseActor* _owner = nullptr;
};
