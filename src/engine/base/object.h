#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// Base of everything a scene owns (nodes and components). Each live object has a slot in one table; a `Handle`
/// names the slot and its generation, so that a handle to a destroyed object reads as empty.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique in the process and never reused; 0 is no object.
    std::int64_t InstanceId() const { return mInstanceId; }

    /// True once the object has been destroyed (its handles are empty, its memory waits for the frame's end).
    bool IsDestroyed() const { return mSlot == kNoSlot; }

protected:
    Object();

private:
    friend class ObjectTable;
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    std::uint32_t mSlot = kNoSlot;
    std::uint32_t mGeneration = 0;
    std::int64_t mInstanceId = 0;
};

/// The slot table behind handles. Main thread only.
class ObjectTable {
public:
    struct Id {
        std::uint32_t slot = Object::kNoSlot;
        std::uint32_t generation = 0;
    };

    /// The id of a live object.
    static Id IdOf(const Object& object) { return {object.mSlot, object.mGeneration}; }

    /// The object in that slot if the generation still matches, else null.
    static Object* Resolve(Id id);

    /// The live object with this instance id, or null.
    static Object* FindByInstanceId(std::int64_t instanceId);

    /// Empties the object's slot: every handle to it now reads as empty. Memory is the owner's business.
    static void Release(Object& object);

private:
    friend class Object;
    static void Register(Object& object);
};

} // namespace Engine
