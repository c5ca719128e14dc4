#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace Engine {

/// A colour from "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a basic name such as "red"
/// or "grey"; nothing for anything else. Channels are 0 to 1; alpha is 1 unless given.
std::optional<glm::vec4> ParseHtmlColour(std::string_view text);

} // namespace Engine
