#pragma once

namespace Testing {

/// Registers every folder's types with the process's type registry, once.
void EnsureTypesRegistered();

} // namespace Testing
