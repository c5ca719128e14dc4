/*
 * Converts colours between RGB and HSV and blends two of them through HSV. ColorLerp takes both
 * ends through RGBToHSV, blends hue as an angle and the other two parts as plain numbers, then
 * returns through HSVToRGB. Hue is a fraction of a turn at the interface and is in degrees only
 * during the blend.
 */
#include "core/math/colour_hsv.h"

#include "core/math/wrapping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float FullTurn = 360.0f;
constexpr float HalfTurn = 180.0f;
constexpr float HueSectors = 6.0f;

float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

// Interpolates angles in degrees the shorter way round.
float LerpAngle(float from, float to, float t)
{
    const float difference = to - from;
    // Wraps the difference into one forward turn: 350 to 10 gives -340, which becomes 20.
    float delta = std::clamp(difference - std::floor(difference / FullTurn) * FullTurn, 0.0f, FullTurn);
    // Past half a turn, backward is shorter: 10 to 350 gives 340, then -20.
    if (delta > HalfTurn) {
        delta -= FullTurn;
    }
    return from + delta * Clamp01(t);
}

} // namespace

namespace GUtility {

glm::vec3 RGBToHSV(const glm::vec4& colour)
{
    const float r = colour.x;
    const float g = colour.y;
    const float b = colour.z;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    // A grey has no hue, and leaving here keeps a zero delta out of the divisions below.
    if (delta <= 0.0f) {
        return {0.0f, 0.0f, max};
    }
    float sector = 0.0f;
    if (max == r) {
        sector = (g - b) / delta;
    } else if (max == g) {
        sector = 2.0f + (b - r) / delta;
    } else {
        sector = 4.0f + (r - g) / delta;
    }
    float hue = sector / HueSectors;
    // Only the red case goes negative, when blue exceeds green: (1, 0, 0.5) gives -0.5 / 6, which
    // wraps to about 0.917.
    if (hue < 0.0f) {
        hue += 1.0f;
    }
    return {hue, delta / max, max};
}

glm::vec4 HSVToRGB(float hue, float saturation, float value)
{
    if (saturation <= 0.0f) {
        return {value, value, value, 1.0f};
    }
    // Keeps the fractional part, so hues 0 and 1 are the same red and -0.25 reads as 0.75.
    const float scaled = (hue - std::floor(hue)) * HueSectors;
    const float sector = std::floor(scaled);
    const float fraction = scaled - sector;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * fraction);
    const float t = value * (1.0f - saturation * (1.0f - fraction));
    // The remainder covers a tiny negative hue whose fractional part rounds up to 1 and would give
    // sector 6.
    switch (SaturatingToInt32(sector) % 6) {
    case 0:
        return {value, t, p, 1.0f};
    case 1:
        return {q, value, p, 1.0f};
    case 2:
        return {p, value, t, 1.0f};
    case 3:
        return {p, q, value, 1.0f};
    case 4:
        return {t, p, value, 1.0f};
    default:
        return {value, p, q, 1.0f};
    }
}

glm::vec4 ColorLerp(const glm::vec4& colFrom, const glm::vec4& colTo, float lerpFactor)
{
    const glm::vec3 from = RGBToHSV(colFrom);
    const glm::vec3 to = RGBToHSV(colTo);
    float hue = LerpAngle(from.x * FullTurn, to.x * FullTurn, lerpFactor);
    // The shorter way can cross the seam: 350 toward 10 reaches 360 at half way and 365 at three
    // quarters, which becomes 5.
    if (hue < 0.0f) {
        hue += FullTurn;
    } else if (hue > FullTurn) {
        hue -= FullTurn;
    }
    const float t = Clamp01(lerpFactor);
    const float saturation = from.y + (to.y - from.y) * t;
    const float value = from.z + (to.z - from.z) * t;
    return HSVToRGB(hue / FullTurn, saturation, value);
}

} // namespace GUtility
