/*
 * Gives each constructed object a slot in one process-wide table and finds it again from a slot
 * and generation pair. The constructor registers the object, and the destructor releases it unless
 * an earlier Release already did. Releasing raises the slot's generation and puts the slot on the
 * free list, so an id taken earlier no longer matches once another object moves in.
 */
#include "engine/base/object.h"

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
    std::size_t live = 0;
};

// Built on first use, so objects constructed during the static initialization of other files
// already find it ready.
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
    // The slot and its generation make the id: unique in the process, and found again without a map.
    object.mInstanceId = static_cast<std::int64_t>((std::uint64_t{object.mGeneration} << 32) | slot);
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
    if (instanceId <= 0) {
        return nullptr;
    }
    // Undoes the packing in Register: 8589934597 is 2 * 2^32 + 5, so it names slot 5 at generation
    // 2.
    const auto bits = static_cast<std::uint64_t>(instanceId);
    return Resolve({static_cast<std::uint32_t>(bits & 0xFFFFFFFFu), static_cast<std::uint32_t>(bits >> 32)});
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
    object.mSlot = Object::kNoSlot;
    --table.live;
}

} // namespace Engine
