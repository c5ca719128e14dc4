/*
 * Checks what an actor's effect agent does to its recorded effects, its renderers, its fade and
 * its shadow when the status changes, the model is swapped or the actor ends. The base fixture
 * makes two actors; effects are recorded with the first one's agent whichever actor owns them, and
 * the tests then look at handles, materials and enabled flags. Handles of ended effects are read
 * after a world frame has run. Two tests drive RoleVisualHandler directly on renderers they build
 * themselves. A derived fixture adds packaged particle templates for the disperse effect, which
 * needs the asset manager started and a fixed frame time to count delays in frames.
 */
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/actor_fade_agent.h"
#include "actor/actor_fixture.h"
#include "actor/event/effect_agent.h"
#include "actor/event/role_visual_handler.h"
#include "actor/event/shadow_agent.h"
#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/file_path.h"
#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "data/tables/rows/presentation_tables.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/material_actions.h"
#include "presentation/render/projector_shadow.h"
#include "support/asset_reset.h"
#include "support/game_folders.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using ActionCommon::eEffectDestoryType;

// Needs no GL: the materials are made with a null first argument and are compared by pointer, name
// and stored values, not drawn.
class EffectAgentTest : public ActorTesting::ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actor = MakeActor();
        other = MakeActor();
    }

    static std::shared_ptr<BaseActor> MakeActor()
    {
        return ActorFactory::Instance().CreateActorRoot(std::make_shared<BattleHeroData>(7, 1));
    }

    /// A model of two mesh renderers, each with a material of its own.
    Engine::Handle<Engine::Node> MakeModel()
    {
        Engine::Handle<Engine::Node> root = Engine::Node::Create("Model");
        for (const char* name : {"body", "cape"}) {
            Engine::Handle<Engine::Node> part = Engine::Node::Create(name, root);
            part->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<Engine::Material>(nullptr, name));
        }
        return root;
    }

    // The record goes to the agent of `actor` even when `owner` is another actor. That split lets
    // a test build an effect which this agent still lists but which belongs to someone else. The
    // group defaults to 0, so tests that look for a group must pass a different number.
    Engine::Handle<EffectDefine> StartEffect(BaseActor* owner, eEffectDestoryType type, std::int32_t group = 0)
    {
        Engine::Handle<Engine::Node> node = Engine::Node::Create("Effect");
        Engine::Handle<EffectDefine> effect = EffectDefine::CreateEffectDefine(owner->weak_from_this(), node, 1.0f);
        effect->effectType = type;
        effect->groupId = group;
        actor->AgentEffect->RecordEffect(effect);
        return effect;
    }

    std::shared_ptr<BaseActor> actor;
    // Serves as the foreign owner of an effect; its own agent records nothing through StartEffect.
    std::shared_ptr<BaseActor> other;
};

// Two conditions must both hold for an effect to end here: its type is FollowStatus and its owner
// is the agent's actor. The timed effect fails the first and the lent one fails the second.
TEST_F(EffectAgentTest, StatusChangeEndsOnlyTheActorsStatusEffects)
{
    ASSERT_NE(actor->AgentEffect, nullptr);
    const auto status = StartEffect(actor.get(), eEffectDestoryType::FollowStatus);
    const auto timed = StartEffect(actor.get(), eEffectDestoryType::FollowTime);
    // Recorded by this actor, then handed by the pool to another: it is no longer this actor's to end.
    const auto lent = StartEffect(other.get(), eEffectDestoryType::FollowStatus);
    actor->AgentEffect->ClearJUnitEffect();
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(status);
    EXPECT_TRUE(timed);
    EXPECT_TRUE(lent);
    // Three effects were recorded, so the status change drops exactly one record along with the
    // effect it ends.
    EXPECT_EQ(actor->AgentEffect->AllEffectList().size(), 2u);
    actor->AgentEffect->ClearJUnitEffect();
    EXPECT_TRUE(timed) << "a second change leaves the timed effect alone";

    // The effects here were started with the default group 0, so a request for group 9 matches
    // none of them.
    actor->AgentEffect->DestroyEffectListByGroupId(9);
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(timed) << "no recorded effect has group 9";
}

// The types are mixed on purpose: groups 5, 6 and 5 with time, status and time, so the surviving
// effect differs in its group and the FollowStatus type alone does not end it.
TEST_F(EffectAgentTest, GroupDestroyEndsTheGroupAndKeepsTheRecords)
{
    const auto first = StartEffect(actor.get(), eEffectDestoryType::FollowTime, 5);
    const auto second = StartEffect(actor.get(), eEffectDestoryType::FollowStatus, 6);
    const auto third = StartEffect(actor.get(), eEffectDestoryType::FollowTime, 5);
    actor->AgentEffect->DestroyEffectListByGroupId(5);
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);
    // Unlike a status change, a group destroy leaves the records of ended effects in place: two of
    // these three handles are already dead. Code that walks the list must therefore test a handle
    // before using it.
    EXPECT_EQ(actor->AgentEffect->AllEffectList().size(), 3u) << "kept until the actor ends";
}

TEST_F(EffectAgentTest, DestructionEndsEveryEffectAndRestoresTheLook)
{
    actor->SetModelSceneNode(MakeModel());
    // A copy of the list, so the renderers can still be reached after the agent has been cleared.
    const std::vector<Engine::Handle<Engine::Renderer>> renderers = actor->AgentEffect->AllRenders();
    ASSERT_EQ(renderers.size(), 2u);
    const std::shared_ptr<Engine::Material> tinted = std::make_shared<Engine::Material>(nullptr, "tinted");
    // The swap comes after SetModelSceneNode, so the look to be restored is the "body" material
    // from MakeModel and not this one.
    renderers[0]->SetSharedMaterial(tinted);
    const auto status = StartEffect(actor.get(), eEffectDestoryType::FollowStatus);
    const auto timed = StartEffect(actor.get(), eEffectDestoryType::FollowTime);
    actor->SetActorStealthStatus(true, true, 1000);
    // Held as a shared pointer so the fade can still be asked for its state after the clear,
    // whatever the agent does with its own reference.
    const std::shared_ptr<ActorFadeAgent> fade = actor->AgentEffect->FadeAgent();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->IsFading());

    actor->AgentEffect->ClearJUnitEffectOnDead();
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(status);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(actor->AgentEffect->AllEffectList().empty());
    ASSERT_NE(renderers[0]->SharedMaterial(), nullptr);
    EXPECT_NE(renderers[0]->SharedMaterial(), tinted);
    // rfind with position 0 is a prefix test: it gives 0 only when the name begins with "body", so
    // a suffix added to the copy's name is accepted.
    EXPECT_EQ(renderers[0]->SharedMaterial()->Name().rfind("body", 0), 0u) << "a copy of the material it had";
    EXPECT_FALSE(fade->IsFading()) << "the restore stops the fade";
}

TEST_F(EffectAgentTest, DestructionWithoutASceneObjectDoesNothing)
{
    const auto timed = StartEffect(actor.get(), eEffectDestoryType::FollowTime);
    Engine::Destroy(actor->TransformAgent);
    // Emptying the handle makes the scene object missing at once, without relying on when Destroy
    // takes effect. The clear then leaves both the effect and its record as they were.
    actor->TransformAgent = {};
    actor->AgentEffect->ClearJUnitEffectOnDead();
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(timed);
    EXPECT_EQ(actor->AgentEffect->AllEffectList().size(), 1u);
}

// The flags are read from the renderers themselves, so the test shows that the actor's visibility
// reaches both parts of the model and not just the actor's own state.
TEST_F(EffectAgentTest, VisibilityEnablesExactlyTheDisabledRenderers)
{
    actor->SetModelSceneNode(MakeModel());
    const auto& renderers = actor->AgentEffect->AllRenders();
    actor->SetIsVisible(false);
    EXPECT_FALSE(renderers[0]->Enabled());
    EXPECT_FALSE(renderers[1]->Enabled());
    actor->SetIsVisible(true);
    EXPECT_TRUE(renderers[0]->Enabled());
    EXPECT_TRUE(renderers[1]->Enabled());
}

TEST_F(EffectAgentTest, ModelChangeRemakesTheFadeOverTheNewModel)
{
    const Engine::Handle<Engine::Node> first = MakeModel();
    actor->SetModelSceneNode(first);
    actor->SetActorStealthStatus(true, true, 1000);
    // Keeping the old fade alive also makes the pointer comparison below meaningful: a new fade
    // cannot be given the address of an object that still exists.
    const std::shared_ptr<ActorFadeAgent> oldFade = actor->AgentEffect->FadeAgent();
    ASSERT_TRUE(oldFade->IsFading());
    actor->SetModelSceneNode(MakeModel());
    EXPECT_FALSE(oldFade->IsFading()) << "a pooled model must not go on fading for its next owner";
    ASSERT_NE(actor->AgentEffect->FadeAgent(), nullptr);
    EXPECT_NE(actor->AgentEffect->FadeAgent(), oldFade);
}

// Three different modes are used because a handler that simply switched casting back to On would
// pass with ordinary renderers but lose TwoSided and ShadowsOnly.
TEST_F(EffectAgentTest, CastShadowsComeBackToEachRenderersOwnMode)
{
    using Engine::ShadowCasting;
    const Engine::Handle<Engine::Node> model = Engine::Node::Create("Model");
    std::vector<Engine::Handle<Engine::Renderer>> renderers;
    for (const ShadowCasting mode : {ShadowCasting::On, ShadowCasting::TwoSided, ShadowCasting::ShadowsOnly}) {
        Engine::Handle<Engine::MeshRenderer> renderer =
            Engine::Node::Create("part", model)->AddComponent<Engine::MeshRenderer>();
        renderer->shadowCasting = mode;
        renderers.emplace_back(renderer.Get());
    }
    RoleVisualHandler handler(renderers);
    handler.SetCastShadow(false);
    EXPECT_EQ(renderers[2]->shadowCasting, ShadowCasting::Off);
    handler.SetCastShadow(true);
    EXPECT_EQ(renderers[1]->shadowCasting, ShadowCasting::TwoSided);
    EXPECT_EQ(renderers[2]->shadowCasting, ShadowCasting::ShadowsOnly);

    // The first renderer goes; set up again, the others still get their own modes back.
    Engine::DestroyNow(renderers[0]->Owner());
    // Shadows are on again at this point, so the surviving renderers hold their own modes when the
    // handler is set up anew. If saved modes were matched by position after the first renderer
    // dropped out, renderer 1 would come back as On and renderer 2 as TwoSided; the checks below
    // rule that out.
    handler.OnModelObjChange();
    handler.SetCastShadow(false);
    handler.SetCastShadow(true);
    EXPECT_EQ(renderers[1]->shadowCasting, ShadowCasting::TwoSided);
    EXPECT_EQ(renderers[2]->shadowCasting, ShadowCasting::ShadowsOnly);
}

TEST_F(EffectAgentTest, AStoppedPartShineGoesOutOnTheModel)
{
    const Engine::Handle<Engine::Node> model = Engine::Node::Create("Model");
    Engine::Handle<Engine::MeshRenderer> body =
        Engine::Node::Create("body", model)->AddComponent<Engine::MeshRenderer>();
    body->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr, "body"));
    RoleVisualHandler handler({Engine::Handle<Engine::Renderer>(body.Get())});
    handler.PartShineActive(2);
    // Four steps of 0.05 make 0.2 seconds of shining, enough for the index to rise above zero.
    for (int i = 0; i < 4; ++i) {
        handler.Update(0.05f);
    }
    EXPECT_GT(body->OwnMaterial()->GetFloat("_PartEmissionIndex"), 0.0f);
    handler.PartShineDisable();
    // After the stop the handler still has to be updated: the check comes 0.15 seconds later, when
    // the index is back at zero and the action no longer runs.
    for (int i = 0; i < 3; ++i) {
        handler.Update(0.05f);
    }
    EXPECT_FLOAT_EQ(body->OwnMaterial()->GetFloat("_PartEmissionIndex"), 0.0f);
    EXPECT_FALSE(handler.mPsAction()->isRunning());
}

// A shadow needs InitShadow before it can be switched on. Stealth then disables the checker
// component but keeps it on the model, so the same handle can be enabled again when stealth ends.
// A model change sets the kind back to None.
TEST_F(EffectAgentTest, ShadowFollowsItsKindAndTheStealthFade)
{
    actor->SetModelSceneNode(MakeModel());
    ASSERT_NE(actor->AgentShadow, nullptr);
    actor->SetShadowActive(true);
    EXPECT_FALSE(actor->ModelObject->GetComponent<ShadowRenderChecker>()) << "kind None changes nothing";
    EXPECT_FALSE(actor->AgentShadow->CurActive());

    actor->AgentShadow->InitShadow();
    const Engine::Handle<ShadowRenderChecker> checker = actor->ModelObject->GetComponent<ShadowRenderChecker>();
    ASSERT_TRUE(checker);
    EXPECT_TRUE(checker->Enabled());
    actor->SetActorStealthStatus(true, true, 300);
    EXPECT_FALSE(checker->Enabled());
    EXPECT_FALSE(actor->AgentShadow->CurActive());
    actor->SetActorStealthStatus(false, true, 300);
    EXPECT_TRUE(checker->Enabled());

    actor->SetModelSceneNode(MakeModel());
    EXPECT_EQ(actor->AgentShadow->GetShadowType(), ShadowAgent::ShadowType::None) << "a new model has no shadow";
}

/// The disperse templates as packaged resources: 402006 "DisperseGather" (showing), 402007 "DisperseScatter"
/// (hiding), both a particle system, and the appear burst 402008.
class EffectAgentDisperseTest : public EffectAgentTest {
protected:
    // The table and the prefab files are written before the asset manager starts. A row leads to
    // its file through its columns: 402006 gives Dir "Effect", Name "DisperseGather" and Suffix
    // ".prefab", matching the resource "Effect/DisperseGather.prefab" written in the loop.
    void SetUp() override
    {
        EffectAgentTest::SetUp();
        folders = std::make_unique<Testing::GameFolders>();
        folders->WriteTable(CSVAssets::kSpec, "Id,Dir,Name,Suffix,ResourceType,Remark,EditorShowPath\n"
                                              "402006,Effect,DisperseGather,.prefab,7,,\n"
                                              "402007,Effect,DisperseScatter,.prefab,7,,\n"
                                              "402008,Effect,DisperseBurst,.prefab,7,,\n");
        for (const char* name : {"DisperseGather", "DisperseScatter", "DisperseBurst"}) {
            folders->WriteResource(std::string("Effect/") + name + ".prefab",
                                   std::string(R"({"name": ")") + name +
                                       R"(", "components": [{"type": "ParticleSystem", "loop": false}]})");
        }
        Assets().Init();
        Assets().DoStartScene();
    }

    // Runs in the reverse order of SetUp: the asset manager leaves its scene first, and the
    // folders go last, after the base fixture has finished.
    void TearDown() override
    {
        Assets().DoExitScene();
        EffectAgentTest::TearDown();
        folders.reset();
    }

    static Hearth::AssetManager::AssetManager& Assets() { return Hearth::AssetManager::AssetManager::Instance(); }

    /// The name of the particle copy the component placed on the model's first part, or empty.
    std::string CopyOnBody() const
    {
        // Child 0 is "body", because MakeModel creates that part before "cape".
        const Engine::Handle<Engine::Node> body = actor->ModelObject->Child(0);
        const auto system = body->GetComponentInChildren<Engine::ParticleSystem>(true);
        return system ? system->GetNode().Name() : std::string();
    }

    std::unique_ptr<Testing::GameFolders> folders;
};

TEST_F(EffectAgentDisperseTest, ShowingGathersItsParticlesAndAppearsAfterTheDelayAndHidingScatters)
{
    constexpr float kFrame = 1.0f / 60.0f;
    // A fixed frame time turns the delays into frame counts, independent of how fast the machine
    // runs.
    Engine::World::Instance().GetClock().SetInjectedFrameTime(kFrame);
    const auto run = [](float seconds) {
        // Rounding matters because the division may land just below a whole number. 0.05 seconds
        // gives 3 frames, 0.1 gives 6 and 0.15 gives 9; the delay of 0.1 therefore falls between
        // the check after 3 frames and the one after 9.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Engine::World::Instance().RunFrame();
        }
    };
    actor->SetModelSceneNode(MakeModel());
    actor->AgentEffect->DisperseEffect(true, 0.1f);
    EXPECT_FALSE(actor->IsVisible());
    EXPECT_EQ(CopyOnBody(), "DisperseGather") << "the showing template is copied onto each part";
    run(0.05f);
    EXPECT_FALSE(actor->IsVisible()) << "hidden until the gathering ends";
    run(0.1f);
    EXPECT_TRUE(actor->IsVisible());
    EXPECT_TRUE(actor->AgentEffect->AllRenders()[0]->Enabled());

    // Hiding works the other way round: the actor stays visible while the particles scatter and
    // disappears once the delay has passed.
    actor->AgentEffect->DisperseEffect(false, 0.1f);
    EXPECT_TRUE(actor->IsVisible());
    EXPECT_EQ(CopyOnBody(), "DisperseScatter");
    run(0.15f);
    EXPECT_FALSE(actor->IsVisible());

    // The scatter left the actor hidden, so it is shown again first; otherwise the final check
    // would pass without the call doing anything.
    actor->SetIsVisible(true);
    actor->AgentEffect->PlayDisperseEffectOnly(true, 0.1f);
    run(0.15f);
    EXPECT_FALSE(actor->IsVisible()) << "the particles alone leave the actor invisible";
    EXPECT_TRUE(Assets().LoadTemplate(402006)) << "the template itself stays, unplayed";
    // The clock belongs to the shared world, so an injected time left in place would carry over to
    // whatever uses that clock next.
    Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
}

} // namespace
