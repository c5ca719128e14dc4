#pragma once

#include "engine/base/random.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameMapRoom;

namespace Engine {
class MeshFilter;
}

/// The side of a room a door is on.
enum class RoomDoorDirection : std::int32_t { Invalid = 1, Up = 2, Right = 3, Down = 4, Left = 5 };

/// A door of the room prototype: its side, and whether it is still free to connect and closed.
class TestRoomDoor : public Engine::Component {
public:
    RoomDoorDirection m_direction = RoomDoorDirection::Invalid;
    bool m_isIdle = true;
    bool m_isClose = true;

    RoomDoorDirection GetDirection() const { return m_direction; }

    bool IsIdle() const { return m_isIdle; }

    bool IsClose() const { return m_isClose; }
};

/// The floor of the room prototype, which keeps its mesh.
class TestRoomFloor : public Engine::Component {
public:
    Engine::Handle<Engine::MeshFilter> m_meshFilter;

protected:
    void Awake() override;
};

/// The room-and-door prototype: a room knows its doors and its floor, hands out free doors at random and marks them
/// connected, and keeps the first map room it is given.
class TestRoom : public Engine::Component {
public:
    /// A free door; none when none is left. Doors no longer free leave the free list first.
    Engine::Handle<TestRoomDoor> GetRandomIdleDoor();
    /// A free door on that side: the only one, a random one of several, or none.
    Engine::Handle<TestRoomDoor> GetRandomIdleDoor(RoomDoorDirection direction);
    /// Marks a free door as connected; false, after an error in the log, when the door is not among the free ones.
    bool SetDoorConnected(Engine::Handle<TestRoomDoor> door);

    /// Keeps the first map room given.
    void Init(std::shared_ptr<GameMapRoom> room);

    void OnSetLocalPositionFinish() { m_hasSetPosition = true; }

    glm::mat4 RoomWorldMatrix() const;

    std::vector<glm::vec3> GetFloorVertices() const;
    void GetFloorVertices(std::vector<glm::vec3>& vertices) const;

    const std::vector<Engine::Handle<TestRoomDoor>>& TotalDoors() const { return m_totalDoorList; }

    const std::vector<Engine::Handle<TestRoomDoor>>& IdleDoors() const { return m_idleDoorList; }

    const std::shared_ptr<GameMapRoom>& MapData() const { return m_mapData; }

    bool HasSetPosition() const { return m_hasSetPosition; }

    /// The generator every room draws from, seeded once from the clock's calendar time.
    static Engine::Random& SharedRandom();

protected:
    void Awake() override;

private:
    std::vector<Engine::Handle<TestRoomDoor>> m_totalDoorList;
    std::vector<Engine::Handle<TestRoomDoor>> m_idleDoorList;
    Engine::Handle<TestRoomFloor> m_roomFloor;
    std::vector<Engine::Handle<TestRoomDoor>> m_idleDoorWithDirection;
    std::vector<int> m_removeList;
    std::shared_ptr<GameMapRoom> m_mapData;
    bool m_hasSetPosition = false;
    bool m_hasInit = false;
    std::string m_roomName;
};
