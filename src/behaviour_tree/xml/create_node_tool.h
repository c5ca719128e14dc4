#pragma once

#include "behaviour_tree/xml/xml_bt_node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// The two name tables of the XML tree engine, built on first use and kept for the process: the engine's own
/// classes from the start, and the guide's once it has registered them through `CreateNodeTool`. Lookups are exact
/// and case-sensitive.
class AutoCreateNodeTool {
public:
    /// A new node of the named class, or none for an empty or unknown name.
    static std::shared_ptr<BaseNode> CreateBTNode(std::string_view className);
    /// A new record of the named class, or none.
    static std::shared_ptr<BaseNodeData> CreateBTNodeData(std::string_view className);
};

/// Makes nodes and data records of the XML tree engine by exact class name, through `AutoCreateNodeTool`. The
/// engine's classes are known from the start; the guide adds its own nodes and records through `RegisterNode` and
/// `RegisterNodeData`.
class CreateNodeTool {
public:
    using NodeMaker = std::function<std::shared_ptr<BaseNode>()>;
    using DataMaker = std::function<std::shared_ptr<BaseNodeData>()>;

    /// A new node of the named class, or none for an empty or unknown name.
    static std::shared_ptr<BaseNode> CreateBTNode(std::string_view className);
    /// A new record of the named class, or none.
    static std::shared_ptr<BaseNodeData> CreateBTNodeData(std::string_view className);

    /// Adds a node class; a name already known is refused with a log line.
    static bool RegisterNode(std::string name, NodeMaker maker);
    /// Adds a record class; a name already known is refused with a log line.
    static bool RegisterNodeData(std::string name, DataMaker maker);

    static std::size_t NodeCount();

    /// Forgets every class added after the engine's own, for tests.
    static void ResetForTests();
};

/// Reads a tree of `node` elements from XML bytes; a document without a root node, a root that cannot be made,
/// or a tree nested absurdly deep is logged with `fileName` and gives none.
std::shared_ptr<BaseNode> LoadXmlTree(std::string_view bytes, std::string_view fileName);

/// How deep `node` elements may nest before a file counts as malformed.
inline constexpr int kMaxXmlTreeDepth = 256;
