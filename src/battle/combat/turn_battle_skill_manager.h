#pragma once

#include "actor/event/action_event_agent.h"
#include "core/math/vint3.h"

#include <cstdint>
#include <memory>

class BaseActor;
class BattleSkill;
class StageTurnBased;
class UIHandler;
class UIMainBattleHandler;

/// The active-skill interlude of a turn-based battle: the scene darkens, the player picks a target within five
/// seconds (unless the skill hits the whole group), the attacker steps to the skill stand point, pays, plays the
/// events of the skill's status on its own clock and returns to where it stood. While it runs, the battle's turns
/// do not advance. One manager lives as long as its turn-based stage.
class TurnBattleSkillManager {
public:
    enum class TurnBattleSkillStatus : std::int32_t {
        None = 0,
        SelectTarget = 1,
        UseSkill = 2,
        PlayEvents = 3,
        EndWait = 4,
        Finish = 5,
    };

    /// Milliseconds a player has to pick a target.
    static constexpr std::int32_t kSelectTargetTime = 5000;
    /// Milliseconds after the events before the interlude ends.
    static constexpr std::int32_t kEndWaitTime = 500;
    /// The player stand point the attacker uses the skill from.
    static constexpr std::int32_t kSkillStandPointId = 1000;
    static constexpr std::int32_t kCountdownPanel = 11;

    TurnBattleSkillManager() = default;
    ~TurnBattleSkillManager();
    TurnBattleSkillManager(const TurnBattleSkillManager&) = delete;
    TurnBattleSkillManager& operator=(const TurnBattleSkillManager&) = delete;

    void Init(StageTurnBased* battle) { mBattle = battle; }

    /// Opens an interlude; the battle asks `IsRunning` first.
    void StartSkill(BaseActor* attacker, std::shared_ptr<BattleSkill> skill);
    /// One logic step of the interlude; nothing while idle.
    void DoUpdate(float deltaTime, std::int32_t deltaMilSec, float fixDeltaTime, std::int32_t fixedDeltaMilSec);
    /// Ends (or cancels) the interlude and puts the attacker back.
    void OnSkillEnd();
    /// The chosen target; none cancels. Outside target selection it is logged and ignored.
    void SetSkillTarget(BaseActor* target);
    void ClearSelectTargetEffect();

    bool IsRunning() const { return mIsRunning; }

    TurnBattleSkillStatus Status() const { return mStatus; }

    std::int32_t Time() const { return mTime; }

    BaseActor* Attacker() const { return mAttacker; }

    /// The skill of the running interlude, or null.
    const std::shared_ptr<BattleSkill>& Skill() const { return mUseSkillDat; }

    BaseActor* TargetActor() const { return mTargetActor; }

private:
    void SelectTargetStep(std::int32_t deltaMilSec);
    void UseSkillStep();
    void PlayEventsStep(float deltaTime, std::int32_t deltaMilSec, float fixDeltaTime, std::int32_t fixedDeltaMilSec);
    void FogToWhite() const;
    void SetBattleTimePause(bool pause) const;
    void SetCountdownVisible(bool visible) const;
    void PauseSpeedup(bool pause) const;
    /// The running stage's battle screen, none without one.
    UIMainBattleHandler* Hud() const;

    TurnBattleSkillStatus mStatus = TurnBattleSkillStatus::None;
    StageTurnBased* mBattle = nullptr;
    std::int32_t mTime = 0;
    BaseActor* mAttacker = nullptr;
    std::shared_ptr<BattleSkill> mUseSkillDat;
    BaseActor* mTargetActor = nullptr;
    bool mHasTarget = false;
    VInt3 mPosition;
    VInt3 mForward;
    NewActionEventAgent mNewActionEventAgent;
    std::shared_ptr<UIHandler> mSelectTargetUIHandler;
    bool mIsRunning = false;
};
