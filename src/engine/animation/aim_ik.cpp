/*
 * Walks the bones in list order, pass after pass, and measures the aimed node's direction again
 * before each one, so a bone takes its share of the error the earlier bones left. If the aimed
 * node is itself the only bone, with weight 0.5, an error of 40 degrees shrinks to 20, 10, 5 and
 * 2.5 over four passes.
 */
#include "engine/animation/aim_ik.h"

#include "engine/scene/node.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace Engine {

void AimIK::Solve()
{
    Node* aimed = aimTransform.Get();
    Node* goal = target.Get();
    if (aimed == nullptr || goal == nullptr || weight <= 0.0f) {
        return;
    }
    const float master = std::clamp(weight, 0.0f, 1.0f);
    const glm::vec3 localAxis = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    for (int pass = 0; pass < std::max(1, iterations); ++pass) {
        for (const AimIKBone& bone : bones) {
            Node* node = bone.node.Get();
            const float share = std::clamp(bone.weight, 0.0f, 1.0f) * master;
            if (node == nullptr || share <= 0.0f || node == mRoot.Get()) {
                continue;
            }
            const glm::vec3 pointing = glm::normalize(aimed->Rotation() * localAxis);
            const glm::vec3 wanted = goal->Position() - aimed->Position();
            // Normalizing a zero-length vector would give NaN rotations, so a target at the aimed
            // node's own position ends the whole solve.
            if (glm::length(wanted) < 1e-6f) {
                return;
            }
            // The turn that would point the axis at the target, as seen from this bone, taken by its share.
            const glm::quat full = glm::rotation(pointing, glm::normalize(wanted));
            const glm::quat part = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), full, share);
            node->SetRotation(glm::normalize(part * node->Rotation()));
        }
    }
}

} // namespace Engine
