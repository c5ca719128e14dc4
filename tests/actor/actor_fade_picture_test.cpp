/*
 * Draws a toon quad opaque, at half alpha and after a restore, and compares the centre pixels, so
 * that blending is checked in the picture and not just in material values.
 */
#include "actor/actor_fade_agent.h"
#include "actor/toon_quad_picture.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace {

using ActorFadePictureTest = Testing::ToonQuadPictureTest;

TEST_F(ActorFadePictureTest, AFadingBodyShowsTheBackgroundThroughItAndRestoresOpaque)
{
    SKIP_WITHOUT_GL();
    const auto mesh = Quad();
    auto renderer = Engine::Node::Create("Body")->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(ToonMaterial());
    Engine::Material& material = *renderer->OwnMaterial();

    const glm::ivec4 plain = DrawCentre(*mesh, material, "actor_fade_plain");
    ASSERT_GT(plain.x, 60) << "the body covers the blue background";

    std::vector<Engine::Handle<Engine::Renderer>> renderers;
    renderers.emplace_back(renderer.Get());
    auto agent = std::make_shared<ActorFadeAgent>(renderers);
    agent->Fade(1.0f);
    // Sets the alpha by hand, so no tween step is needed to reach one half.
    agent->SetAlpha(0.5f);
    const glm::ivec4 half = DrawCentre(*mesh, material, "actor_fade_half");
    // Half the body over the blue: each channel lies midway between the two.
    EXPECT_NEAR(half.x, plain.x / 2.0, 3);
    EXPECT_NEAR(half.z, (plain.z + 255) / 2.0, 3);

    agent->Restore();
    EXPECT_COLOR_NEAR(DrawCentre(*mesh, material, "actor_fade_restored"), plain, 2);
}

} // namespace
