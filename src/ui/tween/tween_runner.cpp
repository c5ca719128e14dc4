/*
 * Applies float and colour values through callbacks and drives them over time with a coroutine
 * that works on the ITweenValue interface.
 */
#include "ui/tween/tween_runner.h"

#include "core/debug.h"
#include "engine/scene/world.h"

#include <glm/common.hpp>

#include <algorithm>

namespace UI::RoutineTween {

void FloatTween::TweenValue(float progress)
{
    if (m_Target) {
        m_Target(m_StartValue + (m_TargetValue - m_StartValue) * std::clamp(progress, 0.0f, 1.0f));
    }
}

void FloatTween::TweenFinish()
{
    if (m_OnFinish) {
        m_OnFinish();
    }
}

void ColorTween::TweenValue(float progress)
{
    if (!m_Target) {
        return;
    }
    glm::vec4 colour = glm::mix(m_StartColor, m_TargetColor, std::clamp(progress, 0.0f, 1.0f));
    // Alpha mode keeps the start RGB and RGB mode keeps the start alpha, so the unselected
    // channels of the target colour have no effect.
    if (m_TweenMode == ColorTweenMode::Alpha) {
        colour = glm::vec4(glm::vec3(m_StartColor), colour.w);
    } else if (m_TweenMode == ColorTweenMode::RGB) {
        colour.w = m_StartColor.w;
    }
    m_Target(colour);
}

void ColorTween::TweenFinish()
{
    if (m_OnFinish) {
        m_OnFinish();
    }
}

namespace Detail {

// Holds both pointers by value, so the value and the pause flag live as long as the coroutine.
Engine::Routine Run(std::shared_ptr<ITweenValue> info, std::shared_ptr<const bool> paused)
{
    if (!info->ValidTarget()) {
        co_return;
    }
    float elapsed = 0.0f;
    const float duration = info->duration();
    // A duration of 0 skips the loop, and with it the division, and goes straight to the end value
    // and the finish.
    while (elapsed < duration) {
        if (!*paused) {
            const Engine::Clock& clock = Engine::World::Instance().GetClock();
            elapsed += info->ignoreTimeScale() ? clock.UnscaledDeltaTime() : clock.DeltaTime();
            info->TweenValue(std::clamp(elapsed / duration, 0.0f, 1.0f));
        }
        // Also reached while paused; without it the loop would spin without giving the frame back.
        co_await Engine::NextFrame{};
    }
    info->TweenValue(1.0f);
    info->TweenFinish();
}

void WarnNotConfigured()
{
    Debug::LogWarning("Routine container not configured... did you forget to call Init?");
}

} // namespace Detail

} // namespace UI::RoutineTween
