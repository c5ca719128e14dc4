#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

/// One bone of an aim chain and its share of the turn, 0 to 1.
struct AimIKBone {
    Handle<Node> node;
    float weight = 0.5f;
};

/// Turns a chain of bones so that an axis of the aimed node points at a target, each bone taking its weighted share
/// of the turn, repeated for `iterations` passes. It solves after the frame's animation while enabled, or when
/// `Solve` is called. Missing bones are skipped; without an aimed node or a target it does nothing.
class AimIK : public Component {
public:
    Handle<Node> aimTransform;
    Handle<Node> target;
    /// In the aimed node's own axes.
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    std::vector<AimIKBone> bones;
    /// Scales every bone's weight.
    float weight = 1.0f;
    int iterations = 4;

    /// Remembers the root the chain hangs from (its rotation is never changed).
    void Initiate(Handle<Node> root) { mRoot = root; }

    Handle<Node> Root() const { return mRoot; }

    /// Turns the chain towards the target once.
    void Solve();

protected:
    void LateUpdate() override { Solve(); }

private:
    Handle<Node> mRoot;
};

} // namespace Engine
