#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// Colours (x, y, z, w as red, green, blue and alpha from 0 to 1) in hue, saturation and value, and blends that travel
/// round the hue circle.
namespace GUtility {

/// (hue, saturation, value), each 0..1; alpha is ignored.
glm::vec3 RGBToHSV(const glm::vec4& colour);
/// The colour of hue, saturation and value (each 0..1) with alpha 1.
glm::vec4 HSVToRGB(float hue, float saturation, float value);
/// The blend of two colours by `lerpFactor` (clamped to 0..1): hue the shorter way round the circle, saturation and
/// value linearly; alpha 1.
glm::vec4 ColorLerp(const glm::vec4& colFrom, const glm::vec4& colTo, float lerpFactor);

} // namespace GUtility
