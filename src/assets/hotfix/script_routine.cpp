/*
 * Drives a script function step by step as a game coroutine: the value a step gives picks what to
 * wait for before the next one, and false ends the routine.
 */
#include "assets/hotfix/script_routine.h"

#include "assets/hotfix/lua_state.h"

Engine::Routine ScriptRoutine(std::shared_ptr<LuaState> state, Engine::Value function)
{
    const Engine::ValueFunction step = state->MakeStepper(function);
    for (;;) {
        const Engine::Value wait = step(Engine::ValueList{});
        if (wait == Engine::Value(false)) {
            co_return;
        }
        if (const auto seconds = wait.Number()) {
            co_await Engine::WaitSeconds{*seconds};
        } else if (wait == Engine::Value("endOfFrame")) {
            co_await Engine::EndOfFrame{};
        } else {
            co_await Engine::NextFrame{};
        }
    }
}
