/*
 * Runs the camera manager and the simple follow rig through frames of a fixed 1/60 s, so that
 * shakes, fog fades and easing can be checked by counting frames. The base fixture registers one
 * camera as the global main camera; the derived one adds the rig to that camera and feeds it a
 * stage view the tests can change between frames. Main camera, stage query, follow flag and clock
 * are shared beyond a single test, so TearDown puts them back.
 */
#include "actor/base_actor.h"
#include "app/game.h"
#include "core/global/global.h"
#include "core/global/singleton.h"
#include "engine/base/clock.h"
#include "engine/render/post_process.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/camera/simple_camera.h"
#include "presentation/camera/virtual_camera.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/quality_settings_manager.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

class CameraManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        auto node = Engine::Node::Create("camera");
        camera = node->AddComponent<Engine::Camera>();
        Global::SetMainCamera(camera);
    }

    void TearDown() override
    {
        Global::SetMainCamera({});
        // The query set by the derived fixture holds a pointer to that fixture, so it must be
        // replaced before the fixture is destroyed.
        SimpleCamera::SetStageQuery({});
        SimpleCamera::SetIsFollow(false);
        auto& clock = Engine::World::Instance().GetClock();
        clock.SetTimeScale(1.0f);
        clock.SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
    }

    /// A frame with the application's late step of the camera manager.
    static void Frame()
    {
        // The world's components run before the manager moves the shake on, so a rig reads the
        // shake offset of the frame before.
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
        // The limit holds for each axis by itself, so the largest component is taken; the vector's
        // length could exceed 0.5 with correct offsets.
        const float reach = std::max({std::abs(offset.x), std::abs(offset.y), std::abs(offset.z)});
        EXPECT_LE(reach, 0.5f) << frame;
        if (reach > 0.0f) {
            displacedFrames.push_back(frame);
            firstReach = firstReach == 0.0f ? reach : firstReach;
            lastReach = reach;
        }
    }
    // A jitter is due after 1/25 s, which is 2.4 frames, so it comes on the third. The even
    // spacing shows that the rest is dropped and the wait starts again from zero; carrying it over
    // would give 3, 5, 8. Frame 30 is absent because at most one frame of the shake's time is left
    // by then.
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

    // Without mixing the second shake replaces the first and its 125 ms decide, 7 whole frames.
    // With mixing both run and the longer one decides, 29 whole frames. The loop counts one more
    // in each case, 8 and 30, for the frame that ends the shake.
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
}

TEST_F(CameraManagerTest, CullingEverythingTwiceRestoresTheFirstMask)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    auto layer = camera->GetNode().AddComponent<Engine::PostProcessLayer>();
    QualitySettingsManager::Instance().PostEffectMgr().Init();
    camera->cullingMask = 0x00F0u;
    cameras.SetCameraCullEverything(true);
    // The second call finds a mask that is already 0. Had it been saved as the mask to go back to,
    // the later restore would give 0 instead of 0x00F0.
    cameras.SetCameraCullEverything(true);
    EXPECT_EQ(camera->cullingMask, 0u);
    EXPECT_FALSE(layer->Enabled()) << "no post-processing over a camera that draws nothing";
    cameras.SetCameraCullEverything(false);
    EXPECT_EQ(camera->cullingMask, 0x00F0u);
    EXPECT_TRUE(layer->Enabled());
}

TEST_F(CameraManagerTest, TheControlledActorCarriesTheListener)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    auto actor = std::make_shared<DramaActor>();
    actor->TransformAgent = Engine::Node::Create("hero");
    auto brain = camera->GetNode().AddComponent<CameraBrain>();
    // The manager gets a raw pointer but keeps only a weak hold on the actor: ControlActor can be
    // locked while the shared pointer here lives, and expires when that is reset.
    cameras.SetMyActor(actor.get());
    SoundManager& sound = SoundManager::Instance();
    EXPECT_EQ(sound.ListenFollowTarget, actor->TransformAgent);
    EXPECT_EQ(sound.ListenDirectionTarget, camera->Owner());
    EXPECT_FALSE(brain->Enabled()) << "the rigs take over from the virtual cameras";

    // An actor without a root changes nothing.
    DramaActor rootless;
    cameras.SetMyActor(&rootless);
    EXPECT_EQ(cameras.ControlActor().lock(), actor);

    actor.reset();
    EXPECT_TRUE(cameras.ControlActor().expired()) << "a gone actor reads as none";
    cameras.SetMyActor(nullptr);
    EXPECT_FALSE(sound.ListenFollowTarget);
    EXPECT_FALSE(sound.ListenDirectionTarget);
    Testing::LogWatch::Current().Expect("尝试更新摄像机位置，但是组件为空！");
    cameras.ApplyBattlePos();
}

TEST_F(CameraManagerTest, EachFogRunsAndThenFadesBackToWhiteOverItsRecoveryTime)
{
    using FogType = BulletFogEffect::BulletFogType;
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    const glm::vec4 grey(0.2f, 0.2f, 0.2f, 1.0f);

    // Times go in as milliseconds: 2000 held, 500 to come in and 1500 to recover. The three kinds
    // share these, so one frame count serves them all, and each case starts with no fog left from
    // the one before.
    const struct {
        const char* name;
        std::function<void()> add;
        FogType type;
    } cases[] = {
        {"wash", [&] { cameras.AddBulletFogEffect(grey, 2000.0f, 500.0f, 1500.0f); }, FogType::Normal},
        {"wall", [&] { cameras.AddBulletFogEffect_FromOutSide(grey, 2000.0f, 500.0f, 30.0f, 3.0f, 1500.0f); },
         FogType::OutsideToCam},
        {"sphere",
         [&] {
             cameras.AddBulletFogEffect_FromPointSide(grey, 2000.0f, 500.0f, 30.0f, glm::vec3(1.0f), 3.0f, 1500.0f,
                                                      true);
         },
         FogType::PointToOutside},
    };

    BulletFogEffect& fog = cameras.FogEffect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.add();
        ASSERT_NE(fog.CurrentFog(), nullptr);
        EXPECT_EQ(fog.CurrentFog()->Data().fogType, c.type);
        // The source data describes the way back, so its enter time is the 1500 ms of recovery in
        // seconds and its colour is the white the fade ends on.
        EXPECT_FLOAT_EQ(fog.SourceData().enterTime, 1.5f);
        EXPECT_EQ(fog.SourceData().dstColor, glm::vec4(1.0f));
        // 0.5 s in, 2 s held, 1.5 s back: still running a little before 4 s, over a little after.
        for (int frame = 0; frame < 230; ++frame) {
            Frame();
        }
        EXPECT_NE(fog.CurrentFog(), nullptr);
        for (int frame = 0; frame < 20; ++frame) {
            Frame();
        }
        EXPECT_EQ(fog.CurrentFog(), nullptr);
    }

    cameras.AddBulletFogEffect(grey, 2000.0f, 500.0f, 500.0f);
    // Reverting does not wait for the hold to end: with no frame run, the return fade is already
    // current and takes the 1500 ms passed here over the 500 ms given with the fog.
    cameras.RevertFog(1500.0f);
    EXPECT_FLOAT_EQ(fog.SourceData().enterTime, 1.5f);
    EXPECT_EQ(fog.CurrentFog(), fog.ReturnFade());
}

TEST_F(CameraManagerTest, TheBlurComesAndGoesOnTheMainCamera)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    cameras.SetGaussianBlurEnable(true, 3, 1, 1.0f);
    EXPECT_TRUE(camera->GetNode().GetComponent<GaussianBlurEffect>());
    cameras.SetGaussianBlurEnable(false, 0, 0, 0.0f);
    EXPECT_FALSE(camera->GetNode().GetComponent<GaussianBlurEffect>());

    cameras.SetGaussianBlurEnable(true, 3, 1, 1.0f);
    cameras.Clear();
    EXPECT_FALSE(camera->GetNode().GetComponent<GaussianBlurEffect>()) << "clearing removes it";

    Global::SetMainCamera({});
    Engine::DestroyNow(camera->Owner());
    cameras.SetGaussianBlurEnable(true, 3, 1, 1.0f);
}

TEST_F(CameraManagerTest, DragSpeedsReachOnlyALiveFreeLookCamera)
{
    CameraManager& cameras = CameraManager::Instance();
    cameras.InitCamera();
    auto rig = Engine::Node::Create("rig");
    auto states = rig->AddComponent<StateDrivenCamera>();
    auto freeLook = Engine::Node::Create("free look", rig)->AddComponent<FreeLookCamera>();
    auto fixed = Engine::Node::Create("fixed", rig)->AddComponent<VirtualCamera>();

    // Without a state-driven camera nothing happens.
    cameras.ToggleCameraSpeed(true);
    cameras.StateCamera = states;

    states->LiveChild = fixed;
    // The live child is a plain virtual camera, so the manager logs and leaves the free-look
    // camera beside it at speed 0.
    Testing::LogWatch::Current().Expect("活跃相机为空");
    cameras.ToggleCameraSpeed(true);
    EXPECT_EQ(freeLook->m_XAxis.MaxSpeed, 0.0f);

    states->LiveChild = freeLook;
    cameras.ToggleCameraSpeed(true);
    EXPECT_EQ(freeLook->m_XAxis.MaxSpeed, 360.0f);
    EXPECT_EQ(freeLook->m_YAxis.MaxSpeed, 2.0f);
    cameras.ToggleCameraSpeed(false);
    EXPECT_EQ(freeLook->m_XAxis.MaxSpeed, 0.0f);

    // Turning free rotation off stops the drag first, and later drags are ignored.
    cameras.ToggleCameraSpeed(true);
    cameras.SetFreeRotation(false);
    EXPECT_EQ(freeLook->m_XAxis.MaxSpeed, 0.0f);
    cameras.ToggleCameraSpeed(true);
    EXPECT_EQ(freeLook->m_YAxis.MaxSpeed, 0.0f);
}

class SimpleCameraTest : public CameraManagerTest {
protected:
    void SetUp() override
    {
        CameraManagerTest::SetUp();
        rig = camera->GetNode().AddComponent<SimpleCamera>();
        // The lambda returns the fixture's stage as it is at the time of the call, so a test can
        // change its flags later and the rig sees them.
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
    // Cut goes to the goal without easing. Target (15, 0, 12) plus the offset gives (15, 10, 2); x
    // is held to 10, while y keeps its 10 although the upper limit's y is 0, so height is not
    // limited.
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
    // The offset asks for a place ten units above the target, so a camera still at the origin
    // shows that no easing took place.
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
    // The first call keeps the values it overrides as the defaults. The second must not do so
    // again, or the reset would return 7 instead of the original vectors.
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
    // With following off nothing pulls the camera back, so its distance from the origin is made up
    // of the offsets the rig has added.
    SimpleCamera::SetIsFollow(false);
    camera->GetNode().SetPosition(glm::vec3(0.0f));
    CameraManager& cameras = CameraManager::Instance();
    // 100 jitters a second are due every 0.01 s, less than a frame, so each frame brings a new one
    // of at most 0.1 units.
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
