#pragma once

namespace Engine {
class TypeRegistry;
}

/// Describes the skill-event node classes, so that script-event tree files can name them.
void RegisterSkillEventNodeTypes(Engine::TypeRegistry& types);
