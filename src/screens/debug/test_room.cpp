/*
 * Hands out random unconnected doors of a room and the vertices of its floor mesh. On waking, the
 * room collects its doors and its floor; picks draw from the idle list, and connecting a door
 * marks it and removes it from that list. Picking does not reserve a door, so the same one can
 * come up again until SetDoorConnected is called.
 */
#include "screens/debug/test_room.h"

#include "core/debug.h"
#include "engine/base/clock.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace {

constexpr std::size_t kRemoveListCapacity = 4;

} // namespace

void TestRoomFloor::Awake()
{
    m_meshFilter = GetNode().GetComponent<Engine::MeshFilter>();
}

Engine::Random& TestRoom::SharedRandom()
{
    // Seeded once, on the first call, from the low 32 bits of the clock; all rooms then draw from
    // this one sequence.
    static Engine::Random m_rd(
        static_cast<std::uint32_t>(Engine::World::Instance().GetClock().UtcNow() & 0xffffffffLL));
    return m_rd;
}

void TestRoom::Awake()
{
    // A room wakes before the nodes below it count as active.
    m_removeList.reserve(kRemoveListCapacity);
    m_totalDoorList = GetNode().GetComponentsInChildren<TestRoomDoor>(true);
    // The idle list starts as a copy of the full list, which keeps every door while this one
    // shrinks.
    m_idleDoorList = m_totalDoorList;
    m_roomFloor = GetNode().GetComponentInChildren<TestRoomFloor>(true);
}

Engine::Handle<TestRoomDoor> TestRoom::GetRandomIdleDoor()
{
    // Doors that are gone or no longer idle are removed from the list itself, not just passed over
    // for this pick.
    std::erase_if(m_idleDoorList, [](const Engine::Handle<TestRoomDoor>& door) { return !door || !door->IsIdle(); });
    if (m_idleDoorList.empty()) {
        return {};
    }
    // The pick serves as an index, so the upper bound must be exclusive: 3 doors need 0, 1 or 2.
    const int pick = SharedRandom().Range(0, static_cast<std::int32_t>(m_idleDoorList.size()));
    return m_idleDoorList[static_cast<std::size_t>(pick)];
}

Engine::Handle<TestRoomDoor> TestRoom::GetRandomIdleDoor(RoomDoorDirection direction)
{
    // The candidate list is a reused member, rebuilt at each call; unlike the other overload, this
    // one leaves the idle list unchanged.
    m_idleDoorWithDirection.clear();
    for (const Engine::Handle<TestRoomDoor>& door : m_idleDoorList) {
        if (door && door->IsIdle() && door->GetDirection() == direction) {
            m_idleDoorWithDirection.push_back(door);
        }
    }
    if (m_idleDoorWithDirection.empty()) {
        return {};
    }
    if (m_idleDoorWithDirection.size() == 1) {
        return m_idleDoorWithDirection.front();
    }
    const int pick = SharedRandom().Range(0, static_cast<std::int32_t>(m_idleDoorWithDirection.size()));
    return m_idleDoorWithDirection[static_cast<std::size_t>(pick)];
}

bool TestRoom::SetDoorConnected(Engine::Handle<TestRoomDoor> door)
{
    const auto found = std::find(m_idleDoorList.begin(), m_idleDoorList.end(), door);
    // A door that was already connected has left the idle list, so connecting it a second time
    // also ends here with false.
    if (!door || found == m_idleDoorList.end()) {
        Debug::LogError("尝试将房间的门关联到其他房间，但是此房间不包含这个门！");
        return false;
    }
    door->m_isIdle = false;
    m_idleDoorList.erase(found);
    return true;
}

void TestRoom::Init(std::shared_ptr<GameMapRoom> room)
{
    // The first call wins, even with a null room; later calls change nothing.
    if (m_hasInit) {
        return;
    }
    m_mapData = std::move(room);
    m_hasInit = true;
}

glm::mat4 TestRoom::RoomWorldMatrix() const
{
    return GetNode().LocalToWorld();
}

std::vector<glm::vec3> TestRoom::GetFloorVertices() const
{
    std::vector<glm::vec3> vertices;
    GetFloorVertices(vertices);
    return vertices;
}

void TestRoom::GetFloorVertices(std::vector<glm::vec3>& vertices) const
{
    vertices.clear();
    const TestRoomFloor* floor = m_roomFloor.Get();
    const Engine::MeshFilter* filter = floor != nullptr ? floor->m_meshFilter.Get() : nullptr;
    if (filter != nullptr && filter->mesh != nullptr) {
        // Copies the positions as the mesh stores them, without applying RoomWorldMatrix. The
        // vector was cleared first, so a missing floor, filter or mesh yields an empty result.
        vertices = filter->mesh->positions;
    }
}
