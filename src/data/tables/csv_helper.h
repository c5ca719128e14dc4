#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CSVSound;

/// The table folder, the read of a table file's bytes, and the packing of key columns into a 64-bit row key.
class CSVHelper {
public:
    static constexpr std::string_view PATH_NAME = "Data/Table";

    /// Supplies the bytes of a data file by its path under the content folder, or nothing when it cannot be read.
    using ByteSource = std::function<std::optional<std::vector<std::uint8_t>>(std::string_view path)>;

    /// "Data/Table/" followed by the name.
    static std::string Combine(std::string_view csvName);

    /// The bytes of a data file through the installed source. A path that could leave the content folder
    /// (an absolute path, "..", a backslash) reads nothing.
    static std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view tablePath);

    /// Replaces the source of table bytes; an empty function restores the data-file reader (update folder first).
    static void SetByteSource(ByteSource source);

    /// One key: the key itself, or 0 for a negative one. Two keys: key1's 32 bits low, key2's high.
    static std::uint64_t GetKey(int key1);
    static std::uint64_t GetKey(int key1, int key2);
    /// Three and four keys store some keys in 16 bits; one outside -32768..32767 throws `std::overflow_error`.
    static std::uint64_t GetKey(int key1, int key2, int key3);
    static std::uint64_t GetKey(int key1, int key2, int key3, int key4);
    /// Five keys are refused: "不支持5个key" is logged and the key is 0.
    static std::uint64_t GetKey(int key1, int key2, int key3, int key4, int key5);
    /// The packing of one to five keys; another count logs like five keys and gives 0.
    static std::uint64_t GetKey(std::span<const int> keys);

    /// The hit sound of variant `id` (1 to 4; any other counts as 4): a variant above 1 with no sound falls back
    /// to the next lower one, and variant 1 gives its column whatever it holds.
    static int GetSoundId(int id, const CSVSound& csvSound);
};
