/*
 * Maps class names to makers of tree nodes and data records, and builds node trees from XML text.
 * Two tables, filled with the engine's classes on first use, serve every lookup; registration adds
 * to the same tables, so a class has to be registered before a tree that names it is loaded.
 * Loading parses the text, takes the root `node` element and walks down it recursively: each
 * element's `type` picks the maker, the new node gets its record, the record reads the attributes,
 * and the children are then attached in document order.
 */
#include "behaviour_tree/xml/create_node_tool.h"

#include "core/debug.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"

#include <cstring>
#include <span>
#include <unordered_map>

namespace {

// Together with `std::equal_to<>` in `NameTable`, `is_transparent` lets `find` take a
// `std::string_view` without building a `std::string`. This works because the standard gives a
// string and a view of the same characters equal hashes.
struct NameHash {
    using is_transparent = void;

    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <typename Maker>
using NameTable = std::unordered_map<std::string, Maker, NameHash, std::equal_to<>>;

// The key is read from a temporary instance, so it is the very name that `BaseNode::GetClone`
// later looks up. `emplace` keeps the first entry, so two classes that report one name would leave
// only the first in the table.
template <typename T>
void AddNode(NameTable<CreateNodeTool::NodeMaker>& table)
{
    table.emplace(T().ClassName(), [] { return std::make_shared<T>(); });
}

// The name must be the node's class name followed by "Data", because
// `BaseNode::CreateBaseNodeData` builds its lookup key that way.
template <typename T>
void AddData(NameTable<CreateNodeTool::DataMaker>& table, const char* name)
{
    table.emplace(name, [] { return std::make_shared<T>(); });
}

NameTable<CreateNodeTool::NodeMaker> EngineNodes()
{
    NameTable<CreateNodeTool::NodeMaker> table;
    AddNode<BTActionNode>(table);
    AddNode<BTCompositeNode>(table);
    AddNode<BTConditionNode>(table);
    AddNode<BTDecoratorNode>(table);
    AddNode<BTNode>(table);
    AddNode<ActionWait>(table);
    AddNode<ConditionIsPass>(table);
    AddNode<ConditionRandom>(table);
    AddNode<ConditionSp>(table);
    AddNode<BTParallelSelectorNode>(table);
    AddNode<BTParallelSequenceNode>(table);
    AddNode<BTSelectorNode>(table);
    AddNode<BTSequenceNode>(table);
    AddNode<DecConInterrupt>(table);
    AddNode<DecoratorInverter>(table);
    AddNode<DecoratorLimitTimes>(table);
    AddNode<DecoratorReturnSuccess>(table);
    AddNode<DecoratorTimeout>(table);
    return table;
}

// The sequence, selector and parallel nodes have no record of their own here;
// `BaseNode::CreateBaseNodeData` gives a node without a named record a plain `BTNodeData`.
NameTable<CreateNodeTool::DataMaker> EngineRecords()
{
    NameTable<CreateNodeTool::DataMaker> table;
    AddData<BTNodeData>(table, "BTNodeData");
    AddData<BTActionNodeData>(table, "BTActionNodeData");
    AddData<BTConditionNodeData>(table, "BTConditionNodeData");
    AddData<BTCompositeNodeData>(table, "BTCompositeNodeData");
    AddData<BTDecoratorNodeData>(table, "BTDecoratorNodeData");
    AddData<ActionWaitData>(table, "ActionWaitData");
    AddData<ConditionIsPassData>(table, "ConditionIsPassData");
    AddData<ConditionRandomData>(table, "ConditionRandomData");
    AddData<ConditionSpData>(table, "ConditionSpData");
    AddData<DecConInterruptData>(table, "DecConInterruptData");
    AddData<DecoratorInverterData>(table, "DecoratorInverterData");
    AddData<DecoratorLimitTimesData>(table, "DecoratorLimitTimesData");
    AddData<DecoratorReturnSuccessData>(table, "DecoratorReturnSuccessData");
    AddData<DecoratorTimeoutData>(table, "DecoratorTimeoutData");
    // From here on the records belong to nodes that `EngineNodes` does not list. Those nodes have
    // to come in through `RegisterNode`, while registering their records again under these names
    // is refused.
    AddData<AIActionSetTurnEndData>(table, "AIActionSetTurnEndData");
    AddData<AIActionSuicideData>(table, "AIActionSuicideData");
    AddData<MEABattleTypeData>(table, "MEABattleTypeData");
    AddData<MEASendReviveRequestData>(table, "MEASendReviveRequestData");
    AddData<AIConBeHitData>(table, "AIConBeHitData");
    AddData<AIConIsBeHitData>(table, "AIConIsBeHitData");
    AddData<AIConditionPlayerSelectTargetData>(table, "AIConditionPlayerSelectTargetData");
    AddData<MECIsSendReviveRequestData>(table, "MECIsSendReviveRequestData");
    AddData<AIDecConInterruptData>(table, "AIDecConInterruptData");
    AddData<MEDecConInterruptData>(table, "MEDecConInterruptData");
    AddData<MEDecFrameConInterruptData>(table, "MEDecFrameConInterruptData");
    return table;
}

// A function-local static is built at the first call, so a registration made during another file's
// static initialisation still finds a filled table.
NameTable<CreateNodeTool::NodeMaker>& Nodes()
{
    static NameTable<CreateNodeTool::NodeMaker> table = EngineNodes();
    return table;
}

NameTable<CreateNodeTool::DataMaker>& Records()
{
    static NameTable<CreateNodeTool::DataMaker> table = EngineRecords();
    return table;
}

// Carries the file name for log lines and the failure flag through the recursion. Once the flag is
// set, every level returns none and the whole tree is given up.
class TreeLoader {
public:
    explicit TreeLoader(std::string_view fileName) : mFileName(fileName) {}

    bool Failed() const { return mFailed; }

    std::shared_ptr<BaseNode> LoadNode(pugi::xml_node element, int depth)
    {
        // The root has depth 0, so depths 0 to 256 load and a node at depth 257 fails the file.
        // The limit also bounds the recursion, and with it the stack.
        if (depth > kMaxXmlTreeDepth) {
            if (!mFailed) {
                Debug::LogError("XML tree {} nests deeper than {} nodes", mFileName, kMaxXmlTreeDepth);
            }
            mFailed = true;
            return nullptr;
        }
        const std::string type = XMLTool::GetStringAttribute(element, "type", "");
        std::shared_ptr<BaseNode> node = CreateNodeTool::CreateBTNode(type);
        // An unknown type is not a failure of the file: the element is left out with everything
        // below it, and its siblings still load. Only at the root does this leave no tree.
        if (node == nullptr) {
            Debug::LogError("无法创建节点，其类型的字符串是：{}", type);
            return nullptr;
        }
        // The record has to exist before `Load`, which reads the attributes into it.
        node->CreateBaseNodeData();
        if (!node->Load(element)) {
            Debug::LogError("XML tree {} cannot load its {} node", mFileName, type);
            mFailed = true;
            return nullptr;
        }
        for (pugi::xml_node child = element.child("node"); child; child = child.next_sibling("node")) {
            std::shared_ptr<BaseNode> loaded = LoadNode(child, depth + 1);
            if (mFailed) {
                return nullptr;
            }
            // A child that `AddChild` refuses is dropped after its log line, and loading goes on.
            if (loaded != nullptr) {
                node->AddChild(loaded);
            }
        }
        return node;
    }

private:
    std::string mFileName;
    bool mFailed = false;
};

} // namespace

std::shared_ptr<BaseNode> AutoCreateNodeTool::CreateBTNode(std::string_view className)
{
    const auto& table = Nodes();
    const auto found = table.find(className);
    return found != table.end() ? found->second() : nullptr;
}

std::shared_ptr<BaseNodeData> AutoCreateNodeTool::CreateBTNodeData(std::string_view className)
{
    const auto& table = Records();
    const auto found = table.find(className);
    return found != table.end() ? found->second() : nullptr;
}

std::shared_ptr<BaseNode> CreateNodeTool::CreateBTNode(std::string_view className)
{
    return AutoCreateNodeTool::CreateBTNode(className);
}

std::shared_ptr<BaseNodeData> CreateNodeTool::CreateBTNodeData(std::string_view className)
{
    return AutoCreateNodeTool::CreateBTNodeData(className);
}

// `emplace` never overwrites, so the first maker of a name stays in force. An empty name or an
// empty maker is refused on the same path.
bool CreateNodeTool::RegisterNode(std::string name, NodeMaker maker)
{
    if (name.empty() || maker == nullptr || !Nodes().emplace(name, std::move(maker)).second) {
        Debug::LogError("The XML tree factory already makes nodes named \"{}\"", name);
        return false;
    }
    return true;
}

bool CreateNodeTool::RegisterNodeData(std::string name, DataMaker maker)
{
    if (name.empty() || maker == nullptr || !Records().emplace(name, std::move(maker)).second) {
        Debug::LogError("The XML tree factory already makes records named \"{}\"", name);
        return false;
    }
    return true;
}

// Counts node classes only; records are not included.
std::size_t CreateNodeTool::NodeCount()
{
    return Nodes().size();
}

// Both tables are assigned in place, so references handed out by `Nodes` and `Records` stay valid.
void CreateNodeTool::ResetForTests()
{
    Nodes() = EngineNodes();
    Records() = EngineRecords();
}

std::shared_ptr<BaseNode> LoadXmlTree(std::string_view bytes, std::string_view fileName)
{
    if (bytes.empty()) {
        Debug::LogError("无法加载XML，数据为空！请检查文件！");
        return nullptr;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::string text = XMLTool::ToString(std::span<const std::uint8_t>(data, bytes.size()));
    // An `xml_node` is only a handle into a parsed document, so the parser stays in scope until
    // the loader has finished.
    XMLParser parser;
    try {
        parser.Parse(text);
    } catch (const XmlParseError& error) {
        Debug::LogError("XML tree {} is malformed: {}", fileName, error.what());
        return nullptr;
    }
    const pugi::xml_node rootElement = XMLTool::SelectSingleNode(parser.Root(), "node");
    if (!rootElement) {
        Debug::LogError("无法找到 根节点，请检查文件或者代码！");
        return nullptr;
    }
    TreeLoader loader(fileName);
    std::shared_ptr<BaseNode> root = loader.LoadNode(rootElement, 0);
    if (root == nullptr) {
        // The loader has already logged a failure of its own, so this line covers only a root
        // whose type is unknown.
        if (!loader.Failed()) {
            Debug::LogError("无法获得节点，请检查文件及代码！");
        }
        return nullptr;
    }
    return root;
}
