#pragma once

#include "actor/actor_types.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/script_event/script_event_data.h"
#include "core/global/singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillBehaviorTree {
class BehaviourTree;
}

/// The script events of one battle actor: the entries of its passive skills and buffs by trigger, one reused
/// context and the target list that the skill-event nodes fill.
class ScriptEventAgent {
public:
    using EntryList = std::vector<std::shared_ptr<EventScriptStruct>>;

    /// How deep script runs may nest (a script that raises its own trigger) before a run is dropped.
    static constexpr int kMaxRunDepth = 8;

    explicit ScriptEventAgent(BattleActor* owner) : mOwnerUnit(owner) {}

    /// Raises `executeType` on the owner: the scripts of `skill` when it is the owner's, then the registered
    /// entries last to first, each at most once.
    void ExecuteScript(ScriptEventTriggerType executeType, BattleActor* atkUnit, BattleActor* hurtUnit,
                       const std::shared_ptr<BattleSkill>& skill,
                       const std::shared_ptr<BeforeCalculationData>& beforeCalData,
                       const std::shared_ptr<HitResultData>& resultData, BaseActor* dieActor);
    /// Runs one script tree once with `data`; nothing for a tree that cannot be had.
    void ExecuteScript(std::int32_t scriptId, ScriptEventData& data);
    /// Raises `OnFrame`.
    void DoUpdate(float deltaTime, std::int32_t millisDeltaTime);

    /// Registers the entries of a passive skill; other skills are ignored.
    void AddPassiveSkillScript(BattleSkill* skill);
    void AddBuffScript(BaseBuff* buff);
    void DeleteBuffScript(BaseBuff* buff);
    void AddScript(const EntryList& list);
    /// Removes each entry of `list` by identity.
    void DeleteScript(const EntryList& list);
    /// The entries of a trigger, created empty when missing.
    EntryList& GetScriptsList(ScriptEventTriggerType type);

    ActorList& GetTargetList() { return mTargetList; }

    BattleActor* Owner() const { return mOwnerUnit; }

private:
    void Run(const std::shared_ptr<EventScriptStruct>& entry, ScriptEventTriggerType executeType, BattleActor* atkUnit,
             BattleActor* hurtUnit, const std::shared_ptr<BattleSkill>& skill,
             const std::shared_ptr<BeforeCalculationData>& beforeCalData,
             const std::shared_ptr<HitResultData>& resultData, BaseActor* dieActor);

    // A walk over one trigger's entries that is under way; `remaining` entries below its position are still to run.
    // Walks nest when a script raises a trigger of its own owner.
    struct Walk {
        std::int32_t type = 0;
        std::size_t remaining = 0;
        Walk* outer = nullptr;
    };

    BattleActor* mOwnerUnit = nullptr;
    Walk* mWalks = nullptr;
    ScriptEventData mBattleEventData;
    std::map<std::int32_t, EntryList> mEventScriptDic;
    ActorList mTargetList;
};

/// Loads each script-event tree once by id and shares it between every actor and raise.
class ScriptEventMgr : public Singleton<ScriptEventMgr> {
public:
    /// The tree of `id`, loaded on first request; a failed load is not remembered and gives none.
    std::shared_ptr<QuillBehaviorTree::BehaviourTree> GetBTTree(std::int32_t id);
    /// Reads and parses the file of `id`; none (logged unless missing) on failure.
    std::shared_ptr<QuillBehaviorTree::BehaviourTree> Load(std::int32_t id);

    void ClearData() { AllTreeList.clear(); }

    /// Where files are read from; none restores the game's data files.
    void SetFileSource(QuillBehaviorTree::TreeFileSource source) { mSource = std::move(source); }

    const std::string ResourcePath = "Data/ScriptEvent";

private:
    std::map<std::int32_t, std::shared_ptr<QuillBehaviorTree::BehaviourTree>> AllTreeList;
    QuillBehaviorTree::TreeFileSource mSource;
};
