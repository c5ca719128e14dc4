#pragma once

#include "actor/action/action_data.h"

#include <cstdint>
#include <memory>
#include <vector>

class BaseActor;

/// Evaluates the interrupts of an actor's current status: in their window, with their conditions, the first that
/// holds changes the status at once or after its delay. It keeps at most one pending delayed interrupt and the one
/// probability roll that the interrupts of a status share and use up.
class InterruptAgent {
public:
    explicit InterruptAgent(BaseActor* owner) : _owner(owner) {}

    virtual ~InterruptAgent() = default;

    /// Checks the interrupts at the status's current percent; true when one fired or became pending.
    bool DoUpdate(float deltaTime, bool isFromeKeyAgent);
    bool CheckInterruptList(std::int32_t pecTime, bool isFromeKeyAgent);
    /// Whether the interrupt's condition groups hold.
    virtual bool CheckInterrupt(const DataActionInterrupt* interrupt, bool isFromeKeyAgent);
    /// Performs a holding interrupt at once, or makes it pending when its delay lies ahead.
    virtual void DistinguishInterrupt(const std::shared_ptr<const DataActionInterrupt>& interrupt);
    void DoInterrupt(const std::shared_ptr<const DataActionInterrupt>& interrupt);
    /// Counts the pending interrupt down; true when it fired.
    bool DoDelayInterrupt(std::int32_t millisDeltaTime);
    /// Drops the pending interrupt and the roll; every status change calls it.
    void CleanDelayInterrupt();

    const std::shared_ptr<const DataActionInterrupt>& GetDelayInterrupt() const { return _interrupt; }

    /// A pending interrupt exists and it cannot be replaced.
    bool IsHasDelayInterrupt(bool isFromeKeyAgent) const;

    bool CheckKeyList(const std::vector<KeyCondition>& keyList, std::int32_t skillId, bool isCheckCD,
                      bool isFromeKeyAgent);
    bool CheckKey(ActionCommon::eInputType type, ActionCommon::eInputOperation code, std::int32_t skillId,
                  bool isFromeKeyAgent);
    /// The key index of an operation, or -1 (logged) for an unknown one.
    std::int32_t GetKeyId(ActionCommon::eInputOperation code) const;

    /// 1 holds, -1 fails, 0 the group is absent.
    std::int32_t CheckOtherCondition(const DataActionInterrupt& interrupt);

    bool CheckEnvConditions(const std::vector<EnvCondition>& list);
    bool CheckAEnvCondition(const EnvCondition* condition);
    bool CheckEvnConditionBaseAttribute(BaseActor* unit, const EnvCondition& condition, bool isSelf);
    bool CheckBuffConditions(const std::vector<BuffCondition>& list);
    bool CheckABuffCondition(const BuffCondition* condition);
    bool CheckBuffAttribute(BaseActor* unit, const BuffCondition& condition);
    bool CheckSkillConditions(const std::vector<SkillCondition>& list);
    bool CheckASkillCondition(const SkillCondition* condition);
    bool CheckSkillAttribute(BaseActor* unit, const SkillCondition& condition);
    static bool CompareBaseAttribute(std::int64_t value, ActionCommon::eCompareType type, std::int64_t tarValue);

    std::int32_t DelayTime() const { return delayTime; }

    /// The roll left for the current status; meaningful once drawn.
    std::int32_t Probability() const { return probability; }

    bool IsCheckProbability() const { return isCheckProbability; }

    std::int32_t moveKeyId = 1;

private:
    /// One bit of `passiveConditionStatus`; false when the agent it needs is missing (logged).
    bool CheckOtherBit(std::int32_t bit);

    BaseActor* _owner = nullptr;
    std::int32_t delayTime = 0;
    bool existDelayInterruptToCheck = false;
    std::shared_ptr<const DataActionInterrupt> _interrupt;
    bool isCheckProbability = false;
    std::int32_t probability = 0;
};
