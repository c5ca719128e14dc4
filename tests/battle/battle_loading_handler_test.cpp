/*
 * Drives the loading of a battle stage step by step and checks what each step leaves behind: the
 * battle, the heroes, the story actors, the percent and the load-end event. Most tests call Enter,
 * which creates the stage manager without running a frame, then LoadPast, which runs loading
 * frames until a given step is over. One test plays whole battles through Play instead, and the
 * opening cut-scene test calls the handler directly on a bare manager.
 */
#include "battle_play_fixture.h"
#include "engine/platform/preferences.h"
#include "map/map_room_logic_data.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>

namespace {

using LoadStep = BattleLoadingHandler::LoadingStep;

/// The stage state enters the battle stage of `BattlePlayTest` and loads it frame by frame.
class BattleLoadingTest : public StageTesting::BattlePlayTest {
protected:
    void Enter(const Proto::FightData& fight)
    {
        // The stage data has to be in place before the state is entered, because the stage manager
        // is made from it. No frame runs in here, so the loading still stands at its first step
        // afterwards and a test can change the stage data before the actors load.
        Hearth::StageState::SetStageData(StageData::CreateBattleData(&fight, false));
        Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
        state.DoLevelBefore(Hearth::StateDefine::STATE_WORLD, nullptr);
        manager = state.GetStageManager();
        state.DoLevelAfter();
    }

    // Dereferences `manager`, so it is valid only after Enter or MakeManager.
    BattleLoadingHandler& Loading() { return *manager->GetLoadingHandler(); }

    /// Loads until the loading leaves `step`; the frames it took.
    int LoadPast(LoadStep step, int limit = 200)
    {
        int frames = 0;
        // Relies on the steps being declared in loading order. If the step is left in time, the
        // count is exact, as the second condition is then not evaluated; if the limit ends the
        // loop, the last increment still happens and the result is limit + 1, 201 by default.
        while (Loading().Step() <= step && frames++ < limit) {
            Frame(true);
        }
        return frames;
    }
};

TEST_F(BattleLoadingTest, ABattleStageLoadsUntilItsBattleHidesTheStoryScene)
{
    int loadEnds = 0;
    const auto listener =
        EventManager::EventDelegate::FromClosure([&loadEnds](const EventManager::EventArgs*) { ++loadEnds; });
    // Added before the stage is entered, so that an event raised too early would be counted as
    // well.
    EventManager::Instance().AddEventListener(EventDefine::OnBattleLoadEnd, listener);
    Enter(Fight());
    LoadPast(LoadStep::Fake_80_Percente);
    ASSERT_NE(manager->TurnBased(), nullptr) << "a battle stage starts its battle while it loads";
    EXPECT_EQ(manager->CurrentStage(), manager->TurnBased());
    ASSERT_NE(manager->ControlUser(), nullptr);
    EXPECT_EQ(manager->ControlUser()->BattleHeroList.size(), 2u);
    for (const BaseActor* hero : manager->ControlUser()->BattleHeroList) {
        EXPECT_FALSE(hero->IsVisible()) << "heroes wait hidden for the battle";
    }

    // At 100 % the loading screen stays while the battle's opening runs, one state a frame.
    LoadPast(LoadStep::FixedLoadingTime);
    std::vector<StageTurnBased::StateTypeEnum> states;
    // Each state is noted before its frame runs, so four entries mean four frames spent at this
    // step. The cap of 20 ends the loop if the battle never lets the loading go on.
    while (Loading().Step() == LoadStep::Fake_100_percente && states.size() < 20) {
        states.push_back(manager->TurnBased()->CurrentBattleState);
        Frame(true);
    }
    using State = StageTurnBased::StateTypeEnum;
    EXPECT_EQ(states, (std::vector<State>{State::PrepareForBattle, State::StartBlackMaskFadeIn,
                                          State::WaitBlackMaskFadeIn, State::HideAllOutResources}));
    // The frame that found the battle in this state moved the loading on and left the battle state
    // as it was.
    EXPECT_EQ(manager->TurnBased()->CurrentBattleState, State::HideAllOutResources);
    EXPECT_EQ(Loading().ProcessPercent(), 100);
    EXPECT_EQ(manager->CurrentStep(), StageManager::StateStep::Loading);
    // Reaching 100 percent is not the end of loading: the event comes only with the last steps
    // below.
    EXPECT_EQ(loadEnds, 0);
    LoadPast(LoadStep::RealFinish);
    EXPECT_EQ(manager->CurrentStep(), StageManager::StateStep::LoadFinish);
    EXPECT_EQ(loadEnds, 1);
    EventManager::Instance().RemoveEventListener(EventDefine::OnBattleLoadEnd, listener);
}

TEST_F(BattleLoadingTest, EveryPlayersHeroesAreMadeBeforeLoadingGoesOnAndAllGoWithTheStage)
{
    Proto::FightData fight = Fight();
    Proto::FightPlayer& other = *fight.add_players();
    // The local player has id 0, so this one is a second user on the same team.
    other.set_playerid(9);
    other.set_teamid(1);
    *other.add_fightheros() = fight.players(0).fightheros(0);
    // The copied hero carries unique id 1, which the first player's hero already has.
    other.mutable_fightheros(0)->set_uniqueid(30);
    Enter(fight);
    LoadPast(LoadStep::LoadActor);
    // The hero routine holds the steps until the last player's heroes are in.
    EXPECT_EQ(manager->BattleUsers().size(), 2u);
    ASSERT_EQ(manager->BattleUsers()[1]->BattleHeroList.size(), 1u);
    BaseActor* otherHero = manager->BattleUsers()[1]->BattleHeroList[0];
    EXPECT_EQ(manager->ControlUser(), manager->BattleUsers()[0]) << "the local player's side";
    EXPECT_FALSE(otherHero->IsDestroy);
    // Leaves towards the stage state, not the world as Play does; the stage data must survive this
    // exit.
    state.DoExit(Hearth::StateDefine::STATE_STAGE);
    EXPECT_TRUE(otherHero->IsDestroy) << "every side's heroes go with the stage";
    EXPECT_NE(Hearth::StageState::StaticStageData(), nullptr) << "kept for entering the stage again";
}

TEST_F(BattleLoadingTest, AHeroWhoseRecordCannotBeReadIsLeftOutAndTheBattleIsFoughtWithout)
{
    // A hero without its row has no AI tree, and nothing else ends its turn: joined, it would hold the battle.
    const struct {
        const char* name;
        std::function<void(Proto::FightHero&)> spoil;
        std::vector<const char*> logs;
    } cases[] = {
        {"no hero row",
         [](Proto::FightHero& hero) { hero.set_heroid(99); },
         {"Hero 表 key 99 出错了", "_hero_table == null, id=99 level=1"}},
        {"no HPMax",
         [](Proto::FightHero& hero) { hero.mutable_attrs()->erase(int(EAttributeType::HPMax)); },
         {"InitHeroData, the fight record of hero 11 has no HPMax"}},
    };

    for (const auto& c : cases) {
        for (const char* log : c.logs) {
            Testing::LogWatch::Current().Expect(log);
        }
        std::size_t heroes = 0;
        // Spoils the second hero, unique id 2, and leaves the first intact, so one fighter remains
        // to win or lose the battle.
        editFight = [&](Proto::FightData& fight) { c.spoil(*fight.mutable_players(0)->mutable_fightheros(1)); };
        const auto listener = EventManager::EventDelegate::FromClosure([&](const EventManager::EventArgs*) {
            // Counted at load end because Play sets `manager` to null before it returns.
            heroes = manager && manager->ControlUser() ? manager->ControlUser()->BattleHeroList.size() : 0;
        });
        EventManager::Instance().AddEventListener(EventDefine::OnBattleLoadEnd, listener);
        const auto outcome = Play(7);
        EventManager::Instance().RemoveEventListener(EventDefine::OnBattleLoadEnd, listener);
        EXPECT_EQ(heroes, 1u) << c.name;
        EXPECT_TRUE(outcome.ended) << c.name << ": " << outcome.frames << " frames, battle state " << battleState
                                   << "\n"
                                   << outcome.log;
        EXPECT_EQ(outcome.uploads.size(), 1u) << c.name;
        // Log lines read "turn 3: 2 hits 12", so this text matches hero 2 as the attacker, not as
        // a target.
        EXPECT_EQ(outcome.log.find(": 2 hits"), std::string::npos) << c.name << "\n" << outcome.log;
        for (const char* log : c.logs) {
            EXPECT_EQ(Testing::LogWatch::Current().Count(log), 1) << c.name << ": " << log;
        }
    }
}

TEST_F(BattleLoadingTest, ABattleStageWithoutItsBattleGoesBackToTheTown)
{
    PutBattle("501,11", 600);
    auto row = Testing::EmptyRow(CSVStage::kSpec);
    row[int(ECSVStage::StageId)] = kStageId;
    row[int(ECSVStage::StageType)] = static_cast<int>(EStageType::MainBattle);
    // No turn-based battle row has the key 77, so the stage row is valid but its battle cannot be
    // made.
    row[int(ECSVStage::TurnedBaseBattleStageID)] = 77;
    PutRows(CSVStage::kSpec, {row});
    CSVManager::Instance().UnLoadALl();
    Enter(Fight());
    // The battle is created during the loading frames, not in Enter, so these expectations are
    // still in time.
    Testing::LogWatch::Current().Expect("StageTurnBased 表 key 77 出错了");
    Testing::LogWatch::Current().Expect("无法创建战斗StageTurnBased数据为null，Id是：77");
    Testing::LogWatch::Current().Expect("关卡的回合战斗无法创建，返回主城");
    LoadPast(LoadStep::RealFinish);
    EXPECT_EQ(manager->CurrentStep(), StageManager::StateStep::LoadFinish) << "the loading screen does not stay";
    EXPECT_EQ(Testing::LogWatch::Current().Count("关卡的回合战斗无法创建，返回主城"), 1);
    // The first logic step asks for the town; no town state is registered here, so the request is refused.
    Testing::LogWatch::Current().Expect("state error = STATE_WORLD");
    manager->StartBattle();
    EXPECT_EQ(Testing::LogWatch::Current().Count("state error = STATE_WORLD"), 0);
    // StartBattle alone asks for nothing. The first logic frame makes the request and the second
    // shows that it is not repeated.
    Frame(false);
    Frame(false);
    EXPECT_EQ(Testing::LogWatch::Current().Count("state error = STATE_WORLD"), 1) << "asked once";
}

TEST_F(BattleLoadingTest, StoryActorsShareFortyPercentOnePointAtATime)
{
    // (story-actor records on the stage's map, -1 for a map without logic data; the percent once they stand)
    const struct {
        // With logic data the percent is 10 plus one point per record, at most 40: 80 records give
        // 50, 20 give 30 and none give 10. A map without logic data ends at 40.
        int records, percent;
    } cases[] = {{80, 50}, {20, 30}, {0, 10}, {-1, 40}};

    for (const auto& c : cases) {
        Enter(Fight());
        auto room = std::make_shared<GameMapRoom>(600);
        if (c.records >= 0) {
            // Story actors of hero 11, which has an action model and no model.
            std::string map = R"(<Map AssetID="900">)";
            for (int i = 1; i <= c.records; ++i) {
                map += "<Actor ID=\"" + std::to_string(i) + "\" TableId=\"11\"/>";
            }
            map += "</Map>";
            auto logic = std::make_unique<MapRoomLogicData>(600);
            logic->Load(std::span(reinterpret_cast<const std::uint8_t*>(map.data()), map.size()));
            room->SetLogicData(std::move(logic));
        }
        // Has to happen before the actors load, as the story actors are taken from this room.
        manager->CurrentStageData()->GameMapRoomData = room;
        LoadPast(LoadStep::LoadActor);
        // One actor a frame; the loading steps wait meanwhile.
        for (int frame = 0; frame <= c.records && Loading().IsLoading(); ++frame) {
            Engine::World::Instance().RunFrame();
        }
        EXPECT_FALSE(Loading().IsLoading()) << c.records;
        EXPECT_EQ(Loading().ProcessPercent(), c.percent) << c.records << " records";
        EXPECT_EQ(manager->GetStageDrama()->GetAllObjects().size(), static_cast<std::size_t>(std::max(c.records, 0)));
        state.DoExit(Hearth::StateDefine::STATE_STAGE);
    }
}

TEST_F(BattleLoadingTest, AStartFromTheServerOutsideItsStepIsLogged)
{
    Enter(Fight());
    Testing::LogWatch::Current().Expect("为什么在奇怪的step收到了服务器加载完成，cur step=LoadingUIFadeIn");
    // No loading frame has run yet, so the step is still the one named in the message. The notice
    // is logged but kept, as the flag below shows.
    Loading().NotifyStartByServer();
    EXPECT_TRUE(Loading().isReceiveStartByServer());
}

TEST_F(BattleLoadingTest, TheFirstStagesOpeningPlaysUnderTheDragScreenOrAsksAPlayerWhoHasSeenIt)
{
    const struct {
        std::int32_t stageId;
        bool seen;
        bool openAnim;
        const char* screen; // the screen asked for, which these tests have no template of
    } cases[] = {
        {1, false, true, "22179"},
        {1, true, false, "22182"},
        {10, false, false, nullptr},
    };

    for (const auto& c : cases) {
        MakeManager();
        manager->CurrentStageData()->StageId = c.stageId;
        manager->CurrentStageData()->TimeLineAssetID = 800099;
        // Offline, whether the opening was seen is kept in the preferences.
        Engine::PreferenceStore::Shared().SetInt("HasPlayerLookOpenAnim", c.seen ? 1 : 0);
        UserPlayer::SetMyUserPlayer(std::make_shared<UserPlayer>());
        // Reset so that a true value afterwards can only come from the call under test.
        TimeLineManager::Instance().SetIsOpenAnim(false);
        // The cut-scene is not among the assets: loading it fails and nothing stays loaded.
        Testing::LogWatch::Current().Expect("800099");
        int asked = 0;
        if (c.screen != nullptr) {
            Testing::LogWatch::Current().Expect(std::string("找不到资源ID = ") + c.screen);
            Testing::LogWatch::Current().Expect(std::string("assetID = ") + c.screen);
            // Taken before the call, so the check below looks for a new request and not for one
            // counted earlier.
            asked = Testing::LogWatch::Current().Count(std::string("找不到资源ID = ") + c.screen);
        }
        Loading().LoadTimeLineResources();
        EXPECT_EQ(TimeLineManager::Instance().IsOpenAnim(), c.openAnim) << c.stageId << "/" << c.seen;
        if (c.screen != nullptr) {
            EXPECT_GT(Testing::LogWatch::Current().Count(std::string("找不到资源ID = ") + c.screen), asked)
                << c.stageId << "/" << c.seen;
        }
        // Each case makes its own manager and timeline instance, so nothing carries over to the
        // next.
        manager->CleanData();
        TimeLineManager::DestroyInstance();
    }
    UserPlayer::ClearMyUserPlayer();
}

} // namespace
