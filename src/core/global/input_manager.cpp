#include "core/global/input_manager.h"

#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/scene/camera.h"
#include "net/sdk/sdk_manager.h"

namespace {

bool EngineKeyDown(int code)
{
    return Engine::Input::Main().KeyDown(code);
}

bool EngineKey(int code)
{
    return Engine::Input::Main().Key(code);
}

bool EngineKeyUp(int code)
{
    return Engine::Input::Main().KeyUp(code);
}

} // namespace

bool InputManager::GetKeyDown(int code) const
{
    return enabled && EngineKeyDown(code);
}

bool InputManager::GetKey(int code) const
{
    return enabled && EngineKey(code);
}

bool InputManager::GetKeyUp(int code) const
{
    return enabled && EngineKeyUp(code);
}

void InputManager::Update(float, int)
{
    // The back key is read whether or not keys are enabled.
    if (EngineKeyDown(kBackKeyCode)) {
        SDKManager::Instance().ExitGame();
    }
}

Engine::Handle<Engine::Node> InputManager::TryRayCast() const
{
    const auto& input = Engine::Input::Main();
    // The desktop points with the mouse, and only in the frame in which its left button went down.
    if (!input.MouseButtonDown(Engine::MouseButton::Left)) {
        return {};
    }
    const auto camera = Engine::Camera::Main();
    if (!camera) {
        return {};
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(input.MousePosition()), hit)) {
        return {};
    }
    return hit.node;
}
