/*
 * Builds table paths, reads table bytes through one replaceable process-wide source, and packs
 * integer key columns into 64-bit row keys. Paths are checked before the source is called,
 * whichever source is installed. The packing has to agree with the keys stored in the table files,
 * because CSVTable looks rows up by the packed value alone.
 */
#include "data/tables/csv_helper.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "data/tables/rows/presentation_tables.h"

#include <filesystem>
#include <stdexcept>

namespace {

struct SourceState {
    CSVHelper::ByteSource source;
};

SourceState& State()
{
    static SourceState state;
    return state;
}

bool StaysInside(std::string_view path)
{
    // A backslash separates folders on Windows and a NUL ends the path early in a C file call, so
    // neither may reach the source.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Compares whole components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadDataFile(std::string_view path)
{
    auto bytes = Hearth::AssetManager::AssetManager::Instance().LoadFileData(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::uint64_t SixteenBits(int key)
{
    if (key < -32768 || key > 32767) {
        throw std::overflow_error("table key " + std::to_string(key) + " does not fit in 16 bits");
    }
    // Passing through an unsigned 16-bit value stops sign extension: -1 becomes 0xFFFF, where
    // widening it directly would set all 64 bits and overwrite the neighbouring keys.
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(key));
}

std::uint64_t ThirtyTwoBits(int key)
{
    return static_cast<std::uint32_t>(key);
}

} // namespace

std::string CSVHelper::Combine(std::string_view csvName)
{
    std::string path(PATH_NAME);
    path += '/';
    path += csvName;
    return path;
}

std::optional<std::vector<std::uint8_t>> CSVHelper::GetBytes(std::string_view tablePath)
{
    if (!StaysInside(tablePath)) {
        Debug::LogError("Refused table path {}", tablePath);
        return std::nullopt;
    }
    const ByteSource& source = State().source;
    return source ? source(tablePath) : ReadDataFile(tablePath);
}

void CSVHelper::SetByteSource(ByteSource source)
{
    State().source = std::move(source);
}

std::uint64_t CSVHelper::GetKey(int key1)
{
    // Only this form folds negatives: -5 and 0 give the same key, while the packed forms keep a
    // negative key's bits.
    return key1 < 0 ? 0 : static_cast<std::uint64_t>(key1);
}

std::uint64_t CSVHelper::GetKey(int key1, int key2)
{
    return ThirtyTwoBits(key1) | (ThirtyTwoBits(key2) << 32);
}

std::uint64_t CSVHelper::GetKey(int key1, int key2, int key3)
{
    // Key 1 keeps 32 bits and the others get 16 each: (1, 2, 3) packs to 0x0003000200000001.
    return ThirtyTwoBits(key1) | (SixteenBits(key2) << 32) | (SixteenBits(key3) << 48);
}

std::uint64_t CSVHelper::GetKey(int key1, int key2, int key3, int key4)
{
    return SixteenBits(key1) | (SixteenBits(key2) << 16) | (SixteenBits(key3) << 32) | (SixteenBits(key4) << 48);
}

std::uint64_t CSVHelper::GetKey(int /*key1*/, int /*key2*/, int /*key3*/, int /*key4*/, int /*key5*/)
{
    Debug::LogError("不支持5个key");
    return 0;
}

std::uint64_t CSVHelper::GetKey(std::span<const int> keys)
{
    switch (keys.size()) {
    case 1:
        return GetKey(keys[0]);
    case 2:
        return GetKey(keys[0], keys[1]);
    case 3:
        return GetKey(keys[0], keys[1], keys[2]);
    case 4:
        return GetKey(keys[0], keys[1], keys[2], keys[3]);
    default:
        // An empty span lands here too. The resulting 0 is also an ordinary key, so a lookup with
        // it can find a row stored under 0.
        return GetKey(0, 0, 0, 0, 0);
    }
}

int CSVHelper::GetSoundId(int id, const CSVSound& csvSound)
{
    const int variant = (id < 1 || id > 4) ? 4 : id;
    const int sounds[] = {csvSound.SoundId1(), csvSound.SoundId2(), csvSound.SoundId3(), csvSound.SoundId4()};
    // With sounds {10, 0, 30, 0}, variant 4 steps down to 30, and variant 2 runs out of the loop
    // and gives 10.
    for (int v = variant; v > 1; --v) {
        if (sounds[v - 1] > 0) {
            return sounds[v - 1];
        }
    }
    return sounds[0];
}
