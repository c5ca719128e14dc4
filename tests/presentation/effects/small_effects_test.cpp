/*
 * Runs four small effect components on nodes of their own: one that destroys its node after a
 * delay, one that scrolls a texture, one that draws particles back and one that clips particles to
 * a rectangle. Time passes through Seconds and Frames of the fixture, and the results are read
 * from the node handle, the renderer's material, the particles or the property block. Where a
 * component's settings must be in place before it starts, the node is kept inactive while it is
 * put together.
 */
#include "effects_fixture.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/small_effects.h"

namespace {

using Testing::EffectsTest;

class SmallEffectsTest : public EffectsTest {};

TEST_F(SmallEffectsTest, ANodeGoesItsDelayAfterItWasMade)
{
    auto node = Engine::Node::Create("flash");
    // Inactive until the delay is set, so the component does not start with its default. The
    // checks at 0.45 s and 0.55 s then lie on either side of the 0.5 s, and the handle turns false
    // once the node is gone.
    node->SetActive(false);
    node->AddComponent<selfDestroy>()->delayInSecond = 0.5f;
    node->SetActive(true);
    Seconds(0.45f);
    EXPECT_TRUE(node);
    Seconds(0.1f);
    EXPECT_FALSE(node);
}

TEST_F(SmallEffectsTest, AScrollingTextureMovesWithGameTimeAndNeedsARenderer)
{
    // This node has no renderer, so the component has nothing to scroll and is expected to disable
    // itself.
    auto lonely = Engine::Node::Create("lonely")->AddComponent<OffsetAssign>();
    auto node = Engine::Node::Create("water");
    auto renderer = node->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(EffectShaders::Load("Skyvault/Unlit")));
    renderer->SharedMaterial()->SetTextureScaleOffset("_MainTex", {2.0f, 3.0f, 0.0f, 0.0f});
    auto scroll = node->AddComponent<OffsetAssign>();
    scroll->OffsetX = 0.5f;
    scroll->OffsetY = -1.0f;
    Seconds(1.0f);
    EXPECT_FALSE(lonely->Enabled());
    // The offset is the clock's total time multiplied by the speed, not the time since the
    // component was added: at 1 s on the clock it would be 0.5 and -1. The scale of 2 and 3 must
    // survive, since it shares the vector with the offset.
    const double t = Engine::Clock::Main().Time();
    const glm::vec4 st = renderer->OwnMaterial()->GetVector("_MainTex_ST");
    EXPECT_FLOAT_EQ(st.x, 2.0f);
    EXPECT_FLOAT_EQ(st.y, 3.0f);
    EXPECT_FLOAT_EQ(st.z, static_cast<float>(t) * 0.5f);
    EXPECT_FLOAT_EQ(st.w, static_cast<float>(t) * -1.0f);
}

TEST_F(SmallEffectsTest, HomingParticlesTurnBackTowardsWhereTheyStarted)
{
    auto node = Engine::Node::Create("sparks");
    node->SetActive(false);
    auto particles = node->AddComponent<Engine::ParticleSystem>();
    // No steady emission, one burst of 20 and no gravity: the count is exact and homing is the
    // only thing that can bend the paths.
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, 20}};
    particles->startSpeed = {4.0f, 4.0f};
    particles->gravityModifierMultiplier = 0.0f;
    auto homing = node->AddComponent<particleHomecoming>();
    homing->homingDelay = 0.3f;
    node->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(homing->numParticlesAlive(), 20);
    // Left alone they would be 6.4 units further out after 1.6 s; homing brings them back near where they were at
    // 0.05 s, on the cone's unit base and 0.2 units along.
    Seconds(1.5f);
    // Asserted before the loop, because with no particles left the distance check would pass
    // without testing anything.
    ASSERT_EQ(particles->ParticleCount(), 20);
    for (const Engine::Particle& particle : particles->Particles()) {
        EXPECT_LT(glm::length(particle.position), 1.5f);
    }

    auto empty = Engine::Node::Create("empty");
    empty->SetActive(false);
    auto still = empty->AddComponent<Engine::ParticleSystem>();
    // Neither a rate nor a burst is set, so the homing component runs on a system with no
    // particles.
    still->rateOverTime = 0.0f;
    auto none = empty->AddComponent<particleHomecoming>();
    empty->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(none->numParticlesAlive(), 0);
}

TEST_F(SmallEffectsTest, AMaskRewritesTheClipOnlyWhenItsElementMoves)
{
    auto node = Engine::Node::Create("panel");
    auto rect = node->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({4.0f, 2.0f});
    auto child = Engine::Node::Create("sparks", node);
    child->AddComponent<Engine::ParticleSystem>();
    auto particles = child->AddComponent<Engine::ParticleRenderer>();
    node->AddComponent<ParticleRectMask>();
    Frame();
    // The clip holds the least x and y, then the greatest: a 4 by 2 rectangle centred on the
    // origin gives -2, -1, 2, 1. The mask sits on the panel and reaches the renderer on its child.
    EXPECT_EQ(particles->PropertyBlock().GetVector("_ClipRect"), glm::vec4(-2.0f, -1.0f, 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(particles->PropertyBlock().GetFloat("_IsUseClipRect"), 1.0f);

    // A mark the mask would overwrite: it stays while nothing changes.
    Engine::MaterialPropertyBlock marked = particles->PropertyBlock();
    marked.SetVector("_ClipRect", glm::vec4(9.0f));
    particles->SetPropertyBlock(marked);
    Frames(3);
    EXPECT_EQ(particles->PropertyBlock().GetVector("_ClipRect"), glm::vec4(9.0f));

    // A move of 1 along x shifts both x limits, from -2 and 2 to -1 and 3, and replaces the mark.
    node->SetPosition({1.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(particles->PropertyBlock().GetVector("_ClipRect"), glm::vec4(-1.0f, -1.0f, 3.0f, 1.0f));
}

} // namespace
