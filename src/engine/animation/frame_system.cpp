#include "engine/animation/frame_system.h"

namespace Engine {

void FrameSystemSlot::Ensure(World::System system)
{
    if (mInstalled != nullptr && *mInstalled) {
        return;
    }
    // The flag is owned by the system entry itself: when the world drops its systems the guard's release clears it.
    mInstalled = std::make_shared<bool>(true);
    auto guard = std::shared_ptr<void>(nullptr, [flag = mInstalled](void*) { *flag = false; });
    World::Instance().AddSystem(mPhase, [guard = std::move(guard), system = std::move(system)] { system(); }, mName);
}

} // namespace Engine
