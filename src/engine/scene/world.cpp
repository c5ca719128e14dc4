/*
 * Runs the game's frames and owns its scenes. RunFrame walks the phases in a fixed order, calling
 * component hooks through RunHook and added systems through RunPhase. Destruction goes in stages:
 * Destroy queues an object, RunDestruction at the frame's end tears it down and releases it from
 * the object table, and its memory lies buried until both queues are empty. Raw pointers in the
 * queues and the enabled list rely on that delay. Hooks may create, disable or destroy objects
 * while a list is walked, so the walks that call them use snapshots, swapped lists or indexes.
 */
#include "engine/scene/world.h"

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

// Never destroyed by the process's exit: exit() may come from inside a frame (a library that gives up), and ending
// the scenes then would run their components' hooks under the frame still on the stack, over statics already gone.
// The way out is `Reset`, which the game's shutdown calls.
std::unique_ptr<World>& TheWorld()
{
    static auto* world = new std::unique_ptr<World>();
    return *world;
}

constexpr const char* kPersistentSceneName = "Persistent";
constexpr const char* kFirstSceneName = "Untitled";

} // namespace

World& World::Instance()
{
    auto& world = TheWorld();
    if (world == nullptr) {
        world.reset(new World());
    }
    return *world;
}

void World::Reset()
{
    // Torn down while still installed: an OnDestroy that destroys another object reaches this world, not a new
    // one that would keep a pointer to the freed object in its queue.
    if (auto& world = TheWorld()) {
        world->TearDown();
    }
    // reset() empties the pointer before it deletes the world, so from here an Instance call would
    // build a new one. The destructor's own TearDown finds no scenes left.
    TheWorld().reset();
}

World::World() : mClock(Clock::Main()), mRoutines(mClock)
{
    // A routine ends silently once its owner is gone or inactive.
    mRoutines.SetOwnerQuery([](std::int64_t owner) {
        // Owners are looked up by id, so no pointer to a dead one is kept. A component's routines
        // run while its node is active in the hierarchy; whether the component itself is enabled
        // is not asked.
        Object* object = ObjectTable::FindByInstanceId(owner);
        if (object == nullptr) {
            return false;
        }
        if (const auto* component = dynamic_cast<const Component*>(object)) {
            return component->mNode != nullptr && !component->mTornDown && component->mNode->ActiveInHierarchy();
        }
        if (const auto* node = dynamic_cast<const Node*>(object)) {
            return node->ActiveInHierarchy();
        }
        return true;
    });
    mPersistent = &CreateScene(kPersistentSceneName);
    mPersistent->mPersistent = true;
    mActive = &CreateScene(kFirstSceneName);
}

World::~World()
{
    TearDown();
}

void World::TearDown()
{
    mRoutines.StopAll();
    // Every component hears of its end while the world still stands.
    for (const auto& scene : mScenes) {
        DestroyRoots(*scene);
    }
    // Whatever the endings queued is gone with its scene.
    mNodesToDestroy.clear();
    mComponentsToDestroy.clear();
    mDelayed.clear();
    // The queues hold raw pointers that may lead to buried objects, so they are emptied before
    // that memory is freed.
    mBuriedComponents.clear();
    mBuriedNodes.clear();
    mScenes.clear();
}

Scene& World::CreateScene(std::string name)
{
    mScenes.push_back(std::make_unique<Scene>(std::move(name)));
    return *mScenes.back();
}

Scene& World::ActiveScene()
{
    return *mActive;
}

void World::SetActiveScene(Scene& scene)
{
    mActive = &scene;
}

Scene& World::PersistentScene()
{
    return *mPersistent;
}

Scene* World::FindScene(std::string_view name)
{
    for (const auto& scene : mScenes) {
        // The persistent scene is passed over even when its name matches, which is also why
        // UnloadScene cannot remove it.
        if (scene->Name() == name && !scene->IsPersistent()) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes()
{
    std::vector<Scene*> scenes;
    for (const auto& scene : mScenes) {
        if (!scene->IsPersistent()) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

void World::SetSceneSource(SceneSource source)
{
    mSource = std::move(source);
}

Scene* World::LoadScene(std::string_view name, SceneLoadMode mode)
{
    std::string error = "no scene source";
    std::optional<Value> data = mSource ? mSource(name, &error) : std::nullopt;
    if (!data) {
        Log::Error("No such scene: {} ({})", name, error);
        return nullptr;
    }
    const ValueMap* map = data->Map();
    const Value* nodes = map != nullptr ? map->Find("nodes") : nullptr;
    if (nodes == nullptr || nodes->List() == nullptr) {
        Log::Error("Scene {}: expected a map with a list \"nodes\"", name);
        return nullptr;
    }
    // Every node is parsed before anything is destroyed, so a bad one leaves the current scenes as
    // they were. With three nodes of which the last is malformed, the error names node 2 and
    // nothing has changed.
    std::vector<std::shared_ptr<const Prefab>> roots;
    for (std::size_t i = 0; i < nodes->List()->size(); ++i) {
        std::string place = "scene " + std::string(name) + ", node " + std::to_string(i);
        auto prefab = Prefab::FromValue((*nodes->List())[i], place, mPrefabResolver, &error);
        if (prefab == nullptr) {
            Log::Error("{}", error);
            return nullptr;
        }
        roots.push_back(std::move(prefab));
    }

    if (mode == SceneLoadMode::Single) {
        for (const auto& scene : mScenes) {
            if (!scene->IsPersistent()) {
                DestroyRoots(*scene);
            }
        }
        // A scene in which a hook made new roots during the teardown stays loaded, with those
        // roots.
        std::erase_if(mScenes, [](const auto& scene) { return !scene->IsPersistent() && scene->mRoots.empty(); });
    }
    Scene& scene = CreateScene(std::string(name));
    // Single is tested first because the erase above may have freed the scene mActive points to;
    // the later tests read it only for Additive. There the active scene changes when FindScene
    // cannot find its name, as when the persistent scene is active.
    if (mode == SceneLoadMode::Single || mActive == nullptr || FindScene(mActive->Name()) == nullptr) {
        mActive = &scene;
    }
    for (const auto& root : roots) {
        root->Instantiate({}, &scene);
    }
    mSceneLoaded.Fire(scene);
    return &scene;
}

bool World::UnloadScene(std::string_view name)
{
    Scene* scene = FindScene(name);
    if (scene == nullptr) {
        return false;
    }
    DestroyRoots(*scene);
    const bool wasActive = scene == mActive;
    std::erase_if(mScenes, [scene](const auto& entry) { return entry.get() == scene; });
    if (wasActive) {
        const auto loaded = LoadedScenes();
        // ActiveScene dereferences mActive, so with no scene left a new empty one is made;
        // otherwise the oldest loaded scene takes over.
        mActive = loaded.empty() ? &CreateScene(kFirstSceneName) : loaded.front();
    }
    return true;
}

int World::AddSystem(FramePhase phase, System system, std::string name)
{
    const int id = mNextSystemId++;
    mSystems.push_back({id, phase, std::make_shared<const System>(std::move(system)), std::move(name)});
    return id;
}

void World::RemoveSystem(int id)
{
    for (SystemEntry& entry : mSystems) {
        if (entry.id == id) {
            // Only the function is dropped here: erasing the entry would shift the indexes of a
            // RunPhase under way. The entry goes once no phase runs, either below or at the end of
            // the outermost RunPhase.
            entry.system = nullptr;
        }
    }
    if (mRunningPhases == 0) {
        std::erase_if(mSystems, [](const SystemEntry& entry) { return !entry.system; });
    }
}

void World::RunPhase(FramePhase phase)
{
    ++mRunningPhases;

    // Removed systems are dropped once no phase walks the list.
    struct Walking {
        World& world;

        // Done in a destructor, so that the count falls even when a system throws something the
        // catch below does not take.
        ~Walking()
        {
            if (--world.mRunningPhases == 0) {
                std::erase_if(world.mSystems, [](const SystemEntry& entry) { return !entry.system; });
            }
        }
    } walking{*this};

    // The size is read anew each turn, so a system added to this phase during the walk still runs
    // in it.
    for (std::size_t i = 0; i < mSystems.size(); ++i) {
        if (mSystems[i].phase != phase || !mSystems[i].system) {
            continue;
        }
        // Copied: a system may add or remove systems.
        const std::shared_ptr<const System> system = mSystems[i].system;
        try {
            (*system)();
        } catch (const std::exception& error) {
            Log::Write(LogChannel::Exception, fmt::format("{}: {}", mSystems[i].name, error.what()));
        }
    }
}

void World::RunStarts()
{
    // The queue is walked from a second list, so that starts may queue more; both keep their room between frames.
    std::vector<Handle<Component>> starting;
    // After the two swaps `starting` holds the queue and mStarting an empty list with the room of
    // an earlier run, so a component queued by a Start waits for the next RunStarts.
    starting.swap(mStartingRun);
    starting.swap(mStarting);
    for (const Handle<Component>& handle : starting) {
        Component* component = handle.Get();
        // An entry is dropped, not kept for later, when its component is gone, has started already
        // or is not enabled. A component queued twice therefore starts once.
        if (component == nullptr || component->mStarted || !component->mEnabledNow) {
            continue;
        }
        component->mStarted = true;
        component->CallSafely(&Component::Start, "Start");
    }
    starting.clear();
    if (starting.capacity() > mStartingRun.capacity()) {
        starting.swap(mStartingRun);
    }
}

void World::RunHook(void (Component::*hook)(), const char* name)
{
    ++mWalking;
    // The end is fixed before the walk: a component enabled by a hook is appended past it and
    // waits for the next RunHook. Indexes are used because such an append may move the vector's
    // storage.
    const std::size_t end = mEnabled.size();
    for (std::size_t i = 0; i < end; ++i) {
        Component* component = mEnabled[i];
        if (component == nullptr || !component->mEnabledNow || !component->mStarted) {
            continue;
        }
        component->CallSafely(hook, name);
    }
    --mWalking;
    Compact();
}

void World::RunFixedStep()
{
    RunHook(&Component::FixedUpdate, "FixedUpdate");
    RunPhase(FramePhase::FixedStep);
}

void World::RunFrame()
{
    mClock.StartFrame();
    ++mFrameCount;
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Loads);
    RunStarts();
    RunPhase(FramePhase::Start);
    // Runs as many fixed steps as the clock says are due, possibly none, before this frame's
    // Update.
    while (mClock.TakeFixedStep()) {
        RunFixedStep();
    }
    RunHook(&Component::Update, "Update");
    RunPhase(FramePhase::Update);
    mRoutines.StepFrame();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Animation);
    RunHook(&Component::LateUpdate, "LateUpdate");
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Draw);
    RunHook(&Component::OnGui, "OnGui");
    RunPhase(FramePhase::DebugGui);
    mRoutines.StepEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    RunPhase(FramePhase::Destruction);
    RunDestruction();
}

void World::SetPaused(bool paused)
{
    if (paused == mPaused) {
        return;
    }
    mPaused = paused;
    // Walked as a copy because a handler may enable or disable components. The pointers stay
    // readable even if a handler destroys a component, since freeing waits for RunDestruction.
    const std::vector<Component*> enabled = mEnabled;
    for (Component* component : enabled) {
        if (component != nullptr && !component->IsDestroyed()) {
            try {
                component->OnApplicationPause(paused);
            } catch (const std::exception& error) {
                Log::Write(LogChannel::Exception,
                           fmt::format("{}.OnApplicationPause: {}", component->TypeName(), error.what()));
            }
        }
    }
}

void World::NotifyQuit()
{
    const std::vector<Component*> enabled = mEnabled;
    for (Component* component : enabled) {
        if (component != nullptr && !component->IsDestroyed()) {
            component->CallSafely(&Component::OnApplicationQuit, "OnApplicationQuit");
        }
    }
}

void World::Enlist(Component& component)
{
    component.mListIndex = static_cast<int>(mEnabled.size());
    mEnabled.push_back(&component);
}

void World::Delist(Component& component)
{
    if (component.mListIndex >= 0 && component.mListIndex < static_cast<int>(mEnabled.size()) &&
        mEnabled[component.mListIndex] == &component) {
        // The slot is emptied, not erased, to keep the other indexes and any running walk right.
        // With three components at 0, 1 and 2, delisting the second leaves a hole at 1; Compact
        // later moves the third there and sets its index to 1.
        mEnabled[component.mListIndex] = nullptr;
        mHasDelisted = true;
    }
    component.mListIndex = -1;
}

void World::Compact()
{
    // Moving entries would make a walk skip components, so this waits until no RunHook is active.
    if (mWalking > 0 || !mHasDelisted) {
        return;
    }
    std::erase(mEnabled, nullptr);
    for (std::size_t i = 0; i < mEnabled.size(); ++i) {
        mEnabled[i]->mListIndex = static_cast<int>(i);
    }
    mHasDelisted = false;
}

void World::QueueStart(Component& component)
{
    mStarting.emplace_back(&component);
}

void World::QueueDestroy(Node& node)
{
    if (!node.mDestroyPending) {
        node.mDestroyPending = true;
        mNodesToDestroy.push_back(&node);
    }
}

void World::QueueDestroy(Component& component)
{
    if (!component.mDestroyPending) {
        component.mDestroyPending = true;
        mComponentsToDestroy.push_back(&component);
        component.Refresh();
    }
}

void World::DestroyLater(Handle<Node> node, float delaySeconds)
{
    // Due in clock time: 2.5 seconds asked for at time 10.0 gives 12.5, and the first
    // RunDestruction that finds the clock at or past that ends the node.
    mDelayed.push_back({node, mClock.Time() + static_cast<double>(delaySeconds)});
}

// Ends a node and its subtree at once. A hook can destroy this very node while it runs, so
// `handle` is asked again after the children and after the components; if it has gone empty, the
// nested call has done the work.
void World::DestroyNodeNow(Node& node)
{
    if (node.IsDestroyed()) {
        return;
    }
    const Handle<Node> handle = node.Self();
    // Components hear of their end first, children before parents' siblings: depth first.
    for (const Handle<Node>& child : node.ChildSnapshot()) {
        if (Node* live = child.Get()) {
            DestroyNodeNow(*live);
        }
    }
    if (!handle) {
        return;
    }
    for (const Handle<Component>& component : node.ComponentSnapshot()) {
        if (Component* live = component.Get()) {
            live->Teardown();
        }
    }
    if (!handle) {
        return;
    }
    // Detach hands over ownership of the node. Its memory is buried, not freed, because a hook of
    // one of its components may still be on the stack.
    std::unique_ptr<Node> owned = node.Detach();
    for (const auto& component : node.mComponents) {
        ObjectTable::Release(*component);
    }
    ObjectTable::Release(node);
    node.mScene = nullptr;
    if (owned != nullptr) {
        Bury(std::move(owned));
    }
}

void World::DestroyRoots(Scene& scene)
{
    // First to last, as the scene lists them, each tree depth first; each root leaves from the front of the list,
    // which moves no other. Every root listed now goes; what stays is only the roots that their hooks make, in the
    // order they were made.
    const std::vector<Handle<Node>> roots = scene.RootNodes();
    for (const Handle<Node>& root : roots) {
        if (Node* node = root.Get()) {
            DestroyNodeNow(*node);
        }
    }
}

void World::DestroyComponentNow(Component& component)
{
    if (component.IsDestroyed()) {
        return;
    }
    component.Teardown();
    if (component.IsDestroyed()) {
        return;
    }
    Node* node = component.mNode;
    ObjectTable::Release(component);
    if (node == nullptr) {
        return;
    }
    auto& list = node->mComponents;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &component; });
    if (found != list.end()) {
        // Ownership moves to the burial list before the slot is erased, so a component that
        // destroys itself does not free the object its hook runs in.
        Bury(std::move(*found));
        list.erase(found);
    }
}

void World::Bury(std::unique_ptr<Node> node)
{
    mBuriedNodes.push_back(std::move(node));
}

void World::Bury(std::unique_ptr<Component> component)
{
    mBuriedComponents.push_back(std::move(component));
}

void World::RunDestruction()
{
    for (std::size_t i = 0; i < mDelayed.size();) {
        if (mDelayed[i].dueTime <= mClock.Time()) {
            // This only queues the node; the loop below ends it in the same call. After the erase
            // the next entry sits at index i, so i stays.
            Destroy(mDelayed[i].node);
            mDelayed.erase(mDelayed.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Destroying may queue more (an OnDestroy that destroys another object); those go in this frame too.
    while (!mNodesToDestroy.empty() || !mComponentsToDestroy.empty()) {
        std::vector<Component*> components;
        components.swap(mComponentsToDestroy);
        for (Component* component : components) {
            if (Handle<Component> live(component); live) {
                DestroyComponentNow(*component);
            }
        }
        std::vector<Node*> nodes;
        nodes.swap(mNodesToDestroy);
        for (Node* node : nodes) {
            // With a parent and its child both queued in that order, the parent takes the child
            // along and the child's own entry is passed over. The child's memory is still buried,
            // so its pointer can be checked.
            if (Handle<Node> live(node); live) {
                DestroyNodeNow(*node);
            }
        }
    }
    Compact();
    // Freed only now, when both queues are empty and hold no pointer into this memory.
    mBuriedComponents.clear();
    mBuriedNodes.clear();
}

void Destroy(Handle<Node> node)
{
    if (Node* live = node.Get()) {
        World::Instance().QueueDestroy(*live);
    }
}

void Destroy(Handle<Component> component)
{
    if (Component* live = component.Get()) {
        World::Instance().QueueDestroy(*live);
    }
}

void Destroy(Handle<Node> node, float delaySeconds)
{
    if (delaySeconds <= 0.0f) {
        Destroy(node);
        return;
    }
    World::Instance().DestroyLater(node, delaySeconds);
}

// Hooks run before this returns, though the memory is held until a later RunDestruction frees it.
void DestroyNow(Handle<Node> node)
{
    if (Node* live = node.Get()) {
        World::Instance().DestroyNodeNow(*live);
    }
}

void DestroyNow(Handle<Component> component)
{
    if (Component* live = component.Get()) {
        World::Instance().DestroyComponentNow(*live);
    }
}

void KeepAcrossScenes(Handle<Node> node)
{
    Node* live = node.Get();
    if (live == nullptr) {
        return;
    }
    if (live->Parent()) {
        Log::Warning("Only root nodes are kept across scenes; \"{}\" has a parent", live->Name());
        return;
    }
    Scene& persistent = World::Instance().PersistentScene();
    if (live->GetScene() == &persistent) {
        return;
    }
    std::unique_ptr<Node> owned = live->Detach();
    // `owned` keeps the node alive between the two calls; the index puts it after the persistent
    // scene's present roots.
    live->AttachTo(nullptr, &persistent, std::move(owned), persistent.RootCount());
}

} // namespace Engine
