#pragma once

#include "actor/actor_controller.h"
#include "actor/actor_types.h"
#include "core/math/vint3.h"
#include "engine/base/handle.h"
#include "engine/scene/node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

class ActorController;
class ActorDataBase;
class AIAgent;
class ActionMoveAgent;
class AnimationAgent;
class BattleSkill;
class BattleUserPlayer;
class BeforeCalculationData;
class BodyPartAgent;
class BuffAgent;
class EffectAgent;
class HitResultData;
class IMoveComponent;
class IPathMoveOwner;
class KeyAgent;
class LookTargetAgent;
class MapRoomDataBase;
class MapRoomDataForActor;
class NFTriggerController;
class ObstructAgent;
class PathMoveAgent;
class PlayerSkillAgent;
class RotateAgent;
class ScriptEventAgent;
class ShadowAgent;
class StateAgent;
class UIBaseBloodBar;
enum class ScriptEventTriggerType : std::int32_t;

/// The ids every stage object carries.
class BaseObject {
public:
    virtual ~BaseObject() = default;

    /// Marks the object destroyed; actors also release their parts.
    virtual void DoDestroy() { IsDestroy = true; }

    virtual void SetTeamId(std::int32_t id) { TeamId = id; }

    void InitBaseObject(std::int64_t uId, std::int32_t teamId)
    {
        UniqueId = uId;
        TeamId = teamId;
    }

    std::int64_t UniqueId = 0;
    std::int32_t TeamId = 0;
    bool IsDestroy = false;
};

/// A character on a stage: a plain object that owns its data, its root scene object with the controller, an
/// optional model and one agent per concern, and passes each logic step to its agents in a fixed order.
///
/// Ownership: actors are made as `std::shared_ptr` and kept by their stage until the stage manager ends, so the
/// stage's code holds plain pointers (`BaseActor*`) that stay valid after `DoDestroy`, which only releases parts.
/// What can outlive the stage holds a `WeakActor`. Agents are shared so that a step keeps the agent it calls alive
/// even when the call drops it.
class BaseActor : public BaseObject, public std::enable_shared_from_this<BaseActor> {
public:
    /// Battle-state bits of `BattleBuffState`, set by buffs.
    static constexpr std::int32_t BanAttack = 1;
    static constexpr std::int32_t BanActiveSkill = 2;
    static constexpr std::int32_t BanPassiveSkill = 4;
    static constexpr std::int32_t ImmuneDamage = 8;
    static constexpr std::int32_t Body = 16;
    static constexpr std::int32_t BanHeal = 32;

    BaseActor();
    ~BaseActor() override;
    BaseActor(const BaseActor&) = delete;
    BaseActor& operator=(const BaseActor&) = delete;

    // --- life ---

    /// Takes the data, copies its ids and creates the eleven common agents in their fixed order.
    virtual void DoInit(std::shared_ptr<ActorDataBase> data);
    /// Added to a stage: clears the pause.
    virtual void DoStart();
    /// One logic step, the agents in their fixed order; nothing while paused.
    virtual void DoUpdate(float deltaTime, std::int32_t millisDeltaTime, float fixDeltaTime,
                          std::int32_t fixMillisDeltaTime, bool isBattleEnd, bool isBattleTimePause);
    /// Releases the AI, triggers, model and root; the object itself stays readable.
    void DoDestroy() override;

    /// Creates the root scene object named `name` with a controller of type `TController` (an
    /// `ActorController`), sets `Controller` and `TransformAgent`, and reads the position from the new root.
    template <typename TController>
    TController* InstantiateController(const std::string& name)
    {
        Engine::Handle<Engine::Node> root = Engine::Node::Create(name);
        Engine::Handle<TController> controller = root->AddComponent<TController>();
        controller->Init(this);
        AttachController(root, Engine::Handle<ActorController>(controller.Get()));
        return controller.Get();
    }

    virtual std::int32_t GetLayer() const = 0;

    void SetPause(bool pause) { IsPause = pause; }

    // --- placement ---

    const VInt3& Position() const { return mPosition; }

    /// Settles the position on the ground found under it when it is less than 10 thousandths above it.
    void SetPosition(const VInt3& value);

    const VInt3& Forward() const { return forward; }

    /// Normalises to length 1000; a zero vector is ignored.
    void SetForward(const VInt3& value);
    VInt3 CenterPosition() const;

    bool OnGround() const { return mOnGround; }

    float GroundY() const { return mGroundY; }

    const VInt3& ModelScale() const { return mModelScale; }

    void SetModelScale(const VInt3& value);

    // --- model ---

    /// Attaches a model under the root (the old one goes back to the pool); a missing model logs and keeps the old.
    void SetModelSceneNode(Engine::Handle<Engine::Node> model);
    virtual void OnModelObjChange();

    // --- visibility and validity ---

    virtual void SetIsVisible(bool visible);

    virtual bool IsVisible() const { return mIsVisible; }

    virtual void SetIsValid(bool valid) { mIsValid = valid; }

    virtual bool IsValid() const { return mIsValid; }

    void RecordVisibleAndSet(bool visible);
    void ResetVisibleFromRecord();
    virtual void RecordValidAndSet(bool valid);
    virtual void ResetIsValidFromRecord();
    virtual void SetActive(bool active);
    void SetAnimationAgentEnable(bool enable);
    void SetShadowActive(bool active);
    void SetActorStealthStatus(bool isHide, bool isAiSearch, std::int32_t stealthTimeMs);

    // --- attributes and battle queries ---

    std::int32_t HP() const;
    std::int32_t MaxHP() const;
    virtual std::int32_t GetAttribute(EAttributeType type) const;
    virtual void SetAttribute(EAttributeType type, std::int32_t value);
    virtual std::int32_t GetPriority() const;
    virtual bool AISearch() const;
    virtual void OnHit();
    virtual std::int32_t HitSoundTypeId() const;

    virtual void ShowBloodBar() {}

    virtual void HideActorValueBar() {}

    virtual void SetBlockData() {}

    virtual void SetDie(bool dead, BattleActor* attacker, std::shared_ptr<BattleSkill> skill,
                        bool isChangeDieActionStatus);

    bool IsDie() const { return mIsDie; }

    /// Raises a script event on this actor's script-event agent (battle actors only).
    void ExecuteScriptEvent(ScriptEventTriggerType type, BattleActor* attacker, BattleActor* hurtActor,
                            std::shared_ptr<BattleSkill> skill,
                            std::shared_ptr<BeforeCalculationData> beforeCalculationData,
                            std::shared_ptr<HitResultData> hitResult, BaseActor* deadActor);

    /// Starts a path move; false (with a log) without a path-move agent.
    virtual bool ACMove(const VInt3& target, std::int32_t changeStateId, std::int32_t skillId);
    void StopMove();

    const std::shared_ptr<MapRoomDataBase>& MapData() const { return mMapData; }

    virtual void SetMapData(std::shared_ptr<MapRoomDataBase> mapData) { mMapData = std::move(mapData); }

    // --- turn hooks (turn-based flow): buffs, then skills, then the script event ---

    void OnBattleTurnStart();
    void OnBattleTurnEnd();
    void OnCampTurnStart();
    void OnCampTurnEnd();
    void OnSelfTurnStart();
    void OnSelfTurnEnd();

    // --- battle bookkeeping ---

    bool IsTurnRunning() const { return mIsturnRunning; }

    void SetIsTurnRunning(bool running) { mIsturnRunning = running; }

    /// Adds to the accumulated rebound.
    void SetRebound(std::int32_t value) { mRebound += value; }

    std::int32_t GetRebound() const { return mRebound; }

    void ResetRebound() { mRebound = 0; }

    std::int32_t CurShield() const { return mCurShield; }

    void SetCurShield(std::int32_t value) { mCurShield = value; }

    std::int32_t BattleBuffState() const { return mBattleBuffState; }

    void SetBattleBuffState(std::int32_t value) { mBattleBuffState = value; }

    bool IsBanAttack() const;
    void SetIsBanAttack(bool value);
    bool IsBanActiveSkill() const;
    void SetIsBanActiveSkill(bool value);
    bool IsBanPassiveSkill() const;
    void SetIsBanPassiveSkill(bool value);
    bool IsImmuneDamageState() const;
    void SetIsImmuneDamageState(bool value);
    bool IsBodyState() const;
    void SetIsBodyState(bool value);
    bool IsBanHeal() const;
    void SetIsBanHeal(bool value);

    std::int32_t HurtTime() const { return hurtTime; }

    void SetHurtTime(std::int32_t ms) { hurtTime = ms; }

    std::int32_t DieSkillId() const { return mdieSkillId; }

    void SetDieSkillId(std::int32_t id) { mdieSkillId = id; }

    BattleActor* DieKiller() const { return dieKiller; }

    void SetDieKiller(BattleActor* killer) { dieKiller = killer; }

    void SetBattleUserPlayer(std::shared_ptr<BattleUserPlayer> user) { UserPlayer = std::move(user); }

    // --- fields ---

    std::shared_ptr<BattleUserPlayer> UserPlayer;
    std::int64_t PlayerId = 0;
    EActorType ActorType = EActorType::None;
    Engine::Handle<ActorController> Controller;
    std::shared_ptr<ActorDataBase> Data;
    /// The root scene object; all world placement goes through it.
    Engine::Handle<Engine::Node> TransformAgent;
    Engine::Handle<Engine::Node> ModelObject;

    std::shared_ptr<ShadowAgent> AgentShadow;
    std::shared_ptr<BodyPartAgent> AgentBodyPart;
    std::shared_ptr<ObstructAgent> AgentObstruct;
    std::shared_ptr<IMoveComponent> MoveComponent;
    std::shared_ptr<StateAgent> AgentState;
    std::shared_ptr<ActionMoveAgent> AgentActionMove;
    std::shared_ptr<RotateAgent> AgentRotate;
    std::shared_ptr<AnimationAgent> AgentAnimation;
    std::shared_ptr<PlayerSkillAgent> AgentSkill;
    std::shared_ptr<EffectAgent> AgentEffect;
    std::shared_ptr<KeyAgent> AgentKey;
    std::shared_ptr<AIAgent> AgentAI;
    std::shared_ptr<NFTriggerController> TriggerController;
    std::shared_ptr<BuffAgent> AgentBuff;
    std::shared_ptr<ScriptEventAgent> AgentScriptEvent;
    std::shared_ptr<PathMoveAgent> AgentPathMove;
    std::shared_ptr<LookTargetAgent> AgentLookTarget;

    VInt3 ModelOffset;
    bool IsPause = false;
    std::shared_ptr<UIBaseBloodBar> mBloodBarUIHandler;

protected:
    /// Gives the actor the trigger controller of its map record, when the record has triggers.
    void BuildTriggerController();

    /// Adopts a new root and its controller, and reads the position from the root.
    void AttachController(Engine::Handle<Engine::Node> root, Engine::Handle<ActorController> controller);

    bool mOnGround = true;
    float mGroundY = 0.0f;
    VInt3 mPosition;
    VInt3 forward{0, 0, 1000};
    VInt3 mModelScale{1000, 1000, 1000};
    std::int32_t mCurShield = 0;
    bool mIsDie = false;
    std::int32_t hurtTime = 0;
    std::int32_t mdieSkillId = 0;
    BattleActor* dieKiller = nullptr;
    bool mIsVisible = true;
    bool mIsValid = true;
    bool mRecordIsValid = true;
    bool mRecordVisible = true;
    std::shared_ptr<MapRoomDataBase> mMapData;
    bool mIsturnRunning = false;
    std::int32_t mRebound = 0;
    std::int32_t mBattleBuffState = 0;
    /// What the path-move agent sees of this actor.
    std::unique_ptr<IPathMoveOwner> mPathMoveOwner;
};

/// An actor that fights: it has script events, buffs and skills, HP changes and death.
class BattleActor : public BaseActor {
public:
    /// A queued attack order that a script event adds and the AI takes first in, first out.
    struct AttackData {
        ActorList TargetList;
        std::int32_t SkillId = 0;
        std::int32_t StatusId = 0;
    };

    BattleActor();

    void DoInit(std::shared_ptr<ActorDataBase> data) override;
    void DoDestroy() override;
    void SetDie(bool dead, BattleActor* attacker, std::shared_ptr<BattleSkill> skill,
                bool isChangeDieActionStatus) override;
    void SetMapData(std::shared_ptr<MapRoomDataBase> mapData) override;
    void HideActorValueBar() override;

    /// Changes HP (clamped); raises `OnHpChange` when asked and kills the actor below 1 HP.
    void ChangeHP(std::int32_t value, BattleActor* attacker, std::shared_ptr<BattleSkill> skill, bool isTriggerScript);
    void Suicide(bool isChangeDieActionStatus);
    bool IsBanKey(std::int32_t key) const;

    std::vector<AttackData> AttackDataList;
    std::int32_t BaseAttackNum = 1;
};

/// A hero of a player's side.
class BattleHero : public BattleActor {
public:
    void DoInit(std::shared_ptr<ActorDataBase> data) override;
    void DoUpdate(float deltaTime, std::int32_t millisDeltaTime, float fixDeltaTime, std::int32_t fixMillisDeltaTime,
                  bool isBattleEnd, bool isBattleTimePause) override;
    std::int32_t GetLayer() const override;
};

/// A monster; shows its HP bar while visible.
class BattleMonster : public BattleActor {
public:
    BattleMonster();
    std::int32_t GetLayer() const override;
    void ShowBloodBar() override;
    void SetIsVisible(bool visible) override;
};

/// A story character of an exploration map; blocks path-finding cells while valid, and carries the triggers of its
/// map record (the characters a player talks to on a story map are story actors).
class DramaActor : public BaseActor {
public:
    DramaActor();
    std::int32_t GetLayer() const override;
    /// Stores the record and, when it has triggers, builds the trigger controller as a battle actor does. An actor
    /// placed valid blocks the record's cells from then on.
    void SetMapData(std::shared_ptr<MapRoomDataBase> mapData) override;
    void SetIsValid(bool valid) override;
    void SetDie(bool dead, BattleActor* attacker, std::shared_ptr<BattleSkill> skill,
                bool isChangeDieActionStatus) override;
    void SetBlockData() override;

    /// The map record viewed as a story-actor record, cached after the first successful look-up.
    MapRoomDataForActor* ActorMapData();

private:
    /// Lays or lifts the record's cells on the stage's grid; true when the grid changed. Only a change from what
    /// this actor last did reaches the grid: lifting cells it never laid would open another block or wrap the
    /// grid's values.
    bool SetCellsBlocked(bool blocked);

    std::shared_ptr<MapRoomDataForActor> mActorMapData;
    bool mCellsBlocked = false;
};
