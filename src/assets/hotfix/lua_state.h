#pragma once

#include "engine/base/value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct lua_State;

/// A failure inside a script: its message carries the chunk name, the line and a traceback.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What one interpreter may spend: bytes for everything it allocates, and instructions for each call from C++
/// (nested calls back into the script share the budget of the outermost one).
struct LuaLimits {
    std::size_t memoryBytes = std::size_t{64} << 20;
    std::int64_t instructionsPerCall = 20'000'000;
};

/// A method of a script class, found by name and parameter count.
struct ScriptMethod {
    int functionRef = 0;
    bool isStatic = false;
};

/// One sandboxed interpreter. Scripts see an allow-list of globals (no files, processes, debugging or native
/// libraries), load text chunks only, and every call from C++ is protected: a script error becomes a
/// `ScriptError` and never jumps over C++ frames. Shared: script objects and callbacks handed to the game keep their
/// interpreter alive, so a reload never closes one under a running call or under a screen that still uses it.
class LuaState : public std::enable_shared_from_this<LuaState> {
public:
    static std::shared_ptr<LuaState> Create(LuaLimits limits = {});

    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;
    ~LuaState();

    /// Runs a text chunk under the call budget. Precompiled chunks are refused.
    void RunChunk(std::string_view source, std::string_view chunkName);

    /// Whether a class of that full name has been declared with `Class`.
    bool HasClass(std::string_view className) const;

    /// The first declared method of that name and parameter count in the class or its script bases.
    std::optional<ScriptMethod> FindMethod(std::string_view className, std::string_view methodName,
                                           int paramCount) const;

    /// The first declared method of that name whose declared parameter types are exactly `paramTypes`.
    std::optional<ScriptMethod> FindMethod(std::string_view className, std::string_view methodName,
                                           std::span<const std::string> paramTypes) const;

    /// Calls a script method; an instance method receives `instance` as its self. Throws `ScriptError`.
    Engine::Value Invoke(const ScriptMethod& method, const Engine::Value& instance,
                         std::span<const Engine::Value> args);

    /// A new object of a script class, made by its parameterless constructor ("New" when declared).
    Engine::Value Instantiate(std::string_view className);

    /// Calls a function held by registry reference (a callback the script handed over).
    Engine::Value CallRef(int functionRef, std::span<const Engine::Value> args);

    /// A step function over a new coroutine of the script function (see `ScriptRoutine`).
    Engine::ValueFunction MakeStepper(const Engine::Value& function);

    /// The C++ base type that a script class extends, or empty.
    std::string NativeBaseOf(std::string_view className) const;

    /// Bytes the interpreter holds now.
    std::size_t MemoryInUse() const { return mMemoryInUse; }

    /// Runs a full collection cycle now, so that what scripts dropped is freed at once.
    void CollectGarbage();

    /// Releases a registry reference (callbacks and script objects drop theirs when they go).
    void Unref(int ref);

    lua_State* Raw() const { return mLua; }

    /// The interpreter that owns a raw state (bindings use it to hand out shared references).
    static LuaState& From(lua_State* lua);

private:
    explicit LuaState(LuaLimits limits);

    static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountHook(lua_State* lua, struct lua_Debug* debug);
    static int Protected(lua_State* lua);
    static int AfterProtected(lua_State* lua, int status, std::intptr_t context);
    void OpenSandbox();
    int PushClass(std::string_view className) const;
    /// Runs the class helper's look-up with the arguments after the class and reads the method it answers.
    std::optional<ScriptMethod> FindPushed(std::string_view className, std::string_view methodName,
                                           const std::function<int()>& pushSelectors) const;
    void RefillIdleBudget() const;

    struct CallFrame {
        int functionRef;
        /// The self of an instance method; null for a static one.
        const Engine::Value* instance;
        std::span<const Engine::Value> args;
        Engine::Value result;
    };

    static int CallTrampoline(lua_State* lua);
    /// Calls the frame's function under protection and the call budget; a failure throws `ScriptError`.
    Engine::Value ProtectedCall(CallFrame& frame);

    LuaLimits mLimits;
    lua_State* mLua = nullptr;
    std::size_t mMemoryInUse = 0;
    int mCallDepth = 0;
    int mStepperRef = 0;
    mutable std::int64_t mInstructionsLeft = 0;
};
