#pragma once

#include "engine/base/object.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace Engine {

/// Thrown when an empty handle is dereferenced.
class EmptyHandleError : public std::logic_error {
public:
    EmptyHandleError() : std::logic_error("dereferenced an empty handle") {}
};

/// A weak, generation-checked reference to a node or component. It reads as empty once the object is destroyed, and
/// dereferencing it then throws instead of touching freed memory.
template <typename T>
class Handle {
public:
    Handle() = default;

    Handle(std::nullptr_t) {}

    explicit Handle(T* object)
    {
        if (object != nullptr && !object->IsDestroyed()) {
            mId = ObjectTable::IdOf(*object);
        }
    }

    /// A handle to a derived type converts to one of its base.
    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : mId(other.Id())
    {}

    /// The object, or null when it is gone.
    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(mId)); }

    T& operator*() const { return *Checked(); }

    T* operator->() const { return Checked(); }

    bool IsAlive() const { return Get() != nullptr; }

    explicit operator bool() const { return IsAlive(); }

    /// The same object as another type when it is one (a checked downcast), else empty.
    template <typename U>
    Handle<U> As() const
    {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    /// Instance id of the live object, 0 when empty.
    std::int64_t InstanceId() const
    {
        const T* object = Get();
        return object != nullptr ? object->InstanceId() : 0;
    }

    void Reset() { mId = {}; }

    ObjectTable::Id Id() const { return mId; }

    /// Two handles are equal when they name the same slot generation; all empty handles are equal.
    friend bool operator==(const Handle& a, const Handle& b)
    {
        const bool aliveA = a.IsAlive();
        const bool aliveB = b.IsAlive();
        if (!aliveA || !aliveB) {
            return aliveA == aliveB;
        }
        return a.mId.slot == b.mId.slot && a.mId.generation == b.mId.generation;
    }

private:
    T* Checked() const
    {
        T* object = Get();
        if (object == nullptr) {
            throw EmptyHandleError();
        }
        return object;
    }

    ObjectTable::Id mId;
};

} // namespace Engine

template <typename T>
struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(const Engine::Handle<T>& handle) const noexcept
    {
        if (!handle.IsAlive()) {
            return 0;
        }
        const auto id = handle.Id();
        return std::hash<std::uint64_t>{}((std::uint64_t{id.slot} << 32) | id.generation);
    }
};
