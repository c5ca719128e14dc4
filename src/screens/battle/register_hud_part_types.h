#pragma once

namespace Engine {
class TypeRegistry;
}

/// The battle HUD's numbers, bars, captions, buff rows, boss panel and small widgets.
void RegisterHudPartTypes(Engine::TypeRegistry& types);
