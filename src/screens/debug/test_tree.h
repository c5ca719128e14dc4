#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace QuillBehaviorTree {

class BehaviourTree;

/// The behaviour-tree test: at start it builds a sequence of a log line "Senquence01", a wait of 3 s and a log line
/// "Sequence02", and logs the tree as JSON; while `isRunTree` is set each frame runs it once with the frame time and
/// the component's scene node.
class TestTree : public Engine::Component {
public:
    std::shared_ptr<BehaviourTree> btTree;
    bool isRunTree = false;

    /// Builds the test tree again and logs it.
    void Init();

    /// The test tree: log, wait 3 s, log.
    static std::shared_ptr<BehaviourTree> SequenceTree();
    /// Log "测试01", a condition, log "测试02".
    static std::shared_ptr<BehaviourTree> ConditionSequenceTree();
    /// A selector of a condition, log "测试01" and log "测试02".
    static std::shared_ptr<BehaviourTree> ConditionSelectorTree();
    /// Log "sequence 01", log "sequence 02", a parallel selector (a condition, "OnParall 01", "OnParall 02"), then
    /// log "after Parall".
    static std::shared_ptr<BehaviourTree> ParallelTree();

protected:
    void Start() override;
    void Update() override;
};

} // namespace QuillBehaviorTree
