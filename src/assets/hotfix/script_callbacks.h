#pragma once

#include "core/event/event_manager.h"
#include "engine/base/delegate.h"
#include "engine/base/object.h"
#include "engine/base/type_registry.h"
#include "engine/base/value.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

/// Turns a callback handed over by a script (a `ValueFunction`) into a callback of a named game type. The result
/// keeps the script function's identity, so the listener it makes is removed by the same function. A script
/// failure inside it reaches the game code that called it.
namespace ScriptCallbacks {

/// The bus's listener type: the script receives the event's arguments as one array (none for no arguments).
inline EventManager::EventDelegate ToEventDelegate(const Engine::ValueFunction& function)
{
    struct Listener final : EventManager::EventDelegate::Callable {
        Engine::ValueFunction function;

        explicit Listener(Engine::ValueFunction f) : function(std::move(f)) {}

        bool Alive() const override { return function.IsAlive(); }

        void Invoke(const EventManager::EventArgs* args) const override
        {
            const Engine::ValueList passed{args != nullptr ? Engine::Value(*args) : Engine::Value()};
            function(passed);
        }
    };

    if (!function.IsAlive()) {
        throw std::invalid_argument("a listener needs a function");
    }
    return EventManager::EventDelegate::FromCallable(std::make_shared<Listener>(function), function.Identity());
}

/// One argument of a game call as the script receives it: a node or component as itself (by handle), a registered
/// record as a map of its fields (a copy: the script may keep it), a pointer as what it points to or none.
template <typename T>
Engine::Value ArgumentValue(T& argument)
{
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_pointer_v<Plain>) {
        return argument != nullptr ? ArgumentValue(*argument) : Engine::Value();
    } else if constexpr (std::is_base_of_v<Engine::Object, Plain>) {
        return Engine::Value(Engine::Handle<Plain>(const_cast<Plain*>(&argument)));
    } else {
        return Engine::ValueCodec<Plain>::ToValue(argument);
    }
}

/// The script function a game call was handed; anything else is refused with `BadValueAccess` naming `call`.
inline Engine::ValueFunction RequireFunction(const Engine::Value& handler, std::string_view call)
{
    const auto function = handler.TryGet<Engine::ValueFunction>();
    if (!function) {
        throw Engine::BadValueAccess(std::string(call) + " takes a function, given " +
                                     Engine::Value::KindName(handler.GetKind()));
    }
    return *function;
}

/// A listener of a game signal or handler list (`Delegate<void(Args...)>`), for a script function handed over as
/// a value: none gives an empty listener, which the lists ignore; anything else but a function is refused with
/// `BadValueAccess` naming `call`. Adding the same function twice is adding the same listener.
template <typename... Args>
Engine::Delegate<void(Args...)> ToListener(const Engine::Value& handler, std::string_view call)
{
    using Listener = Engine::Delegate<void(Args...)>;
    if (handler.IsNone()) {
        return {};
    }
    const Engine::ValueFunction function = RequireFunction(handler, call);

    struct Call final : Listener::Callable {
        Engine::ValueFunction function;

        explicit Call(Engine::ValueFunction f) : function(std::move(f)) {}

        bool Alive() const override { return function.IsAlive(); }

        void Invoke(Args... args) const override { function(Engine::ValueList{ArgumentValue(args)...}); }
    };

    return Listener::FromCallable(std::make_shared<Call>(function), function.Identity());
}

/// A plain callback (`std::function<void(Args...)>`) for a script function handed over as a value: none gives an
/// empty callback; anything else but a function is refused with `BadValueAccess` naming `call`.
template <typename... Args>
std::function<void(Args...)> ToCallback(const Engine::Value& handler, std::string_view call)
{
    if (handler.IsNone()) {
        return {};
    }
    const Engine::ValueFunction function = RequireFunction(handler, call);
    return [function](Args... args) { function(Engine::ValueList{ArgumentValue(args)...}); };
}

/// A handler of one received record, the shape of the dispatcher's message handlers (`void(Record&)`). The script
/// receives its own copy of the record as an object: what it keeps of it stays valid after the delivery. A script
/// failure reaches the caller; a function of a module that is gone is skipped.
template <typename Record>
std::function<void(Record&)> ToRecordHandler(const Engine::ValueFunction& function)
{
    if (!function.IsAlive()) {
        throw std::invalid_argument("a handler needs a function");
    }
    return [function](Record& record) {
        function(Engine::ValueList{Engine::Value::FromObject(std::make_shared<Record>(record))});
    };
}

/// A comparison for sorting: negative, zero or positive as the script answers. A non-integer answer throws.
template <typename T>
auto ToComparison(const Engine::ValueFunction& function)
{
    return [function](const T& x, const T& y) {
        const Engine::Value answer = function(Engine::ValueList{x, y});
        return answer.Get<std::int32_t>();
    };
}

} // namespace ScriptCallbacks
