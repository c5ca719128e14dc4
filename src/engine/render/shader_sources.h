#pragma once

#include <string_view>

namespace Engine {

/// The text of a `.glsl` file of `shaders/`, built into the program; empty for an unknown name.
std::string_view EmbeddedShaderSource(std::string_view fileName);

} // namespace Engine
