#pragma once

#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

/// Lets a chain of bones (hair, cloth, tails) swing after the animation has posed them: each bone below `root` is a
/// point that keeps its length, carries on with its own motion, is pulled back towards its animated place and
/// falls under `gravity`. With `distantDisable` it rests while the main camera (or `referenceObject`) is further
/// than `distanceToObject`.
class BoneDynamics : public Component {
public:
    Handle<Node> root;
    /// 0 keeps all motion, 1 none.
    float damping = 0.1f;
    /// 0 lets the bone hang free, 1 holds it on its animated place.
    float elasticity = 0.1f;
    glm::vec3 gravity{0.0f};
    bool distantDisable = false;
    Handle<Node> referenceObject;
    float distanceToObject = 20.0f;

    /// Runs one step of `seconds` (the frame calls it after animation while enabled).
    void Step(float seconds);

    /// Forgets the swing; the next step starts from the animated pose.
    void Reset() { mPoints.clear(); }

protected:
    void LateUpdate() override;

private:
    struct Point {
        Handle<Node> node;
        int parent = -1;
        glm::vec3 position{0.0f};
        glm::vec3 previous{0.0f};
        glm::vec3 restLocal{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float length = 0.0f;
    };

    bool TooFar() const;
    void Collect();

    std::vector<Point> mPoints;
};

} // namespace Engine
