#pragma once

#include "assets/hotfix/lua_state.h"
#include "assets/hotfix/script_object.h"
#include "core/global/singleton.h"
#include "engine/base/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

/// One forwarded operation of a proxy: the script method it stands for, found on first use, and its running flag.
struct AdaptMethod {
    std::string name;
    int paramCount = 0;
    std::optional<ScriptMethod> method;
    /// Exact parameter types; when present the look-up uses them instead of the count (two methods of one name and
    /// count, such as a message's two "MergeFrom").
    std::optional<std::vector<std::string>> param;
    bool isCall = false;
};

/// The game-side stand-in for one script object whose class extends a C++ base. A subclass of that base overrides
/// the adapted operations and forwards each through `Forward`.
class ScriptProxy {
public:
    enum class Outcome { Ran, Missing, Nested };

    explicit ScriptProxy(std::shared_ptr<ScriptObject> instance) : mInstance(std::move(instance)) {}

    virtual ~ScriptProxy() = default;

    /// The script object this proxy stands for.
    const std::shared_ptr<ScriptObject>& Instance() const { return mInstance; }

    /// Runs the script method of `entry` with `args`. `Nested` when it is already running on this proxy (the caller
    /// then runs its base behaviour or returns), `Missing` when the class lacks it (looked up again next time). The
    /// running flag is cleared on every exit; a script failure reaches the caller as `ScriptError`.
    Outcome Forward(AdaptMethod& entry, std::span<const Engine::Value> args, bool guarded = true,
                    Engine::Value* result = nullptr);

protected:
    /// Runs `method` for `entry` with the running flag set, and clears the flag on every exit (a script failure,
    /// which reaches the caller, included), so that one failure does not disable the operation for good.
    Engine::Value RunFlagged(AdaptMethod& entry, const ScriptMethod& method, std::span<const Engine::Value> args);

private:
    std::shared_ptr<ScriptObject> mInstance;
};

/// Method look-up for proxies that must have their script method (a script message cannot skip `WriteTo`).
namespace AdaptHelper {

/// The entry's method in the object's class, by its exact parameter list when it has one, else by name and count;
/// none when the class lacks it. Not cached.
std::optional<ScriptMethod> Find(const ScriptObject& instance, const AdaptMethod& entry);

/// The entry's method, found once and kept; throws `std::runtime_error` "can't find the method: Class.Name:Base,
/// paramCount=N" when the class lacks it. `systemBase` names the game type the class extends.
const ScriptMethod& GetMethod(const ScriptObject& instance, AdaptMethod& entry, std::string_view systemBase);

} // namespace AdaptHelper

/// Which C++ bases script classes may extend, and how a proxy is made for a new script object.
class ScriptAdaptors : public Singleton<ScriptAdaptors> {
public:
    using Factory = Engine::Value (*)(std::shared_ptr<ScriptObject>);
    using Rewrap = Engine::Value (*)(std::shared_ptr<void>);

    /// Lets script classes extend the registered type `baseTypeName`; `Proxy` derives from it and from
    /// `ScriptProxy` and is constructed from the script object.
    template <typename Proxy>
    void Register(std::string baseTypeName)
    {
        Add(
            std::move(baseTypeName),
            [](std::shared_ptr<ScriptObject> instance) {
                return Engine::Value::FromObject(std::make_shared<Proxy>(std::move(instance)));
            },
            [](std::shared_ptr<void> proxy) {
                return Engine::Value::FromObject(std::static_pointer_cast<Proxy>(proxy));
            });
        mProxyTypes[typeid(Proxy)] = [](void* proxy) -> const ScriptObject* {
            return static_cast<Proxy*>(proxy)->Instance().get();
        };
    }

    /// The script object that a proxy made here stands for, or null for any other object. A script handed such a
    /// proxy sees its own object.
    const ScriptObject* ScriptObjectOf(const Engine::ObjectValue& object) const;

    /// How a proxy pointer kept weakly by its script object becomes a value again; null when no adaptor exists.
    Rewrap RewrapOf(std::string_view baseTypeName) const;

    /// The proxy for a new script object of a class extending `baseTypeName`; throws when no adaptor exists.
    Engine::Value MakeProxy(std::string_view baseTypeName, std::shared_ptr<ScriptObject> instance) const;

    bool Has(std::string_view baseTypeName) const;

private:
    struct Entry {
        Factory make;
        Rewrap rewrap;
    };

    void Add(std::string baseTypeName, Factory make, Rewrap rewrap);

    std::unordered_map<std::string, Entry> mEntries;
    std::unordered_map<std::type_index, const ScriptObject* (*)(void*)> mProxyTypes;
};
