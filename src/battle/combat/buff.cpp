/*
 * Runs the life of one buff on a battle actor and creates the buff object for a row's type.
 * BuffAgent::AddBuff has the factory make a blank object, calls Init to load the row and start the
 * effect, then forwards the logic clock and turn hooks to it. The end of a battle turn counts down
 * life and pulse, a matching turn phase fires the pulse, and the next logic update acts on a life
 * that has run out. Ending only marks the buff; the agent takes it off its list as a separate
 * step.
 */
#include "battle/combat/buff.h"

#include "actor/base_actor.h"
#include "battle/combat/base_buff_behaviour.h"
#include "battle/combat/buff_types.h"
#include "battle/combat/calculate_base.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/debug.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"
#include "engine/base/number_text.h"
#include "engine/base/utf8.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

/// The factor of a buff's list; a malformed list gives a strength of 0 instead of unwinding the battle step.
std::int32_t FactorOf(const std::vector<std::int32_t>& list, BaseActor* attacker, BaseActor* hurtActor,
                      std::int32_t buffId)
{
    try {
        return CalculateBase::GetFactor(list, attacker, hurtActor, 0);
    } catch (const std::out_of_range& error) {
        Debug::LogError("Buff {} has a malformed factor list: {}", buffId, error.what());
        return 0;
    }
}

} // namespace

// --- BaseBuff ---

BaseBuff::BaseBuff() = default;

BaseBuff::~BaseBuff() = default;

// The row must not be null, as it is read without a check. Begin comes last because it needs the
// row and the behaviour. A row that pulses on creation therefore pulses inside this call, before
// BuffAgent::AddBuff has put the buff on its list or registered its scripts.
void BaseBuff::Init(BattleActor* owner, BattleActor* fromActor, std::shared_ptr<CSVBuff> csv,
                    std::shared_ptr<BattleSkill> triggerSkill, std::int32_t layerCount)
{
    mOwner = owner;
    mFromActor = fromActor;
    mTriggerSkill = std::move(triggerSkill);
    mCsvData = std::move(csv);
    isEnd = false;
    mBuffID = mCsvData->BuffId();
    mPulseTiming = static_cast<TurnPhaseType>(mCsvData->PulseTiming());
    buffClassify = mCsvData->BuffClassify();
    mDestroyState = mCsvData->DestroyConfig();
    mShowConfig = mCsvData->ShowConfig();
    LayerCount = layerCount;
    mBuffBehaviour = std::make_shared<BaseBuffBehaviour>();
    mBuffBehaviour->Init(owner, this);
    Begin();
}

void BaseBuff::LogicUpdate(std::int32_t ms)
{
    if (!isEnd) {
        DoTick(ms);
    }
}

void BaseBuff::Begin()
{
    if (const auto behaviour = mBuffBehaviour) {
        behaviour->Begin();
    }
    LiveTurnCount = mCsvData->LiveTurnCount();
    mCurrentPulseTurnLeft = mCsvData->PulseInterval();
    if (mCsvData->PulseOnCreate()) {
        HandlePulseEffect();
    }
}

// Life falls in OnBattleTurnEnd but is only acted on here, so a buff whose count reached 0 stays
// live until the next logic update. The source checks come first and end the buff whatever life or
// layers it has left.
void BaseBuff::DoTick(std::int32_t ms)
{
    static_cast<void>(ms);
    if (IsDestroy()) {
        End();
        return;
    }
    if (const auto behaviour = mBuffBehaviour) {
        behaviour->DoTick();
    }
    if (LiveTurnCount > 0) {
        return;
    }
    const std::int32_t removeLayers = mCsvData->RemoveLayerNum();
    if (removeLayers <= 0) {
        End();
        return;
    }
    // Removing the last layer ends the buff, which stops the loop early: with 2 layers and a
    // removal number of 5, it runs twice.
    for (std::int32_t i = 0; i < removeLayers && !isEnd; ++i) {
        RemoveLayer(1);
    }
}

// Covers only the conditions on the actor that applied the buff; without such an actor neither can
// hold. The owner's own death is handled by BuffAgent::OnDie through IsDestroyOnSelfDie.
bool BaseBuff::IsDestroy() const
{
    if (mFromActor == nullptr) {
        return false;
    }
    if ((mDestroyState & FromActorDie) != 0 && mFromActor->IsDie()) {
        return true;
    }
    return (mDestroyState & FromActorBanPassiveSkill) != 0 && mFromActor->IsBanPassiveSkill();
}

// Repeated calls do nothing. The behaviour ends first, while the owner and source pointers are
// still set. The row is kept, because BuffAgent still reads its forbidden bits after the end.
void BaseBuff::End()
{
    if (isEnd) {
        return;
    }
    if (const auto behaviour = mBuffBehaviour) {
        behaviour->End();
    }
    isEnd = true;
    LayerCount = 0;
    mOwner = nullptr;
    mFromActor = nullptr;
}

void BaseBuff::Destroy()
{
    if (const auto behaviour = mBuffBehaviour) {
        behaviour->Destroy();
    }
    End();
}

void BaseBuff::AddLayer(std::int32_t count)
{
    if (isEnd) {
        return;
    }
    LayerCount += 1;
    if (const auto behaviour = mBuffBehaviour) {
        behaviour->OnAddLayer();
    }
    // Past the limit the count is put back and the OnAddLayer hook is skipped, though the
    // behaviour has already been told. With a limit of 3, a fourth layer goes 3, 4, 3, and the
    // life restarts only if the row refreshes at the maximum.
    const std::int32_t maxOverLayer = mCsvData->MaxOverLayer();
    if (LayerCount <= maxOverLayer) {
        ResetLiveTurnCount();
        OnAddLayer(count);
        return;
    }
    LayerCount = maxOverLayer;
    if (mCsvData->RefreshAtMaxOverLayer()) {
        ResetLiveTurnCount();
    }
}

void BaseBuff::RemoveLayer(std::int32_t count)
{
    if (isEnd) {
        return;
    }
    // The hook runs after the count has dropped, so it sees the remaining layers, and before a
    // possible End clears the actors.
    LayerCount -= 1;
    OnRemoveLayer(count);
    if (LayerCount < 1) {
        End();
    }
}

void BaseBuff::Detonate()
{
    if (mDetonating) {
        Debug::LogError("Buff {} detonated again inside its own detonation; ignored", mBuffID);
        return;
    }
    mDetonating = true;
    if (mCsvData != nullptr && mCsvData->DetonateEventId() != 0 && mOwner != nullptr &&
        mOwner->AgentScriptEvent != nullptr) {
        // A context of its own: the agent's shared one may be filled by the raise that detonates this buff.
        ScriptEventData data;
        data.SetData(mOwner, mFromActor, mOwner, nullptr, nullptr, nullptr, weak_from_this().lock(), nullptr, nullptr);
        // This local reference keeps the agent alive through the script, which may end the buff
        // and so clear mOwner.
        const std::shared_ptr<ScriptEventAgent> agent = mOwner->AgentScriptEvent;
        agent->ExecuteScript(mCsvData->DetonateEventId(), data);
    }
    mDetonating = false;
    End();
}

// With an interval of 2, two battle turn ends take the counter 2, 1, 0, and the pulse then fires
// at the first phase that matches the row's timing. An interval of 0 or less never pulses here.
bool BaseBuff::CheckPulse(TurnPhaseType phase)
{
    if (isEnd || mCsvData->PulseInterval() <= 0 || mCurrentPulseTurnLeft >= 1 || phase != mPulseTiming) {
        return false;
    }
    HandlePulseEffect();
    return true;
}

void BaseBuff::HandlePulseEffect()
{
    // Restarted before the effect runs, so a positive interval keeps the same phase from pulsing
    // again until enough battle turns have ended.
    mCurrentPulseTurnLeft = mCsvData->PulseInterval();
    if (const auto behaviour = mBuffBehaviour) {
        behaviour->HandlePulseEffect();
    }
}

void BaseBuff::OnBattleTurnStart()
{
    CheckPulse(TurnPhaseType::OnBattleTurnStart);
}

// Both counters fall before the pulse check, so a buff on its last turn can still pulse. With life
// 2, interval 1 and this timing, it pulses at both turn ends and runs out at the next update.
void BaseBuff::OnBattleTurnEnd()
{
    LiveTurnCount -= 1;
    mCurrentPulseTurnLeft -= 1;
    CheckPulse(TurnPhaseType::OnBattleTurnEnd);
}

void BaseBuff::OnCampTurnStart()
{
    CheckPulse(TurnPhaseType::OnCampTurnStart);
}

void BaseBuff::OnCampTurnEnd()
{
    CheckPulse(TurnPhaseType::OnCampTurnEnd);
}

void BaseBuff::OnSelfTurnStart()
{
    CheckPulse(TurnPhaseType::OnSelfTurnStart);
}

void BaseBuff::OnSelfTurnEnd()
{
    CheckPulse(TurnPhaseType::OnSelfTurnEnd);
}

void BaseBuff::ResetLiveTurnCount()
{
    LiveTurnCount = mCsvData->LiveTurnCount();
}

// The cap applies to one layer, before multiplying: factor 50, cap 40 and 3 layers give 120. The
// product is taken in 64 bits and then clamped, so many layers cannot overflow.
std::int32_t BaseBuff::GetFactor() const
{
    if (mCsvData == nullptr) {
        return 0;
    }
    const std::int64_t one = Maximum(FactorOf(mCsvData->BuffFactor, mFromActor, mOwner, mBuffID));
    if (!mCsvData->NumberOfLayers()) {
        return static_cast<std::int32_t>(one);
    }
    return CalculateBase::ClampToInt32(one * LayerCount);
}

std::int32_t BaseBuff::Maximum(std::int32_t value) const
{
    // A cap below 1 means no limit, which is also the result of a malformed cap list, since
    // FactorOf then returns 0.
    const std::int32_t cap = FactorOf(mCsvData->NumberMax, mFromActor, mOwner, mBuffID);
    return cap < 1 ? value : std::min(value, cap);
}

// Parses the configuration on first use and returns the same list afterwards. For example,
// "3,1001;5,0" yields one entry, trigger type 3 with script 1001; the second is dropped for its
// script id of 0. The reference is valid only as long as the buff.
const std::vector<std::shared_ptr<EventScriptStruct>>& BaseBuff::GetEventScriptList()
{
    if (mEventScriptListParsed || mCsvData == nullptr) {
        return mEventScriptList;
    }
    // Set before parsing, so an empty or faulty configuration is not parsed, or logged, again on
    // each call.
    mEventScriptListParsed = true;
    const std::string& config = mCsvData->ScriptEventConfig();
    if (config.empty()) {
        return mEventScriptList;
    }
    for (const std::string_view entry : Engine::Utf8::Split(config, ";")) {
        const auto fields = Engine::Utf8::Split(entry, ",");
        if (fields.size() != 2) {
            Debug::LogError("BaseBuff.GetEventScriptList() ERROR, buffId = {}, bad entry \"{}\"", mBuffID,
                            std::string(entry));
            continue;
        }
        // As in a skill's configuration, a field that is not an integer counts as 0, so its entry is skipped.
        const std::int32_t type = Engine::ParseInteger<std::int32_t>(fields[0]).value_or(0);
        const std::int32_t scriptId = Engine::ParseInteger<std::int32_t>(fields[1]).value_or(0);
        if (type <= 0 || scriptId <= 0) {
            continue;
        }
        mEventScriptList.push_back(
            std::make_shared<EventScriptStruct>(this, static_cast<ScriptEventTriggerType>(type), scriptId));
    }
    return mEventScriptList;
}

EBuffFunctionType BaseBuff::FunctionType() const
{
    return mCsvData != nullptr ? static_cast<EBuffFunctionType>(mCsvData->FunctionType()) : EBuffFunctionType::Normal;
}

std::int32_t BaseBuff::SortPriority() const
{
    return mCsvData != nullptr ? mCsvData->SortPriority() : 0;
}

void BaseBuff::SetIsDestroyOnSelfDie(bool value)
{
    // Changes only the bit of value 4: a state of 1 becomes 5 when set and 1 again when cleared.
    // Init overwrites it from the row.
    mDestroyState = value ? (mDestroyState | FromSelfDie) : (mDestroyState & ~FromSelfDie);
}

// --- BuffFactory ---

std::shared_ptr<BaseBuff> BuffFactory::Create(EBuffType type) const
{
    switch (type) {
    case EBuffType::NormalBuff:
        return std::make_shared<NormalBuff>();
    case EBuffType::PowerBuff:
        return std::make_shared<PowerBuff>();
    case EBuffType::DizzyBuff:
        return std::make_shared<DizzyBuff>();
    case EBuffType::ChangeActionStatusBuff:
        return std::make_shared<ChangeActionStatusBuff>();
    case EBuffType::ProtectiveBuff:
        return std::make_shared<ProtectiveBuff>();
    case EBuffType::DamageToTransferBuff:
        return std::make_shared<DamageToTransferBuff>();
    case EBuffType::DamageBuff:
        return std::make_shared<DamageBuff>();
    case EBuffType::HealBuff:
        return std::make_shared<HealBuff>();
    case EBuffType::TrueDamageBuff:
        return std::make_shared<TrueDamageBuff>();
    case EBuffType::SleepingBuff:
        return std::make_shared<SleepingBuff>();
    case EBuffType::TauntBuff:
        return std::make_shared<TauntBuff>();
    case EBuffType::ShieldBuff:
        return std::make_shared<ShieldBuff>();
    case EBuffType::SilenceBuff:
        return std::make_shared<SilenceBuff>();
    }
    // Reached by a type outside the enumeration, which a table value can hold; BuffAgent::AddBuff
    // logs it and adds nothing.
    return nullptr;
}
