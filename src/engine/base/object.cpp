#include "engine/base/object.h"

#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::unordered_map<std::int64_t, std::uint32_t> byInstanceId;
    std::int64_t nextInstanceId = 1;
    std::size_t live = 0;
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

Object::Object()
{
    ObjectTable::Register(*this);
}

Object::~Object()
{
    if (!IsDestroyed()) {
        ObjectTable::Release(*this);
    }
}

void ObjectTable::Register(Object& object)
{
    Table& table = TheTable();
    std::uint32_t slot;
    if (!table.free.empty()) {
        slot = table.free.back();
        table.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[slot].object = &object;
    object.mSlot = slot;
    object.mGeneration = table.slots[slot].generation;
    object.mInstanceId = table.nextInstanceId++;
    table.byInstanceId.emplace(object.mInstanceId, slot);
    ++table.live;
}

Object* ObjectTable::Resolve(Id id)
{
    Table& table = TheTable();
    if (id.slot >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

Object* ObjectTable::FindByInstanceId(std::int64_t instanceId)
{
    Table& table = TheTable();
    const auto found = table.byInstanceId.find(instanceId);
    return found == table.byInstanceId.end() ? nullptr : table.slots[found->second].object;
}

void ObjectTable::Release(Object& object)
{
    if (object.IsDestroyed()) {
        return;
    }
    Table& table = TheTable();
    Slot& slot = table.slots[object.mSlot];
    slot.object = nullptr;
    // A generation of 0 never matches, so skip it when the counter wraps.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    table.free.push_back(object.mSlot);
    table.byInstanceId.erase(object.mInstanceId);
    object.mSlot = Object::kNoSlot;
    --table.live;
}

std::size_t ObjectTable::LiveCount()
{
    return TheTable().live;
}

} // namespace Engine
