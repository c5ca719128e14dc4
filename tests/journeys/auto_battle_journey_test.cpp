#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "core/preferences/data_manager.h"
#include "core/settings/setting_types.h"
#include "engine/canvas/canvas.h"
#include "journeys/journey.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "support/log_watch.h"
#include "ui/widgets/nf_button.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Testing::Journey;

/// The skill buttons that stand in sight.
int ShownSkillButtons()
{
    int shown = 0;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& button : root->GetComponentsInChildren<NFButton>()) {
                shown += button->GetNode().ActiveInHierarchy() ? 1 : 0;
            }
        }
    }
    return shown;
}

/// The battle screen's HUD has faded in.
bool HudInSight()
{
    const auto stage = Global::GlobalStageManager();
    const auto hud = stage != nullptr ? stage->BattleUI() : nullptr;
    const auto group = hud != nullptr ? hud->GetUIObject()->GetComponent<Engine::CanvasGroup>()
                                      : Engine::Handle<Engine::CanvasGroup>();
    return group && group->Alpha() >= 0.99f;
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
        // The switches answer once the battle's HUD has faded in over the opening curtain.
        if (!EnterStage(stage) || !WaitFor(HudInSight, "the battle's HUD", 60.0f)) {
            return "no battle";
        }
        if ((!Testing::AutoShownOn() && !Tap("Auto")) || (FindText("x1") && !Tap("x1")) || !Testing::AutoShownOn() ||
            !FindText("x2")) {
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

// In Chinese, on Auto at x2, the four skill buttons stand in sight on every frame of the battle's turns except while
// an active skill runs (which hides them), in the battle where the switches are set and in the next, which starts with
// them already on.
TEST_F(AutoBattleJourney, TheSkillColumnStaysInSightOnAutoAtX2InChinese)
{
    // The player picks Chinese at the login screen, and the game keeps it.
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    DataManager::Instance().SetLanguageSetting(static_cast<std::int32_t>(ELanguageType::ZH_Hans));
    for (const std::uint64_t seed : kSeeds) {
        application.Stop();
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, true);
        options.seed = seed;
        ASSERT_TRUE(application.Start(options));
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN) && Tap("开始游戏") &&
                    WaitForState(Hearth::StateDefine::STATE_WORLD));
        for (int battle = 0; battle < 2; ++battle) {
            ASSERT_TRUE(Tap("出征") && Tap("遗迹入口") && Tap("进入") &&
                        WaitForState(Hearth::StateDefine::STATE_STAGE, 60.0f));
            // The switches answer once the battle's HUD has faded in over the opening curtain.
            ASSERT_TRUE(WaitFor(HudInSight, "the battle's HUD", 60.0f));
            if (!Testing::AutoShownOn()) {
                ASSERT_TRUE(Tap("自动"));
            }
            if (FindText("x1")) {
                ASSERT_TRUE(Tap("x1"));
            }
            ASSERT_TRUE(Testing::AutoShownOn() && FindText("x2").has_value()) << "Auto at x2";
            int checked = 0;
            int hiddenFrames = 0;
            const bool over = WaitFor(
                [&] {
                    if (FindText("返回主城")) {
                        return true;
                    }
                    const auto stage = Global::GlobalStageManager();
                    StageTurnBased* fight = stage != nullptr ? stage->TurnBased() : nullptr;
                    if (fight == nullptr || !fight->IsBattleing() || fight->TurnBattleSkillIsRunning()) {
                        return false;
                    }
                    ++checked;
                    if ((!HudInSight() || ShownSkillButtons() != 4) && hiddenFrames++ == 0) {
                        ADD_FAILURE() << "seed " << seed << ", battle " << battle + 1 << ": "
                                      << (HudInSight() ? "" : "the HUD faded out, ") << ShownSkillButtons()
                                      << " skill buttons in sight with no skill running";
                    }
                    return false;
                },
                "the result", kBattlePatience);
            ASSERT_TRUE(over);
            EXPECT_GT(checked, 0);
            EXPECT_EQ(hiddenFrames, 0) << "seed " << seed << ", battle " << battle + 1;
            ASSERT_TRUE(Tap("返回主城") && WaitForState(Hearth::StateDefine::STATE_WORLD));
        }
    }
}

} // namespace
