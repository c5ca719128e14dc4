#pragma once

// Sources and buffers on the current OpenAL output, counted so that closing the output frees them first.

#include <cstdint>

namespace Engine::OpenAlObjects {

/// A new source, or 0 when the output is silent or out of sources.
std::uint32_t NewSource();
/// A new buffer, or 0 when the output is silent.
std::uint32_t NewBuffer();
/// Frees an object made on output `generation`; one from an output already closed is ignored.
void DeleteSource(std::uint32_t id, std::uint64_t generation);
void DeleteBuffer(std::uint32_t id, std::uint64_t generation);

} // namespace Engine::OpenAlObjects
