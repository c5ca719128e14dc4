/*
 * Fills the boss skill panel from a monster's skills and checks which rows appear, what they show
 * and when the panel hides. The fixture builds the screen with one sample row inside its grid,
 * while the skills come from a small table written by the test and are attached to the monster
 * through a skill agent. Refresh turns that agent's skills into rows, which are read back through
 * their tags. The second test leaves out the skills or the battle, or clicks the background, to
 * see the panel go away.
 */
#include "battle/combat/battle_skill.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/tables/rows/skill_table.h"
#include "engine/canvas/text.h"
#include "screens/battle/ui_battle_boss_skill_panel.h"
#include "screens/hud_fixture.h"

namespace {

constexpr int kBossPanel = 5201;

class BossSkillPanelTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // The sample row binds an icon for active skills and one for passive skills side by side;
        // the panel shows one of the two.
        const std::string row =
            Inner("Row", "UIBattleBossSkillItem",
                  "[" + Bind("SkillIcon", "Icon") + "," + Bind("SkillName", "Name") + "," + Bind("SkillInfo", "Info") +
                      "," + Bind("Line", "Line") + "," + Bind("PositiveTypeIcon", "Active") + "," +
                      Bind("PassiveTypeIcon", "Passive") + "]",
                  "[" + Node("Icon", R"(, {"type": "Image"})") + "," + Node("Name", R"(, {"type": "Text"})") + "," +
                      Node("Info", R"(, {"type": "Text"})") + "," + Node("Line") + "," + Node("Active") + "," +
                      Node("Passive") + "]");
        // The sample sits inside the grid that also receives the rows, so its path is "Grid/Row".
        Templates({{kBossPanel, Screen("Boss", "UIBattleBossSkillPanel",
                                       R"(, "bindObjectList": [{"tag": "BossSkillItemSample", "path": "Grid/Row"},
                                          {"tag": "SkillItemGrid", "path": "Grid"}, {"tag": "ClickBG", "path": "Bg"}])",
                                       "[" + Node("Grid", "", "[" + row + "]") + "," + ButtonNode("Bg") + "]")}});
        MakeUIRoot();
    }

    /// Skills 1 to 4: an attack, an active, a passive and a super skill.
    void WriteSkills()
    {
        std::vector<std::map<std::string, std::string>> rows;
        // Ids are counted up from the number of rows so far, while the types are out of order on
        // purpose: id 3 gets type 4, the passive, and id 4 gets type 3, the super skill.
        for (const int type : {1, 2, 4, 3}) {
            const std::string id = std::to_string(rows.size() + 1);
            // The id also serves as the number for the {0} in the text, so skill 2 reads "Hits 2
            // times" and each row can be told from the others.
            rows.push_back({{"SkillId", id},
                            {"Level", "1"},
                            {"Name", "Skill" + id},
                            {"SkillType", std::to_string(type)},
                            {"SkillInfo", "Hits {0} times"},
                            {"SkillInfoNum", id}});
        }
        folders.WriteTable(CSVSkill::kSpec, Csv(CSVSkill::kSpec, rows));
    }

    // Looks the skill up at level 1, the only level written, so WriteSkills must have run before.
    static std::shared_ptr<BattleSkill> Skill(int id)
    {
        return std::make_shared<BattleSkill>(CSVSkill::GetSkill(id, 1), 1);
    }

    // Gives the monster a skill agent, which it lacks by default, and adds the skills in the order
    // given. The rows are expected in that same order.
    std::shared_ptr<BattleMonster> BossWith(const std::vector<std::shared_ptr<BattleSkill>>& skills)
    {
        auto boss = Monster(100, 100);
        boss->AgentSkill = std::make_shared<PlayerSkillAgent>(boss.get());
        for (const auto& skill : skills) {
            boss->AgentSkill->AddSkill(skill);
        }
        return boss;
    }

    // The tag must name a bound object with a Text component; in this row those are SkillName and
    // SkillInfo.
    static std::string Text(const UIBattleBossSkillItem& row, const char* tag)
    {
        return row.GetBindObject(tag)->GetComponent<Engine::Text>()->Content();
    }
};

TEST_F(BossSkillPanelTest, AttacksGetNoRowAndTheLastRowHasNoSeparatorOnEveryRefresh)
{
    const auto panel = std::dynamic_pointer_cast<UIBattleBossSkillPanel>(Open(kBossPanel));
    WriteSkills();
    const auto boss = BossWith({Skill(1), Skill(2), Skill(3), Skill(4)});
    // SkillIcon 0 names no picture.
    Testing::LogWatch::Current().Expect("找不到资源ID");
    // The second round meets rows that already exist. It must fill them again instead of adding
    // three more, and must still leave only the last one without a separator.
    for (int refresh = 0; refresh < 2; ++refresh) {
        panel->Refresh(boss.get());
        // Fatal on a mismatch, because the loop below indexes three rows.
        ASSERT_EQ(panel->ShownRowCount(), 3u);

        // Skill 1 is an attack and has no entry, so row 0 belongs to skill 2. The separator is
        // missing only on the last row.
        const struct {
            const char* name;
            const char* info;
            bool passive;
            bool line;
        } rows[] = {{"Skill2", "Hits 2 times", false, true},
                    {"Skill3", "Hits 3 times", true, true},
                    {"Skill4", "Hits 4 times", false, false}};

        for (std::size_t i = 0; i < 3; ++i) {
            const auto& row = *panel->Rows()[i];
            EXPECT_TRUE(row.IsShow()) << i;
            EXPECT_EQ(Text(row, "SkillName"), rows[i].name) << refresh;
            EXPECT_EQ(Text(row, "SkillInfo"), rows[i].info);
            EXPECT_EQ(row.GetBindObject("PassiveTypeIcon")->ActiveSelf(), rows[i].passive) << i;
            EXPECT_EQ(row.GetBindObject("PositiveTypeIcon")->ActiveSelf(), !rows[i].passive) << i;
            EXPECT_EQ(row.GetBindObject("Line")->ActiveSelf(), rows[i].line) << i;
        }
        EXPECT_EQ(panel->Rows().size(), 3u) << "no stray rows on a second refresh";
    }
}

TEST_F(BossSkillPanelTest, ThePanelHidesWithoutABattleOrWithoutSkillsAndItsBackgroundClosesIt)
{
    const auto panel = std::dynamic_pointer_cast<UIBattleBossSkillPanel>(Open(kBossPanel));
    const auto plain = Monster(1, 1);
    // This monster comes straight from Monster() and has no skill agent, so the refresh itself
    // hides the panel, without waiting for a frame.
    panel->Refresh(plain.get());
    EXPECT_FALSE(panel->IsShow()) << "no skill agent";

    // Shown again by hand, the panel finds on its next frame that no battle is running and hides
    // once more.
    panel->Show();
    Step(1.0f / 60.0f);
    EXPECT_FALSE(panel->IsShow()) << "no turn-based battle runs";

    int closed = 0;
    // Listening starts only after the two earlier hides, so the count covers nothing but the
    // click.
    EventManager::Instance().AddEventListener(
        EventDefine::OnCloseBossSkillPanel,
        EventManager::EventDelegate::FromClosure([&closed](const EventManager::EventArgs*) { ++closed; }));
    panel->Show();
    // The click follows Show with no frame in between. A step would hide the panel for want of a
    // battle, and the check could not tell that from the click.
    panel->OnClickBtn("ClickBG", panel->GetBindObject("ClickBG"));
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(closed, 1);
}

} // namespace
