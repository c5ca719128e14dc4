/*
 * Runs game scripts in a restricted Lua interpreter. Creation has two steps: the constructor
 * starts the raw state, then the sandbox is opened by filling a new globals table from an
 * allow-list, adding the bindings and keeping the prelude's helpers in the registry. A call from
 * C++ fills a frame on the C++ stack, and a trampoline under lua_pcall converts the arguments,
 * calls the function and converts the result. The allocator and the count hook charge memory and
 * instructions to the owning object, which code holding a raw state finds again through the
 * registry.
 */
#include "assets/hotfix/lua_state.h"

#include "assets/hotfix/lua_prelude.h"
#include "assets/hotfix/script_adaptor.h"
#include "assets/hotfix/script_object.h"
#include "core/debug.h"

#include <lua.hpp>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Instructions between two runs of the count hook. The budget is charged in steps of this size, so
// a smaller value stops a runaway call sooner but interrupts scripts more often.
constexpr int kHookInterval = 1000;
// Registry keys. Scripts get no debug library, so they have no direct way to the registry and
// cannot replace what is stored under these names.
constexpr const char* kSelfKey = "skyvault.state";
constexpr const char* kClassesKey = "skyvault.classes";
constexpr const char* kFindKey = "skyvault.find";
constexpr const char* kNativeBaseKey = "skyvault.nativeBase";

// Everything else the standard libraries offer stays out: files, processes, the debug library, native modules
// and chunk loading.
constexpr std::array kAllowedBase = {"assert",       "error",    "getmetatable", "ipairs", "next",   "pairs",
                                     "pcall",        "rawequal", "rawget",       "rawlen", "rawset", "select",
                                     "setmetatable", "tonumber", "tostring",     "type",   "xpcall", "_VERSION"};

// Message handler for lua_pcall. It runs before the stack unwinds, which is why the traceback can
// still show where the error happened. Error values that are not strings are turned into text
// first, and level 1 leaves this handler out of the trace.
int Traceback(lua_State* lua)
{
    const char* message = lua_tostring(lua, 1);
    if (message == nullptr) {
        message = luaL_tolstring(lua, 1, nullptr);
    }
    luaL_traceback(lua, lua, message, 1);
    return 1;
}

int Print(lua_State* lua)
{
    std::string line;
    const int count = lua_gettop(lua);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            line += '\t';
        }
        // luaL_tolstring honours __tostring and pushes its result, so that copy is popped in each
        // round to keep index i and the stack height right.
        line += luaL_tolstring(lua, i, nullptr);
        lua_pop(lua, 1);
    }
    Debug::Log(line);
    return 0;
}

// An error outside any protected call (the host pushing a name while memory is exhausted) would abort the process;
// the interpreter has reset its stack by now, so it is thrown to the host's caller instead.
int Panic(lua_State* lua)
{
    const char* message = lua_tostring(lua, -1);
    throw ScriptError(message != nullptr ? message : "script error outside a call");
}

// Turns a failed load or call into a ScriptError. The message is copied before the pop, because
// its text belongs to the Lua string on the stack.
void CheckStatus(lua_State* lua, int status)
{
    if (status == LUA_OK) {
        return;
    }
    std::string message = lua_tostring(lua, -1) != nullptr ? lua_tostring(lua, -1) : "script error";
    lua_pop(lua, 1);
    throw ScriptError(message);
}

} // namespace

std::shared_ptr<LuaState> LuaState::Create(LuaLimits limits)
{
    // The sandbox is opened once a shared_ptr owns the state: reading a script function or object
    // calls shared_from_this, which needs an owner. If opening throws, the destructor closes the
    // interpreter.
    std::shared_ptr<LuaState> state(new LuaState(limits));
    state->OpenSandbox();
    return state;
}

LuaState::LuaState(LuaLimits limits) : mLimits(limits)
{
    // Allocate is already called during lua_newstate, so the limits and the memory counter must be
    // initialised before this body runs.
    mLua = lua_newstate(&LuaState::Allocate, this);
    if (mLua == nullptr) {
        throw ScriptError("the interpreter could not start");
    }
}

LuaState::~LuaState()
{
    // Closing runs the remaining finalizers and frees the blocks through Allocate, which still
    // updates the counter; the members outlive the destructor's body.
    lua_close(mLua);
}

// Works from a coroutine's state too, since coroutines share the registry of their interpreter.
// The self key must be set before anything calls this.
LuaState& LuaState::From(lua_State* lua)
{
    lua_getfield(lua, LUA_REGISTRYINDEX, kSelfKey);
    auto* self = static_cast<LuaState*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return *self;
}

void* LuaState::Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* state = static_cast<LuaState*>(self);
    // For a new block Lua passes a type tag in oldSize, not a size, so it must not be counted as
    // memory held.
    const std::size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        state->mMemoryInUse -= held;
        return nullptr;
    }
    // Growth alone is refused, because Lua expects that a block can shrink. With 100 bytes in use,
    // growing a block from 40 to 60 is checked as 100 - 40 + 60 = 120 against the limit. Returning
    // null makes Lua collect garbage and retry, then raise a memory error.
    if (newSize > held && state->mMemoryInUse - held + newSize > state->mLimits.memoryBytes) {
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved != nullptr) {
        state->mMemoryInUse = state->mMemoryInUse - held + newSize;
    }
    return moved;
}

void LuaState::CountHook(lua_State* lua, lua_Debug* /*debug*/)
{
    LuaState& state = From(lua);
    state.mInstructionsLeft -= kHookInterval;
    // With the default budget of 20,000,000 and steps of 1000, the 20,000th hook brings the
    // counter to 0 and the next one to -1000, which raises the error.
    if (state.mInstructionsLeft < 0) {
        luaL_error(lua, "the call ran out of its instruction budget");
    }
}

int LuaState::AfterProtected(lua_State* lua, int /*status*/, lua_KContext /*context*/)
{
    // A script may catch errors, but not the end of its budget: otherwise a loop around pcall never ends.
    if (From(lua).mInstructionsLeft < 0) {
        return luaL_error(lua, "the call ran out of its instruction budget");
    }
    return lua_gettop(lua);
}

// Stands in for pcall, xpcall and coroutine.resume, with the original function as its upvalue. It
// puts that function below the arguments, calls it and passes on its results. The continuation
// lets a script yield inside a pcall; after such a yield Lua resumes in AfterProtected instead of
// here.
int LuaState::Protected(lua_State* lua)
{
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_callk(lua, lua_gettop(lua) - 1, LUA_MULTRET, 0, &LuaState::AfterProtected);
    return AfterProtected(lua, LUA_OK, 0);
}

void LuaState::OpenSandbox()
{
    lua_atpanic(mLua, Panic);
    lua_pushlightuserdata(mLua, this);
    lua_setfield(mLua, LUA_REGISTRYINDEX, kSelfKey);

    const std::array<std::pair<const char*, lua_CFunction>, 6> libraries = {{{LUA_GNAME, luaopen_base},
                                                                             {LUA_COLIBNAME, luaopen_coroutine},
                                                                             {LUA_TABLIBNAME, luaopen_table},
                                                                             {LUA_STRLIBNAME, luaopen_string},
                                                                             {LUA_MATHLIBNAME, luaopen_math},
                                                                             {LUA_UTF8LIBNAME, luaopen_utf8}}};
    for (const auto& [name, open] : libraries) {
        luaL_requiref(mLua, name, open, 1);
        lua_pop(mLua, 1);
    }
    // The loaded-modules table that luaL_requiref fills would hand the libraries back by another road.
    lua_pushnil(mLua);
    lua_setfield(mLua, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);

    // The replacement globals table. Names are copied from the full one, which stops being the
    // globals table when this one is stored in its place below.
    lua_newtable(mLua);
    for (const char* name : kAllowedBase) {
        lua_getglobal(mLua, name);
        lua_setfield(mLua, -2, name);
    }
    for (const char* name : {LUA_COLIBNAME, LUA_TABLIBNAME, LUA_STRLIBNAME, LUA_MATHLIBNAME, LUA_UTF8LIBNAME}) {
        lua_getglobal(mLua, name);
        lua_setfield(mLua, -2, name);
    }
    // string.dump would hand out precompiled code. String values find their methods in this same
    // table, so removing it here also removes it from method calls on strings.
    lua_getfield(mLua, -1, LUA_STRLIBNAME);
    lua_pushnil(mLua);
    lua_setfield(mLua, -2, "dump");
    lua_pop(mLua, 1);
    lua_pushcfunction(mLua, Print);
    lua_setfield(mLua, -2, "print");
    for (const char* name : {"pcall", "xpcall"}) {
        lua_getfield(mLua, -1, name);
        lua_pushcclosure(mLua, &LuaState::Protected, 1);
        lua_setfield(mLua, -2, name);
    }
    // resume catches errors as pcall does, so it gets the same budget check.
    lua_getfield(mLua, -1, LUA_COLIBNAME);
    lua_getfield(mLua, -1, "resume");
    lua_pushcclosure(mLua, &LuaState::Protected, 1);
    lua_setfield(mLua, -2, "resume");
    lua_pop(mLua, 1);
    lua_pushvalue(mLua, -1);
    lua_setfield(mLua, -2, "_G");
    // Installs the new table as the globals and pops it. The bindings and the prelude must come
    // after this point, since they would otherwise define or look up globals in the old table.
    lua_rawseti(mLua, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);

    LuaValues::OpenBindings(mLua);

    mInstructionsLeft = mLimits.instructionsPerCall;
    CheckStatus(mLua, luaL_loadbufferx(mLua, kLuaPrelude.data(), kLuaPrelude.size(), "=prelude", "t"));
    CheckStatus(mLua, lua_pcall(mLua, 0, 1, 0));
    // The prelude returns a table of helpers. They go into the registry, where the look-ups below
    // find them without passing through script globals.
    lua_getfield(mLua, -1, "classes");
    lua_setfield(mLua, LUA_REGISTRYINDEX, kClassesKey);
    lua_getfield(mLua, -1, "find");
    lua_setfield(mLua, LUA_REGISTRYINDEX, kFindKey);
    lua_getfield(mLua, -1, "nativeBase");
    lua_setfield(mLua, LUA_REGISTRYINDEX, kNativeBaseKey);
    lua_getfield(mLua, -1, "stepper");
    mStepperRef = luaL_ref(mLua, LUA_REGISTRYINDEX);
    lua_pop(mLua, 1);
    // Installed last, so the prelude is not charged to the budget. Coroutines created later
    // inherit the hook from the state that creates them.
    lua_sethook(mLua, &LuaState::CountHook, LUA_MASKCOUNT, kHookInterval);
}

void LuaState::RunChunk(std::string_view source, std::string_view chunkName)
{
    auto keepAlive = shared_from_this();
    // The leading @ marks the name as a file name for Lua, so a chunk named "shop" reports errors
    // as "shop:12: ...".
    const std::string name = "@" + std::string(chunkName);
    // Text mode: a precompiled chunk could break the interpreter's invariants.
    CheckStatus(mLua, luaL_loadbufferx(mLua, source.data(), source.size(), name.c_str(), "t"));

    // Releases the chunk's reference even when the call throws. It is declared after keepAlive and
    // therefore destroyed before it, while the interpreter is still open.
    struct Chunk {
        LuaState& state;
        int ref;

        ~Chunk() { state.Unref(ref); }
    } chunk{*this, luaL_ref(mLua, LUA_REGISTRYINDEX)};

    CallFrame frame{chunk.ref, nullptr, {}, {}};
    ProtectedCall(frame);
}

// Body of each protected call; its one argument is the CallFrame. A C++ exception must not unwind
// through the interpreter's frames, so it is caught here and raised again as a script error once
// the handler has ended.
int LuaState::CallTrampoline(lua_State* lua)
{
    auto* frame = static_cast<CallFrame*>(lua_touserdata(lua, 1));
    std::string error;
    try {
        // Arguments are pushed and the result read in here, under the protected call, so that running out of
        // memory on the way is an ordinary script error.
        luaL_checkstack(lua, static_cast<int>(frame->args.size()) + 4, "too many arguments for a script call");
        lua_rawgeti(lua, LUA_REGISTRYINDEX, frame->functionRef);
        int count = 0;
        if (frame->instance != nullptr) {
            LuaValues::Push(lua, *frame->instance);
            ++count;
        }
        for (const Engine::Value& arg : frame->args) {
            LuaValues::Push(lua, arg);
            ++count;
        }
        lua_call(lua, count, 1);
        frame->result = LuaValues::Read(lua, -1);
        return 0;
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    return luaL_error(lua, "%s", error.c_str());
}

Engine::Value LuaState::ProtectedCall(CallFrame& frame)
{
    auto keepAlive = shared_from_this();
    // Room for the three values pushed below: the message handler, the trampoline and the frame
    // pointer.
    if (!lua_checkstack(mLua, 3)) {
        throw ScriptError("the interpreter's stack is full");
    }
    // The outermost call gets a full budget. A script that calls the game, which calls a script
    // again, arrives here with a depth above 0 and goes on spending the same budget.
    if (mCallDepth == 0) {
        mInstructionsLeft = mLimits.instructionsPerCall;
    }
    const int handler = lua_gettop(mLua) + 1;
    lua_pushcfunction(mLua, Traceback);
    lua_pushcfunction(mLua, CallTrampoline);
    lua_pushlightuserdata(mLua, &frame);
    ++mCallDepth;
    const int status = lua_pcall(mLua, 1, 0, handler);
    --mCallDepth;
    if (status != LUA_OK) {
        std::string message = lua_tostring(mLua, -1) != nullptr ? lua_tostring(mLua, -1) : "script error";
        // Drops the error and the handler, restoring the height the caller had. The message was
        // copied first because its Lua string may be collected after this.
        lua_settop(mLua, handler - 1);
        if (status == LUA_ERRMEM) {
            message = "the script ran out of memory: " + message;
        }
        // A full collection after the outermost failure frees what the broken call left behind;
        // nested failures skip it.
        if (mCallDepth == 0) {
            lua_gc(mLua, LUA_GCCOLLECT);
        }
        throw ScriptError(message);
    }
    lua_settop(mLua, handler - 1);
    return std::move(frame.result);
}

void LuaState::CollectGarbage()
{
    lua_gc(mLua, LUA_GCCOLLECT);
}

void LuaState::RefillIdleBudget() const
{
    // Look-ups run the class helper too; one after a call that spent its budget must not inherit the overdraft.
    if (mCallDepth == 0) {
        mInstructionsLeft = mLimits.instructionsPerCall;
    }
}

// Pushes exactly one value, the class table or nil for an unknown name, and returns its type; the
// caller must pop it. The raw read keeps metamethods out of the look-up.
int LuaState::PushClass(std::string_view className) const
{
    lua_getfield(mLua, LUA_REGISTRYINDEX, kClassesKey);
    lua_pushlstring(mLua, className.data(), className.size());
    const int type = lua_rawget(mLua, -2);
    lua_remove(mLua, -2);
    return type;
}

bool LuaState::HasClass(std::string_view className) const
{
    const bool found = PushClass(className) == LUA_TTABLE;
    lua_pop(mLua, 1);
    return found;
}

std::optional<ScriptMethod> LuaState::FindMethod(std::string_view className, std::string_view methodName,
                                                 int paramCount) const
{
    return FindPushed(className, methodName, [this, paramCount] {
        lua_pushinteger(mLua, paramCount);
        return 1;
    });
}

std::optional<ScriptMethod> LuaState::FindMethod(std::string_view className, std::string_view methodName,
                                                 std::span<const std::string> paramTypes) const
{
    return FindPushed(className, methodName, [this, paramTypes] {
        // For types {"int", "string"} the helper receives 2, nil and the table {"int", "string"};
        // Lua positions start at 1, hence i + 1.
        lua_pushinteger(mLua, static_cast<lua_Integer>(paramTypes.size()));
        lua_pushnil(mLua);
        lua_createtable(mLua, static_cast<int>(paramTypes.size()), 0);
        for (std::size_t i = 0; i < paramTypes.size(); ++i) {
            lua_pushlstring(mLua, paramTypes[i].data(), paramTypes[i].size());
            lua_rawseti(mLua, -2, static_cast<lua_Integer>(i) + 1);
        }
        return 3;
    });
}

// Calls the prelude's find helper with the class, the name and whatever pushSelectors adds; that
// function must return how many values it pushed. An unknown class throws std::out_of_range, while
// a known class without a match gives nullopt.
std::optional<ScriptMethod> LuaState::FindPushed(std::string_view className, std::string_view methodName,
                                                 const std::function<int()>& pushSelectors) const
{
    RefillIdleBudget();
    lua_getfield(mLua, LUA_REGISTRYINDEX, kFindKey);
    if (PushClass(className) != LUA_TTABLE) {
        lua_pop(mLua, 2);
        throw std::out_of_range("no script class " + std::string(className));
    }
    lua_pushlstring(mLua, methodName.data(), methodName.size());
    const int selectors = pushSelectors();
    CheckStatus(mLua, lua_pcall(mLua, 2 + selectors, 1, 0));
    if (!lua_istable(mLua, -1)) {
        lua_pop(mLua, 1);
        return std::nullopt;
    }
    ScriptMethod method;
    lua_getfield(mLua, -1, "static");
    method.isStatic = lua_toboolean(mLua, -1) != 0;
    lua_pop(mLua, 1);
    // Each method is referenced once for the interpreter's life, so repeated look-ups cost no registry slots.
    if (lua_getfield(mLua, -1, "ref") == LUA_TNUMBER) {
        method.functionRef = static_cast<int>(lua_tointeger(mLua, -1));
        lua_pop(mLua, 1);
    } else {
        lua_pop(mLua, 1);
        lua_getfield(mLua, -1, "fn");
        method.functionRef = luaL_ref(mLua, LUA_REGISTRYINDEX);
        // The reference is stored in the method's own table, so the next look-up takes the branch
        // above.
        lua_pushinteger(mLua, method.functionRef);
        lua_setfield(mLua, -2, "ref");
    }
    lua_pop(mLua, 1);
    return method;
}

Engine::Value LuaState::Invoke(const ScriptMethod& method, const Engine::Value& instance,
                               std::span<const Engine::Value> args)
{
    // The frame borrows the instance and the arguments, so both must live until the call returns.
    // A null instance tells the trampoline to push no self.
    CallFrame frame{method.functionRef, method.isStatic ? nullptr : &instance, args, {}};
    return ProtectedCall(frame);
}

Engine::Value LuaState::CallRef(int functionRef, std::span<const Engine::Value> args)
{
    return Invoke(ScriptMethod{functionRef, true}, Engine::Value(), args);
}

std::string LuaState::NativeBaseOf(std::string_view className) const
{
    RefillIdleBudget();
    lua_getfield(mLua, LUA_REGISTRYINDEX, kNativeBaseKey);
    // Unlike a method look-up, an unknown class is not an error here: it gives an empty string, as
    // does a class without a native base.
    if (PushClass(className) != LUA_TTABLE) {
        lua_pop(mLua, 2);
        return {};
    }
    CheckStatus(mLua, lua_pcall(mLua, 1, 1, 0));
    std::string base = lua_isstring(mLua, -1) ? lua_tostring(mLua, -1) : "";
    lua_pop(mLua, 1);
    return base;
}

Engine::Value LuaState::Instantiate(std::string_view className)
{
    auto keepAlive = shared_from_this();
    if (PushClass(className) != LUA_TTABLE) {
        lua_pop(mLua, 1);
        throw std::out_of_range("no script class " + std::string(className));
    }
    lua_newtable(mLua);
    lua_getfield(mLua, -2, "__mt");
    lua_setmetatable(mLua, -2);
    // luaL_ref pops what it stores, so a copy is pushed and the object stays on the stack.
    lua_pushvalue(mLua, -1);
    auto instance = std::make_shared<ScriptObject>(keepAlive, luaL_ref(mLua, LUA_REGISTRYINDEX));
    instance->SetClassName(std::string(className));
    lua_pop(mLua, 2);

    Engine::Value result = Engine::Value::FromObject(instance);
    // The constructor receives the script object itself, while the caller gets the proxy if the
    // class has a native base.
    Engine::Value self = result;
    if (const std::string base = NativeBaseOf(className); !base.empty()) {
        result = ScriptAdaptors::Instance().MakeProxy(base, instance);
        // The script side holds its proxy weakly: the proxy owns the script object, not the other way round.
        lua_rawgeti(mLua, LUA_REGISTRYINDEX, instance->Ref());
        LuaValues::PushWeak(mLua, result, ScriptAdaptors::Instance().RewrapOf(base));
        lua_setfield(mLua, -2, "__native");
        lua_pop(mLua, 1);
    }
    // Runs after __native is set, so that the constructor can already use the native side. A class
    // without a parameterless instance Ctor is left as it is.
    if (auto ctor = FindMethod(className, "Ctor", 0); ctor && !ctor->isStatic) {
        Invoke(*ctor, self, {});
    }
    return result;
}

void LuaState::Unref(int ref)
{
    luaL_unref(mLua, LUA_REGISTRYINDEX, ref);
}

Engine::ValueFunction LuaState::MakeStepper(const Engine::Value& function)
{
    if (!function.Is<Engine::ValueFunction>()) {
        throw ScriptError("a script routine needs a function");
    }
    // The prelude's stepper helper takes the script function and returns the step function, which
    // crosses back as an ordinary callback.
    const Engine::Value step = CallRef(mStepperRef, std::span<const Engine::Value>(&function, 1));
    return step.Get<Engine::ValueFunction>();
}
