#pragma once

namespace Engine {
class TypeRegistry;
}

/// The player's small screens: hero head, player info, new heroes, the opening confirmation, the new-customer row
/// and the help-text component.
void RegisterPlayerScreenTypes(Engine::TypeRegistry& types);
