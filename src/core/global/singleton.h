#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_search.h"

#include <utility>

/// The list of live singletons in the order they were made, so that they go in a fixed order (the last made goes
/// first) at shutdown and between tests.
class Singletons {
public:
    using Destroyer = void (*)();

    /// Records a singleton made just now; one made again moves to the end.
    static void Enlist(Destroyer destroy);
    /// Destroys every singleton, the last made first. One made during the teardown goes too.
    static void DestroyAll();
    /// Singletons alive now.
    static std::size_t Count();
};

/// A plain, lazily made manager: `Instance` makes it on first use. Derive as `class X : public Singleton<X>` and
/// befriend `Singleton<X>` when the constructor is private. Main thread only.
template <typename T>
class Singleton {
public:
    static T& Instance()
    {
        T*& slot = Slot();
        if (slot == nullptr) {
            slot = new T();
            Singletons::Enlist(&DestroyInstance);
        }
        return *slot;
    }

    static bool HasInstance() { return Slot() != nullptr; }

    /// Empties the slot; the next `Instance` makes a new one.
    static void DestroyInstance() { delete std::exchange(Slot(), nullptr); }

protected:
    Singleton() = default;

private:
    // A plain pointer: singletons go in `Singletons::DestroyAll`, never in the unordered teardown of statics at exit,
    // where one could reach another that is gone already.
    static T*& Slot()
    {
        static T* slot = nullptr;
        return slot;
    }
};

/// A manager that is a scene component: `Instance` finds one among the loaded scene objects or makes a node named
/// `T::kObjectName` that survives scene loads. After the engine destroyed it, the next `Instance` finds or makes
/// another.
template <typename T>
class SingletonBehaviour : public Engine::Component {
public:
    static T& Instance()
    {
        auto& slot = Slot();
        if (!slot.IsAlive()) {
            slot = Engine::FindInScenes<T>();
        }
        if (!slot.IsAlive()) {
            CreateInstance();
        }
        return *slot;
    }

    static bool HasInstance() { return Slot().IsAlive(); }

    /// Makes the persistent node and its component when there is none yet.
    static void CreateInstance()
    {
        auto& slot = Slot();
        if (slot.IsAlive()) {
            return;
        }
        auto node = Engine::Node::Create(T::kObjectName);
        Engine::KeepAcrossScenes(node);
        slot = node->template GetComponent<T>();
        if (!slot) {
            slot = node->template AddComponent<T>();
        }
    }

protected:
    SingletonBehaviour() = default;

private:
    static Engine::Handle<T>& Slot()
    {
        static Engine::Handle<T> slot;
        return slot;
    }
};
