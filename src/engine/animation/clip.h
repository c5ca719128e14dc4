#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Node;

/// How a channel's value moves between two keys.
enum class CurveInterpolation : std::uint8_t {
    Step,        ///< holds the earlier key's value until the next key
    Linear,      ///< straight line; rotations take the shorter spherical path
    CubicSpline, ///< Hermite spline with an in-tangent and an out-tangent per key (per second)
};

/// What a channel animates on the node at its path.
enum class ClipProperty : std::uint8_t {
    Position,          ///< local position, 3 components
    Rotation,          ///< local rotation as a quaternion x, y, z, w; 4 components
    Scale,             ///< local scale, 3 components
    BlendShapeWeights, ///< every blend-shape weight of the node's mesh at once, 0 to 1 each
    Float,             ///< one float field of a component, named by `ClipTrack::field`
};

/// The number of floats one key of a property holds (weights: per shape; the channel says how many).
int ComponentsOf(ClipProperty property);

/// One animated property of one node. Keys are in ascending time order. `values` holds `components` floats a key,
/// or for `CubicSpline` three groups a key in the order in-tangent, value, out-tangent (the layout models use).
struct ClipTrack {
    std::string path; ///< child names below the animated root separated by "/"; empty is the root
    ClipProperty property = ClipProperty::Position;
    std::string field; ///< for `Float`: "ComponentType.fieldName" as registered
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    int components = 3;
    std::vector<float> times;
    std::vector<float> values;

    /// Writes the value at `time` (clamped to the keys) into `out`, which holds `components` floats. Rotations come
    /// out normalised.
    void Sample(float time, std::span<float> out) const;
};

/// A call by name at a point of a clip, with the arguments an event may carry.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    std::string text;
    float number = 0.0f;
    int integer = 0;
};

/// Keyed animation of a node tree: what models and authored files bring, shared by every player that uses it.
struct Clip {
    std::string name;
    /// Seconds; channels past it are held at their last key.
    float length = 0.0f;
    float frameRate = 30.0f;
    bool loop = false;
    std::vector<ClipTrack> channels;
    /// In ascending time order.
    std::vector<ClipEvent> events;

    /// The largest key time of any channel (what a loader sets `length` from).
    float LastKeyTime() const;

    /// Poses the tree under `root` at `time` seconds of the clip: every channel whose node and target exist is
    /// written, the others are skipped. No blending, no events (a pose at a clip time).
    void SampleInto(Node& root, float time) const;
};

} // namespace Engine
