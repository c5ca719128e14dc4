/*
 * Makes bones lag behind their animated pose by moving one point per bone and turning parent bones
 * to follow. Step gathers the points when there are none, then walks them parent first, so each is
 * constrained against a parent point already settled in the same step. The points last between
 * steps, which is what carries the swing on.
 */
#include "engine/animation/bone_dynamics.h"

#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace Engine {

void BoneDynamics::LateUpdate()
{
    Step(World::Instance().GetClock().DeltaTime());
}

bool BoneDynamics::TooFar() const
{
    if (!distantDisable) {
        return false;
    }
    Handle<Node> reference = referenceObject;
    // A set reference wins over the main camera; with neither, the chain keeps moving.
    if (!reference) {
        if (const Handle<Camera> camera = Camera::Main()) {
            reference = camera->Owner();
        }
    }
    return reference && glm::distance(reference->Position(), GetNode().Position()) > distanceToObject;
}

void BoneDynamics::Collect()
{
    mPoints.clear();
    Node* top = root ? root.Get() : &GetNode();
    // Parents come before their children, so one pass in order settles every bone.
    const auto add = [&](auto& self, Node& node, int parent) -> void {
        Point point;
        point.node = node.Self();
        point.parent = parent;
        // Equal positions mean no starting velocity.
        point.position = point.previous = node.Position();
        point.restLocal = node.LocalPosition();
        point.restRotation = node.LocalRotation();
        point.length = glm::length(node.LossyScale() * node.LocalPosition());
        mPoints.push_back(point);
        const int index = static_cast<int>(mPoints.size()) - 1;
        for (const auto& child : node.Children()) {
            self(self, *child, index);
        }
    };
    add(add, *top, -1);
}

void BoneDynamics::Step(float seconds)
{
    if (Owner() == nullptr || seconds <= 0.0f || TooFar()) {
        return;
    }
    // A lost top node gathers the chain anew; a bone lost further down is only skipped in the
    // loop.
    if (mPoints.empty() || !mPoints.front().node) {
        Collect();
    }
    // The animation has set this frame's local poses; the points start from them.
    mPoints.front().position = mPoints.front().node->Position();
    const float keep = 1.0f - std::clamp(damping, 0.0f, 1.0f);
    const float pull = std::clamp(elasticity, 0.0f, 1.0f);
    for (std::size_t i = 1; i < mPoints.size(); ++i) {
        Point& point = mPoints[i];
        Node* node = point.node.Get();
        const Point& parent = mPoints[static_cast<std::size_t>(point.parent)];
        Node* parentNode = parent.node.Get();
        if (node == nullptr || parentNode == nullptr) {
            continue;
        }
        // Velocity is the difference of the last two positions: with damping 0.1, a point that
        // moved 1 unit in the last step carries on by 0.9.
        const glm::vec3 motion = (point.position - point.previous) * keep;
        point.previous = point.position;
        point.position += motion + gravity * (seconds * seconds);
        // Uses the parent's present transform, so turns made to its ancestors earlier in this loop
        // already count.
        const glm::vec3 animated = parentNode->TransformPoint(node->LocalPosition());
        point.position += (animated - point.position) * pull;
        const glm::vec3 offset = point.position - parent.position;
        // Motion, gravity and pull can stretch the bone, so its length is restored here. A point
        // lying on its parent has no direction to normalise and stays put.
        if (glm::length(offset) > 1e-6f) {
            point.position = parent.position + glm::normalize(offset) * point.length;
        }
        // Turn the parent so that its bone points where the child has swung.
        const glm::vec3 from = animated - parent.position;
        const glm::vec3 to = point.position - parent.position;
        // A parent with several children is not turned, because one rotation cannot generally aim
        // at all of them.
        if (glm::length(from) > 1e-6f && glm::length(to) > 1e-6f && parentNode->ChildCount() == 1) {
            const glm::quat turn = glm::rotation(glm::normalize(from), glm::normalize(to));
            parentNode->SetRotation(glm::normalize(turn * parentNode->Rotation()));
        }
    }
}

} // namespace Engine
