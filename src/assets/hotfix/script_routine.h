#pragma once

#include "engine/base/routine.h"
#include "engine/base/value.h"

#include <memory>

class LuaState;

/// Runs a script function as a routine of the game. Each `coroutine.yield()` waits for the next frame,
/// `coroutine.yield(seconds)` for that much game time and `coroutine.yield("endOfFrame")` for the frame's end. Each
/// step has the instruction budget of one call; a script error ends the routine and reaches the scheduler. The
/// routine keeps its interpreter alive.
Engine::Routine ScriptRoutine(std::shared_ptr<LuaState> state, Engine::Value function);
