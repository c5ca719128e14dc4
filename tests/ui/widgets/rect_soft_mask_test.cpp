/*
 * Checks two soft-edged clipping masks, which work by swapping the materials of the graphics below
 * them. Four of the tests call PerformClipping by hand and then look at the materials, the
 * softness values, the pooled list or the counted copies; disabling a mask is what hands the
 * original materials back. The last test draws both masks and compares pixels. Where a test has no
 * fixture, its World local comes first, so it is destroyed last and resets the world after the
 * test's handles are gone.
 */
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "support/log_watch.h"
#include "support/types.h"
#include "ui/tween/list_pool.h"
#include "ui/widgets/rect_soft_mask.h"
#include "widget_picture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

struct World {
    World() { Testing::EnsureTypesRegistered(); }

    ~World() { Engine::World::Reset(); }
};

Handle<Engine::Image> ImageUnder(Handle<Node> parent, std::string name)
{
    auto node = Node::Create(std::move(name), parent);
    node->AddComponent<Engine::RectTransform>();
    return node->AddComponent<Engine::Image>();
}

TEST(RectSoftMask2D, GivesDefaultGraphicsOneSoftMaterialAndKeepsOthers)
{
    World world;
    auto maskNode = Node::Create("Mask");
    maskNode->AddComponent<Engine::RectTransform>();
    auto own = maskNode->AddComponent<Engine::Image>();
    auto mask = maskNode->AddComponent<UI::RectSoftMask2D>();
    mask->m_Softness = {10.0f, 0.0f};
    auto first = ImageUnder(maskNode, "First");
    auto second = ImageUnder(maskNode, "Second");
    // This copy differs from the default material just in identity and name, and that is enough
    // for the mask to leave it alone and log a message.
    auto custom = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    custom->SetName("Custom");
    auto special = ImageUnder(maskNode, "Special");
    special->SetMaterial(custom);

    // The message has to be announced before the pass that logs it. The custom material is cleared
    // again before the second pass, so one announcement is enough.
    Testing::LogWatch::Current().Expect("RectSoftMask2D can not replace material:Custom");
    mask->PerformClipping();
    const auto soft = first->GetMaterial();
    EXPECT_EQ(soft, mask->m_GraphicMaterialManaged);
    EXPECT_EQ(second->GetMaterial(), soft);
    EXPECT_EQ(own->GetMaterial(), Engine::Graphic::DefaultMaterial()) << "the mask's own graphic is left alone";
    EXPECT_EQ(special->GetMaterial(), custom);
    EXPECT_TRUE(soft->IsKeywordEnabled("VELT_UI_SOFTCLIP_RECT_2"));
    // 1 / 10 for x; a softness of 0 gives 1.
    EXPECT_EQ(soft->GetVector("_Softness"), glm::vec4(0.1f, 1.0f, 0.0f, 0.0f));

    // A graphic added later gets the material at the next pass, with no call.
    special->SetMaterial(nullptr);
    auto late = ImageUnder(maskNode, "Late");
    mask->PerformClipping();
    EXPECT_EQ(late->GetMaterial(), soft);

    mask->SetEnabled(false);
    // Disabling drops the mask's own material and puts the default one back on the graphics that
    // wore it.
    EXPECT_FALSE(mask->m_GraphicMaterialManaged);
    EXPECT_EQ(first->GetMaterial(), Engine::Graphic::DefaultMaterial());
}

TEST(RectSoftMask2D, EachPassBorrowsItsListFromTheUiListPool)
{
    using Pool = UI::ListPool<Handle<Engine::Graphic>>;
    World world;
    auto maskNode = Node::Create("Mask");
    maskNode->AddComponent<Engine::RectTransform>();
    auto mask = maskNode->AddComponent<UI::RectSoftMask2D>();
    for (const char* name : {"First", "Second", "Third"}) {
        ImageUnder(maskNode, name);
    }
    mask->PerformClipping();
    // An empty list that still has room for three shows that the pass cleared its list and
    // returned it without freeing the storage. The mask node has no graphic of its own, so the
    // three children are all there is to gather.
    const auto returned = Pool::Get();
    EXPECT_TRUE(returned->empty());
    EXPECT_GE(returned->capacity(), 3u) << "the list that gathered the three graphics came back";
    // The list must go back before the next pass; while the test held it, the pass would have to
    // take another one and the comparison below would fail.
    Pool::Release(returned);
    mask->PerformClipping();
    const auto again = Pool::Get();
    EXPECT_EQ(again, returned) << "the next pass took the same list and gave it back";
    Pool::Release(again);
}

TEST(RectSoftMask2D4Edge, ReciprocalsPerEdgeWithTheMultiplier)
{
    World world;
    auto maskNode = Node::Create("Mask");
    maskNode->AddComponent<Engine::RectTransform>();
    auto mask = maskNode->AddComponent<UI::RectSoftMask2D4Edge>();
    auto image = ImageUnder(maskNode, "Image");
    // A softness above 0 becomes its reciprocal, 1 / 10 = 0.1 and 1 / 4 = 0.25, while 0 and -2
    // both give 1, so a hard edge causes no division by zero.
    mask->m_Softness = {10.0f, 0.0f, 4.0f, -2.0f};
    mask->PerformClipping();
    EXPECT_EQ(mask->mPerformSoftness, glm::vec4(0.1f, 1.0f, 0.25f, 1.0f));
    mask->SetOverrideMultiplier(true);
    mask->SetOverrideMultiplierValue({2.0f, 1.0f, 1.0f, 1.0f});
    mask->PerformClipping();
    // The multiplier of 2 acts as a softness of 20 would: 1 / 20 = 0.05.
    EXPECT_FLOAT_EQ(mask->mPerformSoftness.x, 0.05f);
    // The image already received its soft material in the first pass, so the second pass has to
    // bring the changed values through to it.
    EXPECT_EQ(image->GetMaterial()->GetVector("_Softness"), mask->mPerformSoftness);
}

TEST(RectSoftMask2D4Edge, EquivalentMaterialsShareOneCountedCopyAndEachGetsItsOwnBack)
{
    World world;
    auto maskNode = Node::Create("Mask");
    maskNode->AddComponent<Engine::RectTransform>();
    auto mask = maskNode->AddComponent<UI::RectSoftMask2D4Edge>();
    auto first = ImageUnder(maskNode, "First");
    auto second = ImageUnder(maskNode, "Second");
    auto third = ImageUnder(maskNode, "Third");
    // Two materials alike in shader and keywords, and one with a keyword more.
    auto a = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    auto b = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    auto grey = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    grey->EnableKeyword("VELT_UI_GRAY");
    first->SetMaterial(a);
    second->SetMaterial(b);
    third->SetMaterial(grey);

    mask->PerformClipping();
    // Three base materials give two entries: a and b share one with a count of 2, made from a
    // because it is met first, and grey gets its own because of the extra keyword.
    ASSERT_EQ(mask->m_List.size(), 2u);
    EXPECT_EQ(first->GetMaterial(), second->GetMaterial());
    EXPECT_EQ(mask->m_List[0].count, 2);
    EXPECT_EQ(mask->m_List[0].baseMat, a);
    EXPECT_TRUE(first->GetMaterial()->IsKeywordEnabled("VELT_UI_SOFTCLIP_RECT_4"));
    EXPECT_NE(third->GetMaterial(), first->GetMaterial());
    EXPECT_TRUE(third->GetMaterial()->IsKeywordEnabled("VELT_UI_GRAY"));

    // Steady passes keep the counts.
    mask->PerformClipping();
    // By now the graphics wear the copies. A pass that took a copy for a new base material, or
    // counted its wearer again, would change the counts or the list.
    mask->PerformClipping();
    EXPECT_EQ(mask->m_List[0].count, 2);
    EXPECT_EQ(mask->m_List[1].count, 1);

    // A graphic whose material the mask never copied keeps it.
    auto plain = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    auto outside = ImageUnder(maskNode, "Outside");
    outside->SetMaterial(plain);
    // Added after the last pass and then deactivated, this graphic still wears plain when the mask
    // is disabled, so restoring has to cope with a material that has no entry.
    outside->GetNode().SetActive(false);

    // The shared copy was made from a, yet second must get b back, so the original has to be
    // remembered per graphic and not per copy.
    mask->SetEnabled(false);
    EXPECT_EQ(first->GetMaterial(), a);
    EXPECT_EQ(second->GetMaterial(), b) << "each graphic gets its own material back, not the first one's";
    EXPECT_EQ(third->GetMaterial(), grey);
    EXPECT_EQ(outside->GetMaterial(), plain);
    EXPECT_TRUE(mask->m_List.empty()) << "copies no longer used are dropped";
}

TEST(RectSoftMask2D4Edge, AMaterialWithoutTheUiPropertyIsNotCopied)
{
    World world;
    // The mask stands on no node here; adding and removing a material work on its list alone. A
    // refused material comes back unchanged, and removing it reports false.
    UI::RectSoftMask2D4Edge mask;
    auto scenery = Engine::Material::FromShaderName("Skyvault/Unlit");
    EXPECT_EQ(mask.AddNewGraphicMaterial4Edge(scenery), scenery);
    EXPECT_TRUE(mask.m_List.empty());
    EXPECT_FALSE(mask.RemoveMaterial(scenery));
}

class SoftMaskPictureTest : public Testing::WidgetPictureTest {};

TEST_F(SoftMaskPictureTest, TheEdgesFadeOverTheirSoftWidths)
{
    // Two masks 100 x 80 over white images larger than them: per axis (left) and per edge (right).
    auto axisNode = Box("AxisMask", root, {-64, 0}, {100, 80});
    auto axis = axisNode->AddComponent<UI::RectSoftMask2D>();
    axis->m_Softness = {20.0f, 0.0f};
    // The image reaches past the mask on all sides, so the edges in the picture are the mask's and
    // not the image's.
    Box("Inside", axisNode, {0, 0}, {120, 120})->AddComponent<Engine::Image>();
    auto edgeNode = Box("EdgeMask", root, {64, 0}, {100, 80});
    auto edge = edgeNode->AddComponent<UI::RectSoftMask2D4Edge>();
    // The second value is the bottom edge, so this mask fades upwards from y = -40 and reaches
    // full white at y = 0.
    edge->m_Softness = {0.0f, 40.0f, 0.0f, 0.0f};
    Box("Inside", edgeNode, {0, 0}, {120, 120})->AddComponent<Engine::Image>();
    // Nothing calls PerformClipping here; the clipping has to come about through the ordinary
    // frame and drawing.
    Engine::World::Instance().RunFrame();
    const Engine::FrameImage image = Draw("widgets_soft_mask");

    // Per axis: 20 units of fade from the left and right edges (x = -114 and -14), none at top and bottom.
    const struct {
        glm::ivec2 at;
        int white; // expected share of white over magenta, in 255ths
    } cases[] = {
        {{-64, 0}, 255}, {{-112, 0}, 32}, {{-104, 0}, 134}, {{-64, 38}, 255}, {{-64, 44}, 0},
        {{64, 0}, 255},  {{64, -38}, 16}, {{64, -20}, 134}, {{112, 0}, 255},
    };

    // The expected shares allow for pixel centres lying half a unit further in: at x = -112 the
    // left edge is 2.5 units away, and 2.5 / 20 x 255 is about 32; at y = -38 the bottom edge
    // gives 2.5 / 40 x 255, about 16.
    for (const auto& c : cases) {
        const glm::ivec4 pixel = Pixel(image, c.at);
        // White over magenta: green shows how much white came through.
        EXPECT_NEAR(pixel.y, c.white, 12) << c.at.x << ", " << c.at.y << ": " << Testing::Show(pixel);
    }
}

} // namespace
