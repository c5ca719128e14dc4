/*
 * Checks how the aim solver turns a chain of bones so that the head's up axis points at a goal.
 * Three nodes stand one above another, the solver is called by hand, and the angle still left to
 * the goal is measured. Bone weights, the master weight and the iteration count decide how much of
 * the turn remains.
 */
#include "engine/animation/aim_ik.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

float DegreesBetween(const glm::vec3& a, const glm::vec3& b)
{
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class AimIKTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        actor = Engine::Node::Create("Actor");
        spine = Engine::Node::Create("Spine", actor);
        neck = Engine::Node::Create("Neck", spine);
        neck->SetLocalPosition({0, 1, 0});
        head = Engine::Node::Create("Head", neck);
        head->SetLocalPosition({0, 1, 0});
        // Far along +x, so that the head's own move barely changes the wanted direction.
        goal = Engine::Node::Create("Goal");
        // Level with the head at height 2, so the starting error is 90 degrees.
        goal->SetPosition({10000, 2, 0});
        solver = actor->AddComponent<Engine::AimIK>();
        // Disabled so that only the explicit Solve calls turn the bones.
        solver->SetEnabled(false);
        solver->aimTransform = head;
        solver->target = goal;
        solver->Initiate(actor);
    }

    void TearDown() override { Engine::World::Reset(); }

    Engine::Handle<Engine::Node> actor, spine, neck, head, goal;
    Engine::Handle<Engine::AimIK> solver;
};

TEST_F(AimIKTest, WeightsShareTheTurnAlongTheChain)
{
    const struct {
        float spineWeight, neckWeight, master;
        int iterations;
        float degreesLeft;
    } cases[] = {
        {0.5f, 0.0f, 1.0f, 1, 45.0f}, // half of the 90-degree turn
        {0.5f, 0.5f, 1.0f, 1, 22.5f}, // the neck takes half of what is left
        {0.5f, 0.0f, 0.5f, 1, 67.5f}, // the master weight halves the share
        {1.0f, 1.0f, 1.0f, 4, 0.0f},  // a full chain points at the target
        {0.0f, 0.0f, 1.0f, 4, 90.0f}, // no shares, no turn
    };

    for (const auto& c : cases) {
        // Solve starts from the current pose, so each case has to begin upright again.
        spine->SetLocalRotation(glm::quat(1, 0, 0, 0));
        neck->SetLocalRotation(glm::quat(1, 0, 0, 0));
        // The last entry has no node and must be skipped despite its full weight.
        solver->bones = {{spine, c.spineWeight}, {neck, c.neckWeight}, {{}, 1.0f}};
        solver->weight = c.master;
        solver->iterations = c.iterations;
        solver->Solve();
        const glm::vec3 pointing = head->Rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(DegreesBetween(pointing, goal->Position() - head->Position()), c.degreesLeft, 0.2f)
            << c.spineWeight << " " << c.neckWeight << " " << c.master;
    }
}

TEST_F(AimIKTest, AnEmptyChainOrMissingTargetLeavesThePose)
{
    solver->Solve();
    EXPECT_EQ(head->Position(), glm::vec3(0, 2, 0));
    solver->bones = {{spine, 1.0f}};
    solver->target = {};
    solver->Solve();
    EXPECT_EQ(head->Position(), glm::vec3(0, 2, 0));
}

} // namespace
