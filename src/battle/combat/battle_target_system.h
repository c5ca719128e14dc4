#pragma once

#include "actor/actor_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BattleSkill;
class StageManager;

/// The kinds of stage objective; a parameter 0 above 999 is a map-event-point objective instead.
enum class BattleTargetType : std::int32_t {
    None = 0,
    HP = 1,
    TurnCount = 2,
    NoDie = 3,
    DoNotUseHealSkill = 4,
    DoNotUseActiveSkill = 5,
    CheckIsHaveHero = 6,
    CheckTurnMonsterDieNum = 7,
};

/// What objectives are judged on, read from the running stage manager.
struct BattleTargetContext {
    /// The controlled player's heroes; none without a controlled player.
    const ActorList* heroes = nullptr;
    std::int32_t turnCount = 0;
    const std::vector<std::shared_ptr<BattleSkill>>* usedActiveSkills = nullptr;
    /// Monster deaths by turn.
    const std::map<std::int32_t, std::int32_t>* turnMonsterDieNum = nullptr;
    /// The current value of a map event point; 0 when there is none.
    std::function<std::int32_t(std::int32_t)> mapEventPoint;
};

/// One objective (star) of a stage: its parameters, description and completion rule.
class BattleTargetData {
public:
    virtual ~BattleTargetData() = default;

    /// Keeps the parameters and takes the description of the kind's `CSVStageTarget` row.
    virtual void Init(const std::vector<std::int32_t>& values);
    /// The kind's rule over the running stage manager; false when none runs.
    bool IsComplete();
    /// The kind's rule over `context`.
    virtual bool IsComplete(const BattleTargetContext& context) = 0;

    virtual std::string GetDes() const { return Des; }

    BattleTargetType mTargetType = BattleTargetType::None;
    std::vector<std::int32_t> mValues;
    std::string Des;
    bool mShowProcess = false;

protected:
    /// Logs and answers false when fewer than `count` parameters were given.
    bool HasParameters(std::size_t count, bool blankAfterComma) const;
    /// The description with its placeholder filled by `value`.
    void FormatDes(const std::string& value);
};

/// The stage's objectives in the order of its row's objective text, and the mask of those complete: bit i for
/// objective i (mod 32), as uploaded with the outcome.
class BattleTargetSystem {
public:
    using TargetDataList = std::vector<std::shared_ptr<BattleTargetData>>;

    /// Reads the objectives of the manager's current stage (none without a manager or stage data).
    explicit BattleTargetSystem(StageManager* stageManager);

    void Init();
    /// Builds the objectives from the objective text of the stage row `stageId`; a field that is not an integer
    /// stops the reading, keeping what was built.
    void ParseStage(std::int32_t stageId);
    void CleanData();

    /// The objective of one parameter list, or none (logged for an empty list; quiet for an unknown kind).
    static std::shared_ptr<BattleTargetData> CreateBattleTargetData(const std::vector<std::int32_t>& values);
    /// Objectives of any objective text, for screens; none (logged) for an empty text or a non-integer field.
    static std::optional<TargetDataList> CreateBattleTargetDataList(const std::string& text);

    /// Bit i set when objective i is complete, judged on the running stage manager.
    std::uint32_t GetCompleteMask();
    std::uint32_t GetCompleteMask(const BattleTargetContext& context);

    StageManager* mStageManager = nullptr;
    TargetDataList TargetList;
};
