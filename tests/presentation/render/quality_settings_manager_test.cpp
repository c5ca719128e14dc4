/*
 * Drives the quality settings through QualitySettingsManager and its sub-managers, then reads the
 * outcome back from the render device, the clock, the camera's rendering record or the shaders.
 * That engine state is shared by the whole process, so the fixture's TearDown puts it back after a
 * test. Tests that depend on the native size call StartOnScreen first, and tests that need a
 * camera record one with Global before the call they check. The last tests work on
 * QualitySettingData, whose switches share one integer mask, and on DataManager, which applies a
 * choice and writes it to the preference store.
 */
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/settings/settings_fixture.h"
#include "engine/base/clock.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_process.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/render/quality_settings_manager.h"
#include "presentation/render/reflection_rt_maker.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <vector>

namespace {

class QualitySettingsManagerTest : public Testing::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Testing::EnsureTypesRegistered();
        Debug::SetPrintLog(false);
    }

    void TearDown() override
    {
        // The base fixture is torn down first and the engine values are put back after it, so the
        // values set here are the ones the next test finds.
        SettingsTest::TearDown();
        Engine::RenderDevice::Instance().SetRenderScale(1.0f);
        Engine::RenderDevice::Instance().SetMipLimit(0);
        Engine::RenderDevice::Instance().SetAnisotropic(Engine::AnisotropicMode::Enable);
        // The HDR cases leave the tier at Tier1 or Tier2, so it has to be raised again for later
        // tests.
        Engine::SetGraphicsTier(Engine::GraphicsTier::Tier3);
        Engine::Shader::ResetAll();
    }

    void StartOnScreen(int width, int height)
    {
        // The order matters: the managers are dropped, the device then takes the new screen size,
        // and DataManager starts last, so its start-up runs against this size and not the one from
        // the previous case.
        ResetManagers();
        facts.screenSize = {width, height};
        ApplyDevice();
        DataManager::Instance().Init();
    }

    /// A main camera drawing to a screen of that size, recorded as the game's.
    Engine::Handle<Engine::Camera> MainCamera(int width, int height)
    {
        Engine::Screen::SetSize(width, height);
        auto node = Engine::Node::Create("Main Camera");
        // The camera carries the tag and is also recorded with Global on the line after next, so
        // code that looks it up either way finds the same one.
        node->SetTag("MainCamera");
        auto camera = node->AddComponent<Engine::Camera>();
        Global::SetMainCamera(camera);
        return camera;
    }
};

// Width and height shrink by the same ratio: level 1 on 2340 x 1080 draws 720 lines, and 2340 *
// 720 / 1080 = 1560 columns. Level 2 is not one fixed fraction: it draws 0.8 of a 1080-line
// screen, half of a 2160-line one and all of a 720-line one. A 1280 x 720 screen keeps its native
// size at levels 1 to 3.
TEST_F(QualitySettingsManagerTest, ResolutionLevelsScaleTheNativeSizeAndNeverRaiseIt)
{
    const struct {
        int width, height, level;
        int drawnWidth, drawnHeight;
        float scale;
    } cases[] = {
        {2340, 1080, 1, 1560, 720, 720.0f / 1080.0f},
        {2340, 1080, 2, 1872, 864, 0.8f},
        {2340, 1080, 3, 2340, 1080, 1.0f},
        {1280, 720, 1, 1280, 720, 1.0f},
        {1280, 720, 2, 1280, 720, 1.0f},
        {1280, 720, 3, 1280, 720, 1.0f},
        {3840, 2160, 1, 1280, 720, 1.0f / 3.0f},
        {3840, 2160, 2, 1920, 1080, 0.5f},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " level " << c.level);
        StartOnScreen(c.width, c.height);
        QualitySettingsManager& quality = QualitySettingsManager::Instance();
        quality.SetScreenResolutionByLevel(c.level);
        EXPECT_EQ(quality.ResolutionWidth(), c.drawnWidth);
        EXPECT_EQ(quality.ResolutionHeight(), c.drawnHeight);
        // The device's scale is expected to have a floor of 0.25. The smallest ratio in the table
        // is 1/3, for 3840 x 2160 at level 1, so the floor does not change any expected value
        // here.
        EXPECT_NEAR(Engine::RenderDevice::Instance().RenderScale(), std::max(c.scale, 0.25f), 1e-5f);
    }

    // An unknown level leaves the last choice standing.
    QualitySettingsManager::Instance().SetScreenResolutionByLevel(7);
    // The last row ran 3840 x 2160 at level 2, which drew 1920 columns; level 7 must keep that
    // width.
    EXPECT_EQ(QualitySettingsManager::Instance().ResolutionWidth(), 1920);
}

// Texture quality sets two engine values, the mip limit and the anisotropic mode, while the frame
// rate goes to the main clock. A higher level means a lower mip limit: level 1 gives 2, level 2
// gives 1 and level 3 gives 0. Levels outside 1 to 3, here 0 and 4, end up with the values of
// level 3.
TEST_F(QualitySettingsManagerTest, TextureAndFrameRateLevelsReachTheEngine)
{
    const struct {
        int level;
        int mipLimit;
        Engine::AnisotropicMode anisotropic;
        int frameRate;
    } cases[] = {
        {1, 2, Engine::AnisotropicMode::Enable, 30},      {2, 1, Engine::AnisotropicMode::Enable, 60},
        {3, 0, Engine::AnisotropicMode::ForceEnable, 90}, {0, 0, Engine::AnisotropicMode::ForceEnable, 90},
        {4, 0, Engine::AnisotropicMode::ForceEnable, 90},
    };

    QualitySettingsManager& quality = QualitySettingsManager::Instance();
    Engine::RenderDevice& device = Engine::RenderDevice::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        quality.SetTextureQuality(c.level);
        quality.SetFrameRate(c.level);
        EXPECT_EQ(device.MipLimit(), c.mipLimit);
        EXPECT_EQ(device.Anisotropic(), c.anisotropic);
        EXPECT_EQ(Engine::Clock::Main().TargetFrameRate(), c.frameRate);
    }
}

TEST_F(QualitySettingsManagerTest, DistortionAnnouncesEachChangeAndOwnsAHalfSizeScreenCopy)
{
    StartOnScreen(1280, 720);
    // The copy takes its size from this 200 x 100 screen and not from the 1280 x 720 given to the
    // device above, which is why 100 x 50 is expected further down.
    MainCamera(200, 100);
    std::vector<bool> announced;
    EventManager::Instance().AddEventListener(
        EventDefine::OnTwistSettingChange,
        EventManager::EventDelegate::FromClosure([&](const EventManager::EventArgs* args) {
            // The event carries exactly one argument, the new state as a bool. Collecting the
            // values in a list checks their order as well as their number.
            ASSERT_NE(args, nullptr);
            ASSERT_EQ(args->size(), 1u);
            announced.push_back(args->front().Get<bool>());
        }));
    TwistEffectManager& twist = QualitySettingsManager::Instance().TwistEffect();

    // The player's setting is on, as the manager starts: nothing happens.
    DataManager::Instance().SetTwistSetting(true);
    // MainCamera adds no post-processing layer, so Init logs this error. The log watch has to be
    // told before the call that causes it.
    Testing::LogWatch::Current().Expect("Camera 上不存在PostEffect");
    QualitySettingsManager::Instance().Init();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(twist.GetTwistRt(), nullptr);

    // Init left the setting on, so switching off and on again makes two real changes. Each is
    // announced once, and the second builds the copy at half the screen's size.
    twist.SetTwistSetting(false);
    twist.SetTwistSetting(true);
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
    ASSERT_NE(twist.GetTwistRt(), nullptr);
    EXPECT_EQ(twist.GetTwistRt()->Width(), 100);
    EXPECT_EQ(twist.GetTwistRt()->Height(), 50);
    EXPECT_TRUE(twist.IsInit());

    // A stage exit frees the copy although the setting stays on; only the next change from off to on makes one.
    QualitySettingsManager::Instance().CleanData();
    EXPECT_EQ(twist.GetTwistRt(), nullptr);
    EXPECT_FALSE(twist.IsInit());
    EXPECT_TRUE(twist.TwistSetting());
    // The setting is still on after CleanData, so this call changes nothing: no third announcement
    // and no new copy. Code that needs the copy back after a stage exit has to switch off and on.
    twist.SetTwistSetting(true);
    EXPECT_EQ(twist.GetTwistRt(), nullptr);
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(QualitySettingsManagerTest, DistortionWithoutACameraIsSetUpWithoutACopy)
{
    TwistEffectManager& twist = QualitySettingsManager::Instance().TwistEffect();
    // Switching off first makes the next call a change from off to on, whatever value the setting
    // started with.
    twist.SetTwistSetting(false);
    twist.SetTwistSetting(true);
    // Being set up and having a copy are separate states: without a camera the manager reports
    // itself ready while GetTwistRt stays null, so callers must test the texture itself.
    EXPECT_TRUE(twist.IsInit());
    EXPECT_EQ(twist.GetTwistRt(), nullptr);
    twist.ClearCache();
    // Clearing a second time, with nothing left to free, must be harmless.
    twist.ClearCache();
    EXPECT_FALSE(twist.IsInit());
}

// Either float format is enough for an HDR request to be stored as on; with neither, it is stored
// as off. The tier follows a different rule: a request for HDR gives Tier3 with half-float targets
// and Tier2 without them, even when the stored value is off, and a request for no HDR gives Tier1.
TEST_F(QualitySettingsManagerTest, AntiAliasingAndHdrFollowTheDevice)
{
    const struct {
        bool halfFloat, packedFloat, request;
        bool stored;
        Engine::GraphicsTier tier;
    } cases[] = {
        {true, true, true, true, Engine::GraphicsTier::Tier3},
        {false, true, true, true, Engine::GraphicsTier::Tier2},
        {false, false, true, false, Engine::GraphicsTier::Tier2},
        {true, true, false, false, Engine::GraphicsTier::Tier1},
    };

    auto camera = MainCamera(64, 64);
    PostEffectManager& post = QualitySettingsManager::Instance().PostEffectMgr();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halfFloat << c.packedFloat << c.request);
        facts.halfFloatTargets = c.halfFloat;
        facts.packedFloatTargets = c.packedFloat;
        // Changed facts count once they are applied to the device, so this has to come before the
        // setter that asks what the device supports.
        ApplyDevice();
        post.SetHDRSetting(c.request);
        EXPECT_EQ(post.HDRSetting(), c.stored);
        EXPECT_EQ(Engine::CameraRendering::Of(*camera).hdr, c.request) << "the camera is given what was asked";
        EXPECT_EQ(Engine::CurrentGraphicsTier(), c.tier);
    }

    post.SetAntialiasingSetting(true);
    EXPECT_EQ(Engine::CameraRendering::Of(*camera).msaa, 2);
    post.SetAntialiasingSetting(false);
    EXPECT_EQ(Engine::CameraRendering::Of(*camera).msaa, 1) << "off is one sample, not zero";
    EXPECT_FALSE(post.AntialiasingSetting());

    // Without a main camera only the stored value changes.
    Engine::DestroyNow(camera->Owner());
    // With a camera present, switching HDR off would lower the tier to Tier1. Starting from Tier3
    // therefore shows that the call below left the engine's tier alone.
    Engine::SetGraphicsTier(Engine::GraphicsTier::Tier3);
    post.SetHDRSetting(false);
    EXPECT_FALSE(post.HDRSetting());
    EXPECT_EQ(Engine::CurrentGraphicsTier(), Engine::GraphicsTier::Tier3);
}

TEST_F(QualitySettingsManagerTest, ThePostLayerIsFoundOnceAndSwitchedByTransitions)
{
    auto camera = MainCamera(64, 64);
    PostEffectManager& post = QualitySettingsManager::Instance().PostEffectMgr();
    Testing::LogWatch::Current().Expect("Camera 上不存在PostEffect");
    post.Init();
    EXPECT_FALSE(post.PostLayer());
    EXPECT_EQ(Testing::LogWatch::Current().Count("Camera 上不存在PostEffect"), 1) << "an error, not a warning";
    // No layer has been found yet, so this call has nothing to switch and must return without
    // failing.
    post.SetProcessLayerEnable(false);

    auto layer = camera->GetNode().AddComponent<Engine::PostProcessLayer>();
    // Init may be called again: the layer added after the first attempt is found on the second,
    // and from then on the switch acts on it.
    post.Init();
    ASSERT_EQ(post.PostLayer(), layer);
    post.SetProcessLayerEnable(false);
    EXPECT_FALSE(layer->Enabled());
    post.SetProcessLayerEnable(true);
    EXPECT_TRUE(layer->Enabled());
}

// Surfaces register themselves when their component is added and leave the list when destroyed, so
// the test never calls a register method. The manager's switch is pushed to the surfaces already
// listed and is also handed to those that join later.
TEST_F(QualitySettingsManagerTest, ReflectionSettingSwitchesSurfacesAndTheEnvironmentDetail)
{
    RealTimeReflectionManager& reflection = QualitySettingsManager::Instance().RealtimeReflectionManager();
    auto first = Engine::Node::Create("water")->AddComponent<ReflectionRTMaker>();
    ASSERT_EQ(reflection.Reflections().size(), 1u);
    EXPECT_TRUE(first->isEnable);

    reflection.SetIsEnable(false);
    EXPECT_FALSE(first->isEnable);
    ASSERT_NE(reflection.Env_Shader(), nullptr);
    // The switch also sets the maximum detail level of the environment shader, which affects
    // whatever is drawn with that shader and not just the listed surfaces.
    EXPECT_EQ(reflection.Env_Shader()->MaximumLod(), RealTimeReflectionManager::kLodWithoutReflection);
    auto later = Engine::Node::Create("floor")->AddComponent<ReflectionRTMaker>();
    EXPECT_FALSE(later->isEnable) << "a surface registered later starts switched off";

    reflection.SetIsEnable(true);
    EXPECT_TRUE(first->isEnable);
    EXPECT_TRUE(later->isEnable);
    EXPECT_EQ(reflection.Env_Shader()->MaximumLod(), RealTimeReflectionManager::kLodWithReflection);

    Engine::DestroyNow(later->Owner());
    EXPECT_EQ(reflection.Reflections().size(), 1u);
    // The first surface is still alive here; CleanData empties the list without waiting for
    // surfaces to be destroyed.
    QualitySettingsManager::Instance().CleanData();
    EXPECT_TRUE(reflection.Reflections().empty());
}

TEST_F(QualitySettingsManagerTest, TheDistortionPreviewSwitchesItsMaterialOnlyOutsideTheGame)
{
    // Builds a cube with a material of its own, so the two previews in this test do not share
    // keyword state. The material starts with _NoneDissovle on, which gives the preview something
    // to switch off and later restore.
    const auto previewed = [](const char* name) {
        auto node = Engine::Node::Create(name);
        node->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        auto renderer = node->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Toon")));
        renderer->SharedMaterial()->EnableKeyword("_NoneDissovle");
        node->AddComponent<TwistEffectPreview>();
        return renderer;
    };

    auto renderer = previewed("artist preview");
    Engine::World::Instance().RunFrame();
    // The shared pointer keeps the material alive after its renderer is destroyed, so the restored
    // keywords and queue can still be read from it.
    auto material = renderer->SharedMaterial();
    EXPECT_TRUE(material->IsKeywordEnabled("_UseDissovleTwist"));
    EXPECT_FALSE(material->IsKeywordEnabled("_NoneDissovle"));
    EXPECT_EQ(material->RenderQueue(), 3000);
    Engine::DestroyNow(renderer->Owner());
    // Destroying the preview undoes its changes: both keywords return to their earlier state and
    // the render queue goes from 3000 back to 2000. Without that, a shared material would keep the
    // preview's look.
    EXPECT_FALSE(material->IsKeywordEnabled("_UseDissovleTwist"));
    EXPECT_TRUE(material->IsKeywordEnabled("_NoneDissovle"));
    EXPECT_EQ(material->RenderQueue(), 2000);

    // In a running game it only names itself.
    auto script = Engine::Node::Create("Main")->AddComponent<TwistEffectBehaviour>();
    Global::SetMainScript(script);
    auto inGame = previewed("left in a scene");
    Testing::LogWatch::Current().Expect("不可以挂在预览溶解扭曲脚本 :left in a scene");
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(inGame->SharedMaterial()->IsKeywordEnabled("_UseDissovleTwist"));
    // Global outlives this test, and a main script left there would make later previews take the
    // in-game path.
    Global::SetMainScript({});
}

} // namespace

namespace {

// Each row pairs a setter and getter with the one bit they may touch. These values end up in the
// stored mask, so moving a bit would change the meaning of choices already saved.
TEST_F(QualitySettingsManagerTest, EachFeatureSwitchesOnlyItsOwnBit)
{
    using Data = QualitySettingData;

    const struct {
        const char* name;
        void (Data::*set)(bool);
        bool (Data::*get)() const;
        std::int32_t bit;
    } cases[] = {
        {"HDR", &Data::SetHDRSetting, &Data::HDRSetting, 4},
        {"reflection", &Data::SetRealTimeRelectionSetting, &Data::RealTimeRelectionSetting, 8},
        {"anti-aliasing", &Data::SetAntialiasingSetting, &Data::AntialiasingSetting, 16},
        {"distortion", &Data::SetTwistSetting, &Data::TwistSetting, 32},
        {"motion blur", &Data::SetMotionBlurSetting, &Data::MotionBlurSetting, 64},
        {"physics", &Data::SetDynamicPhyics, &Data::DynamicPhyics, 128},
        {"high effects", &Data::SetHighVFXEffect, &Data::HighVFXEffect, 256},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data data;
        (data.*c.set)(true);
        // A new record starts with an empty mask, so after one setter the mask equals that
        // feature's bit alone.
        EXPECT_EQ(data.qualitySetting, c.bit);
        EXPECT_TRUE((data.*c.get)());
        // Everything else on, then this one off: only its bit goes.
        data.qualitySetting = 511;
        (data.*c.set)(false);
        // 511 has the nine lowest bits set, 1 to 256. Switching HDR off must leave 511 - 4 = 507;
        // any other result means a neighbouring bit was lost.
        EXPECT_EQ(data.qualitySetting, 511 & ~c.bit);
    }
}

TEST_F(QualitySettingsManagerTest, TheStoredMaskOverridesTheRowOnlyWhenReloading)
{
    // The fixture's row 4: texture 40, resolution 4, frame rate 60, HDR and anti-aliasing (20).
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    // The stored resolution 2 differs from the row's 4, and the stored mask 32 from the row's 20,
    // so each expected value shows which source it came from.
    store.SetInt("Custom_ResolutionSetting", 2);
    store.SetInt("Custom_QualitySetting", QualitySettingData::Status_Twist);

    // The stored resolution wins in all four ways of filling a record. The stored mask wins for
    // reload and load, while update and from table keep the row's mask, 4 + 16 = 20.
    const struct {
        const char* name;
        void (*fill)(QualitySettingData&);
        std::int32_t resolution;
        std::int32_t mask;
    } cases[] = {
        {"reload", [](QualitySettingData& d) { d.ReloadData(4); }, 2, 32},
        {"update", [](QualitySettingData& d) { d.UpadateData(4); }, 2, 20},
        {"load", [](QualitySettingData& d) { d = QualitySettingData::LoadData(4); }, 2, 32},
        {"from table", [](QualitySettingData& d) { d = *QualitySettingData::LoadDataFromTable(4); }, 2, 20},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QualitySettingData data;
        c.fill(data);
        EXPECT_EQ(data.TextureQualitySetting, 40);
        EXPECT_EQ(data.ResolutionSetting, c.resolution);
        EXPECT_EQ(data.FrameRateSetting, 60);
        EXPECT_EQ(data.qualitySetting, c.mask);
    }

    // A level the table lacks logs and leaves the record as it was.
    QualitySettingData data;
    // Filling the record first gives it known values, mask 32 and resolution 2, which the two
    // failed calls below must not disturb.
    data.ReloadData(4);
    Testing::LogWatch::Current().Expect("获取品质失败，不存在品质等级为 9");
    data.ReloadData(9);
    // The same message is expected a second time because each failed call logs it.
    Testing::LogWatch::Current().Expect("获取品质失败，不存在品质等级为 9");
    data.UpadateData(9);
    EXPECT_EQ(data.qualitySetting, 32);
    EXPECT_EQ(data.ResolutionSetting, 2);
}

TEST_F(QualitySettingsManagerTest, SavingAChoiceAppliesItAtOnce)
{
    StartOnScreen(2340, 1080);
    DataManager& data = DataManager::Instance();
    // Setting a resolution level applies it; saving applies the whole choice and writes the store.
    data.SetResolutionSetting(1);
    EXPECT_EQ(QualitySettingsManager::Instance().ResolutionWidth(), 1560);
    // This choice is checked on the clock after SaveQualityData below, which applies the whole
    // set.
    data.SetFrameRateSetting(3);
    data.SaveQualityData();
    EXPECT_EQ(Engine::Clock::Main().TargetFrameRate(), 90);
    EXPECT_NE(PreferenceFileText().find("DirtyQualitySetting"), std::string::npos);
}

} // namespace
