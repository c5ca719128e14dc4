/*
 * Checks canvas graphics by the numbers they produce: mesh vertices, batches, stencil states,
 * drawn materials and layout positions, with no picture drawn. Most tests follow one path: build
 * nodes under the fixture's root, call Update, then read a graphic's mesh or the canvas's batches.
 * Meshes are in the graphic's own space with the pivot at zero, whereas batch vertices are in
 * screen pixels, so x 667 is the middle of the 1334-pixel screen. Setters and layout are deferred,
 * so a change shows up after the next Update. Rebuild and batch counters tell apart work that was
 * redone from work that was kept.
 */
#include "canvas_fixture.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/canvas_expand.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/camera.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>

namespace {

using Engine::Handle;
using Engine::Image;
using Engine::Node;

// The border is in texels. The texture's pixels are left alone, as these tests look at geometry
// and not colour. Each call makes a new texture, so graphics that are to share a batch must share
// one returned sprite.
std::shared_ptr<const Engine::Sprite> SpriteOf(int width, int height, glm::vec4 border = glm::vec4(0.0f),
                                               float pixelsPerUnit = 100.0f)
{
    auto texture = std::make_shared<Engine::UiTexture>("art", width, height);
    // Copied into a sprite of its own so that pixelsPerUnit can be changed before it is handed out
    // as const.
    auto sprite = std::make_shared<Engine::Sprite>(*Engine::Sprite::WholeTexture(texture, border));
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Gives the column edges of a mesh in ascending order. Values are compared exactly, so two edges
// that differ by a rounding error count as two.
std::vector<float> DistinctX(const Engine::MeshBuilder& mesh)
{
    std::vector<float> xs;
    for (const auto& vertex : mesh.Vertices()) {
        if (std::find(xs.begin(), xs.end(), vertex.position.x) == xs.end()) {
            xs.push_back(vertex.position.x);
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

class GraphicTest : public Testing::CanvasTest {};

// The reference is 1334x750. Match 0 takes the width ratio, 2340 / 1334 = 1.754, and match 1 the
// height ratio, 1080 / 750 = 1.44. Match 0.5 takes their geometric mean, about 1.589, and not the
// average, 1.597. Expanding takes the smaller ratio.
TEST_F(GraphicTest, TheScalerFitsTheReferenceResolutionToTheScreen)
{
    const struct {
        int width, height;
        float match;
        bool expand;
        float scale;
    } cases[] = {
        {1334, 750, 0.0f, false, 1.0f},
        {2340, 1080, 0.0f, false, 1.75412f},
        {2340, 1080, 1.0f, false, 1.44f},
        {2340, 1080, 0.5f, false, 1.58935f},
        {1024, 768, 0.0f, false, 0.767616f},
        {667, 375, 0.5f, false, 0.5f},
        // Expanding keeps the whole reference on screen whatever the match: 800x600 by its width, a wide phone by
        // its height.
        {800, 600, 0.5f, true, 0.599700f},
        {2340, 1080, 0.5f, true, 1.44f},
        {1334, 750, 0.5f, true, 1.0f},
    };

    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        const bool expanding = static_cast<bool>(scaler->GetNode().GetComponent<Engine::CanvasExpand>());
        // The component is added once and stays for the cases that follow, so the expanding cases
        // must come last in the table.
        if (c.expand && !expanding) {
            scaler->GetNode().AddComponent<Engine::CanvasExpand>();
        }
        Update();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match << (c.expand ? ", expanding" : "");
    }
    // Without this removal the canvas would keep expanding and scale by 1.44, not by the width
    // ratio that the corner check relies on.
    Engine::DestroyNow(Engine::Handle<Engine::Component>(scaler->GetNode().GetComponent<Engine::CanvasExpand>()));
    // A child pinned to the top right corner lands on the screen's top right pixel edge.
    Engine::Screen::SetSize(2340, 1080);
    scaler->matchWidthOrHeight = 0.0f;
    Update();
    auto corner = Box("corner", root, {0, 0}, {100, 50});
    auto rect = corner->GetComponent<Engine::RectTransform>();
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 1});
    const auto corners = rect->WorldCorners();
    EXPECT_NEAR(corners[2].x, 2340.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 1080.0f, 0.01f);
    // The left edge shows that the size scales as well: 100 units are about 175.4 pixels, which
    // puts it near x 2164.6.
    EXPECT_NEAR(corners[0].x, 2340.0f - 100.0f * canvas->ScaleFactor(), 0.01f);
}

TEST_F(GraphicTest, SlicedImagesKeepTheirCornersAndShrinkBordersThatDoNotFit)
{
    auto node = Box("sliced", root, {0, 0}, {100, 50});
    auto image = node->AddComponent<Image>();
    image->SetSprite(SpriteOf(30, 30, {10, 10, 10, 10}));
    image->SetType(Engine::ImageType::Sliced);
    Update();
    // Nine quads of four vertices. They are emitted column by column, three to a column, so vertex
    // 12 opens the middle column.
    EXPECT_EQ(image->Mesh().VertexCount(), 36);
    EXPECT_EQ(DistinctX(image->Mesh()), (std::vector<float>{-50, -40, 40, 50}));
    // The uv of the inner edge is the border's share of the texture.
    EXPECT_NEAR(image->Mesh().Vertices()[12].uv.x, 10.0f / 30.0f, 1e-5f); // the first quad of the middle column

    // Two borders of 10 need 20 units but the width is now 10, so each shrinks to 5 and they meet
    // at x 0. That leaves two columns of three quads, 24 vertices.
    node->GetComponent<Engine::RectTransform>()->SetSizeDelta({10, 50});
    Update();
    // The middle column is empty and left out; the borders share the width.
    EXPECT_EQ(DistinctX(image->Mesh()), (std::vector<float>{-5, 0, 5}));
    EXPECT_EQ(image->Mesh().VertexCount(), 24);
}

TEST_F(GraphicTest, FilledImagesCutFromTheirOrigin)
{
    auto node = Box("filled", root, {0, 0}, {100, 50});
    auto image = node->AddComponent<Image>();
    image->SetType(Engine::ImageType::Filled);

    const struct {
        Engine::FillMethod method;
        int origin;
        float amount;
        std::vector<glm::vec2> corners; // every vertex, in order
    } cases[] = {
        {Engine::FillMethod::Horizontal, 0, 0.25f, {{-50, -25}, {-50, 25}, {-25, 25}, {-25, -25}}},
        {Engine::FillMethod::Horizontal, 1, 0.25f, {{25, -25}, {25, 25}, {50, 25}, {50, -25}}},
        {Engine::FillMethod::Vertical, 1, 0.5f, {{-50, 0}, {-50, 25}, {50, 25}, {50, 0}}},
        // A quarter clockwise from the bottom: the lower left quarter, through its corner.
        {Engine::FillMethod::Radial360, 0, 0.25f, {{0, 0}, {0, -25}, {-50, -25}, {-50, 0}}},
        {Engine::FillMethod::Radial360, 0, 0.0f, {}},
    };

    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Update();
        const auto& vertices = image->Mesh().Vertices();
        // Fatal, because the loop below indexes both lists by the same position. An amount of 0
        // must give no vertices at all, not a quad of no area.
        ASSERT_EQ(vertices.size(), c.corners.size()) << static_cast<int>(c.method) << " " << c.amount;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i].position.x, c.corners[i].x, 1e-3f) << i;
            EXPECT_NEAR(vertices[i].position.y, c.corners[i].y, 1e-3f) << i;
        }
    }
    // A full radial fill covers the rectangle: its fan passes all four corners.
    image->SetFillAmount(1.0f);
    Update();
    // The last case left the method at Radial360. The fan has its centre, the start point, four
    // corners and an end point that falls on the start: seven vertices. The five triangles each
    // join the centre to two neighbouring points.
    EXPECT_EQ(image->Mesh().VertexCount(), 1 + 1 + 4 + 1);
    EXPECT_EQ(image->Mesh().IndexCount(), 3 * 5);
}

// The size is texels x 100 / pixelsPerUnit: 64 texels stay 64 units at 100 and become 32 at 200.
// The node starts at 10x10, so neither result can come from the original size.
TEST_F(GraphicTest, NativeSizeFollowsTheSpritesPixelsPerUnit)
{
    auto image = Box("native", root, {0, 0}, {10, 10})->AddComponent<Image>();
    image->SetSprite(SpriteOf(64, 32));
    image->SetNativeSize();
    EXPECT_EQ(image->Rect().Size(), glm::vec2(64, 32));
    image->SetSprite(SpriteOf(64, 32, glm::vec4(0.0f), 200.0f));
    image->SetNativeSize();
    EXPECT_EQ(image->Rect().Size(), glm::vec2(32, 16));
}

TEST_F(GraphicTest, GraphicsSharingATextureDrawInOneBatchAndAnUnchangedCanvasIsNotRebuilt)
{
    const auto sprite = SpriteOf(16, 16);
    std::vector<Handle<Image>> images;
    for (int i = 0; i < 3; ++i) {
        auto image = Box("image", root, {i * 20.0f, 0}, {10, 10})->AddComponent<Image>();
        image->SetSprite(sprite);
        images.push_back(image);
    }
    Update();
    ASSERT_EQ(canvas->Batches().size(), 1u);
    // Three quads of four vertices and six indices each, merged in hierarchy order. The second
    // image therefore starts at vertex 4, which the move below relies on.
    EXPECT_EQ(canvas->Batches()[0].vertices.size(), 12u);
    EXPECT_EQ(canvas->Batches()[0].indices.size(), 18u);

    // Updates with nothing changed must leave this count alone; later steps compare against it.
    const int builds = canvas->BatchBuildCount();
    Update();
    Update();
    EXPECT_EQ(canvas->BatchBuildCount(), builds);
    EXPECT_EQ(images[0]->RebuildCount(), 1);

    // Moving a node re-batches without rebuilding its mesh.
    images[1]->GetNode().SetLocalPosition({5, 5, 0});
    Update();
    EXPECT_EQ(canvas->BatchBuildCount(), builds + 1);
    EXPECT_EQ(images[1]->RebuildCount(), 1);
    EXPECT_NEAR(canvas->Batches()[0].vertices[4].position.x, 667.0f + 5.0f - 5.0f, 1e-3f);

    // Another texture in the middle splits the run in three.
    images[1]->SetSprite(SpriteOf(8, 8));
    Update();
    EXPECT_EQ(canvas->Batches().size(), 3u);

    // A canvas group fades the batch without touching the meshes.
    root->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    Update();
    // 255 x 0.5 = 127.5, truncated to 127. The alpha is applied while batching, which is why the
    // image's own rebuild count stays at 1.
    EXPECT_EQ(canvas->Batches()[0].vertices[0].color.w, 127);
    EXPECT_EQ(images[0]->RebuildCount(), 1);
}

TEST_F(GraphicTest, MasksCutQuadsAndTheirTextureCoordinatesAndControlsTintWithoutRebuilding)
{
    // The mask spans x -25 to 25 around the centre. The image, placed at 25 inside it, spans -25
    // to 75, so its left half remains and u runs from 0 to 0.5.
    auto mask = Box("mask", root, {0, 0}, {50, 100});
    mask->AddComponent<Engine::RectMask>();
    auto image =
        Box("image", mask, {25, 0}, {100, 100})->AddComponent<Image>(); // spans x 0 to 100 of the screen's centre
    Update();
    const auto& vertices = canvas->Batches()[0].vertices;
    ASSERT_EQ(vertices.size(), 4u);
    // Only x 0 to 25 from the centre is inside the mask: the left quarter of the image.
    EXPECT_NEAR(vertices[0].position.x, 667.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(vertices[2].position.x, 667.0f + 25.0f, 1e-3f);
    EXPECT_NEAR(vertices[0].uv.x, 0.0f, 1e-5f);
    EXPECT_NEAR(vertices[2].uv.x, 0.5f, 1e-5f);

    image->SetColor({1, 0, 0, 1});
    // The tint multiplies the colour when the batch is written, so a control can change it on
    // hover or press at the cost of a new batch but not of a new mesh.
    image->SetTint({0.5f, 0.5f, 0.5f, 1});
    Update();
    EXPECT_EQ(canvas->Batches()[0].vertices[0].color, Engine::Color32(127, 0, 0, 255)); // 127.5, truncated
    EXPECT_EQ(image->RebuildCount(), 2); // the colour rebuilt the mesh; the tint did not
}

/// The area the batch's triangles cover, and whether every vertex lies in the rectangle (screen pixels).
struct Coverage {
    float area = 0.0f;
    bool inside = true;
};

// An empty batch gives area 0 and inside true, so a caller should check the area too. The small
// margin keeps vertices lying on the clip edge from failing through rounding.
Coverage CoverageOf(const Engine::CanvasBatch& batch, glm::vec2 low, glm::vec2 high)
{
    Coverage coverage;
    for (const auto& vertex : batch.vertices) {
        const glm::vec2 at{vertex.position};
        coverage.inside = coverage.inside && glm::all(glm::greaterThanEqual(at, low - 1e-3f)) &&
                          glm::all(glm::lessThanEqual(at, high + 1e-3f));
    }
    // Half the cross product of two sides is a triangle's area. Its absolute value makes winding
    // irrelevant, and overlapping triangles would count twice, so a matching total also speaks
    // against overlaps.
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
        const glm::vec2 a{batch.vertices[batch.indices[i]].position};
        const glm::vec2 b{batch.vertices[batch.indices[i + 1]].position};
        const glm::vec2 c{batch.vertices[batch.indices[i + 2]].position};
        coverage.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return coverage;
}

// Expected areas are in square pixels, with the mask at 100x100. The octagon comes to 10000 x
// 0.8284, about 8284. The two cases moved by 50 along one axis keep half of 10000.
TEST_F(GraphicTest, RectMasksCutTurnedQuadsAndOtherMeshesByTheirEdges)
{
    const struct {
        const char* name;
        float degrees;
        bool radial;
        glm::vec2 center;
        float area;
    } cases[] = {
        // A square turned 45 degrees over a mask of its size: a regular octagon of 2 (sqrt 2 - 1) times its area.
        {"turned quad", 45.0f, false, {0, 0}, 10000.0f * 2.0f * (std::sqrt(2.0f) - 1.0f)},
        // Turned a quarter, it is axis-aligned again; half of it lies outside the mask.
        {"quarter turn", 90.0f, false, {50, 0}, 5000.0f},
        // A radially filled image is a fan of triangles, not quads: half of it lies outside too.
        {"radial fill", 0.0f, true, {0, 50}, 5000.0f},
        // A turned square wholly inside the mask keeps all of its area.
        {"turned inside", 30.0f, false, {0, 0}, 2500.0f},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = Box("mask", root, {0, 0}, {100, 100});
        mask->AddComponent<Engine::RectMask>();
        // A square of side 50 has a half diagonal of about 35.4, less than the mask's 50, so it
        // stays inside at any angle. The other cases use the mask's own size.
        const float side = std::string_view(c.name) == "turned inside" ? 50.0f : 100.0f;
        auto node = Box("image", mask, c.center, {side, side});
        node->SetLocalRotation(glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 0, 1)));
        auto image = node->AddComponent<Image>();
        if (c.radial) {
            image->SetType(Engine::ImageType::Filled);
            image->SetFillMethod(Engine::FillMethod::Radial360);
        }
        Update();
        ASSERT_EQ(canvas->Batches().size(), 1u);
        const auto& batch = canvas->Batches()[0];
        const Coverage coverage = CoverageOf(batch, At({-50, -50}), At({50, 50}));
        EXPECT_TRUE(coverage.inside);
        EXPECT_NEAR(coverage.area, c.area, 0.5f);
        if (!c.radial) {
            // Each vertex samples the texture where it lies on the image: its position turned back into the
            // image's own space, as a fraction of the side.
            for (const auto& vertex : batch.vertices) {
                // Inverting the node's transform works because batch vertices are in the same
                // space as world positions. A local x of -50 on a side of 100 gives u 0, and 50
                // gives u 1.
                const glm::vec3 local = node->InverseTransformPoint(vertex.position);
                EXPECT_NEAR(vertex.uv.x, local.x / side + 0.5f, 1e-4f);
                EXPECT_NEAR(vertex.uv.y, local.y / side + 0.5f, 1e-4f);
            }
        }
        // Removes the mask with its image and updates, so that the next case again finds exactly
        // one batch.
        Engine::DestroyNow(mask);
        Update();
    }
}

TEST_F(GraphicTest, NestedCanvasesThatOverrideSortingBatchOnTheirOwn)
{
    Panel("below", root, {0, 0}, {10, 10});
    auto nested = Box("nested", root, {0, 0}, {10, 10});
    auto inner = nested->AddComponent<Engine::Canvas>();
    Panel("inside", nested, {0, 0}, {10, 10});
    Update();
    // Without override the nested canvas adds its quad to the parent's batch, so two panels make
    // eight vertices, and it reports the parent's sorting order.
    EXPECT_EQ(canvas->Batches()[0].vertices.size(), 8u);
    EXPECT_EQ(inner->EffectiveSortingOrder(), canvas->SortingOrder());

    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(7);
    Update();
    // Overriding moves one quad from the parent's batch to the nested canvas's own, leaving four
    // vertices in each.
    EXPECT_EQ(canvas->Batches()[0].vertices.size(), 4u);
    EXPECT_EQ(inner->Batches()[0].vertices.size(), 4u);
    EXPECT_EQ(inner->EffectiveSortingOrder(), 7);

    // What follows the nested canvas in the hierarchy is still this canvas's to draw.
    Panel("after", root, {0, 0}, {10, 10});
    Update();
    // These are "below" and "after". Skipping the nested canvas must not end the walk over its
    // later siblings.
    EXPECT_EQ(canvas->Batches()[0].vertices.size(), 8u);
}

TEST_F(GraphicTest, MasksAndGroupsReachOnlyWhatIsBelowThemAboveTheCanvasToo)
{
    // Above the canvas: a group at half and a stencil mask, which every graphic of the canvas is under.
    auto outer = Engine::Node::Create("outer");
    outer->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    outer->AddComponent<Engine::Mask>();
    // Both components now sit above the canvas, so their effect must be picked up from its
    // ancestors and not just from nodes below it.
    root->SetParent(outer, false);
    auto clipped = Box("clipped", root, {0, 0}, {50, 100});
    clipped->AddComponent<Engine::RectMask>();
    Panel("in the clip", clipped, {25, 0}, {100, 100});
    Panel("after the clip", root, {0, 0}, {10, 10});
    auto alone = Box("alone", root, {0, 0}, {10, 10});
    auto own = alone->AddComponent<Engine::CanvasGroup>();
    own->SetAlpha(0.8f);
    // Cuts this group off from the half alpha above: its panel gets 0.8 and not 0.8 x 0.5 = 0.4.
    own->ignoreParentGroups = true;
    Panel("in its own group", alone, {0, 0}, {10, 10});
    auto joined = Box("joined", root, {0, 0}, {10, 10});
    joined->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    Panel("in both groups", joined, {0, 0}, {10, 10});
    Update();

    const auto& batches = canvas->Batches();
    // The three panels outside the clip differ only in alpha, which is stored per vertex, so they
    // share a batch. Only the change of clip splits the run.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].clipped);
    EXPECT_FALSE(batches[1].clipped) << "the clip ends with its subtree";
    EXPECT_EQ(batches[0].stencilDepth, 1);
    EXPECT_EQ(batches[1].stencilDepth, 1);
    ASSERT_EQ(batches[0].vertices.size(), 4u);
    EXPECT_NEAR(batches[0].vertices[0].position.x, 667.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(batches[0].vertices[2].position.x, 667.0f + 25.0f, 1e-3f);
    EXPECT_NEAR(batches[1].vertices[0].position.x, 667.0f - 5.0f, 1e-3f);

    // 255 x 0.5 = 127.5; x 0.8 alone = 204; x 0.5 x 0.5 = 63.75; the colour truncates.
    const struct {
        std::size_t batch, vertex;
        int alpha;
    } alphas[] = {{0, 0, 127}, {1, 0, 127}, {1, 4, 204}, {1, 8, 63}};

    // Each panel takes four vertices in hierarchy order, so vertices 0, 4 and 8 open "after the
    // clip", "in its own group" and "in both groups".
    ASSERT_EQ(batches[1].vertices.size(), 12u);
    for (const auto& c : alphas) {
        EXPECT_EQ(batches[c.batch].vertices[c.vertex].color.w, c.alpha) << c.batch << " " << c.vertex;
    }
}

// A mask draws its shape twice: before its children to raise the stencil and after them to lower
// it. A batch that lowers the stencil carries the depth it starts from, so the inner one has 2 and
// leaves 1.
TEST_F(GraphicTest, StencilMasksRaiseTheStencilForTheirChildrenAndLowerItAfterThem)
{
    auto outer = Panel("outer", root, {0, 0}, {100, 100});
    // Hiding the graphic turns off colour writing, but the shape must still be drawn, because it
    // is what raises the stencil.
    outer->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    Panel("in outer", outer, {0, 0}, {10, 10});
    auto inner = Panel("inner", outer, {0, 0}, {50, 50});
    inner->AddComponent<Engine::Mask>();
    Panel("in inner", inner, {0, 0}, {10, 10});
    Panel("after", root, {0, 0}, {10, 10});
    Update();

    const struct {
        bool writes, pops, colour;
        int depth;
        glm::vec2 size;
    } expected[] = {
        {true, false, false, 1, {100, 100}}, // the outer shape raises the stencil to 1, unseen
        {false, false, true, 1, {10, 10}},   // drawn where it is 1
        {true, false, true, 2, {50, 50}},    // the inner shape, shown, raises it to 2 inside the outer one
        {false, false, true, 2, {10, 10}},   {false, true, false, 2, {50, 50}}, // the inner shape lowers it back to 1
        {false, true, false, 1, {100, 100}},                                    // the outer one back to 0
        {false, false, true, 0, {10, 10}},                                      // drawn unmasked
    };

    const auto& batches = canvas->Batches();
    // All the panels could share one batch by material, so the seven batches come from the changes
    // of stencil state. The count is fatal because the loop indexes both lists.
    ASSERT_EQ(batches.size(), std::size(expected));
    for (std::size_t i = 0; i < batches.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(batches[i].writesStencil, expected[i].writes);
        EXPECT_EQ(batches[i].popsStencil, expected[i].pops);
        EXPECT_EQ(batches[i].colorWrite, expected[i].colour);
        EXPECT_EQ(batches[i].stencilDepth, expected[i].depth);
        ASSERT_EQ(batches[i].vertices.size(), 4u);
        // Vertices 0 and 2 are the bottom left and top right, so their difference is the quad's
        // size. It tells which panel a batch belongs to, as the sizes of the two masks differ.
        EXPECT_EQ(glm::vec2(batches[i].vertices[2].position - batches[i].vertices[0].position), expected[i].size);
    }
}

TEST_F(GraphicTest, ACameraCanvasHidesWhatItsCameraCullsSuchAsLayerZero)
{
    auto eye = Node::Create("UICamera");
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.75f;
    // Inverting 1 clears bit 0 and sets the others, so layer 5, used by the root and the shown
    // panel, stays visible.
    camera->cullingMask = ~1u; // every layer but 0
    canvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    root->SetLayer(5);
    auto shown = Panel("shown", root, {-100, 0}, {100, 100});
    shown->SetLayer(5);
    auto parked = Panel("parked", root, {100, 0}, {100, 100});
    parked->SetLayer(0);
    Update();

    const auto top = [](glm::vec2 point) {
        // Names the front-most node under a point. The same test thus covers input as well as
        // drawing: a culled panel must not catch the pointer either.
        const auto hits = Engine::EventSystem::RaycastAll(point);
        return hits.empty() ? std::string() : hits.front().node->Name();
    };
    EXPECT_EQ(top(At({-100, 0})), "shown");
    EXPECT_EQ(top(At({100, 0})), "");
    // One quad: the panel on layer 0 is left out of the batch although its node is still active.
    EXPECT_EQ(canvas->Batches()[0].vertices.size(), 4u);
    // The canvas fills the camera's view: the centre of the screen is the canvas's centre.
    const auto local = root->GetComponent<Engine::RectTransform>()->ScreenPointToLocalPoint(At({0, 0}), camera.Get());
    // The conversion can come back without a point, so this is checked before it is dereferenced.
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 0.0f, 1e-2f);
    EXPECT_NEAR(local->y, 0.0f, 1e-2f);
}

TEST_F(GraphicTest, ARebuiltBatchKeepsItsDrawnMaterialUntilWhatItIsMadeFromChanges)
{
    auto eye = Node::Create("UICamera");
    auto camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.75f;
    canvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // A copy, so that the value set on it further down does not change the default material that
    // other graphics share.
    auto own = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    auto image = Panel("image", root, {0, 0}, {10, 10})->GetComponent<Image>();
    image->SetMaterial(own);
    Update();
    // Collects into a fresh list on each call and returns the first item's material, or null when
    // nothing is drawn. The pointer serves for identity, so it is asked for again after each
    // update.
    const auto drawn = [&]() -> const Engine::Material* {
        Engine::DrawList list;
        root->GetComponent<Engine::CanvasRenderer>()->Collect(list);
        return list.Items().empty() ? nullptr : list.Items()[0].material;
    };
    // Moving the image is the smallest change that forces a new batch. Each call needs a new x,
    // and the count proves that a rebuild took place, without which an unchanged material would
    // show nothing.
    const auto moveAndRebuild = [&](float x) {
        const int builds = canvas->BatchBuildCount();
        image->GetNode().SetLocalPosition({x, 0, 0});
        Update();
        EXPECT_EQ(canvas->BatchBuildCount(), builds + 1);
    };
    const Engine::Material* first = drawn();
    ASSERT_NE(first, nullptr);

    moveAndRebuild(5.0f);
    EXPECT_EQ(drawn(), first) << "the same material, texture and clip make the same drawn material";

    // Set on the graphic's material and not on the drawn one, so the value arrives only if the
    // rebuild notices that its source has changed.
    own->SetFloat("_Probe", 0.25f);
    moveAndRebuild(6.0f);
    ASSERT_NE(drawn(), nullptr);
    EXPECT_EQ(drawn()->GetFloat("_Probe"), 0.25f) << "a value set on the graphic's material since reaches the drawing";

    auto art = std::make_shared<Engine::UiTexture>("art", 4, 4);
    image->SetSprite(Engine::Sprite::WholeTexture(art));
    Update();
    ASSERT_NE(drawn(), nullptr);
    // A new texture changes the drawn material as well, and the earlier value must survive that
    // change.
    EXPECT_EQ(drawn()->GetTexture("_MainTex"), Engine::GpuTextureOf(art));
    EXPECT_EQ(drawn()->GetFloat("_Probe"), 0.25f);
}

// The font size sets the height: a cell 20 texels high at size 40 doubles, so each digit is 20
// wide. In a box 200 wide, the first runs from -100 to -80 and the second from -80 to -60.
TEST_F(GraphicTest, APictureFontDrawsEachCharacterFromItsSprite)
{
    auto font = std::make_shared<Engine::PictureFont>();
    auto sheet = std::make_shared<Engine::UiTexture>("digits", 40, 20);
    for (int digit = 0; digit < 4; ++digit) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->texture = sheet;
        sprite->rect = {digit * 10.0f, 0.0f, 10.0f, 20.0f};
        font->Add(static_cast<char32_t>(U'0' + digit), sprite);
    }
    auto text = Box("number", root, {0, 0}, {200, 40})->AddComponent<Engine::Text>();
    text->SetPictureFont(font);
    text->SetFontSize(40.0f);
    text->SetContent("31x");
    Update();
    // Two digits of 20 x 40 from the left edge (the "x" has no sprite); each samples its own cell.
    const auto& vertices = text->Mesh().Vertices();
    // A character without a sprite adds no quad. The digits read cells 3 and 1 of a sheet 40
    // texels wide, so u starts at 30 / 40 = 0.75 and 10 / 40 = 0.25.
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[0].position, glm::vec3(-100, -20, 0));
    EXPECT_EQ(vertices[6].position, glm::vec3(-60, 20, 0));
    EXPECT_FLOAT_EQ(vertices[0].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(vertices[4].uv.x, 0.25f);
    EXPECT_EQ(text->MainTexture(), sheet);
}

// Adds what the layout tests share: children with known size wishes, and positions measured from
// the parent's top-left corner with y growing downwards, which is the direction the groups fill
// in.
class LayoutTest : public Testing::CanvasTest {
protected:
    // The one preferred value serves both axes, while flexibility applies to the width alone. The
    // node starts at 10x10, so a child that the group has not yet sized is easy to tell.
    Handle<Node> Child(const Handle<Node>& parent, float preferred, float flexible)
    {
        auto node = Box("child", parent, {0, 0}, {10, 10});
        auto element = node->AddComponent<Engine::LayoutElement>();
        element->preferredWidth = preferred;
        element->preferredHeight = preferred;
        element->flexibleWidth = flexible;
        return node;
    }

    /// The child's left and top edges from its parent's top-left corner, and its width.
    static glm::vec3 Placement(const Handle<Node>& child)
    {
        // Corner 1 is the top left and corner 2 the top right. World y grows upwards, so the
        // child's is subtracted from the parent's. The results are screen pixels, which equal
        // canvas units at scale 1.
        const auto parentCorners = child->Parent()->GetComponent<Engine::RectTransform>()->WorldCorners();
        const auto corners = child->GetComponent<Engine::RectTransform>()->WorldCorners();
        return {corners[1].x - parentCorners[1].x, parentCorners[1].y - corners[1].y, corners[2].x - corners[1].x};
    }
};

// Of 300 units, padding takes 20 and spacing 10, leaving 270. The preferred widths use 150, and
// the other 120 go to b, the only flexible child: 50 + 120 = 170. So b starts at 10 + 50 + 5 = 65
// and c at 65 + 170 + 5 = 240.
TEST_F(LayoutTest, AHorizontalGroupGivesPreferredSizesAndSharesTheRestByFlexibleSize)
{
    auto row = Box("row", root, {0, 0}, {300, 100});
    auto group = row->AddComponent<Engine::HorizontalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 5;
    // With forced expansion on, the spare width would not go to b alone, and the flexible sizes
    // could not be told apart.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto a = Child(row, 50, 0);
    auto b = Child(row, 50, 1);
    auto c = Child(row, 50, 0);
    // Deferred: nothing moves until the layout step.
    EXPECT_EQ(Placement(b).z, 10.0f);
    Update();

    const struct {
        Handle<Node> node;
        glm::vec3 placement;
    } cases[] = {{a, {10, 5, 50}}, {b, {65, 5, 170}}, {c, {240, 5, 50}}};

    for (const auto& expected : cases) {
        const glm::vec3 got = Placement(expected.node);
        EXPECT_NEAR(got.x, expected.placement.x, 1e-3f);
        EXPECT_NEAR(got.y, expected.placement.y, 1e-3f);
        EXPECT_NEAR(got.z, expected.placement.z, 1e-3f);
    }
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 50 + 5 + 50 + 5 + 50 + 10);

    // Immediate: a forced rebuild places a new child at once.
    auto d = Child(row, 20, 0);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetComponent<Engine::RectTransform>());
    // The new child ends at the right padding: 300 - 10 - 20 = 270. The flexible child gives up
    // the room, shrinking from 170 to 145.
    EXPECT_NEAR(Placement(d).x, 300.0f - 10.0f - 20.0f, 1e-3f);
}

/// A row whose children step down by `slant` each, as a subclass of a layout group may place them.
class SlantedRow : public Engine::HorizontalLayoutGroup {
public:
    float slant = 10.0f;

    void SetLayoutVertical() override
    {
        // Must come first, as the loop shifts the children from the positions this call gives
        // them. Positive y is up, so subtracting 0, 10, 20 and so on steps each child further
        // down.
        HorizontalLayoutGroup::SetLayoutVertical();
        float offset = 0.0f;
        for (Engine::RectTransform* child : RectChildren()) {
            child->SetAnchoredPosition(child->AnchoredPosition() - glm::vec2(0.0f, offset));
            offset += slant;
        }
    }
};

TEST_F(LayoutTest, ASubclassedGroupPlacesChildrenItsOwnWay)
{
    auto row = Box("row", root, {0, 0}, {300, 100});
    auto group = row->AddComponent<SlantedRow>();
    group->childForceExpandHeight = false;
    // Both children have the same height and would share one top edge, so the difference of 10
    // comes from the slant alone.
    group->childControlHeight = false;
    auto a = Child(row, 50, 0);
    auto b = Child(row, 50, 0);
    Update();
    EXPECT_NEAR(Placement(b).y - Placement(a).y, 10.0f, 1e-3f);
}

// Two cells and a gap take 110 of the 130 units, and a third cell would need 170, so it wraps to
// the next row at 50 + 10 = 60.
TEST_F(LayoutTest, AGridFillsRowsFromItsStartCorner)
{
    auto area = Box("grid", root, {0, 0}, {130, 200});
    auto grid = area->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {50, 50};
    grid->spacing = {10, 10};
    std::vector<Handle<Node>> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(Box("cell", area, {0, 0}, {1, 1}));
    }
    Update();
    const glm::vec2 upperLeft[] = {{0, 0}, {60, 0}, {0, 60}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(glm::vec2(Placement(cells[i])), upperLeft[i]) << i;
        EXPECT_EQ(Placement(cells[i]).z, 50.0f);
    }
    grid->startCorner = Engine::GridCorner::UpperRight;
    // The corner is a plain field, so assigning it does not tell the group anything. Without this
    // call the update would keep the old placement.
    grid->SetDirty();
    Update();
    // From the right, the first cell starts at 60 and not at 80: it takes the right-hand place in
    // the 110-wide block of cells, which itself stays at the area's left edge.
    EXPECT_EQ(glm::vec2(Placement(cells[0])), glm::vec2(60, 0));
    EXPECT_EQ(glm::vec2(Placement(cells[2])), glm::vec2(60, 60));
}

TEST_F(LayoutTest, ATextAsksForItsPreferredSizeAndReportsItsDirtyVertices)
{
    // Only this layout test needs glyphs, so the check stands here and not in the fixture; the
    // others run without the font.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        GTEST_SKIP() << "the font package (fonts-wqy-microhei) is not installed";
    }
    auto row = Box("row", root, {0, 0}, {600, 100});
    auto group = row->AddComponent<Engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto label = Box("label", row, {0, 0}, {10, 10});
    auto text = label->AddComponent<Engine::Text>();
    int dirty = 0;
    // Connected before the content is set and after the component is added, so the count covers
    // just that one change.
    text->VerticesDirtied().Connect([&] { ++dirty; });
    text->SetContent("Hello 世界");
    EXPECT_EQ(dirty, 1);
    Update();
    const float width = label->GetComponent<Engine::RectTransform>()->Size().x;
    EXPECT_GT(width, 60.0f);
    EXPECT_NEAR(width, text->PreferredWidth(), 1e-3f);
    // Five letters, a space and two Chinese characters make eight quads, so the space has a quad
    // too.
    EXPECT_EQ(text->Mesh().VertexCount(), 8 * 4);
    EXPECT_EQ(text->Generator().VertexCount(), text->Mesh().VertexCount());
    EXPECT_EQ(canvas->Batches()[0].texture, text->MainTexture());

    label->AddComponent<Engine::Outline>();
    Update();
    // The outline draws the text in four shifted copies besides the original: 5 x 32 = 160
    // vertices.
    EXPECT_EQ(text->Mesh().VertexCount(), 5 * 8 * 4);
}

} // namespace
