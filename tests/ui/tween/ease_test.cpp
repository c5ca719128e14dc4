/*
 * Checks the easing curves at sample points. The first test goes through EasingFromType by type
 * number on the range 0 to 1, the second checks how other start and end values stretch a curve,
 * and the third calls the angle and punch helpers directly.
 */
#include "ui/tween/ease.h"

#include <gtest/gtest.h>

namespace {

TEST(GameEase, EveryTypeFromZeroToOne)
{
    // Types are plain numbers so that values outside the enumeration, such as -1 and 34, can be
    // tried too; they come out linear. A sample can be worked by hand: type 3 at 0.25 is 2 *
    // 0.25^2 = 0.125.
    const struct {
        int type;
        float t;
        float eased;
    } cases[] = {
        {22, 0.3f, 0.3f},          {0, 0.3f, 0.3f},         {33, 0.3f, 0.3f}, // punch dispatches to linear
        {-1, 0.3f, 0.3f},          {34, 0.3f, 0.3f},        {22, 1.5f, 1.0f}, // linear clamps
        {1, 0.5f, 0.25f},          {2, 0.5f, 0.75f},        {3, 0.25f, 0.125f},       {3, 0.75f, 0.875f},
        {4, 0.5f, 0.125f},         {5, 0.5f, 0.875f},       {6, 0.25f, 0.0625f},      {7, 0.5f, 0.0625f},
        {8, 0.5f, 0.9375f},        {9, 0.25f, 0.03125f},    {10, 0.5f, 0.03125f},     {11, 0.5f, 0.96875f},
        {12, 0.75f, 0.984375f},    {13, 0.5f, 0.2928932f},  {14, 0.5f, 0.7071068f},   {15, 0.5f, 0.5f},
        {16, 0.0f, 0.0009765625f}, {16, 0.5f, 0.03125f}, // expo misses its ends
        {17, 1.0f, 0.9990234f},    {18, 0.0f, 0.00048828f}, {18, 1.0f, 0.99951172f},  {18, 0.5f, 0.5f},
        {19, 0.5f, 0.1339746f},    {20, 0.5f, 0.8660254f},  {21, 0.25f, 0.0669873f},  {23, 0.5f, 1.051016f},
        {23, 1.0f, 1.0f}, // spring overshoots, then lands
        {24, 0.5f, 0.234375f},     {25, 0.5f, 0.765625f},   {25, 1.0f, 1.0f},         {26, 0.25f, 0.1171875f},
        {27, 0.5f, -0.0876975f},   {28, 0.5f, 1.0876975f},  {29, 0.25f, -0.0996818f}, {30, 0.0f, 0.0f},
        {30, 1.0f, 1.0f},          {30, 0.5f, -0.015625f},  {31, 0.5f, 1.015625f},    {32, 0.25f, -0.0078125f},
    };

    for (const auto& c : cases) {
        // The tolerance allows for expected values that are rounded decimals.
        EXPECT_NEAR(Ease::EasingFromType(0.0f, 1.0f, c.t, static_cast<EaseType>(c.type)), c.eased, 2e-6f)
            << "type " << c.type << " at " << c.t;
    }
}

TEST(GameEase, StartAndEndScaleTheCurve)
{
    // The range is 4 wide, so 2 + 4 * 0.5^2 = 3.
    EXPECT_FLOAT_EQ(Ease::EasingFromType(2.0f, 6.0f, 0.5f, EaseType::easeInQuad), 3.0f);
    // The exponential curve begins at 2^-10 and not at 0, so even at time 0 the result lies
    // slightly above the start.
    EXPECT_FLOAT_EQ(Ease::EasingFromType(2.0f, 6.0f, 0.0f, EaseType::easeInExpo), 2.0f + 4.0f / 1024.0f);
    EXPECT_FLOAT_EQ(Ease::EasingFromType(6.0f, 2.0f, 1.0f, EaseType::easeOutBounce), 2.0f);
    EXPECT_FLOAT_EQ(Ease::EasingFromType(-1.0f, 1.0f, 0.0f, EaseType::easeInElastic), -1.0f);
}

TEST(GameEase, AnglesTakeTheShorterArcAndPunchDecays)
{
    // From 350 to 10 the short way is 20 degrees up, and the result is not wrapped back: halfway
    // is 360, not 0. The reverse goes 20 degrees down to 0. 10 and 90 are less than half a turn
    // apart and blend plainly.
    EXPECT_FLOAT_EQ(Ease::clerp(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Ease::clerp(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Ease::clerp(10.0f, 90.0f, 0.5f), 50.0f);
    EXPECT_FLOAT_EQ(Ease::punch(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Ease::punch(1.0f, 1.0f), 0.0f);
    EXPECT_NEAR(Ease::punch(1.0f, 0.5f), -0.0270633f, 1e-6f);
}

} // namespace
