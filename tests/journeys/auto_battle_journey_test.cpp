#include "journeys/journey.h"
#include "support/log_watch.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Testing::Journey;

/// Whether the battle's Auto button shows itself switched on.
bool AutoShownOn()
{
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
                if (rect->GetNode().Name() == "AutoActivate" && rect->GetNode().ActiveInHierarchy()) {
                    return true;
                }
            }
        }
    }
    return false;
}

/// A battle stage played on Auto at x2 ends well within this.
constexpr float kBattlePatience = 300.0f;

/// Seeds of the battles' random draws: each stage is won under every one of them.
constexpr std::uint64_t kSeeds[] = {1, 2};

class AutoBattleJourney : public Journey {
protected:
    /// A fresh game on `seed`, in the town.
    bool StartSeeded(std::uint64_t seed)
    {
        application.Stop();
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, true);
        options.seed = seed;
        return application.Start(options) && EnterTown();
    }

    /// The stage fought by the level-1 party with Auto on at x2, until its result shows; the result's title. Both
    /// switches are kept from the last battle, so each is tapped only while it is off.
    std::string FightOnAuto(std::string_view stage)
    {
        if (!EnterStage(stage) || !WaitFor([] { return FindText("Auto").has_value(); }, "the Auto button")) {
            return "no battle";
        }
        if ((!AutoShownOn() && !Tap("Auto")) || (FindText("x1") && !Tap("x1"))) {
            return "no switches";
        }
        if (!WaitFor([] { return FindText("Back to town").has_value(); }, "the result screen", kBattlePatience)) {
            return "no result";
        }
        return FindText("Victory") ? "Victory" : "Defeat";
    }
};

// Every battle stage of the sample can be won by the level-1 party that uses its skills: Auto spends the SP on them
// as a player would. The guardian's hall is the hard one (a party that never uses a skill loses it).
TEST_F(AutoBattleJourney, EveryBattleStageIsWonWithTheHeroesSkills)
{
    for (const std::uint64_t seed : kSeeds) {
        for (const std::string_view stage : {"Ruin Gate", "Hall of the Guardian", "Golem's Den"}) {
            ASSERT_TRUE(StartSeeded(seed)) << stage;
            EXPECT_EQ(FightOnAuto(stage), "Victory") << stage << ", seed " << seed;
        }
    }
}

} // namespace
