/*
 * Places two hand-made particles, a red and a larger green one, before a camera and checks them
 * twice: as the mesh and bounds the renderer builds, then as pixels read back from a drawn frame.
 * The fixture rebuilds the scene for each test, and both tests rely on its exact positions and
 * sizes. Only the pixel test skips itself when GL is absent.
 */
#include "../render/gl_fixture.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

namespace {

using Engine::Particle;

class ParticleRendererTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        auto eye = Engine::Node::Create("eye");
        eye->SetTag("MainCamera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Engine::Camera>();
        camera->clear = Engine::CameraClear::SolidColor;
        // The pixel test expects this black wherever no quad lies.
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        camera->fieldOfView = 30.0f;

        auto node = Engine::Node::Create("effect");
        system = node->AddComponent<Engine::ParticleSystem>();
        // Keeps the system from starting by itself, so the two particles set below are the ones
        // the tests count.
        system->playOnAwake = false;
        system->simulationSpace = Engine::ParticleSpace::World;
        renderer = node->AddComponent<Engine::ParticleRenderer>();
        Particle red;
        red.position = {-1.5f, 0.0f, 0.0f};
        red.startColour = {1, 0, 0, 1};
        red.remainingLifetime = 10.0f;
        // Copying red carries over its lifetime; position, colour and size are then replaced.
        Particle green = red;
        green.position = {1.5f, 0.0f, 0.0f};
        green.startColour = {0, 1, 0, 1};
        green.startSize = glm::vec3(2.0f);
        system->SetParticles(std::vector<Particle>{red, green});
    }

    void TearDown() override
    {
        // The world is emptied while the GL fixture is still up, the reverse of the order in
        // SetUp.
        Engine::World::Reset();
        GlTest::TearDown();
    }

    Engine::Handle<Engine::Camera> camera;
    Engine::Handle<Engine::ParticleSystem> system;
    Engine::Handle<Engine::ParticleRenderer> renderer;
};

TEST_F(ParticleRendererTest, CollectsOneWorldSpaceQuadAParticle)
{
    Engine::DrawList list;
    renderer->Collect(list);
    ASSERT_EQ(list.Size(), 1u);
    const auto mesh = renderer->DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    // Two quads of four corners each, and two triangles of three indices per quad.
    EXPECT_EQ(mesh->positions.size(), 8u);
    EXPECT_EQ(mesh->Indices(0).size(), 12u);
    // Vertex 4 opens the second quad: centre 1.5 less half the width of 2 gives x = 0.5, and 0 - 1
    // gives y = -1.
    EXPECT_EQ(mesh->positions[4], glm::vec3(0.5f, -1.0f, 0.0f)) << "the green quad, 2 wide, facing the camera";
    const Engine::Bounds bounds = renderer->WorldBounds();
    EXPECT_TRUE(bounds.Contains({-1.5f, 0.0f, 0.0f}));
    // Just inside the green quad's far corner at (2.5, 1), so bounds built from particle centres
    // alone would fail.
    EXPECT_TRUE(bounds.Contains({2.4f, 0.9f, 0.0f}));
    system->Clear();
    // The list still holds the first draw, which would otherwise be counted again.
    list.Clear();
    renderer->Collect(list);
    EXPECT_EQ(list.Size(), 0u) << "no particles, no draw";
}

TEST_F(ParticleRendererTest, DrawsColouredQuadsWhereTheParticlesAre)
{
    SKIP_WITHOUT_GL();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyvault/Particles/Blended"));
    material->SetColor("_TintColor", {1, 1, 1, 1});
    renderer->SetSharedMaterial(material);
    Engine::RenderAllCameras();
    const auto image = window->ReadPixels();
    Save(image, "particles_two_quads");
    // 10 units away with a 30-degree view, 64 pixels span 5.36 units: x = -1.5 lands near pixel 14, +1.5 near 50.
    EXPECT_COLOR_NEAR(Pixel(image, 14, 32), glm::ivec4(255, 0, 0, 255), 8);
    EXPECT_COLOR_NEAR(Pixel(image, 50, 32), glm::ivec4(0, 255, 0, 255), 8);
    // Red ends at x = -1 and green starts at 0.5, so the middle of the view stays empty.
    EXPECT_COLOR_NEAR(Pixel(image, 32, 32), glm::ivec4(0, 0, 0, 255), 8);
    // The red quad is one unit high and the green one two: ten pixels up only the green one is there.
    EXPECT_COLOR_NEAR(Pixel(image, 14, 42), glm::ivec4(0, 0, 0, 255), 8);
    // Ten pixels are about 0.84 units, above red's half height of 0.5 but below green's 1.
    EXPECT_COLOR_NEAR(Pixel(image, 50, 42), glm::ivec4(0, 255, 0, 255), 8);
}

} // namespace
