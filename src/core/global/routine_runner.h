#pragma once

#include "core/global/singleton.h"
#include "engine/base/routine.h"

namespace Hearth {

/// The host of routines for code without a scene component of its own, or that must outlive scene loads: a
/// persistent node named "RoutineRunner", made on first use.
class RoutineRunner : public SingletonBehaviour<RoutineRunner> {
public:
    static constexpr const char* kObjectName = "RoutineRunner";

    /// Starts the routine on the host; its id, or 0 when it ended at once or could not start.
    static Engine::RoutineId Run(Engine::Routine routine, std::string_view name = {});
};

} // namespace Hearth
