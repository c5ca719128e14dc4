#include "assets/register_types.h"

#include "assets/material_restore.h"
#include "engine/base/type_registry.h"

namespace Hearth::AssetManager {

void RegisterTypes(Engine::TypeRegistry& types)
{
    types.Add<MaterialRestore, Engine::Component>("MaterialRestore");
}

} // namespace Hearth::AssetManager
