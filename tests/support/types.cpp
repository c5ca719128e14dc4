#include "support/types.h"

#include "engine/base/type_registry.h"
#include "engine/scene/register_types.h"

namespace Testing {

void EnsureTypesRegistered()
{
    static const bool registered = [] {
        Engine::RegisterSceneTypes(Engine::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
}

} // namespace Testing
