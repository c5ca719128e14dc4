#include "actor/base_actor.h"
#include "battle/combat/buff.h"
#include "battle/combat/buff_types.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "core/debug.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/combat_tables.h"

#include <algorithm>

BuffAgent::BuffAgent(BattleActor* owner) : owner(owner) {}

std::shared_ptr<BaseBuff> BuffAgent::AddBuff(std::int32_t buffID, BattleActor* fromActor,
                                             std::shared_ptr<BattleSkill> triggerSkill, std::int32_t layerCount)
{
    // The first buff of the id that has not ended: an ended one still waiting to leave the list would let a second
    // live buff of the id begin beside the first, applying its effect twice past its layer limit.
    if (const std::shared_ptr<BaseBuff> existing = GetLiveBuffByID(buffID)) {
        existing->AddLayer(1);
        return existing;
    }
    const std::shared_ptr<CSVBuff> row = CSVBuff::Get(CSVHelper::GetKey(buffID), true);
    if (row == nullptr) {
        Debug::LogError("无法获得BUFF，其ID是：{}", buffID);
        return nullptr;
    }
    if (HasBuffClassify(row->BuffClassify())) {
        return nullptr;
    }
    ExcuteCover(row->Cover);
    std::shared_ptr<BaseBuff> buff = BuffFactory::Instance().Create(static_cast<EBuffType>(row->Type()));
    if (buff == nullptr) {
        Debug::LogError("buff is null csv.buff_type_id:{},id:{}", static_cast<int>(row->Type()), buffID);
        return nullptr;
    }
    buff->Init(owner, fromActor, row, std::move(triggerSkill), layerCount);
    OnAddBuff(buff);
    return buff;
}

void BuffAgent::ExcuteCover(const std::vector<std::int32_t>& cover)
{
    for (const std::int32_t classify : cover) {
        // Destroying only marks the buff: it leaves the list at the next update, so indexes stay put.
        for (std::size_t i = 0; i < mBuffList.size(); ++i) {
            const std::shared_ptr<BaseBuff> buff = mBuffList[i];
            if (!buff->IsEnd() && buff->BuffClassify() == classify) {
                buff->Destroy();
            }
        }
    }
}

void BuffAgent::OnAddBuff(const std::shared_ptr<BaseBuff>& buff)
{
    mBuffList.push_back(buff);
    const std::int32_t forbidden = buff->TableData()->Forbidden();
    if (forbidden > 0 && owner != nullptr) {
        owner->SetBattleBuffState(owner->BattleBuffState() | forbidden);
    }
    if (owner != nullptr && owner->AgentScriptEvent != nullptr) {
        owner->AgentScriptEvent->AddBuffScript(buff.get());
    }
    DelegateOnAddBuff.Fire(buff);
}

void BuffAgent::DoUpdate(std::int32_t deltaTimeMilSec)
{
    // By index over the buffs present at the start, each kept alive through its step: a step can end buffs but
    // allocates nothing, so that a logic step of many actors stays free of allocations.
    const std::size_t count = mBuffList.size();
    for (std::size_t i = 0; i < count && i < mBuffList.size(); ++i) {
        const std::shared_ptr<BaseBuff> buff = mBuffList[i];
        buff->LogicUpdate(deltaTimeMilSec);
        if (buff->IsEnd()) {
            mRemoveBuffList.push_back(buff);
        }
    }
    if (mRemoveBuffList.empty()) {
        return;
    }
    bool hadForbidden = false;
    for (std::size_t i = 0; i < mRemoveBuffList.size(); ++i) {
        const std::shared_ptr<BaseBuff> buff = mRemoveBuffList[i];
        OnRemoveBuff(buff);
        hadForbidden = hadForbidden || buff->TableData()->Forbidden() > 0;
    }
    mRemoveBuffList.clear();
    AfterRemoveBuff(hadForbidden ? 1 : 0);
}

void BuffAgent::RemoveBuff(const std::shared_ptr<BaseBuff>& buff)
{
    if (buff == nullptr || std::find(mBuffList.begin(), mBuffList.end(), buff) == mBuffList.end() ||
        !buff->TableData()->CanRemove()) {
        return;
    }
    // The caller's reference may be the list's own entry, which this call erases.
    const std::shared_ptr<BaseBuff> keep = buff; // NOLINT(performance-unnecessary-copy-initialization)
    keep->Destroy();
    OnRemoveBuff(keep);
    AfterRemoveBuff(1);
}

void BuffAgent::RemoveBuffByID(std::int32_t id)
{
    RemoveBuff(GetBuffByID(id));
}

void BuffAgent::OnRemoveBuff(const std::shared_ptr<BaseBuff>& buff)
{
    // The caller's reference may be the list's own entry, which this call erases.
    const std::shared_ptr<BaseBuff> keep = buff; // NOLINT(performance-unnecessary-copy-initialization)
    const auto found = std::find(mBuffList.begin(), mBuffList.end(), keep);
    if (found == mBuffList.end()) {
        return;
    }
    mBuffList.erase(found);
    if (owner != nullptr && owner->AgentScriptEvent != nullptr) {
        owner->AgentScriptEvent->DeleteBuffScript(keep.get());
    }
    DelegateOnRemoveBuff.Fire(keep);
}

void BuffAgent::AfterRemoveBuff(std::int32_t isNeedRefreshState)
{
    if (isNeedRefreshState != 1 || owner == nullptr) {
        return;
    }
    std::int32_t state = 0;
    for (const std::shared_ptr<BaseBuff>& buff : mBuffList) {
        state |= buff->TableData()->Forbidden();
    }
    owner->SetBattleBuffState(state);
}

void BuffAgent::OnDie()
{
    for (std::size_t i = mBuffList.size(); i-- > 0;) {
        if (i >= mBuffList.size()) {
            continue;
        }
        const std::shared_ptr<BaseBuff> buff = mBuffList[i];
        if (buff->IsDestroyOnSelfDie()) {
            // Ended as an explicit removal ends a buff, so that a revived actor keeps none of its modifiers,
            // shield or effects.
            buff->Destroy();
            OnRemoveBuff(buff);
        }
    }
    AfterRemoveBuff(1);
}

void BuffAgent::Destroy()
{
    const BuffList buffs = mBuffList;
    for (const std::shared_ptr<BaseBuff>& buff : buffs) {
        buff->Destroy();
    }
    mBuffList.clear();
    mBuffList.shrink_to_fit();
    mRemoveBuffList.clear();
    mRemoveBuffList.shrink_to_fit();
    owner = nullptr;
}

std::shared_ptr<BaseBuff> BuffAgent::GetBuffByID(std::int32_t id) const
{
    for (const std::shared_ptr<BaseBuff>& buff : mBuffList) {
        if (buff->BuffID() == id) {
            return buff;
        }
    }
    return nullptr;
}

std::shared_ptr<BaseBuff> BuffAgent::GetLiveBuffByID(std::int32_t id) const
{
    for (const std::shared_ptr<BaseBuff>& buff : mBuffList) {
        if (buff->BuffID() == id && !buff->IsEnd()) {
            return buff;
        }
    }
    return nullptr;
}

std::int32_t BuffAgent::GetBuffCountByID(std::int32_t id) const
{
    const std::shared_ptr<BaseBuff> buff = GetBuffByID(id);
    return buff != nullptr ? buff->LayerCount : 0;
}

namespace {

template <typename Pred>
BuffAgent::BuffList Filter(const BuffAgent::BuffList& list, Pred pred)
{
    BuffAgent::BuffList out;
    for (const std::shared_ptr<BaseBuff>& buff : list) {
        if (pred(*buff)) {
            out.push_back(buff);
        }
    }
    return out;
}

} // namespace

BuffAgent::BuffList BuffAgent::GetBuffByGroupId(std::int32_t groupId) const
{
    return Filter(mBuffList, [groupId](const BaseBuff& b) { return b.TableData()->BuffGroupID() == groupId; });
}

BuffAgent::BuffList BuffAgent::GetBuffByBuffClassify(std::int32_t classify) const
{
    return Filter(mBuffList, [classify](const BaseBuff& b) { return b.TableData()->BuffClassify() == classify; });
}

BuffAgent::BuffList BuffAgent::GetBuffByType(EBuffType type) const
{
    return Filter(mBuffList, [type](const BaseBuff& b) { return b.BuffType() == type; });
}

BuffAgent::BuffList BuffAgent::GetBuffByFunctionType(EBuffFunctionType type) const
{
    return Filter(mBuffList, [type](const BaseBuff& b) { return b.FunctionType() == type; });
}

bool BuffAgent::IsHasBuffType(EBuffType type) const
{
    return std::any_of(mBuffList.begin(), mBuffList.end(),
                       [type](const std::shared_ptr<BaseBuff>& b) { return b->BuffType() == type; });
}

BuffAgent::BuffList BuffAgent::GetBuffsByEffectCover(std::int32_t effectCover,
                                                     const std::shared_ptr<BaseBuff>& buff) const
{
    return Filter(mBuffList, [effectCover, other = buff.get()](const BaseBuff& b) {
        return &b != other && b.TableData()->EffectsCover() == effectCover;
    });
}

bool BuffAgent::HasBuffClassify(std::int32_t classify) const
{
    if (classify == 0) {
        return false;
    }
    return std::any_of(mBuffList.begin(), mBuffList.end(), [classify](const std::shared_ptr<BaseBuff>& b) {
        const auto& reject = b->TableData()->Reject;
        return std::find(reject.begin(), reject.end(), classify) != reject.end();
    });
}

std::int32_t BuffAgent::CalculateShield(std::int32_t damage)
{
    const std::int32_t before = damage;
    // A broken shield leaves the list inside the walk: walk a copy.
    const BuffList buffs = mBuffList;
    for (const std::shared_ptr<BaseBuff>& buff : buffs) {
        if (buff->BuffType() != EBuffType::ShieldBuff) {
            continue;
        }
        auto& shield = static_cast<ShieldBuff&>(*buff);
        const std::int32_t points = shield.ShieldValue;
        if (points == 0) {
            continue;
        }
        if (damage < points) {
            shield.ShieldValue = points - damage;
            damage = 0;
            break;
        }
        shield.ShieldValue = 0;
        RemoveBuff(buff);
        damage -= points;
    }
    if (damage != before && owner != nullptr) {
        owner->SetCurShield(owner->CurShield() - (before - damage));
    }
    return damage;
}

void BuffAgent::ForEachLiveBuffOnce(void (BaseBuff::*hook)())
{
    // A hook may remove buffs before the current one (a pulse that breaks a shield) or add new ones, so the walk
    // restarts from the front after each call and skips what it has seen. The seen buffs are held, so that no new
    // buff can take the address of one that was freed meanwhile.
    BuffList seen;
    for (;;) {
        std::shared_ptr<BaseBuff> next;
        for (const std::shared_ptr<BaseBuff>& buff : mBuffList) {
            if (!buff->IsEnd() && std::find(seen.begin(), seen.end(), buff) == seen.end()) {
                next = buff;
                break;
            }
        }
        if (next == nullptr) {
            return;
        }
        seen.push_back(next);
        ((*next).*hook)();
    }
}

void BuffAgent::OnBattleTurnStart()
{
    ForEachLiveBuffOnce(&BaseBuff::OnBattleTurnStart);
}

void BuffAgent::OnBattleTurnEnd()
{
    ForEachLiveBuffOnce(&BaseBuff::OnBattleTurnEnd);
}

void BuffAgent::OnCampTurnStart()
{
    ForEachLiveBuffOnce(&BaseBuff::OnCampTurnStart);
}

void BuffAgent::OnCampTurnEnd()
{
    ForEachLiveBuffOnce(&BaseBuff::OnCampTurnEnd);
}

void BuffAgent::OnSelfTurnStart()
{
    ForEachLiveBuffOnce(&BaseBuff::OnSelfTurnStart);
}

void BuffAgent::OnSelfTurnEnd()
{
    ForEachLiveBuffOnce(&BaseBuff::OnSelfTurnEnd);
}
