#include "presentation/effects/vfx_data.h"

#include "engine/base/clock.h"

void VFXData::Update()
{
    if (lifeTime <= 0.0f) {
        return;
    }
    mTimer += Engine::Clock::Main().DeltaTime();
    if (mTimer > lifeTime && OnLifeTime) {
        // Cleared before the call: the callback may return the instance, which enables it again later.
        auto callback = std::move(OnLifeTime);
        OnLifeTime = nullptr;
        callback();
    }
}
