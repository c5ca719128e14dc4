/*
 * Hands each routine to the persistent host, found or made on demand.
 */
#include "core/global/routine_runner.h"

namespace Hearth {

Engine::RoutineId RoutineRunner::Run(Engine::Routine routine, std::string_view name)
{
    return Instance().StartRoutine(std::move(routine), name);
}

} // namespace Hearth
