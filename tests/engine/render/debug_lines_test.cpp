/*
 * Puts lines into the static DebugLines list, draws frames through the main camera and checks the
 * pixels and how many lines the list still holds. The list, the clock and the world are reached
 * through static calls and outlive a test, so the fixture empties the list and sets the clock
 * going in, then clears list and world going out. Just the picture test needs a GL context; the
 * two lifetime tests count lines and run without one.
 */
#include "engine/base/clock.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/debug_lines.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "gl_fixture.h"
#include "support/types.h"

namespace {

using Engine::DebugLines;
using Engine::Node;

/// The main camera ten units before the origin, looking along +z at a red cube two units wide.
class DebugLinesTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        // From here each StartFrame moves game time on by half a second, however long the test
        // really takes.
        Engine::Clock::Main().SetDriven(0.5);
        DebugLines::Clear();
        auto eye = Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        camera->fieldOfView = 30.0f;
    }

    void TearDown() override
    {
        DebugLines::Clear();
        // The world is emptied while the render device still runs; the base class stops the device
        // and closes the window after that.
        Engine::World::Reset();
        GlTest::TearDown();
    }

    static void RedCube()
    {
        auto node = Node::Create("cube");
        node->SetLocalScale(glm::vec3(2.0f));
        node->AddComponent<Engine::MeshFilter>()->mesh = Engine::Mesh::Cube();
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Unlit"));
        material->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
        node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    }

    /// Whether a pixel of column x in rows [low, high] (from the bottom) has the colour.
    bool ColumnHas(const Engine::FrameImage& image, int x, int low, int high, glm::ivec4 colour) const
    {
        for (int y = low; y <= high; ++y) {
            const glm::ivec4 pixel = Pixel(image, x, y);
            // All four channels must lie within 8 of the wanted ones. A band of rows is searched
            // because rounding decides on which row a thin line lands.
            if (glm::all(glm::lessThanEqual(glm::abs(pixel - colour), glm::ivec4(8)))) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(DebugLinesTest, ALineBehindTheSceneHidesWhereItIsCoveredUnlessItSkipsTheDepthTest)
{
    SKIP_WITHOUT_GL();
    RedCube();
    // Both run behind the cube, 15 units from the eye: 0.5 up is 4 pixels above the middle row, 0.5 down 4 below.
    DebugLines::Add({-5.0f, 0.5f, 5.0f}, {5.0f, 0.5f, 5.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f, true);
    // At 15 units the view reaches about 4.02 to each side (15 * tan 15°), so a line from -5 to 5
    // crosses the whole picture, columns 5 and 32 alike.
    DebugLines::Add({-5.0f, -0.5f, 5.0f}, {5.0f, -0.5f, 5.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, false);
    Engine::RenderAllCameras();
    const Engine::FrameImage image = window->ReadPixels();
    Save(image, "debug_lines");

    const glm::ivec4 green{0, 255, 0, 255};
    const glm::ivec4 blue{0, 0, 255, 255};
    const glm::ivec4 red{255, 0, 0, 255};
    // The cube covers columns and rows 32 +- 13.
    EXPECT_TRUE(ColumnHas(image, 5, 33, 39, green)) << "beside the cube the tested line shows";
    EXPECT_FALSE(ColumnHas(image, 32, 33, 39, green)) << "the cube hides the tested line";
    // Red here proves that the cube was drawn, so the green is missing because it is covered.
    EXPECT_TRUE(ColumnHas(image, 32, 33, 39, red));
    EXPECT_TRUE(ColumnHas(image, 5, 25, 31, blue));
    EXPECT_TRUE(ColumnHas(image, 32, 25, 31, blue)) << "the untested line draws over the cube";
    EXPECT_TRUE(DebugLines::Lines().empty()) << "lines without a duration are drawn once";
}

TEST_F(DebugLinesTest, ALineStaysForItsDurationInGameTime)
{
    // Frames are half a second apart; drawing works the same without a GL context.
    Engine::Clock::Main().StartFrame();
    DebugLines::Add({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, true);
    DebugLines::Add({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, true);
    // Lines left after each drawing. The first drawing ends the line of duration 0; the other,
    // added at time t, is still held after the drawings at t and t + 0.5 and gone after the one at
    // t + 1.0.
    const int expected[] = {1, 1, 0};
    for (const int left : expected) {
        Engine::RenderAllCameras();
        EXPECT_EQ(static_cast<int>(DebugLines::Lines().size()), left);
        Engine::Clock::Main().StartFrame();
    }
}

TEST_F(DebugLinesTest, LinesThatNoDrawingEndsDoNotPileUp)
{
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Clock::Main().StartFrame();
        DebugLines::Add({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, false);
    }
    // Nothing was drawn, yet the four lines of the earlier frames are gone and just the last
    // frame's is held.
    EXPECT_EQ(DebugLines::Lines().size(), 1u);
}

} // namespace
