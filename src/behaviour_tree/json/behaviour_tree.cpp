/*
 * Keeps a tree's root and variables together and prepares them for each use. `InitData` clones the
 * declared variables and points the name lookup at the clones, and `CleanData` points it back at
 * the declared ones. The lookup holds raw pointers, so it has to change whenever the lists behind
 * it do. Ticks, resets and walks are passed on to the root node.
 */
#include "behaviour_tree/json/behaviour_tree.h"

#include "behaviour_tree/json/bt_json_convert.h"
#include "core/debug.h"

#include <cmath>
#include <utility>

namespace QuillBehaviorTree {

std::shared_ptr<TreeVariable> CreateTreeVariable(std::string_view type)
{
    if (type == "Int_Variable") {
        return std::make_shared<Int_Variable>();
    }
    if (type == "Float_Variable") {
        return std::make_shared<Float_Variable>();
    }
    if (type == "Bool_Variable") {
        return std::make_shared<Bool_Variable>();
    }
    if (type == "String_Variable") {
        return std::make_shared<String_Variable>();
    }
    if (type == "ListActor_Variable") {
        return std::make_shared<ListActor_Variable>();
    }
    return nullptr;
}

// The member `RootNode` hides the class of that name here, so the type has to be written `class
// RootNode`.
BehaviourTree::BehaviourTree() : RootNode(std::make_shared<class RootNode>())
{
    RootNode->SetOwner(this);
}

void BehaviourTree::RunNode(float deltaTime, TreeContext owner)
{
    if (RootNode == nullptr) {
        Debug::LogError("RootNode 不能为空");
        return;
    }
    RootNode->RunNode(deltaTime, owner);
}

void BehaviourTree::Interrupt(TreeContext owner)
{
    if (RootNode != nullptr) {
        RootNode->Interrupt(owner);
    }
}

void BehaviourTree::InitData()
{
    mTreeVariablesDic.clear();
    RuntimeTreeVariable.clear();
    for (const auto& declared : TreeVariables) {
        if (declared != nullptr) {
            RuntimeTreeVariable.push_back(declared->Clone());
        }
    }
    // With two declarations of one name both copies stay in the list, but the lookup ends at the
    // later one.
    for (const auto& variable : RuntimeTreeVariable) {
        mTreeVariablesDic[variable->Name] = variable.get();
    }
    if (RootNode != nullptr) {
        RootNode->CleanData();
    }
}

void BehaviourTree::CleanData()
{
    ForeachTree([](BaseNode& node) { node.Clear(); });
    // The lookup is refilled before the run list is emptied, so it holds no pointer to a copy that
    // is being destroyed.
    mTreeVariablesDic.clear();
    for (const auto& declared : TreeVariables) {
        if (declared != nullptr) {
            mTreeVariablesDic[declared->Name] = declared.get();
        }
    }
    RuntimeTreeVariable.clear();
}

void BehaviourTree::SetRoot(const std::shared_ptr<BaseNode>& rootNode)
{
    RootNode->SetOwner(this);
    RootNode->AddChild(rootNode);
}

std::shared_ptr<BaseNode> BehaviourTree::CreateNode(std::string_view nodeType)
{
    std::shared_ptr<BaseNode> node = BTNodeFactory::CreateNode(nodeType);
    if (node != nullptr) {
        node->SetOwner(this);
    }
    return node;
}

void BehaviourTree::InitAfterDeserialized()
{
    if (RootNode != nullptr) {
        // The root gets its owner first because the linking below hands the root's tree on to the
        // children.
        RootNode->SetOwner(this);
        RootNode->InitAfterDeserialized();
    }
}

void BehaviourTree::ForeachTree(const std::function<void(BaseNode&)>& callBack)
{
    if (RootNode != nullptr) {
        RootNode->Foreach(callBack);
    }
}

void BehaviourTree::ForeachTree(BaseNode* root, const std::function<void(BaseNode&)>& callBack)
{
    if (root != nullptr) {
        root->Foreach(callBack);
    }
}

// The parent comes from the walk itself and not from `Parent()`, so this also works on nodes that
// are not linked yet.
void BehaviourTree::ForeachTree(BaseNode* root, BaseNode* parentNode, const OnForeachFun& callBack)
{
    if (root == nullptr) {
        return;
    }
    callBack(*root, parentNode);
    // By index: a callback may add children to the node it was handed.
    for (std::size_t i = 0; i < root->ChildNodes().size(); ++i) {
        ForeachTree(root->ChildNodes()[i].get(), root, callBack);
    }
}

void BehaviourTree::UpdateTreeExcuteSort()
{
    // Whole canvas units decide; a position that is not a number counts as 0 so that the order stays strict.
    const auto column = [](const std::shared_ptr<BaseNode>& node) {
        const float x = node->NodeData.offsetX;
        // Truncation goes towards zero: 10.2 and 10.9 share column 10, and -0.5 and 0.5 share
        // column 0.
        return std::isnan(x) ? 0.0f : std::trunc(x);
    };
    ForeachTree([&column](BaseNode& node) {
        // Empty entries have to go first, since `column` reads through each child it is given.
        node.CheckChildNull();
        // An insertion sort keeps equal columns in order; child lists are short.
        auto& children = node.ChildNodes();
        for (std::size_t i = 1; i < children.size(); ++i) {
            for (std::size_t j = i; j > 0 && column(children[j]) < column(children[j - 1]); --j) {
                std::swap(children[j], children[j - 1]);
            }
        }
    });
}

void BehaviourTree::AddVariable(const std::string& keyName, std::shared_ptr<TreeVariable> variable)
{
    // The test uses `keyName` but lookups go by the variable's own `Name`, so the two must match.
    // The lookup is not touched here: the variable can be found after the next `InitData` or
    // `CleanData`.
    for (const auto& declared : TreeVariables) {
        if (declared != nullptr && declared->Name == keyName) {
            Debug::LogError("Variable Key Same");
            return;
        }
    }
    TreeVariables.push_back(std::move(variable));
}

void BehaviourTree::AddRuntimeVariable(const std::string& key, TreeVariable* variable)
{
    // `try_emplace` leaves an existing entry as it is, so a known key is redirected by hand below.
    const auto [entry, added] = mTreeVariablesDic.try_emplace(key, variable);
    if (!added) {
        // The run list keeps the variable it had.
        entry->second = variable;
        return;
    }
    // A handle that does not own: the variable belongs to a node of this tree or to the caller.
    RuntimeTreeVariable.push_back(std::shared_ptr<TreeVariable>(std::shared_ptr<TreeVariable>(), variable));
}

} // namespace QuillBehaviorTree
