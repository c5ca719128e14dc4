#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>

namespace UI::RoutineTween {

/// What the runner needs of a tween value.
class ITweenValue {
public:
    virtual ~ITweenValue() = default;
    /// Applies the value at `progress`, 0 to 1.
    virtual void TweenValue(float progress) = 0;
    virtual void TweenFinish() = 0;
    virtual bool ignoreTimeScale() const = 0;
    virtual float duration() const = 0;
    virtual bool ValidTarget() const = 0;
};

/// A float moved from a start to a target value.
struct FloatTween final : ITweenValue {
    std::function<void(float)> m_Target;
    std::function<void()> m_OnFinish;
    float m_StartValue = 0.0f;
    float m_TargetValue = 0.0f;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;

    void TweenValue(float progress) override;
    void TweenFinish() override;

    bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }

    float duration() const override { return m_Duration; }

    bool ValidTarget() const override { return static_cast<bool>(m_Target); }
};

/// A colour moved from a start to a target colour, in all channels, the colour only or the alpha only.
struct ColorTween final : ITweenValue {
    enum class ColorTweenMode : std::int32_t { All = 0, RGB = 1, Alpha = 2 };

    std::function<void(const glm::vec4&)> m_Target;
    std::function<void()> m_OnFinish;
    glm::vec4 m_StartColor{1.0f};
    glm::vec4 m_TargetColor{1.0f};
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
    float m_Duration = 0.0f;
    bool m_IgnoreTimeScale = false;

    void TweenValue(float progress) override;
    void TweenFinish() override;

    bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }

    float duration() const override { return m_Duration; }

    bool ValidTarget() const override { return static_cast<bool>(m_Target); }
};

namespace Detail {
/// Steps one tween value a frame on its time base until its duration has passed, standing still while paused.
Engine::Routine Run(std::shared_ptr<ITweenValue> info, std::shared_ptr<const bool> paused);
void WarnNotConfigured();
} // namespace Detail

/// Runs one tween value at a time as a routine of a host component; starting another stops the first without its
/// finish. The routine ends without its finish when stopped or when the host goes inactive or is destroyed.
template <typename T>
class TweenRunner {
public:
    void Init(Engine::Handle<Engine::Component> host) { m_RoutineContainer = host; }

    /// Starts `info` on the host (its first step runs inside this call). On an inactive host it shows the end value
    /// at once, without the finish.
    void StartTween(T info)
    {
        if (!m_RoutineContainer) {
            Detail::WarnNotConfigured();
            return;
        }
        StopTween();
        if (!m_RoutineContainer->GetNode().ActiveInHierarchy()) {
            info.TweenValue(1.0f);
            return;
        }
        m_Tween = m_RoutineContainer->StartRoutine(Detail::Run(std::make_shared<T>(std::move(info)), m_isPause));
        mRunning = true;
    }

    void StopTween()
    {
        if (mRunning && m_RoutineContainer) {
            m_RoutineContainer->StopRoutine(m_Tween);
        }
        mRunning = false;
    }

    void PauseTween() { *m_isPause = true; }

    void ContinueTween() { *m_isPause = false; }

private:
    Engine::Handle<Engine::Component> m_RoutineContainer;
    Engine::RoutineId m_Tween{};
    bool mRunning = false;
    // Shared with the running routine, which may outlast this runner by a frame.
    std::shared_ptr<bool> m_isPause = std::make_shared<bool>(false);
};

} // namespace UI::RoutineTween
