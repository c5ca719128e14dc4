#pragma once

#include <cstdint>
#include <string>

// What fixtures that load assets share: the asset layer as a new process finds it, and a sound small enough to write.
namespace Testing {

/// Empties the asset layer's pools, bundles, resources, caches, catalogue, file paths and path roots, and switches
/// the packed files' encryption off.
void ResetAssets();

/// A WAV file of `samples` silent 16-bit mono samples at 22050 Hz.
std::string SilentWave(std::uint32_t samples);

} // namespace Testing
