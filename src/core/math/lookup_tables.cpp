/*
 * Fills the sine, cosine, arc-cosine and arc-tangent tables and turns an angle into an index of
 * the first two. Each table is a function-local static, built through Build on the first call to
 * its accessor and then shared by reference. Build passes the entry number to a function that
 * turns it back into the argument, so that mapping must match the index computed by the readers.
 */
#include "core/math/lookup_tables.h"

#include "core/debug.h"
#include "core/math/wrapping.h"

#include <cmath>
#include <numbers>

namespace {

// The tables are filled in double precision once; no entry lies on a tie, so any correctly rounding library
// produces the same integers.
std::int32_t Scaled(double value)
{
    return static_cast<std::int32_t>(std::lround(value * SinCosLookupTable::FACTOR));
}

template <typename Table, typename Function>
Table Build(Function function)
{
    Table table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = Scaled(function(static_cast<double>(i)));
    }
    return table;
}

// Two pi times 10000, as the fixed-point angles spell it.
constexpr std::int64_t TwoPiTimesFactor = 62832;

} // namespace

const SinCosLookupTable::Table& SinCosLookupTable::sin_table()
{
    static const Table table =
        Build<Table>([](double i) { return std::sin(2.0 * std::numbers::pi * i / static_cast<double>(COUNT)); });
    return table;
}

const SinCosLookupTable::Table& SinCosLookupTable::cos_table()
{
    static const Table table =
        Build<Table>([](double i) { return std::cos(2.0 * std::numbers::pi * i / static_cast<double>(COUNT)); });
    return table;
}

std::int32_t SinCosLookupTable::getIndex(std::int64_t nom, std::int64_t den)
{
    // Tested after the multiplication, which covers both a zero denominator and a product that
    // wraps to 0.
    const std::int64_t divisor = WrappingMul(den, TwoPiTimesFactor);
    if (divisor == 0) {
        Debug::LogError("SinCosLookupTable.getIndex: denominator is zero ({} / {})", nom, den);
        return 0;
    }
    // Angle over two pi times 4096, with the factor 10000 on both sides to stay in integers:
    // 31416/10000 gives 2048, half a turn.
    const std::int64_t turns = WrappingDiv(WrappingMul(nom, NOM_MUL), divisor);
    // Masking wraps negative steps too, since the table size is a power of two: -1024 becomes
    // 3072, three quarters of a turn.
    return static_cast<std::int32_t>(turns & MASK);
}

const AcosLookupTable::Table& AcosLookupTable::table()
{
    static const Table table = Build<Table>(
        [](double i) { return std::acos((i - static_cast<double>(HALF_COUNT)) / static_cast<double>(HALF_COUNT)); });
    return table;
}

const Atan2LookupTable::Table& Atan2LookupTable::table()
{
    // Undoes the index y * DIM + x: entry 259 is y = 2, x = 3.
    static const Table table = Build<Table>([](double i) {
        const double y = std::floor(i / DIM);
        const double x = i - y * DIM;
        return std::atan2(y, x);
    });
    return table;
}
