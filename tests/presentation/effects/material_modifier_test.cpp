/*
 * Checks how a renderer's shader values are changed through a modifier, and what the helpers
 * around it do when a renderer, material or shader is missing. ToonShaderSEHelper hands out a
 * cached BaseMaterialModifier for a renderer; its setters write to the renderer's own material and
 * raise OnActorMaterialChange, which the fixture counts in changes. ShaderPropertyEffect moves one
 * such property over several frames, and ShaderManager lowers and restores the detail level of the
 * scene shaders. A message that a test provokes is declared to LogWatch before the call that logs
 * it.
 */
#include "core/event/event_manager.h"
#include "effects_fixture.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_modifier.h"
#include "presentation/effects/shader_effects.h"
#include "support/log_watch.h"

namespace {

using Testing::EffectsTest;

class MaterialModifierTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        // The closure captures the fixture itself, so the count belongs to the running test;
        // googletest builds a new fixture for each test, which starts it again at 0.
        EventManager::Instance().AddEventListener(
            EventDefine::OnActorMaterialChange,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++changes; }));
    }

    // Builds a new Material on every call, so two renderers made here share a shader but no
    // material values. The node stays reachable through the returned renderer.
    static Engine::Handle<Engine::Renderer> MakeRenderer(std::string_view shader, const std::string& name = "body")
    {
        auto node = Engine::Node::Create(name);
        auto renderer = node->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(EffectShaders::Load(shader)));
        return renderer;
    }

    // Running total of OnActorMaterialChange events. The tests compare it with cumulative figures
    // and do not reset it between steps.
    int changes = 0;
};

TEST_F(MaterialModifierTest, FloatsMoveOnlyBeyondTheThresholdAndEachChangeIsAnnounced)
{
    auto renderer = MakeRenderer(EffectShaders::kToonV2);
    BaseMaterialModifier* modifier = ToonShaderSEHelper::GetRenderModifier(renderer);
    ASSERT_NE(modifier, nullptr);

    // The distance is measured from the stored value, not from the last one asked for. After 0.006
    // is stored, 0.01 is only 0.004 away and is dropped, just as 0.004 was from 0; 0.006 and 0.5
    // lie far enough off to be written. The announced column is the total so far.
    const struct {
        float value;
        float stored;
        int announced;
    } cases[] = {{0.004f, 0.0f, 0}, {0.006f, 0.006f, 1}, {0.01f, 0.006f, 1}, {0.5f, 0.5f, 2}};

    for (const auto& c : cases) {
        modifier->SetFloat("_DisolveValue", c.value);
        EXPECT_FLOAT_EQ(renderer->OwnMaterial()->GetFloat("_DisolveValue"), c.stored) << c.value;
        EXPECT_EQ(changes, c.announced) << c.value;
    }
    // A property the shader lacks is never written.
    modifier->SetFloat("_NoSuchThing", 3.0f);
    EXPECT_EQ(changes, 2);
    // A colour equal to the stored one is not announced again, so two calls add one event: 2
    // becomes 3.
    modifier->SetColor("_SecondRimColor", {1.0f, 0.0f, 0.0f, 1.0f});
    modifier->SetColor("_SecondRimColor", {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(changes, 3);
    // Keywords are not compared with their present state: both calls are announced although the
    // second changes nothing, taking the count from 3 to 5.
    modifier->SetKeyWord("_UseDissovle", true);
    modifier->SetKeyWord("_UseDissovle", true);
    EXPECT_EQ(changes, 5);
    // The shared material is never touched.
    EXPECT_FLOAT_EQ(renderer->SharedMaterial()->GetFloat("_DisolveValue"), 0.5f);
    EXPECT_NE(renderer->SharedMaterial(), nullptr);
}

TEST_F(MaterialModifierTest, AlphaAndQueuesSwitchTheToonMaterialsBlending)
{
    // An alpha above 1 is cut to 1 and makes the material opaque again, while one below 1 makes it
    // transparent. The order matters: the third row shows that a material already switched back to
    // queue 2000 can turn transparent once more.
    const struct {
        float alpha;
        float written;
        int queue;
        float src;
        float dst;
    } cases[] = {{0.5f, 0.5f, 3000, 5.0f, 10.0f}, {1.5f, 1.0f, 2000, 1.0f, 0.0f}, {0.2f, 0.2f, 3000, 5.0f, 10.0f}};

    auto renderer = MakeRenderer(EffectShaders::kToonV3);
    for (const auto& c : cases) {
        ToonShaderSEHelper::SetAlpha(renderer, c.alpha);
        const auto material = renderer->OwnMaterial();
        EXPECT_FLOAT_EQ(material->GetFloat("_MainAlpha"), c.written) << c.alpha;
        EXPECT_FLOAT_EQ(material->GetFloat("_Outline_Alpha"), c.written) << c.alpha;
        EXPECT_EQ(material->RenderQueue(), c.queue) << c.alpha;
        EXPECT_FLOAT_EQ(material->GetFloat("_SrcBlend"), c.src) << c.alpha;
        EXPECT_FLOAT_EQ(material->GetFloat("_DstBlend"), c.dst) << c.alpha;
    }

    auto modifier = dynamic_cast<ToonMaterialModifier*>(ToonShaderSEHelper::GetRenderModifier(renderer));
    ASSERT_NE(modifier, nullptr);
    // The last row left the alpha at 0.2, so the material is still transparent and the requested
    // 2500 does not replace its queue of 3000.
    modifier->SetRenderQueue(2500);
    EXPECT_EQ(renderer->OwnMaterial()->RenderQueue(), 3000);

    // A material transparent of its own keeps its queue and blending.
    auto own = MakeRenderer(EffectShaders::kToonV2, "glass");
    own->OwnMaterial()->SetFloat("_IsAlphaMode", 1.0f);
    own->OwnMaterial()->SetRenderQueue(3000);
    own->OwnMaterial()->SetFloat("_SrcBlend", 5.0f);
    // Asks for the opaque state through the node instead of the renderer. With _IsAlphaMode at 1
    // the request must change nothing; otherwise glass would be drawn as a solid.
    ToonShaderSEHelper::SetShaderAlphaQueue(false, own->GetNode().Self());
    EXPECT_EQ(own->OwnMaterial()->RenderQueue(), 3000);
    EXPECT_FLOAT_EQ(own->OwnMaterial()->GetFloat("_SrcBlend"), 5.0f);
}

TEST_F(MaterialModifierTest, ModifiersFollowTheirRendererAndMaterial)
{
    auto renderer = MakeRenderer(EffectShaders::kToonV2);
    BaseMaterialModifier* first = ToonShaderSEHelper::GetRenderModifier(renderer);
    // The same pointer shows that the modifier comes from the cache and is not built for each
    // request.
    EXPECT_EQ(ToonShaderSEHelper::GetRenderModifier(renderer), first);

    // A modifier is tied to the material it was made for, so a new shared material must lead to a
    // new one. The check goes by shader name and material, not by comparing pointers with first,
    // and the count of 1 shows that the old entry was replaced.
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV3)));
    BaseMaterialModifier* second = ToonShaderSEHelper::GetRenderModifier(renderer);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ShaderName(), EffectShaders::kToonV3);
    EXPECT_EQ(second->EditorMaterial(), renderer->OwnMaterial());
    EXPECT_EQ(ToonShaderSEHelper::Count(), 1u);

    // The cache keeps an entry for every renderer it has modified, a destroyed one's too.
    Engine::DestroyNow(renderer->Owner());
    auto other = MakeRenderer(EffectShaders::kToonV2, "other");
    ToonShaderSEHelper::GetRenderModifier(other);
    EXPECT_EQ(ToonShaderSEHelper::Count(), 2u);
}

TEST_F(MaterialModifierTest, TheFactoryRefusesWhatItCannotModify)
{
    Testing::LogWatch::Current().Expect("传入的Render 为空！请检查！");
    EXPECT_EQ(BaseMaterialModifier::Create({}), nullptr);

    // A renderer without a shared material is refused with a message of its own, separate from the
    // one for an empty renderer handle.
    auto bare = Engine::Node::Create("bare")->AddComponent<Engine::MeshRenderer>();
    Testing::LogWatch::Current().Expect("传入的Redner的 SharedMaterial 为空！请检查！");
    EXPECT_EQ(ToonShaderSEHelper::GetRenderModifier(bare), nullptr);

    // Another shader gets a modifier whose queue and alpha do nothing.
    auto lit = MakeRenderer("Skyvault/Lit");
    ToonShaderSEHelper::SetAlpha(lit, 0.3f);
    EXPECT_EQ(lit->OwnMaterial()->RenderQueue(), 2000);
    EXPECT_EQ(changes, 0);
}

TEST_F(MaterialModifierTest, APropertyEffectRunsItsLengthAndStopsItself)
{
    auto renderer = MakeRenderer(EffectShaders::kToonV2);
    auto effect = renderer->GetNode().AddComponent<ShaderPropertyEffect>();

    // With 2.0 given ahead of a run that lasts 1 second, the end value 1.0 is already written when
    // Play returns and the component has disabled itself. It is not removed, so it can be played
    // again below.
    effect->Play(2.0f, "_DisolveValue", false, 0.0f, 1.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(renderer->OwnMaterial()->GetFloat("_DisolveValue"), 1.0f);
    EXPECT_FALSE(effect->Enabled());

    // Runs from 1 to 0 in 0.5 s, so at 0.25 s the value is 1 - 0.25 / 0.5 = 0.5; the tolerance
    // allows for the step of a frame. The final true makes the component remove itself at the end,
    // which the test looks for one frame later.
    effect->Play("_DisolveValue", false, 1.0f, 0.0f, 0.5f, true);
    EXPECT_TRUE(effect->Enabled());
    Seconds(0.25f);
    EXPECT_NEAR(renderer->OwnMaterial()->GetFloat("_DisolveValue"), 0.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(renderer->OwnMaterial()->GetFloat("_DisolveValue"), 0.0f);
    Frame();
    EXPECT_FALSE(renderer->GetNode().GetComponent<ShaderPropertyEffect>());

    auto elsewhere = Engine::Node::Create("empty")->AddComponent<ShaderPropertyEffect>();
    Testing::LogWatch::Current().Expect("無法抓取 Renderer");
    elsewhere->Play("_DisolveValue", false, 0.0f, 1.0f, 1.0f);
    // Playing again after the failed start must not set it going either, as there is still no
    // renderer to write to.
    elsewhere->Play();
    EXPECT_FALSE(elsewhere->IsPlaying());
}

TEST_F(MaterialModifierTest, TheReflectionLowersTheSceneShadersDetailAndGivesItBack)
{
    ShaderManager& shaders = ShaderManager::Instance();
    EffectShaders::ResetMissLog();
    // The distortion shader comes with the content's distortion effect; without it the switch passes it by
    // without a word.
    shaders.SetReflectionLowStart();
    ASSERT_NE(shaders.Toon_SceneObj(), nullptr);
    EXPECT_EQ(shaders.Toon_SceneObj()->MaximumLod(), 100);
    // At level 100 the lit scene shader gives way to its unlit fallback.
    EXPECT_EQ(shaders.EnvShader()->Effective()->Name(), "Skyvault/Unlit");
    // The end call lifts the limit back to 200, which is enough for the lit shader to be its own
    // effective shader again.
    shaders.SetRefletionLowEnd();
    EXPECT_EQ(shaders.EnvCubeMap()->MaximumLod(), 200);
    EXPECT_EQ(shaders.EnvShader()->Effective(), shaders.EnvShader().get());
}

TEST_F(MaterialModifierTest, AMissingShaderLogsOnceAndTheNormalShaderComesBack)
{
    // Forgets earlier misses, so the first Load below logs its message no matter which tests ran
    // before.
    EffectShaders::ResetMissLog();
    Testing::LogWatch::Current().Expect("No shader named ZShader/Nowhere");
    EXPECT_EQ(EffectShaders::Load("ZShader/Nowhere"), nullptr);
    EXPECT_EQ(EffectShaders::Load("ZShader/Nowhere"), nullptr);

    auto model = Engine::Node::Create("model");
    // The renderer sits on a child, so the calls on the model have to search down the hierarchy to
    // find it.
    auto skinned = Engine::Node::Create("skin", model)->AddComponent<Engine::SkinnedMeshRenderer>();
    auto dissolving = std::make_shared<Engine::Material>(EffectShaders::Load("Skyvault/Lit"));
    dissolving->SetFloat("_DissProgress", 0.4f);
    skinned->SetSharedMaterial(dissolving);
    // Switched off beforehand so that the On expected at the end can only come from
    // SetNormalShader.
    skinned->shadowCasting = Engine::ShadowCasting::Off;
    EXPECT_FALSE(ShaderEffectUtils::SetDissolveShader(model));
    ShaderEffectUtils::SetNormalShader(model);
    EXPECT_EQ(skinned->OwnMaterial()->GetShader()->Name(), EffectShaders::kActorNormal);
    EXPECT_EQ(skinned->shadowCasting, Engine::ShadowCasting::On);
}

} // namespace
