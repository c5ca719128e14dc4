#pragma once

#include <cstddef>

namespace Engine {

/// Textures alive now, render textures among them, so that a test can show that leaving a scene leaves none behind.
std::size_t LiveTextureCount();

} // namespace Engine
