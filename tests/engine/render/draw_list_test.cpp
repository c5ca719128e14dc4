/*
 * Builds draw items by hand, sorts them for a fixed view, draws them into a 64 by 64 window and
 * reads single pixels back. Sorting is checked on the item list itself, while occlusion, blending,
 * shader keywords, the placeholder shader and the mip limit are judged by colour. A list borrows
 * its meshes and materials, so a test keeps them alive until it has drawn. The last test leaves
 * the fixture aside and runs a whole scene on a headless window, where culling must still work and
 * no draw call may be made.
 */
#include "engine/render/camera_rendering.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "gl_fixture.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Engine::DrawItem;
using Engine::DrawList;
using Engine::DrawView;
using Engine::Material;
using Engine::Mesh;
using Engine::Shader;

class DrawListTest : public Testing::GlTest {
protected:
    /// An orthographic view of the square -1..1 looking along +z from z = -10 (the engine's camera flips z).
    static DrawView FrontView()
    {
        DrawView view;
        // The translation runs first, then the flip: a point at z = 1 moves to 11 and then to -11,
        // which is 11 units in front of a GL camera looking along -z.
        view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
                    glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 10.0f));
        view.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 100.0f);
        view.cameraPosition = {0.0f, 0.0f, -10.0f};
        return view;
    }

    static std::shared_ptr<Material> Flat(const glm::vec4& color, const char* shader = "Skyvault/Unlit")
    {
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor("_Color", color);
        return material;
    }

    /// A quad covering the square from `low` to `high` in x and y, at depth z.
    static DrawItem Square(const Mesh& mesh, const Material& material, glm::vec2 low, glm::vec2 high, float z)
    {
        DrawItem item;
        // Mesh and material are held as plain pointers, so both must outlive the item and the list
        // it is added to.
        item.mesh = &mesh;
        item.material = &material;
        // The queue is copied here; a queue set on the material later does not reach this item.
        item.queue = material.RenderQueue();
        const glm::vec2 size = high - low;
        const glm::vec2 center = (low + high) * 0.5f;
        // Scale first, then move. From -1 to 0.5 the size is 1.5 and the centre -0.25, so a quad
        // one unit wide ends up at -0.25 ± 0.75, which is -1 to 0.5 again.
        item.matrix =
            glm::translate(glm::mat4(1.0f), glm::vec3(center, z)) * glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f));
        return item;
    }

    void ClearTo(const glm::vec4& color)
    {
        auto& device = Engine::RenderDevice::Instance();
        // A null target stands for the window, which is where ReadPixels takes its image from.
        device.SetTarget(nullptr, kWidth, kHeight);
        device.Clear(true, true, color);
    }

    // Made with the fixture object, before SetUp opens the window, and released after TearDown, so
    // the pointers in the items stay valid for the whole test.
    std::shared_ptr<Mesh> quad = Mesh::Quad();
};

TEST_F(DrawListTest, NearerOpaqueHidesFartherWhateverTheOrderAdded)
{
    SKIP_WITHOUT_GL();
    auto red = Flat({1, 0, 0, 1});
    auto green = Flat({0, 1, 0, 1});
    DrawList list;
    // Green is nearer (smaller z) and added first; red is farther and added second.
    list.Add(Square(*quad, *green, {-1, -1}, {0.5f, 0.5f}, 1.0f));
    list.Add(Square(*quad, *red, {-0.5f, -0.5f}, {1, 1}, 5.0f));
    const DrawView view = FrontView();
    list.Sort(view);
    // The distances are 11 for green and 15 for red. Drawing green first lets the depth test
    // reject red where they overlap.
    EXPECT_EQ(list.Items().front().material, green.get()) << "opaque items draw near to far";

    ClearTo({0, 0, 0, 1});
    EXPECT_EQ(list.Draw(view), 2);
    const auto image = window->ReadPixels();
    Save(image, "draw_list_occlusion");
    // Green covers pixels 0 to 48 and red 16 to 64 on both axes, so (32, 32) lies in both squares
    // and (56, 8) in neither: red has its column but not its row.
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(0, 255, 0, 255), 2); // overlap: green wins
    EXPECT_COLOR_NEAR(Pixel(image, 56, 56), glm::ivec4(255, 0, 0, 255), 2); // red alone
    EXPECT_COLOR_NEAR(Pixel(image, 8, 8), glm::ivec4(0, 255, 0, 255), 2);   // green alone
    EXPECT_COLOR_NEAR(Pixel(image, 56, 8), glm::ivec4(0, 0, 0, 255), 2);    // nothing
}

TEST_F(DrawListTest, TransparentItemsBlendFarToNearAfterOpaque)
{
    SKIP_WITHOUT_GL();
    auto blue = Flat({0, 0, 1, 1});
    auto halfRed = Flat({1, 0, 0, 0.5f}, "Skyvault/Particles/Blended");
    halfRed->SetColor("_TintColor", {1, 0, 0, 0.5f});
    auto halfGreen = Flat({0, 1, 0, 0.5f}, "Skyvault/Particles/Blended");
    halfGreen->SetColor("_TintColor", {0, 1, 0, 0.5f});
    DrawList list;
    // Added near first: the list must still draw the far red one before the near green one, and the opaque
    // blue background, though added last and farthest, before both.
    list.Add(Square(*quad, *halfGreen, {-1, -1}, {1, 1}, 1.0f));
    list.Add(Square(*quad, *halfRed, {-1, -1}, {1, 1}, 3.0f));
    list.Add(Square(*quad, *blue, {-1, -1}, {1, 1}, 8.0f));
    const DrawView view = FrontView();
    list.Sort(view);

    ClearTo({0, 0, 0, 1});
    list.Draw(view);
    const auto image = window->ReadPixels();
    // Blending depends on the order, so one pixel is enough to prove it: green before red would
    // give about (128, 64, 64).
    Save(image, "draw_list_blending");
    // Blue, then red at half: (127, 0, 127); then green at half: (64, 127, 64).
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(64, 128, 64, 255), 3);
}

TEST_F(DrawListTest, SortingLayerAndOrderComeBeforeDistance)
{
    Engine::Shader::ResetAll();
    auto material = Flat({1, 1, 1, 1}, "Skyvault/Particles/Additive");

    // Within one layer and order these transparent items run far to near, so z = 9 comes before z
    // = 1. Order 5 then puts the item at z = 2 behind both, although it is farther away than the
    // one at z = 1, and layer 1 comes last of all.
    const struct {
        int layer, order;
        float z;
        int expectedPosition;
    } cases[] = {{1, 0, 1.0f, 3}, {0, 5, 2.0f, 2}, {0, 0, 1.0f, 1}, {0, 0, 9.0f, 0}};

    DrawList list;
    for (const auto& c : cases) {
        DrawItem item = Square(*quad, *material, {-1, -1}, {1, 1}, c.z);
        item.sortingLayer = c.layer;
        item.sortingOrder = c.order;
        list.Add(item);
    }
    list.Sort(FrontView());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& item = list.Items()[static_cast<std::size_t>(cases[i].expectedPosition)];
        EXPECT_EQ(item.sortingLayer, cases[i].layer) << i;
        EXPECT_EQ(item.sortingOrder, cases[i].order) << i;
        // Square leaves the distance unset; Sort fills it in from the view, whose camera stands at
        // z = -10. An item at z = 9 gets 19.
        EXPECT_NEAR(item.distance, 10.0f + cases[i].z, 1e-4f) << i;
    }
}

TEST_F(DrawListTest, KeywordSwitchesTheProgramVariant)
{
    SKIP_WITHOUT_GL();
    // A cut-out texture: the left half clear, the right half opaque white.
    auto texture = std::make_shared<Engine::Texture>("halves", 2, 1,
                                                     std::vector<std::uint8_t>{255, 255, 255, 0, 255, 255, 255, 255});
    // Point filtering without mipmaps keeps the edge between the two texels sharp at column 32, so
    // columns 16 and 48 each see one texel alone.
    texture->filter = Engine::TextureFilter::Point;
    texture->mipmaps = false;
    auto material = Flat({1, 1, 0, 1});
    material->SetTexture("_MainTex", texture);
    DrawList list;
    list.Add(Square(*quad, *material, {-1, -1}, {1, 1}, 1.0f));
    const DrawView view = FrontView();
    list.Sort(view);

    const struct {
        bool alphaTest;
        glm::ivec4 left;
    } cases[] = {{false, {255, 255, 0, 255}}, {true, {0, 0, 255, 255}}};

    for (const auto& c : cases) {
        // The list is neither rebuilt nor sorted again. Its item points at the material, so Draw
        // picks up the keyword as it stands at that moment. Without the test, the clear texel
        // still draws its yellow; with it, the blue of the clear colour shows through.
        c.alphaTest ? material->EnableKeyword("ALPHA_TEST") : material->DisableKeyword("ALPHA_TEST");
        ClearTo({0, 0, 1, 1});
        list.Draw(view);
        const auto image = window->ReadPixels();
        Save(image, c.alphaTest ? "keyword_on" : "keyword_off");
        SCOPED_TRACE(c.alphaTest ? "alpha test on" : "alpha test off");
        // The window keeps no alpha of its own, so only the colour tells whether the left half was drawn.
        EXPECT_COLOR_NEAR(Pixel(image, 16, 32), c.left, 2);
        EXPECT_COLOR_NEAR(Pixel(image, 48, 32), glm::ivec4(255, 255, 0, 255), 2);
    }
}

TEST_F(DrawListTest, BrokenShaderDrawsThePlaceholder)
{
    SKIP_WITHOUT_GL();
    Engine::ShaderDesc broken{.name = "Test/Broken", .source = "this is not GLSL"};
    auto material = std::make_shared<Material>(Shader::Register(broken));
    DrawList list;
    list.Add(Square(*quad, *material, {-1, -1}, {1, 1}, 1.0f));
    // Expected ahead of Draw, the step that first needs the compiled program.
    Testing::LogWatch::Current().Expect("Shader Test/Broken does not compile");
    ClearTo({0, 0, 0, 1});
    list.Draw(FrontView());
    const auto image = window->ReadPixels();
    Save(image, "placeholder");
    // Every fourth pixel both ways gives 256 samples, and a single pure magenta one is enough, so
    // the test does not depend on how the placeholder is patterned.
    int magenta = 0;
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            const glm::ivec4 p = Pixel(image, x, y);
            magenta += p.x == 255 && p.y == 0 && p.z == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(magenta, 0);
}

} // namespace

namespace {

TEST_F(DrawListTest, MipLimitUploadsASmallerImage)
{
    SKIP_WITHOUT_GL();
    // Alternating black and white pixels: at half size each texel is their average.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    auto texture = std::make_shared<Engine::Texture>("checker", 8, 8, rgba);
    texture->filter = Engine::TextureFilter::Point;
    auto material = Flat({1, 1, 1, 1});
    material->SetTexture("_MainTex", texture);
    DrawList list;
    list.Add(Square(*quad, *material, {-1, -1}, {1, 1}, 1.0f));

    // At limit 0 a texel is 8 pixels wide and pixel 20 falls inside texel 2, which is pure black
    // or white. At limit 1 the texels average two black and two white pixels, about 127. Going
    // back to 0 proves that a texture already uploaded follows the limit both ways.
    const struct {
        int limit;
        bool grey;
    } cases[] = {{0, false}, {1, true}, {0, false}};

    for (const auto& c : cases) {
        Engine::RenderDevice::Instance().SetMipLimit(c.limit);
        ClearTo({0, 0, 0, 1});
        list.Draw(FrontView());
        const auto image = window->ReadPixels();
        const int value = Pixel(image, 20, 20).x;
        EXPECT_EQ(value > 100 && value < 155, c.grey) << "limit " << c.limit << ": " << value;
    }
    // The device is one shared instance, so the limit is put back whatever the last case above may
    // be.
    Engine::RenderDevice::Instance().SetMipLimit(0);
}

// Opens its own headless window and so runs the same on machines with and without GL.
TEST(RenderHeadless, ScenesCullAndSortWithNoContextAndDrawNothing)
{
    Testing::EnsureTypesRegistered();
    auto window = Engine::Window::Open({.size = {64, 64}, .headless = true});
    auto& device = Engine::RenderDevice::Instance();
    Testing::LogWatch::Current().Expect("no GL context: drawing is off", Engine::LogChannel::Info);
    device.Start(*window);
    EXPECT_FALSE(device.HasContext());
    auto eye = Engine::Node::Create("eye");
    eye->SetPosition({0, 0, -5});
    eye->AddComponent<Engine::Camera>();
    auto box = Engine::Node::Create("box");
    box->AddComponent<Engine::MeshFilter>()->mesh = Mesh::Cube();
    auto renderer = box->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Skyvault/Toon")));
    renderer->OwnMaterial()->SetFloat("_DisolveValue", 0.25f);
    // Zeroed just before the frame, so that the draw call count below belongs to this frame alone.
    device.ResetStats();
    Engine::RenderAllCameras();
    // The box was culled against the camera and kept, which shows that the work before drawing ran
    // in full.
    EXPECT_EQ(Engine::LastCameraStats().visible, 1);
    EXPECT_EQ(device.DrawCalls(), 0);
    // OwnMaterial gives back the same copy each time, so the value set above is still there. The
    // shared material was never written to, and its 0.05 comes from the shader's defaults.
    EXPECT_FLOAT_EQ(renderer->OwnMaterial()->GetFloat("_DisolveValue"), 0.25f);
    EXPECT_FLOAT_EQ(renderer->SharedMaterial()->GetFloat("_DisolveLineWidth"), 0.05f);
    EXPECT_EQ(Engine::RenderTexture::GetTemporary(8, 8)->ReadPixels().size(), 0u);
    // Temporary textures go back to a pool that outlives the test, so it is emptied here.
    Engine::RenderTexture::ClearPool();
    Engine::World::Reset();
}

} // namespace
