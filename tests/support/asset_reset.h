#pragma once

#include <cstdint>
#include <string>

// What fixtures that load assets share: a sound small enough to write.
namespace Testing {

/// A WAV file of `samples` silent 16-bit mono samples at 22050 Hz.
std::string SilentWave(std::uint32_t samples);

} // namespace Testing
