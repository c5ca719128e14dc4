/*
 * Drives a behaviour tree: RunNode wraps each node's Excute in one OnEnter and one OnExit, and
 * composite nodes call RunNode on their children and merge the answers. Running means "call me
 * again", so a sequence or selector notes the child that gave it and resumes there. Parents own
 * their children by shared pointer, while `mParent` and `mOwner` are links that AddChild or
 * InitAfterDeserialized must set.
 */
#include "behaviour_tree/json/base_node.h"

#include "behaviour_tree/json/behaviour_tree.h"
#include "core/debug.h"
#include "engine/base/type_registry.h"

#include <algorithm>
#include <typeinfo>

namespace QuillBehaviorTree {

bool CompareValue(ComparisonType type, std::int32_t value1, std::int32_t value2)
{
    if (type == ComparisonType::Multiple) {
        // INT_MIN % -1 would trap; a divisor below 1 never holds here anyway.
        return value2 >= 1 && value1 % value2 == 0;
    }
    return CompareValue(type, static_cast<std::int64_t>(value1), static_cast<std::int64_t>(value2));
}

// Multiple needs a positive divisor: 6 and 3 hold, 0 and 3 hold, 6 and 0 do not. This also keeps
// the remainder away from a division by zero.
bool CompareValue(ComparisonType type, std::int64_t value1, std::int64_t value2)
{
    switch (type) {
    case ComparisonType::GT:
        return value1 > value2;
    case ComparisonType::LT:
        return value1 < value2;
    case ComparisonType::EQ:
        return value1 == value2;
    case ComparisonType::GTOEQ:
        return value1 >= value2;
    case ComparisonType::LTOEQ:
        return value1 <= value2;
    case ComparisonType::Multiple:
        return value2 > 0 && value1 % value2 == 0;
    }
    return false;
}

// Running is no outcome yet and stays as it is; None has no opposite, so the caller's previous
// value is kept.
ActionResult ReverseResult(ActionResult endRes, ActionResult previous)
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

// Resets the node and everything below it without calling OnExit, so cleanup done there does not
// happen.
void BaseNode::CleanData()
{
    Foreach([](BaseNode& node) {
        node.mIsRunning = false;
        node.mExcuteResult = ActionResult::None;
    });
}

// Resets this node alone; children keep their state and OnExit is not called.
void BaseNode::Interrupt(TreeContext)
{
    mIsRunning = false;
    mExcuteResult = ActionResult::None;
}

ActionResult BaseNode::RunNode(float deltaTime, TreeContext owner)
{
    // A node that answers Running, Running, Success gets one OnEnter, three Excute calls and one
    // OnExit. The flag falls only after OnExit, which therefore still sees the node as running.
    if (!mIsRunning) {
        OnEnter(owner);
        mIsRunning = true;
    }
    mExcuteResult = Excute(deltaTime, owner);
    if (mExcuteResult == ActionResult::Running) {
        return ActionResult::Running;
    }
    OnExit(owner);
    mIsRunning = false;
    return mExcuteResult;
}

bool BaseNode::AddChild(const std::shared_ptr<BaseNode>& childNode)
{
    // Refuses null, a node that takes no more children, and a child already in the list.
    if (childNode == nullptr || !IsCanAddNode() ||
        std::find(mChildNodes.begin(), mChildNodes.end(), childNode) != mChildNodes.end()) {
        return false;
    }
    mChildNodes.push_back(childNode);
    childNode->mParent = this;
    // Reaches the child only, not the nodes below it; InitAfterDeserialized passes the owner
    // further down.
    childNode->mOwner = mOwner;
    return true;
}

void BaseNode::RemoveChildNode(const BaseNode* childNode)
{
    const auto found = std::find_if(mChildNodes.begin(), mChildNodes.end(),
                                    [childNode](const auto& child) { return child.get() == childNode; });
    if (found != mChildNodes.end()) {
        (*found)->mParent = nullptr;
        mChildNodes.erase(found);
    }
}

void BaseNode::CheckChildNull()
{
    std::erase(mChildNodes, nullptr);
}

void BaseNode::InitAfterDeserialized()
{
    for (const auto& child : mChildNodes) {
        if (child != nullptr) {
            child->mParent = this;
            // Set before the recursion, because the child hands its own `mOwner` on to its
            // children.
            child->mOwner = mOwner;
            child->InitAfterDeserialized();
        }
    }
}

void BaseNode::Foreach(const std::function<void(BaseNode&)>& callBack)
{
    callBack(*this);
    // By index: a callback may add children to the node it was handed.
    for (std::size_t i = 0; i < mChildNodes.size(); ++i) {
        if (mChildNodes[i] != nullptr) {
            mChildNodes[i]->Foreach(callBack);
        }
    }
}

// Looks up the dynamic class of the node and cuts the name after its last dot: "A.B.Wait" gives
// "Wait". An unregistered class gives an empty string.
std::string BaseNode::NodeType() const
{
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeid(*this));
    if (type == nullptr) {
        return {};
    }
    const std::string& name = type->Name();
    const auto separator = name.rfind('.');
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

// Appends the children as given, without the tests of AddChild and without setting parent or
// owner; InitAfterDeserialized sets those links.
CompositeNode& CompositeNode::OpenBranch(std::vector<std::shared_ptr<BaseNode>> childNodes)
{
    for (auto& child : childNodes) {
        mChildNodes.push_back(std::move(child));
    }
    return *this;
}

ActionResult RootNode::Excute(float deltaTime, TreeContext owner)
{
    // A tree without a first child keeps running and never finishes.
    if (mChildNodes.empty() || mChildNodes.front() == nullptr) {
        return ActionResult::Running;
    }
    return mChildNodes.front()->RunNode(deltaTime, owner);
}

ActionResult SequenceNode::Excute(float deltaTime, TreeContext owner)
{
    ActionResult result = ActionResult::Failure;
    // The clamp matters because a negative index would become a huge unsigned number and skip
    // every child. If the second child ran last time, the loop starts at 1 and the first is not
    // repeated.
    for (std::size_t i = static_cast<std::size_t>(std::max(mActiveIndex, 0)); i < mChildNodes.size(); ++i) {
        if (mChildNodes[i] == nullptr) {
            continue;
        }
        result = mChildNodes[i]->RunNode(deltaTime, owner);
        switch (result) {
        case ActionResult::Failure:
            return ActionResult::Failure;
        case ActionResult::Running:
            mActiveIndex = static_cast<int>(i);
            return ActionResult::Running;
        case ActionResult::Success:
            break;
        default:
            Debug::LogError("节点不可能返回 None!!!!");
            break;
        }
    }
    // Still Failure when there was no child to run.
    return result;
}

ActionResult SelectorNode::Excute(float deltaTime, TreeContext owner)
{
    for (std::size_t i = static_cast<std::size_t>(std::max(mActiveIndex, 0)); i < mChildNodes.size(); ++i) {
        if (mChildNodes[i] == nullptr) {
            continue;
        }
        const ActionResult result = mChildNodes[i]->RunNode(deltaTime, owner);
        // Any answer but Success or Running moves on to the next child.
        if (result == ActionResult::Success) {
            return ActionResult::Success;
        }
        if (result == ActionResult::Running) {
            mActiveIndex = static_cast<int>(i);
            return ActionResult::Running;
        }
    }
    return ActionResult::Failure;
}

void ParallelNodeBase::OnEnter(TreeContext)
{
    // A pooled tree can be reset without an exit; stale entries would make its next owner skip children.
    mChildActionRes.assign(mChildNodes.size(), ActionResult::None);
}

ActionResult ParallelNodeBase::Excute(float deltaTime, TreeContext owner)
{
    // Children added since OnEnter get None, which makes the loop below run them.
    if (mChildActionRes.size() < mChildNodes.size()) {
        mChildActionRes.resize(mChildNodes.size(), ActionResult::None);
    }
    for (std::size_t i = 0; i < mChildNodes.size(); ++i) {
        // A finished child keeps its result and is not run again while its siblings go on.
        if (mChildNodes[i] != nullptr && (mChildNodes[i]->IsRunning() || mChildActionRes[i] == ActionResult::None)) {
            mChildActionRes[i] = mChildNodes[i]->RunNode(deltaTime, owner);
        }
    }
    const ActionResult deciding = Deciding();
    for (std::size_t i = 0; i < mChildNodes.size(); ++i) {
        // Child order counts: with Failure deciding, the results Success, Running, Failure give
        // Running, since the second child is met first. A null child stays at None and decides
        // nothing.
        if (mChildActionRes[i] == deciding || mChildActionRes[i] == ActionResult::Running) {
            return mChildActionRes[i];
        }
    }
    return deciding == ActionResult::Success ? ActionResult::Failure : ActionResult::Success;
}

} // namespace QuillBehaviorTree
