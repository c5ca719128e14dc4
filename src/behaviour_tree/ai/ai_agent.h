#pragma once

#include "actor/actor_types.h"
#include "actor/motion/look_target_agent.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "core/global/singleton.h"
#include "core/math/vint3.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace QuillBehaviorTree {
class BehaviourTree;
}

/// The AI of one actor: its main and active-skill trees (private copies from the tree manager), the pause
/// switches, the AI target, the target of the next active skill and a table of custom integers.
class AIAgent {
public:
    using TreePtr = std::shared_ptr<QuillBehaviorTree::BehaviourTree>;

    /// Loads the trees that the actor's data names (`AiId`, `ActiveSkillAiId`); the active-skill tree starts paused.
    explicit AIAgent(BaseActor* owner);

    /// Replaces the main tree by a copy of tree `id`; a tree that cannot be had keeps the current one.
    void LoadAI(std::int32_t targetIDofAI, bool isNew);
    /// Sets the active-skill tree to a copy of tree `id`.
    void LoadActiveSkillAI(std::int32_t id);
    /// One AI tick: the active-skill tree unless paused, then the main tree unless paused or the action forbids it.
    void DoUpdate(float deltaTime, std::int32_t millisDeltaTime = 0);
    /// Ticks only the active-skill tree.
    void ActiveSkillAIDoUpdate(float deltaTime, std::int32_t millisDeltaTime = 0);

    void SetAIPause(bool pause);
    void SetAISuperPause(bool pause);
    /// Interrupts the main tree, pauses it and stops the actor.
    void InterruptAI();
    /// Unpauses and releases the main tree's run state without giving it back.
    void ResetAI();
    /// Unpauses, gives the main tree back to the manager and empties the custom integers.
    void ClearData();
    /// Gives the main tree back to the manager's pool and forgets it.
    void RecycleAITree();

    void SetAITree(TreePtr ai) { ai_tree = std::move(ai); }

    void ClearAICustom() { mCustomAttributeDict.clear(); }

    /// The stored value, or 0 when none is stored.
    std::int32_t GetCustomAttribute(std::int32_t targetId) const;
    void SetCustomAttribute(std::int32_t targetId, std::int32_t targetValue);

    /// Moves the actor with an action; with `flag`, only as far as the straight line over the map allows.
    bool ExecuteActionMove(std::int32_t skillID, std::int32_t changeStateID, const VInt3& targetPosition, bool flag);

    /// Removes, last to first, the present entries that are not valid AI targets; empty entries stay.
    static ActorList& Filtration(ActorList& unitList);
    /// The actor exists, is alive, visible and valid, and its AI search accepts it.
    static bool IsAITarget(const BaseActor* targetUnit);

    bool IsPause() const { return isPause; }

    bool IsSuperPause() const { return SuperPause; }

    BaseActor* Owner() const { return mOwnerUnit; }

    const TreePtr& MainTree() const { return ai_tree; }

    const TreePtr& ActiveSkillTree() const { return mActiveSkillAITree; }

    std::int32_t BehaviorType() const { return behavior_type; }

    /// What the AI aims at; the interlude and the selection nodes set it.
    UnitLookTarget aiTarget;
    BaseActor* mActiveSkillAITarget = nullptr;
    bool IsActiveSkillAIPause = true;

private:
    BaseActor* mOwnerUnit = nullptr;
    TreePtr ai_tree;
    bool isPause = false;
    bool SuperPause = false;
    std::int32_t behavior_type = 0;
    std::map<std::int32_t, std::int32_t> mCustomAttributeDict;
    TreePtr mActiveSkillAITree;
};

/// An AI tree with its id, run as one unit.
class AIBehaviourTree {
public:
    /// One tick of the tree with the actor as context.
    void RunNode(float deltaTime, BaseActor* owner);

    std::int32_t Id = 0;
    AIAgent::TreePtr Tree = std::make_shared<QuillBehaviorTree::BehaviourTree>();
};

/// Loads AI tree files by id, keeps one prototype per id (a failed load is remembered until `ClearAIData`) and
/// pools idle copies per id, oldest first.
class AIBehaviourTreeMgr : public Singleton<AIBehaviourTreeMgr> {
public:
    /// A ready copy of tree `ai_id`, from the pool when it holds one; none when the file cannot be had.
    AIAgent::TreePtr GetAIBTTree(std::int32_t ai_id, bool isNew);
    /// Pools a copy under its `Id` as it stands; its next user prepares it.
    void RecycleAITree(AIAgent::TreePtr node);
    void ClearAIData();
    /// Reads and parses the file of `ai_id`; none (logged unless the file is missing) on failure.
    AIAgent::TreePtr Load(std::int32_t ai_id);

    /// Where files are read from; none restores the game's data files.
    void SetFileSource(QuillBehaviorTree::TreeFileSource source);

    std::size_t PooledCount(std::int32_t ai_id) const;

    const std::string resource_path = "Data/AI";

private:
    std::map<std::int32_t, AIAgent::TreePtr> AIList;
    std::map<std::int32_t, std::deque<AIAgent::TreePtr>> FreeTreeList;
    QuillBehaviorTree::TreeFileSource mSource;
};
