#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "support/types.h"
#include "ui/tween/list_pool.h"
#include "ui/widgets/gradient_outline.h"
#include "ui/widgets/set_property_utils.h"
#include "ui/widgets/ui_gradient.h"
#include "widget_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using Engine::Color32;
using Engine::Handle;
using Engine::Node;

/// A 100 x 40 image (x from -50 to 50, y from -20 to 20) in white, with a gradient on it.
struct GradientImage {
    GradientImage()
    {
        Testing::EnsureTypesRegistered();
        node = Node::Create("Image");
        node->AddComponent<Engine::RectTransform>()->SetSizeDelta({100.0f, 40.0f});
        image = node->AddComponent<Engine::Image>();
        gradient = node->AddComponent<UI::UIGradient>();
        image->Rebuild();
    }

    ~GradientImage() { Engine::World::Reset(); }

    /// The colour of the vertex at (x, y) after a rebuild.
    Color32 At(float x, float y)
    {
        image->SetVerticesDirty();
        image->Rebuild();
        for (const auto& vertex : image->Mesh().Vertices()) {
            if (vertex.position.x == x && vertex.position.y == y) {
                return vertex.color;
            }
        }
        ADD_FAILURE() << "no vertex at " << x << ", " << y;
        return {};
    }

    Handle<Node> node;
    Handle<Engine::Image> image;
    Handle<UI::UIGradient> gradient;
};

TEST(UIGradient, PaintsFromTheStartColourAtTheTopToTheEndColourAtTheBottom)
{
    GradientImage subject;
    EXPECT_EQ(subject.At(-50, 20), Color32(255, 255, 255, 255));
    EXPECT_EQ(subject.At(50, 20), Color32(255, 255, 255, 255));
    EXPECT_EQ(subject.At(-50, -20), Color32(0, 0, 0, 255));
    EXPECT_EQ(subject.At(50, -20), Color32(0, 0, 0, 255));
}

TEST(UIGradient, AShortGradientSizeHoldsTheEndColourBeyondIt)
{
    GradientImage subject;
    subject.gradient->SetDirection(UI::UIGradient::EDirection::Horizontal);
    subject.gradient->gradientSize = {50.0f, 0.0f};
    subject.gradient->SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    subject.gradient->SetEndColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(subject.At(-50, 20), Color32(255, 0, 0, 255));
    // 100 units from the left edge is twice the gradient's length: clamped to the end colour.
    EXPECT_EQ(subject.At(50, 20), Color32(0, 0, 255, 255));
}

TEST(UIGradient, CombinesWithTheVertexColourByMode)
{
    // Vertex grey (128), gradient start red-ish (1, 0.5, 0, 1) at the top.
    const struct {
        UI::GradientColorMode mode;
        Color32 top;
    } cases[] = {
        {UI::GradientColorMode::Override, {255, 128, 0, 255}},
        {UI::GradientColorMode::Additive, {255, 255, 128, 255}},
        {UI::GradientColorMode::Multiply, {128, 64, 0, 128}},
    };

    for (const auto& c : cases) {
        GradientImage subject;
        subject.image->SetColor({128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f});
        subject.gradient->SetColorMode(c.mode);
        subject.gradient->SetStartColor({1.0f, 0.5f, 0.0f, 1.0f});
        const Color32 top = subject.At(-50, 20);
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(top[channel], c.top[channel], 1) << static_cast<int>(c.mode) << " channel " << channel;
        }
    }
}

TEST(UIGradient, GraphicAlphaScalesTheResultInIntegers)
{
    GradientImage subject;
    subject.image->SetColor({1.0f, 1.0f, 1.0f, 100.0f / 255.0f});
    subject.gradient->SetUseGraphicAlpha(true);
    // Override gives alpha 255 at the top; 255 * 100 / 255 = 100.
    EXPECT_EQ(subject.At(-50, 20).w, 100);
}

TEST(UIGradient, OneGradientSpansAllTheGlyphsOfAText)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
    }
    Testing::EnsureTypesRegistered();
    auto node = Node::Create("Caption");
    node->AddComponent<Engine::RectTransform>()->SetSizeDelta({400.0f, 60.0f});
    auto text = node->AddComponent<Engine::Text>();
    text->SetContent("HHHH");
    text->SetFontSize(30.0f);
    auto gradient = node->AddComponent<UI::UIGradient>();
    gradient->SetDirection(UI::UIGradient::EDirection::Horizontal);
    text->Rebuild();
    const auto& vertices = text->Mesh().Vertices();
    ASSERT_EQ(vertices.size(), 16u);
    // The first glyph's left edge is white and the last glyph's right edge black; the glyphs between are grey.
    float minX = vertices[0].position.x;
    float maxX = vertices[0].position.x;
    for (const auto& vertex : vertices) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
    }
    for (const auto& vertex : vertices) {
        const float t = (vertex.position.x - minX) / (maxX - minX);
        EXPECT_NEAR(vertex.color.x, 255.0f * (1.0f - t), 1.0f) << vertex.position.x;
    }
    Engine::World::Reset();
}

TEST(UIGradient, AGraphicOfAnotherKindKeepsItsColoursOnceClassified)
{
    Testing::EnsureTypesRegistered();
    auto node = Node::Create("Target");
    node->AddComponent<Engine::RectTransform>()->SetSizeDelta({10.0f, 10.0f});
    node->AddComponent<Engine::RaycastTarget>();
    auto gradient = node->AddComponent<UI::UIGradient>();
    Engine::MeshBuilder mesh;
    mesh.AddVert({0, 0, 0}, {10, 20, 30, 40}, {0, 0});
    mesh.AddVert({0, 10, 0}, {10, 20, 30, 40}, {0, 0});
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh.Vertices()[1].color, Color32(255, 255, 255, 255)) << "unclassified: painted";
    EXPECT_EQ(gradient->GraphicType(), -1);
    mesh.Vertices()[1].color = {10, 20, 30, 40};
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh.Vertices()[1].color, Color32(10, 20, 30, 40)) << "classified as another kind: untouched";

    auto text = Node::Create("Text");
    text->AddComponent<Engine::Text>();
    EXPECT_EQ(text->AddComponent<UI::UIGradient>()->GraphicType(), 1);
    auto raw = Node::Create("Raw");
    raw->AddComponent<Engine::RawImage>();
    EXPECT_EQ(raw->AddComponent<UI::UIGradient>()->GraphicType(), 2);
    Engine::World::Reset();
}

TEST(SetPropertyUtils, ReportsOnlyRealChanges)
{
    std::shared_ptr<int> none;
    EXPECT_FALSE(UI::SetPropertyUtils::SetClass(none, std::shared_ptr<int>()));
    auto shared = std::make_shared<int>(1);
    std::shared_ptr<int> held = shared;
    EXPECT_FALSE(UI::SetPropertyUtils::SetClass(held, shared));
    EXPECT_TRUE(UI::SetPropertyUtils::SetClass(held, std::make_shared<int>(1)));
    EXPECT_NE(held, shared);

    float value = 2.0f;
    EXPECT_FALSE(UI::SetPropertyUtils::SetStruct(value, 2.0f));
    EXPECT_TRUE(UI::SetPropertyUtils::SetStruct(value, 3.0f));
    EXPECT_EQ(value, 3.0f);

    glm::vec4 colour{1.0f};
    EXPECT_FALSE(UI::SetPropertyUtils::SetColor(colour, glm::vec4(1.0f)));
    EXPECT_TRUE(UI::SetPropertyUtils::SetColor(colour, {1.0f, 1.0f, 1.0f, 0.5f}));
}

TEST(GradientOutline, MakesFourShiftedCopiesBeforeTheGraphic)
{
    Testing::EnsureTypesRegistered();
    auto node = Node::Create("Image");
    node->AddComponent<Engine::RectTransform>()->SetSizeDelta({100.0f, 40.0f});
    auto image = node->AddComponent<Engine::Image>();
    auto outline = node->AddComponent<UI::GradientOutline>();
    outline->effectColor = {1.0f, 0.0f, 0.0f, 1.0f};
    outline->effectDistance = {2.0f, 3.0f};
    outline->end_color = {0, 0, 255, 255};
    image->SetVerticesDirty();
    image->Rebuild();
    // One quad is two triangles, six corners: n = 6, and the outline holds 5 n.
    const auto& vertices = image->Mesh().Vertices();
    ASSERT_EQ(vertices.size(), 30u);
    ASSERT_EQ(image->Mesh().IndexCount(), 30);

    // The first corner of each block is the quad's lower left (-50, -20), shifted by the pass's offset.
    const struct {
        std::size_t at;
        glm::vec2 position;
    } blocks[] = {{0, {-48, -17}}, {6, {-48, -23}}, {12, {-52, -17}}, {18, {-52, -23}}, {24, {-50, -20}}};

    for (const auto& block : blocks) {
        EXPECT_EQ(glm::vec2(vertices[block.at].position), block.position) << "block at " << block.at;
    }
    // Vertical: t = (maxY - y') / (maxY - minY); the bottom corner shifted up by 3 gives t = 37 / 40.
    const Color32 lowerLeft = vertices[0].color;
    EXPECT_EQ(lowerLeft, Engine::ToColor32(glm::vec4(1.0f - 37.0f / 40.0f, 0.0f, 37.0f / 40.0f, 1.0f)));
    // Shifted down, the bottom lies below the mesh: clamped to the end colour.
    EXPECT_EQ(vertices[6].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(vertices[24].color, Color32(255, 255, 255, 255)) << "the graphic itself keeps its colour";
    // The copies were made in a list of the UI list pool, which got it back cleared and with its room kept.
    const auto scratch = UI::ListPool<Engine::UiVertex>::Get();
    EXPECT_TRUE(scratch->empty());
    EXPECT_GE(scratch->capacity(), 30u);
    UI::ListPool<Engine::UiVertex>::Release(scratch);
    Engine::World::Reset();
}

class GradientPictureTest : public Testing::WidgetPictureTest {};

TEST_F(GradientPictureTest, AGradientImageAndAGradientOutlineDraw)
{
    // A gradient box on the left, white at the top to black at the bottom.
    auto left = Box("Gradient", root, {-64, 0}, {100, 100});
    left->AddComponent<Engine::Image>();
    left->AddComponent<UI::UIGradient>();
    // On the right a white box with a red-to-blue outline 6 units wide.
    auto right = Box("Outlined", root, {64, 0}, {80, 80});
    right->AddComponent<Engine::Image>();
    auto outline = right->AddComponent<UI::GradientOutline>();
    outline->effectColor = {1.0f, 0.0f, 0.0f, 1.0f};
    outline->end_color = {0, 0, 255, 255};
    outline->effectDistance = {6.0f, 6.0f};
    const Engine::FrameImage image = Draw("widgets_gradient_outline");

    const glm::ivec4 top = Pixel(image, {-64, 48});
    const glm::ivec4 middle = Pixel(image, {-64, 0});
    const glm::ivec4 bottom = Pixel(image, {-64, -48});
    EXPECT_TRUE(Testing::Near(top, {250, 250, 250, 255}, 6)) << Testing::Show(top);
    EXPECT_TRUE(Testing::Near(middle, {128, 128, 128, 255}, 4)) << Testing::Show(middle);
    EXPECT_TRUE(Testing::Near(bottom, {5, 5, 5, 255}, 6)) << Testing::Show(bottom);
    // The outline pokes out 6 units beyond the box: red near the top, blue near the bottom; the box is white.
    const glm::ivec4 rim = Pixel(image, {64 + 43, 40});
    const glm::ivec4 low = Pixel(image, {64 + 43, -44});
    EXPECT_GT(rim.x, 200) << Testing::Show(rim);
    EXPECT_LT(rim.z, 60) << Testing::Show(rim);
    EXPECT_GT(low.z, 200) << Testing::Show(low);
    EXPECT_LT(low.x, 60) << Testing::Show(low);
    EXPECT_TRUE(Testing::Near(Pixel(image, {64, 0}), {255, 255, 255, 255}));
}

} // namespace
