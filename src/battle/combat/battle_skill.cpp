/*
 * Runs skills in battle: builds them from table rows, tracks their cool-down and charge, and pays
 * their cost in HP or SP. PlayerSkillAgent collects an actor's skills in DoInit, and UseSkill
 * makes one of them current, which then receives the update and turn calls. Cool-downs are stored
 * as absolute marks on the shared BattleTimer, so nothing counts down and a query just compares.
 * UseSkill itself does not test cool-down, energy or bans; a caller that cares has to ask
 * SkillIsInCoolDown, SkillEnergyIsEnough and CheckSkill first.
 */
#include "battle/combat/battle_skill.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/debug.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/skill_table.h"
#include "data/tables/setting_key.h"
#include "engine/base/number_text.h"
#include "engine/base/utf8.h"
#include "protocol/Fight.pb.h"
#include "screens/battle/ui_base_blood_bar.h"

#include <algorithm>
#include <string_view>

namespace {

/// The HP bar that shows the charge markers of the skill's owner; none while the owner has no bar.
UIBaseBloodBar* OwnerBloodBar(const BattleSkill& skill)
{
    // The cast gives null both for a missing owner and for one that is not a BattleActor, so
    // callers need to test only the returned bar.
    const auto* owner = dynamic_cast<const BattleActor*>(skill.ActorBelong);
    return owner != nullptr ? owner->mBloodBarUIHandler.get() : nullptr;
}

// AttackParams returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<std::int32_t> kNoParams;

/// A configuration field as an integer; anything that is not one counts as 0.
std::int32_t FieldValue(std::string_view text)
{
    return Engine::ParseInteger<std::int32_t>(text).value_or(0);
}

// The upper bound is applied last, so it wins if max is below min, a case std::clamp leaves
// undefined.
std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max)
{
    if (value < min) {
        value = min;
    }
    if (value > max) {
        value = max;
    }
    return value;
}

} // namespace

// --- BattleSkill ---

std::shared_ptr<BattleSkill> BattleSkill::CreateSkill(const Proto::FightSkill& fightSkill)
{
    return CreateSkill(fightSkill.skillid(), fightSkill.skilllevel());
}

// An id and level without a row give null, which AddSkill ignores.
std::shared_ptr<BattleSkill> BattleSkill::CreateSkill(std::int32_t skillId, std::int32_t level)
{
    auto row = CSVSkill::GetSkill(skillId, level);
    if (row == nullptr) {
        Debug::LogError("找不到技能！skillId = {}", skillId);
        return nullptr;
    }
    auto skill = std::make_shared<BattleSkill>(std::move(row), level);
    skill->Init();
    return skill;
}

BattleSkill::BattleSkill(std::shared_ptr<CSVSkill> row, std::int32_t level) : table(std::move(row)), Level(level) {}

BattleSkill::~BattleSkill() = default;

void BattleSkill::Init()
{
    if (table == nullptr) {
        return;
    }
    // Copied so that UseSkill can raise the cost for this skill without touching the row.
    useConsume = table->Consume();
    IsChargeSkill = table->ChargeTurn() > 0;
    // Such a skill starts out cooling down, as if it had just been used.
    if (table->IsCreatCd()) {
        SetSkillCD();
    }
}

// At real time 5000 a CoolDown of 3000 sets the mark to 8000. On turn 4 a CoolTurn of 2 sets the
// turn mark to 6; a CoolTurn of 0 leaves the old mark standing.
void BattleSkill::SetSkillCD()
{
    BattleTimer& timer = BattleTimer::Instance();
    mNextCoolDownTime = timer.Real_time() + CoolDown();
    if (CoolTurn() > 0) {
        mNextCoolTurn = timer.TurnCount + CoolTurn();
    }
}

bool BattleSkill::IsInCoolDown() const
{
    const BattleTimer& timer = BattleTimer::Instance();
    if (timer.Real_time() < mNextCoolDownTime) {
        return true;
    }
    // The turn mark is inclusive, while the time mark is not: a mark of 6 still blocks on turn 6
    // and frees the skill on turn 7.
    return mNextCoolTurn >= timer.TurnCount;
}

// Covers the time part only, so a skill that is just waiting for turns reports 0. With 1500 ms
// left the result is 1.5.
float BattleSkill::CurCDInSecond() const
{
    const std::int64_t left = static_cast<std::int64_t>(mNextCoolDownTime) - BattleTimer::Instance().Real_time();
    if (left < 1) {
        return 0.0f;
    }
    return static_cast<float>(left) * 0.001f;
}

// Parses the configuration on first need and keeps the result. Entries are split by semicolons and
// hold a trigger type and a script id: "3,1001;0,1002" yields one entry, type 3 with script 1001,
// since a type or id of 0 or less is dropped silently. An entry without exactly two fields is
// logged and skipped, and the rest still count.
const std::vector<std::shared_ptr<EventScriptStruct>>& BattleSkill::GetEventScriptList()
{
    static const std::vector<std::shared_ptr<EventScriptStruct>> kNone;
    if (table == nullptr || table->ScriptEventConfig().empty()) {
        return kNone;
    }
    if (mEventScriptListParsed) {
        return mEventScriptList;
    }
    for (const std::string_view entry : Engine::Utf8::Split(table->ScriptEventConfig(), ";")) {
        const auto fields = Engine::Utf8::Split(entry, ",");
        if (fields.size() != 2) {
            Debug::LogError("BattleSkill.GetEventScriptList() ERROR, skillId = {}, bad entry \"{}\"", SkillID(),
                            std::string(entry));
            continue;
        }
        const std::int32_t type = FieldValue(fields[0]);
        const std::int32_t scriptId = FieldValue(fields[1]);
        if (type <= 0 || scriptId <= 0) {
            continue;
        }
        mEventScriptList.push_back(
            std::make_shared<EventScriptStruct>(this, static_cast<ScriptEventTriggerType>(type), scriptId));
    }
    // A flag marks the work as done rather than a filled list, so a configuration without usable
    // entries is not parsed and logged again on each call.
    mEventScriptListParsed = true;
    return mEventScriptList;
}

void BattleSkill::OnSkillUse()
{
    // A forced crit left from before does not carry into this use.
    MustCrit = false;
    SetSkillCD();
    if (IsChargeSkill) {
        // Each use restarts the charge. From Chargeing it moves to Accomplish at a battle turn
        // start and to Succeed at the owner's next turn start, unless OnBreakOff turns it into
        // Failure.
        CurChargeTurn = 0;
        mChargeSkillStatus = EChargeSkillStatus::Chargeing;
        if (UIBaseBloodBar* bar = OwnerBloodBar(*this)) {
            bar->ChargeSkillStart(*this);
        }
    }
    if (ActorBelong != nullptr && ActorBelong->AgentAI != nullptr) {
        // Captured at the moment of use; without an AI agent the previous target stays.
        TargetActor = ActorBelong->AgentAI->aiTarget.TargetJunit();
    }
}

void BattleSkill::OnBreakOff()
{
    if (!IsChargeSkill) {
        return;
    }
    // An accomplished charge can still be broken until the owner's turn starts; after Succeed or
    // Failure this does nothing.
    if (mChargeSkillStatus == EChargeSkillStatus::Chargeing || mChargeSkillStatus == EChargeSkillStatus::Accomplish) {
        mChargeSkillStatus = EChargeSkillStatus::Failure;
        if (UIBaseBloodBar* bar = OwnerBloodBar(*this)) {
            bar->ChargeSkillEnd(*this);
        }
    }
}

// With a ChargeTurn of 2, the first call counts to 1, the second to 2 and sets Accomplish, and a
// third returns at the check above.
void BattleSkill::OnBattleTurnStart()
{
    if (!IsChargeSkill || CurChargeTurn >= ChargeTurn()) {
        return;
    }
    ++CurChargeTurn;
    if (UIBaseBloodBar* bar = OwnerBloodBar(*this)) {
        bar->UpdateChargeSkillTurn(*this);
    }
    if (CurChargeTurn >= ChargeTurn()) {
        mChargeSkillStatus = EChargeSkillStatus::Accomplish;
        if (UIBaseBloodBar* bar = OwnerBloodBar(*this)) {
            bar->ChargeSkillSucceed(*this);
        }
    }
}

// Accomplish is left here, so the bar's end call is made once per completed charge.
void BattleSkill::OnSelfTurnStart()
{
    if (IsChargeSkill && mChargeSkillStatus == EChargeSkillStatus::Accomplish) {
        mChargeSkillStatus = EChargeSkillStatus::Succeed;
        if (UIBaseBloodBar* bar = OwnerBloodBar(*this)) {
            bar->ChargeSkillEnd(*this);
        }
    }
}

// Without a row, the getters from here to ChargeTurn answer 0, None, false or an empty value.
std::int32_t BattleSkill::SkillID() const
{
    return table != nullptr ? table->SkillId() : 0;
}

std::string BattleSkill::SkillName() const
{
    return table != nullptr ? table->Name() : std::string();
}

std::string BattleSkill::skill_Icon() const
{
    return table != nullptr ? std::to_string(table->SkillIcon()) : std::string();
}

ESkillType BattleSkill::SkillType() const
{
    return table != nullptr ? static_cast<ESkillType>(table->SkillType()) : ESkillType::None;
}

ESkillTargetFirstType BattleSkill::SkillTargetType() const
{
    return table != nullptr ? static_cast<ESkillTargetFirstType>(table->Target()) : ESkillTargetFirstType::None;
}

ESkillTargetSecondType BattleSkill::selectTargetType() const
{
    return table != nullptr ? static_cast<ESkillTargetSecondType>(table->TargetSelect()) : ESkillTargetSecondType::None;
}

ESkillAttackType BattleSkill::AttackType() const
{
    return table != nullptr ? static_cast<ESkillAttackType>(table->SkillAttackTpye()) : ESkillAttackType::None;
}

const std::vector<std::int32_t>& BattleSkill::AttackParams() const
{
    return table != nullptr ? table->Params : kNoParams;
}

e_type_skill_use_type BattleSkill::useType() const
{
    return table != nullptr ? static_cast<e_type_skill_use_type>(table->UseType()) : e_type_skill_use_type::None;
}

std::int32_t BattleSkill::ActionStatusId() const
{
    return table != nullptr ? table->ActionStatusId() : 0;
}

bool BattleSkill::IsGroupAttack() const
{
    return table != nullptr && table->IsGroupAttack();
}

std::int32_t BattleSkill::CoolDown() const
{
    return table != nullptr ? table->CoolDown() : 0;
}

std::int32_t BattleSkill::CoolTurn() const
{
    return table != nullptr ? table->CoolTurn() : 0;
}

std::int32_t BattleSkill::ChargeTurn() const
{
    return table != nullptr ? table->ChargeTurn() : 0;
}

// --- PlayerSkillAgent ---

PlayerSkillAgent::PlayerSkillAgent(BattleActor* owner) : owner(owner) {}

void PlayerSkillAgent::DoInit()
{
    if (owner == nullptr || owner->Data == nullptr) {
        return;
    }
    switch (owner->Data->ActorType) {
    case EActorType::Monster: {
        const auto* data = dynamic_cast<BattleMonsterData*>(owner->Data.get());
        if (data == nullptr || data->TableData == nullptr) {
            return;
        }
        const std::vector<std::int32_t>& skills = data->TableData->Skill;
        // A list holding just the id 0 stands for every skill: nothing is added now, and
        // GetSkillById makes skills on request.
        if (skills.size() == 1 && skills[0] == 0) {
            HasAllSkill = true;
            return;
        }
        for (const std::int32_t skillId : skills) {
            AddSkill(BattleSkill::CreateSkill(skillId, 1));
        }
        break;
    }
    case EActorType::Hero: {
        const auto* data = dynamic_cast<BattleHeroData*>(owner->Data.get());
        if (data == nullptr) {
            return;
        }
        // The agent shares the skill objects of the hero data, so cool-downs and raised costs stay
        // with that data and not with the agent.
        for (const auto& skill : data->SkillList) {
            AddSkill(skill);
        }
        ActiveSkill = data->ActiveSkill;
        AddSkill(ActiveSkill);
        break;
    }
    default:
        break;
    }
}

// A skill whose id is already in the map replaces the earlier one.
void PlayerSkillAgent::AddSkill(std::shared_ptr<BattleSkill> skill)
{
    if (skill == nullptr) {
        return;
    }
    // Set before the passive script is registered, so the script agent gets a skill that knows its
    // owner.
    skill->ActorBelong = owner;
    const bool isPassive = skill->SkillType() == ESkillType::PassiveSkill;
    // Taken before the move below empties the pointer; the map then keeps the skill alive.
    BattleSkill* added = skill.get();
    mSkillMap[skill->SkillID()] = std::move(skill);
    if (isPassive && owner != nullptr && owner->AgentScriptEvent != nullptr) {
        owner->AgentScriptEvent->AddPassiveSkillScript(added);
    }
}

std::shared_ptr<BattleSkill> PlayerSkillAgent::GetSkillById(std::int32_t skillId)
{
    if (skillId > 0) {
        if (const auto found = mSkillMap.find(skillId); found != mSkillMap.end()) {
            return found->second;
        }
    }
    if (!HasAllSkill) {
        return nullptr;
    }
    // Made at level 1 and stored, so the next request finds the same object with its cool-down and
    // charge. An unknown id gives null and stores nothing.
    auto skill = BattleSkill::CreateSkill(skillId, 1);
    AddSkill(skill);
    return skill;
}

std::shared_ptr<BattleSkill> PlayerSkillAgent::UseSkill(std::int32_t skillId, bool isUseEnergy, bool isTriggerScript)
{
    // Cleared first, so after a failed use no skill is current and the update and turn calls do
    // nothing.
    CurSkill = nullptr;
    if (skillId <= 0 || owner == nullptr) {
        return nullptr;
    }
    CurSkill = GetSkillById(skillId);
    if (CurSkill == nullptr) {
        return nullptr;
    }
    // The agent may be dropped by a script the skill starts; keep the skill this call works on.
    const std::shared_ptr<BattleSkill> skill = CurSkill;
    BattleActor* const self = owner;
    if (isUseEnergy) {
        switch (skill->useType()) {
        case e_type_skill_use_type::HP:
            self->ChangeHP(-skill->useConsume, nullptr, nullptr, true);
            break;
        case e_type_skill_use_type::SP:
            if (const std::shared_ptr<BattleUserPlayer> user = self->UserPlayer) {
                user->ChangeSp(-skill->useConsume);
                // Each paid use makes the next one dearer by 1000, up to 60% of MaxSp. With a
                // MaxSp of 10000 the cap is 6000: a cost of 4500 is paid as it is, then becomes
                // 5500, then 6000, and stays there. A cost above the cap drops to it after the
                // first use. The 64-bit steps keep the product and the sum from overflowing.
                const std::int32_t cap =
                    static_cast<std::int32_t>(static_cast<std::int64_t>(BattleUserPlayer::MaxSp) * 60 / 100);
                skill->useConsume = std::min(static_cast<std::int32_t>(std::min<std::int64_t>(
                                                 static_cast<std::int64_t>(skill->useConsume) + 1000, INT32_MAX)),
                                             cap);
            }
            break;
        default:
            break;
        }
    }
    // Comes before the script event, so scripts find the cool-down started and the target set.
    skill->OnSkillUse();
    if (isTriggerScript) {
        self->ExecuteScriptEvent(ScriptEventTriggerType::OnUseSkill, self, nullptr, skill, nullptr, nullptr, nullptr);
    }
    return skill;
}

// Unlike GetSkillById, this and the next two checks never create a skill. An id missing from the
// map reads as not cooling down here, but as false in SkillEnergyIsEnough and CheckSkill.
bool PlayerSkillAgent::SkillIsInCoolDown(std::int32_t skillId) const
{
    const auto found = mSkillMap.find(skillId);
    return found != mSkillMap.end() && found->second != nullptr && found->second->IsInCoolDown();
}

bool PlayerSkillAgent::SkillEnergyIsEnough(std::int32_t skillId) const
{
    if (skillId == -1 || owner == nullptr || owner->Data == nullptr) {
        return false;
    }
    const auto found = mSkillMap.find(skillId);
    if (found == mSkillMap.end() || found->second == nullptr) {
        return false;
    }
    const BattleSkill& skill = *found->second;
    switch (skill.useType()) {
    case e_type_skill_use_type::SP:
        // An owner without a user player passes, in line with UseSkill, which then charges no SP.
        return owner->UserPlayer == nullptr || owner->UserPlayer->Sp() >= skill.useConsume;
    case e_type_skill_use_type::HP:
        // Strictly greater, so paying cannot use up the last HP: with 100 HP a cost of 99 passes
        // and 100 does not.
        return owner->HP() > skill.useConsume;
    default:
        return true;
    }
}

// Looks only at the owner's bans for the skill's type; other types are not restricted.
bool PlayerSkillAgent::CheckSkill(std::int32_t skillId) const
{
    if (owner == nullptr) {
        return false;
    }
    const auto found = mSkillMap.find(skillId);
    if (found == mSkillMap.end() || found->second == nullptr) {
        return false;
    }
    switch (found->second->SkillType()) {
    case ESkillType::Attack:
        return !owner->IsBanAttack();
    case ESkillType::ActiveSkill:
        return !owner->IsBanActiveSkill();
    case ESkillType::PassiveSkill:
        return !owner->IsBanPassiveSkill();
    default:
        return true;
    }
}

// Works on any skill in the map, not just the current one.
void PlayerSkillAgent::BreakSkill(std::int32_t skillId)
{
    const auto found = mSkillMap.find(skillId);
    if (found != mSkillMap.end() && found->second != nullptr) {
        const std::shared_ptr<BattleSkill> skill = found->second;
        skill->OnBreakOff();
    }
}

void PlayerSkillAgent::DoUpdate(std::int32_t ms)
{
    // The local copy keeps the skill alive if CurSkill changes during the call; the turn calls
    // below do the same.
    if (const std::shared_ptr<BattleSkill> skill = CurSkill) {
        skill->DoUpdate(ms);
    }
}

void PlayerSkillAgent::OnBattleTurnStart()
{
    if (const std::shared_ptr<BattleSkill> skill = CurSkill) {
        skill->OnBattleTurnStart();
    }
}

void PlayerSkillAgent::OnSelfTurnStart()
{
    if (const std::shared_ptr<BattleSkill> skill = CurSkill) {
        skill->OnSelfTurnStart();
    }
}

// --- BattleUserPlayer ---

std::int32_t BattleUserPlayer::MaxSp = 0;

BattleUserPlayer::BattleUserPlayer(const Proto::FightPlayer* fightPlayer)
{
    if (fightPlayer == nullptr) {
        Debug::LogError("玩家数据为空，请检查！");
        return;
    }
    UniqueId = fightPlayer->playerid();
    // The limit is static, so constructing one side rereads it for all. While it is still 0,
    // ChangeSp and SetSp hold the SP at 0.
    MaxSp = SettingKey::GetSettingValue(SettingKey::BattleMaxSp);
}

// Stores the value without limits, unlike SetSp. Listeners are told even when nothing changed, as
// in the other setters.
void BattleUserPlayer::SetSpValue(std::int32_t value)
{
    mSp = value;
    SpChangeMessage.Fire();
}

void BattleUserPlayer::ChangeSp(std::int32_t delta)
{
    // Summed in 64 bits so a huge delta cannot wrap. With a MaxSp of 10000, 8000 plus 3000 ends at
    // 10000, and 8000 minus 9000 at 0.
    const auto sum = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(mSp) + delta, INT32_MIN, INT32_MAX));
    mSp = Clamp(sum, 0, MaxSp);
    SpChangeMessage.Fire();
}

void BattleUserPlayer::SetSp(std::int32_t value)
{
    mSp = Clamp(value, 0, MaxSp);
    SpChangeMessage.Fire();
}

// Replaces the SP left from before instead of adding to it, and does not apply MaxSp.
void BattleUserPlayer::OnTurnBattleStart()
{
    mSp = SettingKey::GetSettingValue(SettingKey::BattleStartSp);
    SpChangeMessage.Fire();
}

void BattleUserPlayer::CleanData()
{
    // A hero's destruction may reach back into this side; walk a copy by index.
    const ActorList heroes = BattleHeroList;
    for (BaseActor* hero : heroes) {
        // Heroes already marked as destroyed are skipped, so none is destroyed twice.
        if (hero != nullptr && !hero->IsDestroy) {
            hero->DoDestroy();
        }
    }
    // Cleared last, so no pointer to a destroyed hero stays in the list.
    BattleHeroList.clear();
}
