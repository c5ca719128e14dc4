/*
 * Builds a silent WAV file in memory, writing each number byte by byte, lowest first, whatever the
 * byte order of the machine.
 */
#include "support/asset_reset.h"

namespace Testing {

std::string SilentWave(std::uint32_t samples)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
        }
    };
    constexpr std::uint32_t kRate = 22050;
    bytes += "RIFF";
    // The 36 covers the header bytes that follow this field.
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    bytes.append(samples * 2, '\0');
    return bytes;
}

} // namespace Testing
