#pragma once

#include "engine/animation/clip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Value;

/// One named state of a layer: a clip played at a speed, optionally multiplied by a float parameter.
struct AnimatorState {
    std::string name;
    std::string clip; ///< the clip's name among the controller's clips
    float speed = 1.0f;
    std::string speedParameter; ///< a float parameter that multiplies `speed`; empty for none
};

/// A layer of states. Layer 0 poses everything; a later layer overrides what its clips animate, by its weight.
struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::vector<AnimatorState> states;
    std::string defaultState; ///< entered when the animator starts; empty: the first state
};

/// A float parameter and its starting value.
struct AnimatorParameter {
    std::string name;
    float value = 0.0f;
};

/// The states, layers and clips an animator plays (authored as JSON, clips from models). Shared and never changed
/// while animators use it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;
    std::vector<std::shared_ptr<const Clip>> clips;

    /// The clip of that name, or null.
    std::shared_ptr<const Clip> FindClip(std::string_view clipName) const;
};

/// Finds a clip by name (from loaded models), or null.
using ClipLookup = std::function<std::shared_ptr<const Clip>(std::string_view name)>;

/// Reads a controller from its JSON form ("name", "layers" with "states", "parameters"), taking each state's clip
/// from `clips`. Null, with the file and the place in `error`, for an unknown field or a clip that cannot be found.
std::shared_ptr<AnimatorController> ReadAnimatorController(const Value& data, std::string_view file,
                                                           const ClipLookup& clips, std::string* error);

} // namespace Engine
