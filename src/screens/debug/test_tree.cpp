/*
 * Builds small behaviour trees in code from log, wait and condition nodes, and runs one from a
 * scene component. The factories assemble a root with the local helpers and hand it to TreeOf,
 * which returns a tree with its set-up calls done. Start builds the sequence tree through Init,
 * and Update then runs it with the frame time whenever the public run flag is set.
 */
#include "screens/debug/test_tree.h"

#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/json/common_nodes.h"
#include "core/debug.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <initializer_list>
#include <string>

namespace QuillBehaviorTree {

namespace {

constexpr float kWaitSeconds = 3.0f;
/// The test conditions hold once the game has run this long.
constexpr double kConditionSeconds = 5.0;

std::shared_ptr<BaseNode> Log(const std::string& message)
{
    auto node = std::make_shared<LogAction>();
    node->logMessage.SetValue(message);
    return node;
}

// The clock is read when the node evaluates the lambda, not when the tree is built, so the result
// can change between runs. The comparison is strict: at exactly 5.0 s it is still false.
std::shared_ptr<BaseNode> LateCondition()
{
    return std::make_shared<GeneralConditionalNode>(
        [] { return Engine::World::Instance().GetClock().Time() > kConditionSeconds; });
}

template <typename Composite>
std::shared_ptr<BaseNode> Of(std::initializer_list<std::shared_ptr<BaseNode>> children)
{
    auto node = std::make_shared<Composite>();
    for (const auto& child : children) {
        node->AddChild(child);
    }
    return node;
}

std::shared_ptr<BehaviourTree> TreeOf(const std::shared_ptr<BaseNode>& root)
{
    // The root goes in before the two set-up calls, so they work on a tree that already has its
    // nodes.
    auto tree = std::make_shared<BehaviourTree>();
    tree->SetRoot(root);
    tree->InitAfterDeserialized();
    tree->InitData();
    return tree;
}

} // namespace

std::shared_ptr<BehaviourTree> TestTree::SequenceTree()
{
    return TreeOf(
        Of<SequenceNode>({Log("Senquence01"), std::make_shared<WaitAction>(kWaitSeconds), Log("Sequence02")}));
}

std::shared_ptr<BehaviourTree> TestTree::ConditionSequenceTree()
{
    return TreeOf(Of<SequenceNode>({Log("测试01"), LateCondition(), Log("测试02")}));
}

std::shared_ptr<BehaviourTree> TestTree::ConditionSelectorTree()
{
    return TreeOf(Of<SelectorNode>({LateCondition(), Log("测试01"), Log("测试02")}));
}

std::shared_ptr<BehaviourTree> TestTree::ParallelTree()
{
    const auto parallel = Of<ParallSelectorNode>({LateCondition(), Log("OnParall 01"), Log("OnParall 02")});
    return TreeOf(Of<SequenceNode>({Log("sequence 01"), Log("sequence 02"), parallel, Log("after Parall")}));
}

void TestTree::Init()
{
    btTree = SequenceTree();
    Debug::Log("{}", BTJsonConvert::Serialize(*btTree));
}

void TestTree::Start()
{
    Init();
}

void TestTree::Update()
{
    // The tree pointer is public and empty until Init has run, so it is checked along with the
    // flag.
    if (isRunTree && btTree != nullptr) {
        btTree->RunNode(Engine::World::Instance().GetClock().DeltaTime(), &GetNode());
    }
}

} // namespace QuillBehaviorTree
