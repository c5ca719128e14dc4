/*
 * Checks the fixed-point integer helpers: rounding division, exact square root, clamping, axis
 * transforms and quadratic roots over fractions. The larger tests walk a table of inputs with
 * exact expected integers, so a rounding change of a single unit shows up. The zero-divisor test
 * announces its message to the shared log watch and then counts how often it came. The static
 * assertions at the end are settled at compile time and fix which argument types the overloads
 * accept.
 */
#include "core/math/int_math.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The lowest value of each width has no positive counterpart in that width, so dividing it by -1
// cannot give the mathematical result without a wider type.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(IntMath, DivideRoundsHalvesAwayFromZeroInBothWidths)
{
    // Halves move away from zero and other fractions go to the nearest integer: -5 / 10 is -0.5
    // and gives -1, -4 / 10 gives 0, and 20 / -3 is -6.67 and gives -7. The sign of either operand
    // must not change the size of the result.
    const struct {
        std::int32_t dividend, divisor, quotient;
    } cases[] = {{7, 2, 4}, {-7, 2, -4},  {7, -2, -4},       {-7, -2, 4}, {-5, 10, -1}, {-4, 10, 0},       {5, 3, 2},
                 {4, 3, 1}, {20, -3, -7}, {-1000, 1000, -1}, {0, 5, 0},   {1, 1, 1},    {Min32, -1, Min32}};

    for (const auto& c : cases) {
        EXPECT_EQ(IntMath::Divide(c.dividend, c.divisor), c.quotient) << c.dividend << " / " << c.divisor;
        // Widened to 64 bits, -2^31 / -1 can be represented as 2^31, while the 32-bit call wraps
        // back to Min32. That is the one row where the two widths disagree.
        EXPECT_EQ(IntMath::Divide(std::int64_t{c.dividend}, std::int64_t{c.divisor}),
                  c.dividend == Min32 ? std::int64_t{1} << 31 : std::int64_t{c.quotient})
            << c.dividend << " / " << c.divisor << " in 64 bits";
    }
    // Here no wider type helps: the quotient 2^63 wraps back to Min64.
    EXPECT_EQ(IntMath::Divide(Min64, std::int64_t{-1}), Min64);
}

TEST(IntMath, ZeroDivisorLogsAndGivesZero)
{
    Testing::LogWatch::Current().Expect("divisor is zero");
    EXPECT_EQ(IntMath::Divide(7, 0), 0);
    EXPECT_EQ(IntMath::Divide(std::int64_t{-7}, std::int64_t{0}), 0);
    // The vector form logs once for each of its three components, which with the two scalar calls
    // makes the 5 counted below.
    EXPECT_EQ(IntMath::Divide(VInt3(1, 2, 3), 5, 0), VInt3::zero);
    EXPECT_EQ(Testing::LogWatch::Current().Count("divisor is zero"), 5);
}

TEST(IntMath, DivideScalesVectorComponentsIn64Bits)
{
    // 3000000 * 1000 passes 32 bits before the division brings it back.
    EXPECT_EQ(IntMath::Divide(VInt3(7, -7, 3000000), 1000, 2000), VInt3(4, -4, 1500000));
    // 7 * 1 / 2 is 3.5 and gives 4, so the vector form rounds by the same rule as the scalar one.
    EXPECT_EQ(IntMath::Divide(VInt2(7, -7), 1, 2), VInt2(4, -4));
}

TEST(IntMath, SqrtIsTheExactFloor)
{
    // The values sit on both sides of perfect squares: 15 gives 3 and 16 gives 4. A
    // single-precision root would fail on 2^40 - 1, which a float rounds up to 2^40, giving 2^20
    // instead of 2^20 - 1. Negative input gives 0, and the last row has the largest root that fits
    // the 32-bit result.
    const struct {
        std::int64_t value;
        std::int32_t root;
    } cases[] = {{15, 3},
                 {16, 4},
                 {-1, 0},
                 {0, 0},
                 {1, 1},
                 {999999, 999},
                 {0xFFFFFFFFLL, 65535},
                 {std::int64_t{1} << 32, 65536},
                 {std::int64_t{1} << 40, 1 << 20},
                 {(std::int64_t{1} << 40) - 1, (1 << 20) - 1},
                 {std::int64_t{2147483647} * 2147483647, 2147483647}};

    for (const auto& c : cases) {
        EXPECT_EQ(IntMath::Sqrt(c.value), c.root) << c.value;
    }
}

TEST(IntMath, ClampAndMin)
{
    EXPECT_EQ(IntMath::Clamp(-5, 0, 10), 0);
    EXPECT_EQ(IntMath::Clamp(15, 0, 10), 10);
    EXPECT_EQ(IntMath::Clamp(7, 0, 10), 7);
    // Ties give the first argument: 1/2 and 2/4 are equal but not the same terms.
    const VFactor min = IntMath::Min(VFactor(1, 2), VFactor(2, 4));
    // The numerator tells which argument came back. Comparing whole fractions would not, because
    // 1/2 and 2/4 compare equal.
    EXPECT_EQ(min.nom, 1);
    EXPECT_EQ(IntMath::Min(VFactor(3, 4), VFactor(1, 2)).nom, 1);
}

TEST(IntMath, TransformTurnsLocalAxesIntoWorldAxes)
{
    // Facing forward is the identity; facing right sends local right to world back.
    EXPECT_EQ(IntMath::Transform(VInt3(1000, 2000, 3000), VInt3::forward, VInt3(5, 6, 7)), VInt3(1005, 2006, 3007));
    // Local forward becomes world right, so z 3000 turns into x 3000, and local x 1000 turns into
    // z -1000. Height stays as it is.
    EXPECT_EQ(IntMath::Transform(VInt3(1000, 2000, 3000), VInt3::right, VInt3::zero), VInt3(3000, 2000, -1000));
    // This form takes the three axes and the translation explicitly. Axes have length 1000, so
    // local x 1000 along (0, 0, -1000) is divided by 1000 again and gives z -1000; the translation
    // then makes it -999.
    EXPECT_EQ(
        IntMath::Transform(VInt3(1000, 0, 0), VInt3(0, 0, -1000), VInt3(0, 1000, 0), VInt3(1000, 0, 0), VInt3(1, 1, 1)),
        VInt3(1, 1, -999));
}

TEST(IntMath, ScaledTransformUsesOnlyTheScaleX)
{
    const VInt3 point(1000, -2000, 3);
    // A scale of 2000 means a factor of 2, and it acts on y and z as well: -2000 becomes -4000 and
    // 3 becomes 6.
    EXPECT_EQ(IntMath::Transform(point, VInt3::forward, VInt3::zero, VInt3(2000, 1000, 1000)), VInt3(2000, -4000, 6));
    // The scales 7 and 9 have no effect. The translation is added after scaling and is not scaled
    // itself: -4000 + 2 gives -3998.
    EXPECT_EQ(IntMath::Transform(point, VInt3::forward, VInt3(1, 2, 3), VInt3(2000, 7, 9)), VInt3(2001, -3998, 9));
    // Halving z 3 gives 1.5, which rounds to 2 and lands in x because of the turn to the right.
    EXPECT_EQ(IntMath::Transform(point, VInt3::right, VInt3::zero, VInt3(500, 1000, 1000)), VInt3(2, -1000, -500));
}

TEST(IntMath, QuadraticRootsKeepTheirUnreducedTerms)
{
    // In the first row b^2 - 4ac is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 4/2 and (3 - 1) / 2
    // = 2/2. The root with the plus sign comes first.
    const struct {
        VFactor a, b, c;
        std::int64_t root1Nom, root1Den, root2Nom, root2Den;
    } cases[] = {
        // t^2 - 3t + 2: roots 2 and 1.
        {{1, 1}, {-3, 1}, {2, 1}, 4, 2, 2, 2},
        // t^2 + 1: the negative discriminant counts as 0.
        {{1, 1}, {0, 1}, {1, 1}, 0, 2, 0, 2},
        // 2t^2 - 2: roots 1 and -1; 4a = 8 and 4ac = -16.
        {{2, 1}, {0, 1}, {-2, 1}, 2, 2, -2, 2},
    };

    for (const auto& c : cases) {
        VFactor root1;
        VFactor root2;
        IntMath::ResolveQuadraticEquation(c.a, c.b, c.c, root1, root2);
        // Numerator and denominator are compared apart, since fraction equality would also accept
        // 2/1 for 4/2.
        EXPECT_EQ(root1.nom, c.root1Nom);
        EXPECT_EQ(root1.den, c.root1Den);
        EXPECT_EQ(root2.nom, c.root2Nom);
        EXPECT_EQ(root2.den, c.root2Den);
    }
}

namespace {

// The call inside the requires expression is never run. A missing or ambiguous overload makes the
// concept false instead of stopping the build, which lets the assertions below test for refusal.
template <typename A, typename B>
concept Divisible = requires(A a, B b) { IntMath::Divide(a, b); };

template <typename A, typename B>
concept Scalable = requires(A a, B b) { a* b; };

} // namespace

// The 32- and 64-bit forms wrap differently, so a call that mixes widths does not compile.
static_assert(Divisible<std::int32_t, std::int32_t> && Divisible<std::int64_t, std::int64_t>);
// A 32-bit integer converts to 64 bits without a cast, so the refusal has to come from the
// overloads themselves. Both argument orders are covered.
static_assert(!Divisible<std::int32_t, std::int64_t> && !Divisible<std::int64_t, std::int32_t>);
// A 64-bit integer or a float would convert to a 32-bit parameter and lose digits unnoticed, so a
// plain 32-bit operator would not be enough to pass this.
static_assert(Scalable<VInt3, std::int32_t> && !Scalable<VInt3, std::int64_t> && !Scalable<VInt3, float>);
// An integer on the left yields a rounded 32-bit integer, hence the limit to 32 bits. With the
// fraction on the left the result stays a fraction, and 64-bit factors are accepted.
static_assert(Scalable<std::int32_t, VFactor> && !Scalable<std::int64_t, VFactor>);
static_assert(Scalable<VFactor, std::int64_t>);
