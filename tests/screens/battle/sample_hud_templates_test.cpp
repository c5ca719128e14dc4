/*
 * Opens the sample's own HUD templates through the fixture and checks that each gives a screen of
 * the right class with its parts bound. The files are read and registered first, then the UI root
 * is made and the screens are opened, the two HP bars with a monster each, before one frame runs
 * over all of them.
 */
#include "actor/action/state_agent.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/base/files.h"
#include "engine/canvas/selectable.h"
#include "screens/battle/kw_hud_text.h"
#include "screens/battle/ui_base_blood_bar.h"
#include "screens/battle/ui_battle_voice_over.h"
#include "screens/battle/ui_hp_value.h"
#include "screens/hud_fixture.h"

#include <filesystem>

namespace {

class SampleHudTemplatesTest : public Testing::HudTest {};

// The sample's templates of the numbers, the two HP bars and the captions open with every part they bind.
TEST_F(SampleHudTemplatesTest, EachTemplateOpensWithItsParts)
{
    const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / "resources" / "UI";

    const struct {
        int type;
        const char* file;
    } templates[] = {{10008, "HpValue"}, {22148, "VoiceOver"}, {22150, "EnemyHpBar"}, {22173, "BossHpBar"}};

    // Keyed by screen type, the form in which Templates takes them.
    std::map<int, std::string> sources;
    // Holds the monsters past the loop, because the bars are still updated with them in the last
    // step.
    std::vector<std::shared_ptr<BattleMonster>> monsters;
    for (const auto& t : templates) {
        const auto text = Engine::Files::Read(folder / (std::string(t.file) + ".prefab"));
        ASSERT_TRUE(text.has_value()) << t.file;
        sources[t.type] = *text;
    }
    folders.WriteTable(CSVCounterType::kSpec, Csv(CSVCounterType::kSpec, {{{"ID", "0"}}}));
    // The bar backgrounds name sprites of the sample's atlas, which this test does not pack.
    Testing::LogWatch::Current().Expect("找不到资源ID = 40014");
    Templates(sources);
    MakeUIRoot();

    // The cast gives null both when the screen did not open and when it has another class.
    const auto numbers = std::dynamic_pointer_cast<UIHpValue>(Open(10008));
    ASSERT_NE(numbers, nullptr);
    ASSERT_TRUE(numbers->HUDText);
    EXPECT_TRUE(numbers->HUDText->TextTemplate);
    EXPECT_NE(std::dynamic_pointer_cast<UIBattleVoiceOver>(Open(22148)), nullptr);
    for (const int type : {22150, 22173}) {
        const auto bar = std::dynamic_pointer_cast<UIBaseBloodBar>(Open(type));
        ASSERT_NE(bar, nullptr) << type;
        auto monster = Monster(50, 100);
        monster->TransformAgent = Engine::Node::Create("Monster");
        // The agent gets a plain pointer back to its owner, so the two do not keep each other
        // alive.
        monster->AgentState = std::make_shared<StateAgent>(monster.get());
        monsters.push_back(monster);
        bar->SetUIData(ActorData(monster));
        EXPECT_TRUE(bar->FirstSlider()) << type;
        EXPECT_TRUE(bar->SecondSlider()) << type;
    }
    // Lets the open screens run one update with their data in place.
    Step(1.0f / 60.0f);
}

} // namespace
