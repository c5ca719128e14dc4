#include "core/math/colour_hsv.h"

#include <gtest/gtest.h>

namespace {

void ExpectColour(const glm::vec4& actual, const glm::vec4& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

} // namespace

TEST(ColourHsv, ConversionsRoundTrip)
{
    const struct {
        glm::vec4 rgb;
        glm::vec3 hsv;
    } cases[] = {
        {{1.0f, 0.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 1.0f}},        {{0.0f, 1.0f, 0.0f, 1.0f}, {1.0f / 3.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, 0.5f, 1.0f}, {2.0f / 3.0f, 1.0f, 0.5f}}, {{1.0f, 0.0f, 1.0f, 1.0f}, {5.0f / 6.0f, 1.0f, 1.0f}},
        {{0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.5f}},        {{1.0f, 0.5f, 0.0f, 1.0f}, {1.0f / 12.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};

    for (const auto& c : cases) {
        const glm::vec3 hsv = GUtility::RGBToHSV(c.rgb);
        EXPECT_NEAR(hsv.x, c.hsv.x, 1e-5f);
        EXPECT_NEAR(hsv.y, c.hsv.y, 1e-5f);
        EXPECT_NEAR(hsv.z, c.hsv.z, 1e-5f);
        // Alpha does not survive: the colour comes back opaque.
        ExpectColour(GUtility::HSVToRGB(c.hsv.x, c.hsv.y, c.hsv.z), {c.rgb.x, c.rgb.y, c.rgb.z, 1.0f});
    }
}

TEST(ColourHsv, LerpTakesTheShorterWayRoundTheHueCircle)
{
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 magenta(1.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    // From 300 to 0 degrees goes up through 330, not down through 150.
    ExpectColour(GUtility::ColorLerp(magenta, red, 0.5f), {1.0f, 0.0f, 0.5f, 1.0f});
    // From 0 to 120 degrees passes yellow at 60.
    ExpectColour(GUtility::ColorLerp(red, green, 0.5f), {1.0f, 1.0f, 0.0f, 1.0f});
    ExpectColour(GUtility::ColorLerp(red, green, 2.0f), green);
    // Black has no saturation: halfway there both saturation and value halve.
    ExpectColour(GUtility::ColorLerp(red, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f), {0.5f, 0.25f, 0.25f, 1.0f});
}
