/*
 * Checks two components that turn their node each frame: one sways a backdrop with the gyroscope,
 * the other keeps a board facing a camera. The fixture hands the sway a fake gyroscope whose rate
 * the tests set, and an application state is activated before the component is made, since the
 * sway depends on the state it finds then. The last test builds both from a JSON template and
 * checks their settings.
 */
#include "app/game.h"
#include "core/global/singleton.h"
#include "core/state/recording_state.h"
#include "core/state/state_manager.h"
#include "engine/base/clock.h"
#include "engine/platform/services.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "presentation/camera/bill_board.h"
#include "presentation/camera/screen_gyroscopes.h"
#include "support/types.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class ScreenMotionTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(1.0 / 60.0);
        ScreenGyroscopes::SetGyroscope(&gyroscope);
    }

    void TearDown() override
    {
        // The gyroscope is a member of the fixture, so the pointer to it must be dropped before
        // the fixture goes.
        ScreenGyroscopes::SetGyroscope(nullptr);
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Skyvault::StopGame();
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }

    static void Enter(Hearth::StateDefine state)
    {
        auto& states = Hearth::StateManager::Instance();
        states.Register(state, std::make_shared<Testing::RecordingState>("state"));
        states.SetActiveState(state);
    }

    Engine::Handle<ScreenGyroscopes> Sway(Hearth::StateDefine state)
    {
        Enter(state);
        auto node = Engine::Node::Create("backdrop");
        // The yaw of 20 makes the starting pose differ from zero, so the tests can tell a tilt
        // added to it from one that replaces it.
        node->SetLocalEulerAngles(glm::vec3(0.0f, 20.0f, 0.0f));
        return node->AddComponent<ScreenGyroscopes>();
    }

    Engine::FakeGyroscope gyroscope;
};

TEST_F(ScreenMotionTest, TheTiltIsHeldWithinItsLimitOfTheStartingPose)
{
    auto sway = Sway(Hearth::StateDefine::STATE_WORLD);
    EXPECT_TRUE(gyroscope.enabled);
    Frame();
    EXPECT_NEAR(glm::distance(sway->TargetPose(), glm::vec3(0.0f, 20.0f, 0.0f)), 0.0f, 1e-4f) << "held still";

    // The reading is negated: -10 a second, limited to 5, rises by 0.2 x 5 x 35 = 35 a frame, held at 1 degree.
    gyroscope.rotationRate = glm::vec3(-10.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_NEAR(glm::distance(sway->TargetPose(), glm::vec3(1.0f, 20.0f, 0.0f)), 0.0f, 1e-4f) << i;
    }
    // Half the way each frame at sensitivity 30.
    EXPECT_NEAR(sway->GetNode().LocalEulerAngles().x, 1.0f - 0.125f, 0.01f);
}

TEST_F(ScreenMotionTest, OutsideTheTownNothingSways)
{
    auto sway = Sway(Hearth::StateDefine::STATE_STAGE);
    gyroscope.rotationRate = glm::vec3(-10.0f, -10.0f, 0.0f);
    // Had the component read the current state each frame, this switch would let it sway.
    Enter(Hearth::StateDefine::STATE_WORLD);
    Frame();
    EXPECT_NEAR(glm::distance(sway->TargetPose(), glm::vec3(0.0f, 20.0f, 0.0f)), 0.0f, 1e-4f)
        << "it keeps the state of its creation";
}

TEST_F(ScreenMotionTest, ABillboardFacesTheCamera)
{
    auto cameraNode = Engine::Node::Create("camera");
    cameraNode->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    auto camera = cameraNode->AddComponent<Engine::Camera>();
    auto board = Engine::Node::Create("label")->AddComponent<BillBoard>();
    board->referenceCamera = camera;

    // Camera and board stand at the same place, so facing here means sharing the camera's
    // direction: a yaw of 90 looks along +x. The axis decides which way is up.
    const struct {
        BillBoard::eAxis axis;
        glm::vec3 up;
    } cases[] = {{BillBoard::eAxis::up, {0, 1, 0}}, {BillBoard::eAxis::down, {0, -1, 0}}};

    for (const auto& c : cases) {
        board->axis = c.axis;
        Frame();
        const Engine::Node& node = board->GetNode();
        EXPECT_NEAR(glm::distance(node.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(node.Up(), c.up), 0.0f, 1e-4f);
    }

    board->IsLookAt = true;
    // Now position counts instead: the camera is still turned to +x, but the board looks from the
    // origin to (0, 0, -5), along -z.
    cameraNode->SetPosition(glm::vec3(0.0f, 0.0f, -5.0f));
    Frame();
    EXPECT_NEAR(glm::distance(board->GetNode().Forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
}

TEST_F(ScreenMotionTest, TemplatesSetTheSwaysTuningAndTheBillboardsCamera)
{
    // The reference names a node and a component type, and must resolve to the Eye of the
    // instantiated copy.
    constexpr std::string_view kTown = R"({"name": "Town", "children": [
        {"name": "Eye", "components": [{"type": "Camera"}]},
        {"name": "Backdrop", "components": [
            {"type": "ScreenGyroscopes", "motionMode": "Postion", "setting": {"sensitivity": 12, "maxTilt": 20, "posRate": 0.5}}]},
        {"name": "Label", "components": [
            {"type": "BillBoard", "axis": "down", "referenceCamera": {"$ref": "Eye", "component": "Camera"}}]}]})";
    std::string error;
    const auto prefab = Engine::Prefab::FromJson(kTown, "town.prefab", {}, &error);
    // Stopping here prints the loader's error and keeps a null prefab from being instantiated.
    ASSERT_NE(prefab, nullptr) << error;
    const auto town = prefab->Instantiate();

    const auto sway = town->Find("Backdrop")->GetComponent<ScreenGyroscopes>();
    EXPECT_FLOAT_EQ(sway->setting.sensitivity, 12.0f);
    EXPECT_FLOAT_EQ(sway->setting.maxTilt, 20.0f);
    EXPECT_FLOAT_EQ(sway->setting.posRate, 0.5f);
    EXPECT_EQ(sway->motionMode, ScreenGyroscopes::MotionMode::Postion);
    const auto board = town->Find("Label")->GetComponent<BillBoard>();
    EXPECT_EQ(board->referenceCamera, town->Find("Eye")->GetComponent<Engine::Camera>());
    EXPECT_EQ(board->axis, BillBoard::eAxis::down);
}

} // namespace
