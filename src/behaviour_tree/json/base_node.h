#pragma once

#include "behaviour_tree/json/bt_types.h"

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillBehaviorTree {

class BehaviourTree;

/// What the tree editor keeps of a node: its place on the canvas, a comment and how it is shown. Written with the
/// tree, never read back and never used at run time, except that an editor save orders children by `offsetX`.
struct NodeEditorData {
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::optional<std::string> Comment;
    bool isCollapsed = false;
    std::vector<std::string> WatchFieldNames;
    /// The editor's own drawing of the node; never stored.
    const void* nodeDesigner = nullptr;
};

/// The base of every node of the JSON tree engine: children in run order, the owning tree and the run state.
class BaseNode {
public:
    BaseNode() = default;
    BaseNode(const BaseNode&) = delete;
    BaseNode& operator=(const BaseNode&) = delete;
    virtual ~BaseNode() = default;

    /// How many children this kind accepts.
    virtual int MaxChildCount() const = 0;

    /// A clean-up hook called when a tree is released.
    virtual void Clear() {}

    virtual void OnEnter(TreeContext owner) {}

    /// One tick of work; the base gives the latest result unchanged and runs no child.
    virtual ActionResult Excute(float deltaTime, TreeContext owner) { return mExcuteResult; }

    virtual void OnExit(TreeContext owner) {}

    /// Resets the run flag and result of this node and every descendant; kind state stays.
    virtual void CleanData();
    /// Resets this node only.
    virtual void Interrupt(TreeContext owner);

    /// Enters the node when idle, runs one tick, and exits it on any result but Running.
    ActionResult RunNode(float deltaTime, TreeContext owner);

    std::vector<std::shared_ptr<BaseNode>>& ChildNodes() { return mChildNodes; }

    const std::vector<std::shared_ptr<BaseNode>>& ChildNodes() const { return mChildNodes; }

    bool IsCanAddNode() const { return static_cast<long long>(mChildNodes.size()) < MaxChildCount(); }

    /// Appends a child that fits and is not yet here, and links it; false changes nothing.
    bool AddChild(const std::shared_ptr<BaseNode>& childNode);
    void RemoveChildNode(const BaseNode* childNode);
    void CheckChildNull();
    /// Links every child to this node and its tree, recursively.
    void InitAfterDeserialized();
    /// Pre-order walk from this node.
    void Foreach(const std::function<void(BaseNode&)>& callBack);

    BaseNode* Parent() const { return mParent; }

    BehaviourTree* Owner() const { return mOwner; }

    void SetOwner(BehaviourTree* owner) { mOwner = owner; }

    bool IsRunning() const { return mIsRunning; }

    ActionResult ExcuteResult() const { return mExcuteResult; }

    /// The class name without namespace, as tree files store it.
    std::string NodeType() const;

    NodeEditorData NodeData;

protected:
    std::vector<std::shared_ptr<BaseNode>> mChildNodes;
    BaseNode* mParent = nullptr;
    BehaviourTree* mOwner = nullptr;
    bool mIsRunning = false;
    ActionResult mExcuteResult = ActionResult::None;
};

/// The base of leaves that act: reports `endRes` when its action completes and `reverseEndRes` otherwise.
class ActionNode : public BaseNode {
public:
    int MaxChildCount() const override { return 0; }

    void OnEnter(TreeContext owner) override { reverseEndRes = ReverseResult(endRes, reverseEndRes); }

    ActionResult endRes = ActionResult::Success;
    ActionResult reverseEndRes = ActionResult::Success;
};

/// The base of leaves that test: reports `endRes` when the test holds and `reverseEndRes` otherwise.
class ConditionNode : public BaseNode {
public:
    int MaxChildCount() const override { return 0; }

    void OnEnter(TreeContext owner) override { reverseEndRes = ReverseResult(endRes, reverseEndRes); }

    ActionResult endRes = ActionResult::Success;
    ActionResult reverseEndRes = ActionResult::Success;
};

/// The base of nodes with ordered children.
class CompositeNode : public BaseNode {
public:
    int MaxChildCount() const override { return INT_MAX; }

    /// Appends nodes for trees built in code, without linking them or testing capacity.
    CompositeNode& OpenBranch(std::vector<std::shared_ptr<BaseNode>> childNodes);
};

/// One child and no behaviour of its own: it gives its latest result and never runs the child.
class DecoratorNode : public BaseNode {
public:
    int MaxChildCount() const override { return 1; }
};

/// The top node of every tree: runs its first child, or gives Running without one.
class RootNode : public BaseNode {
public:
    int MaxChildCount() const override { return 1; }

    ActionResult Excute(float deltaTime, TreeContext owner) override;
};

/// Runs children in order until one fails; a running child is resumed at the next tick.
class SequenceNode : public CompositeNode {
public:
    void OnEnter(TreeContext owner) override { mActiveIndex = 0; }

    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// The child the next tick starts from: the running one, or 0 after entry.
    int ActiveIndex() const { return mActiveIndex; }

private:
    int mActiveIndex = 0;
};

/// Runs children in order until one succeeds; a running child is resumed at the next tick.
class SelectorNode : public CompositeNode {
public:
    void OnEnter(TreeContext owner) override { mActiveIndex = 0; }

    ActionResult Excute(float deltaTime, TreeContext owner) override;

    /// The child the next tick starts from: the running one, or 0 after entry.
    int ActiveIndex() const { return mActiveIndex; }

private:
    int mActiveIndex = 0;
};

/// Runs every unfinished child each tick; the kinds differ only in the rule that decides the result.
class ParallelNodeBase : public CompositeNode {
public:
    void OnEnter(TreeContext owner) override;

    void OnExit(TreeContext owner) override { mChildActionRes.clear(); }

    ActionResult Excute(float deltaTime, TreeContext owner) override;

    const std::vector<ActionResult>& ChildActionRes() const { return mChildActionRes; }

protected:
    /// The result that decides the node when it comes before any Running entry.
    virtual ActionResult Deciding() const = 0;

private:
    std::vector<ActionResult> mChildActionRes;
};

/// A parallel node that a success decides (stored trees rely on this reading of "sequence").
class ParallSequenceNode : public ParallelNodeBase {
protected:
    ActionResult Deciding() const override { return ActionResult::Success; }
};

/// A parallel node that a failure decides (stored trees rely on this reading of "selector").
class ParallSelectorNode : public ParallelNodeBase {
protected:
    ActionResult Deciding() const override { return ActionResult::Failure; }
};

} // namespace QuillBehaviorTree
