#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "engine/particles/particle_system.h"
#include "journeys/journey.h"
#include "presentation/effects/disperse_effects.h"
#include "support/log_watch.h"

#include <algorithm>

namespace {

using Testing::Journey;

/// A first enemy falls well within this on auto.
constexpr float kFirstFallPatience = 150.0f;

StageTurnBased* Battle()
{
    const auto stage = Global::GlobalStageManager();
    return stage != nullptr ? stage->TurnBased() : nullptr;
}

/// The fighters of one side of the running battle; none before it has set them.
std::vector<BaseActor*> Side(bool heroes)
{
    StageTurnBased* battle = Battle();
    if (battle == nullptr) {
        return {};
    }
    const auto& list = heroes ? battle->PlayerList() : battle->EnemyList();
    std::vector<BaseActor*> side;
    std::copy_if(list.begin(), list.end(), std::back_inserter(side),
                 [](BaseActor* actor) { return actor != nullptr && !actor->IsDestroy; });
    return side;
}

/// The live particles of the copies that a disperse effect placed on the fighter's model.
int DisperseParticles(const BaseActor& actor)
{
    const auto disperse =
        actor.ModelObject ? actor.ModelObject->GetComponent<dispersePixels>() : Engine::Handle<dispersePixels>();
    int count = 0;
    if (disperse) {
        for (const auto& system : disperse->Systems()) {
            count += system ? system->ParticleCount() : 0;
        }
    }
    return count;
}

/// The live particles of the bursts that mark a fighter's appearance, in the shown scenes.
int BurstParticles()
{
    int count = 0;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& system : root->GetComponentsInChildren<Engine::ParticleSystem>()) {
                count += system->GetNode().Name().starts_with("Appear") ? system->ParticleCount() : 0;
            }
        }
    }
    return count;
}

// The heroes step onto the field out of motes of light: each starts hidden while the motes gather on its body (the
// opening fade shows every fighter as it lifts, so the player sees the motes swirl over the heroes), then every hero
// shows, with a burst at its feet. An enemy that falls crumbles into motes and is hidden before it is taken away.
// Every particle template is found and nothing is logged about a missing asset, renderer or life time.
TEST_F(Journey, HeroesGatherOutOfLightAndTheFallenCrumble)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(Tap("Battle"));
    ASSERT_TRUE(Tap("Ruin Gate"));
    ASSERT_TRUE(Tap("Enter"));

    bool gathering = false;
    ASSERT_TRUE(WaitFor(
        [&gathering] {
            for (BaseActor* hero : Side(true)) {
                gathering = gathering || (!hero->IsVisible() && DisperseParticles(*hero) > 0);
            }
            return gathering;
        },
        "a hero gathering out of motes", 60.0f));
    ASSERT_TRUE(WaitFor(
        [] {
            const std::vector<BaseActor*> heroes = Side(true);
            return !heroes.empty() && BurstParticles() > 0 &&
                   std::all_of(heroes.begin(), heroes.end(), [](BaseActor* hero) { return hero->IsVisible(); });
        },
        "every hero shown, with a burst", 5.0f));

    BaseActor* fallen = nullptr;
    ASSERT_TRUE(WaitFor(
        [&fallen] {
            for (BaseActor* enemy : Side(false)) {
                if (enemy->IsDie() && DisperseParticles(*enemy) > 0) {
                    fallen = enemy;
                }
            }
            return fallen != nullptr;
        },
        "a fallen enemy crumbling", kFirstFallPatience));
    // The stage keeps its actors until it is left, so the fallen one can still be asked once it is taken away.
    EXPECT_TRUE(
        WaitFor([fallen] { return fallen->IsDestroy || !fallen->IsVisible(); }, "the fallen enemy hidden", 2.0f));

    const Testing::LogWatch& log = Testing::LogWatch::Current();
    EXPECT_EQ(log.Count("No Renderer component", Engine::LogChannel::Warning), 0);
    EXPECT_EQ(log.Count("VFXData is null", Engine::LogChannel::Warning), 0);
}

} // namespace
