#pragma once

#include "engine/base/clock.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/base/signal.h"
#include "engine/base/value.h"
#include "engine/scene/prefab.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Node;
class Scene;

/// The steps of one frame, in order. Engine modules add their systems to a step.
enum class FramePhase : std::uint8_t {
    Input,       ///< input and pointer events
    Loads,       ///< finished asynchronous loads
    Start,       ///< `Start` of components enabled since the last frame
    FixedStep,   ///< fixed steps and physics
    Update,      ///< `Update`
    Routines,    ///< routines waiting for the next frame, seconds or a condition
    Animation,   ///< tweens, animation and particles
    LateUpdate,  ///< `LateUpdate`
    Layout,      ///< layout, clipping and meshes
    Draw,        ///< drawing
    DebugGui,    ///< `OnGui` and the debug overlays
    EndOfFrame,  ///< routines waiting for the frame's end
    Destruction, ///< objects destroyed during the frame go
};

enum class SceneLoadMode : std::uint8_t { Single, Additive };

/// Scenes, the component update lists and the frame. One per process; tests reset it.
class World {
public:
    /// Gives the data of a scene by name (a map with "nodes"), or nothing with a reason.
    using SceneSource = std::function<std::optional<Value>(std::string_view name, std::string* error)>;
    using System = std::function<void()>;

    static World& Instance();
    /// Destroys every scene and system and starts afresh (for tests and shutdown).
    static void Reset();

    ~World();

    // Scenes.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    /// The scene of nodes kept across scene loads.
    Scene& PersistentScene();
    Scene* FindScene(std::string_view name);
    std::vector<Scene*> LoadedScenes();
    void SetSceneSource(SceneSource source);

    /// Finds the templates that scene nodes nest ("prefab").
    void SetPrefabResolver(Prefab::Resolver resolver) { mPrefabResolver = std::move(resolver); }

    /// Loads a scene at once. `Single` first destroys every scene but the persistent one and makes the new one
    /// active. An unknown or malformed scene gives null and logs why.
    Scene* LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// Destroys a loaded scene's nodes; false when no such scene is loaded (the persistent one cannot go).
    bool UnloadScene(std::string_view name);

    /// Fires after a scene has been loaded and its nodes enabled.
    Signal<Scene&>& SceneLoaded() { return mSceneLoaded; }

    // The frame.
    int AddSystem(FramePhase phase, System system, std::string name);
    void RemoveSystem(int id);
    /// Starts the clock's frame and runs every step of it, the fixed steps that are due included.
    void RunFrame();
    /// Runs only the fixed-step part (for the loop's fixed-step accumulator).
    void RunFixedStep();

    int FrameCount() const { return mFrameCount; }

    /// Pausing and resuming tell every component (`OnApplicationPause`).
    void SetPaused(bool paused);
    /// Tells every component the application quits (`OnApplicationQuit`).
    void NotifyQuit();

    void RequestQuit() { mQuitRequested = true; }

    bool QuitRequested() const { return mQuitRequested; }

    /// A scene-object destruction that waits for game time.
    void DestroyLater(Handle<Node> node, float delaySeconds);

    /// The clock the frame reads (the process clock).
    Clock& GetClock() { return mClock; }

    /// The routines of every component and of code without a component (owner 0).
    RoutineScheduler& Routines() { return mRoutines; }

private:
    friend class Node;
    friend class Component;
    friend void Destroy(Handle<Node>);
    friend void Destroy(Handle<Component>);
    friend void DestroyNow(Handle<Node>);
    friend void DestroyNow(Handle<Component>);

    World();

    struct SystemEntry {
        int id;
        FramePhase phase;
        // Shared, so that a running phase holds it without copying the function.
        std::shared_ptr<const System> system;
        std::string name;
    };

    struct Delayed {
        Handle<Node> node;
        double dueTime;
    };

    void Enlist(Component& component);
    void Delist(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    void DestroyNodeNow(Node& node);
    /// Destroys the scene's roots in their order, in time that grows with their number.
    void DestroyRoots(Scene& scene);
    void DestroyComponentNow(Component& component);
    void Bury(std::unique_ptr<Node> node);
    void Bury(std::unique_ptr<Component> component);
    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunHook(void (Component::*hook)(), const char* name);
    void RunDestruction();
    void Compact();
    /// Ends every scene while this world is still the one `Instance` returns.
    void TearDown();
    Scene& CreateScene(std::string name);

    Clock& mClock;
    RoutineScheduler mRoutines;
    std::vector<std::unique_ptr<Scene>> mScenes;
    Scene* mActive = nullptr;
    Scene* mPersistent = nullptr;
    SceneSource mSource;
    Prefab::Resolver mPrefabResolver;
    Signal<Scene&> mSceneLoaded;

    std::vector<Component*> mEnabled;
    std::vector<Handle<Component>> mStarting;
    std::vector<Handle<Component>> mStartingRun;
    std::vector<Node*> mNodesToDestroy;
    std::vector<Component*> mComponentsToDestroy;
    std::vector<Delayed> mDelayed;
    std::vector<std::unique_ptr<Node>> mBuriedNodes;
    std::vector<std::unique_ptr<Component>> mBuriedComponents;
    std::vector<SystemEntry> mSystems;
    int mNextSystemId = 1;
    int mFrameCount = 0;
    int mWalking = 0;
    int mRunningPhases = 0;
    bool mHasDelisted = false;
    bool mQuitRequested = false;
    bool mPaused = false;
};

} // namespace Engine
