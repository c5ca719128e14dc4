// The packed sample's story maps against the art of their scenes: the hero walks the stone floor and the path, and
// is stopped by the grass, the trees, the rocks, the pillars and whoever stands in the scene.

#include "actor/base_actor.h"
#include "app/data_connections.h"
#include "app/game.h"
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/base/clock.h"
#include "engine/platform/folders.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "map/game_map_room.h"
#include "map/map_room_data.h"
#include "map/map_room_logic_data.h"
#include "map/path_finder.h"
#include "support/log_watch.h"
#include "support/packed_sample.h"
#include "support/temp_folder.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <optional>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Hearth::AssetManager;
namespace fs = std::filesystem;

constexpr int StoryStageType = 1;
// The floor's top lies at 0 with its rings a few centimetres above; anything higher stands on the ground.
constexpr float GroundTop = 0.06f;
// A cell is open ground when its centre and four points toward its corners, this part of a cell from the centre
// along each axis, are: the hero stands on all of it.
constexpr float CornerReach = 0.4f;

struct WorldTriangle {
    glm::vec3 corners[3];
    glm::vec4 color;
};

using Flat = std::vector<glm::vec2>;

// The part of `polygon` on the side of the line x·normal >= limit (Sutherland and Hodgman); keeps degenerate
// polygons, so that a wall seen from above, a segment, still meets the cells it crosses.
Flat Clip(const Flat& polygon, glm::vec2 normal, float limit)
{
    Flat kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const float da = glm::dot(a, normal) - limit;
        const float db = glm::dot(b, normal) - limit;
        if (da >= 0.0f) {
            kept.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            kept.push_back(a + (b - a) * (da / (da - db)));
        }
    }
    return kept;
}

// Whether the triangle seen from above reaches into the square, edges excepted.
bool Overlaps(const WorldTriangle& triangle, glm::vec2 low, glm::vec2 high)
{
    constexpr float edge = 1e-3f;
    Flat flat;
    for (const glm::vec3& corner : triangle.corners) {
        flat.emplace_back(corner.x, corner.z);
    }
    flat = Clip(flat, {1, 0}, low.x + edge);
    flat = Clip(flat, {-1, 0}, -(high.x - edge));
    flat = Clip(flat, {0, 1}, low.y + edge);
    flat = Clip(flat, {0, -1}, -(high.y - edge));
    return !flat.empty();
}

// The height of the triangle over the point, when the point lies within it seen from above.
std::optional<float> HeightOver(const WorldTriangle& triangle, glm::vec2 point)
{
    const glm::vec2 a(triangle.corners[0].x, triangle.corners[0].z);
    const glm::vec2 b(triangle.corners[1].x, triangle.corners[1].z);
    const glm::vec2 c(triangle.corners[2].x, triangle.corners[2].z);
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(area) < 1e-8f) {
        return std::nullopt;
    }
    const float u = ((b.x - point.x) * (c.y - point.y) - (c.x - point.x) * (b.y - point.y)) / area;
    const float v = ((c.x - point.x) * (a.y - point.y) - (a.x - point.x) * (c.y - point.y)) / area;
    const float w = 1.0f - u - v;
    if (u < 0.0f || v < 0.0f || w < 0.0f) {
        return std::nullopt;
    }
    return u * triangle.corners[0].y + v * triangle.corners[1].y + w * triangle.corners[2].y;
}

// Grass is green above all (colours are red, green, blue); the floor's stone, the steps and the path are not.
bool IsGrass(const glm::vec4& color)
{
    return color.y > color.x && color.y > color.z;
}

// What the scene draws, split into the ground (the floor, the path, the grass) and what stands on it.
struct SceneArt {
    std::vector<WorldTriangle> ground;
    std::vector<WorldTriangle> standing;
};

SceneArt CollectArt(const Engine::Scene& scene)
{
    SceneArt art;
    for (const Engine::Handle<Engine::Node>& root : scene.RootNodes()) {
        for (const auto& renderer : root->GetComponentsInChildren<Engine::Renderer>()) {
            const auto mesh = renderer->DrawnMesh();
            if (mesh == nullptr) {
                continue;
            }
            // A figure is taken in its bind pose, where it stands upright on its node.
            const glm::mat4 toWorld = renderer->GetNode().LocalToWorld();
            for (std::size_t sub = 0; sub < mesh->SubMeshCount(); ++sub) {
                const std::vector<std::uint32_t>& indices = mesh->Indices(sub);
                for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                    WorldTriangle triangle{};
                    bool above = false;
                    for (int k = 0; k < 3; ++k) {
                        const std::uint32_t index = indices[i + static_cast<std::size_t>(k)];
                        triangle.corners[k] = glm::vec3(toWorld * glm::vec4(mesh->positions[index], 1.0f));
                        triangle.color += index < mesh->colors.size() ? mesh->colors[index] : glm::vec4(1.0f);
                        above = above || triangle.corners[k].y > GroundTop;
                    }
                    triangle.color /= 3.0f;
                    (above ? art.standing : art.ground).push_back(triangle);
                }
            }
        }
    }
    return art;
}

// Why a cell of the map cannot be walked according to its art; none for open ground.
std::optional<std::string> WhyBlocked(const SceneArt& art, glm::vec2 low, glm::vec2 high)
{
    for (const WorldTriangle& triangle : art.standing) {
        if (Overlaps(triangle, low, high)) {
            return "something stands there";
        }
    }
    const glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 reach = (high - low) * CornerReach;
    const std::array<glm::vec2, 5> points = {centre, centre - reach, centre + reach,
                                             centre + glm::vec2(-reach.x, reach.y),
                                             centre + glm::vec2(reach.x, -reach.y)};
    for (const glm::vec2 point : points) {
        const WorldTriangle* top = nullptr;
        float topHeight = 0.0f;
        for (const WorldTriangle& triangle : art.ground) {
            const std::optional<float> height = HeightOver(triangle, point);
            if (height && (top == nullptr || *height > topHeight)) {
                top = &triangle;
                topHeight = *height;
            }
        }
        if (top == nullptr) {
            return "no ground";
        }
        if (IsGrass(top->color)) {
            return "grass";
        }
    }
    return std::nullopt;
}

class SampleStoryMaps : public Testing::PackedSampleTest {};

// Each story map's grid lets the hero walk exactly the open ground of its scene's art, the border excepted, which
// stays closed so that nothing is pushed off the floor. The open ground is one piece that holds every actor the map
// places and runs along the path to both ends of the map.
TEST_F(SampleStoryMaps, TheHeroWalksTheOpenGroundOfTheArtAndNothingElse)
{
    const auto stages = CSVStage::GetAllDic(false);
    ASSERT_NE(stages, nullptr);
    std::vector<int> maps;
    for (const auto& [key, stage] : *stages) {
        if (stage->StageType() == StoryStageType && std::find(maps.begin(), maps.end(), stage->MapId()) == maps.end()) {
            maps.push_back(stage->MapId());
        }
    }
    ASSERT_FALSE(maps.empty()) << "the sample has story stages";

    for (const int mapId : maps) {
        SCOPED_TRACE("map " + std::to_string(mapId));
        const auto room = GameMapRoom::Load(mapId);
        ASSERT_NE(room, nullptr);
        const MapRoomLogicData& data = *room->LogicData();
        const int width = data.GridCountX;
        const int depth = data.GridCountY;
        const std::vector<std::uint8_t>& grid = room->GetGridLogicData();
        ASSERT_EQ(grid.size(), static_cast<std::size_t>(width * depth));
        const auto info = AssetInfo::GetAssetInfo(room->SceneAssetID());
        ASSERT_NE(info, nullptr);
        Engine::Scene* scene = Engine::World::Instance().LoadScene(info->assetName(), Engine::SceneLoadMode::Additive);
        ASSERT_NE(scene, nullptr) << info->assetName();
        const SceneArt art = CollectArt(*scene);
        ASSERT_FALSE(art.ground.empty());

        const glm::vec2 origin(static_cast<float>(data.MapStartPos().x) / 1000.0f,
                               static_cast<float>(data.MapStartPos().y) / 1000.0f);
        const glm::vec2 cell = data.VeltGridSize();
        // Callers keep x and y inside the grid, so the index is never negative.
        const auto cellIndex = [&](int x, int y) {
            return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        };
        const auto open = [&](int x, int y) { return grid[cellIndex(x, y)] == 0; };
        std::ostringstream wrong;
        std::ostringstream drawn;
        for (int y = 0; y < depth; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::vec2 low = origin + glm::vec2(static_cast<float>(x), static_cast<float>(y)) * cell;
                const bool border = x == 0 || y == 0 || x == width - 1 || y == depth - 1;
                const std::optional<std::string> why =
                    border ? std::optional<std::string>("the border") : WhyBlocked(art, low, low + cell);
                drawn << (why ? '#' : '.');
                if (open(x, y) == why.has_value()) {
                    wrong << "\n  cell (" << x << ", " << y << ") at x " << low.x << ".." << low.x + cell.x << ", z "
                          << low.y << ".." << low.y + cell.y << ": "
                          << (why ? "open, but " + *why : std::string("closed, but open ground"));
                }
            }
            drawn << '\n';
        }
        EXPECT_TRUE(wrong.str().empty()) << "cells that differ from the art:" << wrong.str()
                                         << "\nthe art's grid, row 0 first:\n"
                                         << drawn.str();

        // The hero's cell and the cells the hero can reach from it.
        const auto cellOf = [&](const MapRoomDataBase& placed) {
            const glm::vec2 at(static_cast<float>(placed.PosX()) / 100.0f, static_cast<float>(placed.PosZ()) / 100.0f);
            const glm::ivec2 index(glm::floor((at - origin) / cell));
            return index;
        };
        std::optional<glm::ivec2> start;
        for (const auto& actor : data.ActorDataList) {
            if (actor->IsMainControlActor) {
                start = cellOf(*actor);
            }
        }
        ASSERT_TRUE(start.has_value()) << "a story map is walked by one hero";
        std::vector<bool> reached(grid.size(), false);
        std::queue<glm::ivec2> next;
        const auto visit = [&](glm::ivec2 at) {
            if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= depth || !open(at.x, at.y) ||
                reached[cellIndex(at.x, at.y)]) {
                return;
            }
            reached[cellIndex(at.x, at.y)] = true;
            next.push(at);
        };
        visit(*start);
        while (!next.empty()) {
            const glm::ivec2 at = next.front();
            next.pop();
            for (const glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                visit(at + step);
            }
        }
        for (const auto& actor : data.ActorDataList) {
            const glm::ivec2 at = cellOf(*actor);
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < width && at.y < depth && reached[cellIndex(at.x, at.y)])
                << "actor " << actor->XMLID() << " stands in cell (" << at.x << ", " << at.y
                << "), which the hero cannot reach";
        }
        int unreached = 0;
        bool nearEnd = false;
        bool farEnd = false;
        for (int y = 0; y < depth; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool here = reached[cellIndex(x, y)];
                unreached += open(x, y) && !here ? 1 : 0;
                nearEnd = nearEnd || (here && y == 1);
                farEnd = farEnd || (here && y == depth - 2);
            }
        }
        EXPECT_EQ(unreached, 0) << "open cells the hero cannot walk to";
        EXPECT_TRUE(nearEnd && farEnd) << "the path runs to both ends of the map";
        Engine::World::Instance().UnloadScene(info->assetName());
    }
}

// Whoever a story map places besides the walked hero stands in his way: the cells under each such actor are closed
// once the actor is on the stage, and the hero's way to him ends in an open cell beside him, not inside him.
TEST_F(SampleStoryMaps, TheHeroIsStoppedShortOfEveryoneTheMapPlaces)
{
    const auto stages = CSVStage::GetAllDic(false);
    ASSERT_NE(stages, nullptr);
    for (const auto& [key, stage] : *stages) {
        if (stage->StageType() != StoryStageType) {
            continue;
        }
        SCOPED_TRACE("stage " + std::to_string(stage->StageId()) + ", map " + std::to_string(stage->MapId()));
        auto data = std::make_shared<StageData>();
        data->StageId = stage->StageId();
        data->BattleType = EStageType::MainDrama;
        data->StageMapEventId = stage->StageScriptId();
        data->GameMapRoomData = GameMapRoom::Load(stage->MapId());
        ASSERT_NE(data->GameMapRoomData, nullptr);
        auto manager = std::make_shared<StageManager>(data);
        Global::SetBattleInstance(manager);
        PathFinder* finder = manager->MapPathFinder();
        ASSERT_NE(finder, nullptr);

        std::optional<VInt3> heroAt;
        std::vector<std::shared_ptr<MapRoomDataForActor>> others;
        for (const auto& record : data->GameMapRoomData->LogicData()->ActorDataList) {
            if (record->IsMainControlActor) {
                heroAt = record->Position();
            } else {
                others.push_back(record);
            }
        }
        ASSERT_TRUE(heroAt.has_value());
        ASSERT_FALSE(others.empty());
        std::vector<std::shared_ptr<DramaActor>> placed;
        for (const auto& record : others) {
            // The actor as the stage places it, without the triggers, which want the screens of a running game.
            auto standing = std::make_shared<MapRoomDataForActor>(*record);
            standing->TriggerList.clear();
            auto actor = std::make_shared<DramaActor>();
            actor->SetMapData(standing);
            placed.push_back(actor);
        }
        for (const auto& record : others) {
            const VInt3 at = record->Position();
            EXPECT_FALSE(finder->CanMove(at)) << "actor " << record->XMLID() << " stands on an open cell";
            std::deque<VInt3> way;
            ASSERT_TRUE(finder->FindPath(*heroAt, at, way, true)) << "actor " << record->XMLID();
            ASSERT_FALSE(way.empty());
            EXPECT_TRUE(finder->CanMove(way.back())) << "actor " << record->XMLID();
            const std::int64_t dx = static_cast<std::int64_t>(way.back().x) - at.x;
            const std::int64_t dz = static_cast<std::int64_t>(way.back().z) - at.z;
            EXPECT_GE(dx * dx + dz * dz, std::int64_t{500} * 500)
                << "actor " << record->XMLID() << ": the hero's way ends inside him";
        }
        for (const auto& actor : placed) {
            actor->DoDestroy();
        }
        manager->CleanData();
        Global::SetBattleInstance(nullptr);
    }
}

} // namespace
