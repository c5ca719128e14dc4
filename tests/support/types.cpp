/*
 * Registers the program's types on the first call; the static local makes later calls do nothing.
 */
#include "support/types.h"

#include "app/register_types.h"
#include "engine/base/type_registry.h"

namespace Testing {

void EnsureTypesRegistered()
{
    static const bool registered = [] {
        Skyvault::RegisterTypes(Engine::TypeRegistry::Instance());
        return true;
    }();
    (void)registered;
}

} // namespace Testing
