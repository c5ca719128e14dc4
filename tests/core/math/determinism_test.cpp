/*
 * Folds the lookup tables and 5000 rounds of maths into two 64-bit hashes and compares them with
 * fixed values. Draws supplies the inputs from a fixed seed, and Fnv1a takes in every result in
 * turn. The hash depends on order, so adding, dropping or moving a draw or an Add changes the
 * expected value even when the maths stays the same.
 */
#include "core/math/area_geometry.h"
#include "core/math/int_math.h"
#include "core/math/lookup_tables.h"
#include "core/math/qx_game_math.h"
#include "core/math/vquaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

// One hash over the tables and a long run of seeded operations. It must come out the same in every build type and
// on every machine: a change of optimisation level, compiler or float contraction that alters any result breaks it.
namespace {

// Takes in a value as eight bytes, lowest first. The bytes are cut out by shifts, so the byte
// order of the machine does not matter.
class Fnv1a {
public:
    void Add(std::uint64_t value)
    {
        for (int byte = 0; byte < 8; ++byte) {
            mHash = (mHash ^ ((value >> (8 * byte)) & 0xFF)) * Prime;
        }
    }

    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }

    // Widened with its sign before the cast, so -1 becomes eight 0xFF bytes, the same as a 64-bit
    // -1.
    void Add(std::int32_t value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }

    // Hashes the bit pattern, not the number: even 0.0 and -0.0 count as different.
    void Add(float value) { Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }

    void Add(bool value) { Add(std::uint64_t{value ? 1u : 0u}); }

    void Add(const VInt3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }

    // Numerator and denominator go in separately, so 1/2 and 2/4 give different hashes although
    // they are equal in value.
    void Add(const VFactor& f)
    {
        Add(f.nom);
        Add(f.den);
    }

    void Add(const VQuaternion& q)
    {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }

    void Add(const glm::vec3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }

    std::uint64_t Value() const { return mHash; }

private:
    static constexpr std::uint64_t Prime = 1099511628211ULL;
    std::uint64_t mHash = 14695981039346656037ULL;
};

// A 64-bit linear congruential sequence: the same draws everywhere, unlike the standard distributions.
class Draws {
public:
    std::int32_t Next(std::int32_t low, std::int32_t high)
    {
        // Unsigned overflow wraps, and that wrap is the modulus of the sequence.
        mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
        // Both ends count, so Next(0, 1) has a span of 2. The widest call here spans 4000000001,
        // more than 32 bits hold, hence the 64-bit subtraction.
        const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
        // The shift keeps the upper 31 bits, as the low bits of such a sequence repeat soonest.
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>((mState >> 33) % span));
    }

    // x starts at 1, so the vector cannot be zero and has a direction to normalise. The braces fix
    // the order of the three draws as x, y, z.
    VInt3 NonZeroVector(std::int32_t limit) { return {Next(1, limit), Next(-limit, limit), Next(-limit, limit)}; }

private:
    std::uint64_t mState = 20261228;
};

template <typename Table>
void AddTable(Fnv1a& hash, const Table& table)
{
    for (const std::int32_t entry : table) {
        hash.Add(entry);
    }
}

std::uint64_t TablesHash()
{
    Fnv1a hash;
    AddTable(hash, SinCosLookupTable::sin_table());
    AddTable(hash, SinCosLookupTable::cos_table());
    AddTable(hash, AcosLookupTable::table());
    AddTable(hash, Atan2LookupTable::table());
    return hash.Value();
}

std::uint64_t OperationsHash()
{
    Fnv1a hash;
    Draws draws;
    for (int i = 0; i < 5000; ++i) {
        const std::int32_t a = draws.Next(-2000000000, 2000000000);
        // A divisor of either sign with a size from 1 to 100000, so it is not zero.
        const std::int32_t b = draws.Next(1, 100000) * (draws.Next(0, 1) == 0 ? -1 : 1);
        hash.Add(IntMath::Divide(a, b));
        // The product reaches about 8.2e12, beyond 32 bits, so this takes the 64-bit division.
        hash.Add(IntMath::Divide(std::int64_t{a} * 4099, std::int64_t{b}));
        // The square is at most 4e18, which still fits a signed 64-bit value.
        hash.Add(IntMath::Sqrt(std::int64_t{a} * a));

        const VInt3 u = draws.NonZeroVector(100000);
        const VInt3 v = draws.NonZeroVector(100000);
        hash.Add(VInt3::Cross(u, v));
        hash.Add(VInt3::Dot(u, v));
        hash.Add(VInt3::AngleInt(u, v));
        hash.Add(VInt3::MoveTowards(u, v, draws.Next(0, 300000)));
        hash.Add(u.RotateY(draws.Next(-720, 720)));
        // A copy is normalised, as u is needed as drawn further down; v is copied for the same
        // reason in the RotateTowards call.
        VInt3 unit = u;
        hash.Add(unit.NormalizeTo(VInt3::Precision));
        hash.Add(
            VInt3::RotateTowards(unit, VInt3(v).NormalizeTo(VInt3::Precision), VFactor(draws.Next(1, 31416), 10000)));
        hash.Add(IntMath::Transform(u, unit, v, VInt3(draws.Next(1, 3000), 0, 0)));
        hash.Add(IntMath::atan2(u.x, v.y));
        hash.Add(VQuaternion::Euler(VInt3(draws.Next(-360000, 360000), draws.Next(-360000, 360000), b)));

        const VFactor f(a, b);
        // The denominator is drawn from 1 up, while that of f is b and can be negative, so the
        // operations below meet both signs.
        const VFactor g(draws.Next(-1000, 1000), draws.Next(1, 1000));
        hash.Add(f + g);
        hash.Add(f * g);
        hash.Add(f < g);
        hash.Add(f.integer());
        hash.Add(u * g);
        hash.Add(GUtility::PointInSector(u, v, unit, VFactor(draws.Next(0, 40000), 1), draws.Next(0, 360)));

        // Single-precision steps without library functions: IEEE arithmetic gives the same bits everywhere.
        const glm::vec3 world = u;
        hash.Add(world);
        hash.Add(VInt3(world * 0.37f));
        hash.Add(u / 3.3f);
        hash.Add(QXGame_Math::Lerp(world, glm::vec3(v), 0.3f));
    }
    return hash.Value();
}

} // namespace

TEST(FixedPointDeterminism, GoldenHashesHoldInEveryBuild)
{
    // The tables have a hash of their own: if only the second value differs, the table entries are
    // unchanged and the difference lies in the operations or their inputs.
    EXPECT_EQ(TablesHash(), 16335213534868188293ULL);
    EXPECT_EQ(OperationsHash(), 581345621305852064ULL);
}
