/*
 * Spot-checks the precomputed sine, cosine, arc cosine and arc tangent tables, then the functions
 * that read them. Values are integers scaled by 10000, so pi is 31416 and a quarter turn 15708.
 * The first test reads raw rows; the others go through the index computation, clamping and
 * quadrant handling built on those rows. Zero denominators and the zero vector must log and still
 * give 0.
 */
#include "core/math/int_math.h"
#include "core/math/lookup_tables.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LookupTables, TellingRowsMatch)
{
    // A full turn is 4096 steps, so index 1024 is a quarter turn and 512 is 45 degrees. Entries
    // are rounded to the nearest integer: two steps are 0.00307 radians, and 30.7 is stored as 31.
    const struct {
        int index, sin, cos;
    } sinCos[] = {{0, 0, 10000},    {1, 15, 10000},    {2, 31, 10000},    {512, 7071, 7071},
                  {1024, 10000, 0}, {2048, 0, -10000}, {3072, -10000, 0}, {4095, -15, 10000}};

    for (const auto& row : sinCos) {
        EXPECT_EQ(SinCosLookupTable::sin_table()[row.index], row.sin) << row.index;
        EXPECT_EQ(SinCosLookupTable::cos_table()[row.index], row.cos) << row.index;
    }

    // The index runs over the cosine from -1 at 0 through 0 at 512 to 1 at 1024. Index 768 is
    // therefore cosine 0.5, and its entry 10472 is 60 degrees.
    const struct {
        int index, value;
    } acos[] = {{0, 31416}, {1, 30791}, {256, 20944}, {512, 15708}, {768, 10472}, {1023, 625}, {1024, 0}};

    for (const auto& row : acos) {
        EXPECT_EQ(AcosLookupTable::table()[row.index], row.value) << row.index;
    }

    const struct {
        int y, x, value;
    } atan2[] = {{0, 0, 0}, {1, 127, 79}, {64, 127, 4668}, {127, 127, 7854}, {127, 0, 15708}, {127, 1, 15629}};

    for (const auto& row : atan2) {
        // The table is flat, with y choosing the row and x the column. Swapping them would read
        // the complementary angle: y 1, x 127 holds 79, while y 127, x 1 holds 15629.
        EXPECT_EQ(Atan2LookupTable::table()[row.y * Atan2LookupTable::DIM + row.x], row.value) << row.y << "," << row.x;
    }
    EXPECT_EQ(Atan2LookupTable::DIM, IntMath::Sqrt(Atan2LookupTable::COUNT));
}

TEST(LookupTables, SinCosIndexTruncatesThenWraps)
{
    // The angle is nom / den in radians. -1/10000 is less than one step below zero and truncates
    // to 0, where flooring would give 4095. -15708/10000 is -1024 steps and wraps to 3072, and a
    // negative denominator reaches the same index.
    const struct {
        std::int64_t nom, den;
        std::int32_t index;
    } cases[] = {{0, 1, 0},
                 {31416, 10000, 2048},
                 {-1, 10000, 0},
                 {62832, 10000, 0},
                 {-31416, 10000, 2048},
                 {-15708, 10000, 3072},
                 {15708, -10000, 3072},
                 {7854, 10000, 512}};

    for (const auto& c : cases) {
        EXPECT_EQ(SinCosLookupTable::getIndex(c.nom, c.den), c.index) << c.nom << "/" << c.den;
    }
    const VFactor s = IntMath::sin(-15708, 10000);
    EXPECT_EQ(s.nom, -10000);
    EXPECT_EQ(s.den, 10000);
    EXPECT_EQ(IntMath::cos(31416, 10000).nom, -10000);

    Testing::LogWatch::Current().Expect("getIndex: denominator is zero");
    // Index 0 is the fallback, and the sine stored there is 0, so the sine below also comes out as
    // 0.
    EXPECT_EQ(SinCosLookupTable::getIndex(5, 0), 0);
    EXPECT_EQ(IntMath::sin(5, 0).nom, 0);
}

TEST(LookupTables, ArcCosineClampsToTheTable)
{
    // Ratios beyond -1 and 1 are held at the ends: 2000/1000 reads as 1 and gives 0, -5000/1000
    // reads as -1 and gives 31416. The sign may sit in the denominator: 1/-2 is -0.5 and gives
    // 20944.
    const struct {
        std::int64_t nom, den, radiansTimes10000;
    } cases[] = {{0, 1000, 15708},     {2000, 1000, 0}, {-1000, 1000, 31416}, {500, 1000, 10472},
                 {-5000, 1000, 31416}, {1, -2, 20944},  {1000, 1000, 0}};

    for (const auto& c : cases) {
        const VFactor angle = IntMath::acos(c.nom, c.den);
        EXPECT_EQ(angle.nom, c.radiansTimes10000) << c.nom << "/" << c.den;
        EXPECT_EQ(angle.den, 10000);
    }
    Testing::LogWatch::Current().Expect("acos: denominator is zero");
    EXPECT_EQ(IntMath::acos(1, 0).nom, 0);
}

TEST(LookupTables, ArcTangentCoversAllFourQuadrants)
{
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();

    // Results run from just above -pi up to pi. The absolute value of min does not fit 32 bits,
    // yet both rows with it must give the plain axis angle. In the last row 1500 against 127000 is
    // 1.5 table steps, which rounds to row 2 and gives 157.
    const struct {
        std::int32_t y, x;
        std::int64_t radiansTimes10000;
    } cases[] = {{0, 1000, 0},         {1000, 0, 15708},     {0, -1000, 31416},  {-1000, -1000, -23562},
                 {1000, -1000, 23562}, {-1000, 1000, -7854}, {-1000, 0, -15708}, {1000, 1000, 7854},
                 {0, min, 31416},      {min, 0, -15708},     {1000, 127000, 79}, {1500, 127000, 157}};

    for (const auto& c : cases) {
        const VFactor angle = IntMath::atan2(c.y, c.x);
        EXPECT_EQ(angle.nom, c.radiansTimes10000) << c.y << "," << c.x;
        EXPECT_EQ(angle.den, 10000);
    }
    Testing::LogWatch::Current().Expect("atan2: the vector (0, 0) has no angle");
    EXPECT_EQ(IntMath::atan2(0, 0).nom, 0);
}
