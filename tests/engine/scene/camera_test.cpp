/*
 * Checks the camera's projection and the layout of rectangles against numbers that can be worked
 * out by hand. The fixture fixes the screen at 200 x 100, so its centre is (100, 50) and its
 * aspect 2; tests place nodes in the world and compare points or rectangles. Changes to the screen
 * or a parent take effect at the next query, with no frame run in between.
 */
#include "core/math/qx_game_math.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_fit.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::Screen::SetSize(200, 100);
    }

    void TearDown() override
    {
        // The screen size is shared state that outlives a test, so it is set back along with the
        // world.
        Engine::World::Reset();
        Engine::Screen::SetSize(1334, 750);
    }
};

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f)
{
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

} // namespace

TEST_F(CameraTest, ProjectsAlongPlusZWithTheOriginAtTheBottomLeft)
{
    auto node = Engine::Node::Create("eye");
    node->SetTag("MainCamera");
    auto camera = node->AddComponent<Engine::Camera>();
    // At 90 degrees the half-height equals the depth: 10 units ahead the view reaches 10 up and,
    // with aspect 2, 20 sideways. The expected points below follow from this, with the depth kept
    // as z.
    camera->fieldOfView = 90.0f;
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_EQ(Engine::Camera::Main(), camera);

    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, 0, 10}), {100, 50, 10}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, 10, 10}), {100, 100, 10})) << "45 degrees up is the top edge";
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({-20, -10, 10}), {0, 0, 10}));
    EXPECT_TRUE(Near(camera->ScreenPointToRay({100, 50}).direction, {0, 0, 1}));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({200, 100, 10}), {20, 10, 10}));

    node->SetPosition({5, 0, 0});
    // From (5, 0, 0) facing +x, the point (15, 0, 0) lies 10 straight ahead and so lands in the
    // centre.
    node->SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({15, 0, 0}), {100, 50, 10})) << "turned right, it looks along +x";

    node->SetActive(false);
    // An inactive node's camera does not count as the main one, even with the tag.
    EXPECT_FALSE(Engine::Camera::Main());
}

// A view composed for a wide screen keeps its sides on a narrower one: the vertical field grows instead, and a wider
// screen (or no reference) keeps the field as set.
TEST_F(CameraTest, AViewComposedForAWideScreenKeepsItsSidesOnANarrowerOne)
{
    auto node = Engine::Node::Create("eye");
    auto camera = node->AddComponent<Engine::Camera>();
    camera->fieldOfView = 90.0f;
    auto fit = node->AddComponent<Engine::CameraFit>();
    fit->referenceAspect = 2.0f;

    // (width, height, the point at the right edge of the screen's middle row, 10 units ahead)
    const struct {
        int width, height;
        // At 100 x 100 the aspect of 1 is below the reference of 2, so the half-height doubles
        // from 10 to 20 and the right edge stays at 20. At 400 x 100 the half-height stays 10 and
        // the edge moves out to 40.
        glm::vec3 rightEdge;
    } cases[] = {{200, 100, {20, 0, 10}}, {100, 100, {20, 0, 10}}, {400, 100, {40, 0, 10}}};

    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        const glm::vec3 right = camera->WorldToScreenPoint(c.rightEdge);
        EXPECT_NEAR(right.x, static_cast<float>(c.width), 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(right.y, static_cast<float>(c.height) * 0.5f, 0.01f) << c.width << "x" << c.height;
    }
    Engine::Screen::SetSize(100, 100);
    // The tangent of the half-angle grows by 2 / 1, from tan 45 = 1 to 2, which makes the field
    // about 126.9 degrees.
    EXPECT_NEAR(Engine::VerticalFieldOfView(*camera), 2.0f * glm::degrees(std::atan(2.0f)), 1e-3f);
    fit->referenceAspect = 0.0f;
    EXPECT_FLOAT_EQ(Engine::VerticalFieldOfView(*camera), 90.0f);
}

TEST_F(CameraTest, RectanglesFollowAnchorsPivotAndSize)
{
    auto root = Engine::Node::Create("canvas");
    auto rootRect = root->AddComponent<Engine::RectTransform>();
    rootRect->SetAnchorMin({0, 0});
    rootRect->SetAnchorMax({1, 1});
    rootRect->SetSizeDelta({0, 0});
    // A rectangle is given relative to its pivot, here the middle, hence the negative corner.
    EXPECT_EQ(rootRect->GetRect(), (Engine::Rect{-100, -50, 200, 100})) << "the screen's size";

    auto panel = Engine::Node::Create("panel", root);
    auto rect = panel->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({50, 20});
    rect->SetAnchoredPosition({-10, -10});
    // The parent's top-right corner is at (100, 50) from its centre, and the pivot sits 10 in from
    // it both ways.
    EXPECT_TRUE(Near(panel->LocalPosition(), {90, 40, 0})) << "10 in from the top-right corner";
    EXPECT_EQ(rect->GetRect(), (Engine::Rect{-50, -20, 50, 20}));
    // Offsets run from the anchor to the rectangle's corners: -10 - 50 = -60 and -10 - 20 = -30.
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(-60, -30));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(-10, -10));

    auto stretched = Engine::Node::Create("stretched", root);
    auto fill = stretched->AddComponent<Engine::RectTransform>();
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    // With stretched anchors the size delta is added to the parent's size: 200 - 20 = 180 and 100
    // - 20 = 80.
    fill->SetSizeDelta({-20, -20});
    EXPECT_EQ(fill->Size(), glm::vec2(180, 80));
    // The upper offset stays at (-10, -10) while the lower corner moves: 200 - 30 - 10 = 160 wide
    // and 100 - 5 - 10 = 85 high.
    fill->SetOffsetMin({30, 5});
    EXPECT_EQ(fill->Size(), glm::vec2(160, 85));
    EXPECT_EQ(fill->OffsetMin(), glm::vec2(30, 5));

    fill->SetInsetAndSizeFromParentEdge(Engine::RectEdge::Left, 5, 30);
    EXPECT_EQ(fill->GetRect().width, 30);
    EXPECT_FLOAT_EQ(stretched->LocalPosition().x, -100 + 5 + 15);

    rootRect->SetRootSize(glm::vec2(400, 100));
    EXPECT_TRUE(Near(panel->LocalPosition(), {190, 40, 0})) << "children follow a resized parent";
    const auto corners = rect->WorldCorners();
    EXPECT_TRUE(Near(corners[2], {190, 40, 0}));
}

TEST_F(CameraTest, ContentProjectionsMatchTheCamerasOwn)
{
    auto camera = Engine::Node::Create("eye")->AddComponent<Engine::Camera>();
    camera->fieldOfView = 45.0f;
    const glm::mat4 own = camera->ProjectionMatrix();
    // An offset of 0 must build the same matrix as the camera's own, so the two are compared
    // column by column.
    QXGame_Math::SetOffsetX(*camera, 0.0f);
    const glm::mat4 centred = camera->ProjectionMatrix();
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(Near(glm::vec3(own[column]), glm::vec3(centred[column]), 1e-5f)) << column;
        EXPECT_NEAR(own[column].w, centred[column].w, 1e-5f) << column;
    }
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, 0, 10}), {100, 50, 10}));
    camera->ResetProjectionMatrix();
}
