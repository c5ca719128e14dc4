#pragma once

namespace Engine {
class TypeRegistry;
}

/// The player's profile, its stage and chapter progress and the slot records, as the script module reads and
/// changes them.
void RegisterPlayerTypes(Engine::TypeRegistry& types);
