#pragma once

#include "behaviour_tree/json/base_node.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillBehaviorTree {

class BehaviourTree;

/// The tree editor's description of a node class: its icon, help text, title and group. The running game does not
/// consult it.
struct BTNodeClassAttribute {
    std::string IconPath;
    std::string Des;
    std::string Title;
    std::string Type;
};

/// Marks a node class of the AI trees for the editor's palette.
struct AIBTNodeAttribute : BTNodeClassAttribute {};

/// Marks a node class of the skill and buff script-event trees for the editor's palette.
struct ScriptBTNodeAttribute : BTNodeClassAttribute {};

/// Marks a node class of the map-event trees for the editor's palette.
struct MapBTNodeAttribute : BTNodeClassAttribute {};

/// The editor's label of a node field. A public field that carries it is stored in tree files; at run time the type
/// registry's fields of a node are exactly those.
struct BTNodePropertyAttribute {
    std::string Name;
    bool isShow = true;
    /// The editor's drawing class for the field, or none.
    const void* customDrawer = nullptr;
};

/// The editor's record of one tree with its description and node layouts. The game never reads or writes it.
struct BehaviourTreeEditorData {
    std::shared_ptr<BehaviourTree> behaviour;
    std::string Des;
    std::vector<NodeEditorData> nodeEditorData;
};

} // namespace QuillBehaviorTree
