/*
 * Stores keys sorted by time and interpolates between neighbours with cubic Hermite weights. The
 * constructor and both factories go through AddKey, which keeps the order that the binary search
 * in Evaluate needs.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace Engine {

Curve::Curve(std::vector<CurveKey> keys)
{
    mKeys.reserve(keys.size());
    for (const CurveKey& key : keys) {
        AddKey(key);
    }
}

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero; the slope is then 0 and the curve steps from `v0` to `v1`.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void Curve::AddKey(const CurveKey& key)
{
    // The upper bound puts a key after those with an equal time, so duplicates keep their
    // insertion order.
    const auto at = std::upper_bound(mKeys.begin(), mKeys.end(), key.time,
                                     [](float time, const CurveKey& k) { return time < k.time; });
    mKeys.insert(at, key);
}

float Curve::Evaluate(float time) const
{
    if (mKeys.empty()) {
        return 0.0f;
    }
    if (time <= mKeys.front().time) {
        return mKeys.front().value;
    }
    if (time >= mKeys.back().time) {
        return mKeys.back().value;
    }
    const auto next =
        std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes per unit of time, so `span` scales them to the 0 to 1 range of `t`.
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * a.value + (t3 - 2.0f * t2 + t) * span * a.outTangent +
           (-2.0f * t3 + 3.0f * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

} // namespace Engine
