/*
 * Reads, writes and runs a stage's map-event trees. Loading goes from an event id to a path,
 * through a replaceable file source, to JSON text and then record by record into MapBehaviourTree
 * objects; one bad record rejects the whole set. Saving is the reverse and refreshes the order of
 * the trees first. MapLogicAgent holds the loaded set, steps its trees in list order and keeps the
 * event points beside them.
 */
#include "map/map_logic_agent.h"

#include "core/debug.h"
#include "core/files/file_util.h"
#include "core/settings/setting_manager.h"
#include "engine/base/json.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

QuillBehaviorTree::TreeFileSource& FileSource()
{
    // A function-local static is built on first use, so a source can be set during start-up
    // whatever the initialisation order of other globals.
    static QuillBehaviorTree::TreeFileSource source;
    return source;
}

/// The tree of a record: "BehaviourTree", as the set is written, or the older "mTree".
const Engine::Value* TreeMember(const Engine::ValueMap& record)
{
    // The newer name wins by being present, even with a null value; "mTree" is looked at only when
    // "BehaviourTree" is absent.
    if (const Engine::Value* tree = record.Find("BehaviourTree")) {
        return tree;
    }
    return record.Find("mTree");
}

// Null means the set must be rejected. A record without a tree is valid and returned with none. A
// missing field keeps the default of MapBehaviourTree, while one of the wrong type becomes 0,
// false or empty.
std::shared_ptr<MapBehaviourTree> ReadRecord(const Engine::Value& value, std::string_view fileName, std::size_t index)
{
    const Engine::ValueMap* record = value.Map();
    if (record == nullptr) {
        Debug::LogError("地图事件文件 {} 的第 {} 个行为树不是对象", fileName, index);
        return nullptr;
    }
    auto tree = std::make_shared<MapBehaviourTree>();
    if (const Engine::Value* id = record->Find("Id")) {
        tree->Id = id->TryGet<std::int32_t>().value_or(0);
    }
    if (const Engine::Value* group = record->Find("GroupId")) {
        tree->GroupId = group->TryGet<std::int32_t>().value_or(0);
    }
    if (const Engine::Value* enable = record->Find("IsEnable")) {
        tree->IsEnable = enable->TryGet<bool>().value_or(false);
    }
    if (const Engine::Value* des = record->Find("Des")) {
        tree->Des = des->TryGet<std::string>().value_or("");
    }
    if (const Engine::Value* document = TreeMember(*record); document != nullptr && !document->IsNone()) {
        // The name carries the file and the tree id, for example "Data/MapEvent/map_event_12.json
        // (tree 3)", so the converter can tell which tree it is reading.
        const std::string treeName = fmt::format("{} (tree {})", fileName, tree->Id);
        std::shared_ptr<QuillBehaviorTree::BehaviourTree> behaviourTree =
            QuillBehaviorTree::BTJsonConvert::FromValue(*document, treeName);
        if (behaviourTree == nullptr) {
            return nullptr;
        }
        // The record's id replaces whatever id the tree has, and is in place before InitData runs.
        behaviourTree->Id = tree->Id;
        behaviourTree->InitData();
        tree->SetTree(std::move(behaviourTree));
    }
    return tree;
}

} // namespace

std::string MapRoomLogicEventData::FilePath(std::int32_t eventId)
{
    return fmt::format("{}/map_event_{}.json", RES_PATH, eventId);
}

void MapRoomLogicEventData::SetFileSource(QuillBehaviorTree::TreeFileSource source)
{
    FileSource() = std::move(source);
}

std::shared_ptr<MapRoomLogicEventData> MapRoomLogicEventData::LoadData(std::int32_t eventId)
{
    // An id below 1 means the stage has no events, which is a valid empty set and not the null of
    // a failed load.
    if (eventId < 1) {
        return std::make_shared<MapRoomLogicEventData>();
    }
    const std::string path = FilePath(eventId);
    const QuillBehaviorTree::TreeFileSource& source = FileSource() ? FileSource() : QuillBehaviorTree::DataFileSource();
    const std::optional<std::string> bytes = source(path);
    if (!bytes) {
        return nullptr;
    }
    // The view points into `bytes`, which stays alive until the parsing call returns.
    return LoadData(std::string_view(*bytes), path);
}

std::shared_ptr<MapRoomLogicEventData> MapRoomLogicEventData::LoadData(std::optional<std::string_view> bytes,
                                                                       std::string_view fileName)
{
    if (!bytes) {
        return nullptr;
    }
    std::string_view text = *bytes;
    // The UTF-8 byte order mark is not part of the JSON grammar, so it is dropped before parsing.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // A set that cannot be read counts as missing: the stage runs without map events rather than not at all.
    std::string error;
    const std::optional<Engine::Value> document = Engine::ParseJson(text, &error);
    if (!document) {
        Debug::LogError("地图事件文件 {} 不是有效的JSON: {}", fileName, error);
        return nullptr;
    }
    const Engine::ValueMap* object = document->Map();
    if (object == nullptr) {
        Debug::LogError("地图事件文件 {} 不是JSON对象", fileName);
        return nullptr;
    }
    auto data = std::make_shared<MapRoomLogicEventData>();
    if (const Engine::Value* id = object->Find("id")) {
        data->id = id->TryGet<std::int32_t>().value_or(0);
    }
    if (const Engine::Value* des = object->Find("Des")) {
        data->Des = des->TryGet<std::string>().value_or("");
    }
    const Engine::Value* trees = object->Find("_MapBehaviourTrees");
    // An absent or null list is a valid set without trees, and its id and description are kept.
    // Another kind of value that is not an array is refused below.
    if (trees == nullptr || trees->IsNone()) {
        return data;
    }
    const Engine::ValueList* list = trees->List();
    if (list == nullptr) {
        Debug::LogError("地图事件文件 {} 的 _MapBehaviourTrees 不是数组", fileName);
        return nullptr;
    }
    // File order is preserved because it is also the run order in DoUpdate, and it decides which
    // tree GetMapBehaviourTree finds when two share an id.
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<MapBehaviourTree> tree = ReadRecord((*list)[i], fileName, i);
        if (tree == nullptr) {
            return nullptr;
        }
        data->_MapBehaviourTrees.push_back(std::move(tree));
    }
    return data;
}

std::filesystem::path MapRoomLogicEventData::SavingPath()
{
    return std::filesystem::path(SettingManager::DocRootPath()) / RES_PATH;
}

// The tree is written under "BehaviourTree", so a set read with "mTree" changes to the newer name
// when saved. A record without a tree gets a null there, which ReadRecord takes back as no tree.
std::string MapRoomLogicEventData::ToJson() const
{
    Engine::ValueList trees;
    for (const std::shared_ptr<MapBehaviourTree>& tree : _MapBehaviourTrees) {
        Engine::ValueMap record;
        record.Set("Id", tree->Id);
        record.Set("GroupId", tree->GroupId);
        record.Set("IsEnable", tree->IsEnable);
        record.Set("Des", tree->Des);
        record.Set("BehaviourTree",
                   tree->Tree() ? QuillBehaviorTree::BTJsonConvert::ToValue(*tree->Tree()) : Engine::Value());
        trees.push_back(std::move(record));
    }
    Engine::ValueMap document;
    document.Set("id", id);
    document.Set("Des", Des);
    document.Set("_MapBehaviourTrees", std::move(trees));
    return Engine::ToJson(document, true);
}

bool MapRoomLogicEventData::SaveToFile(const std::filesystem::path& path) const
{
    // This must come before ToJson so that the text has the refreshed order. Although the method
    // is const, it changes the trees themselves, which other holders of the shared pointers will
    // see.
    for (const std::shared_ptr<MapBehaviourTree>& tree : _MapBehaviourTrees) {
        if (tree->Tree()) {
            tree->Tree()->UpdateTreeExcuteSort();
        }
    }
    if (!Hearth::FileUtil::WriteAllText(path, ToJson())) {
        Debug::LogError("行为树保存失败,/n Message: {}/n,", path.string());
        return false;
    }
    return true;
}

void MapRoomLogicEventData::RemoveTree(const std::shared_ptr<MapBehaviourTree>& tree)
{
    // Compares pointers, not ids: another record with an equal id is left alone, and a tree that
    // is not in the set changes nothing.
    const auto found = std::find(_MapBehaviourTrees.begin(), _MapBehaviourTrees.end(), tree);
    if (found != _MapBehaviourTrees.end()) {
        _MapBehaviourTrees.erase(found);
    }
}

void MapLogicAgent::DoUpdate(float deltaTime)
{
    if (mData == nullptr) {
        return;
    }
    // By index, re-reading the size: a tree may add trees, which then run in this step too.
    for (std::size_t i = 0; i < mData->MapBehaviourTrees().size(); ++i) {
        // Copied, not referenced: a running tree that adds records can reallocate the vector, and
        // the copy also keeps this record alive until its step ends.
        const std::shared_ptr<MapBehaviourTree> record = mData->MapBehaviourTrees()[i];
        // A record written without a tree has no root to run.
        if (const std::shared_ptr<QuillBehaviorTree::BehaviourTree> tree = record->Tree(); tree && tree->RootNode) {
            tree->RunNode(deltaTime, std::monostate{});
        }
    }
}

// The returned pointer is not owning; it stays good only while the set or another holder keeps the
// record.
MapBehaviourTree* MapLogicAgent::GetMapBehaviourTree(std::int32_t treeId) const
{
    if (mData == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<MapBehaviourTree>& tree : mData->MapBehaviourTrees()) {
        if (tree->Id == treeId) {
            return tree.get();
        }
    }
    return nullptr;
}

std::int32_t MapLogicAgent::GetMapEventPoint(std::int32_t id) const
{
    // Looked up with find, so that asking for an unset point does not add an entry to the map.
    const auto found = mMapEventPointDic.find(id);
    return found != mMapEventPointDic.end() ? found->second : 0;
}
