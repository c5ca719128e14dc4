#pragma once

#include "engine/scene/world.h"

#include <memory>

namespace Engine {

/// Keeps one system of a module in the current world: the first `Ensure` after a world starts adds it, and the slot
/// notices when a world reset drops it, so that modules whose objects come and go need no explicit set-up.
class FrameSystemSlot {
public:
    FrameSystemSlot(FramePhase phase, std::string name) : mPhase(phase), mName(std::move(name)) {}

    /// Adds `system` to the world unless this slot's system is there already.
    void Ensure(World::System system);

private:
    FramePhase mPhase;
    std::string mName;
    std::shared_ptr<bool> mInstalled;
};

} // namespace Engine
