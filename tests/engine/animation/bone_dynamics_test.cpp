/*
 * Steps a two-link chain by hand under gravity and checks where its end comes to lie. The fixture
 * switches the component off, so the chain moves by the fixed steps in Run, and a test changes
 * settings between runs to free the chain or hold it.
 */
#include "engine/animation/bone_dynamics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class BoneDynamicsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        model = Engine::Node::Create("Model");
        tail = Engine::Node::Create("Tail", model);
        tip = Engine::Node::Create("Tip", tail);
        end = Engine::Node::Create("End", tip);
        // Both links are one unit long and lie along x, so any sag of the end shows as a negative
        // y.
        tip->SetLocalPosition({1, 0, 0});
        end->SetLocalPosition({1, 0, 0});
        dynamics = model->AddComponent<Engine::BoneDynamics>();
        dynamics->SetEnabled(false);
        dynamics->root = tail;
        dynamics->damping = 0.2f;
        dynamics->elasticity = 0.0f;
        dynamics->gravity = {0, -10, 0};
    }

    void TearDown() override { Engine::World::Reset(); }

    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            dynamics->Step(1.0f / 30.0f);
        }
    }

    Engine::Handle<Engine::Node> model, tail, tip, end;
    Engine::Handle<Engine::BoneDynamics> dynamics;
};

TEST_F(BoneDynamicsTest, AFreeChainFallsAndKeepsItsLengths)
{
    Run(300);
    // The end can hang at most 2 below the tail, so -1.5 asks for a nearly upright chain.
    EXPECT_LT(end->Position().y, -1.5f) << "it hangs down";
    EXPECT_NEAR(glm::distance(tip->Position(), tail->Position()), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(end->Position(), tip->Position()), 1.0f, 1e-3f);
}

TEST_F(BoneDynamicsTest, ElasticityHoldsTheAnimatedPoseAndDistanceRests)
{
    dynamics->elasticity = 1.0f;
    Run(30);
    EXPECT_NEAR(end->Position().y, 0.0f, 1e-4f);

    // With elasticity off, only the distance check can hold the chain: a viewer at x = 100 is
    // beyond the 5 units, one at x = 1 is within them.
    dynamics->elasticity = 0.0f;
    dynamics->distantDisable = true;
    dynamics->distanceToObject = 5.0f;
    auto viewer = Engine::Node::Create("Viewer");
    viewer->SetPosition({100, 0, 0});
    dynamics->referenceObject = viewer;
    Run(30);
    EXPECT_NEAR(end->Position().y, 0.0f, 1e-4f) << "too far from the viewer to move";
    viewer->SetPosition({1, 0, 0});
    Run(30);
    EXPECT_LT(end->Position().y, -0.1f);
}

} // namespace
