#pragma once

#include "core/event/event_manager.h"
#include "engine/base/delegate.h"
#include "engine/base/value.h"

#include <memory>
#include <stdexcept>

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
