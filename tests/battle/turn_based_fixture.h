#pragma once

#include "battle/battle_behaviour.h"
#include "battle/combat/battle_skill.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "map/map_room_logic_data.h"
#include "protocol/Fight.pb.h"
#include "stage_fixture.h"
#include "support/types.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace StageTesting {

/// Player stand points 1, 2 and the skill point 1000; enemy stand points 11, 12, 13 acting in the order 12, 13, 11.
constexpr std::string_view kBattleMap = R"(<Map AssetID="900">
  <StandPoint ID="1" BelongToType="1" PosX="-2" PosZ="0"/>
  <StandPoint ID="2" BelongToType="1" PosX="-4" PosZ="0"/>
  <StandPoint ID="1000" BelongToType="1" PosX="3" PosZ="1" FaceAngle="90"/>
  <StandPoint ID="11" TurnIndex="3" PosX="2" PosZ="0"/>
  <StandPoint ID="12" TurnIndex="1" PosX="4" PosZ="0"/>
  <StandPoint ID="13" TurnIndex="2" PosX="6" PosZ="0"/>
</Map>)";

/// A battle of this test's own, made current in a battle stage, with the heroes of the local side on its map and
/// the test playing the actors' AI: an actor whose turn runs ends it at once unless told otherwise.
class TurnBasedTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Testing::EnsureTypesRegistered();
        mainScript = Engine::Node::Create("Main")->AddComponent<BattleBehaviour>();
        Global::SetMainScript(mainScript);
        Begin();
    }

    /// A fresh manager and battle with no actors yet.
    void Begin()
    {
        MakeManager();
        battle = &StartBattle();
        auto room = std::make_shared<GameMapRoom>(600);
        auto logic = std::make_unique<MapRoomLogicData>(600);
        logic->Load(std::span(reinterpret_cast<const std::uint8_t*>(kBattleMap.data()), kBattleMap.size()));
        room->SetLogicData(std::move(logic));
        battle->mGameMapRoomData = room;
        user = std::make_shared<BattleUserPlayer>(&player);
        manager->SetMyUser(user);
        battle->OnPrepareForBattle();
        turns.clear();
    }

    BaseActor* Hero(int id)
    {
        auto data = std::make_shared<BattleHeroData>(id, 1);
        data->DirectSetAttribute(EAttributeType::HP, 1000);
        data->DirectSetAttribute(EAttributeType::HPMax, 1000);
        auto hero = std::make_shared<BattleHero>();
        hero->Data = data;
        hero->UniqueId = id;
        hero->TeamId = 1;
        hero->ActorType = EActorType::Hero;
        hero->SetBattleUserPlayer(user);
        user->AddHero(hero.get());
        BaseActor* raw = hero.get();
        manager->KeepActor(std::move(hero));
        return raw;
    }

    BaseActor* Enemy(int id, int standPoint)
    {
        auto enemy = Monster({{EAttributeType::HP, 100}, {EAttributeType::HPMax, 100}});
        enemy->UniqueId = id;
        enemy->ActorType = EActorType::Monster;
        for (const auto& point : battle->mGameMapRoomData->LogicData()->TotalStandPointList) {
            if (point->XMLID() == standPoint) {
                enemy->SetMapData(point);
            }
        }
        battle->AddBattleMonster(enemy);
        return enemy.get();
    }

    /// Heroes onto their stand points, then turns start.
    void PlaceHeroesAndStart()
    {
        battle->CurrentBattleState = StageTurnBased::StateTypeEnum::LoadHero;
        battle->UpdateBattleState(0.05f, 50);
        ASSERT_EQ(battle->CurrentBattleState, StageTurnBased::StateTypeEnum::PreLoadEmeny);
        battle->CurrentBattleState = StageTurnBased::StateTypeEnum::StartBattle;
        Step();
        ASSERT_TRUE(battle->IsStart());
    }

    /// One logic step; every living actor whose turn runs ends it, unless it is `holding`.
    void Play(std::int32_t ms = 50, BaseActor* holding = nullptr)
    {
        Step(ms);
        stepsAfter.push_back(battle->CurrentTurnStep());
        for (BaseActor* actor : {battle->CurrentPlayer(), battle->CurrentEnemy()}) {
            if (actor != nullptr && actor->IsTurnRunning() && !actor->IsDie() && actor != holding) {
                turns.push_back(actor);
                actor->SetIsTurnRunning(false);
            }
        }
    }

    /// Plays until the given turn begins (at most `limit` steps).
    void PlayUntilTurn(int turn, std::int32_t ms = 50, int limit = 400)
    {
        for (int i = 0; i < limit && battle->CurrentTurnCount() < turn; ++i) {
            Play(ms);
        }
        ASSERT_EQ(battle->CurrentTurnCount(), turn);
    }

    int StepsIn(StageTurnBased::TurnStep step) const
    {
        return static_cast<int>(std::count(stepsAfter.begin(), stepsAfter.end(), step));
    }

    Engine::Handle<BattleBehaviour> mainScript;
    StageTurnBased* battle = nullptr;
    Proto::FightPlayer player;
    std::shared_ptr<BattleUserPlayer> user;
    std::vector<BaseActor*> turns;
    std::vector<StageTurnBased::TurnStep> stepsAfter;
};

} // namespace StageTesting
