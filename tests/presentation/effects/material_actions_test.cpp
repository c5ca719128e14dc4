/*
 * Checks the material actions by the values they leave on a renderer's own material: floats,
 * colours, keywords, textures and the render queue. Nothing is drawn; a test starts an action and
 * steps it by hand, so time is simply the sum of the steps passed to `Run`. An action needs a few
 * steps beyond its nominal time to set up, report that it is done and tidy up, which the expected
 * step counts allow for. The distortion setting is shared by the whole process, so the fixture
 * switches it off before each test.
 */
#include "effects_fixture.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "presentation/effects/effect_shaders.h"
#include "presentation/effects/material_actions.h"
#include "presentation/render/quality_settings_manager.h"

namespace {

using Testing::EffectsTest;

// The default step for actions run by hand. It has no link to the frame time of the fixture's
// clock.
constexpr float kStep = 1.0f / 30.0f;

class MaterialActionsTest : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        // The plain dissolve unless a case asks for the distorting one.
        QualitySettingsManager::Instance().TwistEffect().SetTwistSetting(false);
    }

    /// A model of two skinned renderers on the toon shader; `dissolving` selects the dissolve on them.
    RendererList MakeModel(bool dissolving = true)
    {
        // Each renderer gets a material of its own, so a value written to one does not show up on
        // the other by sharing.
        auto list = std::make_shared<std::vector<Engine::Handle<Engine::Renderer>>>();
        auto model = Engine::Node::Create("model");
        for (const char* name : {"body", "head"}) {
            auto renderer = Engine::Node::Create(name, model)->AddComponent<Engine::SkinnedMeshRenderer>();
            auto material = std::make_shared<Engine::Material>(EffectShaders::Load(EffectShaders::kToonV2));
            material->SetFloat("_IsUseDissolve", dissolving ? 1.0f : 0.0f);
            renderer->SetSharedMaterial(material);
            list->push_back(renderer);
        }
        // An empty handle at the end, as a destroyed renderer would leave: the actions have to
        // pass over it without failing.
        list->push_back({});
        return list;
    }

    static float FloatOf(const RendererList& list, std::string_view name)
    {
        // Looks at the first renderer, "body", to stand for the model.
        return list->front()->OwnMaterial()->GetFloat(name);
    }

    /// Runs the action until it stops; the number of steps taken.
    static int RunToStop(EffectAction& action, float step = kStep, int limit = 10000)
    {
        int steps = 0;
        // The limit ends the loop for actions that never stop. A result equal to `limit` therefore
        // means that the action was cut off, and a smaller one that it ended by itself.
        while (action.isRunning() && steps < limit) {
            action.Run(step);
            ++steps;
        }
        return steps;
    }
};

TEST_F(MaterialActionsTest, AHitFlashLastsItsTimeAndOneMoreStep)
{
    auto model = MakeModel();
    HitEffectAction flash(model);
    flash.Start();
    // The first step sets the flash up, writing the strength and the white colour; the steps
    // counted below come after it.
    flash.Run(0.06f);
    EXPECT_FLOAT_EQ(FloatOf(model, "_SecondRimStrenth"), 0.5f);
    EXPECT_EQ(model->front()->OwnMaterial()->GetColor("_SecondRimColor"), glm::vec4(1.0f));
    // 0.2 s at 0.06 a step: four steps count down, the fifth reports done, the sixth tidies up.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(flash.Run(0.06f));
        EXPECT_FLOAT_EQ(FloatOf(model, "_SecondRimStrenth"), 0.5f) << i;
    }
    // The tidy-up step returns false, sets the strength to 0 and ends the action at once.
    EXPECT_FALSE(flash.Run(0.06f));
    EXPECT_FLOAT_EQ(FloatOf(model, "_SecondRimStrenth"), 0.0f);
    EXPECT_FALSE(flash.isRunning());
}

TEST_F(MaterialActionsTest, APartShinesClampedPulsesAndStopsOnRequest)
{
    const struct {
        int index;
        int stored;
        float written;
    } cases[] = {{2, 2, 0.5f}, {7, 4, 1.0f}};

    for (const auto& c : cases) {
        auto model = MakeModel();
        PartShineAction shine(model);
        shine.SetPartIndex(c.index);
        shine.Start();
        shine.Run(kStep);
        EXPECT_EQ(shine.PartIndex(), c.stored);
        EXPECT_FLOAT_EQ(FloatOf(model, "_PartEmissionIndex"), c.written);
        // Half a pulse (0.3 s) brings it to full red.
        for (int i = 0; i < 10; ++i) {
            shine.Run(0.03f);
        }
        shine.Run(0.03f);
        EXPECT_NEAR(model->front()->OwnMaterial()->GetColor("_PartEmissionColor").x, 1.0f, 1e-3f);
        shine.StopEffect();
        // After the request one more step still reports that it is running; the next one tidies up
        // and returns false.
        EXPECT_TRUE(shine.Run(0.03f));
        const glm::vec4 last = model->front()->OwnMaterial()->GetColor("_PartEmissionColor");
        EXPECT_FALSE(shine.Run(0.03f));
        EXPECT_FLOAT_EQ(FloatOf(model, "_PartEmissionIndex"), 0.0f);
        // The tidy-up clears the part index alone. The colour keeps its last value, which no
        // longer shows without a part.
        EXPECT_EQ(model->front()->OwnMaterial()->GetColor("_PartEmissionColor"), last);
    }

    auto model = MakeModel();
    PartShineAction none(model);
    none.Start();
    // Without a part index the action ends by itself after three steps. The value planted here
    // after `Start` shows that its tidy-up still writes 0.
    model->front()->OwnMaterial()->SetFloat("_PartEmissionIndex", 0.75f);
    EXPECT_EQ(RunToStop(none), 3);
    EXPECT_FLOAT_EQ(FloatOf(model, "_PartEmissionIndex"), 0.0f);
}

TEST_F(MaterialActionsTest, AnAmountWithoutSpeedNeverEnds)
{
    auto model = MakeModel();
    EffectAmountAction amount(model);
    amount.SetCloseActionData();
    amount.Start();
    // With no speed the amount stays at 0 and never reaches its end, so the run is cut off at the
    // limit of 500 steps.
    EXPECT_EQ(RunToStop(amount, kStep, 500), 500);
    EXPECT_FLOAT_EQ(FloatOf(model, "_DisintegrateAmount"), 0.0f);

    // The same action goes on without a new `Start`: once it has a speed it climbs to 1 and stops.
    amount.SetSpeed(2.0f);
    RunToStop(amount);
    EXPECT_FLOAT_EQ(FloatOf(model, "_DisintegrateAmount"), 1.0f);
}

TEST_F(MaterialActionsTest, ARampTwistEntersWaitsAndMayTurnBack)
{
    // `show` runs the value from 1 to 0 and its opposite from 0 to 1; `back` adds the return trip.
    // The times are 500 ms for a change and 1000 ms for the wait, so going and returning takes 0.5
    // + 1 + 0.5 = 2 s.
    const struct {
        bool show;
        bool back;
        float seconds;
        float endValue;
        int queue;
    } cases[] = {
        {false, false, 0.5f + 1.0f, 1.0f, 3000},
        {false, true, 0.5f + 1.0f + 0.5f, 0.0f, 2000},
        {true, false, 0.5f + 1.0f, 0.0f, 2000},
    };

    for (const auto& c : cases) {
        auto model = MakeModel();
        // Puts the value where the animation begins: fully dissolved for a model about to be
        // shown, whole for one about to go.
        model->front()->OwnMaterial()->SetFloat("_DisolveValue", c.show ? 1.0f : 0.0f);
        RampTwistAction twist(model);
        // The model's list has three entries, but the empty handle is not kept.
        EXPECT_EQ(twist.KeptCount(), 2u);
        twist.SetData(c.show, c.back, 500, 1000);
        twist.Start();
        const int steps = RunToStop(twist, 0.01f);
        // Set-up, the step that reports done and the tidy-up add a few steps to the animation's time.
        EXPECT_NEAR(static_cast<float>(steps) * 0.01f, c.seconds, 0.055f) << c.show << c.back;
        const auto material = model->front()->OwnMaterial();
        EXPECT_FLOAT_EQ(material->GetFloat("_DisolveValue"), c.endValue);
        // A model that ends whole is back in queue 2000, and one that ends dissolved stays in
        // 3000.
        EXPECT_EQ(material->RenderQueue(), c.queue);
        // This keyword is on exactly when the value ends at 0, while the general dissolve keyword
        // stays on in either case.
        EXPECT_EQ(material->IsKeywordEnabled("_NoneDissovle"), c.endValue == 0.0f);
        EXPECT_TRUE(material->IsKeywordEnabled("_UseDissovle"));
    }
}

TEST_F(MaterialActionsTest, ARampTwistOnModelsWithoutTheDissolveOnlyKeepsTime)
{
    auto model = MakeModel(false);
    RampTwistAction twist(model);
    // No renderer has the dissolve selected, so none is kept and there is nothing to write to.
    EXPECT_EQ(twist.KeptCount(), 0u);
    twist.SetData(false, false, 100, 100);
    twist.Start();
    // The action still lasts its 0.1 s change and 0.1 s wait, so whoever waits for its end sees
    // the same timing as with a dissolving model.
    EXPECT_NEAR(static_cast<float>(RunToStop(twist, 0.01f)) * 0.01f, 0.2f, 0.055f);
    EXPECT_FLOAT_EQ(FloatOf(model, "_DisolveValue"), 0.0f);
    EXPECT_FALSE(model->front()->OwnMaterial()->IsKeywordEnabled("_UseDissovle"));
}

TEST_F(MaterialActionsTest, WithDistortionOnTheEdgeBendsTheScreenCopy)
{
    // The player's distortion setting, switched on with a main camera, gives the screen copy to bend.
    Engine::Screen::SetSize(200, 100);
    auto eye = Engine::Node::Create("eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    TwistEffectManager& distortion = QualitySettingsManager::Instance().TwistEffect();
    distortion.SetTwistSetting(true);
    // The checks below compare against this texture, and a null here would make them meaningless,
    // so the test ends at once without it.
    ASSERT_NE(distortion.GetTwistRt(), nullptr);

    auto model = MakeModel();
    RampTwistAction twist(model);
    twist.SetData(false, false, 100, 0);
    twist.Start();
    // One step is enough for the action to choose its keywords and bind the texture.
    twist.Run(0.01f);
    const auto material = model->front()->OwnMaterial();
    EXPECT_TRUE(material->IsKeywordEnabled("_UseDissovleTwist"));
    // The two dissolve keywords exclude each other: with distortion on, the plain one has to be
    // off.
    EXPECT_FALSE(material->IsKeywordEnabled("_UseDissovle"));
    EXPECT_EQ(material->GetTexture("_GlobalGrabTexture"), distortion.GetTwistRt());
    EXPECT_EQ(material->RenderQueue(), 3000);

    distortion.SetTwistSetting(false);
    // A new model, because the first one's material still carries the keyword and the texture of
    // the distorting dissolve.
    auto plainModel = MakeModel();
    RampTwistAction again(plainModel);
    again.SetData(false, false, 100, 0);
    again.Start();
    again.Run(0.01f);
    EXPECT_TRUE(plainModel->front()->OwnMaterial()->IsKeywordEnabled("_UseDissovle"));
    EXPECT_FALSE(plainModel->front()->OwnMaterial()->IsKeywordEnabled("_UseDissovleTwist"));
    EXPECT_EQ(plainModel->front()->OwnMaterial()->GetTexture("_GlobalGrabTexture"), nullptr);
}

} // namespace
