#pragma once

#include "engine/base/clock.h"
#include "engine/scene/world.h"
#include "support/types.h"

namespace Testing {

/// A world stepped by hand: each `Frame` lasts the given seconds of game and real time.
struct WidgetWorld {
    WidgetWorld()
    {
        EnsureTypesRegistered();
        Engine::Clock::Main().SetDriven(0.0);
    }

    ~WidgetWorld() { Engine::World::Reset(); }

    static void Frame(double seconds)
    {
        Engine::Clock::Main().Advance(seconds);
        Engine::World::Instance().RunFrame();
    }
};

} // namespace Testing
