#pragma once

#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/map_event/map_behaviour_tree.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A stage's set of map-event trees, read from "Data/MapEvent/map_event_<id>.json": an object of "id", "Des" and
/// "_MapBehaviourTrees", whose records hold "Id", "GroupId", "IsEnable", "Des" and the tree under "BehaviourTree".
class MapRoomLogicEventData {
public:
    static constexpr std::string_view RES_PATH = "Data/MapEvent";

    /// The file of an event id: RES_PATH + "/map_event_<id>.json".
    static std::string FilePath(std::int32_t eventId);

    /// An empty set for an id below 1; otherwise the file's set, or none (logged) when it is missing or malformed.
    static std::shared_ptr<MapRoomLogicEventData> LoadData(std::int32_t eventId);
    /// The set in the text; none for no text, and none (logged with `fileName`) for text that is not a valid set.
    static std::shared_ptr<MapRoomLogicEventData> LoadData(std::optional<std::string_view> bytes,
                                                           std::string_view fileName = "map event");

    /// Where map-event files are read from; none restores the game's data-file reader.
    static void SetFileSource(QuillBehaviorTree::TreeFileSource source);

    /// The documents folder followed by RES_PATH.
    static std::filesystem::path SavingPath();

    /// Writes the set as indented JSON after ordering every tree's children; false (logged) when the write fails.
    bool SaveToFile(const std::filesystem::path& path) const;
    /// The set in its stored form: "id", then "Des", then "_MapBehaviourTrees".
    std::string ToJson() const;

    void AddNewTree(std::shared_ptr<MapBehaviourTree> tree) { _MapBehaviourTrees.push_back(std::move(tree)); }

    /// Removes the tree's first occurrence.
    void RemoveTree(const std::shared_ptr<MapBehaviourTree>& tree);

    const std::vector<std::shared_ptr<MapBehaviourTree>>& MapBehaviourTrees() const { return _MapBehaviourTrees; }

    std::int32_t id = 0;
    std::string Des;

private:
    std::vector<std::shared_ptr<MapBehaviourTree>> _MapBehaviourTrees;
};

/// Runs a stage's map-event trees once in every logic step and keeps the stage's map event points, integer values
/// by integer id that the trees and the battle objectives read. One per stage, made by the stage manager.
class MapLogicAgent {
public:
    void InitData(std::shared_ptr<MapRoomLogicEventData> data) { mData = std::move(data); }

    const std::shared_ptr<MapRoomLogicEventData>& Data() const { return mData; }

    /// Runs the root of every tree, in list order, with no owner; trees added meanwhile run in the same step.
    void DoUpdate(float deltaTime);

    /// The first tree with that id, or none.
    MapBehaviourTree* GetMapBehaviourTree(std::int32_t treeId) const;

    /// The point's value; 0 for a point never set.
    std::int32_t GetMapEventPoint(std::int32_t id) const;

    void SetMapEventPoint(std::int32_t id, std::int32_t value) { mMapEventPointDic[id] = value; }

private:
    std::shared_ptr<MapRoomLogicEventData> mData;
    std::unordered_map<std::int32_t, std::int32_t> mMapEventPointDic;
};
