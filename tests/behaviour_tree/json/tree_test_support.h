/*
 * Supplies what the tree tests share: one-time registration of the tree types, and a leaf whose
 * results are scripted in advance so that a test can steer its parent node.
 */
#pragma once

#include "behaviour_tree/json/base_node.h"
#include "behaviour_tree/register_types.h"
#include "engine/base/type_registry.h"
#include "support/types.h"

#include <memory>
#include <vector>

namespace Testing {

inline void EnsureTreeTypesRegistered()
{
    EnsureTypesRegistered();
    auto& types = Engine::TypeRegistry::Instance();
    // The registry is a singleton that outlives each test, so finding BaseNode there means the set
    // is already registered.
    if (types.Find("QuillBehaviorTree.BaseNode") == nullptr) {
        RegisterBehaviourTreeTypes(types);
    }
}

/// A leaf that gives a scripted result each tick (the last one repeats) and counts its entries and ticks.
class ScriptedLeaf : public QuillBehaviorTree::ActionNode {
public:
    explicit ScriptedLeaf(std::vector<QuillBehaviorTree::ActionResult> results) : mResults(std::move(results)) {}

    void OnEnter(QuillBehaviorTree::TreeContext owner) override
    {
        ActionNode::OnEnter(owner);
        ++entries;
    }

    QuillBehaviorTree::ActionResult Excute(float, QuillBehaviorTree::TreeContext) override
    {
        // The index stops at the last entry: two results give entries 0, 1, 1 over three ticks.
        // The list needs at least one result.
        const std::size_t at = std::min(ticks, mResults.size() - 1);
        ++ticks;
        return mResults[at];
    }

    std::size_t entries = 0;
    std::size_t ticks = 0;

private:
    std::vector<QuillBehaviorTree::ActionResult> mResults;
};

} // namespace Testing
