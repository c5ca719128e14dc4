/*
 * Checks the agents that fade or dissolve an actor's renderers by writing values to their
 * materials. The fixture builds two renderers from one toon material, and the tests step the main
 * tweener by hand, so intermediate values can be read. A fade makes the materials transparent at
 * once; they turn opaque again when the actor has fully appeared or is restored. The dissolve
 * tests cover both the effect that writes the material values and the agent that moves the value
 * over time.
 */
#include "actor/actor_dissolve_effect.h"
#include "actor/actor_fade_agent.h"
#include "actor_fixture.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_modifier.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

class ActorRenderAgentTest : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        auto shared = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV2));
        for (int i = 0; i < 2; ++i) {
            auto node = Engine::Node::Create("Body");
            auto renderer = node->AddComponent<Engine::MeshRenderer>();
            renderer->SetSharedMaterial(shared);
            renderers.emplace_back(renderer.Get());
        }
    }

    void TearDown() override
    {
        // The main tweener and the dissolve effect's static state outlive a test, so both are
        // cleared here. A tween left running would go on in the next test's steps.
        Engine::Tweener::Main().KillAll();
        ActorDissolveEffect::Dispose();
        ActorTest::TearDown();
    }

    static void Step(float seconds) { Engine::Tweener::Main().Step(seconds, seconds); }

    Engine::Material& MaterialOf(std::size_t index) { return *renderers[index]->Materials().front(); }

    std::vector<Engine::Handle<Engine::Renderer>> renderers;
};

TEST_F(ActorRenderAgentTest, FadeTurnsTransparentAndStaysSoUntilAppearCompletes)
{
    auto agent = std::make_shared<ActorFadeAgent>(renderers);
    int faded = 0;
    agent->Fade(0.5f, [&faded] { ++faded; });
    EXPECT_EQ(MaterialOf(0).RenderQueue(), ActorShader::TransparentQueue);
    // Without alpha blending the falling alpha would not show.
    const auto blend = [this](std::size_t index) {
        return std::pair(static_cast<Engine::BlendFactor>(MaterialOf(index).GetFloat("_SrcBlend")),
                         static_cast<Engine::BlendFactor>(MaterialOf(index).GetFloat("_DstBlend")));
    };
    EXPECT_EQ(blend(1), std::pair(Engine::BlendFactor::SrcAlpha, Engine::BlendFactor::OneMinusSrcAlpha));
    Step(0.25f);
    // Checking just the bounds leaves the curve of the fade open. The next step brings the total
    // to 0.75 s, past the 0.5 s duration, so the alpha must be exactly 0 and the callback must
    // have run once.
    EXPECT_GT(agent->CurAlpha(), 0.0f);
    EXPECT_LT(agent->CurAlpha(), 1.0f);
    Step(0.5f);
    EXPECT_EQ(faded, 1);
    EXPECT_FLOAT_EQ(agent->CurAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(MaterialOf(1).GetFloat("_MainAlpha"), 0.0f);
    EXPECT_FLOAT_EQ(MaterialOf(1).GetFloat("_Outline_Alpha"), 0.0f);
    EXPECT_EQ(MaterialOf(1).RenderQueue(), ActorShader::TransparentQueue) << "faded stays transparent";

    int appeared = 0;
    agent->Appear(0.5f, [&appeared] { ++appeared; });
    Step(0.25f);
    EXPECT_EQ(MaterialOf(0).RenderQueue(), ActorShader::TransparentQueue) << "until the appear completes";
    Step(0.5f);
    EXPECT_EQ(appeared, 1);
    EXPECT_FLOAT_EQ(MaterialOf(0).GetFloat("_MainAlpha"), 1.0f);
    EXPECT_EQ(MaterialOf(0).RenderQueue(), ActorShader::OpaqueQueue);
    EXPECT_EQ(blend(0), std::pair(Engine::BlendFactor::One, Engine::BlendFactor::Zero));
}

TEST_F(ActorRenderAgentTest, AppearReplacesARunningFadeFromItsAlphaWithoutItsCallback)
{
    auto agent = std::make_shared<ActorFadeAgent>(renderers);
    int faded = 0;
    agent->Fade(1.0f, [&faded] { ++faded; });
    Step(0.5f);
    const float midway = agent->CurAlpha();
    ASSERT_LT(midway, 1.0f);
    agent->Appear(1.0f);
    Step(0.01f);
    // An appear that started again from 0 would still be far below midway after 0.01 s of its 1 s.
    EXPECT_GE(agent->CurAlpha(), midway) << "continues from the current alpha";
    EXPECT_LT(agent->CurAlpha(), 1.0f);
    // By now the replaced fade would have ended as well, yet its callback must not run.
    Step(2.0f);
    EXPECT_EQ(faded, 0);
    EXPECT_FLOAT_EQ(agent->CurAlpha(), 1.0f);
}

TEST_F(ActorRenderAgentTest, RestoreStopsTheFadeSoAPooledModelIsNotFadedLater)
{
    auto agent = std::make_shared<ActorFadeAgent>(renderers);
    int faded = 0;
    agent->Fade(1.0f, [&faded] { ++faded; });
    Step(0.5f);
    agent->Restore();
    EXPECT_FALSE(agent->IsFading());
    // Brings the total to 1.5 s, past the fade's 1 s: a tween still alive would have set the alpha
    // to 0 and called back.
    Step(1.0f);
    EXPECT_EQ(faded, 0);
    EXPECT_FLOAT_EQ(MaterialOf(0).GetFloat("_MainAlpha"), 1.0f);
    EXPECT_EQ(MaterialOf(0).RenderQueue(), ActorShader::OpaqueQueue);
}

TEST_F(ActorRenderAgentTest, DissolveEffectWritesTheOutlineGoneByHalfway)
{
    ActorDissolveEffect effect;
    auto& log = Testing::LogWatch::Current();
    // Init has to come first; until then both calls are answered with a log message.
    log.Expect("请先调用Init！");
    effect.SetEnable(true);
    log.Expect("请先调用INIT！");
    effect.SetValue(renderers[0]);

    effect.Init(renderers);
    effect.SetEnable(true);
    EXPECT_TRUE(MaterialOf(0).IsKeywordEnabled("_UseDissovle"));
    EXPECT_EQ(MaterialOf(0).RenderQueue(), ActorShader::TransparentQueue);
    // The second enable changes nothing: a queue set by hand meanwhile stays.
    MaterialOf(0).SetRenderQueue(2500);
    effect.SetEnable(true);
    EXPECT_EQ(MaterialOf(0).RenderQueue(), 2500);

    const struct {
        float value, outline;
    } cases[] = {{0.0f, 1.0f}, {0.25f, 0.5f}, {0.5f, 0.0f}, {0.9f, 0.0f}};

    // The outline follows 1 - 2 x value, held at 0: 0.25 gives 0.5, 0.5 gives 0, and 0.9 would
    // give -0.8.
    for (const auto& c : cases) {
        effect.UpdateValue(c.value);
        EXPECT_FLOAT_EQ(MaterialOf(1).GetFloat("_DisolveValue"), c.value);
        EXPECT_FLOAT_EQ(MaterialOf(1).GetFloat("_Outline_Alpha"), c.outline) << c.value;
    }
    EXPECT_FLOAT_EQ(MaterialOf(1).GetFloat("_DisolveLineWidth"), 0.025f);

    // One renderer is destroyed after Init; disabling has to pass over it and still restore the
    // other.
    Engine::DestroyNow(renderers[1]->Owner());
    effect.SetEnable(false);
    EXPECT_FALSE(MaterialOf(0).IsKeywordEnabled("_UseDissovle"));
    EXPECT_EQ(MaterialOf(0).RenderQueue(), ActorShader::OpaqueQueue);
}

TEST_F(ActorRenderAgentTest, DissolveAgentRunsLinearlyAndRecoversWhenShown)
{
    auto agent = std::make_shared<ActorDissovleAgent>(renderers);
    // The last argument is the duration in milliseconds, so 0.25 s of 1000 gives 0.25. With false
    // the body vanishes, the value running from 0 to 1.
    agent->SetDissovleData(false, 0.05f, glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1), 1000);
    EXPECT_TRUE(MaterialOf(0).IsKeywordEnabled("_UseDissovle"));
    EXPECT_FALSE(MaterialOf(0).IsKeywordEnabled("_NoneDissovle"));
    EXPECT_FLOAT_EQ(MaterialOf(0).GetFloat("_DisolveLineWidth"), 0.05f);
    Step(0.25f);
    EXPECT_NEAR(agent->Value(), 0.25f, 1e-5f);
    EXPECT_NEAR(MaterialOf(1).GetFloat("_Outline_Alpha"), 0.5f, 1e-5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(agent->Value(), 1.0f);
    EXPECT_FALSE(MaterialOf(0).IsKeywordEnabled("_NoneDissovle")) << "vanishing does not recover";

    // With true the value runs back from 1 to 0 over the duration set before, and _NoneDissovle is
    // switched on at the end.
    agent->StartDissovle(true);
    Step(0.5f);
    EXPECT_NEAR(agent->Value(), 0.5f, 1e-5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(agent->Value(), 0.0f);
    EXPECT_TRUE(MaterialOf(0).IsKeywordEnabled("_NoneDissovle"));
}

} // namespace
