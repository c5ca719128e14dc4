/*
 * Runs the global helpers against a live engine world: layout height, delayed routines, per-frame
 * checks, mouse picking and layer lookup. The fixture registers the types and drives the clock at
 * a fixed step, so delays can be counted in frames. Managers, layers and input are process-wide,
 * which is why the teardown resets the layers and stops the game before the next test starts.
 */
#include "core/global/core_reset.h"
#include "core/global/game_system_manager.h"
#include "core/global/global.h"
#include "core/global/input_manager.h"
#include "core/global/velt_define.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

class Host : public Engine::Component {};

class GlobalTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Testing::DriveClock();
    }

    void TearDown() override
    {
        Engine::Layers::Reset();
        Skyvault::StopGame();
    }

    static void Frame() { Engine::World::Instance().RunFrame(); }
};

TEST_F(GlobalTest, TheLayoutHeightFollowsTheScreenRatio)
{
    // 750 and 950 are the lowest and highest heights here. 1200x800 fits a blend over height /
    // width: 0.667 lies 5/9 of the way from 0.5625 to 0.75, and 750 + 200 * 5/9 is about 861. A
    // zero side still gives one of the two ends.
    const struct {
        int width, height, layout;
    } cases[] = {{1334, 750, 750}, {1024, 768, 950}, {1000, 1000, 950}, {2400, 1080, 750},
                 {1200, 800, 861}, {0, 0, 750},      {1334, 0, 750},    {0, 750, 950}};

    for (const auto& c : cases) {
        EXPECT_EQ(Global::LayoutHeightFor(c.width, c.height), c.layout) << c.width << "x" << c.height;
    }
}

TEST_F(GlobalTest, TimedRoutinesRunOnTheMainScriptAndEndWithTheStage)
{
    int fired = 0;
    // Id 0 stands for "not started".
    EXPECT_EQ(Global::StartDelayRoutine(0.1f, [&fired] { ++fired; }), 0u) << "no main script, no routine";
    EXPECT_FALSE(Global::StopRoutine(Engine::RoutineId{1}));

    auto host = Engine::Node::Create("main")->AddComponent<Host>();
    Global::SetMainScript(host);
    Global::StartDelayRoutine(0.1f, [&fired] { ++fired; });
    // Ten frames are about 0.167 s, enough for the 0.1 s delay to run out.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(fired, 1) << "0.1 s at 60 frames a second";

    // Left pending on purpose: the ten frames below would fire it and make the count 2 if the
    // stage's end did not stop it.
    Global::StartDelayRoutine(0.1f, [&fired] { ++fired; });
    Global::CleanBattleInstance();
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(fired, 1) << "ending the stage stops the pending delay";
}

TEST_F(GlobalTest, FinishedChecksLeaveAtTheEndOfTheirPass)
{
    auto& manager = GameSystemManager::Instance();
    manager.Init();
    std::vector<std::string> calls;
    int passes = 0;
    // A check that returns true is finished. Pass one calls a, b and c, and only b stays; passes
    // is then 1, so pass two calls b alone and finishes it; pass three has nothing to call. That c
    // still runs right after a has finished shows that leaving does not skip a neighbour.
    manager.AddCheck([&] {
        calls.push_back("a");
        return true;
    });
    manager.AddCheck([&] {
        calls.push_back("b");
        return passes >= 1;
    });
    manager.AddCheck([&] {
        calls.push_back("c");
        return true;
    });
    manager.Update(0.016f, 16);
    ++passes;
    manager.Update(0.016f, 16);
    manager.Update(0.016f, 16);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "b"}));
    EXPECT_EQ(manager.CheckCount(), 0u);
}

TEST_F(GlobalTest, ARayCastTakesTheObjectUnderTheMousePress)
{
    // Both boxes lie on the line x = 0, y = 0, so one ray crosses them at depths 5 and 9 and the
    // nearer must win. The point beside them is 3 units off that line.
    auto eye = Engine::Node::Create("eye");
    eye->SetTag("MainCamera");
    auto camera = eye->AddComponent<Engine::Camera>();
    auto near = Engine::Node::Create("near");
    near->SetPosition({0.0f, 0.0f, 5.0f});
    near->AddComponent<Engine::BoxCollider>();
    auto far = Engine::Node::Create("far");
    far->SetPosition({0.0f, 0.0f, 9.0f});
    far->AddComponent<Engine::BoxCollider>();
    auto& input = Engine::Input::Main();
    const glm::vec2 onBoxes(camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f}));
    const glm::vec2 beside(camera->WorldToScreenPoint({3.0f, 0.0f, 5.0f}));

    const struct {
        bool press;
        glm::vec2 point;
        const char* hit;
    } cases[] = {
        {true, onBoxes, "near"},
        {false, onBoxes, ""}, // still held from the frame before, not pressed in this one
        {true, beside, ""},
    };

    for (const auto& c : cases) {
        input.BeginFrame();
        if (c.press) {
            // The button may still be down from an earlier case, so it is released and a new frame
            // begun; the press then counts as a fresh one.
            input.ReleaseMouse(Engine::MouseButton::Left, c.point);
            input.BeginFrame();
            input.PressMouse(Engine::MouseButton::Left, c.point);
        }
        const auto node = InputManager::Instance().TryRayCast();
        // No node reads as an empty name, so hits and misses share one comparison.
        EXPECT_EQ(node ? node->Name() : std::string(), c.hit) << c.press << " " << c.point.x;
    }
    // The input object is shared, so the button is let go before the test ends.
    input.BeginFrame();
    input.ReleaseMouse(Engine::MouseButton::Left, onBoxes);
    input.BeginFrame();
}

TEST_F(GlobalTest, LayersResolveByNameAndUnknownOnesGiveBit31)
{
    Engine::Layers::Define(9, "Floor");
    Engine::Layers::Define(12, "ObstructCharacter");
    const auto& define = VeltDefine::Instance();
    EXPECT_EQ(define.Layer_mapFloor, 9);
    EXPECT_EQ(define.RastFloorMask, 1u << 9);
    EXPECT_EQ(define.ObstructCharacterMask, 1u << 12);
    // An undefined name gives index -1, and its mask is bit 31, which is -1 modulo 32, not an
    // empty mask.
    EXPECT_EQ(define.Layer_ObstructCollsion, -1);
    EXPECT_EQ(define.ObstructCollsionMask, 1u << 31);
}

} // namespace
