/*
 * Passes the engine's callbacks on to `MainManager`, after publishing the main camera and this
 * component through `Global`. The per-frame callbacks wait for `HasStart`, while pause, quit and
 * destroy are forwarded regardless.
 */
#include "app/main_component.h"

#include "app/main_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"

#include <exception>

void Main::Awake()
{
    auto camera = Engine::Camera::Main();
    Global::SetMainCamera(camera);
    if (camera) {
        // The root is kept, not just the camera's node, so its whole tree survives a scene change.
        Engine::KeepAcrossScenes(camera->GetNode().Root());
    }
    Global::SetMainScript(SelfAs<Engine::Component>());
    Engine::KeepAcrossScenes(GetNode().Root());
}

void Main::Start()
{
    CameraManager::Instance().InitCamera();
    bool started = false;
    try {
        started = MainManager::Start();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    // A false return and an exception both leave `started` false, so either way the failure is
    // recorded once through `FailStart`.
    if (!started) {
        Debug::LogError("Main Start failed.");
        MainManager::FailStart();
    }
}

void Main::Update()
{
    // Managers that never finished their start-up are not stepped.
    if (MainManager::HasStart()) {
        MainManager::Update();
    }
}

void Main::LateUpdate()
{
    if (MainManager::HasStart()) {
        MainManager::LateUpdate();
    }
}

void Main::FixedUpdate()
{
    if (MainManager::HasStart()) {
        MainManager::FixedUpdate();
    }
}

void Main::OnGui()
{
    if (!MainManager::HasStart()) {
        return;
    }
    // An exception from the manager skips `onGUIAction` for this call; it is logged and goes no
    // further.
    try {
        MainManager::OnGUI();
        if (onGUIAction) {
            onGUIAction();
        }
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

void Main::OnApplicationPause(bool paused)
{
    MainManager::OnPause(paused);
}

void Main::OnApplicationQuit()
{
    MainManager::OnApplicationQuit();
}

void Main::OnDestroy()
{
    MainManager::OnDestroy();
}
