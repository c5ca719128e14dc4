/*
 * Checks how the free-look camera is turned, placed and shaken. CameraAdjRotate moves the camera's
 * X and Y axis values step by step, PlaceOnOrbit turns those values into a position around the
 * followed actor, and an enabled brain takes that position over. The shake tests load an animated
 * template through the asset pool and read the offset that the camera manager sums up from it.
 * Turns advance only when a test calls Update, while the brain and the shakes need whole frames.
 */
#include "actor/base_actor.h"
#include "app/game.h"
#include "assets/asset_fixture.h"
#include "assets/asset_manager.h"
#include "assets/pool_manager.h"
#include "core/global/singleton.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/camera/camera_adj_rotate.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/virtual_camera.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(CameraAdjRotate, SimilerRaisesAnglesAtOrBelowZeroOnce)
{
    // An angle at or below zero gets 360 added once, and then the plain difference is compared. So
    // -10 becomes 350 and matches 350, but -370 becomes only -10 while -10 becomes 350, and the
    // two do not match. With 5 and -355 the second becomes 5, a match.
    const struct {
        float a, b, tolerance;
        bool similar;
    } cases[] = {
        {-10.0f, 350.0f, 0.1f, true}, {0.0f, 360.0f, 0.1f, true},     {10.0f, 10.05f, 0.1f, true},
        {10.0f, 10.2f, 0.1f, false},  {-370.0f, -10.0f, 1.0f, false}, {5.0f, -365.0f, 1.0f, false},
        {5.0f, -355.0f, 1.0f, true},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(CameraAdjRotate::Similer(c.a, c.b, c.tolerance), c.similar) << c.a << " ~ " << c.b;
    }
}

class CameraAdjRotateTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        actor = Engine::Node::Create("hero");
        // The actor faces +x: a quarter turn right of the reference's forward.
        actor->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
        freeLook = Engine::Node::Create("free look")->AddComponent<FreeLookCamera>();
        freeLook->Follow = actor;
    }

    void TearDown() override { Skyvault::StopGame(); }

    /// Runs frames until the X turn stops; the frame count, or -1 after five seconds.
    static int TurnX(CameraAdjRotate& rotate)
    {
        for (int frame = 1; frame <= 300; ++frame) {
            rotate.Update(kFrame);
            if (!rotate.XRotating()) {
                return frame;
            }
        }
        return -1;
    }

    Engine::Handle<Engine::Node> actor;
    Engine::Handle<FreeLookCamera> freeLook;
};

TEST_F(CameraAdjRotateTest, XTurnsBehindTheActorAndStopsThere)
{
    // The quaternion takes w first, so this is the identity: the reference looks along +z, and the
    // axis value equals the actor's own yaw of 90.
    CameraAdjRotate rotate(freeLook, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(rotate.GetActorAxisValue(), 90.0f, 1e-3f);
    EXPECT_NEAR(rotate.GetTargetAxisValue(15.0f), 105.0f, 1e-3f);

    rotate.BeginRotateX(200.0f, 0.0f, false);
    // More than one frame shows that the camera turns gradually instead of jumping; a turn that
    // never ended would give -1.
    EXPECT_GT(TurnX(rotate), 1);
    EXPECT_NEAR(freeLook->m_XAxis.Value, 90.0f, 0.1f);

    // Y moves towards its value and stops within a hundredth.
    rotate.BeginRotateY(100.0f, 1.0f);
    for (int frame = 0; frame < 120 && rotate.YRotating(); ++frame) {
        rotate.Update(kFrame);
    }
    EXPECT_FALSE(rotate.YRotating());
    EXPECT_NEAR(freeLook->m_YAxis.Value, 1.0f, 0.01f);
}

TEST_F(CameraAdjRotateTest, APlayersDragStopsEveryTurnAfterOneLastStep)
{
    CameraAdjRotate rotate(freeLook, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rotate.BeginRotateX(200.0f, 0.0f, false);
    rotate.BeginRotateY(200.0f, 1.0f);
    // The rotator takes an X axis at this speed as a drag by the player. No input is fed in; the
    // speed alone ends both turns.
    freeLook->m_XAxis.MaxSpeed = CameraManager::x_axis_speed;
    rotate.Update(kFrame);
    EXPECT_FALSE(rotate.XRotating());
    EXPECT_FALSE(rotate.YRotating());
    EXPECT_GT(freeLook->m_XAxis.Value, 0.0f) << "the step of that frame still lands";
    EXPECT_LT(freeLook->m_XAxis.Value, 90.0f);
}

TEST_F(CameraAdjRotateTest, AdjustmentTakesTheNearerSide)
{
    const struct {
        float current, back, angle;
        float chosen;
        bool stops;
    } cases[] = {
        {20.0f, 100.0f, 180.0f, 100.0f, false},  // back is 80 away, back - angle 100
        {-20.0f, 100.0f, 180.0f, -80.0f, false}, // back is 120 away, back - angle 60
        {10.0f, 100.0f, 180.0f, -80.0f, false},  // a tie goes to back - angle
        {90.0f, 100.0f, 180.0f, 100.0f, true},   // within 17 degrees: nothing left to turn
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        CameraAdjRotate rotate(freeLook, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A turn has to be running for Adjustment to end it. Only the last row does that, as its
        // 90 is 10 degrees from 100.
        rotate.BeginRotateX(200.0f, c.angle, true);
        freeLook->m_XAxis.Value = c.current;
        EXPECT_NEAR(rotate.Adjustment(c.back, 0.0f), c.chosen, 1e-3f);
        EXPECT_EQ(rotate.XRotating(), !c.stops);
    }
}

TEST_F(CameraAdjRotateTest, APointTurnLooksFromTheControlledActor)
{
    auto hero = std::make_shared<DramaActor>();
    hero->TransformAgent = actor;
    CameraManager::Instance().SetMyActor(hero.get());
    CameraAdjRotate rotate(freeLook, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The actor stands at the origin; a point one unit to its left is a quarter turn left.
    rotate.BeginRotateToPoint(VInt3(-1000, 0, 0), 100.0f);
    EXPECT_NEAR(rotate.GetActorAxisValue(), -90.0f, 1e-3f);
    EXPECT_GT(TurnX(rotate), 0);
    EXPECT_NEAR(freeLook->m_XAxis.Value, -90.0f, 0.1f);

    // With nothing to follow, the value falls back to exactly 0 and the problem is logged.
    freeLook->Follow = {};
    Testing::LogWatch::Current().Expect("当前相机的Follow为空");
    EXPECT_EQ(rotate.GetActorAxisValue(), 0.0f);
}

TEST_F(CameraAdjRotateTest, TheFreeLookOrbitPutsXZeroBehindTheReferenceAndTheBrainFollowsIt)
{
    actor->SetPosition(glm::vec3(2.0f, 0.0f, 3.0f));
    freeLook->radius = 8.0f;
    freeLook->bottomHeight = 1.0f;
    freeLook->topHeight = 5.0f;

    // The orbit point is the actor's position minus the radius along the X angle, and the height
    // runs from bottom to top with Y. At 90 and 0.5, x is 2 - 8 = -6, the height is 1 + 0.5 x 4 =
    // 3, and z stays 3.
    const struct {
        float x, y;
        glm::vec3 position;
    } cases[] = {
        {0.0f, 0.0f, {2.0f, 1.0f, -5.0f}},
        {90.0f, 0.5f, {-6.0f, 3.0f, 3.0f}},
        {180.0f, 1.0f, {2.0f, 5.0f, 11.0f}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        freeLook->m_XAxis.Value = c.x;
        freeLook->m_YAxis.Value = c.y;
        freeLook->PlaceOnOrbit();
        const glm::vec3 position = freeLook->GetNode().Position();
        EXPECT_NEAR(position.x, c.position.x, 1e-4f);
        EXPECT_NEAR(position.y, c.position.y, 1e-4f);
        EXPECT_NEAR(position.z, c.position.z, 1e-4f);
    }

    // A drag turns X by its speed and keeps Y inside 0..1.
    freeLook->m_XAxis.MaxSpeed = 360.0f;
    freeLook->m_YAxis.MaxSpeed = 2.0f;
    // Starts from the last row's 180 and 1. X gains 0.5 x 360 x 0.25 = 45 and ends at 225; Y would
    // reach 1 + 1 x 2 x 0.25 = 1.5 and is held at 1.
    freeLook->ApplyInput(glm::vec2(0.5f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(freeLook->m_XAxis.Value, 225.0f);
    EXPECT_FLOAT_EQ(freeLook->m_YAxis.Value, 1.0f);

    auto brain = Engine::Node::Create("camera")->AddComponent<CameraBrain>();
    brain->ActiveVirtualCamera = freeLook;
    Engine::World::Instance().RunFrame();
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(brain->GetNode().Position(), freeLook->GetNode().Position());
    brain->SetEnabled(false);
    // The free-look camera moves along with the actor in the next frame, while the brain's node
    // stays behind, so the two positions differ.
    actor->SetPosition(glm::vec3(0.0f));
    Engine::World::Instance().RunFrame();
    EXPECT_NE(brain->GetNode().Position(), freeLook->GetNode().Position()) << "a disabled brain leaves the camera";
}

class AnimatedShakeTest : public Testing::AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        Hearth::AssetManager::PoolManager::Instance().Init();
        PutAssets({{9001, "Camera", "Shake", ".prefab"}});
        // Id, prefab path and bundle name have to agree between the asset row, this table and the
        // zip entry, or 9001 would not lead to the template.
        WriteTables(PackagedBundles(), {{"camera.abpak", {}}}, {{"9001", "Camera/Shake.prefab", "camera.abpak"}});
        // The mover stands half a unit up: at amplitude 100 that is the camera's displacement.
        WriteZip(PackagedBundles() / "camera.abpak",
                 {{"Camera/Shake.prefab", R"({"name": "Shake", "children": [{"name": "Mover",
                   "position": [0, 0.5, 0], "components": [{"type": "CameraAnimation"}]}]})"}});
        Hearth::AssetManager::AssetManager::Instance().Init();
    }

    // Hides the base version to add the camera manager's late update, which must come after the
    // frame so that the offset is taken from where the movers then stand.
    static void Frame()
    {
        AssetFixture::Frame();
        CameraManager::Instance().LateUpdate();
    }
};

TEST_F(AnimatedShakeTest, TheMoverDisplacesTheCameraUntilItsTemplateGoesBackToThePool)
{
    CameraManager& cameras = CameraManager::Instance();
    // 500 ms at amplitude 200: twice the mover's position.
    cameras.AddCameraShakeEffectData(500.0f, 100.0f, 200.0f, 9001, false);
    ASSERT_TRUE(cameras.IsCameraShaking());
    Frame();
    EXPECT_EQ(cameras.CameraShakeOffset(), glm::vec3(0.0f, 1.0f, 0.0f));
    // A jitter mixed in adds to it; a shake that does not mix drops the animation from the sum.
    cameras.AddCameraShakeEffectData(500.0f, 100.0f, 100.0f, 9001, true);
    Frame();
    EXPECT_EQ(cameras.CameraShakeOffset(), glm::vec3(0.0f, 1.5f, 0.0f));

    for (int frame = 0; frame < 40; ++frame) {
        Frame();
    }
    EXPECT_FALSE(cameras.IsCameraShaking());
    EXPECT_EQ(cameras.CameraShakeOffset(), glm::vec3(0.0f));
    // Both shakes used the same template but overlapped, so each needed its own instance, and both
    // come back to the pool.
    EXPECT_EQ(Hearth::AssetManager::PoolManager::Instance().CountOf("Shake"), 2) << "both templates are parked";

    // An id with no template logs and adds nothing.
    Testing::LogWatch::Current().Expect("找不到资源ID = 9002");
    Testing::LogWatch::Current().Expect("无法加载摄像机抖动动画，ID是：9002");
    cameras.AddCameraShakeEffectData(500.0f, 100.0f, 100.0f, 9002, true);
    EXPECT_FALSE(cameras.IsCameraShaking());
}

} // namespace
