/*
 * Moves instances between the scene and an inactive root node, with one stack for each node name.
 * A return tells the components first, then moves the instance under the root and pushes it; a
 * take pops it, detaches it and then tells the components. An entry leaves the map when its stack
 * runs empty and waits among the spares to be renamed for another name. Init has to run before
 * instances can be parked, since a return without a root destroys the instance.
 */
#include "assets/pool_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <cassert>

namespace Hearth::AssetManager {

namespace {

constexpr std::string_view RootName = "PoolManager";

} // namespace

PoolManager::~PoolManager()
{
    DoDestroy();
}

void PoolManager::Init()
{
    if (mRoot) {
        return;
    }
    mRoot = Engine::Node::Create(std::string(RootName));
    mRoot->SetActive(false);
    Engine::KeepAcrossScenes(mRoot);
}

void PoolManager::DoDestroy()
{
    // Each stack is emptied before it is set aside, because ReturnToPool expects a spare to hold
    // nothing. Popping drops just the handles; the parked nodes go with the root.
    while (!mStacks.empty()) {
        StackNode node = mStacks.extract(mStacks.begin());
        while (node.mapped()->Count() > 0) {
            node.mapped()->Pop();
        }
        mSpareStacks.push_back(std::move(node));
    }
    if (mRoot) {
        Engine::DestroyNow(mRoot);
    }
    mRoot.Reset();
}

Engine::Handle<Engine::Node> PoolManager::GetFromPool(std::string_view name)
{
    const auto found = mStacks.find(std::string(name));
    if (found == mStacks.end() || found->second->Count() == 0) {
        return {};
    }
    // The handle may be empty if the instance was destroyed while parked. Its place in the stack
    // is used up all the same, so the next call reaches the one below it.
    Engine::Handle<Engine::Node> instance = found->second->Pop();
    if (found->second->Count() == 0) {
        // The entry goes, but its node (name and stack) is kept for the next name that needs one.
        mSpareStacks.push_back(mStacks.extract(found));
    }
    if (!instance) {
        return {};
    }
    instance->SetParent({}, true);
    // Told after the detaching, so RecycleInit finds the instance already outside the pool root.
    CallRecycleInterface(instance, true);
    return instance;
}

void PoolManager::ReturnToPool(Engine::Handle<Engine::Node> instance)
{
    if (!instance) {
        return;
    }
    if (!mRoot) {
        Engine::Destroy(instance);
        return;
    }
    // Tested before the components are told, so a second return does not call Recycled again.
    if (instance->Parent() == mRoot) {
        return;
    }
    CallRecycleInterface(instance, false);
    // A component told of its return may have destroyed the instance.
    if (!instance) {
        return;
    }
    instance->SetParent(mRoot, true);
    // Read after the components were told: a rename made in Recycled decides which stack takes the
    // instance.
    const std::string& key = instance->Name();
    auto found = mStacks.find(key);
    if (found == mStacks.end()) {
        if (!mSpareStacks.empty()) {
            // A map node taken out by extract may have its key changed, so the entry and its stack
            // are reused without a new allocation for either.
            StackNode node = std::move(mSpareStacks.back());
            mSpareStacks.pop_back();
            assert(node.mapped()->Count() == 0);
            node.key() = key;
            found = mStacks.insert(std::move(node)).position;
        } else {
            found = mStacks.emplace(key, std::make_unique<Stack>()).first;
        }
    } else if (found->second->Contains(instance)) {
        // The instance was moved out from under the root without GetFromPool, so its handle is
        // still stacked. A second push could hand the same instance out twice.
        return;
    }
    found->second->Push(instance);
}

bool PoolManager::CallRecycleInterface(Engine::Handle<Engine::Node> instance, bool taken)
{
    if (!instance) {
        return false;
    }
    // Collected first: a component's call may change the tree or re-enter the pool, which takes the next list.
    if (mRecycleLists.size() <= mRecycleDepth) {
        mRecycleLists.resize(mRecycleDepth + 1);
    }
    // The list is moved out into a local, so a nested call that resizes mRecycleLists cannot
    // disturb the loop over it. An outer call uses slot 0 and a call made from within it slot 1.
    std::vector<Engine::Handle<Engine::Component>> found = std::move(mRecycleLists[mRecycleDepth]);
    found.clear();
    ++mRecycleDepth;

    // Runs on every way out, also when a component throws. The depth drops first, from 1 to 0 for
    // an outer call, so that the list returns to the slot it came from.
    struct Restore {
        PoolManager& pool;
        std::vector<Engine::Handle<Engine::Component>>& list;

        ~Restore()
        {
            --pool.mRecycleDepth;
            pool.mRecycleLists[pool.mRecycleDepth] = std::move(list);
        }
    } restore{*this, found};

    instance->Walk(true, [&](const Engine::Node& node) {
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            Engine::Handle<Engine::Component> component = node.ComponentAt(i);
            if (dynamic_cast<IRecycle*>(component.Get()) != nullptr) {
                found.push_back(component);
            }
        }
        return true;
    });
    if (found.empty()) {
        return false;
    }
    for (const auto& component : found) {
        // Cast again because an earlier component's call may have destroyed this one; a null
        // pointer is skipped.
        if (auto* recycle = dynamic_cast<IRecycle*>(component.Get())) {
            if (taken) {
                recycle->RecycleInit();
            } else {
                recycle->Recycled();
            }
        }
    }
    return true;
}

int PoolManager::CountOf(std::string_view name) const
{
    const auto found = mStacks.find(std::string(name));
    return found == mStacks.end() ? 0 : found->second->Count();
}

} // namespace Hearth::AssetManager
