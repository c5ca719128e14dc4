#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "engine/scene/node.h"

/// The game's view of keys, and the back key, which asks the publisher SDK to exit.
class InputManager : public Singleton<InputManager> {
public:
    /// The engine's key code of the back key (Escape).
    static constexpr int kBackKeyCode = 27;

    /// Keys read as up while this is false; the back key is not affected.
    bool enabled = true;

    bool GetKeyDown(int code) const;
    bool GetKey(int code) const;
    bool GetKeyUp(int code) const;

    void Update(float deltaTime, int deltaMilSec);

    /// The node of the first collider under the pointer (the mouse on its press, or the first touch), or none.
    Engine::Handle<Engine::Node> TryRayCast() const;

private:
    friend class Singleton<InputManager>;

    InputManager() = default;
};
