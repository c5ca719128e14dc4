/*
 * Checks two UI widgets against worked numbers: a page that folds when clicked and a panel that
 * rescales itself to its camera's aspect. The page test builds a 200 x 100 page from its images,
 * clicks it, runs one frame and then reads back fold points, parents and world corners, so each
 * block relies on the state left by the one before. The panel test repeats its whole check for
 * each aspect.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/scene/camera.h"
#include "ui/widgets/page_turn.h"
#include "ui/widgets/panel_scale_adapter.h"

#include <gtest/gtest.h>

namespace {

class PageTurnTest : public Testing::CanvasTest {};

TEST_F(PageTurnTest, AClickAtTheCentreFoldsTheTopRightCornerAlongTheBisector)
{
    auto page = Panel("page", root, {0, 0}, {200, 100});
    auto turn = page->AddComponent<UIPauseTest>();
    turn->ClipMask = Panel("clip", page, {0, 0}, {400, 400})->GetComponent<Engine::Image>();
    turn->ImageA = Box("front", page, {0, 0}, {200, 100})->GetComponent<Engine::RectTransform>();
    turn->ImageC = Box("back", page, {0, 0}, {200, 100})->GetComponent<Engine::RectTransform>();
    turn->ShadowLeft = Panel("shadowLeft", page, {0, 0}, {20, 100})->GetComponent<Engine::Image>();
    turn->ShadowRight = Panel("shadowRight", page, {0, 0}, {20, 100})->GetComponent<Engine::Image>();
    Update();

    Engine::PointerEventData click;
    click.position = At({0, 0});
    turn->OnPointerClick(click);
    EXPECT_EQ(turn->Po, glm::vec3(100, 50, 0));
    EXPECT_EQ(turn->anchorPos, glm::vec3(-100, -50, 0));

    // Taken after the click but before the frame that moves the front under the mask, so the loop
    // below can show that the move leaves it in place on screen.
    const auto frontCorners = turn->ImageA->WorldCorners();
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(turn->Pm, glm::vec3(50, 25, 0));
    // The click pulls the corner (100, 50) to (0, 0), so the fold passes through the midpoint (50,
    // 25) and its angle is atan(50 / 100) = 26.565 degrees.
    EXPECT_NEAR(turn->clipMaskAngle, 26.565f, 1e-3f);
    const auto clip = turn->ClipMask->GetNode().GetComponent<Engine::RectTransform>();
    EXPECT_EQ(clip->Pivot(), glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(clip->AnchoredPosition(), glm::vec2(50, 25));
    EXPECT_EQ(turn->ImageA->GetNode().Parent(), clip->Owner()) << "the front page is clipped by the mask";
    EXPECT_EQ(turn->ImageC->GetNode().Parent(), clip->Owner());
    EXPECT_NEAR(turn->ImageC->GetNode().EulerAngles().z, 53.13f, 1e-2f) << "the back turns by twice the fold angle";
    EXPECT_EQ(turn->ShadowLeft->GetNode().Parent(), turn->ImageC->Owner());

    // Moving under the turned mask and back leaves each piece where it is on screen: the front does not move, the
    // back's top left corner lies on the pulled point and the left shadow's right edge runs along the fold.
    const auto near = [](const glm::vec3& a, const glm::vec3& b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-3f)));
    };
    const auto front = turn->ImageA->WorldCorners();
    for (std::size_t i = 0; i < front.size(); ++i) {
        EXPECT_TRUE(near(front[i], frontCorners[i])) << "front corner " << i;
    }
    // Corner 0 is the bottom left, so adding half of 200 x 100 gives the page's centre, the origin
    // that Pa and Pm are measured from.
    const glm::vec3 centre = page->GetComponent<Engine::RectTransform>()->WorldCorners()[0] + glm::vec3(100, 50, 0);
    EXPECT_TRUE(near(turn->ImageC->WorldCorners()[1], centre + turn->Pa)) << "the back's top left corner";
    const auto shadow = turn->ShadowLeft->GetNode().GetComponent<Engine::RectTransform>()->WorldCorners();
    EXPECT_TRUE(near((shadow[2] + shadow[3]) * 0.5f, centre + turn->Pm)) << "the middle of the shadow's right edge";

    turn->CaculatePoint_Top();
    EXPECT_EQ(turn->Pb, glm::vec3(37.5f, 50, 0));
    EXPECT_EQ(turn->Pc, glm::vec3(100, -75, 0));
}

class PanelScaleAdpaterTest : public testing::Test {
protected:
    void TearDown() override { Engine::World::Reset(); }
};

TEST_F(PanelScaleAdpaterTest, APanelKeepsItsDesignedProportionsOnAWiderView)
{
    const struct {
        float aspect;
        float x;
    } cases[] = {
        {1334.0f / 750.0f, 2.0f},         // the reference screen: unchanged
        {2.0f, 2.0f * 2.0f * 750 / 1334}, // wider: grows in x in proportion
    };

    for (const auto& c : cases) {
        auto eye = Engine::Node::Create("eye");
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->fieldOfView = 45.0f;
        camera->SetAspect(c.aspect);
        auto panel = Engine::Node::Create("panel");
        panel->SetLocalScale({2.0f, 3.0f, 4.0f});
        // The node stays inactive until cam is assigned, so the adapter has its camera when
        // activation sets it to work. The checks follow with no frame in between.
        panel->SetActive(false);
        panel->AddComponent<PanelScaleAdpater>()->cam = camera;
        panel->SetActive(true);
        EXPECT_NEAR(panel->LocalScale().x, c.x, 1e-4f) << c.aspect;
        EXPECT_NEAR(panel->LocalScale().y, 3.0f, 1e-4f) << c.aspect;
        // The designed z of 4 is not kept; the adapter writes 1.
        EXPECT_FLOAT_EQ(panel->LocalScale().z, 1.0f);
    }
}

} // namespace
