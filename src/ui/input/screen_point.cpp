/*
 * Chooses by the root canvas's current render mode on each call, so callers must handle a null
 * camera as a normal result.
 */
#include "ui/input/screen_point.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/camera.h"
#include "ui/ui_manager.h"

const Engine::Camera* ScreenPointCamera()
{
    UIManager& screens = UIManager::Instance();
    const Engine::Handle<Engine::Canvas> rootCanvas = screens.RootCanvas();
    if (!rootCanvas || rootCanvas->renderMode == Engine::CanvasRenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return screens.MainUICamera().Get();
}
