/*
 * Exercises integer vectors in which 1000 stands for one unit and directions have length 1000.
 * Products and quotients are rounded with halves away from zero. Integer component arithmetic
 * wraps in 32 bits, whereas conversions from floating point stop at the limits. Angles are
 * fractions of radians over 10000 read from a lookup table, so a result may lie one step off the
 * exact value.
 */
#include "core/math/vint2.h"
#include "core/math/vint3.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <limits>

TEST(VInt3, CrossOfUnitAxesIsTheThirdAxis)
{
    // The product of two unit axes is divided by 1000 once, so the result has length 1000 again.
    // The order of the operands fixes its sign.
    EXPECT_EQ(VInt3::Cross(VInt3::right, VInt3::up), VInt3::forward);
    EXPECT_EQ(VInt3::Cross(VInt3::up, VInt3::forward), VInt3::right);
    EXPECT_EQ(VInt3::Cross(VInt3::forward, VInt3::right), VInt3::up);
    // (1500 * 1) / 1000 rounds half away from zero.
    EXPECT_EQ(VInt3::Cross(VInt3(0, 1500, 0), VInt3(0, 0, 1)), VInt3(2, 0, 0));
}

TEST(VInt3, MoveTowardsStopsAtTheTarget)
{
    // The step is a distance: the target lies 5000 away, so a step of 1000 covers a fifth and
    // gives (600, 0, 800). A step of 6000 must not overshoot. In the last row distance and step
    // are both 0, which must not lead to a division by zero.
    const struct {
        VInt3 from, to;
        std::int32_t dt;
        VInt3 result;
    } cases[] = {
        {VInt3::zero, {3000, 0, 4000}, 1000, {600, 0, 800}},
        {VInt3::zero, {3000, 0, 4000}, 5000, {3000, 0, 4000}},
        {VInt3::zero, {3000, 0, 4000}, 6000, {3000, 0, 4000}},
        {{1000, 0, 0}, {4000, 0, 4000}, 1000, {1600, 0, 800}},
        {{5, 5, 5}, {5, 5, 5}, 0, {5, 5, 5}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(VInt3::MoveTowards(c.from, c.to, c.dt), c.result) << c.to.ToString() << " by " << c.dt;
    }
}

TEST(VInt3, NormalizeToChangesTheVectorAndKeepsZero)
{
    // (3, 4, 0) has length 5, so 3 becomes 3 * 1000 / 5 = 600. For (1, 1, 1) the exact component
    // would be 577.35; the expected 578 holds the integer method to its own result. The zero
    // vector has no direction and stays zero.
    const struct {
        VInt3 in;
        std::int32_t length;
        VInt3 out;
    } cases[] = {{{3, 4, 0}, 1000, {600, 800, 0}},
                 {{1, 1, 1}, 1000, {578, 578, 578}},
                 {{0, -2000, 0}, 500, {0, -500, 0}},
                 {VInt3::zero, 1000, VInt3::zero}};

    for (const auto& c : cases) {
        // A copy is needed because the call changes the vector in place and also returns the
        // result. Both are checked.
        VInt3 v = c.in;
        EXPECT_EQ(v.NormalizeTo(c.length), c.out) << c.in.ToString();
        EXPECT_EQ(v, c.out) << c.in.ToString();
    }
}

TEST(VInt3, RotateYTurnsInTheGroundPlaneToUnitLength)
{
    const VInt3 tilted(1000, 500, 0);
    EXPECT_EQ(VInt3::forward.RotateY(90), VInt3::right);
    // The height is dropped and the result is brought to length 1000, whatever the length of the
    // input. Turning right by 45 degrees points between right and back.
    EXPECT_EQ(tilted.RotateY(45), VInt3(707, 0, -707));
    EXPECT_EQ(tilted, VInt3(1000, 500, 0));
    // An integer angle is in degrees, a fraction is in radians.
    EXPECT_EQ(VInt3::right.RotateY(VFactor::pi), VInt3(-1000, 0, 0));
    EXPECT_EQ(VInt3(0, 0, 3).RotateY(-90), VInt3(-1000, 0, 0));
}

TEST(VInt3, AngleIntComesFromTheArcCosineTable)
{
    const struct {
        VInt3 lhs, rhs;
        std::int64_t radiansTimes10000;
    } cases[] = {{VInt3::right, VInt3::up, 15708},
                 {VInt3::right, VInt3::right, 0},
                 {VInt3::right, -VInt3::right, 31416},
                 // The lengths are rounded down before the lookup, so 45 degrees reads one step high.
                 {VInt3::right, VInt3(1000, 0, 1000), 7855}};

    for (const auto& c : cases) {
        const VFactor angle = VInt3::AngleInt(c.lhs, c.rhs);
        EXPECT_EQ(angle.nom, c.radiansTimes10000) << c.rhs.ToString();
        EXPECT_EQ(angle.den, 10000);
    }
    Testing::LogWatch::Current().Expect("acos: denominator is zero");
    // A zero vector has length 0, which makes the denominator of the cosine 0. The lookup logs
    // that and the angle is zero.
    EXPECT_TRUE(VInt3::AngleInt(VInt3::zero, VInt3::right).IsZero());
}

TEST(VInt3, RotateTowardsTurnsByAtMostTheAngle)
{
    const VFactor quarterTurn(15708, 10000);
    // Forward and right are a quarter turn apart, so a limit of an eighth stops halfway. With pi
    // as the limit, the next call ends at the target and does not turn past it.
    EXPECT_EQ(VInt3::RotateTowards(VInt3::forward, VInt3::right, VFactor(7854, 10000)), VInt3(707, 0, 707));
    EXPECT_EQ(VInt3::RotateTowards(VInt3::forward, VInt3::right, VFactor::pi), VInt3::right);
    EXPECT_EQ(VInt3::RotateTowards(VInt3::forward, VInt3::forward, quarterTurn), VInt3::forward);
    EXPECT_EQ(VInt3::Slerp(VInt3::forward, VInt3::right, VFactor::zero), VInt3::forward);
    // The weight 2/2 counts as 1 although it is not reduced.
    EXPECT_EQ(VInt3::Slerp(VInt3::forward, VInt3::right, VFactor(2, 2)), VInt3::right);
    // Opposite directions have no plane to turn in: halfway between them is the origin.
    EXPECT_EQ(VInt3::Slerp(VInt3::forward, -VInt3::forward, VFactor(1, 2)), VInt3::zero);
}

TEST(VInt3, ComponentArithmeticWrapsIn32Bits)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // Signed overflow is undefined in C++, so the operators have to wrap on purpose for these
    // results to hold.
    EXPECT_EQ(VInt3(max, 0, 0) + VInt3(1, 0, 0), VInt3(min, 0, 0));
    EXPECT_EQ(VInt3(min, 0, 0) - VInt3(1, 0, 0), VInt3(max, 0, 0));
    // Under wrapping, the lowest 32-bit value is its own negation, so this vector does not turn
    // into a positive one.
    EXPECT_EQ(-VInt3::negativeInfinity, VInt3::negativeInfinity);
    // 65536 * 65536 is 2^32, which wraps to 0.
    EXPECT_EQ(VInt3(65536, 1, 0) * 65536, VInt3(0, 65536, 0));
    // The dot product wraps too: 2^32 + 6 leaves 6. The squared length on the next line is taken
    // in 64 bits and keeps 2^32.
    EXPECT_EQ(VInt3::Dot(VInt3(65536, 2, 0), VInt3(65536, 3, 0)), 6);
    EXPECT_EQ(VInt3(65536, 0, 0).sqrMagnitudeLong(), std::int64_t{1} << 32);
    EXPECT_EQ(VInt3(3000, 0, 4000).magnitude(), 5000);
}

TEST(VInt3, FractionAndFloatScaling)
{
    // 3 * 1/2 is 1.5 and rounds to 2. Dividing by 1/2 doubles each component instead.
    EXPECT_EQ(VInt3(1000, -1000, 3) * VFactor(1, 2), VInt3(500, -500, 2));
    EXPECT_EQ(VInt3(1000, -1000, 3) / VFactor(1, 2), VInt3(2000, -2000, 6));
    EXPECT_EQ(VInt2(1000, -3) * VFactor(1, 2), VInt2(500, -2));
    EXPECT_EQ(VInt2(1000, -3) / VFactor(1, 2), VInt2(2000, -6));
    EXPECT_EQ(VInt3(1000, -1000, 3) / 2.0f, VInt3(500, -500, 2));
    EXPECT_EQ(VInt3(1000, -1000, 3) / 4.0f, VInt3(250, -250, 1));
    // A zero divisor saturates instead of leaving the conversion undefined; 0 / 0 gives 0.
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // 1 / 0 and -1 / 0 are infinities of opposite sign in floating point, so they end at opposite
    // limits.
    EXPECT_EQ(VInt3(1, -1, 0) / 0.0f, VInt3(max, min, 0));
}

TEST(VInt3, FloatVectorConversions)
{
    EXPECT_EQ(VInt3(glm::vec3(1.5f, -2.25f, 0.0f)), VInt3(1500, -2250, 0));
    // The floats are multiplied by 1000 and rounded: 0.0015 becomes 1.5 and then 2. 3.0e6 would
    // become 3 * 10^9, which does not fit 32 bits and stops at the largest value.
    EXPECT_EQ(VInt3(glm::vec3(0.0015f, -0.0025f, 3.0e6f)), VInt3(2, -3, std::numeric_limits<std::int32_t>::max()));
    const glm::vec3 back = VInt3(1500, -2250, 1);
    EXPECT_FLOAT_EQ(back.x, 1.5f);
    EXPECT_FLOAT_EQ(back.y, -2.25f);
    EXPECT_FLOAT_EQ(back.z, 0.001f);
    EXPECT_EQ(VInt3(1, -2, 3).ToString(), "1,-2,3");
    EXPECT_EQ(VInt3::ProjectOnXZ(VInt3(1, -2, 3)), VInt3(1, 0, 3));
}
