#pragma once

namespace Engine {
class TypeRegistry;
}

/// The application core's classes as the script module calls them: the log, parameter bags, the bit, number and
/// text helpers, the typed parse, the game clock, the settings values, the state machine and the layers.
void RegisterCoreTypes(Engine::TypeRegistry& types);
