#pragma once

#include "assets/hotfix/lua_state.h"
#include "engine/base/value.h"

#include <memory>
#include <string>

/// An object of a script class as the game holds it. It shares ownership of its interpreter, so it stays usable
/// after a reload has put a new interpreter in place.
class ScriptObject {
public:
    ScriptObject(std::shared_ptr<LuaState> state, int ref) : mState(std::move(state)), mRef(ref) {}

    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;

    ~ScriptObject() { mState->Unref(mRef); }

    const std::shared_ptr<LuaState>& State() const { return mState; }

    int Ref() const { return mRef; }

    /// The full name of its script class.
    const std::string& ClassName() const { return mClassName; }

    void SetClassName(std::string name) { mClassName = std::move(name); }

private:
    std::shared_ptr<LuaState> mState;
    int mRef;
    std::string mClassName;
};

/// Pushes and reads values across the interpreter's border (used by the bindings; `Raw` states only).
namespace LuaValues {

/// Wraps a script function as a game callback. The same function of the same interpreter always gives the same
/// identity, so a listener added with it is removed with it.
Engine::ValueFunction MakeScriptFunction(std::shared_ptr<LuaState> state, int ref, const void* function);

void Push(lua_State* lua, const Engine::Value& value);
/// Pushes a proxy object that the script side must not keep alive (see `ScriptAdaptors`).
void PushWeak(lua_State* lua, const Engine::Value& value, Engine::Value (*rewrap)(std::shared_ptr<void>));
Engine::Value Read(lua_State* lua, int index);

/// Installs the bindings of registered types, enumerations and messages into a fresh interpreter.
void OpenBindings(lua_State* lua);

} // namespace LuaValues
