#pragma once

namespace Skyvault {

/// Tells the core what the application decides for it: which class plays each game state, what reloads at the end
/// of the update check and how a stage ends. Installed with the types; it outlives every manager, so a stopped game
/// and each test start with it in place.
void RegisterCoreWiring();

} // namespace Skyvault
