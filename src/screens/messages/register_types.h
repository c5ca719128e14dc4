#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the message box, toast, waiting box, description tip, choice pop-up and scrolling notice screens.
void RegisterMessageScreenTypes(Engine::TypeRegistry& types);
