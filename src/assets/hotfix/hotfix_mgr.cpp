#include "assets/hotfix/hotfix_mgr.h"

#include "assets/hotfix/code_jump.h"
#include "assets/hotfix/data_mgr.h"
#include "assets/hotfix/module_signature.h"
#include "assets/hotfix/script_message.h"
#include "core/debug.h"
#include "core/state/state_transform.h"

HotfixMgr::HotfixMgr()
{
    // Made first, the adaptors go after the host, whose unloading may still hand proxies to the module.
    ScriptAdaptors::Instance();
}

HotfixMgr::~HotfixMgr()
{
    UnLoad();
}

std::string HotfixMgr::ReadModule()
{
    const std::string signaturePath = std::string(kModuleFile) + std::string(kSignatureSuffix);
    if (sSource.readUpdate) {
        if (auto update = sSource.readUpdate(kModuleFile)) {
            const auto signature = sSource.readUpdate(signaturePath);
            if (signature && ModuleSignature::Verify(*update, *signature, mPublicKeyHex)) {
                return *std::move(update);
            }
            // The update's list and its digests arrive by the same road as the module, so only the signature
            // tells a module we published from one somebody else put there.
            Debug::LogError(fmt::format(
                "The downloaded hot-fix module {} is not validly signed; the packaged one runs instead", kModuleFile));
        }
    }
    if (sSource.readPackaged) {
        if (auto packaged = sSource.readPackaged(kModuleFile)) {
            return *std::move(packaged);
        }
    }
    throw std::invalid_argument("no hot-fix module " + std::string(kModuleFile));
}

std::optional<std::string> HotfixMgr::ReadSymbols() const
{
    if (sSource.readUpdate) {
        if (auto update = sSource.readUpdate(kSymbolFile)) {
            return update;
        }
    }
    if (sSource.readPackaged) {
        return sSource.readPackaged(kSymbolFile);
    }
    return std::nullopt;
}

void HotfixMgr::Init()
{
    UnLoad();
    Debug::LogWarning(fmt::format("HotfixMgr Init dll = {}", kModuleFile));
    mState = LuaState::Create(mLimits);
    const std::string module = ReadModule();
    std::optional<std::string> symbols = ReadSymbols();
    if (symbols && !symbols->empty()) {
        Debug::Log("Load Dll with pdb");
        mSymbols = *std::move(symbols);
    } else {
        Debug::Log("Load Dll no pdb");
    }
    // Before the module runs: its top level may already make objects of classes that extend game types.
    RegisterAdapter();
    mState->RunChunk(module, kModuleFile);
    // The module's debugging service would listen on port 56000; this host has none, so no port opens.
}

void HotfixMgr::RegisterAdapter()
{
    ScriptAdaptors& adaptors = ScriptAdaptors::Instance();
    if (sScreenAdaptor != nullptr) {
        sScreenAdaptor(adaptors);
    }
    Adapt_IMessage::Register(adaptors);
    // Script coroutines need no adaptor of their own: every interpreter steps them (`ScriptRoutine`).
}

void HotfixMgr::UnLoad()
{
    CodeJump::Destroy();
    DataMgr::Destroy();
    if (mState != nullptr) {
        // Script values that went out of use but are not yet collected may hold game objects (a stage and its
        // screens) that hold script objects, and so this interpreter: collected later they never are.
        mState->CollectGarbage();
    }
    mState.reset();
    mSymbols.clear();
}

void HotfixMgr::CallStart()
{
    CallStatciMethod("HotfixMain", "Start", 0, nullptr);
}

void HotfixMgr::TestUnload()
{
    UnLoad();
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_CHECK,
                                                      Hearth::StateTransform::TransformType::FadeInOut, true, nullptr);
}

Engine::Value HotfixMgr::CallMethod(std::string_view typeName, std::string_view methodName, int paramCount,
                                    const Engine::Value& instance, const Engine::ValueList* args)
{
    if (mState == nullptr) {
        throw std::out_of_range("no hot-fix module is loaded");
    }
    // Held for the call: a reload started by the script itself must not close the interpreter under it.
    const std::shared_ptr<LuaState> state = mState;
    const auto method = state->FindMethod(typeName, methodName, paramCount);
    if (!method) {
        Debug::LogError(fmt::format("CallHotfixMethod : {}.{},ParmCnt :{} Faild ,Method == null", typeName, methodName,
                                    paramCount));
        return {};
    }
    const std::span<const Engine::Value> arguments =
        args != nullptr ? std::span<const Engine::Value>(*args) : std::span<const Engine::Value>();
    return state->Invoke(*method, instance, arguments);
}

void HotfixMgr::CollectGarbage()
{
    if (mState != nullptr) {
        mState->CollectGarbage();
    }
}

bool HotfixMgr::GetType(std::string_view typeName) const
{
    return mState != nullptr && mState->HasClass(typeName);
}

Engine::Value HotfixMgr::CreateValue(std::string_view typeName)
{
    if (mState == nullptr) {
        throw std::out_of_range("no hot-fix module is loaded");
    }
    const std::shared_ptr<LuaState> state = mState;
    return state->Instantiate(typeName);
}
