#include "core/global/input_manager.h"

#include "engine/platform/input.h"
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
    // TODO(Physics.Raycast): a ray from the main camera through the mouse press (desktop) or the first touch.
    return {};
}
