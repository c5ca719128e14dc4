/*
 * Checks the orbit camera's angle helpers as plain functions, then drives a rig and its companion
 * on one camera node with fixed 1/60 s frames. The fixture gives the rig a player to follow, with
 * a mesh below it, and the tests read back the yaw, pitch and distance that presets, walking,
 * touch pads and drags leave. A follow type brings a preset that can blend in over time, so tests
 * run frames until it has settled or set its change time to zero.
 */
#include "app/game.h"
#include "core/global/singleton.h"
#include "engine/base/clock.h"
#include "engine/canvas/joystick.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/camera/fixed_third_person_camera.h"
#include "presentation/camera/mouse_follow_rotation.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Type = MouseFollowRotation::EMouseFollowType;

TEST(OrbitAngles, FoldAndClamp)
{
    // Whole turns are folded away before the limits apply: 400 becomes 40 and -370 becomes -10,
    // both in range, while 100 is held to 80.
    const struct {
        float angle, min, max, clamped;
    } clamps[] = {{400.0f, -10.0f, 80.0f, 40.0f}, {-370.0f, -80.0f, 80.0f, -10.0f}, {100.0f, -10.0f, 80.0f, 80.0f}};

    for (const auto& c : clamps) {
        EXPECT_FLOAT_EQ(MouseFollowRotation::ClampAngle(c.angle, c.min, c.max), c.clamped) << c.angle;
    }

    // The two folds differ below zero and past the half turn: 270 is -90 in one and stays 270 in
    // the other. 180 itself stays positive, and 725 loses two turns to give 5.
    const struct {
        float angle, folded180, folded360;
    } folds[] = {{270.0f, -90.0f, 270.0f}, {-30.0f, -30.0f, 330.0f}, {180.0f, 180.0f, 180.0f}, {725.0f, 5.0f, 5.0f}};

    for (const auto& c : folds) {
        EXPECT_FLOAT_EQ(FixedThirdPersonCamera::ClampAngle180(c.angle), c.folded180) << c.angle;
        EXPECT_FLOAT_EQ(FixedThirdPersonCamera::ClampAngle360(c.angle), c.folded360) << c.angle;
    }
}

class OrbitCameraTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        auto cameraNode = Engine::Node::Create("camera");
        rig = cameraNode->AddComponent<MouseFollowRotation>();
        companion = cameraNode->AddComponent<FixedThirdPersonCamera>();
        hero = Engine::Node::Create("hero");
        mesh = Engine::Node::Create("body", hero)->AddComponent<Engine::SkinnedMeshRenderer>();
        Frame();
        rig->ChangeFollowType(Type::PlayerType, hero);
    }

    void TearDown() override
    {
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    Engine::Handle<MouseFollowRotation> rig;
    Engine::Handle<FixedThirdPersonCamera> companion;
    Engine::Handle<Engine::Node> hero;
    Engine::Handle<Engine::SkinnedMeshRenderer> mesh;
};

TEST_F(OrbitCameraTest, APresetAppliedAtOnceTakesLimitsDistancesAndYawButKeepsPitchAndDesiredDistance)
{
    auto node = Engine::Node::Create("fresh camera");
    auto fresh = node->AddComponent<MouseFollowRotation>();
    EXPECT_EQ(fresh->yMinLimit, -10.0f);
    EXPECT_EQ(fresh->yMaxLimit, 80.0f);
    EXPECT_EQ(fresh->minDistance, 5.0f);
    EXPECT_EQ(fresh->maxDistance, 10.0f);
    EXPECT_EQ(fresh->x, 0.0f);
    EXPECT_EQ(fresh->y, 50.0f) << "the data's pitch, not the preset's -10";
    EXPECT_EQ(fresh->desire_distance, 4.0f) << "the data's distance, not the preset's 5";

    MouseFollowRotation::MouseFollowRotationData map(35.0f, 89.0f, 155.0f, 300.0f, 30.0f, false, false);
    // A change time of zero applies the preset inside the call, so the results are read without
    // running a frame.
    map.change_time = 0.0f;
    fresh->y = 60.0f;
    fresh->ChangeFollowType(Type::MapType, node, map);
    EXPECT_EQ(fresh->yMinLimit, 35.0f);
    EXPECT_EQ(fresh->maxDistance, 300.0f);
    EXPECT_EQ(fresh->x, 30.0f);
    EXPECT_EQ(fresh->y, 60.0f);
    // The desired distance stays at 4 even under the new preset; it is held to the preset's range
    // when the camera is placed, not when the value is stored.
    EXPECT_EQ(fresh->desire_distance, 4.0f);
}

TEST_F(OrbitCameraTest, TheCameraSettlesBehindThePlayerAtThePresetDistance)
{
    // The desired 4 units are held to the player preset's nearest, 5.
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(rig->GetCurrentRealDistance(), 5.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(rig->GetNode().Position(), rig->GetCameraTargetPosition()), 0.0f, 1e-3f);
    EXPECT_LT(rig->GetNode().Position().z, 0.0f) << "behind the player, who faces +z";
}

TEST_F(OrbitCameraTest, TheMeshHidesWhenTheCameraComesWithinTheSquareRootOfTwo)
{
    const struct {
        float distance;
        bool shown;
    } cases[] = {{1.0f, false}, {1.5f, true}, {1.3f, false}, {3.0f, true}};

    for (const auto& c : cases) {
        // The rig would move the camera off the place set next, so it is off while the distance is
        // judged. The limit is about 1.414: 1.3 hides the mesh and 1.5 shows it, and the cases
        // alternate so that each later one has to change the state.
        rig->SetEnabled(false);
        rig->GetNode().SetPosition(glm::vec3(0.0f, 0.0f, -c.distance));
        Frame();
        EXPECT_EQ(mesh->Enabled(), c.shown) << c.distance;
    }
}

TEST_F(OrbitCameraTest, AHeldTouchPadKeepsTheCameraFromTurningBehindTheMovingPlayer)
{
    // The preset's limits were taken at creation, so its blend ends at once and leaves the pitch near the data's 50.
    rig->y = -10.0f;
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    // The later checks measure from -10, so the test stops here if the pitch has not stayed there.
    ASSERT_NEAR(rig->y, -10.0f, 1e-3f);
    auto pad = Engine::Node::Create("pad")->AddComponent<Engine::TouchPad>();
    Engine::PointerEventData finger;
    pad->OnBeginDrag(finger);
    rig->SetIgnoreAutoFixedVerticalAndHorizontal(true, pad);
    const auto walk = [this] {
        hero->SetPosition(hero->Position() + glm::vec3(0.1f, 0.0f, 0.0f));
        Frame();
    };
    for (int i = 0; i < 10; ++i) {
        walk();
    }
    EXPECT_NEAR(rig->y, -10.0f, 1e-3f) << "the pad holds the pitch";
    EXPECT_TRUE(rig->IgnoreAutoFixedVerticalAndHorizontal());

    pad->OnEndDrag(finger);
    // This eleventh step only drops the hold; the pitch turns with the twelfth, by which the walk
    // has grown to 12 x 0.1 = 1.2.
    walk();
    EXPECT_FALSE(rig->IgnoreAutoFixedVerticalAndHorizontal()) << "a pad no longer touched lets go";
    walk();
    // The walk of 1.2 counts while held. Pitch -10 is 30 degrees off the 20 behind the player, so this step of
    // 0.1 turns it by (1.2 / 5) x (30 / 20) x 0.1 x 10 = 0.36.
    EXPECT_NEAR(rig->y, -10.0f + 0.36f, 2e-3f);
}

TEST_F(OrbitCameraTest, AnInactiveTouchPadLetsGoEvenWhileTouched)
{
    auto pad = Engine::Node::Create("pad")->AddComponent<Engine::TouchPad>();
    Engine::PointerEventData finger;
    pad->OnBeginDrag(finger);
    rig->SetIgnoreAutoFixedVerticalAndHorizontal(true, pad);
    Frame();
    EXPECT_TRUE(rig->IgnoreAutoFixedVerticalAndHorizontal());
    // The drag is never ended, so the hold can be dropped only because the pad's node is inactive.
    pad->GetNode().SetActive(false);
    Frame();
    EXPECT_FALSE(rig->IgnoreAutoFixedVerticalAndHorizontal());
}

TEST_F(OrbitCameraTest, AFinishedBuildingTurnsAndSwingsAndIgnoresDrags)
{
    auto building = Engine::Node::Create("tower");
    rig->ChangeFollowType(Type::BuildingComplete, building);
    // While the preset blends in it pulls the pitch up; a swing is measured once it has settled.
    for (int i = 0; i < 400; ++i) {
        Frame();
    }
    // Both start outside the expected swing, so the first measured frame replaces them.
    float lowest = 90.0f;
    float highest = 0.0f;
    for (int i = 0; i < 1200; ++i) {
        Frame();
        lowest = std::min(lowest, rig->y);
        highest = std::max(highest, rig->y);
    }
    EXPECT_NEAR(lowest, 20.0f, 0.1f);
    EXPECT_NEAR(highest, 26.0f, 0.1f);
    const float yaw = rig->x;
    // No frame runs between reading the yaw and comparing it, so a change could come only from the
    // drag.
    rig->InputUpdate(100.0f, 100.0f);
    EXPECT_EQ(rig->x, yaw);
    EXPECT_FALSE(rig->IsLastFrameUserInputChange());
}

} // namespace
