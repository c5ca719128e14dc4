/*
 * Feeds the brush reveal with strokes on a timer, turning the node's world position into screen
 * coordinates through the UI camera that Start looks up.
 */
#include "presentation/effects/brush_object.h"

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "presentation/effects/gorgeous_game_start.h"
#include "ui/ui_manager.h"

void BrushObject::Start()
{
    UiCamera = UIManager::Instance().MainUICamera();
    // The first frame adds a stroke.
    timer = span;
    StartRoutine(DisableAfterLifeTime());
}

Engine::Routine BrushObject::DisableAfterLifeTime()
{
    co_await Engine::WaitSeconds{lifeTime};
    SetEnabled(false);
}

void BrushObject::Update()
{
    timer += Engine::Clock::Main().DeltaTime();
    if (timer <= span) {
        return;
    }
    // Restarts from zero and drops the excess: with `span` 0.2 and frames of 0.07 s a stroke comes
    // every third frame, 0.21 s apart.
    timer = 0.0f;
    if (!UiCamera) {
        return;
    }
    const glm::vec3 screen = UiCamera->WorldToScreenPoint(GetNode().Position());
    // Presentation randomness: the engine's generator, never the battle's.
    const float speed = Engine::Random::Main().Range(minSpeed, maxSpeed);
    if (mGorgeousGameStart) {
        mGorgeousGameStart->AddNewBrush(glm::vec3(screen.x, screen.y, 0.0f), speed);
    }
}
