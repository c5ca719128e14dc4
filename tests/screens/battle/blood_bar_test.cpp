/*
 * Opens blood bars from screen templates built as text, hands each one a monster as its data, and
 * then changes the monster and steps frames to see how the bar follows. The fixture writes the
 * table and templates and makes the UI root; the tests then read sliders, gradients, counter text
 * and charge pips back through the bar's bound objects. Some tests open a bar directly, others let
 * the monster open its own through ShowBloodBar. Because bars react during a frame, most checks
 * come after a Step, and messages a test provokes are announced to the log watch beforehand.
 */
#include "actor/action/state_agent.h"
#include "battle/combat/battle_skill.h"
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/skill_table.h"
#include "engine/base/html_colour.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "screens/battle/ui_base_blood_bar.h"
#include "screens/battle/ui_battle_widgets.h"
#include "screens/hud_fixture.h"
#include "ui/widgets/ui_gradient.h"

namespace {

constexpr int kEnemyBar = 22150;
constexpr int kBossBar = 22173;
constexpr int kValueBar = 22134;
// Tolerance of one step of an 8-bit colour channel, about 0.0039, so rounding in the gradient does
// not fail a comparison.
constexpr float kColourStep = 1.0f / 255.0f;

class BloodBarTest : public Testing::HudTest {
protected:
    // The base fixture is set up first because the table, the templates and the UI root all go
    // through what it provides. The root comes last, when everything a bar needs is registered.
    void SetUp() override
    {
        HudTest::SetUp();
        folders.WriteTable(CSVCounterType::kSpec, Csv(CSVCounterType::kSpec, {{{"ID", "0"}}}));
        // The bar backgrounds name sprites of an atlas the test has not got.
        Testing::LogWatch::Current().Expect("找不到资源ID = 40014");
        // The enemy and the boss bar share one layout and differ only in the handler class. Both
        // trail at 500 thousandths, which is half of the full bar a second. The value bar needs no
        // more than one bound image.
        Templates({{kEnemyBar, Bar("UINewEnemyBloodBar", 500)},
                   {kBossBar, Bar("UIMultiLayerBloodBar", 500)},
                   {kValueBar,
                    Screen("Value", "UIActorValueBar", R"(, "bindObjectList": [{"tag": "Foreground", "path": "Fill"}])",
                           "[" + Node("Fill", R"(, {"type": "Image"})") + "]")}});
        MakeUIRoot();
    }

    /// A bar whose second bar trails at `effectSpeed` thousandths a second, with three gradients, a counter text,
    /// the buff row and a charge pip template.
    static std::string Bar(const std::string& handler, int effectSpeed)
    {
        // Builds a slider whose fillRect refers to its own child by path, so "First" points at
        // "First/Fill". With ownImage the slider node itself also gets an image and a gradient,
        // which act as the background behind the fill.
        const auto slider = [](const std::string& name, bool ownImage) {
            const std::string fill = Node("Fill", R"(, {"type": "Image"}, {"type": "UI.UIGradient"})");
            const std::string own = ownImage ? R"(, {"type": "Image"}, {"type": "UI.UIGradient"})" : "";
            return Node(name,
                        own + R"(, {"type": "Slider", "fillRect": {"$ref": ")" + name +
                            R"(/Fill", "component": "RectTransform"}})",
                        "[" + fill + "]");
        };
        const std::string pip =
            Inner("Pip", "UIBattleChargeSkillItem",
                  "[" + Bind("ActivateImage", "On") + "," + Bind("EffectUI3DModel", "Effect") + "]",
                  "[" + Node("On") + "," + Node("Effect", R"(, {"type": "UIEffectBind"})") + "]", false);
        // Only the second slider has a background of its own, which makes three gradients in all:
        // the two fills and that background.
        const std::string children = "[" + slider("Second", true) + "," + slider("First", false) + "," +
                                     Node("Count", R"(, {"type": "Text"})") + "," + BuffRow() + "," +
                                     Node("Counter", R"(, {"type": "Image"})") + "," +
                                     Node("Anchor", "", "[" + Node("Grid") + "," + pip + "]", false) + "]";
        // The paths must follow the node names in children, nesting included: the pip is found as
        // "Anchor/Pip" because it sits below Anchor. Renaming a node means changing its path here
        // too.
        const std::string binds = "[" + Bind("FirstBarSlider", "First") + "," + Bind("SecondBarSlider", "Second") +
                                  "," + Bind("BloodNum", "Count") + "," + Bind("CounterImage", "Counter") + "," +
                                  Bind("BattleBuffPanel", "BuffRow") + "," + Bind("ChargeSkillAnchorPoint", "Anchor") +
                                  "," + Bind("ChargeSkillItemGrid", "Anchor/Grid") + "," +
                                  Bind("ChargeSkillItem", "Anchor/Pip") + "]";
        // rawValue is JSON kept as a string inside JSON, hence the escaped quotes. For a speed of
        // 500 the inner text reads {"Value": 500}.
        return Screen("Bar", handler,
                      R"(, "configList": [{"cfgKey": "EffectSpeed", "type": 0, "rawValue": "{\"Value\": )" +
                          std::to_string(effectSpeed) + R"(}"}], "bindObjectList": )" + binds,
                      children);
    }

    // Makes a monster whose table row has type 1 and the given number of hp layers. The row
    // replaces the one the monster came with, so its other columns stay at their defaults. The
    // cast is unchecked and relies on Monster() giving its actors BattleMonsterData.
    std::shared_ptr<BattleMonster> Boss(int hp, int hpMax, int layers)
    {
        auto boss = Placed(Monster(hp, hpMax));
        auto row = std::make_shared<CSVMonster>();
        row->SetType(1);
        row->SetHpBarNum(layers);
        std::static_pointer_cast<BattleMonsterData>(boss->Data)->TableData = row;
        return boss;
    }

    /// A monster with a root and a state agent, so that its bar can hang over its head.
    std::shared_ptr<BattleMonster> Placed(std::shared_ptr<BattleMonster> monster)
    {
        // The state agent keeps a plain pointer back to the monster that owns it, so it must not
        // be used after the monster is gone.
        monster->TransformAgent = Engine::Node::Create("Monster");
        monster->AgentState = std::make_shared<StateAgent>(monster.get());
        return monster;
    }

    // Fits only types whose handler is a UIBaseBloodBar, since the cast result is used at once.
    // The value bar tests call Open themselves.
    std::shared_ptr<UIBaseBloodBar> OpenBar(int type, const std::shared_ptr<BattleMonster>& owner)
    {
        auto bar = std::dynamic_pointer_cast<UIBaseBloodBar>(Open(type));
        bar->SetUIData(ActorData(owner));
        return bar;
    }

    // With fill the gradient of the moving part is returned, otherwise the one on the slider node,
    // which in this layout exists for the second bar only.
    static Engine::Handle<UI::UIGradient> GradientOf(Engine::Handle<Engine::Slider> slider, bool fill)
    {
        const Engine::Node& node = fill ? slider->fillRect->GetNode() : slider->GetNode();
        return node.GetComponent<UI::UIGradient>();
    }

    // The factor scales all four channels, alpha included. At 0.8 the red of "#e22645" is expected
    // as 226 / 255 * 0.8, about 0.709, and the alpha of an opaque colour as 0.8.
    static void ExpectColours(Engine::Handle<UI::UIGradient> gradient, const char* start, const char* end, float factor,
                              const std::string& what)
    {
        const glm::vec4 s = Engine::ParseHtmlColour(start).value() * factor;
        const glm::vec4 e = Engine::ParseHtmlColour(end).value() * factor;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(gradient->StartColor()[i], s[i], kColourStep) << what << " start " << i;
            EXPECT_NEAR(gradient->EndColor()[i], e[i], kColourStep) << what << " end " << i;
        }
    }

    static std::string CounterOf(const UIBaseBloodBar& bar)
    {
        return bar.GetBindObject("BloodNum")->GetComponent<Engine::Text>()->Content();
    }
};

// A monster opens the bar of its kind with itself as the owner, shows and hides it with its own visibility, shows
// the same bar again instead of opening another, and closes it when it is destroyed.
TEST_F(BloodBarTest, AMonsterOwnsTheBarOfItsKindFromFirstShowToDestruction)
{
    const auto boss = Boss(3000, 3000, 3);
    boss->ShowBloodBar();
    EXPECT_NE(std::dynamic_pointer_cast<UIMultiLayerBloodBar>(boss->mBloodBarUIHandler), nullptr);

    // This monster keeps the row it was made with, and so gets the plain enemy bar where the boss
    // above got the layered one.
    const auto goblin = Placed(Monster(100, 100));
    goblin->ShowBloodBar();
    // The local pointer keeps the handler alive, so that its closed state can still be read after
    // the monster has dropped its own pointer.
    const std::shared_ptr<UIBaseBloodBar> bar = goblin->mBloodBarUIHandler;
    ASSERT_NE(std::dynamic_pointer_cast<UINewEnemyBloodBar>(bar), nullptr);
    EXPECT_TRUE(bar->IsShow());

    goblin->SetIsVisible(false);
    EXPECT_FALSE(bar->IsShow());
    goblin->SetIsVisible(true);
    EXPECT_TRUE(bar->IsShow());
    goblin->HideActorValueBar();
    goblin->ShowBloodBar();
    EXPECT_EQ(goblin->mBloodBarUIHandler, bar) << "the bar that is still open is shown again";
    EXPECT_TRUE(bar->IsShow());

    goblin->DoDestroy();
    EXPECT_TRUE(bar->IsClose());
    EXPECT_EQ(goblin->mBloodBarUIHandler, nullptr);
    boss->DoDestroy();
}

// With 3000 hp in 3 layers, each layer is worth 1000. The expected ratios fit (hp - 1001 *
// (counter - 1)) / 1000: 2500 hp gives (2500 - 2002) / 1000 = 0.498 on x3, and 2000 gives 999 /
// 1000 on x2. Hp exactly on a border therefore counts as a nearly full lower layer, not as an
// empty upper one.
TEST_F(BloodBarTest, ABossBarSplitsItsHpIntoLayersWithACounter)
{
    const auto boss = Boss(3000, 3000, 3);
    const auto bar = OpenBar(kBossBar, boss);

    const struct {
        int hp;
        const char* counter;
        float ratio;
    } cases[] = {{2500, "x3", 0.498f}, {2000, "x2", 0.999f}, {1000, "x1", 1.0f}};

    for (const auto& c : cases) {
        SetHp(*boss, c.hp);
        Step(1.0f / 60.0f);
        EXPECT_EQ(CounterOf(*bar), c.counter) << c.hp;
        EXPECT_NEAR(bar->FirstSlider()->Value(), c.ratio, 1e-5f) << c.hp;
    }
    // The loop ended on the last layer, so the hp goes back to 2000 to look at the colours of
    // layer 2.
    SetHp(*boss, 2000);
    Step(1.0f / 60.0f);
    // Both fills wear the colour pair that SetBarType gives for type 2, the trailing one dimmed to
    // 0.8. The background wears the pair of type 3.
    ExpectColours(GradientOf(bar->FirstSlider(), true), "#e22645", "#e32ce4", 1.0f, "first at layer 2");
    ExpectColours(GradientOf(bar->SecondSlider(), true), "#e22645", "#e32ce4", 0.8f, "second at layer 2");
    ExpectColours(GradientOf(bar->SecondSlider(), false), "#bd1f00", "#efa836", 1.0f, "background at layer 2");
}

TEST_F(BloodBarTest, ABossOfOneLayerShowsHpOverHpMaxAndKeepsItsColours)
{
    // Zero layers must behave like one: the hp is not split, so the ratio is plainly 750 / 1000
    // and no counter is written.
    for (const int layers : {0, 1}) {
        const auto boss = Boss(750, 1000, layers);
        const auto bar = OpenBar(kBossBar, boss);
        // Read before the first frame, because the check is that stepping the bar leaves the
        // template's colour alone.
        const glm::vec4 authored = GradientOf(bar->FirstSlider(), true)->StartColor();
        Step(1.0f / 60.0f);
        EXPECT_NEAR(bar->FirstSlider()->Value(), 0.75f, 1e-6f) << layers;
        EXPECT_EQ(GradientOf(bar->FirstSlider(), true)->StartColor(), authored) << layers;
        EXPECT_EQ(CounterOf(*bar), "") << layers;
        // Closed by hand since the owner lives on, so each round starts with a fresh bar of the
        // same type.
        bar->Close();
    }
}

TEST_F(BloodBarTest, BarTypesColourGradientsAndUnknownTypesTakeTheNpcColours)
{
    // SetBarType is static and works on a gradient alone. The bar and its monster are here only to
    // supply one.
    const auto bar = OpenBar(kEnemyBar, Placed(Monster(1, 1)));
    const auto gradient = GradientOf(bar->FirstSlider(), true);

    // Type 6 expects the same pair as type 5, which covers the fallback for types outside the
    // known range. Type 0 has equal ends and so is a flat colour.
    const struct {
        int type;
        const char* start;
        const char* end;
    } cases[] = {{0, "#4C4C4C", "#4C4C4C"}, {1, "#c737e6", "#3564de"}, {2, "#e22645", "#e32ce4"},
                 {3, "#bd1f00", "#efa836"}, {4, "#d6a406", "#fae560"}, {5, "#199033", "#91e83f"},
                 {6, "#199033", "#91e83f"}};

    // All cases write to one gradient. Each is compared with its own colour times 0.8, so a factor
    // that piled up from case to case would show up as 0.64 on the second one.
    for (const auto& c : cases) {
        UIBaseBloodBar::SetBarType(gradient, c.type, 0.8f);
        ExpectColours(gradient, c.start, c.end, 0.8f, "type " + std::to_string(c.type));
    }
}

// One step of 0.1 s moves the second bar by 0.05. After the hit it stays at 1.0 for the frame that
// notices the damage, then four steps bring it to 0.8 on its way to 0.5. The heal arrives before
// that slide is over.
TEST_F(BloodBarTest, TheSecondBarTrailsDamageAndSnapsOnAHealWithinTheSlide)
{
    const auto monster = Placed(Monster(100, 100));
    const auto bar = OpenBar(kEnemyBar, monster);
    const float dt = 0.1f;
    // A first frame at full hp gives both sliders a settled value of 1.0 to fall from.
    Step(dt);
    SetHp(*monster, 50);
    Step(dt);
    EXPECT_FLOAT_EQ(bar->FirstSlider()->Value(), 0.5f);
    EXPECT_FLOAT_EQ(bar->SecondSlider()->Value(), 1.0f) << "the slide starts on the next frame";
    Seconds(0.4f, dt);
    EXPECT_NEAR(bar->SecondSlider()->Value(), 0.8f, 1e-5f) << "0.5 a second";

    SetHp(*monster, 80);
    Step(dt);
    EXPECT_FLOAT_EQ(bar->FirstSlider()->Value(), 0.8f);
    EXPECT_FLOAT_EQ(bar->SecondSlider()->Value(), 0.5f) << "snapped to the earlier target";
    Step(dt);
    EXPECT_FLOAT_EQ(bar->SecondSlider()->Value(), 0.8f) << "then up to the new ratio at once";
    EXPECT_FALSE(bar->IsPlayingEffect());

    // A change of a thousandth or less moves the first bar only.
    monster->Data->DirectSetAttribute(EAttributeType::HPMax, 100000);
    // Hp and maximum grow together before the next frame, so the ratio stays 0.8 and no slide
    // starts. The following drop to 79950 is a change of only 0.0005.
    SetHp(*monster, 80000);
    Step(dt);
    SetHp(*monster, 79950);
    Step(dt);
    EXPECT_FLOAT_EQ(bar->FirstSlider()->Value(), 0.7995f);
    EXPECT_FALSE(bar->IsPlayingEffect());
}

TEST_F(BloodBarTest, ADeadOwnerClosesItsBarEvenMidSlide)
{
    const auto monster = Placed(Monster(100, 100));
    const auto bar = OpenBar(kEnemyBar, monster);
    SetHp(*monster, 10);
    Step(0.1f);
    // From 1.0 down to 0.1 at half a bar a second the slide takes 1.8 seconds, so it must still
    // run here. Without it the test would not cover the case it is about.
    ASSERT_TRUE(bar->IsPlayingEffect());
    monster->SetDie(true, nullptr, nullptr, false);
    Step(0.1f);
    EXPECT_TRUE(bar->IsClose());
}

TEST_F(BloodBarTest, DataWithoutAnActorIsLoggedAndTheBarStays)
{
    const auto bar = std::dynamic_pointer_cast<UIBaseBloodBar>(Open(kEnemyBar));
    Testing::LogWatch::Current().Expect("错误的参数，传入的ACTOR为空！请检查代码！");
    // The data is not empty but holds a string where the actor should be. The log message has to
    // be announced before this call, which provokes it.
    bar->SetUIData({Engine::Value(std::string("nobody"))});
    // The frame gives the bar its chance to close itself. Unlike the value bar, it stays open
    // without an owner.
    Step(0.1f);
    EXPECT_EQ(bar->Owner(), nullptr);
    EXPECT_FALSE(bar->IsClose());
}

TEST_F(BloodBarTest, AnEnemyBarHangsOverItsMonsterAsTheCameraSeesIt)
{
    const auto eye = Engine::Node::Create("SceneCamera");
    eye->SetPosition(glm::vec3(0.0f, 1.0f, -10.0f));
    // The main camera is global state. It is set before any bar opens and cleared after the last
    // projection, so that no later test finds a camera whose node is gone.
    Global::SetMainCamera(eye->AddComponent<Engine::Camera>());
    std::vector<float> xs;
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        const auto monster = Placed(Monster(10, 10));
        monster->TransformAgent->SetPosition(glm::vec3(x, 0.0f, 0.0f));
        const auto bar = OpenBar(kEnemyBar, monster);
        Step(1.0f / 60.0f);
        // Only x is compared, because the bar hangs above the monster and its height differs from
        // the projected point on purpose.
        xs.push_back(bar->GetUIObject()->Position().x);
        // The overlay canvas lies in screen pixels: the bar's centre is where the camera sees the monster.
        EXPECT_NEAR(xs.back(), Global::MainCamera()->WorldToScreenPoint(glm::vec3(x, 0.0f, 0.0f)).x, 0.5f) << x;
    }
    Global::SetMainCamera({});
    // The camera stands at x = 0, so monsters at -3, 0 and 3 must give rising screen positions
    // with equal gaps.
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    EXPECT_NEAR(xs[1] - xs[0], xs[2] - xs[1], 1e-3f) << "placed symmetrically about the middle";
}

TEST_F(BloodBarTest, AValueBarIsOrangeOffTheHerosSideAndClosesWithoutALivingOwner)
{
    const auto monster = Placed(Monster(10, 10));
    const auto bar = Open(kValueBar);
    bar->SetUIData(ActorData(monster));
    EXPECT_EQ(bar->GetBindObject("Foreground")->GetComponent<Engine::Image>()->Color(),
              glm::vec4(1.0f, 130.0f / 255.0f, 0.0f, 1.0f));
    // A frame with a living owner comes first, to show that the later closing is due to the death
    // and not to the first update.
    Step(1.0f / 60.0f);
    EXPECT_FALSE(bar->IsClose());
    monster->SetDie(true, nullptr, nullptr, false);
    Step(1.0f / 60.0f);
    EXPECT_TRUE(bar->IsClose());

    // With no data at all the value bar logs the missing actor and closes itself on the next
    // frame.
    const auto orphan = Open(kValueBar);
    Testing::LogWatch::Current().Expect("错误的参数，传入的ACTOR为空！请检查代码！");
    orphan->SetUIData({});
    Step(1.0f / 60.0f);
    EXPECT_TRUE(orphan->IsClose());
}

TEST_F(BloodBarTest, ChargePipsLightWithTheChargedTurnsAndGoWithTheCharge)
{
    const auto bar = OpenBar(kEnemyBar, Placed(Monster(10, 10)));
    auto row = std::make_shared<CSVSkill>();
    row->SetChargeTurn(3);
    BattleSkill skill(row, 1);
    bar->ChargeSkillStart(skill);
    ASSERT_EQ(bar->ChargeSkillItems().size(), 3u);
    EXPECT_TRUE(bar->GetBindObject("ChargeSkillAnchorPoint")->ActiveSelf());
    // The turn count is written straight into the skill, so this test covers only how the bar
    // reads it: with 2 of 3 turns charged, pips 0 and 1 are lit and pip 2 stays dark.
    skill.CurChargeTurn = 2;
    bar->UpdateChargeSkillTurn(skill);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bar->ChargeSkillItems()[i]->GetBindObject("ActivateImage")->ActiveSelf(), i < 2) << i;
    }
    // A copy of the list, since the bar empties its own when the charge ends and the closed pips
    // could no longer be reached through it.
    const auto pips = bar->ChargeSkillItems();
    bar->ChargeSkillEnd(skill);
    EXPECT_TRUE(bar->ChargeSkillItems().empty());
    EXPECT_TRUE(pips[0]->IsClose());
    EXPECT_FALSE(bar->GetBindObject("ChargeSkillAnchorPoint")->ActiveSelf());
}

} // namespace

namespace {

// A charging skill of a monster drives the pips of its owner's bar through its charge: a use makes one pip per
// charge turn, each battle turn lights one more, a broken charge takes them away.
TEST_F(BloodBarTest, AChargingSkillDrivesThePipsOfItsOwnersBar)
{
    const auto golem = Placed(Monster(10, 10));
    golem->ShowBloodBar();
    const std::shared_ptr<UIBaseBloodBar> bar = golem->mBloodBarUIHandler;
    ASSERT_NE(bar, nullptr);
    auto row = std::make_shared<CSVSkill>();
    row->SetChargeTurn(2);
    BattleSkill skill(row, 1);
    // The skill reaches the bar through its owner, so the owner is set before the skill is
    // initialised and used. Nothing below calls the bar's charge methods directly.
    skill.ActorBelong = golem.get();
    skill.Init();
    ASSERT_TRUE(skill.IsChargeSkill);

    skill.OnSkillUse();
    ASSERT_EQ(bar->ChargeSkillItems().size(), 2u);
    // One turn start after the use lights the first of the two pips, so a fresh charge begins with
    // none counted.
    skill.OnBattleTurnStart();
    EXPECT_TRUE(bar->ChargeSkillItems()[0]->GetBindObject("ActivateImage")->ActiveSelf());
    EXPECT_FALSE(bar->ChargeSkillItems()[1]->GetBindObject("ActivateImage")->ActiveSelf());
    skill.OnBreakOff();
    EXPECT_TRUE(bar->ChargeSkillItems().empty());
    // A bar and its monster hold each other until the monster is destroyed.
    golem->DoDestroy();
}

} // namespace
