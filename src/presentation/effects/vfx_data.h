#pragma once

#include "engine/scene/component.h"

#include <functional>

/// Put on effect templates: the template's own life time, and a callback fired once when that much time has passed
/// since the instance was last enabled.
class VFXData final : public Engine::Component {
public:
    /// Seconds; 0 or less means none.
    float lifeTime = 0.0f;
    /// Fired once, then cleared.
    std::function<void()> OnLifeTime;

    float timer() const { return mTimer; }

protected:
    void OnEnable() override { mTimer = 0.0f; }

    void Update() override;

private:
    float mTimer = 0.0f;
};
