/*
 * Checks small battle widgets without opening the whole HUD. The SP pips, the skill button and the
 * settings toggles are built by hand on bare nodes, with their fields filled in directly. The
 * objective row is opened from a JSON template instead, because it finds its parts by tag, and
 * frames are run to follow its delayed effect.
 */
#include "core/preferences/data_manager.h"
#include "engine/base/html_colour.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/shader.h"
#include "engine/scene/world.h"
#include "screens/battle/ui_battle_setting_behaviour.h"
#include "screens/battle/ui_battle_widgets.h"
#include "screens/hud_fixture.h"
#include "ui/widgets/widget_frames.h"

namespace {

TEST(BattleWidgets, SpPipsFillTheirTenThousandsOfSp)
{
    Testing::WidgetWorld world;

    // A pip shows the part of the SP above id * 10000, divided by 10000 and held between 0 and 1.
    // With 25000 SP, pip 2 has 5000 left and is half full, while pip 3 has nothing left and is
    // empty.
    const struct {
        int id;
        int sp;
        float fill;
    } cases[] = {{0, 25000, 1.0f}, {1, 25000, 1.0f}, {2, 25000, 0.5f}, {3, 25000, 0.0f}, {0, 0, 0.0f}, {0, 1, 0.0001f}};

    for (const auto& c : cases) {
        const auto node = Engine::Node::Create("Pip");
        const auto pip = node->AddComponent<UIBattleSPSingle>();
        pip->image = node->AddComponent<Engine::Image>();
        pip->id = c.id;
        pip->SetImageFill(c.sp);
        EXPECT_FLOAT_EQ(pip->image->FillAmount(), c.fill) << c.id << " " << c.sp;
    }
}

TEST(BattleWidgets, ASkillButtonIsDisabledWithoutSpUnlessInDoubleHit)
{
    Testing::WidgetWorld world;
    const auto node = Engine::Node::Create("Skill");
    const auto button = node->AddComponent<UIBattleSkillBehaviour>();
    button->skillImage = node->AddComponent<Engine::Image>();
    // Grey rather than white, so that both the change to white in double hit and the return to the
    // first colour can be seen.
    button->skillImage->SetColor(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    button->disableImageObj = Engine::Node::Create("Disabled", node);
    button->twoHitImageObj = Engine::Node::Create("TwoHit", node);
    // Hidden by hand, so that seeing it later shows that the button turned it on.
    button->twoHitImageObj->SetActive(false);
    // The button takes type 2, and later calls that carry another type must leave it alone.
    button->Init(2);
    EXPECT_TRUE(button->disableImageObj->ActiveSelf()) << "no SP";

    button->SetSpCount(1);
    EXPECT_FALSE(button->disableImageObj->ActiveSelf());
    // The SP goes back to 0 first, so only the double hit can explain why the disabled image stays
    // off.
    button->SetSpCount(0);
    button->SetImageEnable(2, UIBattleSkillBehaviour::TwoHitImage, true);
    EXPECT_TRUE(button->twoHitImageObj->ActiveSelf());
    EXPECT_FALSE(button->disableImageObj->ActiveSelf()) << "double hit needs no SP";
    EXPECT_EQ(button->skillImage->Color(), glm::vec4(1.0f));
    button->SetImageEnable(3, UIBattleSkillBehaviour::TwoHitImage, false);
    EXPECT_TRUE(button->twoHitImageObj->ActiveSelf()) << "another button's type changes nothing";
    // The SP is still 0, so ending the double hit brings the disabled image back along with the
    // old colour.
    button->SetImageEnable(2, UIBattleSkillBehaviour::TwoHitImage, false);
    EXPECT_TRUE(button->disableImageObj->ActiveSelf());
    EXPECT_EQ(button->skillImage->Color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(BattleWidgets, TheHdrToggleStartsFromTheTierAndSwitchesIt)
{
    Testing::WidgetWorld world;
    // The tier is a global setting, kept here and put back at the end for the tests that follow.
    const Engine::GraphicsTier before = Engine::CurrentGraphicsTier();
    Engine::SetGraphicsTier(Engine::GraphicsTier::Tier3);
    const auto node = Engine::Node::Create("Settings");
    const auto settings = node->AddComponent<UIBattleSettingBehaviour>();
    settings->hdrToggle = Engine::Node::Create("Hdr", node)->AddComponent<Engine::Toggle>();
    settings->bloomToggle = Engine::Node::Create("Bloom", node)->AddComponent<Engine::Toggle>();
    // Starts from off, so that finding the toggle on after the first frame shows that it was set
    // from Tier3.
    settings->hdrToggle->SetIsOn(false, false);
    Testing::WidgetWorld::Frame(1.0 / 60.0);
    EXPECT_TRUE(settings->hdrToggle->IsOn());

    settings->hdrToggle->SetIsOn(false);
    EXPECT_EQ(Engine::CurrentGraphicsTier(), Engine::GraphicsTier::Tier1);
    // Switching back on gives Tier2, not the Tier3 that the test began with.
    settings->hdrToggle->SetIsOn(true);
    EXPECT_EQ(Engine::CurrentGraphicsTier(), Engine::GraphicsTier::Tier2);
    settings->bloomToggle->SetIsOn(false);
    EXPECT_FALSE(settings->bloom);
    EXPECT_EQ(Engine::CurrentGraphicsTier(), Engine::GraphicsTier::Tier2) << "bloom changes no rendering state";
    Engine::SetGraphicsTier(before);
}

// Gives these tests a suite name of their own, as gtest names the suite after the fixture class.
class ObjectiveRowTest : public Testing::HudTest {};

TEST_F(ObjectiveRowTest, AMetObjectivePlaysItsEffectThenTurnsActive)
{
    const std::string children = "[" + Node("Text", R"(, {"type": "Text"})") + "," + Node("Icon") + "," + Node("Bg") +
                                 "," + Node("Effect") + "]";
    Templates(
        {{5301,
          Screen("Objective", "UIBattleTarget",
                 R"(, "bindObjectList": [{"tag": "TargetText", "path": "Text"}, {"tag": "ActivICon", "path": "Icon"},
                                {"tag": "ActiveBg", "path": "Bg"}, {"tag": "Effect1", "path": "Effect"}])",
                 children)}});
    MakeUIRoot();
    const auto row = std::dynamic_pointer_cast<UIBattleTarget>(Open(5301));
    const auto icon = row->GetBindObject("ActivICon");
    const auto effect = row->GetBindObject("Effect1");
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FALSE(effect->ActiveSelf());
    // No tag for a second text is bound in this template, so the call has nothing to write to and
    // must still return normally.
    row->SetSecondText("ignored without its text");

    row->SetActiveState(true, 1.0f);
    // The delay is 1 s. The checks fall at 0.9 s, before it ends, at 1.1 s, when the effect is on
    // but the icon is not, and at 1.6 s, after the further 0.5 s.
    Seconds(0.9f, 0.1f);
    EXPECT_FALSE(effect->ActiveSelf());
    Seconds(0.2f, 0.1f);
    EXPECT_TRUE(effect->ActiveSelf()) << "the effect restarts after the delay";
    EXPECT_FALSE(icon->ActiveSelf());
    Seconds(0.5f, 0.1f);
    EXPECT_TRUE(icon->ActiveSelf()) << "0.5 s later the row is active";
    EXPECT_EQ(row->GetBindObject("TargetText")->GetComponent<Engine::Text>()->Color(),
              Engine::ParseHtmlColour("#D69A36").value());

    // The same delay is passed, but no frame runs before the check: turning the row off does not
    // wait.
    row->SetActiveState(false, 1.0f);
    EXPECT_FALSE(icon->ActiveSelf()) << "inactive at once";
}

} // namespace
