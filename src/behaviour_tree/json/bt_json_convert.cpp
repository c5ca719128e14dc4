/*
 * Converts behaviour trees to and from JSON by way of `Engine::Value`, with the type registry
 * listing, getting and setting the fields of nodes and variables. Writing goes from `ToValue`
 * through `NodeToValue` down the child lists. Reading goes from `Deserialize` through `FromValue`
 * to a `Reader`, which creates nodes by name and fills the child lists without linking them, so
 * `InitAfterDeserialized` has to follow. A malformed document gives no tree, while a field or
 * variable that cannot be read is reported and passed over.
 */
#include "behaviour_tree/json/bt_json_convert.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/base/type_registry.h"

#include <algorithm>
#include <typeindex>

namespace QuillBehaviorTree {

namespace {

// Classes are registered under this prefix but files hold the short name: writing strips it and
// `BTNodeFactory` puts it back.
constexpr std::string_view kNamespacePrefix = "QuillBehaviorTree.";

/// Where the reading's error lines go while a caller collects them; the log otherwise.
thread_local std::vector<std::string>* tCollectedErrors = nullptr;

template <typename... Args>
void ReportError(fmt::format_string<Args...> format, Args&&... args)
{
    std::string line = fmt::format(format, std::forward<Args>(args)...);
    if (tCollectedErrors != nullptr) {
        tCollectedErrors->push_back(std::move(line));
    } else {
        Debug::LogError(std::string_view(line));
    }
}

const Engine::TypeInfo* NodeBaseType()
{
    return Engine::TypeRegistry::Instance().Get<BaseNode>();
}

// Variable fields are stored as objects with a "Type" rather than as plain values, so reading and
// writing both ask this first. A field whose type is not registered counts as plain.
bool IsVariableField(const Engine::FieldInfo& field)
{
    const Engine::TypeInfo* variable = Engine::TypeRegistry::Instance().Get<TreeVariable>();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(field.Type());
    return variable != nullptr && type != nullptr && type->IsA(*variable);
}

// "QuillBehaviorTree.SequenceNode" becomes "SequenceNode"; a name without the prefix comes back
// whole.
std::string ShortName(const std::string& name)
{
    return name.starts_with(kNamespacePrefix) ? name.substr(kNamespacePrefix.size()) : name;
}

// Files store enumerations by number.
Engine::Value Plain(Engine::Value value)
{
    if (const Engine::EnumValue* held = value.AsEnum()) {
        return static_cast<std::int32_t>(held->value);
    }
    return value;
}

// Decides which variable members can be left out of a file: none, false and a numeric zero. Text
// is not a default, whatever it holds, so it is always written.
bool IsDefault(const Engine::Value& value)
{
    if (value.IsNone()) {
        return true;
    }
    if (auto flag = value.TryGet<bool>()) {
        return !*flag;
    }
    if (value.Is<std::string>()) {
        return false;
    }
    const std::optional<double> number = value.Number();
    return number && *number == 0.0;
}

// A variable object: "Name", "IsShare" when set, "Type", and "Value" unless it is the type's default.
Engine::Value VariableToValue(const std::string& typeName, const Engine::ValueMap& fields)
{
    Engine::ValueMap out;
    if (const Engine::Value* name = fields.Find("Name")) {
        out.Set("Name", *name);
    }
    if (const Engine::Value* share = fields.Find("IsShare"); share != nullptr && !IsDefault(*share)) {
        out.Set("IsShare", true);
    }
    out.Set("Type", typeName);
    // A value of 0 or false is left out, so on reading the variable keeps the value it was
    // constructed with.
    if (const Engine::Value* value = fields.Find("Value"); value != nullptr && !IsDefault(*value)) {
        out.Set("Value", Plain(*value));
    }
    return out;
}

Engine::Value VariableToValue(const TreeVariable& variable)
{
    // `typeid` on the reference gives the derived class, so the fields listed are those of the
    // actual variable and not just of `TreeVariable`.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeid(variable));
    if (type == nullptr) {
        return {};
    }
    Engine::ValueMap fields;
    for (const Engine::FieldInfo* field : type->AllFields()) {
        fields.Set(field->Name(), type->GetField(&variable, *field));
    }
    return VariableToValue(ShortName(type->Name()), fields);
}

Engine::Value EditorDataToValue(const NodeEditorData& data)
{
    Engine::ValueMap offset;
    offset.Set("x", data.offsetX);
    offset.Set("y", data.offsetY);
    Engine::ValueMap out;
    out.Set("serializeOffset", std::move(offset));
    // The comment is the one optional member; the others are written even at their defaults, an
    // empty watch list included.
    if (data.Comment) {
        out.Set("Comment", *data.Comment);
    }
    out.Set("isCollapsed", data.isCollapsed);
    Engine::ValueList watched;
    for (const std::string& name : data.WatchFieldNames) {
        watched.emplace_back(name);
    }
    out.Set("WatchFieldNames", std::move(watched));
    return out;
}

// `path` holds the nodes from the starting node down to the current one and is popped on the way
// out, so it lists ancestors only. A node reached through two separate branches is therefore no
// loop and is written twice.
Engine::Value NodeToValue(const BaseNode& node, std::vector<const BaseNode*>& path)
{
    const BTJsonSettings& settings = BTJsonConvert::serializerSetting();
    path.push_back(&node);
    Engine::ValueMap out;
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeid(node));
    if (type != nullptr) {
        // The registry's fields belong to the most derived class, so they need the address of the
        // whole object. A `BaseNode` pointer may point inside it, and the cast to `const void*`
        // corrects that.
        const void* object = dynamic_cast<const void*>(&node);
        for (const Engine::FieldInfo* field : type->AllFields()) {
            Engine::Value value = type->GetField(object, *field);
            if (IsVariableField(*field)) {
                const Engine::TypeInfo* fieldType = Engine::TypeRegistry::Instance().Find(field->Type());
                // The registry gives a variable field as a map of its own members; without a map
                // nothing is written for the field.
                if (const Engine::ValueMap* map = value.Map()) {
                    out.Set(field->Name(), VariableToValue(ShortName(fieldType->Name()), *map));
                }
            } else if (settings.includeNulls || !value.IsNone()) {
                out.Set(field->Name(), Plain(std::move(value)));
            }
        }
    }
    out.Set("NodeType", node.NodeType());
    if (settings.resolver.ShouldSerialize("NodeData", false)) {
        out.Set("NodeData", EditorDataToValue(node.NodeData));
    }
    Engine::ValueList children;
    for (const auto& child : node.ChildNodes()) {
        if (child == nullptr) {
            continue;
        }
        // If A has child B and B has child A again, the inner A is found on the path and skipped,
        // so B is written with an empty "ChildNodes". Without this the recursion would not end.
        const bool loops = std::find(path.begin(), path.end(), child.get()) != path.end();
        if (loops && settings.skipReferenceLoops) {
            continue;
        }
        children.push_back(NodeToValue(*child, path));
    }
    // Set for leaves too, as an empty list.
    out.Set("ChildNodes", std::move(children));
    path.pop_back();
    return out;
}

Engine::Value NodeToValue(const BaseNode& node)
{
    std::vector<const BaseNode*> path;
    return NodeToValue(node, path);
}

// A missing "NodeType" and one that is not text both give no name.
std::optional<std::string> NodeTypeOf(const Engine::ValueMap& object)
{
    const Engine::Value* nodeType = object.Find("NodeType");
    return nodeType != nullptr ? nodeType->TryGet<std::string>() : std::nullopt;
}

// Reads the nodes and variables of one document. The first `Fail` is reported and then sticks:
// every node being read unwinds to null. Since a merely dropped node is null as well, callers need
// `Failed` to tell the two apart.
class Reader {
public:
    explicit Reader(std::string_view fileName) : mFileName(fileName) {}

    bool Failed() const { return mFailed; }

    /// `path` is the node's place in the document, as in "RootNode.ChildNodes[0]".
    std::shared_ptr<BaseNode> ReadNode(const Engine::Value& json, int depth, const std::string& path)
    {
        // Bounds the recursion, and with it the stack a document can use. The root is at depth 0
        // and the test is strict, so `kMaxDepth` + 1 levels are accepted.
        if (depth > BTJsonConvert::kMaxDepth) {
            Fail("nodes nest deeper than " + std::to_string(BTJsonConvert::kMaxDepth));
            return nullptr;
        }
        const Engine::ValueMap* object = json.Map();
        // An entry that is not an object is dropped without a report, and its siblings are still
        // read.
        if (object == nullptr) {
            return nullptr;
        }
        std::shared_ptr<BaseNode> node = BTNodeJsonConvert::Create(*object, path, mFileName);
        // A "NodeType" of no node class is dropped without a log: files may name kinds this build lacks.
        if (node == nullptr) {
            return nullptr;
        }
        ReadFields(*object, *node);
        if (const Engine::Value* children = object->Find("ChildNodes")) {
            if (const Engine::ValueList* list = children->List()) {
                for (std::size_t i = 0; i < list->size(); ++i) {
                    // A failure deep in one child ends the loop here, so later siblings are not
                    // read for a tree that will be thrown away.
                    if (mFailed) {
                        return nullptr;
                    }
                    const std::string childPath = path + ".ChildNodes[" + std::to_string(i) + "]";
                    if (auto child = ReadNode((*list)[i], depth + 1, childPath)) {
                        // The child goes straight into the list, with neither the capacity test
                        // nor the linking of `AddChild`. Dropped entries leave no gap: if the
                        // middle one of three is dropped, the third ends up at index 1.
                        node->ChildNodes().push_back(std::move(child));
                    }
                }
            }
        }
        return mFailed ? nullptr : node;
    }

    std::shared_ptr<TreeVariable> ReadVariable(const Engine::Value& json)
    {
        const Engine::ValueMap* object = json.Map();
        if (object == nullptr) {
            return nullptr;
        }
        std::shared_ptr<TreeVariable> variable = BTTreeVariableJsonConvert::Create(*object);
        // Null covers a "Type" that is missing, not text or unknown, and all three get the same
        // message. `FromValue` then goes on with the next variable.
        if (variable == nullptr) {
            ReportError("Tree file {} declares a variable of no known type", mFileName);
            return nullptr;
        }
        const TreeVariable& made = *variable;
        const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(typeid(made));
        if (info != nullptr) {
            SetKnownFields(*info, dynamic_cast<void*>(variable.get()), *object, "variable");
        }
        return variable;
    }

private:
    void Fail(const std::string& why)
    {
        // Reports only the first cause; calls after that just keep the flag set.
        if (!mFailed) {
            ReportError("Tree file {} is malformed: {}", mFileName, why);
        }
        mFailed = true;
    }

    void ReadFields(const Engine::ValueMap& object, BaseNode& node)
    {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(typeid(node));
        if (type == nullptr) {
            return;
        }
        void* target = dynamic_cast<void*>(&node);
        // Goes through the class's fields and not the document's members, so members matching no
        // field are ignored. An absent or null member leaves the field as constructed.
        for (const Engine::FieldInfo* field : type->AllFields()) {
            const Engine::Value* value = object.Find(field->Name());
            if (value == nullptr || value->IsNone()) {
                continue;
            }
            if (IsVariableField(*field)) {
                ReadVariableField(*type, target, *field, *value);
                continue;
            }
            std::string error;
            // A value that does not fit is reported with its class and field, and the node is
            // kept.
            if (!type->SetField(target, *field, *value, &error)) {
                ReportError("Tree file {}: {}.{}: {}", mFileName, node.NodeType(), field->Name(), error);
            }
        }
    }

    // A variable object whose "Type" is not the field's class leaves the field as constructed.
    void ReadVariableField(const Engine::TypeInfo& owner, void* target, const Engine::FieldInfo& field,
                           const Engine::Value& json)
    {
        const Engine::ValueMap* object = json.Map();
        const Engine::TypeInfo* fieldType = Engine::TypeRegistry::Instance().Find(field.Type());
        const Engine::Value* type = object != nullptr ? object->Find("Type") : nullptr;
        const auto typeName = type != nullptr ? type->TryGet<std::string>() : std::nullopt;
        // The name has to be exactly the field's class: an object of type "Float_Variable" does
        // not fill an `Int_Variable` field, even if its number would fit.
        if (!typeName || fieldType == nullptr || *typeName != ShortName(fieldType->Name())) {
            ReportError("Tree file {}: the variable {} has no valid \"Type\"", mFileName, field.Name());
            return;
        }
        Engine::ValueMap known;
        // Picks out only members that the variable's class registers and that are not null, so
        // extra members of the file do not get into the merged value.
        for (const Engine::FieldInfo* variableField : fieldType->AllFields()) {
            if (const Engine::Value* value = object->Find(variableField->Name());
                value != nullptr && !value->IsNone()) {
                known.Set(variableField->Name(), *value);
            }
        }
        // Absent members keep the field's constructed values, so start from them.
        Engine::Value current = owner.GetField(target, field);
        // `merged` points into `current`, so the changes land in the value that is stored back
        // whole. If the file gives "Name" and "Value" but no "IsShare", those two are replaced and
        // the constructed `IsShare` stays.
        if (Engine::ValueMap* merged = current.Map()) {
            for (const auto& [name, value] : known) {
                merged->Set(name, value);
            }
            std::string error;
            if (!owner.SetField(target, field, current, &error)) {
                ReportError("Tree file {}: {}: {}", mFileName, field.Name(), error);
            }
        }
    }

    // Fills a declared variable by the same rule as a node's fields: absent or null members are
    // skipped, and a bad one is reported without stopping the rest.
    void SetKnownFields(const Engine::TypeInfo& type, void* target, const Engine::ValueMap& object,
                        std::string_view what)
    {
        for (const Engine::FieldInfo* field : type.AllFields()) {
            const Engine::Value* value = object.Find(field->Name());
            if (value == nullptr || value->IsNone()) {
                continue;
            }
            std::string error;
            if (!type.SetField(target, *field, *value, &error)) {
                ReportError("Tree file {}: {} {}: {}", mFileName, what, field->Name(), error);
            }
        }
    }

    std::string mFileName;
    bool mFailed = false;
};

} // namespace

std::shared_ptr<BaseNode> BTNodeJsonConvert::Create(const Engine::ValueMap& jsonObject, std::string_view path,
                                                    std::string_view fileName)
{
    const auto typeName = NodeTypeOf(jsonObject);
    // Only a missing or non-text "NodeType" is reported here. A name that fits no node class also
    // gives null, but silently.
    if (!typeName) {
        ReportError("序列化出错 NodeType == null ,Path : {} (tree file {})", path, fileName);
        return nullptr;
    }
    return BTNodeFactory::CreateNode(*typeName);
}

std::shared_ptr<BehaviourTree> BTTreeJsonConvert::Create()
{
    return std::make_shared<BehaviourTree>();
}

std::shared_ptr<TreeVariable> BTTreeVariableJsonConvert::Create(const Engine::ValueMap& jsonObject)
{
    const Engine::Value* type = jsonObject.Find("Type");
    const auto typeName = type != nullptr ? type->TryGet<std::string>() : std::nullopt;
    return typeName ? CreateTreeVariable(*typeName) : nullptr;
}

// Makes a node from its short class name through the registry. Null comes back for an empty or
// unknown name, for a class that is not a node and for one the registry cannot create.
std::shared_ptr<BaseNode> BTNodeFactory::CreateNode(std::string_view type)
{
    const Engine::TypeInfo* base = NodeBaseType();
    if (base == nullptr || type.empty()) {
        return nullptr;
    }
    std::string qualified(kNamespacePrefix);
    // "SequenceNode" is looked up as "QuillBehaviorTree.SequenceNode".
    qualified.append(type);
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(qualified);
    // Being registered is not enough: the upcast below needs `BaseNode` among the bases of the
    // class.
    if (info == nullptr || !info->IsA(*base)) {
        return nullptr;
    }
    std::shared_ptr<void> created = info->CreateShared();
    if (created == nullptr) {
        return nullptr;
    }
    auto* node = static_cast<BaseNode*>(info->UpcastTo(created.get(), *base));
    // This constructor shares ownership with `created` but points at the `BaseNode` part, which
    // may lie at another address. The object is thus still destroyed as it was created, through
    // its real class.
    return std::shared_ptr<BaseNode>(std::move(created), node);
}

Engine::Value BTJsonConvert::ToValue(const BehaviourTree& tree)
{
    Engine::ValueMap document;
    if (tree.RootNode != nullptr) {
        document.Set("RootNode", NodeToValue(*tree.RootNode));
    }
    Engine::ValueList variables;
    // Only the declared variables are written. The run's copies and the tree's `Id` stay out of
    // the document.
    for (const auto& variable : tree.TreeVariables) {
        if (variable != nullptr) {
            variables.push_back(VariableToValue(*variable));
        }
    }
    document.Set("TreeVariables", std::move(variables));
    return document;
}

const std::vector<BTConverter>& BTJsonConvert::convertList()
{
    static const std::vector<BTConverter> converters{BTConverter::Node, BTConverter::Tree, BTConverter::Variable};
    return converters;
}

const BTJsonSettings& BTJsonConvert::deserializerSetting()
{
    static const BTJsonSettings settings{convertList(), ShouldSerializeContractResolver(false)};
    return settings;
}

const BTJsonSettings& BTJsonConvert::serializerSetting()
{
    // `NodeToValue` consults the null, loop and resolver settings, and `Serialize` uses the
    // indentation.
    static const BTJsonSettings settings{.converters = {},
                                         .resolver = ShouldSerializeContractResolver(true),
                                         .indented = true,
                                         .includeNulls = false,
                                         .skipReferenceLoops = true};
    return settings;
}

std::string BTJsonConvert::Serialize(const BehaviourTree& tree)
{
    return Engine::ToJson(ToValue(tree), serializerSetting().indented);
}

std::shared_ptr<BehaviourTree> BTJsonConvert::FromValue(const Engine::Value& document, std::string_view fileName)
{
    const Engine::ValueMap* object = document.Map();
    if (object == nullptr) {
        ReportError("Tree file {} is not a JSON object", fileName);
        return nullptr;
    }
    Reader reader(fileName);
    std::shared_ptr<BehaviourTree> tree = BTTreeJsonConvert::Create();
    // A missing or null root is no error: the tree keeps the empty root its constructor made.
    if (const Engine::Value* root = object->Find("RootNode"); root != nullptr && !root->IsNone()) {
        std::shared_ptr<BaseNode> node = reader.ReadNode(*root, 0, "RootNode");
        // Tested before the null check because a failure has already been reported; otherwise the
        // same document would get a second, misleading line about its root.
        if (reader.Failed()) {
            return nullptr;
        }
        // The top node must be a `RootNode`. A document that starts with, say, a `SequenceNode` is
        // refused even though that node could be read.
        if (node == nullptr || dynamic_cast<RootNode*>(node.get()) == nullptr) {
            ReportError("Tree file {} has no \"RootNode\" of type RootNode", fileName);
            return nullptr;
        }
        tree->RootNode = std::move(node);
    }
    if (const Engine::Value* variables = object->Find("TreeVariables")) {
        if (const Engine::ValueList* list = variables->List()) {
            for (const Engine::Value& json : *list) {
                // A variable that cannot be made is left out and the others keep their order.
                if (auto variable = reader.ReadVariable(json)) {
                    tree->TreeVariables.push_back(std::move(variable));
                }
            }
        }
    }
    // The nodes just read know neither parent nor tree, so this runs once the whole tree hangs
    // under its final root.
    tree->InitAfterDeserialized();
    return tree;
}

std::shared_ptr<BehaviourTree> BTJsonConvert::Deserialize(std::string_view json, std::string_view fileName)
{
    std::string error;
    std::optional<Engine::Value> document = Engine::ParseJson(json, &error);
    if (!document) {
        ReportError("Tree file {} is not valid JSON: {}", fileName, error);
        return nullptr;
    }
    return FromValue(*document, fileName);
}

// Reads like the two-argument form, but the error lines are appended to `errors` instead of being
// logged. What the list already holds is kept.
std::shared_ptr<BehaviourTree> BTJsonConvert::Deserialize(std::string_view json, std::string_view fileName,
                                                          std::vector<std::string>& errors)
{
    std::vector<std::string>* const outer = tCollectedErrors;
    tCollectedErrors = &errors;

    // The destructor puts the previous target back on every way out, an exception included.
    // Without it the thread would go on writing to a list that may no longer exist. Saving `outer`
    // also lets such calls nest.
    struct Restore {
        std::vector<std::string>* outer;

        ~Restore() { tCollectedErrors = outer; }
    } restore{outer};

    return Deserialize(json, fileName);
}

// The copy goes through the document form, so it takes only what is written there: its `Id` is 0
// and it has no run variables until `InitData`.
std::shared_ptr<BehaviourTree> BTJsonConvert::CloneBTObject(const BehaviourTree& source)
{
    return FromValue(ToValue(source), "(copy)");
}

std::shared_ptr<BehaviourTree> LoadTreeFile(const TreeFileSource& source, std::string_view path, int id)
{
    // An empty source counts as a missing file, since calling it would throw.
    std::optional<std::string> bytes = source ? source(path) : std::nullopt;
    if (!bytes) {
        Debug::LogError("Tree file {} is missing", path);
        return nullptr;
    }
    std::shared_ptr<BehaviourTree> tree = BTJsonConvert::Deserialize(*bytes, path);
    if (tree != nullptr) {
        // The document carries no id, so the caller's number is set once reading has succeeded.
        tree->Id = id;
    }
    return tree;
}

TreeFileSource DataFileSource()
{
    // The asset manager is asked at each call of the source, not when the source is made.
    return [](std::string_view path) { return Hearth::AssetManager::AssetManager::Instance().LoadFileData(path); };
}

} // namespace QuillBehaviorTree
