/*
 * Checks the stage of hero cards in battle: what a card shows, how the cards appear, and how they
 * answer taps, hits, death and revival. The fixture opens a stage, InitData adds a card for each
 * hero, and the tests then change a hero or send an event and run frames, since cards pick up a
 * hero's state as they update. The rules for frame sprites and shown cost are static functions and
 * are tested without a stage.
 */
#include "battle_hud_fixture.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_card_stage.h"
#include "ui/tween/tween_graphic.h"

#include <algorithm>
#include <stdexcept>

namespace {

using HudTesting::HudTest;

class CardStage : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        stage = std::dynamic_pointer_cast<UICardStage>(Open(HudTesting::kCardStage));
        ASSERT_NE(stage, nullptr);
    }

    // Lets go of the stage before the base fixture takes the UI down.
    void TearDown() override
    {
        stage.reset();
        HudTest::TearDown();
    }

    // Cards are indexed in the order InitData added them; the index is not checked.
    std::shared_ptr<UIBattleCard> CardOf(int index) const { return stage->Cards()[index].second; }

    static float Alpha(const std::shared_ptr<UIBattleCard>& card)
    {
        return card->GetUIObject()->GetComponent<Engine::CanvasGroup>()->Alpha();
    }

    std::shared_ptr<UICardStage> stage;
};

TEST(BattleCard, FrameAndCostByTheRules)
{
    // Grades outside 1 to 4 have no sprites and give empty names; 1 and 2 share the blue ones.
    const struct {
        std::int32_t grade;
        const char *frame, *plate;
    } grades[] = {{0, "", ""},
                  {1, "BattleCardFrame_Blue", "com_card_bg02_blue"},
                  {2, "BattleCardFrame_Blue", "com_card_bg02_blue"},
                  {3, "BattleCardFrame_Purple", "com_card_bg02_purple"},
                  {4, "BattleCardFrame_Yellow", "com_card_bg02_yellow"},
                  {5, "", ""}};

    for (const auto& c : grades) {
        const auto [frame, plate] = UIBattleCard::FrameSpritesForGrade(c.grade);
        EXPECT_EQ(frame, c.frame) << c.grade;
        EXPECT_EQ(plate, c.plate) << c.grade;
    }

    // Cards round the cost up; 2147483647 must not overflow on the way.
    const struct {
        std::int32_t stored, shown;
    } costs[] = {{2500, 3}, {2000, 2}, {2001, 3}, {1, 1}, {0, 0}, {2147483647, 2147484}};

    // The stored cost is in thousandths: 2000 shows 2, and 2001 already shows 3. Rounding up by
    // first adding 999 in 32 bits would overflow for the largest value.
    for (const auto& c : costs) {
        EXPECT_EQ(UIBattleCard::CostShown(c.stored), c.shown) << c.stored;
    }
}

TEST_F(CardStage, CardsShowLevelAndCostAndOpenInvisible)
{
    stage->InitData(User(2));
    ASSERT_EQ(stage->Cards().size(), 2u);
    user->BattleHeroList[1]->AgentSkill->ActiveSkill->useConsume = 2500;
    // A second InitData adds to the cards already there, so this hero's new card has index 2. The
    // cost was set beforehand so that the card opens with it.
    stage->InitData(std::vector<BaseActor*>{user->BattleHeroList[1]});
    const auto card = CardOf(2);
    EXPECT_EQ(card->GetComByTag<Engine::Text>("SkillCost_txt")->Content(), "3");
    EXPECT_EQ(card->GetComByTag<Engine::Text>("LvTxt")->Content(), "7");
    // A paid use raises the price, and the card follows it as the skill button does.
    user->BattleHeroList[1]->AgentSkill->ActiveSkill->useConsume = 3500;
    Frame();
    EXPECT_EQ(card->GetComByTag<Engine::Text>("SkillCost_txt")->Content(), "4");
    // Cards stay transparent until PlayShowEffect fades them in.
    EXPECT_FLOAT_EQ(Alpha(card), 0.0f);
    // Looked up by the first hero, who has one card; the second hero has two by now.
    EXPECT_EQ(stage->GetUIBattleCard(user->BattleHeroList[0]), CardOf(0));
    EXPECT_EQ(stage->GetUIBattleCard(nullptr), nullptr);
}

TEST_F(CardStage, ACardWithoutAHeroIsLoggedAndStaysEmpty)
{
    Testing::LogWatch::Current().Expect("玩家为空！请检查代码！");
    Testing::LogWatch::Current().Expect("无法获得角色的数据，请检查！");
    BaseActor* const monster = Hero();
    std::static_pointer_cast<BattleHeroData>(monster->Data)->TableData = nullptr;
    // Neither a null actor nor a hero without table data stops the stage from making a card.
    stage->InitData(std::vector<BaseActor*>{nullptr, monster});
    ASSERT_EQ(stage->Cards().size(), 2u);
    EXPECT_EQ(CardOf(0)->OwnerActor(), nullptr);
    EXPECT_EQ(CardOf(1)->SkillData(), nullptr);
    EXPECT_EQ(CardOf(1)->GetComByTag<Engine::Text>("LvTxt")->Content(), "1");
    EXPECT_EQ(Testing::LogWatch::Current().Count("玩家为空"), 1);
    EXPECT_EQ(Testing::LogWatch::Current().Count("无法获得角色的数据"), 1);
}

TEST_F(CardStage, EventsOutsideTheAttackShowTypesThrow)
{
    stage->InitData(User(1));
    BaseActor* const hero = user->BattleHeroList[0];
    // Types 1 and 3 are accepted without playing the card animation, whereas 4 and -1 lie outside
    // the known range.
    for (const std::int32_t type : {1, 3}) {
        stage->OnEvent(hero, type);
        EXPECT_FALSE(CardOf(0)->IsPlayCardAnim()) << type;
    }
    EXPECT_THROW(stage->OnEvent(hero, 4), std::out_of_range);
    EXPECT_THROW(stage->OnEvent(hero, -1), std::out_of_range);
    // This hero has no card on the stage, so the event is ignored.
    EXPECT_NO_THROW(stage->OnEvent(Hero(), 0));
}

TEST_F(CardStage, TheLastCardAlwaysAppearsLastAndTheOthersFollowAtEvenSteps)
{
    stage->Close();
    // The order is random, so several seeds are tried; the rule for the last card must hold for
    // each.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        stage = std::dynamic_pointer_cast<UICardStage>(Open(HudTesting::kCardStage));
        stage->InitData(User(3));
        // Reseeded after InitData, right before the effect draws its order, so that the seed alone
        // decides it.
        Engine::Random::Main().Reseed(seed);
        stage->PlayShowEffect();
        // A card's fade is switched on as it appears; the first appears within the call.
        std::vector<std::pair<int, int>> shown;
        // The limit of 20 frames ends the loop if a card never appears; the size check below then
        // fails.
        for (int frame = 0; frame < 20 && shown.size() < 3; ++frame) {
            for (int i = 0; i < 3; ++i) {
                const bool seen = std::any_of(shown.begin(), shown.end(), [i](const auto& s) { return s.first == i; });
                if (!seen && CardOf(i)->GetUIObject()->GetComponent<TweenUICanvasGroup>()->Enabled()) {
                    shown.emplace_back(i, frame);
                }
            }
            Frame();
        }
        ASSERT_EQ(shown.size(), 3u) << seed;
        EXPECT_EQ(shown.back().first, 2) << seed;
        EXPECT_EQ(shown[0].second, 0) << seed;
        EXPECT_GE(shown[1].second, 3) << seed;
        // If the second card appears at frame 3, for example, the last must appear at frame 6.
        EXPECT_EQ(shown[2].second - shown[1].second, shown[1].second - shown[0].second) << seed;
        stage->Close();
        // One frame between closing this stage and opening the next.
        Frame();
    }
}

TEST_F(CardStage, TappingACardRaisesTheCardEventWithTheHeroAndTheCard)
{
    stage->InitData(User(1));
    std::vector<Engine::ValueList> raised;
    const auto listener = EventManager::EventDelegate::FromClosure(
        [&](const EventManager::EventArgs* args) { raised.push_back(args != nullptr ? *args : Engine::ValueList()); });
    EventManager::Instance().AddEventListener(EventDefine::OnClickActorCard, listener);
    CardOf(0)->OnClickBtn("SelfButton", CardOf(0)->GetBindObject("SelfButton"));
    // Only SelfButton raises the event, so the count below stays at one.
    CardOf(0)->OnClickBtn("Other", {});
    ASSERT_EQ(raised.size(), 1u);
    ASSERT_EQ(raised[0].size(), 2u);
    // A listener must ask for exactly these types: the hero as a shared pointer to BaseActor, the
    // card as a node handle.
    EXPECT_EQ(raised[0][0].Get<std::shared_ptr<BaseActor>>().get(), user->BattleHeroList[0]);
    EXPECT_EQ(raised[0][1].Get<Engine::Handle<Engine::Node>>(), CardOf(0)->GetUIObject());
}

TEST_F(CardStage, DeathShowsOnceAndARevivalInsideTheGreyFadeLeavesTheCardInColour)
{
    stage->InitData(User(1));
    BaseActor* const hero = user->BattleHeroList[0];
    const auto card = CardOf(0);
    const auto background = card->GetComByTag<Engine::Image>("CardBg");
    const auto die = card->GetBindObject("DieImage");

    // The sample has no camera shake of that kind; the card's show goes on without it.
    Testing::LogWatch::Current().Expect("无法加载摄像机抖动动画");
    hero->SetDie(true, nullptr, nullptr, false);
    Frame();
    EXPECT_TRUE(card->HasDie());
    EXPECT_TRUE(die->ActiveSelf());
    // A quarter of the 2 s fade, so the background is darker but not yet at its final grey.
    Run(0.5);
    EXPECT_LT(background->Color().x, 1.0f);

    hero->SetDie(false, nullptr, nullptr, false);
    Frame();
    EXPECT_FALSE(card->HasDie());
    EXPECT_FALSE(die->ActiveSelf());
    // Without stopping the fade, the rest of its 2 s would turn the living hero's card grey again.
    Run(2.0);
    EXPECT_EQ(background->Color(), glm::vec4(1.0f));
    EXPECT_EQ(background->GetMaterial(), Engine::Graphic::DefaultMaterial());

    hero->SetDie(true, nullptr, nullptr, false);
    Frame();
    EXPECT_TRUE(card->HasDie());
    // Longer than the whole fade, and it shows that a second death greys the card again after a
    // revival.
    Run(2.5);
    EXPECT_NEAR(background->Color().x, UIBattleCard::kDeadGrey.x, 1e-4f);
}

TEST_F(CardStage, AHitRestartsAShakeFromTheRestPosition)
{
    stage->InitData(User(1));
    const auto card = CardOf(0);
    const auto body = card->CardTransform();
    stage->OnShakeCard(user->BattleHeroList[0], 0.0f, 1.0f, 40.0f, 20);
    Run(0.2);
    // The hit has to arrive while the card is away from its rest position.
    EXPECT_NE(body->LocalPosition(), glm::vec3(0.0f));
    stage->OnEvent(user->BattleHeroList[0], 2);
    Run(0.6);
    // Exactly zero: a new shake that took the displaced position as its rest would leave the card
    // off its place.
    EXPECT_EQ(body->LocalPosition(), glm::vec3(0.0f));
}

} // namespace
