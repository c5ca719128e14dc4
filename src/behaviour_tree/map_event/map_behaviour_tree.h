#pragma once

#include "actor/actor_types.h"
#include "behaviour_tree/json/behaviour_tree.h"

#include <cstdint>
#include <memory>
#include <string>

/// Two actor lists a map tree's authors may use; nothing reads them at run time.
class MapBTVariables {
public:
    const ActorList& ActorList1() const { return mActorList1; }

    void SetActorList1(ActorList actors) { mActorList1 = std::move(actors); }

    const ActorList& ActorList2() const { return mActorList2; }

    void SetActorList2(ActorList actors) { mActorList2 = std::move(actors); }

private:
    ActorList mActorList1;
    ActorList mActorList2;
};

/// One tree of a stage's map-event set, with the id by which map nodes find it. The runner runs it whatever
/// `IsEnable` says; the flag is for the trees themselves.
class MapBehaviourTree {
public:
    MapBehaviourTree() : mTree(std::make_shared<QuillBehaviorTree::BehaviourTree>()) {}

    const std::shared_ptr<QuillBehaviorTree::BehaviourTree>& Tree() const { return mTree; }

    void SetTree(std::shared_ptr<QuillBehaviorTree::BehaviourTree> tree) { mTree = std::move(tree); }

    std::int32_t Id = 0;
    std::int32_t GroupId = 0;
    bool IsEnable = false;
    std::string Des;
    MapBTVariables MapBtVariables;
    bool isPause = false;

private:
    std::shared_ptr<QuillBehaviorTree::BehaviourTree> mTree;
};
