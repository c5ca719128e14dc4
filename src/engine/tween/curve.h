#pragma once

#include <vector>

namespace Engine {

/// A key of a curve: its value and the slopes on either side, per unit of time.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A float over time through keys with tangents (Hermite between keys), held flat before the first key and after the
/// last. Authored ease curves and animated values use it.
class Curve {
public:
    Curve() = default;

    /// Keys in any order; they are sorted by time.
    explicit Curve(std::vector<CurveKey> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// An S from (t0, v0) to (t1, v1) with flat ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    void AddKey(const CurveKey& key);

    const std::vector<CurveKey>& Keys() const { return mKeys; }

private:
    std::vector<CurveKey> mKeys;
};

} // namespace Engine
