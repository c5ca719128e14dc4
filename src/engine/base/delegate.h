#pragma once

#include "engine/base/handle.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

/// What makes two delegates the same: their target and their function. Closures and script functions supply a key
/// of their own.
struct DelegateIdentity {
    const void* target = nullptr;
    std::uint64_t targetTag = 0;
    std::array<std::byte, 16> function{};

    friend bool operator==(const DelegateIdentity&, const DelegateIdentity&) = default;
};

template <typename Signature>
class Delegate;

/// A callable with an identity, so that it can be compared and removed from a list. It holds a scene object or a
/// shared object (screen, actor) weakly and skips it once it is gone; a manager by pointer; a closure or a script
/// function strongly, equal only to its own copies.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    /// The stored call. `Alive` says whether the target still exists; `Invoke` is only called when it does.
    struct Callable {
        virtual ~Callable() = default;
        virtual bool Alive() const = 0;
        virtual R Invoke(Args... args) const = 0;
    };

    Delegate() = default;

    Delegate(std::nullptr_t) {}

    /// A member of a node or component, held weakly.
    template <typename T, typename Method>
    static Delegate Bind(Handle<T> target, Method method)
    {
        struct OnHandle final : Callable {
            Handle<T> target;
            Method method;

            OnHandle(Handle<T> t, Method m) : target(t), method(m) {}

            bool Alive() const override { return target.IsAlive(); }

            R Invoke(Args... args) const override { return ((*target).*method)(std::forward<Args>(args)...); }
        };

        const auto id = target.Id();
        return Delegate(
            std::make_shared<OnHandle>(target, method),
            MakeIdentity(reinterpret_cast<const void*>(std::uintptr_t{id.slot} + 1), id.generation, method));
    }

    /// A member of an object held by shared ownership (a screen, an actor), held weakly.
    template <typename T, typename Method>
    static Delegate Bind(const std::shared_ptr<T>& target, Method method)
    {
        struct OnShared final : Callable {
            std::weak_ptr<T> target;
            Method method;

            OnShared(const std::shared_ptr<T>& t, Method m) : target(t), method(m) {}

            bool Alive() const override { return !target.expired(); }

            R Invoke(Args... args) const override
            {
                const auto locked = target.lock();
                return ((*locked).*method)(std::forward<Args>(args)...);
            }
        };

        return Delegate(std::make_shared<OnShared>(target, method), MakeIdentity(target.get(), 0, method));
    }

    /// A member of a manager that outlives its listeners, held by pointer.
    template <typename T, typename Method>
        requires std::is_member_function_pointer_v<Method>
    static Delegate Bind(T* target, Method method)
    {
        struct OnPointer final : Callable {
            T* target;
            Method method;

            OnPointer(T* t, Method m) : target(t), method(m) {}

            bool Alive() const override { return true; }

            R Invoke(Args... args) const override { return (target->*method)(std::forward<Args>(args)...); }
        };

        return Delegate(std::make_shared<OnPointer>(target, method), MakeIdentity(target, 0, method));
    }

    /// A free or static function.
    static Delegate Bind(R (*function)(Args...))
    {
        struct OnFunction final : Callable {
            R (*function)(Args...);

            explicit OnFunction(R (*f)(Args...)) : function(f) {}

            bool Alive() const override { return true; }

            R Invoke(Args... args) const override { return function(std::forward<Args>(args)...); }
        };

        return Delegate(std::make_shared<OnFunction>(function), MakeIdentity(nullptr, 0, function));
    }

    /// A closure, held strongly; equal only to copies of this delegate.
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    static Delegate FromClosure(F&& closure)
    {
        struct OnClosure final : Callable {
            mutable std::decay_t<F> closure;

            explicit OnClosure(F&& f) : closure(std::forward<F>(f)) {}

            bool Alive() const override { return true; }

            R Invoke(Args... args) const override { return closure(std::forward<Args>(args)...); }
        };

        auto callable = std::make_shared<OnClosure>(std::forward<F>(closure));
        const void* key = callable.get();
        return Delegate(std::move(callable), DelegateIdentity{key, 0, {}});
    }

    /// A call with an identity supplied by its maker (script functions: the interpreter and the function's reference).
    static Delegate FromCallable(std::shared_ptr<const Callable> callable, DelegateIdentity identity)
    {
        return Delegate(std::move(callable), identity);
    }

    /// True when there is a call and its target still exists.
    bool IsAlive() const { return mCallable != nullptr && mCallable->Alive(); }

    explicit operator bool() const { return IsAlive(); }

    /// Calls the target; a gone target is skipped and gives a default result.
    R operator()(Args... args) const
    {
        if (!IsAlive()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return mCallable->Invoke(std::forward<Args>(args)...);
    }

    const DelegateIdentity& Identity() const { return mIdentity; }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        if (a.mCallable == nullptr || b.mCallable == nullptr) {
            return a.mCallable == b.mCallable;
        }
        return a.mIdentity == b.mIdentity;
    }

private:
    Delegate(std::shared_ptr<const Callable> callable, DelegateIdentity identity)
        : mCallable(std::move(callable)), mIdentity(identity)
    {}

    template <typename Function>
    static DelegateIdentity MakeIdentity(const void* target, std::uint64_t tag, Function function)
    {
        static_assert(sizeof(Function) <= 16, "member function pointer too large for an identity");
        DelegateIdentity identity{target, tag, {}};
        std::memcpy(identity.function.data(), &function, sizeof(Function));
        return identity;
    }

    std::shared_ptr<const Callable> mCallable;
    DelegateIdentity mIdentity;
};

} // namespace Engine
