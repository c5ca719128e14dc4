/*
 * Runs the XML behaviour tree and keeps its structure: parents own their children through shared
 * pointers, and each child points back to its parent. `RunNode` drives every tick: it enters a
 * node that is not yet running, executes it, and exits it once the result is no longer Running.
 * Composites and decorators tick their children through the same call, and call a child's `OnExit`
 * directly when they cut it short. Settings live in a separate record, to which `SetData` keeps
 * typed pointers, so it has to run whenever the record changes. Conditions and actions report the
 * outcome set in their record rather than a fixed Success.
 */
#include "behaviour_tree/xml/xml_bt_node.h"

#include "battle/battle_random.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "behaviour_tree/json/bt_types.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/player/user_player.h"

#include <algorithm>

namespace {

// Success and Failure swap and Running stays itself. For a result with no opposite, such as None,
// the caller's earlier value is kept.
ActionResult ReverseOf(ActionResult endRes, ActionResult previous)
{
    switch (endRes) {
    case ActionResult::Success:
        return ActionResult::Failure;
    case ActionResult::Failure:
        return ActionResult::Success;
    case ActionResult::Running:
        return ActionResult::Running;
    default:
        return previous;
    }
}

// Saturates: a guide left running for weeks must not wrap back below its limit.
std::int32_t AddMilliseconds(std::int32_t total, std::int32_t milliseconds)
{
    // The sum is taken in 64 bits because a 32-bit overflow would be undefined; only the clamped
    // value is narrowed again.
    const std::int64_t sum = static_cast<std::int64_t>(total) + milliseconds;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Gives none for an empty slot as well as for a node that is not a `BTNode`, so callers need one
// check for both.
BTNode* AsRunnable(const std::shared_ptr<BaseNode>& node)
{
    return dynamic_cast<BTNode*>(node.get());
}

// Starts as an empty function, which makes `ConditionRandom::Execute` fall back to `BattleRandom`.
// Setting an empty draw brings that fallback back.
ConditionRandom::Draw& RandomDraw()
{
    static ConditionRandom::Draw draw;
    return draw;
}

/// The SP of the running stage's local side; none outside a stage or without a local side.
std::optional<std::int32_t> ControlUserSp()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (!stage || !stage->ControlUser()) {
        return std::nullopt;
    }
    return stage->ControlUser()->Sp();
}

// One query is shared by all `ConditionSp` nodes; it starts as `ControlUserSp`.
ConditionSp::SpQuery& SpQueryFunction()
{
    static ConditionSp::SpQuery query = ControlUserSp;
    return query;
}

} // namespace

// Both tree engines store the same comparison numbers; the JSON engine's table serves them.
bool BaseNode::CompareValue(ComparisonType type, std::int32_t first, std::int32_t second)
{
    return QuillBehaviorTree::CompareValue(static_cast<QuillBehaviorTree::ComparisonType>(type), first, second);
}

bool BaseNode::CompareValue(ComparisonType type, std::int64_t first, std::int64_t second)
{
    return QuillBehaviorTree::CompareValue(static_cast<QuillBehaviorTree::ComparisonType>(type), first, second);
}

void BaseNode::InitData()
{
    for (const auto& child : lstChilden) {
        if (child != nullptr) {
            child->InitData();
        }
    }
}

// This version always succeeds. An override that returns false, as `DecConInterrupt::Load` can,
// makes the tree loader give up the whole file.
bool BaseNode::Load(pugi::xml_node element)
{
    if (m_baseNodeData == nullptr) {
        CreateBaseNodeData();
    }
    m_baseNodeData->Load(element);
    return true;
}

void BaseNode::Quit()
{
    for (const auto& child : lstChilden) {
        if (child != nullptr) {
            child->Quit();
        }
    }
}

// The clone shares the original's record, so a later change to the record shows in both, while run
// state such as timers and indices starts fresh. The class must be known to the factory by its
// `ClassName`. A child that cannot be cloned arrives at `AddChild` as null, is logged there and is
// missing from the copy.
std::shared_ptr<BaseNode> BaseNode::GetClone() const
{
    std::shared_ptr<BaseNode> clone = CreateNodeTool::CreateBTNode(ClassName());
    if (clone == nullptr) {
        return nullptr;
    }
    clone->SetBaseNodeData(m_baseNodeData);
    for (const auto& child : lstChilden) {
        if (child != nullptr) {
            clone->AddChild(child->GetClone());
        }
    }
    return clone;
}

// A class reporting the name "ActionWait", for example, asks the factory for "ActionWaitData". If
// that name is unknown, the node gets a plain `BTNodeData`, so it always has a record.
void BaseNode::CreateBaseNodeData()
{
    std::shared_ptr<BaseNodeData> data = CreateNodeTool::CreateBTNodeData(std::string(ClassName()) + "Data");
    SetBaseNodeData(data != nullptr ? std::move(data) : std::make_shared<BTNodeData>());
}

// `SetData` must follow the assignment, since the typed raw pointers would otherwise still point
// into the old record, which may just have been freed.
void BaseNode::SetBaseNodeData(std::shared_ptr<BaseNodeData> data)
{
    m_baseNodeData = std::move(data);
    SetData();
}

// Walks up the parent pointers, so it finds ancestors at any distance but does not count the node
// itself.
bool BaseNode::IsParentNode(const BaseNode* node) const
{
    for (const BaseNode* ancestor = mParent; ancestor != nullptr; ancestor = ancestor->mParent) {
        if (ancestor == node) {
            return true;
        }
    }
    return false;
}

bool BaseNode::AddChild(const std::shared_ptr<BaseNode>& node)
{
    if (node == nullptr) {
        Debug::LogError("node is null");
        return false;
    }
    // The node itself counts too: a node under itself would loop for ever.
    if (node.get() == this || IsParentNode(node.get())) {
        Debug::LogError("无法把它的父节点添加为它的子节点");
        return false;
    }
    // Checked last, so a null node or a cycle is reported as such even when the parent is also
    // full.
    if (!IsCanAddNode()) {
        Debug::LogError("该节点不能再添加子节点");
        return false;
    }
    node->mParent = this;
    lstChilden.push_back(node);
    return true;
}

void BaseNode::RemoveChild(const BaseNode* node)
{
    std::erase_if(lstChilden, [node](const auto& child) { return child.get() == node; });
}

// Does nothing if `oldNode` is not a child. A null `newNode` leaves an empty slot in the list,
// which is why the loops over children test for null.
void BaseNode::ReplaceChild(const BaseNode* oldNode, std::shared_ptr<BaseNode> newNode)
{
    const auto found = std::find_if(lstChilden.begin(), lstChilden.end(),
                                    [oldNode](const auto& child) { return child.get() == oldNode; });
    if (found != lstChilden.end()) {
        if (newNode != nullptr) {
            newNode->mParent = this;
        }
        *found = std::move(newNode);
    }
}

// Does nothing if the sibling is not found or the node is null. With children A and B and sibling
// A, `after` puts the node between them, otherwise in front of A. The ancestor and capacity checks
// are made only in `AddChild`, so the caller has to ensure both here.
void BaseNode::InsertChild(const BaseNode* sibling, std::shared_ptr<BaseNode> node, bool after)
{
    auto found = std::find_if(lstChilden.begin(), lstChilden.end(),
                              [sibling](const auto& child) { return child.get() == sibling; });
    if (found == lstChilden.end() || node == nullptr) {
        return;
    }
    node->mParent = this;
    lstChilden.insert(after ? found + 1 : found, std::move(node));
}

// With the state back at None, the next `RunNode` calls `OnEnter` again. `OnExit` is not called
// for a node that was running.
void BTNode::InitData()
{
    BaseNode::InitData();
    state = ActionResult::None;
}

void BTNode::SetData()
{
    btNodeData = dynamic_cast<BTNodeData*>(m_baseNodeData.get());
}

// `OnEnter` runs on the first tick only, and `OnExit` in the tick that gives a final result;
// resetting the state then lets the node be started afresh.
ActionResult BTNode::RunNode(float seconds, std::int32_t milliseconds, void* context)
{
    if (state == ActionResult::None) {
        OnEnter(context);
        state = ActionResult::Running;
    }
    // Stored before `OnExit` because exit code reads it: a final value means the node ended by
    // itself, while Running means that a parent is cutting it short.
    executeRes = Execute(seconds, milliseconds, context);
    if (executeRes == ActionResult::Running) {
        return ActionResult::Running;
    }
    OnExit(context);
    state = ActionResult::None;
    return executeRes;
}

void BTActionNode::SetData()
{
    BTNode::SetData();
    _nodeData = dynamic_cast<BTActionNodeData*>(m_baseNodeData.get());
}

void BTActionNode::OnEnter(void*)
{
    if (_nodeData != nullptr) {
        reverseEndRes = ReverseOf(_nodeData->endRes, reverseEndRes);
    }
}

void BTConditionNode::SetData()
{
    BTNode::SetData();
    _nodeData = dynamic_cast<BTConditionNodeData*>(m_baseNodeData.get());
}

// The opposite result is worked out on entry, so it must have run before `Verdict` can give a
// meaningful answer for a test that does not hold.
void BTConditionNode::OnEnter(void*)
{
    if (_nodeData == nullptr) {
        Debug::LogError("数据为空！请检查代码！");
        return;
    }
    reverseEndRes = ReverseOf(_nodeData->endRes, reverseEndRes);
}

// The record decides what a true test reports. With `endRes` Success the condition reads normally;
// with `endRes` Failure it is negated, a true test giving Failure and a false one Success.
ActionResult BTConditionNode::Verdict(bool holds) const
{
    if (_nodeData == nullptr) {
        return ActionResult::Failure;
    }
    return holds ? _nodeData->endRes : reverseEndRes;
}

BTNode* BTDecoratorNode::Child() const
{
    return lstChilden.empty() ? nullptr : AsRunnable(lstChilden.front());
}

void BTSequenceNode::InitData()
{
    BTNode::InitData();
    index = 0;
}

// Resumes at the child that was Running on the last tick, so the ones before it are not run again.
// The first Failure ends the sequence; slots that cannot run are skipped, and a sequence with
// nothing to run succeeds.
ActionResult BTSequenceNode::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    for (std::size_t i = static_cast<std::size_t>(std::max(index, 0)); i < lstChilden.size(); ++i) {
        BTNode* child = AsRunnable(lstChilden[i]);
        if (child == nullptr) {
            continue;
        }
        const ActionResult result = child->RunNode(seconds, milliseconds, context);
        if (result == ActionResult::Failure) {
            return ActionResult::Failure;
        }
        if (result == ActionResult::Running) {
            index = static_cast<int>(i);
            return ActionResult::Running;
        }
    }
    return ActionResult::Success;
}

void BTSequenceNode::OnExit(void* context)
{
    // Only true when a parent stops the sequence in mid-run. After a normal end `executeRes` is
    // final and the child has already been exited by its own `RunNode`.
    if (executeRes == ActionResult::Running && index >= 0 && static_cast<std::size_t>(index) < lstChilden.size()) {
        if (BTNode* child = AsRunnable(lstChilden[static_cast<std::size_t>(index)])) {
            child->OnExit(context);
        }
    }
    BTCompositeNode::OnExit(context);
}

void BTSelectorNode::InitData()
{
    BTNode::InitData();
    index = 0;
}

// Mirror image of the sequence: the first Success ends it, a Failure moves on to the next child,
// and a selector with nothing to run fails.
ActionResult BTSelectorNode::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    for (std::size_t i = static_cast<std::size_t>(std::max(index, 0)); i < lstChilden.size(); ++i) {
        BTNode* child = AsRunnable(lstChilden[i]);
        if (child == nullptr) {
            continue;
        }
        const ActionResult result = child->RunNode(seconds, milliseconds, context);
        if (result == ActionResult::Success) {
            return ActionResult::Success;
        }
        if (result == ActionResult::Running) {
            index = static_cast<int>(i);
            return ActionResult::Running;
        }
    }
    return ActionResult::Failure;
}

void BTSelectorNode::OnExit(void* context)
{
    if (executeRes == ActionResult::Running && index >= 0 && static_cast<std::size_t>(index) < lstChilden.size()) {
        if (BTNode* child = AsRunnable(lstChilden[static_cast<std::size_t>(index)])) {
            child->OnExit(context);
        }
    }
    BTCompositeNode::OnExit(context);
}

// Clears the results of the previous run; a kept final result would stop its child from being
// ticked again.
void BTParallelNodeBase::OnEnter(void*)
{
    lstChldenRes.assign(lstChilden.size(), ActionResult::None);
}

ActionResult BTParallelNodeBase::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    // Children added since entry get a None result and are therefore run in this tick.
    if (lstChldenRes.size() != lstChilden.size()) {
        lstChldenRes.resize(lstChilden.size(), ActionResult::None);
    }
    for (std::size_t i = 0; i < lstChilden.size(); ++i) {
        BTNode* child = AsRunnable(lstChilden[i]);
        // A child that has finished keeps its result and is not ticked again while the others are
        // still running.
        if (child != nullptr && (lstChldenRes[i] == ActionResult::None || lstChldenRes[i] == ActionResult::Running)) {
            lstChldenRes[i] = child->RunNode(seconds, milliseconds, context);
        }
    }
    bool decided = false;
    // Running outranks the deciding result, whatever the order: Success and Running together give
    // Running. Once all have ended, one deciding result is enough. If Success decides, Failure and
    // Success give Success, and two Failures give Failure; if Failure decides, one Failure fails
    // the node.
    for (const ActionResult result : lstChldenRes) {
        if (result == ActionResult::Running) {
            return ActionResult::Running;
        }
        decided = decided || result == Deciding();
    }
    if (decided) {
        return Deciding();
    }
    return Deciding() == ActionResult::Success ? ActionResult::Failure : ActionResult::Success;
}

// Children with a final result were exited by their own `RunNode`, so only those still Running are
// exited here.
void BTParallelNodeBase::OnExit(void* context)
{
    for (std::size_t i = 0; i < lstChilden.size() && i < lstChldenRes.size(); ++i) {
        if (lstChldenRes[i] == ActionResult::Running) {
            if (BTNode* child = AsRunnable(lstChilden[i])) {
                child->OnExit(context);
            }
        }
    }
    BTCompositeNode::OnExit(context);
}

void DecConInterrupt::SetData()
{
    BTDecoratorNode::SetData();
    nodeData = dynamic_cast<DecConInterruptData*>(m_baseNodeData.get());
}

// The decorator and its condition are described by the same XML element: `conditionType` names the
// condition class, and the condition's record then reads its own settings from that element. A
// name that gives no condition node makes the load fail.
bool DecConInterrupt::Load(pugi::xml_node element)
{
    BTDecoratorNode::Load(element);
    const std::string conditionType = nodeData != nullptr ? nodeData->conditionType : std::string();
    std::shared_ptr<BaseNode> made = CreateNodeTool::CreateBTNode(conditionType);
    auto condition = std::dynamic_pointer_cast<BTConditionNode>(made);
    if (condition == nullptr) {
        Debug::LogError("DecConInterrupt: \"{}\" names no condition node", conditionType);
        return false;
    }
    condition->CreateBaseNodeData();
    condition->GetBaseNodeData()->Load(element);
    conNode = std::move(condition);
    return true;
}

// The condition is held outside the child list, so the base clone does not copy it.
std::shared_ptr<BaseNode> DecConInterrupt::GetClone() const
{
    std::shared_ptr<BaseNode> clone = BTDecoratorNode::GetClone();
    auto* decorator = dynamic_cast<DecConInterrupt*>(clone.get());
    if (decorator != nullptr && conNode != nullptr) {
        decorator->conNode = std::dynamic_pointer_cast<BTConditionNode>(conNode->GetClone());
    }
    return clone;
}

ActionResult DecConInterrupt::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    if (conNode == nullptr || nodeData == nullptr) {
        return ActionResult::Failure;
    }
    excuteResult = conNode->RunNode(seconds, milliseconds, context);
    BTNode* child = Child();
    if (child == nullptr) {
        return nodeData->endResInterrupt;
    }
    // A child marked this way is ticked whatever the condition says. The condition has still been
    // run in this tick.
    const BaseNodeData* childData = child->GetBaseNodeData().get();
    if (childData != nullptr && childData->isCanNotInterrupt) {
        return child->RunNode(seconds, milliseconds, context);
    }
    switch (excuteResult) {
    // Success of the condition means interrupt. A child that is not Running is not started at all;
    // a running one may go on until `maxTime` is used up. With `maxTime` 500 and ticks of 200 ms,
    // it still runs at 200 and 400 and is stopped at 600.
    case ActionResult::Success:
        if (child->ExecuteRes() != ActionResult::Running) {
            return nodeData->endResInterrupt;
        }
        accTime = AddMilliseconds(accTime, milliseconds);
        if (accTime >= nodeData->maxTime) {
            accTime = 0;
            // The exit comes before the result is cleared, because a composite child passes the
            // exit on to its own children only while its `executeRes` is Running.
            child->OnExit(context);
            child->SetExecuteRes(ActionResult::None);
            return nodeData->endResInterrupt;
        }
        return child->RunNode(seconds, milliseconds, context);
    case ActionResult::Failure:
        return child->RunNode(seconds, milliseconds, context);
    // While the condition itself is still Running, so is the decorator, and the child is not
    // ticked.
    default:
        return excuteResult;
    }
}

void DecConInterrupt::OnExit(void* context)
{
    accTime = 0;
    BTDecoratorNode::OnExit(context);
}

ActionResult DecoratorInverter::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    BTNode* child = Child();
    if (child == nullptr) {
        return ActionResult::Failure;
    }
    switch (child->RunNode(seconds, milliseconds, context)) {
    case ActionResult::Success:
        return ActionResult::Failure;
    case ActionResult::Failure:
        return ActionResult::Success;
    default:
        return ActionResult::Running;
    }
}

void DecoratorLimitTimes::SetData()
{
    BTDecoratorNode::SetData();
    nodeData = dynamic_cast<DecoratorLimitTimesData*>(m_baseNodeData.get());
}

// Counts ticks on which the child is still Running, not completed runs. With `maxCount` 3, two
// such ticks report Running and the third stops the child and returns `endRes`. A child that
// finishes earlier passes its own result on and resets the count.
ActionResult DecoratorLimitTimes::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    BTNode* child = Child();
    if (child == nullptr || nodeData == nullptr) {
        return ActionResult::Failure;
    }
    const ActionResult result = child->RunNode(seconds, milliseconds, context);
    if (result != ActionResult::Running) {
        accCount = 0;
        return result;
    }
    ++accCount;
    if (accCount < nodeData->maxCount) {
        return ActionResult::Running;
    }
    accCount = 0;
    child->OnExit(context);
    // `OnExit` does not touch the state, so it is reset here to make the next `RunNode` enter the
    // child again.
    child->SetState(ActionResult::None);
    return nodeData->endRes;
}

// Only the final result is replaced; Running has to pass through so that the child can finish.
ActionResult DecoratorReturnSuccess::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    BTNode* child = Child();
    if (child == nullptr) {
        return ActionResult::Success;
    }
    return child->RunNode(seconds, milliseconds, context) == ActionResult::Running ? ActionResult::Running
                                                                                   : ActionResult::Success;
}

void DecoratorTimeout::SetData()
{
    BTDecoratorNode::SetData();
    nodeData = dynamic_cast<DecoratorTimeoutData*>(m_baseNodeData.get());
}

ActionResult DecoratorTimeout::Execute(float seconds, std::int32_t milliseconds, void* context)
{
    BTNode* child = Child();
    if (child == nullptr || nodeData == nullptr) {
        accTime = 0;
        return ActionResult::Failure;
    }
    // The child is ticked before the clock is checked, so a result reached in the tick that would
    // pass the limit still counts. With `maxTime` 1000 and ticks of 400 ms, the child is cut off
    // on the third tick, at 1200.
    const ActionResult result = child->RunNode(seconds, milliseconds, context);
    if (result != ActionResult::Running) {
        accTime = 0;
        return result;
    }
    accTime = AddMilliseconds(accTime, milliseconds);
    if (accTime < nodeData->maxTime) {
        return ActionResult::Running;
    }
    accTime = 0;
    child->OnExit(context);
    child->SetState(ActionResult::None);
    return nodeData->endRes;
}

void ActionWait::SetData()
{
    BTActionNode::SetData();
    nodeData = dynamic_cast<ActionWaitData*>(m_baseNodeData.get());
}

void ActionWait::OnEnter(void* context)
{
    BTActionNode::OnEnter(context);
    accTime = 0;
}

ActionResult ActionWait::Execute(float, std::int32_t milliseconds, void*)
{
    if (nodeData == nullptr) {
        return ActionResult::Failure;
    }
    // The entering tick's time counts too: with `maxTime` 1000 and ticks of 16 ms, the wait ends
    // on the 63rd tick, at 1008. A `maxTime` of 0 ends it on the first.
    accTime = AddMilliseconds(accTime, milliseconds);
    if (accTime < nodeData->maxTime) {
        return ActionResult::Running;
    }
    accTime = 0;
    return nodeData->endRes;
}

void ActionWait::OnExit(void* context)
{
    accTime = 0;
    BTActionNode::OnExit(context);
}

void ConditionIsPass::SetData()
{
    BTConditionNode::SetData();
    nodeData = dynamic_cast<ConditionIsPassData*>(m_baseNodeData.get());
}

ActionResult ConditionIsPass::Execute(float, std::int32_t, void*)
{
    if (nodeData == nullptr) {
        return ActionResult::Failure;
    }
    // With no local player, no stage has been fought.
    bool fought = false;
    if (const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer()) {
        fought = player->GetStageDataManager().IsStageFighted(nodeData->StageId);
    }
    // Holds when both agree, so with `IsPass` false the condition is true for a stage not yet
    // fought, and also when there is no local player.
    return Verdict(fought == nodeData->IsPass);
}

void ConditionRandom::SetData()
{
    BTConditionNode::SetData();
    _data = dynamic_cast<ConditionRandomData*>(m_baseNodeData.get());
}

void ConditionRandom::SetDraw(Draw draw)
{
    RandomDraw() = std::move(draw);
}

ActionResult ConditionRandom::Execute(float, std::int32_t, void*)
{
    if (_data == nullptr) {
        return ActionResult::Failure;
    }
    const Draw& draw = RandomDraw();
    const std::int32_t roll = draw ? draw(0, 100) : BattleRandom::Random(0, 100);
    // The comparison includes equality: with `value` 30, a roll of 30 holds and 31 does not.
    return Verdict(roll <= _data->value);
}

void ConditionSp::SetData()
{
    BTConditionNode::SetData();
    nodeData = dynamic_cast<ConditionSpData*>(m_baseNodeData.get());
}

// An empty query restores the default, which reads the SP from the running stage.
void ConditionSp::SetSpQuery(SpQuery query)
{
    SpQueryFunction() = query ? std::move(query) : SpQuery(ControlUserSp);
}

ActionResult ConditionSp::Execute(float, std::int32_t, void*)
{
    const SpQuery& query = SpQueryFunction();
    const std::optional<std::int32_t> sp = query ? query() : std::nullopt;
    // Without an SP value the result is a plain Failure that bypasses `Verdict`, so a condition
    // negated by `endRes` does not turn true merely because no stage is running.
    if (!sp || nodeData == nullptr) {
        return ActionResult::Failure;
    }
    return Verdict(CompareValue(nodeData->compareType, *sp, nodeData->compareValue));
}
