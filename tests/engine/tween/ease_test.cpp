/*
 * Checks the easing functions, keyed curves, Bezier helpers and colour parser against values
 * worked out by hand. No tweener or clock is involved: each call gets its input directly and its
 * result is compared at once. The larger tests are tables, where a loop passes each row to one
 * call and streams the row's input into the failure message, so a new case is just a new row.
 */
#include "engine/base/html_colour.h"
#include "engine/tween/bezier.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace {

using Engine::Ease;

TEST(Ease, TableAtChosenPoints)
{
    // The symmetric InOut curves pass through 0.5 at the midpoint whatever their power, so they
    // are sampled at a quarter or three quarters: InOutQuad gives 2 * 0.25^2 = 0.125, and mirrored
    // 1 - 0.125 = 0.875. Unset must match OutQuad. The Back rows leave the range 0 to 1, so
    // results must not be clamped.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Unset, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };

    for (const auto& c : cases) {
        EXPECT_NEAR(Engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Amplitude 1, period 0.3: the shift is 0.075, and -2^-5 * sin((-0.5 - 0.075) * 2 pi / 0.3) = -2^-5 * sin(pi / 6).
    EXPECT_NEAR(Engine::Evaluate(Ease::InElastic, 0.5f, {1.0f, 0.0f}), -0.015625f, 1e-5f);
    // The out form mirrors the in form, 1 - InElastic(1 - t), which at the midpoint is 1 +
    // 0.015625.
    EXPECT_NEAR(Engine::Evaluate(Ease::OutElastic, 0.5f, {1.0f, 0.0f}), 1.015625f, 1e-5f);
}

TEST(Ease, EveryCurveRunsFromZeroToOne)
{
    // The loop stops at InOutBounce, short of the last id, 35, because a flash need not end at 1:
    // with a count of 2 it is back at 0.
    for (int id = 0; id <= static_cast<int>(Ease::InOutBounce); ++id) {
        const Ease ease = Engine::EaseFromId(id);
        EXPECT_NEAR(Engine::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << id;
        EXPECT_NEAR(Engine::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << id;
    }
    // Ids beyond either end of the enum fall back to the default instead of being cast blindly; 35
    // is the last valid one.
    EXPECT_EQ(Engine::EaseFromId(36), Engine::DefaultEase);
    EXPECT_EQ(Engine::EaseFromId(-1), Engine::DefaultEase);
    EXPECT_EQ(Engine::EaseFromId(35), Ease::InOutFlash);
}

TEST(Ease, FlashesCountHalfSwings)
{
    // With three half swings each takes a third of the time: t = 1/6 is halfway up, 1/3 the peak,
    // 1/2 halfway down and 1 the top of the third. InFlash squares the 0.5 at 1/6 to 0.25, and
    // OutFlash gives 1 - 0.25 = 0.75.
    const Engine::EaseShape three{3.0f, 0.0f};
    const Engine::EaseShape fading{3.0f, 1.0f};

    const struct {
        Ease ease;
        Engine::EaseShape shape;
        float t;
        float expected;
    } cases[] = {
        {Ease::Flash, three, 1.0f / 6.0f, 0.5f},    {Ease::Flash, three, 1.0f / 3.0f, 1.0f},
        {Ease::Flash, three, 0.5f, 0.5f},           {Ease::Flash, three, 1.0f, 1.0f},
        {Ease::InFlash, three, 1.0f / 6.0f, 0.25f}, {Ease::OutFlash, three, 1.0f / 6.0f, 0.75f},
        {Ease::Flash, {2.0f, 0.0f}, 1.0f, 0.0f},    {Ease::Flash, fading, 1.0f / 3.0f, 2.0f / 3.0f},
    };

    for (const auto& c : cases) {
        EXPECT_NEAR(Engine::Evaluate(c.ease, c.t, c.shape), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Curve, HermiteThroughKeysWithTangents)
{
    // Times outside the keys hold the nearest end value. With flat tangents the curve is 3t^2 -
    // 2t^3, so a quarter gives 0.1875 - 0.03125 = 0.15625.
    const Engine::Curve line = Engine::Curve::Linear(0, 0, 1, 2);
    const Engine::Curve s = Engine::Curve::EaseInOut(0, 0, 1, 1);
    // Keys given out of order must be sorted by time, or the lookup at 1 would not find the span
    // from 0 to 2.
    const Engine::Curve unordered({{2, 5, 0, 0}, {0, 1, 0, 0}});

    const struct {
        const Engine::Curve* curve;
        float time;
        float expected;
    } cases[] = {
        {&line, 0.25f, 0.5f},  {&line, -1.0f, 0.0f},     {&line, 3.0f, 2.0f},      {&s, 0.5f, 0.5f},
        {&s, 0.25f, 0.15625f}, {&unordered, 1.0f, 3.0f}, {&unordered, 0.0f, 1.0f},
    };

    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
    // A curve without keys evaluates to 0, and AddKey keeps the keys in time order, so the later
    // addition at time 0 comes first.
    Engine::Curve added;
    EXPECT_FLOAT_EQ(added.Evaluate(1.0f), 0.0f);
    added.AddKey({1, 4, 0, 0});
    added.AddKey({0, 2, 0, 0});
    EXPECT_FLOAT_EQ(added.Keys().front().value, 2.0f);
}

TEST(Bezier, PointsAndTangentWorkedByHand)
{
    // The weights at the midpoint are 1/4, 1/2, 1/4, so x = 0.5 + 0.5 and y = 0.5 * 2.
    const glm::vec3 q = Engine::Bezier::Quadratic({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(q.x, 1.0f);
    EXPECT_FLOAT_EQ(q.y, 1.0f);
    // The weights are 1/8, 3/8, 3/8, 1/8, so x = 3/8 + 1/8 and y = 3/8 + 3/8.
    const glm::vec3 c = Engine::Bezier::Cubic({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(c.x, 0.5f);
    EXPECT_FLOAT_EQ(c.y, 0.75f);
    // The tangent is the raw derivative, not a unit vector: 3 * (0.25 * (0, 1) + 0.5 * (1, 0) +
    // 0.25 * (0, -1)) = (1.5, 0).
    const glm::vec3 d = Engine::Bezier::CubicTangent({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(d.x, 1.5f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
}

TEST(HtmlColour, ParsesHexFormsAndNames)
{
    // Short forms double each digit, so the 8 in #0f08 becomes 0x88 = 136. Alpha is 1 when not
    // given, and names ignore case. Rows marked invalid never have their colour read.
    const struct {
        const char* text;
        bool valid;
        glm::vec4 colour;
    } cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#0f08", true, {0, 1, 0, 136.0f / 255.0f}},
        {"#abc", true, {170.0f / 255.0f, 187.0f / 255.0f, 204.0f / 255.0f, 1}},
        {"#00000080", true, {0, 0, 0, 128.0f / 255.0f}},
        {"red", true, {1, 0, 0, 1}},
        {"Grey", true, {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1}},
        {"", false, {}},
        {"#", false, {}},
        {"#12", false, {}},
        {"#GG0000", false, {}},
        {"#1234567", false, {}},
        {"blue!", false, {}},
        {"FF0000", false, {}},
    };

    for (const auto& c : cases) {
        const auto parsed = Engine::ParseHtmlColour(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR((*parsed)[i], c.colour[i], 1e-6f) << c.text << " channel " << i;
            }
        }
    }
}

} // namespace
