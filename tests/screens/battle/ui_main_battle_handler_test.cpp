/*
 * Drives the battle HUD through its public calls, through events and through a tap, and reads the
 * result from the nodes and texts bound to its tags. The fixture opens the HUD for each test and
 * keeps a shared pointer to it, so it can still be questioned after it has closed. Most player
 * data comes from a test user, whose heroes fill both the card stage and the skill panel in the
 * same order. Tests that close or replace something run a frame before they look for what should
 * be gone.
 */
#include "battle_hud_fixture.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "screens/battle/ui_battle_actor_item_handler.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_skill_panel_handler.h"
#include "screens/battle/ui_battle_skill_show_handler.h"
#include "screens/battle/ui_card_stage.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"

namespace {

using HudTesting::HudTest;

class BattleHud : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hud = std::dynamic_pointer_cast<UIMainBattleHandler>(Open(HudTesting::kHud));
        ASSERT_NE(hud, nullptr);
    }

    void TearDown() override
    {
        // The fixture's own reference goes first, so that it does not keep the HUD alive while the
        // base class takes its surroundings down.
        hud.reset();
        HudTest::TearDown();
    }

    std::string TextOf(const std::string& tag) const
    {
        const auto text = hud->GetComByTag<Engine::Text>(tag);
        return text ? text->Content() : "<none>";
    }

    // Reads the node's own switch and not that of its parents. An unbound tag reads as inactive.
    bool Active(const std::string& tag) const
    {
        const auto node = hud->GetBindObject(tag);
        return node && node->ActiveSelf();
    }

    std::shared_ptr<UIMainBattleHandler> hud;
};

TEST_F(BattleHud, OpensInvisibleWithItsInnerScreensAndTheSkillShowScreen)
{
    // The HUD is open at this point but fully transparent; its parts are present and can be
    // examined all the same.
    EXPECT_FLOAT_EQ(hud->GetUIObject()->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_FALSE(Active("SkillInfoPanel"));
    EXPECT_FALSE(Active("StageTurnBasedUIPanel"));
    EXPECT_FALSE(Active("CountdownText"));
    ASSERT_NE(hud->CardStage(), nullptr);
    ASSERT_NE(hud->SkillPanel(), nullptr);
    // The template item and one clone for each hero a team can hold.
    EXPECT_EQ(hud->SkillPanel()->ActorButtonList().size(), 6u);
    EXPECT_TRUE(hud->EmissviePanel());
    ASSERT_NE(hud->SkillShowScreen(), nullptr);
    EXPECT_EQ(hud->SkillShowScreen()->SelfUIType(), HudTesting::kSkillShow);
    EXPECT_EQ(TextOf("SpeedText"), "x1");
    // Outside a stage that allows automatic skills the auto button is dimmed.
    EXPECT_FLOAT_EQ(hud->GetBindObject("AutoButton")->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.2f);
    EXPECT_FALSE(Active("AutoActivate"));
}

TEST_F(BattleHud, ATeamOfThreeGetsThreeCardsAndThreeOfSixItems)
{
    Testing::LogWatch::Current().Expect("资源ID无效");
    Testing::LogWatch::Current().Expect("该资源没有Sprite");
    hud->SetUser(User(3));
    ASSERT_EQ(hud->CardStage()->Cards().size(), 3u);
    const auto& items = hud->SkillPanel()->ActorButtonList();
    // The list keeps its six items whatever the team size. With three heroes, items 0 to 2 are
    // shown and owned in team order, and items 3 to 5 are hidden without an owner.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->IsShow(), i < 3) << "item " << i;
        EXPECT_EQ(items[i]->OwnerActor(), i < 3 ? user->BattleHeroList[i] : nullptr) << "item " << i;
        if (i < 3) {
            // Looking a card up by its hero must lead to the card at that hero's place in the
            // team.
            EXPECT_EQ(hud->GetUICard(user->BattleHeroList[i]), hud->CardStage()->Cards()[i].second->CardTransform());
        }
    }
}

TEST_F(BattleHud, SpDisplayFollowsThePlayerUntilTheHudCloses)
{
    Testing::LogWatch::Current().Expect("资源ID无效");
    Testing::LogWatch::Current().Expect("该资源没有Sprite");
    hud->SetUser(User(1));
    // The same user is handed over a second time, so that a listener added again without removing
    // the earlier one would show in the count below.
    hud->SetUser(user);

    // The current value is shown in thousandths without trailing zeros: 1500 reads "1.5" and 2000
    // reads "2". The maximum is written undivided, as "5000".
    const struct {
        std::int32_t sp;
        const char* shown;
    } cases[] = {{1500, "1.5"}, {0, "0"}, {2000, "2"}, {1234, "1.234"}};

    for (const auto& c : cases) {
        // No frame is run between the change and the check, so the text has to be updated by the
        // change message itself.
        user->SetSpValue(c.sp);
        EXPECT_EQ(TextOf("CurrentSP"), c.shown) << c.sp;
        EXPECT_EQ(TextOf("MaxSpText"), "5000");
    }
    // The HUD and its skill panel each listen once, however often the user was set.
    EXPECT_EQ(user->SpChangeMessage.Count(), 2u);
    // The fixture still holds the HUD, so the listeners must be removed by closing it and not by
    // its destruction.
    hud->Close();
    Frame();
    EXPECT_EQ(user->SpChangeMessage.Count(), 0u);
}

TEST_F(BattleHud, ClosingTheHudLeavesNoListenerOrScreenOfItsOwnBehind)
{
    hud->SetUser(User(2));
    for (const std::int32_t id :
         {EventDefine::OnClickActorCard, EventDefine::OnShowBossDetailInfo, EventDefine::OnCloseBossSkillPanel}) {
        EXPECT_EQ(EventManager::Instance().ListenerCount(id), 1u) << id;
    }
    hud->Close();
    Frame();
    for (const std::int32_t id :
         {EventDefine::OnClickActorCard, EventDefine::OnShowBossDetailInfo, EventDefine::OnCloseBossSkillPanel}) {
        EXPECT_EQ(EventManager::Instance().ListenerCount(id), 0u) << id;
    }
    EXPECT_EQ(Manager().GetUI(eUIType::Battle), nullptr);
    // The HUD no longer appears in the manager, but the fixture's pointer still reaches its card
    // stage. Closing has to pass down from the HUD to the stage and on to each card.
    EXPECT_TRUE(hud->CardStage()->IsClose());
    for (const auto& entry : hud->CardStage()->Cards()) {
        EXPECT_TRUE(entry.second->IsClose());
    }
}

TEST_F(BattleHud, CountdownRoundsUpAndTurnTextIsEmptyBeforeTheFirstTurn)
{
    // Milliseconds are rounded up to whole seconds: 4001 still shows "5" and 4000 shows "4". With
    // 1 ms left the text is "1", so "0" appears when the time is used up.
    const struct {
        std::int32_t ms;
        const char* shown;
    } countdowns[] = {{5000, "5"}, {4001, "5"}, {4000, "4"}, {1, "1"}, {0, "0"}};

    for (const auto& c : countdowns) {
        hud->SetCountdownText(c.ms);
        EXPECT_EQ(TextOf("CountdownText"), c.shown) << c.ms;
    }

    // The call takes the number of waves before the current wave, while the expected texts are
    // listed the other way round. The row {0, 3, 1} therefore shows wave "1" of "3", and turn 0
    // leaves the turn text empty.
    const struct {
        std::int32_t turn, waveMax, waveIndex;
        const char *turnText, *current, *max;
    } turns[] = {{0, 3, 1, "", "1", "3"}, {1, 3, 1, "1", "1", "3"}, {12, 2, 2, "12", "2", "2"}};

    for (const auto& c : turns) {
        hud->SetTurnCountText(c.turn, c.waveMax, c.waveIndex);
        EXPECT_EQ(TextOf("TurnCountText"), c.turnText) << c.turn;
        EXPECT_EQ(TextOf("CurrentMonsterBatch"), c.current);
        EXPECT_EQ(TextOf("MaxMonsterBatch"), c.max);
    }
}

TEST_F(BattleHud, PartsSwitchOneByOneAndUnknownPartsAreLogged)
{
    const struct {
        ShowHideType type;
        const char* tag;
    } parts[] = {{ShowHideType::PlayerSP, "PowerPanel"},     {ShowHideType::PlayerHeadIcon, "heroButton"},
                 {ShowHideType::Countdown, "CountdownText"}, {ShowHideType::TurnCount, "TurnCountTextSymbol"},
                 {ShowHideType::RoundZone, "RoundZone"},     {ShowHideType::Joystick, "Joystick"}};

    for (const auto& c : parts) {
        // Each part is switched off and on again. The second check also proves that the tag is
        // bound, since an unbound one would pass the first.
        hud->SetFunctionPanelVisible(c.type, false);
        EXPECT_FALSE(Active(c.tag)) << c.tag;
        hud->SetFunctionPanelVisible(c.type, true);
        EXPECT_TRUE(Active(c.tag)) << c.tag;
    }
    // These two parts are inner screens and not single nodes, so their own shown state is read in
    // place of a tag.
    hud->SetFunctionPanelVisible(ShowHideType::Skill, false);
    EXPECT_FALSE(hud->SkillPanel()->IsShow());
    hud->SetFunctionPanelVisible(ShowHideType::CardStage, false);
    EXPECT_FALSE(hud->CardStage()->IsShow());

    // This type is accepted without a message, which the count of 0 confirms before the
    // unsupported types are tried.
    hud->SetFunctionPanelVisible(ShowHideType::CardPanel, false);
    EXPECT_EQ(Testing::LogWatch::Current().Count("枚举没有对应的处理函数"), 0);
    // The message ends with the name of the enumerator. It is announced before the call that logs
    // it.
    Testing::LogWatch::Current().Expect("枚举没有对应的处理函数，请检查！枚举类型是：All");
    Testing::LogWatch::Current().Expect("枚举没有对应的处理函数，请检查！枚举类型是：QuitButton");
    hud->SetFunctionPanelVisible(ShowHideType::All, false);
    hud->SetFunctionPanelVisible(ShowHideType::QuitButton, false);
    EXPECT_EQ(Testing::LogWatch::Current().Count("枚举没有对应的处理函数"), 2);
    // The loop left this part switched on. Asking to hide All is logged as unsupported and must
    // not hide it.
    EXPECT_TRUE(Active("PowerPanel"));
}

TEST_F(BattleHud, TargetSelectionMasksWhatTheSkillCannotChoose)
{
    Testing::LogWatch::Current().Expect("资源ID无效");
    Testing::LogWatch::Current().Expect("该资源没有Sprite");
    hud->SetUser(User(2));
    // Fetches the card and its mask anew at each call and takes the first card as the sample for
    // the stage.
    const auto cardMasked = [&] {
        const auto card = hud->CardStage()->Cards().front().second;
        const auto mask = card->GetBindObject("ActorCardMask");
        return mask && mask->ActiveSelf();
    };

    // Targets on the player's own side (Self, Teamer, Us) switch on the top mask, and Enemy masks
    // the cards instead. Types that allow both sides mask neither, and so does a value outside the
    // listed types, such as 9.
    const struct {
        ESkillTargetFirstType type;
        bool top, cards;
    } cases[] = {
        {ESkillTargetFirstType::None, false, false},  {ESkillTargetFirstType::Self, true, false},
        {ESkillTargetFirstType::Teamer, true, false}, {ESkillTargetFirstType::Us, true, false},
        {ESkillTargetFirstType::Enemy, false, true},  {ESkillTargetFirstType::SelfAndEnemy, false, false},
        {ESkillTargetFirstType::All, false, false},   {static_cast<ESkillTargetFirstType>(9), false, false},
    };

    for (const auto& c : cases) {
        hud->OnTurnBattleSelectTargetStart(c.type);
        EXPECT_EQ(Active("TopMask"), c.top) << static_cast<int>(c.type);
        EXPECT_EQ(cardMasked(), c.cards) << static_cast<int>(c.type);
        // The blood mask comes on for each type in the table, None included. The node is kept so
        // that the same mask can be checked after the selection ends.
        const auto blood = hud->SkillPanel()->ActorButtonList().front()->GetBindObject("BloodMask");
        EXPECT_TRUE(blood->ActiveSelf());
        // The end call takes no type and has to clear whatever the start switched on. This also
        // lets the next row begin without masks.
        hud->OnTurnBattleSelectTargetEnd();
        EXPECT_FALSE(Active("TopMask"));
        EXPECT_FALSE(Active("BottomMask"));
        EXPECT_FALSE(cardMasked());
        EXPECT_FALSE(blood->ActiveSelf());
    }
}

TEST_F(BattleHud, SkillInfoPopupShowsTheFormattedDescriptionAtTheItem)
{
    auto row = std::make_shared<CSVSkill>();
    row->SetSkillInfo("造成{0}点伤害，持续{1}回合");
    // The entries replace the numbered placeholders by position: "120" goes to {0} and "2" to {1}.
    row->SkillInfoNum = {"120", "2"};
    const auto anchor = Engine::Node::Create("Item", hud->GetUIObject());
    anchor->SetPosition(glm::vec3(321.0f, 5.0f, 0.0f));
    // The row built here sets no picture. The failed load of asset 0 is logged, but the popup must
    // still open with its text.
    Testing::LogWatch::Current().Expect("找不到资源ID = 0");
    Testing::LogWatch::Current().Expect("_sprite is null! assetId : 0");
    // The data is a list that starts with a command word, followed by the node to appear at and
    // the skill row to describe.
    hud->SetUIData({Engine::Value("ShowSkillInfo"), Engine::Value(anchor), Engine::Value::FromObject(row)});
    EXPECT_TRUE(Active("SkillInfoPanel"));
    EXPECT_EQ(TextOf("SkillInfoText"), "造成120点伤害，持续2回合");
    EXPECT_FLOAT_EQ(hud->GetBindObject("SkillInfoPanel")->Position().x, 321.0f);

    hud->SetUIData({Engine::Value("HideSkillInfo")});
    EXPECT_FALSE(Active("SkillInfoPanel"));
    // An unknown command is passed over with no message announced for it, while an empty list is
    // reported. Neither may reopen the popup.
    hud->SetUIData({Engine::Value("Other")});
    Testing::LogWatch::Current().Expect("错误的参数，请检查！");
    hud->SetUIData({});
    EXPECT_FALSE(Active("SkillInfoPanel"));
}

TEST_F(BattleHud, ACardEventMovesTheDetailAnchorOnlyWithItsCard)
{
    hud->SetUser(User(1));
    const auto anchor = hud->GetBindObject("BattleDetailInfoAnchor");
    const auto card = Engine::Node::Create("Card", hud->GetUIObject());
    card->SetPosition(glm::vec3(200.0f, 0.0f, 0.0f));
    const glm::vec3 before = anchor->Position();
    const auto actor = Engine::Value::FromObject(user->BattleHeroList[0]->shared_from_this());

    // The event needs both an actor and a card. With either one empty the anchor must stay where
    // it was.
    EventManager::Instance().NotifyEvent(EventDefine::OnClickActorCard, {actor, Engine::Value()});
    EventManager::Instance().NotifyEvent(EventDefine::OnClickActorCard, {Engine::Value(), Engine::Value(card)});
    EXPECT_FLOAT_EQ(anchor->Position().x, before.x);
    EventManager::Instance().NotifyEvent(EventDefine::OnClickActorCard, {actor, Engine::Value(card)});
    EXPECT_FLOAT_EQ(anchor->Position().x, 200.0f);
    // The anchor follows the card sideways and keeps its own height.
    EXPECT_FLOAT_EQ(anchor->Position().y, before.y);
}

TEST_F(BattleHud, ATapOnACardPutsTheDetailAnchorOverIt)
{
    hud->SetUser(User(3));
    // This panel is inactive when the HUD opens, so it is switched on, and given a frame, before
    // the card's position is read and tapped.
    hud->SetStageTurnBasedUIPanelActive(true);
    Frame();
    const auto card = hud->CardStage()->Cards()[2].second;
    const glm::vec3 at = card->GetBindObject("SelfButton")->Position();
    // Node positions and Click count from different origins, and the subtraction turns one into
    // the other: a button at (700, 100) is clicked at (33, -275).
    Click(glm::vec2(at.x, at.y) - glm::vec2(667.0f, 375.0f));
    // Unlike the test above, no event is sent by hand: the tap has to travel through the card's
    // button to the HUD. The anchor lines up with the card's root node, not with the button that
    // was hit.
    EXPECT_FLOAT_EQ(hud->GetBindObject("BattleDetailInfoAnchor")->Position().x, card->GetUIObject()->Position().x);
}

TEST_F(BattleHud, CommonSkillShowReplacesItsObjectBehindTheHud)
{
    hud->CommonSkillShowEvent(HudTesting::kPlainArt, true);
    // As the first child the object comes before its siblings, which places it behind the rest of
    // the HUD.
    const auto first = hud->GetUIObject()->Child(0);
    EXPECT_EQ(first->Name(), "Screen7001");
    hud->CommonSkillShowEvent(HudTesting::kPlainArt, true);
    Frame();
    // The second call uses the same id, yet it must build a new object and drop the old one.
    EXPECT_FALSE(first);
    // With false the object is taken away and none is made, even though an id is passed. Another
    // node is then the first child.
    hud->CommonSkillShowEvent(HudTesting::kPlainArt, false);
    Frame();
    EXPECT_NE(hud->GetUIObject()->Child(0)->Name(), "Screen7001");
}

TEST_F(BattleHud, SkillShowScreenDrawsTheBlackMaskOnlyWhenAsked)
{
    const auto show = hud->SkillShowScreen();
    const auto background = show->GetComByTag<Engine::Image>("ImageBg");
    show->SetResPre(HudTesting::kPlainArt, true, 0.25f);
    EXPECT_TRUE(background->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(background->Color().w, 0.25f);
    EXPECT_TRUE(show->ShowObject());
    const auto first = show->ShowObject();
    // Without the mask the background is switched off and the opacity passed along is ignored: it
    // stays at 0.25 and does not become 1. The shown object is replaced all the same.
    show->SetResPre(HudTesting::kPlainArt, false, 1.0f);
    EXPECT_FALSE(background->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(background->Color().w, 0.25f);
    Frame();
    EXPECT_FALSE(first);
}

} // namespace
