/*
 * Publishes the names through which a hot-fix module's scripts reach the game: the jump bridge,
 * the jump codes and the event bus, followed by the stream types. The script-facing functions are
 * static wrappers that fetch the C++ singleton at the time of the call, so a `CodeJump` that was
 * destroyed and made again is picked up without a new registration. Script functions become bus
 * listeners under their own identity, which is what ties a later removal to the earlier add.
 */
#include "assets/hotfix/register_types.h"

#include "assets/hotfix/code_jump.h"
#include "assets/hotfix/script_streams.h"
#include "core/debug.h"
#include "core/event/event_manager.h"
#include "engine/base/type_registry.h"

#include <memory>
#include <utility>

namespace {

/// The script name "CodeJump": the module caches and opens jumps through the same bridge as the game.
struct CodeJumpScript {};

// The first use of `CodeJump::Instance()` fetches the module's own jump object, so that the
// request goes from script to game and back into the script. The result is true whenever the call
// returns; it does not carry the module's answer.
bool Jump(e_type_System jumpType, Engine::Value parameters, Engine::Value callback)
{
    return CodeJump::Instance().Jump(jumpType, parameters, callback);
}

bool CacheBattleJumpCode(e_type_System code)
{
    return CodeJump::Instance().CacheBattleJumpCode(code);
}

void CacheBattleJumpCodeData(e_type_System jumpType, Engine::Value parameters, Engine::Value callback)
{
    CodeJump::Instance().CacheBattleJumpCodeData(jumpType, parameters, callback);
}

void OpenPreJumpCodeData()
{
    CodeJump::Instance().OpenPreJumpCodeData();
}

void CleanData()
{
    CodeJump::Instance().CleanData();
}

/// The script name "EventManager": the module hears and raises the game's events, as the map's click triggers
/// expect of it.
struct EventManagerScript {};

/// A script function as a listener whose identity is the function's own, so that removing the same function finds
/// it again.
EventManager::EventDelegate ScriptListener(const Engine::ValueFunction& function)
{
    // Spreads the event's arguments over the function's parameters: an event raised with the list
    // {7, "a"} calls function(7, "a"). `ScriptCallbacks::ToEventDelegate` differs, as it passes
    // the whole list as one array.
    struct ScriptCall final : EventManager::EventDelegate::Callable {
        Engine::ValueFunction function;

        explicit ScriptCall(Engine::ValueFunction f) : function(std::move(f)) {}

        bool Alive() const override { return function.IsAlive(); }

        void Invoke(const EventManager::EventArgs* args) const override
        {
            // An event without arguments arrives as a null pointer and becomes a call with an
            // empty list.
            function(args != nullptr ? *args : Engine::ValueList{});
        }
    };

    // Each call makes a new `ScriptCall`, so the object's address could not match an earlier
    // listener; the identity passed here does that.
    return EventManager::EventDelegate::FromCallable(std::make_shared<ScriptCall>(function), function.Identity());
}

void AddScriptEventListener(std::int32_t eventId, const Engine::Value& handler)
{
    // A handler that is not a function is logged and dropped, so the script goes on and the bus
    // stays unchanged.
    const auto function = handler.TryGet<Engine::ValueFunction>();
    if (!function) {
        Debug::LogError("EventManager.AddEventListener() ERROR, the handler of event {} is not a function", eventId);
        return;
    }
    EventManager::Instance().AddEventListener(eventId, ScriptListener(*function));
}

void RemoveScriptEventListener(std::int32_t eventId, const Engine::Value& handler)
{
    // Unlike adding, removing something that is not a function does nothing and logs nothing.
    if (const auto function = handler.TryGet<Engine::ValueFunction>()) {
        EventManager::Instance().RemoveEventListener(eventId, ScriptListener(*function));
    }
}

/// The arguments are the list's elements, in order; anything but a list raises the event without arguments.
void NotifyScriptEvent(std::int32_t eventId, const Engine::Value& args)
{
    // A bare value is not wrapped into a list: the number 5 reaches the listeners as no arguments,
    // while the list {5} reaches them as one.
    const Engine::ValueList* list = args.List();
    EventManager::Instance().NotifyEvent(eventId, list != nullptr ? *list : Engine::ValueList{});
}

} // namespace

void RegisterHotfixTypes(Engine::TypeRegistry& types)
{
    types.Add<CodeJumpScript>("CodeJump")
        .StaticMethod("Jump", &Jump)
        .StaticMethod("CacheBattleJumpCode", &CacheBattleJumpCode)
        .StaticMethod("CacheBattleJumpCodeData", &CacheBattleJumpCodeData)
        .StaticMethod("OpenPreJumpCodeData", &OpenPreJumpCodeData)
        .StaticMethod("CleanData", &CleanData);
    // The strings are the names scripts write, so changing one breaks the scripts that use it even
    // when the enumerator stays the same.
    types.AddEnum<e_type_System>("e_type_System")
        .Value("none", e_type_System::none)
        .Value("main", e_type_System::main)
        .Value("playerInfo", e_type_System::playerInfo)
        .Value("heroCardMain", e_type_System::heroCardMain)
        .Value("heroDetail", e_type_System::heroDetail)
        .Value("heroEquip", e_type_System::heroEquip)
        .Value("heroUpLevel", e_type_System::heroUpLevel)
        .Value("heroUpStar", e_type_System::heroUpStar)
        .Value("heroAwake", e_type_System::heroAwake)
        .Value("shop", e_type_System::shop)
        .Value("EnteryPanel", e_type_System::EnteryPanel)
        .Value("Chapter", e_type_System::Chapter)
        .Value("ChapterComment", e_type_System::ChapterComment)
        .Value("EquipDup", e_type_System::EquipDup)
        .Value("HeroRecruit", e_type_System::HeroRecruit)
        .Value("ItemInfoDetial", e_type_System::ItemInfoDetial)
        .Value("EndlessMode", e_type_System::EndlessMode)
        .Value("Mail", e_type_System::Mail);
    types.Add<EventManagerScript>("EventManager")
        .SingletonAccessor("Instance")
        .StaticMethod("AddEventListener", &AddScriptEventListener)
        .StaticMethod("RemoveEventListener", &RemoveScriptEventListener)
        .StaticMethod("NotifyEvent", &NotifyScriptEvent);
    RegisterScriptStreamTypes(types);
}
