#pragma once

#include "actor/actor_types.h"
#include "battle/battle_types.h"
#include "core/global/singleton.h"
#include "engine/base/signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseBuffBehaviour;
class BattleSkill;
class CSVBuff;
class EventScriptStruct;

/// The class a buff row's `Type` names. Any 32-bit value read from a table is representable.
enum class EBuffType : std::int32_t {
    NormalBuff = 0,
    PowerBuff = 1,
    DizzyBuff = 2,
    ChangeActionStatusBuff = 3,
    ProtectiveBuff = 4,
    DamageToTransferBuff = 5,
    DamageBuff = 6,
    HealBuff = 7,
    TrueDamageBuff = 8,
    SleepingBuff = 9,
    TauntBuff = 10,
    ShieldBuff = 11,
    SilenceBuff = 12,
};

enum class EBuffFunctionType : std::int32_t { Normal = 0, Buff = 1, DeBuff = 2, ControlBuff = 3 };

/// A timed effect on one battle actor, defined by a buff row: layers, a life in turns, an optional pulse, forbidden
/// bits, script events and visuals. A buff may end inside its own script or pulse: holders keep it as a
/// `std::shared_ptr` while they call it.
class BaseBuff : public std::enable_shared_from_this<BaseBuff> {
public:
    static constexpr std::int32_t FromActorDie = 1;
    static constexpr std::int32_t FromActorBanPassiveSkill = 2;
    static constexpr std::int32_t FromSelfDie = 4;
    static constexpr std::int32_t ShowConfig_Blood = 1;
    static constexpr std::int32_t ShowConfig_DetailInfo = 2;

    BaseBuff();
    virtual ~BaseBuff();

    // virtual operations in their declared order
    virtual EBuffType BuffType() const = 0;
    virtual void Init(BattleActor* owner, BattleActor* fromActor, std::shared_ptr<CSVBuff> csv,
                      std::shared_ptr<BattleSkill> triggerSkill, std::int32_t layerCount);
    virtual void LogicUpdate(std::int32_t ms);
    virtual void Begin();
    virtual void DoTick(std::int32_t ms);
    virtual void End();
    virtual void Destroy();
    virtual void AddLayer(std::int32_t count);
    virtual void RemoveLayer(std::int32_t count);
    virtual void Detonate();

    virtual void OnAddLayer(std::int32_t count) {}

    virtual void OnRemoveLayer(std::int32_t count) {}

    virtual bool CheckPulse(TurnPhaseType phase);
    virtual void HandlePulseEffect();
    virtual void OnBattleTurnStart();
    virtual void OnBattleTurnEnd();
    virtual void OnCampTurnStart();
    virtual void OnCampTurnEnd();
    virtual void OnSelfTurnStart();
    virtual void OnSelfTurnEnd();

    bool IsDestroy() const;
    void ResetLiveTurnCount();
    std::int32_t GetFactor() const;
    std::int32_t Maximum(std::int32_t value) const;
    const std::vector<std::shared_ptr<EventScriptStruct>>& GetEventScriptList();

    EBuffFunctionType FunctionType() const;
    std::int32_t SortPriority() const;

    const std::shared_ptr<CSVBuff>& TableData() const { return mCsvData; }

    std::int32_t BuffClassify() const { return buffClassify; }

    std::int32_t BuffID() const { return mBuffID; }

    bool IsEnd() const { return isEnd; }

    bool IsShowBlood() const { return (mShowConfig & ShowConfig_Blood) != 0; }

    bool IsShowDetailInfo() const { return (mShowConfig & ShowConfig_DetailInfo) != 0; }

    bool IsDestroyOnFromActorDie() const { return (mDestroyState & FromActorDie) != 0; }

    bool IsDestroyOnFromActorBanPassiveSkill() const { return (mDestroyState & FromActorBanPassiveSkill) != 0; }

    bool IsDestroyOnSelfDie() const { return (mDestroyState & FromSelfDie) != 0; }

    void SetIsDestroyOnSelfDie(bool value);

    BattleActor* Owner() const { return mOwner; }

    BattleActor* FromActor() const { return mFromActor; }

    const std::shared_ptr<BattleSkill>& TriggerSkill() const { return mTriggerSkill; }

    const std::shared_ptr<BaseBuffBehaviour>& BuffBehaviour() const { return mBuffBehaviour; }

    /// Turns until the next pulse may come; it falls only at the end of a battle turn.
    std::int32_t CurrentPulseTurnLeft() const { return mCurrentPulseTurnLeft; }

    std::int32_t LayerCount = 0;
    std::int32_t LiveTurnCount = 0;

protected:
    BattleActor* mOwner = nullptr;
    BattleActor* mFromActor = nullptr;
    std::shared_ptr<BattleSkill> mTriggerSkill;
    std::shared_ptr<CSVBuff> mCsvData;
    TurnPhaseType mPulseTiming = TurnPhaseType::OnBattleTurnStart;
    std::int32_t mCurrentPulseTurnLeft = 0;
    std::shared_ptr<BaseBuffBehaviour> mBuffBehaviour;
    std::int32_t buffClassify = 0;
    std::int32_t mBuffID = 0;
    bool isEnd = false;
    std::int32_t mShowConfig = 0;
    std::int32_t mDestroyState = 0;
    std::vector<std::shared_ptr<EventScriptStruct>> mEventScriptList;
    bool mEventScriptListParsed = false;
    /// Set while the detonation tree runs, so that a tree that detonates its own buff does not recurse.
    bool mDetonating = false;
};

/// Makes the buff class a row's type names; a type above 12 gives none.
class BuffFactory : public Singleton<BuffFactory> {
public:
    std::shared_ptr<BaseBuff> Create(EBuffType type) const;
};

/// The buffs of one battle actor: adding (stacking, refusal, covering), the logic-clock update, removal, the turn
/// hooks, the forbidden-state bits and shields.
class BuffAgent {
public:
    using BuffList = std::vector<std::shared_ptr<BaseBuff>>;

    explicit BuffAgent(BattleActor* owner);

    /// The buff that was added or that gained a layer, or none.
    std::shared_ptr<BaseBuff> AddBuff(std::int32_t buffID, BattleActor* fromActor,
                                      std::shared_ptr<BattleSkill> triggerSkill, std::int32_t layerCount);
    void DoUpdate(std::int32_t deltaTimeMilSec);
    void RemoveBuff(const std::shared_ptr<BaseBuff>& buff);
    void RemoveBuffByID(std::int32_t id);
    void OnRemoveBuff(const std::shared_ptr<BaseBuff>& buff);
    void AfterRemoveBuff(std::int32_t isNeedRefreshState);
    void OnDie();
    void Destroy();

    std::shared_ptr<BaseBuff> GetBuffByID(std::int32_t id) const;
    std::int32_t GetBuffCountByID(std::int32_t id) const;

    const BuffList& GetAllBuffList() const { return mBuffList; }

    BuffList GetBuffByGroupId(std::int32_t groupId) const;
    BuffList GetBuffByBuffClassify(std::int32_t classify) const;
    BuffList GetBuffByType(EBuffType type) const;
    BuffList GetBuffByFunctionType(EBuffFunctionType type) const;
    bool IsHasBuffType(EBuffType type) const;
    BuffList GetBuffsByEffectCover(std::int32_t effectCover, const std::shared_ptr<BaseBuff>& buff) const;
    bool HasBuffClassify(std::int32_t classify) const;
    /// Lets the shields absorb `damage`; returns what is left of it.
    std::int32_t CalculateShield(std::int32_t damage);

    void OnBattleTurnStart();
    void OnBattleTurnEnd();
    void OnCampTurnStart();
    void OnCampTurnEnd();
    void OnSelfTurnStart();
    void OnSelfTurnEnd();

    BattleActor* owner = nullptr;
    Engine::Signal<const std::shared_ptr<BaseBuff>&> DelegateOnAddBuff;
    Engine::Signal<const std::shared_ptr<BaseBuff>&> DelegateOnRemoveBuff;

private:
    /// The first buff of the id that has not ended: layers go onto it even while an ended one waits to leave.
    std::shared_ptr<BaseBuff> GetLiveBuffByID(std::int32_t id) const;
    void ExcuteCover(const std::vector<std::int32_t>& cover);
    void OnAddBuff(const std::shared_ptr<BaseBuff>& buff);
    /// Calls `hook` once on every buff that has not ended, also when a call removes or adds buffs.
    void ForEachLiveBuffOnce(void (BaseBuff::*hook)());

    BuffList mBuffList;
    BuffList mRemoveBuffList;
};

/// An attribute bonus entry (a `CSVPower` row id and a value) as screens show it.
struct PowerData {
    std::int32_t id = 0;
    std::int32_t value = 0;

    static PowerData ParsePowerData(const std::string& text);
    static PowerData CreatePowerData(std::int32_t id, std::int32_t value);
    PowerData operator+(const PowerData& other) const;
    PowerData operator-(const PowerData& other) const;
    PowerData operator+(std::int32_t amount) const;
    PowerData operator-(std::int32_t amount) const;
    std::string StrDescription() const;
    std::string StrValue() const;
};
