#pragma once

#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/tree_variable.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace QuillBehaviorTree {

/// A tree of the JSON engine: a root, the declared variables, and the variables of the current use.
class BehaviourTree {
public:
    BehaviourTree();
    BehaviourTree(const BehaviourTree&) = delete;
    BehaviourTree& operator=(const BehaviourTree&) = delete;

    /// Runs the root once; logs and does nothing without one.
    void RunNode(float deltaTime, TreeContext owner);
    /// Resets the root only; the running path below it continues at the next tick.
    void Interrupt(TreeContext owner);
    /// Prepares the tree for a new user: the run's variables are fresh copies of the declared ones, and every
    /// node is idle with no result.
    void InitData();
    /// Releases the tree: nodes are cleared, and lookups go to the declared variables themselves.
    void CleanData();

    /// Makes the tree own `RootNode` and attaches `rootNode` under it.
    void SetRoot(const std::shared_ptr<BaseNode>& rootNode);
    /// A node of a registered class by name, owned by this tree; none for an unknown name.
    std::shared_ptr<BaseNode> CreateNode(std::string_view nodeType);
    /// Links every node to its parent and to this tree.
    void InitAfterDeserialized();
    /// Pre-order walk from the root; nothing without one.
    void ForeachTree(const std::function<void(BaseNode&)>& callBack);
    /// Pre-order walk from `root`; nothing for an empty root.
    static void ForeachTree(BaseNode* root, const std::function<void(BaseNode&)>& callBack);
    /// A callback that is handed each node with its parent (none for the first node walked).
    using OnForeachFun = std::function<void(BaseNode& node, BaseNode* parent)>;
    /// Pre-order walk from `root`, handing each node with its parent; `parentNode` is the parent of `root`.
    static void ForeachTree(BaseNode* root, BaseNode* parentNode, const OnForeachFun& callBack);

    /// Orders every node's children left to right by their editor position, as an editor does before saving;
    /// empty entries are removed. Children whose positions truncate to the same whole number keep their order.
    void UpdateTreeExcuteSort();

    /// Declares a variable; a name already declared is logged and refused.
    void AddVariable(const std::string& keyName, std::shared_ptr<TreeVariable> variable);

    /// The variable registered under `key` when it is a `V`.
    template <typename V>
    V* GetVariable(const std::string& key) const
    {
        const auto found = mTreeVariablesDic.find(key);
        return found != mTreeVariablesDic.end() ? dynamic_cast<V*>(found->second) : nullptr;
    }

    /// Stores into the own value of the variable under `key`, bypassing its setter; nothing for an unknown key.
    template <typename T>
    void SetVariableValue(const std::string& key, T value)
    {
        if (auto* variable = GetVariable<TreeVariableOf<T>>(key)) {
            variable->mValue = std::move(value);
        }
    }

    /// Registers `variable` under `key` for this use, replacing a variable of that name; a new name also joins the
    /// run's variables. The tree does not own it: it is a field of one of the tree's nodes, or kept alive by the
    /// caller until the next `InitData` or `CleanData`.
    void AddRuntimeVariable(const std::string& key, TreeVariable* variable);

    int Id = 0;
    std::shared_ptr<BaseNode> RootNode;
    std::vector<std::shared_ptr<TreeVariable>> TreeVariables;
    std::vector<std::shared_ptr<TreeVariable>> RuntimeTreeVariable;

private:
    std::unordered_map<std::string, TreeVariable*> mTreeVariablesDic;
};

template <typename T>
T TreeVariableOf<T>::GetValue(const BehaviourTree* owner) const
{
    if (!IsShare) {
        return mValue;
    }
    if (owner == nullptr) {
        return T{};
    }
    const auto* variable = owner->GetVariable<TreeVariableOf<T>>(Name);
    return variable != nullptr ? variable->Value() : T{};
}

template <typename T>
void TreeVariableOf<T>::SetValue(T value, BehaviourTree* owner)
{
    if (!IsShare) {
        mValue = std::move(value);
        return;
    }
    if (owner == nullptr) {
        return;
    }
    if (auto* variable = owner->GetVariable<TreeVariableOf<T>>(Name)) {
        variable->mValue = std::move(value);
        return;
    }
    mValue = std::move(value);
    owner->AddRuntimeVariable(Name, this);
}

} // namespace QuillBehaviorTree
