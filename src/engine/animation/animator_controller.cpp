/*
 * Turns decoded JSON into a controller with its clips attached. The fields are read first, then
 * each clip a state names is fetched through the caller's lookup and kept in the controller; any
 * failure drops the half-built controller and gives null.
 */
#include "engine/animation/animator_controller.h"

#include "engine/base/type_registry.h"

#include <fmt/format.h>

namespace Engine {

std::shared_ptr<const Clip> AnimatorController::FindClip(std::string_view clipName) const
{
    for (const auto& clip : clips) {
        // Null entries are passed over, and the first of several clips with the same name wins.
        if (clip != nullptr && clip->name == clipName) {
            return clip;
        }
    }
    return nullptr;
}

std::shared_ptr<AnimatorController> ReadAnimatorController(const Value& data, std::string_view file,
                                                           const ClipLookup& clips, std::string* error)
{
    auto controller = std::make_shared<AnimatorController>();
    std::string reason;
    if (!ValueCodec<AnimatorController>::FromValue(data, *controller, &reason)) {
        if (error != nullptr) {
            *error = fmt::format("{}: {}", file, reason);
        }
        return nullptr;
    }
    for (const auto& layer : controller->layers) {
        for (const auto& state : layer.states) {
            // A state may name no clip. One already held under that name is not looked up or added
            // again.
            if (state.clip.empty() || controller->FindClip(state.clip) != nullptr) {
                continue;
            }
            // An empty lookup counts as not finding the clip, since calling an empty std::function
            // throws.
            auto clip = clips ? clips(state.clip) : nullptr;
            if (clip == nullptr) {
                if (error != nullptr) {
                    *error = fmt::format("{}: layer \"{}\", state \"{}\": no clip \"{}\"", file, layer.name, state.name,
                                         state.clip);
                }
                return nullptr;
            }
            controller->clips.push_back(std::move(clip));
        }
    }
    return controller;
}

} // namespace Engine
