/*
 * Covers choosing a target from a list of actors and the skill buttons of the battle HUD. The
 * target tests open the selection screen on its own, give it actors wrapped as values and read
 * back the items it made. The skill tests open the whole HUD and reach the items through its skill
 * panel, changing the user's points or the battle phase and checking how the items respond. Both
 * parts rely on items standing in the same order as the actors given.
 */
#include "battle_hud_fixture.h"
#include "engine/canvas/text.h"
#include "screens/battle/ui_battle_actor_item_handler.h"
#include "screens/battle/ui_battle_skill_panel_handler.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "screens/battle/ui_select_target_handler.h"
#include "ui/widgets/nf_button.h"

namespace {

using HudTesting::HudTest;

// Passes shared ownership on, so the actor must already be held by a shared pointer; otherwise
// shared_from_this throws.
Engine::Value ActorValue(BaseActor* actor)
{
    return Engine::Value::FromObject(actor->shared_from_this());
}

class TargetScreen : public HudTest {
protected:
    // Leaves out children without an owner and closed ones, so that just the items made for
    // candidates remain. Their order in the child list is kept, and the tests compare it with the
    // order of the candidates.
    std::vector<std::shared_ptr<UISelectTargetItemHandler>> Items(const UIHandler::Ptr& screen) const
    {
        std::vector<std::shared_ptr<UISelectTargetItemHandler>> items;
        for (const auto& child : screen->ChildUIList()) {
            if (auto item = std::dynamic_pointer_cast<UISelectTargetItemHandler>(child);
                item && item->Owner() != nullptr && !item->IsClose()) {
                items.push_back(item);
            }
        }
        return items;
    }
};

TEST_F(TargetScreen, EachCandidateGetsAButtonBoundByItsIndex)
{
    const UIHandler::Ptr screen = Open(HudTesting::kSelectTarget);
    std::vector<BaseActor*> candidates = {Hero(), Hero(), Hero()};
    for (BaseActor* actor : candidates) {
        actor->ActorType = EActorType::Monster;
    }
    Engine::ValueList list;
    for (BaseActor* actor : candidates) {
        list.push_back(ActorValue(actor));
    }
    // The candidates travel as one parameter that is itself a list, not as one parameter each.
    screen->SetUIData({Engine::Value(list)});
    const auto items = Items(screen);
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->Owner(), candidates[i]);
        EXPECT_TRUE(items[i]->IsShow());
        EXPECT_EQ(screen->GetBindObject("SelectButton" + std::to_string(i)), items[i]->SelectButton()) << i;
    }

    // A candidate that dies loses its item at the next frame; the others stay.
    candidates[1]->SetDie(true, nullptr, nullptr, false);
    Testing::LogWatch::Current().Expect("角色的 AgentState  为空，请检查代码！");
    Frame();
    const auto left = Items(screen);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->Owner(), candidates[0]);
    EXPECT_EQ(left[1]->Owner(), candidates[2]);
}

TEST_F(TargetScreen, DataWithoutCandidatesMakesNoItems)
{
    const UIHandler::Ptr screen = Open(HudTesting::kSelectTarget);
    // Three forms of missing candidates: no parameter, an empty list, and a value that is no list.
    screen->SetUIData({});
    screen->SetUIData({Engine::Value(Engine::ValueList())});
    screen->SetUIData({Engine::Value(3)});
    EXPECT_TRUE(Items(screen).empty());
    // The screen still has a child item at this point, but it must not be visible.
    for (const auto& child : screen->ChildUIList()) {
        EXPECT_FALSE(child->IsShow());
    }

    const auto item = std::dynamic_pointer_cast<UISelectTargetItemHandler>(screen->ChildUIList().front());
    ASSERT_NE(item, nullptr);
    Testing::LogWatch::Current().Expect("错误的参数，传入的ACTOR为空！请检查代码！");
    item->SetUIData({Engine::Value("no actor")});
    EXPECT_EQ(item->Owner(), nullptr);
}

class SkillItems : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hud = std::dynamic_pointer_cast<UIMainBattleHandler>(Open(HudTesting::kHud));
        ASSERT_NE(hud, nullptr);
    }

    void TearDown() override
    {
        hud.reset();
        HudTest::TearDown();
    }

    std::shared_ptr<UIMainBattleHandler> hud;
};

TEST_F(SkillItems, ButtonsAreReadyExactlyWhenTheSpCoversTheCost)
{
    hud->SetUser(User(1));
    const auto item = hud->SkillPanel()->ActorButtonList().front();
    // The cost is changed directly in the skill data. The checks below must follow it without the
    // item being set up again.
    item->SkillData()->useConsume = 2500;
    const auto button = item->ButtonSceneNode()->GetComponent<NFButton>();

    // Points equal to the cost are enough: 2500 makes the button ready and 2499 does not.
    const struct {
        std::int32_t sp;
        bool enough;
    } cases[] = {{2500, true}, {2499, false}, {5000, true}, {0, false}};

    for (const auto& c : cases) {
        user->SetSpValue(c.sp);
        EXPECT_EQ(item->IsCostEnough(), c.enough) << c.sp;
        EXPECT_EQ(button->Interactable(), c.enough) << c.sp;
    }
    // Skill buttons round the cost down, unlike cards.
    item->InitData(user->BattleHeroList[0], item->SkillData());
    EXPECT_EQ(item->GetComByTag<Engine::Text>("CostValue")->Content(), "2");
}

TEST_F(SkillItems, AnItemWithoutHeroOrSkillIsLoggedAndHidden)
{
    const auto item = hud->SkillPanel()->ActorButtonList().front();
    // Shown first, so that the hidden state below has to come from InitData. The same is done
    // before the second call.
    item->Show();
    Testing::LogWatch::Current().Expect("设置技能的拥有者，但是数据为空！");
    // With both missing, the absent hero is the one reported.
    item->InitData(nullptr, nullptr);
    EXPECT_FALSE(item->IsShow());
    item->Show();
    Testing::LogWatch::Current().Expect("尝试设置技能，但是技能为空！");
    item->InitData(Hero(), nullptr);
    EXPECT_FALSE(item->IsShow());
    // The hero was valid this time, but without a skill the item does not take it as its owner.
    EXPECT_EQ(item->OwnerActor(), nullptr);
}

TEST_F(SkillItems, TheSkillPhaseReachesEveryItemAndItemsGiveTheirPlace)
{
    hud->SetUser(User(2));
    hud->OnTurnBattleSkillStart();
    // With a team of two, the phase must also reach the items that have no hero.
    for (const auto& item : hud->SkillPanel()->ActorButtonList()) {
        EXPECT_TRUE(item->IsOnSkill());
    }
    hud->OnTurnBattleSkillEnd();
    for (const auto& item : hud->SkillPanel()->ActorButtonList()) {
        EXPECT_FALSE(item->IsOnSkill());
    }
    EXPECT_EQ(hud->GetSkillUIPos(user->BattleHeroList[1]),
              hud->SkillPanel()->ActorButtonList()[1]->GetUIObject()->Position());
    // A hero outside the team has no item, and the answer is the zero position.
    EXPECT_EQ(hud->GetSkillUIPos(Hero()), glm::vec3(0.0f));
}

} // namespace
