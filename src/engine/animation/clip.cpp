/*
 * Evaluates keyed channels at a given time and writes the results to a node tree. SampleInto finds
 * each channel's target and passes a small buffer through Sample on its way there. Sample clamps
 * to the first and last key, and in between finds the two surrounding keys and holds, blends or
 * splines their values. Nothing is remembered between calls, so times may come in any order.
 */
#include "engine/animation/clip.h"

#include "engine/animation/property_target.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Sizes the stack buffer in SampleInto, which skips a channel with more components than this.
constexpr int MaxComponents = 64;

/// The `index`th key's value: for cubic splines the middle of its three groups.
const float* KeyValue(const ClipTrack& channel, std::size_t index)
{
    const std::size_t stride = static_cast<std::size_t>(channel.components);
    if (channel.interpolation == CurveInterpolation::CubicSpline) {
        return channel.values.data() + (index * 3 + 1) * stride;
    }
    return channel.values.data() + index * stride;
}

void Normalise(std::span<float> quaternion)
{
    const float length = std::sqrt(quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                   quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3]);
    // An all-zero quaternion has no direction and is left as it is, avoiding a division by zero.
    if (length > 0.0f) {
        for (float& component : quaternion) {
            component /= length;
        }
    }
}

void Slerp(const float* from, const float* to, float t, std::span<float> out)
{
    // Keys store x, y, z, w, while this constructor takes w first.
    const glm::quat a(from[3], from[0], from[1], from[2]);
    glm::quat b(to[3], to[0], to[1], to[2]);
    // A quaternion and its negative are the same rotation, so flipping one end keeps the blend on
    // the shorter arc.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    const glm::quat q = glm::slerp(a, b, t);
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

void Hermite(const ClipTrack& channel, std::size_t key, float t, float span, std::span<float> out)
{
    const std::size_t stride = static_cast<std::size_t>(channel.components);
    const float* p0 = channel.values.data() + (key * 3 + 1) * stride;
    // The segment leaves its first key by that key's out-tangent and arrives by the next key's
    // in-tangent.
    const float* m0 = channel.values.data() + (key * 3 + 2) * stride;
    const float* m1 = channel.values.data() + ((key + 1) * 3) * stride;
    const float* p1 = channel.values.data() + ((key + 1) * 3 + 1) * stride;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    for (std::size_t i = 0; i < stride; ++i) {
        // Tangents are per second while t runs from 0 to 1, so span rescales them. At t = 0.5 the
        // four weights are 0.5, 0.125, 0.5 and -0.125.
        out[i] = h00 * p0[i] + h10 * span * m0[i] + h01 * p1[i] + h11 * span * m1[i];
    }
}

} // namespace

int ComponentsOf(ClipProperty property)
{
    switch (property) {
    case ClipProperty::Position:
    case ClipProperty::Scale:
        return 3;
    case ClipProperty::Rotation:
        return 4;
    case ClipProperty::Float:
        return 1;
    case ClipProperty::BlendShapeWeights:
        return 0;
    }
    return 0;
}

void ClipTrack::Sample(float time, std::span<float> out) const
{
    const std::size_t stride = static_cast<std::size_t>(components);
    const std::size_t groups = interpolation == CurveInterpolation::CubicSpline ? 3 : 1;
    // Counts only keys that have both a time and a full set of values: 18 floats of a 3-component
    // cubic channel give at most 2 keys.
    const std::size_t keys = std::min(times.size(), stride == 0 ? 0 : values.size() / (stride * groups));
    // Returning here leaves `out` untouched, which SampleInto relies on.
    if (keys == 0 || out.size() < stride) {
        return;
    }
    const auto copyKey = [&](std::size_t index) { std::copy_n(KeyValue(*this, index), stride, out.begin()); };
    // The negated test also sends a NaN time to the first key.
    if (keys == 1 || !(time > times[0])) {
        copyKey(0);
    } else if (time >= times[keys - 1]) {
        copyKey(keys - 1);
    } else {
        // Finds the first key later than `time`: with keys at 0, 1 and 2, time 1 gives key 1 and t
        // = 0. The branches above ensure that key + 1 exists.
        const auto next = std::upper_bound(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(keys), time);
        const std::size_t key = static_cast<std::size_t>(next - times.begin()) - 1;
        const float span = times[key + 1] - times[key];
        const float t = span > 0.0f ? (time - times[key]) / span : 0.0f;
        switch (interpolation) {
        case CurveInterpolation::Step:
            copyKey(key);
            break;
        case CurveInterpolation::Linear:
            if (property == ClipProperty::Rotation && stride == 4) {
                Slerp(KeyValue(*this, key), KeyValue(*this, key + 1), t, out);
                return;
            }
            for (std::size_t i = 0; i < stride; ++i) {
                const float a = KeyValue(*this, key)[i];
                const float b = KeyValue(*this, key + 1)[i];
                out[i] = a + (b - a) * t;
            }
            break;
        case CurveInterpolation::CubicSpline:
            Hermite(*this, key, t, span, out);
            break;
        }
    }
    // Splining each component separately drifts off unit length, and copied keys may not be unit
    // either.
    if (property == ClipProperty::Rotation && stride == 4) {
        Normalise(out.first(4));
    }
}

float Clip::LastKeyTime() const
{
    float last = 0.0f;
    for (const auto& channel : channels) {
        if (!channel.times.empty()) {
            // Ascending key order makes the last time the channel's largest.
            last = std::max(last, channel.times.back());
        }
    }
    return last;
}

void Clip::SampleInto(Node& root, float time) const
{
    float value[MaxComponents];
    for (const auto& channel : channels) {
        if (channel.components <= 0 || channel.components > MaxComponents) {
            continue;
        }
        if (auto target = PropertyTarget::Resolve(root, channel)) {
            const std::span<float> out(value, static_cast<std::size_t>(channel.components));
            // Loads the present value first, so a channel without usable keys writes back what was
            // there instead of uninitialised floats.
            target->Read(out);
            channel.Sample(time, out);
            target->Write(out);
        }
    }
}

} // namespace Engine
