/*
 * Draws small scenes through the camera path and checks single pixels of the result. The fixture
 * supplies a shared cube mesh and one main camera; a test adds nodes to the world, draws a frame
 * and reads back the 64 by 64 window or a target texture. Tests that need pixels skip without GL,
 * while the culling test still checks its counts. The render scale belongs to the shared device
 * rather than to the scene, so tests that change it put it back.
 */
#include "engine/render/camera_rendering.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "gl_fixture.h"
#include "support/types.h"

namespace {

using Engine::Camera;
using Engine::Handle;
using Engine::Material;
using Engine::Mesh;
using Engine::Node;

/// The plainest image effect: a copy, counted.
class CopyEffect : public Engine::ImageEffect {
public:
    // The source holds the image so far and the destination takes the result. An empty destination
    // is passed on to Blit as a null pointer.
    void RenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                     const std::shared_ptr<Engine::RenderTexture>& destination) override
    {
        Engine::Blit(source, destination.get());
        ++runs;
    }

    // Counts calls, so a test can tell that the effect really took part in each frame.
    int runs = 0;
};

// Nodes belong to the world, not to the handles: a box whose returned handle is dropped is still
// drawn. That is why a test can ignore what Box returns, and why TearDown must empty the world.
class CameraRenderingTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        cube = Mesh::Cube();
        auto eye = Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        // From 10 units away a 30 degree view is 2 * 10 * tan(15) = 5.36 units high at z = 0, so
        // one unit there covers about 12 of the 64 pixels. The pixel positions in the tests below
        // depend on this and on the camera's place at z = -10, looking along +z.
        camera->fieldOfView = 30.0f;
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the scene goes first, while what the base class set up is still
        // there. Without the reset, boxes from one test would appear in the next.
        Engine::World::Reset();
        GlTest::TearDown();
    }

    /// A unit cube of one flat colour at `position`, of size `scale`.
    Handle<Node> Box(const glm::vec4& color, const glm::vec3& position, float scale = 1.0f, int layer = 0)
    {
        auto node = Node::Create("box");
        node->SetPosition(position);
        node->SetLocalScale(glm::vec3(scale));
        node->SetLayer(layer);
        node->AddComponent<Engine::MeshFilter>()->mesh = cube;
        // Each box has its own material because SetColor changes the material itself; a shared one
        // would recolour the earlier boxes. The mesh can be shared, as size and place come from
        // the node.
        auto material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
        material->SetColor("_Color", color);
        node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        return node;
    }

    // Draws one whole frame with the cameras in the world, not just the fixture's, and reads the
    // window back. It uses the window unchecked, so callers must have passed SKIP_WITHOUT_GL
    // first.
    Engine::FrameImage Draw(const std::string& picture)
    {
        Engine::RenderAllCameras();
        auto image = window->ReadPixels();
        Save(image, picture);
        return image;
    }

    std::shared_ptr<Mesh> cube;
    Handle<Camera> camera;
};

TEST_F(CameraRenderingTest, CullingMaskAndFrustumDecideWhatIsDrawn)
{
    Box({1, 0, 0, 1}, {0, 0, 5});
    // The green box is nearer than the red one and hides it at the centre, so the centre colour
    // tells which of the two was drawn.
    Box({0, 1, 0, 1}, {0, 0, 2}, 1.0f, 3);
    Box({0, 0, 1, 1}, {0, 0, -20}); // behind the camera
    Box({0, 0, 1, 1}, {40, 0, 5});  // far outside the view to the right

    const struct {
        std::uint32_t mask;
        int visible;
        // With full mask two boxes are visible. ~(1u << 3) clears the bit of layer 3, which
        // removes the green box and uncovers the red one. Mask 0 draws nothing and leaves the
        // black background.
        glm::ivec4 centre;
    } cases[] = {{0xFFFFFFFFu, 2, {0, 255, 0, 255}}, {~(1u << 3), 1, {255, 0, 0, 255}}, {0u, 0, {0, 0, 0, 255}}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        camera->cullingMask = c.mask;
        // Draw is not used here because it needs a window; the counts are checked even without
        // one.
        Engine::RenderAllCameras();
        EXPECT_EQ(Engine::LastCameraStats().visible, c.visible);
        // A box left out by the mask counts as culled just like one outside the view: without
        // layer 3 there is 1 visible and 3 are culled.
        EXPECT_EQ(Engine::LastCameraStats().culled, 4 - c.visible);
        if (window != nullptr) {
            const auto image = window->ReadPixels();
            Save(image, "camera_mask");
            EXPECT_COLOR_NEAR(Pixel(image, 32, 32), c.centre, 2);
        }
    }
}

TEST_F(CameraRenderingTest, DrawsIntoATargetTextureAndCapturesAtHalfSize)
{
    SKIP_WITHOUT_GL();
    Box({1, 1, 0, 1}, {0, 0, 0}, 2.0f);
    auto target = std::make_shared<Engine::RenderTexture>(32, 16, 24);
    Engine::CameraRendering::Of(*camera).SetTargetTexture(target);
    // The aspect follows the target, 32 / 16 = 2, rather than the window.
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    Engine::RenderAllCameras();
    const auto pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 32 + x) * 4;
        return glm::ivec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    };
    // The centre and a background corner look the same whichever way up the rows are stored, so
    // this check does not depend on row order.
    EXPECT_COLOR_NEAR(at(16, 8), glm::ivec4(255, 255, 0, 255), 2);
    EXPECT_COLOR_NEAR(at(0, 0), glm::ivec4(0, 0, 0, 255), 2);

    // The window was not drawn into: it still holds what it was cleared to before.
    Engine::CameraRendering::Of(*camera).SetTargetTexture(nullptr);
    // Without a target the camera takes the shape of the square window again.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    auto captured = Engine::CaptureCamera(camera.Get());
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->Width(), kWidth / 2);
    EXPECT_EQ(captured->Height(), kHeight / 2);
    const auto shot = captured->ReadPixels();
    // The capture is 32 by 32, half the window each way, so its centre pixel starts at byte (16 *
    // 32 + 16) * 4 = 2112.
    const std::size_t centre = (static_cast<std::size_t>(16) * 32 + 16) * 4;
    EXPECT_EQ(shot[centre], 255);
    // The box is yellow: full red with no blue tells it apart from a white or a black image.
    EXPECT_EQ(shot[centre + 2], 0);
    EXPECT_EQ(Engine::CaptureCamera(nullptr), nullptr);
}

TEST_F(CameraRenderingTest, ProjectorDarkensOnlyReceiversOnTheLayersItDoesNotIgnore)
{
    SKIP_WITHOUT_GL();
    // Looking down at a white floor from above.
    camera->GetNode().SetPosition({0, 10, 0});
    // The up direction is +z because the camera looks straight down; the usual +y would be
    // parallel to the view and give no orientation.
    camera->GetNode().LookAt({0, 0, 0}, {0, 0, 1});
    camera->fieldOfView = 60.0f;
    auto floorNode = Node::Create("floor");
    // The layer is what the projector's ignoreLayers is compared with: bit 5 stands for this
    // floor.
    floorNode->SetLayer(5);
    auto floor = floorNode->AddComponent<Engine::ProjectorReceiver>();
    auto white = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
    floor->SetSharedMaterial(white);

    // A projector straight down over the origin, casting a black square 2 units wide (its texture is black
    // inside, white at the rim).
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Only the middle 2 by 2 texels are black. The white rim leaves the floor as it is, so
            // the shadow does not reach the texture's edge.
            const bool inner = x > 0 && x < 3 && y > 0 && y < 3;
            const std::uint8_t v = inner ? 0 : 255;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    auto shadow = std::make_shared<Engine::Texture>("shadow", 4, 4, rgba);
    // Point filtering keeps the black texels from blending into the rim, and without mipmaps no
    // smaller, greyer level can be picked.
    shadow->filter = Engine::TextureFilter::Point;
    shadow->mipmaps = false;
    auto projectorNode = Node::Create("projector");
    projectorNode->SetPosition({0, 5, 0});
    projectorNode->LookAt({0, 0, 0}, {0, 0, 1});
    auto projector = projectorNode->AddComponent<Engine::Projector>();
    // This is half the height of the projection: the four texels span 4 units, so the two black
    // ones make the square 2 units wide.
    projector->orthographicSize = 2.0f;
    projector->material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Projector"));
    projector->material->SetTexture("_ShadowTex", shadow);
    projector->material->SetColor("_ShadowColor", {0, 0, 0, 1});
    // The receiver is told which projector darkens it.
    floor->projector = projector;

    const struct {
        std::uint32_t ignore;
        bool receive;
        // The shadow falls only in the first row. In the second, 1u << 5 makes the projector
        // ignore the floor's layer; in the third, the floor itself declines shadows.
        int centre;
    } cases[] = {{0u, true, 0}, {1u << 5, true, 255}, {0u, false, 255}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ignore << " " << c.receive);
        projector->ignoreLayers = c.ignore;
        floor->receiveShadows = c.receive;
        const auto image = Draw(c.centre == 0 ? "projector" : "projector_off");
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(c.centre, c.centre, c.centre, 255), 3);
        // This pixel is about 5 units from the origin on each axis, outside the 2 units the
        // projector reaches, so it stays white in each case.
        EXPECT_COLOR_NEAR(Pixel(image, 4, 4), glm::ivec4(255, 255, 255, 255), 3);
    }
}

TEST_F(CameraRenderingTest, CommandListsRunAtTheirEvent)
{
    SKIP_WITHOUT_GL();
    Box({1, 0, 0, 1}, {0, 0, 0}, 2.0f);
    auto blue = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
    blue->SetColor("_Color", {0, 0, 1, 1});
    auto list = std::make_shared<Engine::CommandList>("overlay");
    // After the opaque queue a nearer quad, and after everything a clear of depth only (which changes no colour).
    list->DrawMesh(Mesh::Quad(), glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.0f, -2.0f)), blue);
    Engine::CameraRendering::Of(*camera).AddCommandList(Engine::CameraEvent::AfterOpaque, list);
    auto image = Draw("command_list");
    // The quad spans x from 0 to 1 at a distance of 8 units, roughly columns 32 to 47. Column 34
    // is on it, while column 26 shows the red box, whose front face spans about columns 19 to 45.
    EXPECT_COLOR_NEAR(Pixel(image, 34, 32), glm::ivec4(0, 0, 255, 255), 2);
    EXPECT_COLOR_NEAR(Pixel(image, 26, 32), glm::ivec4(255, 0, 0, 255), 2);

    // Removal names the same event and the same list as the addition. Column 34 must then turn red
    // again.
    Engine::CameraRendering::Of(*camera).RemoveCommandList(Engine::CameraEvent::AfterOpaque, list);
    image = Draw("command_list_removed");
    EXPECT_COLOR_NEAR(Pixel(image, 34, 32), glm::ivec4(255, 0, 0, 255), 2);
}

TEST_F(CameraRenderingTest, VignetteDarkensTheCornersAndRenderScaleKeepsTheImage)
{
    SKIP_WITHOUT_GL();
    camera->backgroundColor = {1, 1, 1, 1};
    auto volume = Node::Create("vignette")->AddComponent<Engine::VignetteVolume>();
    volume->intensity = 1.0f;
    // At half scale the picture still has to fill the full-size window, with the vignette reaching
    // its real corners.
    Engine::RenderDevice::Instance().SetRenderScale(0.5f);
    const auto image = Draw("vignette");
    // The scale outlives the test, so it is put back before anything is checked.
    Engine::RenderDevice::Instance().SetRenderScale(1.0f);
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(255, 255, 255, 255), 3);
    EXPECT_LT(Pixel(image, 1, 1).x, 80);
    // Opposite corners are tested, so a vignette covering only part of the frame would be noticed.
    EXPECT_LT(Pixel(image, 62, 62).x, 80);
}

TEST_F(CameraRenderingTest, AVignetteIsDrawnOnlyByTheCamerasThatDrawItsLayer)
{
    SKIP_WITHOUT_GL();
    camera->backgroundColor = {1, 1, 1, 1};
    auto volume = Node::Create("vignette")->AddComponent<Engine::VignetteVolume>();
    volume->intensity = 0.6f;
    const int once = Pixel(Draw("vignette_once"), 1, 1).x;
    // The edge must be clearly darkened once; otherwise a second darkening might not show in the
    // comparison below.
    ASSERT_LT(once, 200);

    // An interface camera over the scene draws only its own layer: the edges must not darken a second time.
    auto interfaceEye = Node::Create("interface");
    interfaceEye->SetPosition({0, 0, -10});
    auto interfaceCamera = interfaceEye->AddComponent<Camera>();
    interfaceCamera->depth = 1.0f;
    // Clearing depth only keeps the colours the first camera drew, and the higher depth makes this
    // camera draw after it.
    interfaceCamera->clear = Engine::CameraClear::DepthOnly;
    interfaceCamera->cullingMask = 1u << 5;
    EXPECT_NEAR(Pixel(Draw("vignette_two_cameras"), 1, 1).x, once, 3);

    const struct {
        int layer;
        std::uint32_t cullingMask;
        // A volume applies when the mask has the bit of its layer. Layer 5 with mask 1u << 5 gives
        // 32 & 32, which is not zero; layer 0 with the same mask gives 1 & 32 = 0.
        bool applies;
    } cases[] = {{0, ~0u, true}, {0, 1u << 5, false}, {0, 0u, false}, {5, 1u << 5, true}, {5, 1u << 0, false}};

    for (const auto& c : cases) {
        volume->GetNode().SetLayer(c.layer);
        // At returns null when no volume qualifies for the mask.
        EXPECT_EQ(Engine::VignetteVolume::At({}, c.cullingMask) != nullptr, c.applies)
            << "layer " << c.layer << ", mask " << c.cullingMask;
    }
}

TEST_F(CameraRenderingTest, TheVignetteOfTheHighestPriorityWinsAndRoundnessShapesIt)
{
    SKIP_WITHOUT_GL();
    camera->backgroundColor = {1, 1, 1, 1};
    auto strong = Node::Create("strong")->AddComponent<Engine::VignetteVolume>();
    strong->intensity = 1.0f;
    auto weak = Node::Create("weak")->AddComponent<Engine::VignetteVolume>();
    // Zero intensity darkens nothing, so a white corner in the picture later shows that this
    // volume won and that the strong one was not blended in.
    weak->intensity = 0.0f;
    EXPECT_EQ(Engine::VignetteVolume::At({}, ~0u), strong.Get()) << "among equal priorities the strongest wins";
    // Priority is compared before strength: the weaker volume now wins.
    weak->priority = 100;
    EXPECT_EQ(Engine::VignetteVolume::At({}, ~0u), weak.Get());
    EXPECT_COLOR_NEAR(Pixel(Draw("vignette_priority"), 1, 1), glm::ivec4(255, 255, 255, 255), 3);

    // A square falloff keeps the frame's inner rectangle clear, where a round one already darkens the diagonals.
    weak->intensity = 0.6f;
    // Pixel (12, 12) is about 20 pixels from the centre on each axis, 20 / 32 = 0.63 of the way to
    // the edge, but along the diagonal it is about 28 / 32 = 0.88. A round falloff has darkened it
    // well before a square one does.
    const int round = Pixel(Draw("vignette_round"), 12, 12).x;
    weak->roundness = 0.0f;
    const int square = Pixel(Draw("vignette_square"), 12, 12).x;
    EXPECT_GT(square, round + 40);
}

TEST_F(CameraRenderingTest, LitSurfacesFollowTheLight)
{
    SKIP_WITHOUT_GL();
    auto node = Box({1, 1, 1, 1}, {0, 0, 0}, 2.0f);
    auto lit = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Lit"));
    node->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(lit);
    // Black ambient light leaves the sun as the only source, so a face turned away comes out as 0
    // and not as a dim grey.
    Engine::RenderSettings::Current().ambient = {0, 0, 0, 1};
    auto sun = Node::Create("sun");
    sun->AddComponent<Engine::Light>();

    // Shining along +z: straight onto the face the camera sees; then along -z: onto the back.
    const struct {
        glm::vec3 forward;
        int brightness;
    } cases[] = {{{0, 0, 1}, 255}, {{0, 0, -1}, 0}};

    for (const auto& c : cases) {
        // The forward direction is the way the light travels. The visible face looks along -z, so
        // light along +z meets it head on and gives full brightness, while light along -z comes
        // from behind and gives none.
        sun->SetForward(c.forward);
        const auto image = Draw("lit");
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(c.brightness, c.brightness, c.brightness, 255), 3);
    }
}

TEST_F(CameraRenderingTest, ReplacementShaderDrawsOnlyMatchingRenderTypes)
{
    SKIP_WITHOUT_GL();
    Box({1, 0, 0, 1}, {-1, 0, 0});
    auto character = Box({0, 1, 0, 1}, {1, 0, 0});
    character->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Material>(Engine::Shader::Find("Skyvault/Toon")));
    // The placeholder is tagged "Opaque": the unlit box takes it, the toon ("Character") box is left out.
    Engine::CameraRendering::Of(*camera).SetReplacementShader(Engine::Shader::Find("Hidden/Placeholder"));
    auto image = Draw("replacement");
    int magenta = 0;
    int green = 0;
    // These rows enclose both boxes, which are about 13 pixels high around row 32.
    for (int y = 20; y < 44; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::ivec4 p = Pixel(image, x, y);
            // Magenta must match exactly, as it is the placeholder's flat colour. Green is matched
            // loosely, so a toon box drawn with shading would still be counted.
            magenta += p.x == 255 && p.y == 0 && p.z == 255 ? 1 : 0;
            green += p.y > 100 && p.x < 50 ? 1 : 0;
        }
    }
    EXPECT_GT(magenta, 20);
    EXPECT_EQ(green, 0);

    Engine::CameraRendering::Of(*camera).ResetReplacementShader();
    image = Draw("replacement_off");
    // Column 22 lies in the left box, about columns 13 to 25, which must show its own red material
    // again.
    EXPECT_COLOR_NEAR(Pixel(image, 22, 32), glm::ivec4(255, 0, 0, 255), 2);
}

TEST_F(CameraRenderingTest, LinearFogTurnsFarSurfacesToTheFogColour)
{
    SKIP_WITHOUT_GL();
    Box({1, 1, 1, 1}, {0, 0, 0}, 2.0f);
    auto& settings = Engine::RenderSettings::Current();
    // Fog is a setting of the scene, shared by its surfaces, so changing fogEnd below is enough to
    // affect the next drawing.
    settings.fog = Engine::FogMode::Linear;
    settings.fogColor = {0, 0, 1, 1};

    // The face seen is 9 units away: half way from 0 to 18, past the end at 5.
    const struct {
        float end;
        glm::ivec4 colour;
    } cases[] = {{18.0f, {128, 128, 255, 255}}, {5.0f, {0, 0, 255, 255}}, {1000.0f, {254, 254, 255, 255}}};

    for (const auto& c : cases) {
        settings.fogEnd = c.end;
        const auto image = Draw("fog");
        // At an end of 1000 the fog share is 9 / 1000, so red and green drop to about 253, within
        // the tolerance of 254. Blue stays at 255 throughout because the white surface and the fog
        // both have full blue.
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), c.colour, 4);
    }
}

TEST_F(CameraRenderingTest, AnOverlayCameraKeepsWhatTheFirstDrewAtAnyRenderScale)
{
    SKIP_WITHOUT_GL();
    Box({1, 0, 0, 1}, {0, 0, 0}, 2.0f);
    auto overlayEye = Node::Create("overlay");
    overlayEye->SetPosition({0, 0, -10});
    auto overlay = overlayEye->AddComponent<Camera>();
    // The higher depth draws the overlay second, and clearing only depth lets its box pass the
    // depth test without erasing the red one.
    overlay->depth = 1.0f;
    overlay->clear = Engine::CameraClear::DepthOnly;
    overlay->cullingMask = 1u << 4;
    // At about 5 units from the camera this small box covers columns 56 and up, clear of the red
    // box, so column 58 shows it alone.
    Box({0, 0, 1, 1}, {1.2f, 0, -5}, 0.5f, 4);
    // An image effect gives the overlay an image of its own, which must start as a copy of the first camera's.
    auto effect = overlayEye->AddComponent<CopyEffect>();
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        // At half scale the copied image has to match the overlay's in size, or the red box would
        // shift or vanish.
        Engine::RenderDevice::Instance().SetRenderScale(scale);
        const auto image = Draw("overlay");
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(255, 0, 0, 255), 2);
        // The corner is the first camera's background, which the overlay must carry over as well.
        EXPECT_COLOR_NEAR(Pixel(image, 2, 2), glm::ivec4(0, 0, 0, 255), 2);
        EXPECT_COLOR_NEAR(Pixel(image, 58, 32), glm::ivec4(0, 0, 255, 255), 2);
    }
    Engine::RenderDevice::Instance().SetRenderScale(1.0f);
    // One run for each of the two frames drawn.
    EXPECT_EQ(effect->runs, 2);
}

TEST_F(CameraRenderingTest, AnOverlayWithAnEffectKeepsTheFirstCameraOnlyWhereItDoesNotClear)
{
    SKIP_WITHOUT_GL();
    Box({1, 0, 0, 1}, {0, 0, 0}, 8.0f);
    auto overlayEye = Node::Create("overlay");
    overlayEye->SetPosition({0, 0, -10});
    auto overlay = overlayEye->AddComponent<Camera>();
    overlay->depth = 1.0f;
    overlay->clear = Engine::CameraClear::SolidColor;
    overlay->backgroundColor = {0, 1, 0, 1};
    // No box is put on layer 4 here, so the overlay adds nothing but its clear colour.
    overlay->cullingMask = 1u << 4;
    overlayEye->AddComponent<CopyEffect>();

    // The first camera fills the image red; the overlay clears green over its viewport.
    const struct {
        glm::vec4 viewport;
        glm::ivec4 left;
        glm::ivec4 right;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {{0.0f, 0.0f, 0.5f, 1.0f}, {0, 255, 0, 255}, {255, 0, 0, 255}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewport.z);
        overlay->viewport = c.viewport;
        const auto image = Draw("overlay_clear");
        // The viewport is x, y, width and height as fractions. A width of 0.5 covers columns 0 to
        // 31, so column 8 turns green and column 56 keeps the first camera's red; at full width
        // both turn green.
        EXPECT_COLOR_NEAR(Pixel(image, 8, 32), c.left, 2);
        EXPECT_COLOR_NEAR(Pixel(image, 56, 32), c.right, 2);
    }
}

TEST_F(CameraRenderingTest, MultisamplingSoftensEdgesAndHdrStillDraws)
{
    SKIP_WITHOUT_GL();
    auto box = Box({1, 1, 1, 1}, {0, 0, 0}, 2.0f);
    // The turn gives slanted edges that cut through pixels; upright ones could fall on pixel
    // borders and leave nothing to soften.
    box->SetLocalEulerAngles({0, 0, 30});

    const struct {
        int msaa;
        bool hdr;
        // Only the two-sample row may show softened edges. The HDR row goes through with one
        // sample, so it must keep hard edges and the same white centre.
        bool softened;
    } cases[] = {{1, false, false}, {2, false, true}, {1, true, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "msaa " << c.msaa << " hdr " << c.hdr);
        auto& rendering = Engine::CameraRendering::Of(*camera);
        rendering.msaa = c.msaa;
        rendering.hdr = c.hdr;
        const auto image = Draw(c.msaa > 1 ? "msaa" : "no_msaa");
        int between = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int v = Pixel(image, x, y).x;
                // With one sample a pixel is either box or background, 255 or 0. With two, a
                // half-covered one averages to about 127, inside the range counted here.
                between += v > 40 && v < 215 ? 1 : 0;
            }
        }
        EXPECT_EQ(between > 0, c.softened) << between;
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(255, 255, 255, 255), 2);
    }
}

TEST_F(CameraRenderingTest, EachGraphicsTierCompilesItsOwnVariant)
{
    SKIP_WITHOUT_GL();
    auto shader = Engine::Shader::Find("Skyvault/Lit");
    Engine::SetGraphicsTier(Engine::GraphicsTier::Tier1);
    const auto* low = shader->Program(0, 0);
    Engine::SetGraphicsTier(Engine::GraphicsTier::Tier3);
    const auto* high = shader->Program(0, 0);
    EXPECT_NE(low, nullptr);
    EXPECT_NE(high, nullptr);
    EXPECT_NE(low, high);
    // Asking again on the same tier returns the same pointer, so a variant is kept rather than
    // built anew for each request.
    EXPECT_EQ(shader->Program(0, 0), high);
}

TEST_F(CameraRenderingTest, OnDemandCameraDrawsAMirroredViewOnlyWithInvertedCulling)
{
    SKIP_WITHOUT_GL();
    // A one-sided quad facing the camera, seen through a view mirrored left to right.
    auto node = Node::Create("quad");
    node->AddComponent<Engine::MeshFilter>()->mesh = Mesh::Quad();
    auto material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    auto& rendering = Engine::CameraRendering::Of(*camera);
    // Takes the camera out of RenderAllCameras; it then draws only through a direct RenderCamera
    // call.
    rendering.onDemandOnly = true;
    auto& device = Engine::RenderDevice::Instance();

    device.SetTarget(nullptr, kWidth, kHeight);
    // Blue is neither the camera's black background nor the white quad, so a blue centre proves
    // that the frame's drawing left the window alone.
    device.Clear(true, true, {0, 0, 1, 1});
    Engine::RenderAllCameras();
    // On demand only: the frame's drawing leaves it out.
    EXPECT_COLOR_NEAR(Pixel(window->ReadPixels(), 32, 32), glm::ivec4(0, 0, 255, 255), 2);

    // Multiplying on the left mirrors x after the move into view space. A mirror reverses the
    // winding of triangles, so the quad's front is taken for its back and is culled.
    camera->SetViewMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * camera->ViewMatrix());

    const struct {
        bool invert;
        // Black is the camera's own clear with the quad culled; white is the quad, visible once
        // the culled side is swapped too.
        glm::ivec4 centre;
    } cases[] = {{false, {0, 0, 0, 255}}, {true, {255, 255, 255, 255}}};

    for (const auto& c : cases) {
        rendering.invertCulling = c.invert;
        Engine::RenderCamera(*camera);
        const auto image = window->ReadPixels();
        Save(image, c.invert ? "mirrored_inverted" : "mirrored");
        SCOPED_TRACE(c.invert ? "inverted culling" : "plain culling");
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), c.centre, 2);
    }
    // A matrix set by hand replaces the one derived from the node until it is reset.
    camera->ResetViewMatrix();
}

TEST_F(CameraRenderingTest, CommandListBlitsThroughNamedTemporaries)
{
    SKIP_WITHOUT_GL();
    // The down-and-up chain of a blur: a red source, into a small temporary, back up into the result.
    auto source = std::make_shared<Engine::RenderTexture>(32, 32, 0);
    auto result = std::make_shared<Engine::RenderTexture>(32, 32, 0);
    Engine::CommandList fill("fill");
    fill.SetTarget({.texture = source});
    fill.ClearTarget(false, true, {1, 0, 0, 1});
    // A list only records; nothing is drawn until Execute. The source must be red before the chain
    // runs, so this list is executed first.
    fill.Execute();
    Engine::CommandList chain("chain");
    // The temporary is known by its name alone: the two blits find it through "down", and they
    // must stand between getting and releasing it.
    chain.GetTemporary("down", 8, 8);
    chain.Blit({.texture = source}, {.temporary = "down"});
    chain.Blit({.temporary = "down"}, {.texture = result});
    chain.ReleaseTemporary("down");
    // Emptying the pool just before the run makes the count afterwards speak for this chain alone:
    // the one texture in it is the released temporary.
    Engine::RenderTexture::ClearPool();
    chain.Execute();
    EXPECT_EQ(Engine::RenderTexture::PooledCount(), 1) << "the temporary goes back to the pool";
    const auto pixels = result->ReadPixels();
    ASSERT_EQ(pixels.size(), 32u * 32u * 4u);
    // First, middle and last pixel: indices 0, 528 and 1023. A blit that filled only an 8 by 8
    // part of the result would miss at least one of them.
    for (const std::size_t at : {std::size_t{0}, std::size_t{16 * 32 + 16}, std::size_t{32 * 32 - 1}}) {
        EXPECT_EQ(pixels[at * 4], 255) << at;
        EXPECT_EQ(pixels[at * 4 + 1], 0) << at;
    }
}

} // namespace
