#pragma once

#include "behaviour_tree/xml/xml_node_data.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The base of every node of the XML tree engine: children in run order and a data record that clones share.
/// `context` is whatever the tree's runner passes; nodes forward it untouched.
class BaseNode {
public:
    BaseNode() = default;
    BaseNode(const BaseNode&) = delete;
    BaseNode& operator=(const BaseNode&) = delete;
    virtual ~BaseNode() = default;

    /// The class name under which the factory makes this node.
    virtual const char* ClassName() const = 0;

    virtual int MaxChildNode() const { return maxChildNode; }

    /// Resets the run state of the node and everything below it.
    virtual void InitData();
    /// Makes the record when the node has none, then reads it from `element`.
    virtual bool Load(pugi::xml_node element);

    /// Takes the typed views of the current record.
    virtual void SetData() {}

    virtual void Quit();
    /// A new node of the same class sharing this node's record, with every child cloned under it.
    virtual std::shared_ptr<BaseNode> GetClone() const;

    virtual ActionResult RunNode(float seconds, std::int32_t milliseconds, void* context) { return ActionResult::None; }

    /// Gives the node the record named after its class plus "Data", or a plain `BTNodeData`.
    void CreateBaseNodeData();

    const std::shared_ptr<BaseNodeData>& GetBaseNodeData() const { return m_baseNodeData; }

    void SetBaseNodeData(std::shared_ptr<BaseNodeData> data);

    /// Refuses, with a log line, an empty node, an ancestor of this node, and any node past the child limit.
    bool AddChild(const std::shared_ptr<BaseNode>& node);
    bool IsParentNode(const BaseNode* node) const;

    bool IsCanAddNode() const { return static_cast<long long>(lstChilden.size()) < MaxChildNode(); }

    void RemoveChild(const BaseNode* node);
    void ReplaceChild(const BaseNode* oldNode, std::shared_ptr<BaseNode> newNode);
    void InsertChild(const BaseNode* sibling, std::shared_ptr<BaseNode> node, bool after);

    const std::vector<std::shared_ptr<BaseNode>>& GetChildenNode() const { return lstChilden; }

    int GetChildenCount() const { return static_cast<int>(lstChilden.size()); }

    BaseNode* Parent() const { return mParent; }

    static bool CompareValue(ComparisonType type, std::int32_t first, std::int32_t second);
    static bool CompareValue(ComparisonType type, std::int64_t first, std::int64_t second);

    std::string nodeType;
    std::int32_t nodeId = 0;
    bool isRoot = false;
    bool isInterrupt = false;
    int maxChildNode = 0;

protected:
    std::vector<std::shared_ptr<BaseNode>> lstChilden;
    std::shared_ptr<BaseNodeData> m_baseNodeData;
    BaseNode* mParent = nullptr;
};

/// A node that runs: entered once, ticked until it gives anything but Running, then left.
class BTNode : public BaseNode {
public:
    const char* ClassName() const override { return "BTNode"; }

    void InitData() override;
    void SetData() override;
    ActionResult RunNode(float seconds, std::int32_t milliseconds, void* context) override;

    /// Runs with no elapsed time and no context.
    ActionResult Execute() { return Execute(0.0f, 0, nullptr); }

    virtual void OnEnter(void* context) {}

    virtual ActionResult Execute(float seconds, std::int32_t milliseconds, void* context)
    {
        return ActionResult::Success;
    }

    virtual void OnExit(void* context) { state = ActionResult::None; }

    virtual void NotifyActionOver() {}

    ActionResult State() const { return state; }

    ActionResult ExecuteRes() const { return executeRes; }

    void SetExecuteRes(ActionResult result) { executeRes = result; }

    void SetState(ActionResult value) { state = value; }

    std::int32_t treeId = 0;
    bool isAssemble = false;

protected:
    BTNodeData* btNodeData = nullptr;
    ActionResult state = ActionResult::None;
    ActionResult executeRes = ActionResult::None;
};

/// The base of the engine's and the guide's actions: gives `excuteResult`, Failure unless a subclass sets it.
class BTActionNode : public BTNode {
public:
    const char* ClassName() const override { return "BTActionNode"; }

    void SetData() override;
    void OnEnter(void* context) override;

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override { return excuteResult; }

protected:
    ActionResult excuteResult = ActionResult::Failure;
    ActionResult reverseEndRes = ActionResult::Success;
    BTActionNodeData* _nodeData = nullptr;
};

/// The base of conditions: `endRes` when the test holds, `reverseEndRes` when it does not.
class BTConditionNode : public BTNode {
public:
    const char* ClassName() const override { return "BTConditionNode"; }

    void SetData() override;
    void OnEnter(void* context) override;

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override { return excuteResult; }

protected:
    /// The configured result for a test that held or failed.
    ActionResult Verdict(bool holds) const;

    ActionResult excuteResult = ActionResult::Failure;
    ActionResult reverseEndRes = ActionResult::Success;
    BTConditionNodeData* _nodeData = nullptr;
};

/// The base of nodes with ordered children; leaving passes on to running children.
class BTCompositeNode : public BTNode {
public:
    const char* ClassName() const override { return "BTCompositeNode"; }

    int MaxChildNode() const override { return INT_MAX; }
};

/// The base of nodes with one child.
class BTDecoratorNode : public BTNode {
public:
    const char* ClassName() const override { return "BTDecoratorNode"; }

    int MaxChildNode() const override { return 1; }

protected:
    /// The child as a runnable node, or none.
    BTNode* Child() const;
};

/// Runs children in order until one fails.
class BTSequenceNode : public BTCompositeNode {
public:
    const char* ClassName() const override { return "BTSequenceNode"; }

    void InitData() override;

    void OnEnter(void* context) override { index = 0; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
    void OnExit(void* context) override;

private:
    int index = 0;
};

/// Runs children in order until one succeeds.
class BTSelectorNode : public BTCompositeNode {
public:
    const char* ClassName() const override { return "BTSelectorNode"; }

    void InitData() override;

    void OnEnter(void* context) override { index = 0; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
    void OnExit(void* context) override;

private:
    int index = 0;
};

/// Runs every unfinished child each tick; the two kinds differ in which result decides.
class BTParallelNodeBase : public BTCompositeNode {
public:
    void OnEnter(void* context) override;
    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
    void OnExit(void* context) override;

protected:
    /// The result that, present in any record, decides the node when nothing runs.
    virtual ActionResult Deciding() const = 0;

private:
    std::vector<ActionResult> lstChldenRes;
};

/// Success if any child succeeded (the reverse of the usual rule; guide files rely on it).
class BTParallelSequenceNode : public BTParallelNodeBase {
public:
    const char* ClassName() const override { return "BTParallelSequenceNode"; }

protected:
    ActionResult Deciding() const override { return ActionResult::Success; }
};

/// Failure if any child failed (the reverse of the usual rule; guide files rely on it).
class BTParallelSelectorNode : public BTParallelNodeBase {
public:
    const char* ClassName() const override { return "BTParallelSelectorNode"; }

protected:
    ActionResult Deciding() const override { return ActionResult::Failure; }
};

/// Runs its child unless a condition cuts it off: at once when the child is not running, or after `maxTime` ms.
class DecConInterrupt : public BTDecoratorNode {
public:
    const char* ClassName() const override { return "DecConInterrupt"; }

    void SetData() override;
    /// Also makes the condition node named by "conditionType"; false when it names no condition class.
    bool Load(pugi::xml_node element) override;
    std::shared_ptr<BaseNode> GetClone() const override;

    void OnEnter(void* context) override { accTime = 0; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
    void OnExit(void* context) override;

    BTConditionNode* ConditionNodeOf() const { return conNode.get(); }

private:
    std::shared_ptr<BTConditionNode> conNode;
    std::int32_t accTime = 0;
    DecConInterruptData* nodeData = nullptr;
    ActionResult excuteResult = ActionResult::Failure;
};

/// Swaps Success and Failure of its child; Running and None give Running.
class DecoratorInverter : public BTDecoratorNode {
public:
    const char* ClassName() const override { return "DecoratorInverter"; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
};

/// Lets its child run `maxCount` ticks, cutting off the last, then gives `endRes`.
class DecoratorLimitTimes : public BTDecoratorNode {
public:
    const char* ClassName() const override { return "DecoratorLimitTimes"; }

    void SetData() override;

    void OnEnter(void* context) override { accCount = 0; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;

private:
    std::int32_t accCount = 0;
    DecoratorLimitTimesData* nodeData = nullptr;
};

/// Gives Running while its child runs and Success for anything else.
class DecoratorReturnSuccess : public BTDecoratorNode {
public:
    const char* ClassName() const override { return "DecoratorReturnSuccess"; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
};

/// Lets its child run `maxTime` ms, cutting it off in the tick that reaches it, then gives `endRes`.
class DecoratorTimeout : public BTDecoratorNode {
public:
    const char* ClassName() const override { return "DecoratorTimeout"; }

    void SetData() override;

    void OnEnter(void* context) override { accTime = 0; }

    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;

private:
    std::int32_t accTime = 0;
    DecoratorTimeoutData* nodeData = nullptr;
};

/// Waits `maxTime` ms, then gives `endRes`.
class ActionWait : public BTActionNode {
public:
    const char* ClassName() const override { return "ActionWait"; }

    void SetData() override;
    void OnEnter(void* context) override;
    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
    void OnExit(void* context) override;

private:
    std::int32_t accTime = 0;
    ActionWaitData* nodeData = nullptr;
};

/// Holds when the local player's fought state of `StageId` equals `IsPass`.
class ConditionIsPass : public BTConditionNode {
public:
    const char* ClassName() const override { return "ConditionIsPass"; }

    void SetData() override;
    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;

private:
    ConditionIsPassData* nodeData = nullptr;
};

/// Holds for a draw in 0..99 of at most `value`: (value + 1) in 100, as guide files are tuned for.
class ConditionRandom : public BTConditionNode {
public:
    using Draw = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    const char* ClassName() const override { return "ConditionRandom"; }

    void SetData() override;
    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;

    /// Replaces the draw for every node; none restores the default.
    static void SetDraw(Draw draw);

private:
    ConditionRandomData* _data = nullptr;
};

/// Compares the controlled side's SP; Failure whatever `endRes` says when there is no controlled side.
class ConditionSp : public BTConditionNode {
public:
    using SpQuery = std::function<std::optional<std::int32_t>()>;

    const char* ClassName() const override { return "ConditionSp"; }

    void SetData() override;
    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;

    /// Replaces the SP query for every node; none restores the default, the running stage's local side.
    static void SetSpQuery(SpQuery query);

private:
    ConditionSpData* nodeData = nullptr;
};
