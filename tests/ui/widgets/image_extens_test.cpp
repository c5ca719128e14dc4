/*
 * Checks an image that can turn grey or flat-coloured, helpers that swap its sprite and size, a
 * mask graphic with an alpha cut-off, and a three-slice bar that fills from the left. The plain
 * tests read materials, sizes and vertices straight from the components; the picture tests draw a
 * frame and compare pixels. Types have to be registered before a node is made and the scene reset
 * afterwards, so tests that build nodes outside a picture fixture hold a World before anything
 * else. The grey and pure-colour flags reach the material only when a frame runs, which fixes the
 * order of calls.
 */
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/tween/tweener.h"
#include "support/types.h"
#include "ui/widgets/ui_image_extens.h"
#include "widget_picture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;

// In the border, x and z are the left and right caps in texture pixels: {10, 0, 10, 0} on a
// 40-pixel texture marks 10 pixels at either side. The default of zeros gives a sprite without
// caps.
std::shared_ptr<const Engine::Sprite> SpriteOf(std::shared_ptr<Engine::UiTexture> texture, glm::vec4 border = {})
{
    return Engine::Sprite::WholeTexture(std::move(texture), border);
}

// Bound to a scope, so the scene is reset even when an ASSERT leaves the test early. Declare it
// before a test's handles: locals are destroyed in reverse order, so the handles are gone by the
// time of the reset.
struct World {
    World() { Testing::EnsureTypesRegistered(); }

    ~World() { Engine::World::Reset(); }
};

TEST(UIImageExtens, PureColourWinsOverGreyAndAChangeShowsOnTheNextUpdate)
{
    World world;
    auto node = Node::Create("Card");
    node->AddComponent<Engine::RectTransform>();
    auto image = node->AddComponent<UIImageExtens>();
    EXPECT_EQ(image->GetMaterial(), Engine::Graphic::DefaultMaterial());
    // Both flags are set together, so the material after the frame tells which one wins. Turning
    // the pure colour off later uncovers the grey, which was set all along.
    image->SetIsGray(true);
    image->SetIsPureColor(true);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(image->GetMaterial(), UIImageExtens::PureColorMaterial());
    EXPECT_TRUE(UIImageExtens::PureColorMaterial()->IsKeywordEnabled("VELT_UI_PURECOLOR"));
    image->SetIsPureColor(false);
    EXPECT_EQ(image->GetMaterial(), UIImageExtens::PureColorMaterial()) << "not before the next frame";
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(image->GetMaterial(), UIImageExtens::GrayMaterial());
    EXPECT_TRUE(UIImageExtens::GrayMaterial()->IsKeywordEnabled("VELT_UI_GRAY"));
    image->SetIsGray(false);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(image->GetMaterial(), Engine::Graphic::DefaultMaterial());
}

TEST(UIImageExtens, TheGreyTweenMovesItsOwnMaterialBetweenColourAndGrey)
{
    World world;
    Engine::Tweener tweens;
    for (const bool toGray : {true, false}) {
        Engine::TweenHandle tween;
        // The tween's material stands at the opposite end before any step: 0 on the way to grey, 1
        // on the way back. It must not be the shared grey material, or moving _GrayLerp would
        // change other grey images too.
        const auto material = UIImageExtens::DoGrayTween(toGray, 2.0f, tween);
        ASSERT_NE(material, UIImageExtens::GrayMaterial());
        EXPECT_EQ(material->GetFloat("_GrayLerp"), toGray ? 0.0f : 1.0f);
        EXPECT_TRUE(tween.IsActive());
        // A step of 2.5 s overshoots the 2 s tween, so the value has to stop exactly at its end
        // rather than run on past it.
        Engine::Tweener::Main().Step(2.5f, 2.5f);
        EXPECT_EQ(material->GetFloat("_GrayLerp"), toGray ? 1.0f : 0.0f);
    }
}

TEST(ImageExtendtions, ANewSpriteResizesAndTheSameOneDoesNot)
{
    World world;
    auto node = Node::Create("Icon");
    node->AddComponent<Engine::RectTransform>();
    auto image = node->AddComponent<Engine::Image>();
    const auto sprite = SpriteOf(std::make_shared<Engine::UiTexture>("icon", 40, 30));
    ImageExtendtions::nativeSizeSprite(*image, sprite);
    EXPECT_EQ(image->SpriteImage(), sprite);
    EXPECT_EQ(image->Rect().SizeDelta(), glm::vec2(40.0f, 30.0f));
    // A size unlike the sprite's 40 x 30 is set first, so that a second resize by the same sprite
    // would show.
    ImageExtendtions::SetSize(*image, 10.0f, 12.0f);
    ImageExtendtions::nativeSizeSprite(*image, sprite);
    EXPECT_EQ(image->Rect().SizeDelta(), glm::vec2(10.0f, 12.0f));
}

TEST(MaskExten, TheMaskGraphicDrawsThroughItsOwnCutOffMaterial)
{
    World world;
    auto node = Node::Create("Mask");
    node->AddComponent<Engine::RectTransform>();
    auto image = node->AddComponent<Engine::Image>();
    auto mask = node->AddComponent<MaskExten>();
    // The material exists as soon as the component is added to an active node; no frame has to run
    // first.
    ASSERT_TRUE(mask->mTempMaterial);
    EXPECT_EQ(image->GetMaterial(), mask->mTempMaterial);
    EXPECT_NE(mask->mTempMaterial, Engine::Graphic::DefaultMaterial());
    EXPECT_FLOAT_EQ(mask->mTempMaterial->GetFloat("_alphaClip"), 0.001f);
    EXPECT_TRUE(mask->mTempMaterial->IsKeywordEnabled("VELT_UI_ALPHACLIP"));
    // Disabling clears the mask's own pointer, so a copy is taken beforehand to compare the
    // graphic's material with.
    const auto copy = mask->mTempMaterial;
    mask->SetEnabled(false);
    EXPECT_FALSE(mask->mTempMaterial);
    EXPECT_EQ(image->GetMaterial(), copy) << "the graphic keeps the copy";
}

/// A 200 x 20 bar over a 40 x 10 sprite whose caps are 10 pixels wide.
struct Bar {
    Bar()
    {
        node = Node::Create("Bar");
        node->AddComponent<Engine::RectTransform>()->SetSizeDelta({200.0f, 20.0f});
        image = node->AddComponent<ChildImage>();
        image->SetSprite(SpriteOf(std::make_shared<Engine::UiTexture>("bar", 40, 10), {10, 0, 10, 0}));
        image->SetType(Engine::ImageType::Sliced);
    }

    // Rebuilds at once, without a frame. The result refers to the image's own mesh, so a later
    // call changes what an earlier result shows: finish reading one before asking for the next.
    const Engine::MeshBuilder& Mesh(float fill)
    {
        image->SetFillAmount(fill);
        image->SetVerticesDirty();
        image->Rebuild();
        return image->Mesh();
    }

    // Declared first, so that the types are registered before the constructor body makes the node,
    // and the reset comes after both handles are destroyed.
    World world;
    Handle<Node> node;
    Handle<ChildImage> image;
};

TEST(ChildImage, AFullBarIsThreeQuadsAcrossTheRectangle)
{
    Bar bar;
    const auto& mesh = bar.Mesh(1.0f);
    ASSERT_EQ(mesh.VertexCount(), 12);

    // Left cap -100..-90, middle -90..90, right cap 90..100; u runs 0, 0.25, 0.75, 1.
    const struct {
        // Vertex 4k is the lower left of quad k and 4k + 2 its upper right, and neighbouring quads
        // do not share vertices: 2 and 4 both lie at x = -90, with different y. The u values
        // follow from the caps: 10 / 40 = 0.25 and 30 / 40 = 0.75.
        int vertex;
        glm::vec2 position, uv;
    } corners[] = {
        {0, {-100, -10}, {0, 0}},  {2, {-90, 10}, {0.25f, 1}}, {4, {-90, -10}, {0.25f, 0}},
        {6, {90, 10}, {0.75f, 1}}, {8, {90, -10}, {0.75f, 0}}, {10, {100, 10}, {1, 1}},
    };

    for (const auto& c : corners) {
        EXPECT_EQ(glm::vec2(mesh.Vertices()[c.vertex].position), c.position) << c.vertex;
        EXPECT_EQ(mesh.Vertices()[c.vertex].uv, c.uv) << c.vertex;
    }
    EXPECT_EQ(mesh.Indices()[0], 0u);
    EXPECT_EQ(mesh.Indices()[1], 1u);
    EXPECT_EQ(mesh.Indices()[2], 3u);
}

TEST(ChildImage, TheFillCutsTheBarFromTheRightAndZeroDrawsNothing)
{
    Bar bar;
    // Half of 200 is 100, so the bar spans -100 to 0, and the right cap keeps its full 10 units.
    const auto& half = bar.Mesh(0.5f);
    ASSERT_EQ(half.VertexCount(), 12);
    EXPECT_EQ(half.Vertices()[10].position.x, 0.0f) << "the right cap ends at the fill";
    EXPECT_EQ(half.Vertices()[8].position.x, -10.0f) << "and starts a cap's width before it";
    EXPECT_EQ(bar.Mesh(0.0f).VertexCount(), 0);
    // 0.075 of 200 is 15, narrower than the two caps (20): two four-corner shapes meeting at x2 = -95.
    const auto& narrow = bar.Mesh(0.075f);
    // Here x0 = -100, x1 = -90 (end of the left cap), x3 = -100 + 15 = -85 (the fill) and x2 = -85
    // - 10 = -95 (start of the right cap). Because x2 falls left of x1 the caps overlap, there is
    // no middle, and the inner corners are picked by max.
    ASSERT_EQ(narrow.VertexCount(), 8);
    EXPECT_EQ(narrow.Vertices()[2].position.x, -95.0f) << "max(x0, x2)";
    EXPECT_EQ(narrow.Vertices()[4].position.x, -90.0f) << "max(x2, x1)";
    EXPECT_EQ(narrow.Vertices()[7].position.x, -85.0f) << "x3";
}

TEST(ChildImage, BordersWiderThanTheRectangleShrinkInProportion)
{
    const struct {
        glm::vec4 border;
        Engine::Rect rect;
        glm::vec4 adjusted;
    } cases[] = {
        {{30, 0, 10, 0}, {0, 0, 20, 10}, {15, 0, 5, 0}},
        {{5, 8, 5, 8}, {0, 0, 20, 10}, {5, 5, 5, 5}},
        {{5, 0, 5, 0}, {0, 0, 20, 10}, {5, 0, 5, 0}},
    };

    // The axes scale separately, and only when their two borders do not fit. In the first case 30
    // + 10 = 40 over a width of 20 halves both; in the second 8 + 8 = 16 over a height of 10
    // scales by 0.625 to 5, while the 5 + 5 across fits and stays.
    for (const auto& c : cases) {
        EXPECT_EQ(ChildImage::GetAdjustedBorders(c.border, c.rect), c.adjusted);
    }
}

class ImagePictureTest : public Testing::WidgetPictureTest {};

TEST_F(ImagePictureTest, GreyPureColourAndAThreeSliceBarDraw)
{
    // A red-and-green picture three times: as it is, grey, and flat blue.
    const auto picture = SpriteOf(Texture(8, 8, {255, 0, 0, 255}, glm::u8vec4{0, 255, 0, 255}));

    const struct {
        const char* name;
        float x;
        bool gray, pure;
    } cards[] = {{"Colour", -96, false, false}, {"Grey", -32, true, false}, {"Flat", 32, false, true}};

    for (const auto& card : cards) {
        auto node = Box(card.name, root, {card.x, 24}, {48, 48});
        auto image = node->AddComponent<UIImageExtens>();
        image->SetSprite(picture);
        image->SetIsGray(card.gray);
        image->SetIsPureColor(card.pure);
        // The flat material takes its colour from the image, so this card alone needs one set.
        if (card.pure) {
            image->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
        }
    }
    // A bar filled to 60 %: a blue cap, a white middle and a yellow cap, the right cap ending at 60 % of 192.
    auto texture = Texture(12, 4, {255, 255, 255, 255});
    auto& pixels = texture->MutablePixels();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Rows of 12 pixels, four bytes each: x = 9, y = 1 starts at byte (12 + 9) * 4 = 84.
            // Clearing red and green leaves the left cap blue; clearing blue, two bytes on, leaves
            // the right cap yellow.
            const std::size_t at = (static_cast<std::size_t>(y) * 12 + x) * 4;
            if (x < 4) {
                pixels[at] = 0;
                pixels[at + 1] = 0;
            } else if (x >= 8) {
                pixels[at + 2] = 0;
            }
        }
    }
    texture->Touch();
    auto barNode = Box("Bar", root, {0, -40}, {192, 24});
    auto bar = barNode->AddComponent<ChildImage>();
    bar->SetSprite(SpriteOf(texture, {4, 0, 4, 0}));
    bar->SetType(Engine::ImageType::Sliced);
    bar->SetFillAmount(0.6f);
    // The grey and flat flags change the material during a frame's update and not in their
    // setters, so a frame runs before the drawing.
    Engine::World::Instance().RunFrame();
    const Engine::FrameImage image = Draw("widgets_grey_image_three_slice");

    // A card is 48 wide, so the samples sit 12 units either side of its centre, in the middle of
    // the two colour halves: -96 - 12 = -108 and -96 + 12 = -84.
    EXPECT_TRUE(Testing::Near(Pixel(image, {-108, 24}), {255, 0, 0, 255})) << Testing::Show(Pixel(image, {-108, 24}));
    EXPECT_TRUE(Testing::Near(Pixel(image, {-84, 24}), {0, 255, 0, 255}));
    // Grey by luminance: red 0.299 x 255 = 76, green 0.587 x 255 = 150.
    EXPECT_TRUE(Testing::Near(Pixel(image, {-44, 24}), {76, 76, 76, 255})) << Testing::Show(Pixel(image, {-44, 24}));
    EXPECT_TRUE(Testing::Near(Pixel(image, {-20, 24}), {150, 150, 150, 255})) << Testing::Show(Pixel(image, {-20, 24}));
    // Flat colour: both halves blue.
    EXPECT_TRUE(Testing::Near(Pixel(image, {20, 24}), {0, 0, 255, 255})) << Testing::Show(Pixel(image, {20, 24}));
    EXPECT_TRUE(Testing::Near(Pixel(image, {44, 24}), {0, 0, 255, 255}));
    // The bar runs from -96 to -96 + 115.2 = 19.2; caps 4 units wide.
    EXPECT_TRUE(Testing::Near(Pixel(image, {-94, -40}), {0, 0, 255, 255})) << Testing::Show(Pixel(image, {-94, -40}));
    EXPECT_TRUE(Testing::Near(Pixel(image, {-40, -40}), {255, 255, 255, 255}));
    // The right cap covers 15.2 to 19.2, so 17 is well inside it.
    EXPECT_TRUE(Testing::Near(Pixel(image, {17, -40}), {255, 255, 0, 255})) << Testing::Show(Pixel(image, {17, -40}));
    EXPECT_TRUE(Testing::Near(Pixel(image, {40, -40}), {255, 0, 255, 255})) << "beyond the fill the clear shows";
}

class MaskPictureTest : public Testing::WidgetPictureTest {};

TEST_F(MaskPictureTest, TheMaskGraphicIsCutOffBelowItsAlpha)
{
    // Two shown mask graphics over a half-transparent (100 / 255) and a more opaque (200 / 255) white picture.
    const auto picture =
        Engine::Sprite::WholeTexture(Texture(8, 8, {255, 255, 255, 100}, glm::u8vec4{255, 255, 255, 200}));

    const struct {
        const char* name;
        float x;
        float cutOff;
    } masks[] = {{"Default", -64, 0.001f}, {"Cut", 64, 0.5f}};

    for (const auto& m : masks) {
        auto node = Box(m.name, root, {m.x, 0}, {96, 96});
        // On an active node the mask would make its material inside AddComponent, with the default
        // cut-off. Keeping the node inactive lets cutOff be set first.
        node->SetActive(false);
        node->AddComponent<Engine::Image>()->SetSprite(picture);
        node->AddComponent<MaskExten>()->cutOff = m.cutOff;
        node->SetActive(true);
    }
    const Engine::FrameImage image = Draw("widgets_mask_alpha_clip");
    // White at 100 / 255 over magenta: green 100. With the cut-off at one half that half is gone.
    EXPECT_TRUE(Testing::Near(Pixel(image, {-96, 0}), {255, 100, 255, 255}, 4))
        << Testing::Show(Pixel(image, {-96, 0}));
    // 100 / 255 is about 0.39, below the cut-off of 0.5, so the magenta clear shows unchanged; 200
    // / 255 is about 0.78 and is still blended.
    EXPECT_TRUE(Testing::Near(Pixel(image, {32, 0}), {255, 0, 255, 255}, 2)) << Testing::Show(Pixel(image, {32, 0}));
    EXPECT_TRUE(Testing::Near(Pixel(image, {96, 0}), {255, 200, 255, 255}, 4)) << Testing::Show(Pixel(image, {96, 0}));
}

} // namespace
