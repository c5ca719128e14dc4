#include "effects_fixture.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "presentation/effects/disperse_effects.h"
#include "support/log_watch.h"

namespace {

using Testing::EffectsTest;
using Mode = dispersePixels::FOM;

class DisperseTest : public EffectsTest {
protected:
    /// A model of two mesh parts with an animator, and a particle template lying beside it.
    Engine::Handle<dispersePixels> MakeModel(Mode mode, const glm::vec3& partScale = glm::vec3(1.0f))
    {
        auto model = Engine::Node::Create("model");
        model->SetActive(false);
        for (const char* name : {"body", "head"}) {
            auto part = Engine::Node::Create(name, model);
            part->SetLocalScale(partScale);
            renderers.push_back(part->AddComponent<Engine::MeshRenderer>());
        }
        animator = model->AddComponent<Engine::Animator>();
        auto effect = model->AddComponent<dispersePixels>();
        auto particles = Engine::Node::Create("dust template")->AddComponent<Engine::ParticleSystem>();
        particles->gravityModifierMultiplier = 1.0f;
        particles->noiseFrequency = 1.0f;
        effect->disperseParticle = particles;
        effect->animator = animator;
        effect->fadingMode = mode;
        effect->OnFadeAction = [this] { ++fades; };
        model->SetActive(true);
        return effect;
    }

    bool Shown() const
    {
        return std::all_of(renderers.begin(), renderers.end(), [](const auto& r) { return r->Enabled(); });
    }

    bool Hidden() const
    {
        return std::none_of(renderers.begin(), renderers.end(), [](const auto& r) { return r->Enabled(); });
    }

    std::vector<Engine::Handle<Engine::MeshRenderer>> renderers;
    Engine::Handle<Engine::Animator> animator;
    int fades = 0;
};

TEST_F(DisperseTest, DispersingKeepsTheModelForTheDelayThenHidesItUntilDisabled)
{
    auto effect = MakeModel(Mode::outInstantly);
    effect->Play();
    ASSERT_EQ(effect->Systems().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(renderers[i]->GetNode().Child(0), effect->Systems()[i]->Owner());
        EXPECT_EQ(effect->Systems()[i]->shape, Engine::ParticleShape::MeshRenderer);
        EXPECT_EQ(effect->Systems()[i]->simulationSpace, Engine::ParticleSpace::World);
    }
    EXPECT_FALSE(animator->Enabled());
    Seconds(0.05f);
    EXPECT_TRUE(Shown());
    Seconds(0.1f);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(fades, 2);

    effect->SetEnabled(false);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(animator->Enabled());

    // A second play replaces the particle copies rather than piling them up.
    effect->Play();
    Frame();
    EXPECT_EQ(renderers[0]->GetNode().ChildCount(), 1u);
}

TEST_F(DisperseTest, GatheringHidesAtOnceShowsAfterTheDelayAndResumesTheAnimatorLater)
{
    auto effect = MakeModel(Mode::inInstantly);
    effect->fadingDelay = 0.1f;
    effect->fadingDuration = 0.5f;
    effect->Play();
    EXPECT_TRUE(Hidden());
    Seconds(0.15f);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(animator->Enabled());
    Seconds(0.3f);
    EXPECT_FALSE(animator->Enabled());
    Seconds(0.15f);
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(DisperseTest, WithoutFadingOnlyTheParticlesPlay)
{
    auto effect = MakeModel(Mode::none, {1.0f, 2.0f, 3.0f});
    effect->Play();
    Seconds(0.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(fades, 0);
    // (1 + 2 + 3) x 0.333 = 1.998.
    EXPECT_FLOAT_EQ(effect->Systems()[0]->gravityModifierMultiplier, 1.998f);
    EXPECT_FLOAT_EQ(effect->Systems()[0]->noiseFrequency, 1.0f / 1.998f);
}

TEST_F(DisperseTest, AnInitiatorStartsItsEffectsOneAfterAnother)
{
    auto holder = Engine::Node::Create("holder");
    holder->SetActive(false);
    std::vector<Engine::Handle<dispersePixels>> effects;
    for (int i = 0; i < 3; ++i) {
        auto effect = Engine::Node::Create("part", holder)->AddComponent<dispersePixels>();
        effect->SetEnabled(false);
        effects.push_back(effect);
    }
    auto initiator = holder->AddComponent<dispersePixelsInitiator>();
    initiator->executionInterval = 0.1f;
    initiator->dispersePixelsObjects = effects;
    holder->SetActive(true);
    Frame();
    EXPECT_TRUE(effects[0]->Enabled());
    EXPECT_FALSE(effects[1]->Enabled());
    Seconds(0.12f);
    EXPECT_TRUE(effects[1]->Enabled());
    EXPECT_FALSE(effects[2]->Enabled());
    Seconds(0.1f);
    EXPECT_TRUE(effects[2]->Enabled());
    initiator->SetEnabled(false);
    EXPECT_FALSE(effects[0]->Enabled());
}

class DissolveScreenTest : public EffectsTest {};

TEST_F(DissolveScreenTest, CoveringAnswersAfterAFifthOfASecondAndDissolvingAfterItsTime)
{
    // The capture is the main camera's image.
    auto eye = Engine::Node::Create("eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    auto node = Engine::Node::Create("mask");
    node->AddComponent<Engine::RawImage>();
    auto effect = node->AddComponent<DissovleScreenEffect>();
    effect->defualtValue = 0.1f;
    effect->FadeTime = 0.5f;
    int covered = 0;
    effect->StartFadeIn([&] { ++covered; });
    ASSERT_NE(effect->ImageMaterial(), nullptr);
    EXPECT_NE(effect->TargetTexture(), nullptr);
    EXPECT_FLOAT_EQ(effect->ImageMaterial()->GetFloat("_DissvoleValue"), 0.1f);
    Seconds(0.15f);
    EXPECT_EQ(covered, 0);
    Seconds(0.1f);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(effect->IsPlayOver());

    int uncovered = 0;
    effect->StartFadeOut([&] { ++uncovered; });
    // The screen tweens ease out: half the time gives 0.1 + 0.9 x (1 - 0.5 x 0.5). The tween runs on the image's
    // own copy of the material.
    Seconds(0.25f);
    EXPECT_EQ(effect->ImageMaterial(), node->GetComponent<Engine::RawImage>()->GetMaterial());
    EXPECT_NEAR(effect->ImageMaterial()->GetFloat("_DissvoleValue"), 0.775f, 0.03f);
    EXPECT_EQ(uncovered, 0);
    Seconds(0.3f);
    EXPECT_EQ(uncovered, 1);
    EXPECT_FLOAT_EQ(effect->ImageMaterial()->GetFloat("_DissvoleValue"), 1.0f);

    node->SetActive(false);
    EXPECT_EQ(effect->TargetTexture(), nullptr);
}

TEST_F(DissolveScreenTest, WithoutAnImageTheCallerIsAnsweredAtOnce)
{
    auto effect = Engine::Node::Create("mask")->AddComponent<DissovleScreenEffect>();
    Testing::LogWatch::Current().Expect("has no image to dissolve");
    int answered = 0;
    effect->StartFadeIn([&] { ++answered; });
    effect->StartFadeOut([&] { ++answered; });
    EXPECT_EQ(answered, 2);
    Seconds(2.0f);
    EXPECT_EQ(answered, 2);
}

} // namespace
