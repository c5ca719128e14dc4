#include "core/global/global.h"
#include "core/global/singleton.h"
#include "engine/base/clock.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class CameraManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Singletons::DestroyAll();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        auto node = Engine::Node::Create("camera");
        camera = node->AddComponent<Engine::Camera>();
        Global::SetMainCamera(camera);
    }

    void TearDown() override
    {
        Global::SetMainCamera({});
        SimpleCamera::SetStageQuery({});
        SimpleCamera::SetIsFollow(false);
        auto& clock = Engine::World::Instance().GetClock();
        clock.SetTimeScale(1.0f);
        clock.SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
        Singletons::DestroyAll();
    }

    /// A frame with the application's late step of the camera manager.
    static void Frame()
    {
        Engine::World::Instance().RunFrame();
        CameraManager::Instance().LateUpdate();
    }

    Engine::Handle<Engine::Camera> camera;
};

TEST_F(CameraManagerTest, StartPlacesTheCameraHighAndTurnedDown)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    EXPECT_TRUE(cameras.HasInit());
    EXPECT_EQ(cameras.MainCamera(), camera);
    EXPECT_EQ(camera->GetNode().Position(), glm::vec3(0.0f, 50.0f, 0.0f));
    EXPECT_NEAR(camera->GetNode().EulerAngles().x, 10.0f, 1e-3f);
    cameras.SetFieldOfView(33.0f);
    EXPECT_EQ(camera->fieldOfView, 33.0f);
}

TEST_F(CameraManagerTest, AJitterFallsDueEveryThirdFrameAndFadesOut)
{
    CameraManager& cameras = CameraManager::Instance();
    // 500 ms, 25 jitters a second, 0.5 units: at 60 frames a second a jitter falls due every third frame.
    cameras.AddCameraShakeEffectData(500.0f, 2500.0f, 50.0f, 0, false);
    ASSERT_TRUE(cameras.IsCameraShaking());
    std::vector<int> displacedFrames;
    float firstReach = 0.0f;
    float lastReach = 0.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        Frame();
        const glm::vec3 offset = cameras.CameraShakeOffset();
        const float reach = std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
        EXPECT_LE(reach, 0.5f) << frame;
        if (reach > 0.0f) {
            displacedFrames.push_back(frame);
            firstReach = firstReach == 0.0f ? reach : firstReach;
            lastReach = reach;
        }
    }
    const std::vector<int> expected = {3, 6, 9, 12, 15, 18, 21, 24, 27};
    EXPECT_EQ(displacedFrames, expected);
    // The reach falls linearly: at frame 27 at most 0.5 x 4 / 30.
    EXPECT_LE(lastReach, 0.5f * 4.0f / 30.0f + 1e-4f);
    Frame();
    EXPECT_EQ(cameras.CameraShakeOffset(), glm::vec3(0.0f));
    EXPECT_FALSE(cameras.IsCameraShaking());
}

TEST_F(CameraManagerTest, ShakesMixOrReplace)
{
    CameraManager& cameras = CameraManager::Instance();
    CameraShakeEffect& shake = cameras.ShakeEffect();

    const struct {
        bool isMix;
        int framesShaking;
    } cases[] = {{false, 7}, {true, 29}};

    for (const auto& c : cases) {
        // Times that do not end on a frame's edge: 490 ms last 29 frames and a part, 125 ms 7 and a half.
        cameras.AddCameraShakeEffectData(490.0f, 2500.0f, 50.0f, 0, false);
        cameras.AddCameraShakeEffectData(125.0f, 2500.0f, 50.0f, 0, c.isMix);
        int frames = 0;
        while (shake.IsShaking() && frames < 100) {
            Frame();
            ++frames;
        }
        // A jitter whose time left is at most a frame goes without a last move; the next frame finds nothing.
        EXPECT_EQ(frames, c.framesShaking + 1) << c.isMix;
    }
    Testing::LogWatch::Current().Expect("无法加载摄像机抖动动画，ID是：9001");
    cameras.AddCameraShakeEffectData(500.0f, 2500.0f, 50.0f, 9001, true);
}

TEST_F(CameraManagerTest, CullingEverythingTwiceRestoresTheFirstMask)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    camera->cullingMask = 0x00F0u;
    cameras.SetCameraCullEverything(true);
    cameras.SetCameraCullEverything(true);
    EXPECT_EQ(camera->cullingMask, 0u);
    cameras.SetCameraCullEverything(false);
    EXPECT_EQ(camera->cullingMask, 0x00F0u);
}

TEST_F(CameraManagerTest, TheControlledActorCarriesTheListener)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    auto actor = Engine::Node::Create("hero");
    cameras.SetMyActor(actor);
    SoundManager& sound = SoundManager::Instance();
    EXPECT_EQ(sound.ListenFollowTarget, actor);
    EXPECT_EQ(sound.ListenDirectionTarget, camera->Owner());
    Engine::DestroyNow(actor);
    EXPECT_FALSE(cameras.ControlActor()) << "a destroyed actor reads as none";
    cameras.SetMyActor({});
    EXPECT_FALSE(sound.ListenFollowTarget);
    EXPECT_FALSE(sound.ListenDirectionTarget);
    Testing::LogWatch::Current().Expect("尝试更新摄像机位置，但是组件为空！");
    cameras.ApplyBattlePos();
}

class SimpleCameraTest : public CameraManagerTest {
protected:
    void SetUp() override
    {
        CameraManagerTest::SetUp();
        rig = camera->GetNode().AddComponent<SimpleCamera>();
        SimpleCamera::SetStageQuery([this] { return stage; });
        SimpleCamera::SetIsFollow(true);
        stage.hasStageManager = true;
        stage.storyStageActive = true;
        CameraManager::Instance().InitCamera();
        target = Engine::Node::Create("hero");
        rig->SetLookTarget(target);
    }

    Engine::Handle<SimpleCamera> rig;
    Engine::Handle<Engine::Node> target;
    SimpleCamera::StageView stage;
};

TEST_F(SimpleCameraTest, TheRigEasesTowardsTheActorAndIsKeptInsideTheMap)
{
    rig->m_positionOfffset = glm::vec3(0.0f, 10.0f, -10.0f);
    rig->m_rotationOffset = glm::vec3(45.0f, 0.0f, 0.0f);
    rig->SetMinCameraPos(glm::vec3(0.0f, 0.0f, 0.0f));
    rig->SetMaxCameraPos(glm::vec3(10.0f, 0.0f, 10.0f));
    target->SetLocalPosition(glm::vec3(15.0f, 0.0f, 12.0f));
    rig->Cut();
    EXPECT_EQ(camera->GetNode().Position(), glm::vec3(10.0f, 10.0f, 2.0f));
    EXPECT_EQ(camera->fieldOfView, 45.0f);

    // One frame of smoothing 3 at 1/60 s covers a twentieth of the way.
    target->SetLocalPosition(glm::vec3(5.0f, 0.0f, 12.0f));
    Engine::World::Instance().RunFrame();
    EXPECT_NEAR(camera->GetNode().Position().x, 10.0f - 5.0f / 20.0f, 1e-4f);

    // A running turn-based battle takes its own offsets and is not clamped.
    stage.isTurnBasedStage = true;
    stage.turnBattleRunning = true;
    rig->m_positionOffsetInTurnBattle = glm::vec3(20.0f, 5.0f, 0.0f);
    rig->Cut();
    EXPECT_EQ(camera->GetNode().Position(), glm::vec3(25.0f, 5.0f, 12.0f));
    EXPECT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(SimpleCameraTest, AtTimeScaleZeroTheCameraStandsStill)
{
    rig->m_positionOfffset = glm::vec3(0.0f, 10.0f, 0.0f);
    camera->GetNode().SetPosition(glm::vec3(0.0f));
    Engine::World::Instance().GetClock().SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(camera->GetNode().Position(), glm::vec3(0.0f));
}

TEST_F(SimpleCameraTest, OffsetsComeBackToTheirDefaults)
{
    rig->m_positionOfffset = glm::vec3(1.0f, 2.0f, 3.0f);
    rig->m_positionOffsetInTurnBattle = glm::vec3(4.0f, 5.0f, 6.0f);
    rig->SetPositionOffset(glm::vec3(7.0f));
    rig->SetPositionOffset(glm::vec3(8.0f));
    EXPECT_EQ(rig->m_positionOffsetInTurnBattle, glm::vec3(8.0f));
    rig->ResetDefaultPositionOffset();
    EXPECT_EQ(rig->m_positionOfffset, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rig->m_positionOffsetInTurnBattle, glm::vec3(4.0f, 5.0f, 6.0f));

    rig->SetRotationOffset(glm::vec3(30.0f));
    CameraManager::Instance().Clear();
    EXPECT_EQ(rig->m_rotationOffset, glm::vec3(0.0f));
}

TEST_F(SimpleCameraTest, ShakeOffsetsAddUpAndStay)
{
    SimpleCamera::SetIsFollow(false);
    camera->GetNode().SetPosition(glm::vec3(0.0f));
    CameraManager& cameras = CameraManager::Instance();
    cameras.AddCameraShakeEffectData(1000.0f, 10000.0f, 10.0f, 0, false);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < 4; ++i) {
        Frame();
        // The rig ran before this frame's shake: it added the previous offset.
        sum = camera->GetNode().LocalPosition();
    }
    EXPECT_EQ(sum.z, 0.0f) << "depth is left alone";
    EXPECT_GT(glm::length(sum), 0.0f);
}

} // namespace
