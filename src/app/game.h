#pragma once

#include "engine/base/value.h"
#include "engine/scene/world.h"

#include <string_view>

namespace Skyvault {

/// The scene the game starts in: the `Main` node, a camera tagged "MainCamera" and one tagged "MainUICamera".
inline constexpr std::string_view kStartSceneName = "Start";

/// The built-in start scene, as a scene source gives it.
Engine::Value StartScene();

/// Registers the types, serves scenes from `source` (the start scene is built in unless the source has its own),
/// and loads the start scene. The first `World::RunFrame` then starts the game. False when the start scene does not
/// load.
bool StartGame(Engine::World::SceneSource source);

/// The process's exit code: 1 after a failed start.
int ExitCode();

/// Tears the game down in a fixed order: the world and its components, the engine's process-wide state, the asset
/// layer's values, every manager (the last made first), the connections `StartGame` made, then the static values.
/// It is also the one reset between tests, which set what they need after it; what is described once for the
/// process (the types, and what the core leaves to the application) stays.
void StopGame();

} // namespace Skyvault
