#pragma once

#include "behaviour_tree/json/behaviour_tree.h"
#include "behaviour_tree/json/node_descriptors.h"
#include "engine/base/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillBehaviorTree {

/// Makes nodes by class name from the registered node classes of this engine only.
class BTNodeFactory {
public:
    /// A new node of the registered class `type` (without namespace), or none for any other name.
    static std::shared_ptr<BaseNode> CreateNode(std::string_view type);
};

/// Makes the node a JSON object describes by its "NodeType", before its members are read.
class BTNodeJsonConvert {
public:
    /// The node of class "NodeType", or none: a missing "NodeType" is logged with the object's `path` in the
    /// document (and `fileName`); a name of no node class gives none without a log.
    static std::shared_ptr<BaseNode> Create(const Engine::ValueMap& jsonObject, std::string_view path,
                                            std::string_view fileName);
};

/// Makes the tree a document describes, before its members are read.
class BTTreeJsonConvert {
public:
    /// A new, empty tree.
    static std::shared_ptr<BehaviourTree> Create();
};

/// Makes the variable a JSON object describes by its "Type", before its members are read.
class BTTreeVariableJsonConvert {
public:
    /// A variable of the class "Type" names, or none when it is absent or names no variable class.
    static std::shared_ptr<TreeVariable> Create(const Engine::ValueMap& jsonObject);
};

/// Which members of an opted-in class a tree document carries: a field marked as a node property always, and
/// "NodeData" only when `isSerializeNodeData` is set.
class ShouldSerializeContractResolver {
public:
    explicit ShouldSerializeContractResolver(bool isSerializeNodeData) : isSerializeNodeData(isSerializeNodeData) {}

    /// False for a member the document leaves out.
    bool ShouldSerialize(std::string_view memberName, bool isNodeProperty) const
    {
        return isNodeProperty || isSerializeNodeData || memberName != "NodeData";
    }

    bool isSerializeNodeData;
};

/// The creating converters a reading pass makes its objects with.
enum class BTConverter {
    Node,
    Tree,
    Variable,
};

/// How one direction of tree documents is read or written.
struct BTJsonSettings {
    std::vector<BTConverter> converters;
    ShouldSerializeContractResolver resolver;
    bool indented = false;
    /// Null members are neither written nor assigned when this is false.
    bool includeNulls = false;
    /// A node met again below itself is left out instead of failing the write.
    bool skipReferenceLoops = false;
};

/// Reads and writes tree documents: a "RootNode" object and a "TreeVariables" array. Each node stores its
/// registered fields, then "NodeType", "NodeData" (the editor's, which reading drops) and "ChildNodes". Unknown keys
/// are ignored and absent ones keep the constructor's value; a node of an unknown "NodeType" is left out, unlogged,
/// with everything below it.
class BTJsonConvert {
public:
    /// The tree as indented JSON text.
    static std::string Serialize(const BehaviourTree& tree);
    static Engine::Value ToValue(const BehaviourTree& tree);

    /// The tree of a document, or none when the text is not JSON, the root is not a "RootNode" or the nesting is
    /// absurd; `fileName` names the file in every log line.
    static std::shared_ptr<BehaviourTree> Deserialize(std::string_view json, std::string_view fileName);
    /// The same reading, with the lines it would log handed back in `errors`, in order, for the caller to log.
    static std::shared_ptr<BehaviourTree> Deserialize(std::string_view json, std::string_view fileName,
                                                      std::vector<std::string>& errors);
    static std::shared_ptr<BehaviourTree> FromValue(const Engine::Value& document, std::string_view fileName);

    /// A deep copy through the stored form: fresh run state, nothing shared with the source, `Id` 0.
    static std::shared_ptr<BehaviourTree> CloneBTObject(const BehaviourTree& source);

    /// The node, tree and variable converters, in this order.
    static const std::vector<BTConverter>& convertList();
    /// Reading: the three converters, "NodeData" dropped, nulls not assigned.
    static const BTJsonSettings& deserializerSetting();
    /// Writing: no converters, "NodeData" written, indented, nulls left out, reference loops skipped.
    static const BTJsonSettings& serializerSetting();

    /// How deep nodes may nest before a file counts as malformed.
    static constexpr int kMaxDepth = 256;
};

/// Where tree files come from: the bytes of a data file by its path, or none when it is missing.
using TreeFileSource = std::function<std::optional<std::string>(std::string_view path)>;

/// The game's data-file reader: an update copy wins over the packaged one.
TreeFileSource DataFileSource();

/// Reads the tree file `path` through `source`; a missing or malformed file is logged by name and gives none.
std::shared_ptr<BehaviourTree> LoadTreeFile(const TreeFileSource& source, std::string_view path, int id);

} // namespace QuillBehaviorTree
