/*
 * Runs the behaviour trees of one actor and supplies them from a shared manager. An agent takes a
 * private copy by id, ticks it with its owner as context and gives its main copy back for reuse.
 * The manager serves a request from its idle copies first, then by cloning a prototype that it
 * reads from a JSON file when the id is first asked for. `SuperPause` holds back all of
 * `DoUpdate`, while each of the two trees also has a pause of its own.
 */
#include "behaviour_tree/ai/ai_agent.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "behaviour_tree/ai/ai_battle.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "core/debug.h"
#include "map/path_move_agent.h"

#include <exception>

using QuillBehaviorTree::BehaviourTree;
using QuillBehaviorTree::BTJsonConvert;
using QuillBehaviorTree::TreeContext;

// --- AIAgent ---

AIAgent::AIAgent(BaseActor* owner) : mOwnerUnit(owner)
{
    const ActorDataBase* data = owner != nullptr ? owner->Data.get() : nullptr;
    if (data != nullptr && data->AiId > 0) {
        LoadAI(data->AiId, false);
    }
    IsActiveSkillAIPause = true;
    if (data != nullptr && data->ActiveSkillAiId > 0) {
        LoadActiveSkillAI(data->ActiveSkillAiId);
    }
}

void AIAgent::LoadAI(std::int32_t targetIDofAI, bool isNew)
{
    if (targetIDofAI < 1) {
        return;
    }
    // The new copy is fetched before the old tree is recycled, so a failure leaves the agent with
    // its tree, its id and its custom integers.
    TreePtr copy = AIBehaviourTreeMgr::Instance().GetAIBTTree(targetIDofAI, isNew);
    if (copy == nullptr) {
        Debug::LogError("无法加载AI行为树，ID={}", targetIDofAI);
        return;
    }
    RecycleAITree();
    ai_tree = std::move(copy);
    behavior_type = targetIDofAI;
    // The custom integers go with the main tree they were set under; loading an active-skill tree
    // leaves them alone.
    mCustomAttributeDict.clear();
}

void AIAgent::LoadActiveSkillAI(std::int32_t id)
{
    if (id < 1) {
        return;
    }
    TreePtr copy = AIBehaviourTreeMgr::Instance().GetAIBTTree(id, false);
    if (copy == nullptr) {
        Debug::LogError("无法LoadActiveSkillAI，Id={}", id);
        return;
    }
    // The previous active-skill copy is simply released here, not pooled as a main tree is.
    mActiveSkillAITree = std::move(copy);
}

void AIAgent::DoUpdate(float deltaTime, std::int32_t /*millisDeltaTime*/)
{
    if (SuperPause) {
        return;
    }
    // A node may replace a tree while it runs: the local copies keep the running one alive.
    if (!IsActiveSkillAIPause) {
        if (const TreePtr tree = mActiveSkillAITree) {
            tree->RunNode(deltaTime, TreeContext(mOwnerUnit));
        }
    }
    // Asked after the active-skill tree has run, so an action which that tree has just started can
    // already hold back the main tree in this tick.
    if (isPause || AIBattle::Hooks().isBanRunAI(mOwnerUnit)) {
        return;
    }
    if (const TreePtr tree = ai_tree) {
        tree->RunNode(deltaTime, TreeContext(mOwnerUnit));
    }
}

// Looks at neither `SuperPause` nor `isPause`, so this tree can tick while `DoUpdate` is held.
void AIAgent::ActiveSkillAIDoUpdate(float deltaTime, std::int32_t /*millisDeltaTime*/)
{
    if (IsActiveSkillAIPause) {
        return;
    }
    if (const TreePtr tree = mActiveSkillAITree) {
        tree->RunNode(deltaTime, TreeContext(mOwnerUnit));
    }
}

// Only withholds ticks: the main tree is not interrupted and keeps its run state, unlike in
// `InterruptAI`.
void AIAgent::SetAIPause(bool pause)
{
    isPause = pause;
    if (pause && mOwnerUnit != nullptr) {
        mOwnerUnit->StopMove();
    }
}

void AIAgent::SetAISuperPause(bool pause)
{
    SuperPause = pause;
    // Lifting the super pause clears nothing but its own flag; an ordinary pause set earlier stays
    // in force.
    if (!pause) {
        return;
    }
    if (ai_tree) {
        ai_tree->Interrupt(TreeContext(mOwnerUnit));
    }
    if (mOwnerUnit != nullptr) {
        mOwnerUnit->StopMove();
    }
}

void AIAgent::InterruptAI()
{
    if (ai_tree) {
        ai_tree->Interrupt(TreeContext(mOwnerUnit));
    }
    // Stays set until `SetAIPause(false)`, `ResetAI` or `ClearData` clears it.
    isPause = true;
    if (mOwnerUnit != nullptr) {
        mOwnerUnit->StopMove();
    }
}

void AIAgent::ResetAI()
{
    isPause = false;
    if (ai_tree) {
        ai_tree->CleanData();
    }
}

void AIAgent::ClearData()
{
    isPause = false;
    if (ai_tree) {
        // The run state is released while the tree is still held, because `RecycleAITree` pools it
        // as it stands.
        ai_tree->CleanData();
    }
    RecycleAITree();
    mCustomAttributeDict.clear();
}

// `behavior_type` is left as it was, so it still names the last tree loaded even when the agent
// holds none.
void AIAgent::RecycleAITree()
{
    if (ai_tree) {
        AIBehaviourTreeMgr::Instance().RecycleAITree(std::move(ai_tree));
    }
    ai_tree = nullptr;
}

std::int32_t AIAgent::GetCustomAttribute(std::int32_t targetId) const
{
    const auto found = mCustomAttributeDict.find(targetId);
    return found != mCustomAttributeDict.end() ? found->second : 0;
}

void AIAgent::SetCustomAttribute(std::int32_t targetId, std::int32_t targetValue)
{
    mCustomAttributeDict[targetId] = targetValue;
}

bool AIAgent::ExecuteActionMove(std::int32_t skillID, std::int32_t changeStateID, const VInt3& targetPosition,
                                bool flag)
{
    if (mOwnerUnit == nullptr) {
        return false;
    }
    VInt3 target = targetPosition;
    if (flag && mOwnerUnit->AgentPathMove) {
        VInt3 reachable;
        // A failed search starts no action at all; any other result moves the actor to `reachable`
        // instead of the requested point.
        if (mOwnerUnit->AgentPathMove->FindStraightPosition(mOwnerUnit->Position(), targetPosition, reachable) ==
            e_type_findMove_result::fail) {
            return false;
        }
        target = reachable;
    }
    // `ACMove` takes the state before the skill, the reverse of this method's parameter order.
    return mOwnerUnit->ACMove(target, changeStateID, skillID);
}

ActorList& AIAgent::Filtration(ActorList& unitList)
{
    // Going backwards means an erase shifts only entries already checked. With 3 entries `i` takes
    // 2, 1, 0; with none the test fails before the decrement matters.
    for (std::size_t i = unitList.size(); i-- > 0;) {
        if (unitList[i] != nullptr && !IsAITarget(unitList[i])) {
            unitList.erase(unitList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return unitList;
}

bool AIAgent::IsAITarget(const BaseActor* targetUnit)
{
    // Stages keep destroyed actors readable until they end; such an actor is no target.
    return targetUnit != nullptr && !targetUnit->IsDestroy && !targetUnit->IsDie() && targetUnit->IsVisible() &&
           targetUnit->IsValid() && targetUnit->AISearch();
}

// --- AIBehaviourTreeMgr ---

AIAgent::TreePtr AIBehaviourTreeMgr::GetAIBTTree(std::int32_t ai_id, bool isNew)
{
    // Drops the prototypes and pools of every id, not just this one, so each id is read from its
    // file again when next needed.
    if (isNew) {
        ClearAIData();
    }
    if (auto pool = FreeTreeList.find(ai_id); pool != FreeTreeList.end() && !pool->second.empty()) {
        AIAgent::TreePtr tree = std::move(pool->second.front());
        pool->second.pop_front();
        tree->InitData();
        return tree;
    }
    // A null result of `Load` is stored too, so a missing file is not looked for on every request.
    auto found = AIList.find(ai_id);
    if (found == AIList.end()) {
        found = AIList.emplace(ai_id, Load(ai_id)).first;
    }
    if (found->second == nullptr) {
        return nullptr;
    }
    // The prototype itself is never handed out, which keeps one actor's run state from reaching
    // another's tree.
    AIAgent::TreePtr copy = BTJsonConvert::CloneBTObject(*found->second);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->Id = ai_id;
    copy->InitData();
    return copy;
}

void AIBehaviourTreeMgr::RecycleAITree(AIAgent::TreePtr node)
{
    if (node == nullptr) {
        return;
    }
    // Read before the move, which leaves `node` empty. The tree's own `Id` picks the pool, even
    // for a tree given through `SetAITree`.
    const std::int32_t id = node->Id;
    FreeTreeList[id].push_back(std::move(node));
}

void AIBehaviourTreeMgr::ClearAIData()
{
    AIList.clear();
    FreeTreeList.clear();
}

AIAgent::TreePtr AIBehaviourTreeMgr::Load(std::int32_t ai_id)
{
    // Id 12 gives "Data/AI/ai_12.json".
    const std::string path = resource_path + "/ai_" + std::to_string(ai_id) + ".json";
    // Declared outside the `try` so that the handler can still log the lines gathered before an
    // exception.
    std::vector<std::string> errors;
    try {
        const QuillBehaviorTree::TreeFileSource& source = mSource ? mSource : QuillBehaviorTree::DataFileSource();
        std::optional<std::string> bytes = source(path);
        if (!bytes) {
            return nullptr;
        }
        // The headline comes before the reader's own lines, so they are held back until the outcome is known.
        AIAgent::TreePtr tree = BTJsonConvert::Deserialize(*bytes, path, errors);
        if (tree == nullptr) {
            Debug::LogError("LoadAI 出错 {}", ai_id);
        }
        for (const std::string& line : errors) {
            Debug::LogError(std::string_view(line));
        }
        if (tree == nullptr) {
            return nullptr;
        }
        tree->Id = ai_id;
        return tree;
    } catch (const std::exception& error) {
        Debug::LogError("LoadAI 出错 {}", ai_id);
        for (const std::string& line : errors) {
            Debug::LogError(std::string_view(line));
        }
        Debug::LogException(error);
        return nullptr;
    }
}

void AIBehaviourTreeMgr::SetFileSource(QuillBehaviorTree::TreeFileSource source)
{
    // Prototypes and pooled copies stay, so ids already loaded keep their old content until
    // `ClearAIData`.
    mSource = std::move(source);
}

std::size_t AIBehaviourTreeMgr::PooledCount(std::int32_t ai_id) const
{
    // Uses `find` because `operator[]` would add an empty pool just by counting.
    const auto pool = FreeTreeList.find(ai_id);
    return pool != FreeTreeList.end() ? pool->second.size() : 0;
}

void AIBehaviourTree::RunNode(float deltaTime, BaseActor* owner)
{
    if (Tree) {
        Tree->RunNode(deltaTime, TreeContext(owner));
    }
}
