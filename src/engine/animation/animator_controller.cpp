#include "engine/animation/animator_controller.h"

namespace Engine {

std::shared_ptr<const Clip> AnimatorController::FindClip(std::string_view clipName) const
{
    for (const auto& clip : clips) {
        if (clip != nullptr && clip->name == clipName) {
            return clip;
        }
    }
    return nullptr;
}

} // namespace Engine
