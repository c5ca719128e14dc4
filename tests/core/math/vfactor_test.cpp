/*
 * Fixes how a fraction of two integers reduces, calculates, compares and converts. A fraction is
 * stored as given: it need not be in lowest terms, and its denominator may be negative or zero.
 * Tests of arithmetic therefore look at both terms, while tests of comparison look at the value. A
 * few operations log a zero denominator; others let it pass through.
 */
#include "core/math/vfactor.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Compares the stored terms, because the equality operator accepts any fraction of the same value.
// A failure is reported at the lines in here, so each message prints the other term to help find
// the case.
void ExpectTerms(const VFactor& f, std::int64_t nom, std::int64_t den)
{
    EXPECT_EQ(f.nom, nom) << "denominator " << f.den;
    EXPECT_EQ(f.den, den) << "numerator " << f.nom;
}

} // namespace

TEST(VFactor, ReductionKeepsTheSignOfTheDivisor)
{
    // Both terms are divided by a common divisor that can itself be negative: -3/6 divided by -3
    // gives 1/-2. Reduction therefore does not promise a positive denominator. With one term zero,
    // the other serves as the divisor, so 0/-5 gives 0/1 and 5/0 gives 1/0.
    const struct {
        VFactor in;
        std::int64_t nom, den;
    } cases[] = {{{-3, 6}, 1, -2}, {{3, -6}, 1, -2}, {{-6, 3}, -2, 1}, {{4, 8}, 1, 2},
                 {{0, -5}, 0, 1},  {{5, 0}, 1, 0},   {{7, 1}, 7, 1}};

    for (const auto& c : cases) {
        ExpectTerms(c.in.FractionReduction(), c.nom, c.den);
    }
}

TEST(VFactor, ReducingZeroOverZeroLogsAndGivesZero)
{
    Testing::LogWatch::Current().Expect("cannot reduce 0/0");
    // The common divisor of 0 and 0 is 0, and dividing by it would be undefined, so the terms come
    // back as they were.
    ExpectTerms(VFactor(0, 0).FractionReduction(), 0, 0);
}

TEST(VFactor, FractionOperationsReduceAndIntegerOnesDoNot)
{
    ExpectTerms(VFactor(1, 2) + VFactor(1, 3), 5, 6);
    // The cross products cancel to 0 over -4, and reduction turns that into 0/1.
    ExpectTerms(VFactor(1, -2) + VFactor(1, 2), 0, 1);
    ExpectTerms(VFactor(1, 2) - VFactor(1, 3), 1, 6);
    ExpectTerms(VFactor(1, 2) * VFactor(2, 3), 1, 3);
    ExpectTerms(VFactor(1, 2) / VFactor(-1, 4), -2, 1);
    // Operations with an integer leave the terms unreduced: 2/4 * 2 stays 4/4, and 3/4 / 2
    // multiplies the denominator to give 3/8.
    ExpectTerms(VFactor(2, 4) * 2, 4, 4);
    ExpectTerms(VFactor(3, 4) / 2, 3, 8);
    // Adding 1 adds the denominator to the numerator: (2 + 4) / 4.
    ExpectTerms(VFactor(2, 4) + 1, 6, 4);
    ExpectTerms(VFactor(2, 4) - 1, -2, 4);
    ExpectTerms(5 - VFactor(1, 4), 19, 4);
    ExpectTerms(-VFactor(1, 4), -1, 4);
    ExpectTerms(VFactor(-3, -4).Abs(), 3, 4);
    ExpectTerms(VFactor(3, 4).Inverse(), 4, 3);
    // A zero denominator is not checked: it carries through.
    ExpectTerms(VFactor(1, 0) + VFactor::one, 1, 0);
}

TEST(VFactor, ComparisonsAccountForNegativeDenominators)
{
    // Multiplying crosswise reverses the order when exactly one denominator is negative. For 1/-2
    // < 0/1 the bare products would ask whether 1 < 0 and answer no, although -0.5 is below 0.
    const VFactor minusHalf(1, -2);
    EXPECT_TRUE(minusHalf < VFactor::zero);
    EXPECT_FALSE(minusHalf > VFactor::zero);
    EXPECT_TRUE(VFactor(-1, -2) > VFactor(1, 3));
    EXPECT_FALSE(VFactor(-1, -2) < VFactor(1, 3));
    EXPECT_TRUE(VFactor(1, -2) < VFactor(1, -3));
    EXPECT_TRUE(VFactor(1, 2) <= VFactor(2, 4));
    EXPECT_TRUE(VFactor(1, 2) >= VFactor(-2, -4));
    EXPECT_TRUE(VFactor(1, 2) == VFactor(-2, -4));
    EXPECT_TRUE(VFactor(1, 2) != VFactor(1, 3));

    // The same holds against integers: 3 < -1 * -2 is false, yet -1.5 is below -1.
    EXPECT_TRUE(VFactor(3, -2) < -1);
    EXPECT_TRUE(VFactor(3, -2) > -2);
    EXPECT_TRUE(VFactor(3, -2) <= -1);
    EXPECT_TRUE(VFactor(3, 2) >= 1);
    EXPECT_FALSE(VFactor(3, 2) > 2);
    EXPECT_TRUE(VFactor(4, 2) == 2);
    EXPECT_TRUE(VFactor(4, -2) == -2);
}

TEST(VFactor, SignsAnswerEvenForAZeroDenominator)
{
    EXPECT_TRUE(VFactor(-1, -2).IsPositive());
    EXPECT_TRUE(VFactor(1, -2).IsNegative());
    EXPECT_FALSE(VFactor(0, 5).IsPositive());
    EXPECT_FALSE(VFactor(0, 5).IsNegative());
    EXPECT_TRUE(VFactor(0, 5).IsZero());

    // Both messages are announced before the calls that cause them. The counts of 1 further down
    // also show that the earlier calls with nonzero denominators logged nothing.
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("VFactor(IsPositive): denominator is zero !");
    watch.Expect("VFactor(IsNegative): denominator is zero !");
    EXPECT_FALSE(VFactor(1, 0).IsPositive());
    EXPECT_TRUE(VFactor(1, 0).IsNegative());
    EXPECT_EQ(watch.Count("VFactor(IsPositive): denominator is zero !"), 1);
    EXPECT_EQ(watch.Count("VFactor(IsNegative): denominator is zero !"), 1);
}

TEST(VFactor, ConversionsToIntegersAndFloats)
{
    // roundInt goes to the nearest integer with halves away from zero, while integer goes down:
    // -1/3 rounds to 0 but floors to -1. For 7/-2 both give -4.
    const struct {
        VFactor f;
        std::int32_t rounded, floored;
    } cases[] = {{{7, 2}, 4, 3}, {{-7, 2}, -4, -4}, {{7, -2}, -4, -4},
                 {{1, 3}, 0, 0}, {{-1, 3}, 0, -1},  {{9, 3}, 3, 3}};

    for (const auto& c : cases) {
        EXPECT_EQ(c.f.roundInt(), c.rounded) << c.f.nom << "/" << c.f.den;
        EXPECT_EQ(c.f.integer(), c.floored) << c.f.nom << "/" << c.f.den;
    }
    EXPECT_FLOAT_EQ(VFactor::pi.single(), 3.1416f);
    // Single precision cannot tell 16777217 from 16777216.
    EXPECT_EQ(VFactor(16777217, 1).integer(), 16777216);
    // In floating point 1/0 is infinity, and the conversion stops at the largest 32-bit value.
    EXPECT_EQ(VFactor(1, 0).integer(), std::numeric_limits<std::int32_t>::max());
}

TEST(VFactor, IntegerTimesFractionRoundsToAnInteger)
{
    // With the integer on the left the result is a rounded integer, not a fraction: 3.5 gives 4,
    // and 10 * 2/-3 is -6.67 and gives -7.
    EXPECT_EQ(7 * VFactor(1, 2), 4);
    EXPECT_EQ(-7 * VFactor(1, 2), -4);
    EXPECT_EQ(10 * VFactor(2, -3), -7);
    // The product is taken in 64 bits before the division.
    EXPECT_EQ(2000000000 * VFactor(3, 4), 1500000000);
}
