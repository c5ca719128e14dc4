/*
 * Produces repeatable random numbers from four 64-bit words of state, expanded from a single seed.
 * A named stream gets its seed by mixing the process seed with a hash of its name. The process
 * seed is read when a generator is constructed, so it must be set before named streams are made: a
 * later change reseeds only the main one.
 */
#include "engine/base/random.h"

#include <atomic>
#include <random>

namespace Engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// `k` must lie in 1 to 63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// FNV-1a: stream seeds must not depend on the standard library's string hash.
std::uint64_t HashName(std::string_view name)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t SystemSeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::atomic<std::uint64_t>& ProcessSeedSlot()
{
    static std::atomic<std::uint64_t> seed{SystemSeed()};
    return seed;
}

std::uint64_t StreamSeed(std::string_view stream)
{
    std::uint64_t mix = ProcessSeedSlot().load(std::memory_order_relaxed) ^ HashName(stream);
    return SplitMix(mix);
}

constexpr std::string_view MainStream = "main";

} // namespace

Random::Random(std::uint64_t seed)
{
    Reseed(seed);
}

Random::Random(std::string_view stream) : Random(StreamSeed(stream)) {}

void Random::SetProcessSeed(std::uint64_t seed)
{
    // The store comes first because StreamSeed reads the slot, as does Main when this call is the
    // one that constructs it.
    ProcessSeedSlot().store(seed, std::memory_order_relaxed);
    Main().Reseed(StreamSeed(MainStream));
}

std::uint64_t Random::ProcessSeed()
{
    return ProcessSeedSlot().load(std::memory_order_relaxed);
}

Random& Random::Main()
{
    static Random main{MainStream};
    return main;
}

void Random::Reseed(std::uint64_t seed)
{
    // SplitMix turns different states into different words, so at most one of the four can be 0.
    // An all-zero state, from which NextBits would give nothing but 0, therefore cannot arise from
    // any seed.
    std::uint64_t state = seed;
    for (auto& word : mState) {
        word = SplitMix(state);
    }
}

std::uint64_t Random::NextBits()
{
    const std::uint64_t result = RotateLeft(mState[1] * 5, 7) * 9;
    const std::uint64_t t = mState[1] << 17;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = RotateLeft(mState[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound)
{
    // Lemire's multiply-and-reject: unbiased, and the same draws on every platform.
    unsigned __int128 product = static_cast<unsigned __int128>(NextBits()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
        // This is 2^64 mod `bound`. For a bound of 10 it is 6, so products whose low half is 0 to
        // 5 are drawn again, which leaves the same number of raw values for each result. It is
        // below `bound`, so the outer test skips the division for most draws with a small bound.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(NextBits()) * bound;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max)
{
    return static_cast<std::int32_t>(Range(static_cast<std::int64_t>(min), static_cast<std::int64_t>(max)));
}

std::int64_t Random::Range(std::int64_t min, std::int64_t max)
{
    if (max <= min) {
        return min;
    }
    // Unsigned arithmetic holds spans too wide for a signed 64-bit number, and the addition below
    // wraps back into range. For [-3, 4) the span is 7, Below gives 0 to 6, and the result is -3
    // to 3.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + Below(span));
}

float Random::Value()
{
    constexpr std::uint64_t steps = (1ULL << 24) - 1;
    // 24 bits cover a float's mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>(steps);
}

float Random::Range(float min, float max)
{
    const float t = Value();
    const float result = min + (max - min) * t;
    // Rounding of the product may step just past the far end.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return result < low ? low : (result > high ? high : result);
}

} // namespace Engine
