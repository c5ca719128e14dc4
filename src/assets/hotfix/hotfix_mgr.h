#pragma once

#include "assets/hotfix/lua_state.h"
#include "core/global/singleton.h"
#include "engine/base/type_registry.h"
#include "engine/base/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

class ScriptAdaptors;

/// Hosts the hot-fix module: loads it into a fresh sandboxed interpreter, runs its start entry and lets the game
/// call script methods and create objects by class name. Main thread only. Going, it unloads the module.
class HotfixMgr : public Singleton<HotfixMgr> {
public:
    /// The module's folder and file among the data files.
    static constexpr std::string_view HotFixDllPath = "Data/HotfixCode/";
    static constexpr std::string_view dllName = "Hotfix_dll.bytes";
    static constexpr std::string_view kModuleFile = "Data/HotfixCode/Hotfix_dll.bytes";
    static_assert(kModuleFile.substr(0, HotFixDllPath.size()) == HotFixDllPath &&
                  kModuleFile.substr(HotFixDllPath.size()) == dllName);
    /// The module's symbol data beside it, read from the same two places; kept with the module, never run.
    static constexpr std::string_view pdbName = "Hotfix_pdb.bytes";
    static constexpr std::string_view kSymbolFile = "Data/HotfixCode/Hotfix_pdb.bytes";
    static_assert(kSymbolFile.substr(0, HotFixDllPath.size()) == HotFixDllPath &&
                  kSymbolFile.substr(HotFixDllPath.size()) == pdbName);
    /// The packer writes the module's signature beside it under this suffix.
    static constexpr std::string_view kSignatureSuffix = ".sig";

    /// Where module bytes come from: the update folder's copy (deciphered) and the packaged resource. Each answers
    /// the bytes of a data-file name, or nothing when it has no such file.
    struct ModuleSource {
        std::function<std::optional<std::string>(std::string_view)> readUpdate;
        std::function<std::optional<std::string>(std::string_view)> readPackaged;
    };

    ~HotfixMgr();

    /// The application installs the data-file reader's two roads here; without a source nothing is read. Like the
    /// screen adaptor below, the source is the application's wiring and outlives every host.
    static void SetModuleSource(ModuleSource source) { sSource = std::move(source); }

    /// The public key (64 hexadecimal digits) that a downloaded module's signature must verify against; it comes
    /// from the setup file. Without one, no downloaded module runs.
    void SetPublicKey(std::string publicKeyHex) { mPublicKeyHex = std::move(publicKeyHex); }

    void SetLimits(LuaLimits limits) { mLimits = limits; }

    /// Registers the adaptor that lets script classes be screens. The screen framework sits above this host, so it
    /// installs its registration here; each module load runs it first, before the message adaptor. It is installed
    /// once, with the types.
    using AdaptorRegistration = void (*)(ScriptAdaptors&);

    /// Returns the registration it replaces.
    static AdaptorRegistration SetScreenAdaptor(AdaptorRegistration registration)
    {
        return std::exchange(sScreenAdaptor, registration);
    }

    /// Unloads, then loads the module into a new interpreter. A downloaded module runs only with a valid signature;
    /// otherwise the packaged one does. Logs "Load Dll with pdb" when the symbol file has bytes, else "Load Dll no
    /// pdb". No module at all throws `std::invalid_argument`; a module that fails to
    /// load throws `ScriptError`.
    void Init();

    /// Drops the interpreter (objects and callbacks of it that the game still holds keep it alive) and the bridges,
    /// so that their next use binds to the next module.
    void UnLoad();

    /// Calls the static "Start" of "HotfixMain".
    void CallStart();

    /// Unloads and moves to the update check, forced, with the fade; the check's end loads the module again.
    void TestUnload();

    /// Calls a script method by class, name and parameter count; the count alone selects. None, with an error in
    /// the log, when the class has no such method; a class that does not exist throws `std::out_of_range`; a
    /// script failure throws `ScriptError`. Nothing is cached.
    Engine::Value CallMethod(std::string_view typeName, std::string_view methodName, int paramCount,
                             const Engine::Value& instance, const Engine::ValueList* args);

    Engine::Value CallStatciMethod(std::string_view typeName, std::string_view methodName, int paramCount,
                                   const Engine::ValueList* args)
    {
        return CallMethod(typeName, methodName, paramCount, Engine::Value(), args);
    }

    /// A full collection of the module's heap; nothing without a module.
    void CollectGarbage();

    /// Whether the module defines a class of that name.
    bool GetType(std::string_view typeName) const;

    /// A registered game type made directly, else a script class instantiated (its proxy when it extends a game
    /// type). A result that is not a `T` throws `std::bad_cast`.
    template <typename T>
    std::shared_ptr<T> CreateInstance(std::string_view typeName)
    {
        const auto& registry = Engine::TypeRegistry::Instance();
        if (const Engine::TypeInfo* type = registry.Find(typeName); type != nullptr && type->CanCreate()) {
            const Engine::TypeInfo* wanted = registry.Get<T>();
            std::shared_ptr<void> created = type->CreateShared();
            if (wanted == nullptr || !type->IsA(*wanted)) {
                throw std::bad_cast();
            }
            return std::shared_ptr<T>(created, static_cast<T*>(type->UpcastTo(created.get(), *wanted)));
        }
        const Engine::Value made = CreateValue(typeName);
        if (made.IsNone()) {
            return nullptr;
        }
        if (auto typed = made.TryGet<std::shared_ptr<T>>()) {
            return *typed;
        }
        throw std::bad_cast();
    }

    /// A script class instantiated: its script object, or its proxy when it extends a game type.
    Engine::Value CreateValue(std::string_view typeName);

    /// The interpreter of the loaded module, or null.
    const std::shared_ptr<LuaState>& State() const { return mState; }

    bool IsLoaded() const { return mState != nullptr; }

    void PlayClickSound(int /*assetId*/) {}

private:
    friend class Singleton<HotfixMgr>;

    HotfixMgr();

    std::string ReadModule();
    /// The symbol bytes: the update folder's copy, else the packaged one; nothing when neither has the file.
    std::optional<std::string> ReadSymbols() const;
    /// Lets script classes extend the game types adapted at module load: screens, then messages.
    void RegisterAdapter();

    std::string mPublicKeyHex;
    LuaLimits mLimits;
    static inline ModuleSource sSource;
    static inline AdaptorRegistration sScreenAdaptor = nullptr;
    std::shared_ptr<LuaState> mState;
    /// The loaded module's symbol bytes, empty without them; dropped with the module.
    std::string mSymbols;
};
