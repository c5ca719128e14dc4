#pragma once

#include "engine/particles/particle.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {

class TypeRegistry;

/// Leaves a fading ribbon behind its node: the positions it passed within the last `time` seconds, recorded after
/// the frame's animation, narrowing from `startWidth` at the node to `endWidth` at the oldest point.
class Trail : public Component {
public:
    float time = 0.5f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColour{1.0f};
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    /// A new point is kept once the node is this far from the last kept one.
    float minVertexDistance = 0.1f;
    /// While false no new points are kept; the old ones still fade.
    bool emitting = true;

    struct Point {
        glm::vec3 position{0.0f};
        double born = 0.0;
    };

    /// Oldest first; the last is where the node was at the latest record.
    const std::vector<Point>& Points() const { return mPoints; }

    void Clear() { mPoints.clear(); }

    /// Drops points older than `time` at game time `now` and records the node's position.
    void Record(double now);

    /// The width at a point's age, 0 (new) to `time` (gone).
    float WidthAt(float age) const;

    /// Two vertices a point, facing `viewer` (a world position), with u along the trail and v across it.
    void BuildStrip(const glm::vec3& viewer, std::vector<ParticleVertex>& out) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Point> mPoints;
    double mLastNow = 0.0;
};

void RegisterTrailTypes(TypeRegistry& types);

} // namespace Engine
