#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fade_agent.h"
#include "actor/animation_agent.h"
#include "actor/base_actor.h"
#include "actor/event/effect_agent.h"
#include "actor/toon_quad_picture.h"
#include "core/global/velt_define.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace {

/// An actor whose model is one toon-shaded quad filling the view, drawn as its effect agent leaves it.
class EffectAgentPictureTest : public Testing::ToonQuadPictureTest {
protected:
    void SetUp() override
    {
        ToonQuadPictureTest::SetUp();
        // The layers that actor models go on.
        Engine::Layers::Define(10, "Player");
        Engine::Layers::Define(11, "NPC");
        VeltDefine::DestroyInstance();
    }

    void TearDown() override
    {
        actor.reset();
        ToonQuadPictureTest::TearDown();
        Engine::Layers::Reset();
    }

    /// Gives the actor a model of one body renderer and returns that renderer.
    Engine::Handle<Engine::MeshRenderer> GiveModel()
    {
        actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
        const Engine::Handle<Engine::Node> model = Engine::Node::Create("Model");
        auto body = Engine::Node::Create("Body", model)->AddComponent<Engine::MeshRenderer>();
        body->SetSharedMaterial(ToonMaterial());
        actor->SetModelSceneNode(model);
        return body;
    }

    std::shared_ptr<BaseActor> actor;
};

TEST_F(EffectAgentPictureTest, AHitFlashesTheModelAndAStealthFadeShowsTheBackgroundUntilTheActorEnds)
{
    SKIP_WITHOUT_GL();
    const auto mesh = Quad();
    const Engine::Handle<Engine::MeshRenderer> body = GiveModel();
    // Held: the actor's end puts the recorded material copy back in place of this one.
    const std::shared_ptr<Engine::Material> own = body->OwnMaterial();
    Engine::Material& material = *own;
    const glm::ivec4 plain = DrawCentre(*mesh, material, "actor_effect_plain");
    ASSERT_GT(plain.x, 60) << "the body covers the blue background";

    // A hit lights the body up for a fifth of a second, stepped by the actor's effect agent.
    actor->OnHit();
    actor->AgentEffect->DoUpdate(0.02f, 20);
    EXPECT_GT(DrawCentre(*mesh, material, "actor_effect_hit").y, plain.y + 40);
    for (int i = 0; i < 10; ++i) {
        actor->AgentEffect->DoUpdate(0.05f, 50);
    }
    EXPECT_COLOR_NEAR(DrawCentre(*mesh, material, "actor_effect_hit_over"), plain, 2);

    // Half way through a stealth fade the background shows through the body.
    actor->SetActorStealthStatus(true, true, 1000);
    ASSERT_NE(actor->AgentEffect->FadeAgent(), nullptr);
    actor->AgentEffect->FadeAgent()->SetAlpha(0.5f);
    const glm::ivec4 half = DrawCentre(*mesh, material, "actor_effect_stealth_half");
    EXPECT_NEAR(half.x, plain.x / 2.0, 3);
    EXPECT_NEAR(half.z, (plain.z + 255) / 2.0, 3);

    // The actor's end gives the model back its own look, opaque, for the pool's next owner.
    actor->AgentEffect->ClearJUnitEffectOnDead();
    EXPECT_COLOR_NEAR(DrawCentre(*mesh, *body->OwnMaterial(), "actor_effect_ended"), plain, 2);
}

TEST_F(EffectAgentPictureTest, AnAnimatedModelMovesWhileItFlashesAndFades)
{
    SKIP_WITHOUT_GL();
    const auto mesh = Quad();
    // A half-size body on the bone "Bone", which the model's one-second clip slides from x -0.25 to +0.25.
    Engine::ClipTrack track;
    track.path = "Bone";
    track.property = Engine::ClipProperty::Position;
    track.components = 3;
    track.times = {0.0f, 1.0f};
    track.values = {-0.25f, 0, 0, 0.25f, 0, 0};
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = "Run";
    clip->length = 1.0f;
    clip->channels = {track};
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {clip};
    controller->layers = {{"Base", 1.0f, {{"Run", "Run"}}, "Run"}};

    actor = ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    const Engine::Handle<Engine::Node> model = Engine::Node::Create("Model");
    const Engine::Handle<Engine::Node> bone = Engine::Node::Create("Bone", model);
    auto body = bone->AddComponent<Engine::MeshRenderer>();
    body->SetSharedMaterial(ToonMaterial());
    model->AddComponent<Engine::Animator>()->SetController(controller);
    actor->SetModelSceneNode(model);
    actor->AgentAnimation->PlayAnimation("Run", 1000, 0, 100, 0, 1000);
    actor->DoStart();
    const std::shared_ptr<Engine::Material> own = body->OwnMaterial();

    // The window's pixels at x -0.24 and +0.26 of the view; the blue background where the body is not.
    const auto draw = [&](const std::string& name) {
        const glm::mat4 matrix = bone->LocalToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        const Engine::FrameImage image = Draw(*mesh, *own, name, matrix);
        return std::pair{Pixel(image, 16, kHeight / 2), Pixel(image, 48, kHeight / 2)};
    };
    const auto step = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            actor->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
        }
    };
    const glm::ivec4 background{0, 0, 255, 255};

    // 50 ms in: the body stands at x -0.225 and covers the left point only.
    step(1);
    const auto [leftEarly, rightEarly] = draw("actor_animated_early");
    ASSERT_GT(leftEarly.x, 60) << "the body covers the left point";
    EXPECT_COLOR_NEAR(rightEarly, background, 2);

    // 850 ms in: x 0.175, over the right point only.
    step(16);
    const auto [leftLate, plain] = draw("actor_animated_late");
    EXPECT_COLOR_NEAR(leftLate, background, 2);
    EXPECT_COLOR_NEAR(plain, leftEarly, 2); // the same body, moved

    // A hit lights the moving body up.
    actor->OnHit();
    step(1);
    const auto [leftHit, rightHit] = draw("actor_animated_hit");
    EXPECT_COLOR_NEAR(leftHit, background, 2);
    EXPECT_GT(rightHit.y, plain.y + 40);

    // Half faded, the background shows through it.
    step(10);
    actor->SetActorStealthStatus(true, true, 1000);
    ASSERT_NE(actor->AgentEffect->FadeAgent(), nullptr);
    actor->AgentEffect->FadeAgent()->SetAlpha(0.5f);
    const auto [leftHalf, rightHalf] = draw("actor_animated_half");
    EXPECT_COLOR_NEAR(leftHalf, background, 2);
    EXPECT_NEAR(rightHalf.x, plain.x / 2.0, 3);
    EXPECT_NEAR(rightHalf.z, (plain.z + 255) / 2.0, 3);
}

} // namespace
