/*
 * Draws a skinned quad through the camera path and reads the pixels back to see where it landed.
 * The fixture builds one orthographic camera, one bone and one renderer. A drawing test moves the
 * bone or sets the blend shape weight, and LitSpan then renders and turns the lit part of the
 * middle row into world units. The other test draws nothing and looks at the weight accessors
 * alone.
 */
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "gl_fixture.h"
#include "support/types.h"

namespace {

using Engine::Handle;
using Engine::Material;
using Engine::Mesh;
using Engine::Node;

/// A camera at z = -10 looking at a quad of one colour, 1 unit wide, skinned to one bone and with one blend shape
/// that moves it 1 unit to the right.
class SkinnedMeshRendererTest : public Testing::GlTest {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        GlTest::SetUp();
        auto eye = Node::Create("eye");
        eye->SetPosition({0, 0, -10});
        auto camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // LitSpan's scale of 4 units across the image depends on this value.
        camera->orthographicSize = 2.0f;
        camera->clear = Engine::CameraClear::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};

        mesh = Mesh::Quad();
        // All four vertices follow bone 0 with full weight, so the quad moves rigidly and keeps
        // its width.
        mesh->joints.assign(4, glm::u16vec4(0));
        mesh->weights.assign(4, glm::vec4(1, 0, 0, 0));
        // With an identity bind pose the bone's position is the quad's offset: a bone at x = -1
        // puts the quad at x = -1.
        mesh->bindPoses = {glm::mat4(1.0f)};
        mesh->blendShapes.push_back({"slide", std::vector<glm::vec3>(4, glm::vec3(1, 0, 0)), {}});
        mesh->Changed();

        bone = Node::Create("bone");
        auto node = Node::Create("skin");
        renderer = node->AddComponent<Engine::SkinnedMeshRenderer>();
        renderer->mesh = mesh;
        renderer->bones = {bone};
        auto material = std::make_shared<Material>(Engine::Shader::Find("Skyvault/Unlit"));
        material->SetColor("_Color", {1, 1, 1, 1});
        renderer->SetSharedMaterial(material);
    }

    void TearDown() override
    {
        // The world goes first, while what GlTest set up is still there for the components being
        // destroyed.
        Engine::World::Reset();
        GlTest::TearDown();
    }

    /// The leftmost and rightmost lit columns along the middle row, in world units (the view spans -2 to 2).
    std::pair<float, float> LitSpan()
    {
        Engine::RenderAllCameras();
        const auto image = window->ReadPixels();
        Save(image, "skinned");
        int left = -1;
        int right = -1;
        for (int x = 0; x < kWidth; ++x) {
            if (Pixel(image, x, kHeight / 2).x > 128) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        // Takes a column's centre to world units. With nothing lit both ends stay -1, the span is
        // 0 wide and the width check fails.
        const auto toWorld = [](int x) { return (static_cast<float>(x) + 0.5f) / kWidth * 4.0f - 2.0f; };
        return {toWorld(left), toWorld(right)};
    }

    std::shared_ptr<Mesh> mesh;
    Handle<Node> bone;
    Handle<Engine::SkinnedMeshRenderer> renderer;
};

TEST_F(SkinnedMeshRendererTest, BonesAndBlendShapesMoveTheDrawnMesh)
{
    SKIP_WITHOUT_GL();

    const struct {
        float boneX;
        // Weights are percentages and add to the bone's move: bone -1 with weight 50 gives -1 +
        // 0.5 = -0.5.
        float weight;
        float centre;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, -1.0f}, {0.0f, 100.0f, 1.0f}, {-1.0f, 50.0f, -0.5f}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bone " << c.boneX << " weight " << c.weight);
        bone->SetPosition({c.boneX, 0, 0});
        renderer->SetBlendShapeWeight(renderer->BlendShapeIndex("slide"), c.weight);
        const auto [left, right] = LitSpan();
        EXPECT_NEAR((left + right) * 0.5f, c.centre, 0.08f);
        EXPECT_NEAR(right - left, 1.0f, 0.15f);
    }
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsByIndexAndName)
{
    EXPECT_EQ(renderer->BlendShapeIndex("slide"), 0);
    EXPECT_EQ(renderer->BlendShapeIndex("missing"), -1);
    renderer->SetBlendShapeWeight(0, 42.0f);
    // The mesh has one shape, so index 3 is out of range: the write is dropped and the read below
    // gives 0.
    renderer->SetBlendShapeWeight(3, 10.0f); // ignored
    EXPECT_FLOAT_EQ(renderer->BlendShapeWeight(0), 42.0f);
    EXPECT_FLOAT_EQ(renderer->BlendShapeWeight(3), 0.0f);
}

} // namespace
