#pragma once

#include "engine/base/routine.h"

#include <string>

namespace Hearth {

/// Loads a scene by name in the "finished loads" step of the next frame, replacing every scene but the persistent
/// one. The operation fails when the engine refuses the scene (unknown or malformed).
Engine::AsyncOperation LoadSceneAsync(std::string name);

} // namespace Hearth
