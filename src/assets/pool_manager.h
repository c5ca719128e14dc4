#pragma once

#include "assets/hash_stack.h"
#include "core/global/singleton.h"
#include "engine/base/handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Component;
class Node;
} // namespace Engine

namespace Hearth::AssetManager {

/// A component that wants to know when its instance leaves or enters the pool.
class IRecycle {
public:
    virtual ~IRecycle() = default;
    /// The instance has been taken from the pool.
    virtual void RecycleInit() = 0;
    /// The instance has been returned to the pool.
    virtual void Recycled() = 0;
};

/// Parks returned instances under an inactive root, by name, and hands out the newest of a name. The root lives
/// from a scene start to the next scene exit.
class PoolManager : public Singleton<PoolManager> {
public:
    /// Destroys the root with every parked instance.
    ~PoolManager();

    /// Creates the pool root when it is missing.
    void Init();
    /// Forgets every name and destroys the root with every parked instance.
    void DoDestroy();

    /// The newest parked instance of the name, detached and told it is taken; empty when there is none or it was
    /// destroyed while parked.
    Engine::Handle<Engine::Node> GetFromPool(std::string_view name);
    /// Parks the instance under its name (destroys it when there is no root). A second return does nothing.
    void ReturnToPool(Engine::Handle<Engine::Node> instance);
    /// Tells every `IRecycle` component of the instance and its descendants; false when there was none.
    bool CallRecycleInterface(Engine::Handle<Engine::Node> instance, bool taken);

    Engine::Handle<Engine::Node> Root() const { return mRoot; }

    /// How many instances are parked under the name.
    int CountOf(std::string_view name) const;

private:
    struct HandleHash {
        std::size_t operator()(const Engine::Handle<Engine::Node>& handle) const
        {
            const auto id = handle.Id();
            return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(id.slot) << 32) ^ id.generation);
        }
    };

    using Stack = HashStack<Engine::Handle<Engine::Node>, HandleHash>;

    Engine::Handle<Engine::Node> mRoot;
    using Stacks = std::unordered_map<std::string, std::unique_ptr<Stack>>;
    using StackNode = Stacks::node_type;

    Stacks mStacks;
    std::vector<StackNode> mSpareStacks;
    // One list of found components per nesting level of the recycle calls, kept for reuse.
    std::vector<std::vector<Engine::Handle<Engine::Component>>> mRecycleLists;
    std::size_t mRecycleDepth = 0;
};

} // namespace Hearth::AssetManager
