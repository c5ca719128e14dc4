#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the game's tween engine, its components, groups and tweeners, and the game's button.
void RegisterUiTweenTypes(Engine::TypeRegistry& types);
