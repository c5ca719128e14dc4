#pragma once

#include "actor/actor_types.h"

#include <glm/vec3.hpp>

#include <cstdint>

class StageManager;

/// Turns presses and releases of the battle screen's joystick and buttons into key events of the controlled
/// actor's key agent. Presses are dropped while the stage locks key input; releases never are.
class KeyInputHandler {
public:
    explicit KeyInputHandler(StageManager* owner) : mOwnerStageManager(owner) {}

    /// A given actor becomes the registered controlled actor.
    void Register(BaseActor* actor);
    /// Clears the registration when `actor` is the registered one.
    void UnRegister(BaseActor* actor);
    /// `direction` is in camera space; it reaches the key agent flattened, normalised and in thousandths.
    void HandleKeyPress(std::int32_t key, const glm::vec3& direction, BaseActor* actor = nullptr);
    void HandleKeyRelease(std::int32_t key, BaseActor* actor = nullptr);
    void ClearControllerKeyPress();

    void DoUpdate() {}

    void DoClearData();

    BaseActor* ControlPlayer() const { return controlPlayer1; }

    /// The camera-space direction in world space with its height dropped, normalised (zero stays zero).
    static glm::vec3 ToWorldDirection(const glm::vec3& direction);

private:
    BaseActor* controlPlayer1 = nullptr;
    StageManager* mOwnerStageManager = nullptr;
};
