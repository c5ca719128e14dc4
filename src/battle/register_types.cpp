/*
 * Publishes the battle's types, enum values and global lookups to the script module under fixed
 * names. RegisterBattleTypes is the single entry point; the functions before it are adapters for
 * what cannot be bound directly, such as plain constants, raw actor pointers and containers that
 * scripts need as value lists. The stage, user and hero lookups answer null when there is nothing
 * to return, while the adapters for results and targets dereference their argument at once and
 * need a real object.
 */
#include "battle/register_types.h"

#include "actor/base_actor.h"
#include "battle/battle_behaviour.h"
#include "battle/battle_result_data.h"
#include "battle/battle_types.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/battle_target_system.h"
#include "battle/combat/buff.h"
#include "battle/combat/fight_attr_data.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/base/type_registry.h"
#include "protocol/Common.pb.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

/// The script name "Global": the module reaches the running stage as the game's own parts do.
struct GlobalScript {};

// Returning by value gives the script its own share of the stage manager for as long as it keeps
// the result.
std::shared_ptr<StageManager> ScriptGlobalStageManager()
{
    return Global::GlobalStageManager();
}

/// The running stage's controlled battle user; nil without a stage.
std::shared_ptr<BattleUserPlayer> CurrentBattleUser()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage != nullptr ? stage->ControlUser() : nullptr;
}

/// The actor the player controls on the running stage; nil without one. Not the battle user's fighting hero: on a
/// story map the player walks a story actor that no battle user holds.
std::shared_ptr<BaseActor> CurrentBattleHero()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    BaseActor* hero = stage != nullptr ? stage->ControlActor() : nullptr;
    // Turns the stage's raw pointer into shared ownership, so the script's reference keeps the
    // actor alive. This works only for an actor already held by a shared_ptr; otherwise
    // shared_from_this throws.
    return hero != nullptr ? hero->shared_from_this() : nullptr;
}

/// The battle user's current fighting hero; nil without one.
std::shared_ptr<BaseActor> CurrentFightHero(std::shared_ptr<BattleUserPlayer> user)
{
    // The user comes in as an ordinary argument because this is bound as a static method, and a
    // null user gives a null hero.
    BaseActor* hero = user != nullptr ? user->CurrentFightHero() : nullptr;
    return hero != nullptr ? hero->shared_from_this() : nullptr;
}

// The reading half of the TurnCount property; RefuseTurnCount is the writing half.
std::int32_t TurnCount(const StageManager& stage)
{
    return stage.TurnCount;
}

/// The turn count is the battle's own: scripts read it only.
struct RefuseTurnCount {
    void operator()(StageManager& /*stage*/, std::int32_t /*count*/) const
    {
        // Throwing makes a script's assignment fail visibly instead of being dropped without a
        // trace.
        throw std::logic_error("the turn count cannot be set");
    }
};

// The game's fixed numbers that screens lay out and count with.

std::int32_t MaxBattleHeroCount()
{
    // StaticMethod takes a function, so a plain value needs one around it. Scripts therefore call
    // this name rather than read it as a field.
    return Global::MaxBattleHeroCount;
}

std::int32_t FirstStageID()
{
    return Global::FirstStageID;
}

float DefaultCameraFieldView()
{
    return Global::DefaultCameraFieldView;
}

std::int32_t DefineScreenWidth()
{
    return Global::Define_Screen_Width;
}

std::int32_t DefineScreenHeight()
{
    // Unlike the width, the height is a function call in Global, so it is asked for anew each time
    // and not kept here.
    return Global::Define_Screen_Height();
}

std::int32_t ScreenWidth()
{
    return Global::ScreenWidth();
}

std::int32_t ScreenHeight()
{
    return Global::ScreenHeight();
}

using Protobuf = google::protobuf::Message;

// The award screens of the module read a battle's result.

Engine::ValueList BattleAwardItems(std::shared_ptr<BattleResultData> result)
{
    Engine::ValueList awards;
    for (const auto& award : result->battleAwardItems) {
        // Each award is passed as its general protobuf message type and shares the object with the
        // result, so nothing is copied.
        awards.push_back(Engine::Value::FromObject(std::shared_ptr<Protobuf>(award)));
    }
    return awards;
}

/// Hero unique ids and their experience, as a list of {heroUniqueId, exp} pairs in id order.
Engine::ValueList HeroExpList(std::shared_ptr<BattleResultData> result)
{
    Engine::ValueList pairs;
    for (const auto& [heroUniqueId, exp] : result->HeroExpMap()) {
        // A list of pairs keeps the order that a keyed script table would lose: heroes 7 and 9
        // with 120 and 80 experience become {{7, 120}, {9, 80}}.
        pairs.push_back(Engine::Value(Engine::ValueList{Engine::Value(heroUniqueId), Engine::Value(exp)}));
    }
    return pairs;
}

// Objectives of a stage, for the screens that list them.

Engine::ValueList BattleTargets(std::string text)
{
    Engine::ValueList targets;
    // When no target list comes back, the script gets an empty list and can loop over it without a
    // nil check.
    if (const auto list = BattleTargetSystem::CreateBattleTargetDataList(text)) {
        for (const auto& target : *list) {
            targets.push_back(Engine::Value::FromObject(target));
        }
    }
    return targets;
}

// The target must not be null, here and in TargetIsComplete; neither checks it.
std::string TargetDescription(std::shared_ptr<BattleTargetData> target)
{
    return target->GetDes();
}

bool TargetIsComplete(std::shared_ptr<BattleTargetData> target)
{
    return target->IsComplete();
}

// Attribute and power records travel as tables of their fields ({id = ..., value = ...}).

std::string FightAttrName(FightAttrData attribute)
{
    // The record arrives by value, built from the script's table, so nothing done to it here
    // reaches that table. The same holds for the three adapters that follow.
    return attribute.Name();
}

std::string FightAttrValue(FightAttrData attribute, bool isShowAdd)
{
    return attribute.GetStrValue(isShowAdd);
}

std::string PowerDescription(PowerData power)
{
    return power.StrDescription();
}

std::string PowerValue(PowerData power)
{
    return power.StrValue();
}

std::int32_t BattleMaxSp()
{
    return BattleUserPlayer::MaxSp;
}

} // namespace

// The quoted names are what scripts use, so renaming a C++ member leaves them intact while
// changing a string breaks its callers. Entries bound with Method are member functions called on
// an object. An adapter bound with StaticMethod receives the object as its first argument, as
// HeroExpList does with the result.
void RegisterBattleTypes(Engine::TypeRegistry& types)
{
    types.Add<BattleBehaviour, Engine::Component>("BattleBehaviour");

    // An enumerator has a script name only if it is listed here, so a new stage type needs its own
    // Value line.
    types.AddEnum<EStageType>("EStageType")
        .Value("None", EStageType::None)
        .Value("MainDrama", EStageType::MainDrama)
        .Value("MainBattle", EStageType::MainBattle)
        .Value("EquipDup", EStageType::EquipDup);
    types.Add<StageData>("StageData")
        .Field("StageId", &StageData::StageId)
        .Field("BattleType", &StageData::BattleType)
        .Field("TimeLineAssetID", &StageData::TimeLineAssetID)
        .Field("IsLocal", &StageData::IsLocal)
        .Field("ServerRoomID", &StageData::ServerRoomID)
        .Field("StageMapEventId", &StageData::StageMapEventId)
        .Field("SceneAssetID", &StageData::SceneAssetID);
    // Awards and hero experience go through adapters because scripts need them as value lists,
    // while PlayerExp is bound as it is.
    types.Add<BattleResultData>("BattleResultData")
        .Field("roomId", &BattleResultData::roomId)
        .Field("BattleType", &BattleResultData::BattleType)
        .Field("IsWin", &BattleResultData::IsWin)
        .Method("PlayerExp", &BattleResultData::PlayerExp)
        .StaticMethod("battleAwardItems", &BattleAwardItems)
        .StaticMethod("HeroExpList", &HeroExpList);
    types.Add<BattleTargetData>("BattleTargetData")
        .Field("mShowProcess", &BattleTargetData::mShowProcess)
        .Field("mValues", &BattleTargetData::mValues)
        .StaticMethod("GetDes", &TargetDescription)
        .StaticMethod("IsComplete", &TargetIsComplete);
    // The list this returns holds BattleTargetData objects, whose fields and functions are
    // registered just above.
    types.Add<BattleTargetSystem>("BattleTargetSystem").StaticMethod("CreateBattleTargetDataList", &BattleTargets);
    // Two kinds of static function meet here: the parse and create functions belong to the class
    // itself, while Name and GetStrValue are adapters that take the record as an argument.
    // PowerData follows the same pattern.
    types.Add<FightAttrData>("FightAttrData")
        .Field("id", &FightAttrData::id)
        .Field("value", &FightAttrData::value)
        .StaticMethod("ParseFightAttrData", &FightAttrData::ParseFightAttrData)
        .StaticMethod("CreateFightAttrData", &FightAttrData::CreateFightAttrData)
        .StaticMethod("Name", &FightAttrName)
        .StaticMethod("GetStrValue", &FightAttrValue);
    types.Add<PowerData>("PowerData")
        .Field("id", &PowerData::id)
        .Field("value", &PowerData::value)
        .StaticMethod("ParsePowerData", &PowerData::ParsePowerData)
        .StaticMethod("CreatePowerData", &PowerData::CreatePowerData)
        .StaticMethod("StrDescription", &PowerDescription)
        .StaticMethod("StrValue", &PowerValue);
    // MaxSp is a constant of the class and needs no user, whereas Sp, ChangeSp and SetSp act on
    // one particular user.
    types.Add<BattleUserPlayer>("BattleUserPlayer")
        .StaticMethod("MaxSp", &BattleMaxSp)
        .Field("UniqueId", &BattleUserPlayer::UniqueId)
        .Method("Sp", &BattleUserPlayer::Sp)
        .Method("ChangeSp", &BattleUserPlayer::ChangeSp)
        .Method("SetSp", &BattleUserPlayer::SetSp)
        .StaticMethod("CurrentFightHero", &CurrentFightHero);
    // TurnCount is the one entry here with a getter and setter pair: reading gives the stage's
    // count and writing always throws.
    types.Add<StageManager>("StageManager")
        .Method("CurrentStageData", &StageManager::CurrentStageData)
        .Method("IsBattleHaveResult", &StageManager::IsBattleHaveResult)
        .Method("SetBattleUISwitch", &StageManager::SetBattleUISwitch)
        .Method("IsLocal", &StageManager::IsLocal)
        .Property("TurnCount", &TurnCount, RefuseTurnCount{})
        .Method("GamePause", &StageManager::GamePause)
        .Method("SetGamePause", &StageManager::SetGamePause)
        .Method("SetTimeScale", &StageManager::SetTimeScale)
        .Method("GetIsTurnBasedSpeedup", &StageManager::GetIsTurnBasedSpeedup)
        .Method("SetTurnBasedSpeedup", &StageManager::SetTurnBasedSpeedup)
        .Method("IsAllowAutoActiveSkill", &StageManager::IsAllowAutoActiveSkill)
        .Method("IsOpenAutoActiveSkill", &StageManager::IsOpenAutoActiveSkill)
        .Method("SetIsOpenAutoActiveSkill", &StageManager::SetIsOpenAutoActiveSkill);
    // GlobalScript is an empty tag that gives these functions a common script name. Some entries
    // are bound straight to Global's own functions and others to the adapters above, whose C++
    // names can differ from the script's: SCREEN_WIDTH calls ScreenWidth.
    types.Add<GlobalScript>("Global")
        .StaticMethod("GlobalStageManager", &ScriptGlobalStageManager)
        .StaticMethod("CurrentBattleUser", &CurrentBattleUser)
        .StaticMethod("CurrentBattleHero", &CurrentBattleHero)
        .StaticMethod("IsShowRealTimeComment", &Global::IsShowRealTimeComment)
        .StaticMethod("SetIsShowRealTimeComment", &Global::SetIsShowRealTimeComment)
        .StaticMethod("IsTestPay", &Global::IsTestPay)
        .StaticMethod("MaxBattleHeroCount", &MaxBattleHeroCount)
        .StaticMethod("FirstStageID", &FirstStageID)
        .StaticMethod("DefaultCameraFieldView", &DefaultCameraFieldView)
        .StaticMethod("Define_Screen_Width", &DefineScreenWidth)
        .StaticMethod("Define_Screen_Height", &DefineScreenHeight)
        .StaticMethod("SCREEN_WIDTH", &ScreenWidth)
        .StaticMethod("SCREEN_HEIGHT", &ScreenHeight);
}
