#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// How a channel's keys join.
enum class KeyInterpolation : std::uint8_t { Step, Linear, CubicSpline };

/// What a channel drives on its node.
enum class ChannelTarget : std::uint8_t { Position, Rotation, Scale, Weights };

/// One animated property of one node of a model, in the engine's axes. `values` holds `stride` floats a key (3 for
/// positions and scales, 4 for rotations as x, y, z, w, the blend-shape count for weights); a cubic spline key holds
/// its in-tangent, its value and its out-tangent, each of `stride` floats, in that order.
struct ClipChannel {
    int node = -1;
    ChannelTarget target = ChannelTarget::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    int stride = 3;
    std::vector<float> times;
    std::vector<float> values;
};

/// A model's animation as it was in the file: channels with their keys, for the animation system to play.
struct ModelClip {
    std::string name;
    float length = 0.0f;
    std::vector<ClipChannel> channels;
};

} // namespace Engine
