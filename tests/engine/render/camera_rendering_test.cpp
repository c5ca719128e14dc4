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
        camera->fieldOfView = 30.0f;
    }

    void TearDown() override
    {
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
        auto material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
        material->SetColor("_Color", color);
        node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        return node;
    }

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
    Box({0, 1, 0, 1}, {0, 0, 2}, 1.0f, 3);
    Box({0, 0, 1, 1}, {0, 0, -20}); // behind the camera
    Box({0, 0, 1, 1}, {40, 0, 5});  // far outside the view to the right

    const struct {
        std::uint32_t mask;
        int visible;
        glm::ivec4 centre;
    } cases[] = {{0xFFFFFFFFu, 2, {0, 255, 0, 255}}, {~(1u << 3), 1, {255, 0, 0, 255}}, {0u, 0, {0, 0, 0, 255}}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        camera->cullingMask = c.mask;
        Engine::RenderAllCameras();
        EXPECT_EQ(Engine::LastCameraStats().visible, c.visible);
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
    Engine::CameraRendering::Of(*camera).targetTexture = target;
    Engine::RenderAllCameras();
    const auto pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 32 + x) * 4;
        return glm::ivec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    };
    EXPECT_COLOR_NEAR(at(16, 8), glm::ivec4(255, 255, 0, 255), 2);
    EXPECT_COLOR_NEAR(at(0, 0), glm::ivec4(0, 0, 0, 255), 2);

    // The window was not drawn into: it still holds what it was cleared to before.
    Engine::CameraRendering::Of(*camera).targetTexture.reset();
    auto captured = Engine::CaptureCamera(camera.Get());
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->Width(), kWidth / 2);
    EXPECT_EQ(captured->Height(), kHeight / 2);
    const auto shot = captured->ReadPixels();
    const std::size_t centre = (static_cast<std::size_t>(16) * 32 + 16) * 4;
    EXPECT_EQ(shot[centre], 255);
    EXPECT_EQ(shot[centre + 2], 0);
    EXPECT_EQ(Engine::CaptureCamera(nullptr), nullptr);
}

TEST_F(CameraRenderingTest, ProjectorDarkensOnlyTheLayersItDoesNotIgnore)
{
    SKIP_WITHOUT_GL();
    // Looking down at a white floor from above.
    camera->GetNode().SetPosition({0, 10, 0});
    camera->GetNode().LookAt({0, 0, 0}, {0, 0, 1});
    camera->fieldOfView = 60.0f;
    auto floorNode = Node::Create("floor");
    floorNode->SetLayer(5);
    auto floor = floorNode->AddComponent<Engine::ProjectorReceiver>();
    auto white = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
    floor->SetSharedMaterial(white);

    // A projector straight down over the origin, casting a black square 2 units wide (its texture is black
    // inside, white at the rim).
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inner = x > 0 && x < 3 && y > 0 && y < 3;
            const std::uint8_t v = inner ? 0 : 255;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    }
    auto shadow = std::make_shared<Engine::Texture>("shadow", 4, 4, rgba);
    shadow->filter = Engine::TextureFilter::Point;
    shadow->mipmaps = false;
    auto projectorNode = Node::Create("projector");
    projectorNode->SetPosition({0, 5, 0});
    projectorNode->LookAt({0, 0, 0}, {0, 0, 1});
    auto projector = projectorNode->AddComponent<Engine::Projector>();
    projector->orthographicSize = 2.0f;
    projector->material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Projector"));
    projector->material->SetTexture("_ShadowTex", shadow);
    projector->material->SetColor("_ShadowColor", {0, 0, 0, 1});
    floor->projector = projector;

    const struct {
        std::uint32_t ignore;
        int centre;
    } cases[] = {{0u, 0}, {1u << 5, 255}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignore);
        projector->ignoreLayers = c.ignore;
        const auto image = Draw(c.ignore == 0 ? "projector" : "projector_ignored");
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(c.centre, c.centre, c.centre, 255), 3);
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
    EXPECT_COLOR_NEAR(Pixel(image, 34, 32), glm::ivec4(0, 0, 255, 255), 2);
    EXPECT_COLOR_NEAR(Pixel(image, 26, 32), glm::ivec4(255, 0, 0, 255), 2);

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
    Engine::RenderDevice::Instance().SetRenderScale(0.5f);
    const auto image = Draw("vignette");
    Engine::RenderDevice::Instance().SetRenderScale(1.0f);
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(255, 255, 255, 255), 3);
    EXPECT_LT(Pixel(image, 1, 1).x, 80);
    EXPECT_LT(Pixel(image, 62, 62).x, 80);
}

TEST_F(CameraRenderingTest, LitSurfacesFollowTheLight)
{
    SKIP_WITHOUT_GL();
    auto node = Box({1, 1, 1, 1}, {0, 0, 0}, 2.0f);
    auto lit = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Lit"));
    node->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(lit);
    Engine::RenderSettings::Current().ambient = {0, 0, 0, 1};
    auto sun = Node::Create("sun");
    sun->AddComponent<Engine::Light>();

    // Shining along +z: straight onto the face the camera sees; then along -z: onto the back.
    const struct {
        glm::vec3 forward;
        int brightness;
    } cases[] = {{{0, 0, 1}, 255}, {{0, 0, -1}, 0}};

    for (const auto& c : cases) {
        sun->SetForward(c.forward);
        const auto image = Draw("lit");
        EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(c.brightness, c.brightness, c.brightness, 255), 3);
    }
}

} // namespace
