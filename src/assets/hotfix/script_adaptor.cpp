/*
 * Forwards calls on a game object to the script object behind it, and keeps the table of game
 * bases that scripts may extend. A proxy resolves a script method on first use, keeps it in its
 * `AdaptMethod` entry, and uses the entry's running flag to stop a script method from re-entering
 * itself through the proxy. `ScriptAdaptors` maps a base type's name to the functions that make or
 * rewrap its proxy, and a proxy's C++ type back to its script object.
 */
#include "assets/hotfix/script_adaptor.h"

#include <fmt/format.h>

#include <stdexcept>

ScriptProxy::Outcome ScriptProxy::Forward(AdaptMethod& entry, std::span<const Engine::Value> args, bool guarded,
                                          Engine::Value* result)
{
    if (!entry.method) {
        // Not found stays not found only until the next call: the class may gain it on a reload of that object.
        entry.method = AdaptHelper::Find(*mInstance, entry);
    }
    // An unguarded call neither reads nor sets the flag, so it may recurse.
    if (guarded && entry.isCall) {
        return Outcome::Nested;
    }
    if (!entry.method) {
        return Outcome::Missing;
    }
    // A copy, so that the call does not depend on the entry while the script runs.
    const ScriptMethod method = *entry.method;
    Engine::Value answer = guarded ? RunFlagged(entry, method, args)
                                   : mInstance->State()->Invoke(method, Engine::Value::FromObject(mInstance), args);
    // Written only when the method ran; on `Nested` and `Missing` the caller's value stays as it
    // was.
    if (result != nullptr) {
        *result = std::move(answer);
    }
    return Outcome::Ran;
}

Engine::Value ScriptProxy::RunFlagged(AdaptMethod& entry, const ScriptMethod& method,
                                      std::span<const Engine::Value> args)
{
    // The destructor also runs while an exception unwinds, which is how a script failure still
    // clears the flag.
    struct Running {
        bool& flag;

        ~Running() { flag = false; }
    } running{entry.isCall};

    entry.isCall = true;
    // Held for the call: a reload started by the script must not close its interpreter under it.
    const std::shared_ptr<LuaState> state = mInstance->State();
    return state->Invoke(method, Engine::Value::FromObject(mInstance), args);
}

std::optional<ScriptMethod> AdaptHelper::Find(const ScriptObject& instance, const AdaptMethod& entry)
{
    if (entry.param) {
        return instance.State()->FindMethod(instance.ClassName(), entry.name, *entry.param);
    }
    return instance.State()->FindMethod(instance.ClassName(), entry.name, entry.paramCount);
}

const ScriptMethod& AdaptHelper::GetMethod(const ScriptObject& instance, AdaptMethod& entry,
                                           std::string_view systemBase)
{
    if (!entry.method) {
        entry.method = Find(instance, entry);
    }
    // A failed look-up is not remembered, so the next call searches again.
    if (!entry.method) {
        throw std::runtime_error(fmt::format("can't find the method: {}.{}:{}, paramCount={}", instance.ClassName(),
                                             entry.name, systemBase, entry.paramCount));
    }
    return *entry.method;
}

void ScriptAdaptors::Add(std::string baseTypeName, Factory make, Rewrap rewrap)
{
    // Adding a name twice replaces the earlier entry.
    mEntries[std::move(baseTypeName)] = Entry{make, rewrap};
}

bool ScriptAdaptors::Has(std::string_view baseTypeName) const
{
    return mEntries.contains(std::string(baseTypeName));
}

Engine::Value ScriptAdaptors::MakeProxy(std::string_view baseTypeName, std::shared_ptr<ScriptObject> instance) const
{
    const auto found = mEntries.find(std::string(baseTypeName));
    if (found == mEntries.end()) {
        throw std::invalid_argument("script classes cannot extend " + std::string(baseTypeName));
    }
    return found->second.make(std::move(instance));
}

ScriptAdaptors::Rewrap ScriptAdaptors::RewrapOf(std::string_view baseTypeName) const
{
    const auto found = mEntries.find(std::string(baseTypeName));
    return found != mEntries.end() ? found->second.rewrap : nullptr;
}

const ScriptObject* ScriptAdaptors::ScriptObjectOf(const Engine::ObjectValue& object) const
{
    // The match is on the exact proxy type, which makes the cast from the untyped pointer valid.
    // The result is owned by the proxy, so it must not outlive it.
    const auto found = mProxyTypes.find(object.type);
    return found != mProxyTypes.end() ? found->second(object.pointer.get()) : nullptr;
}
