#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The message cipher: a keyed byte box and an in-place XOR with it. Frames travel in plain form; the service only
/// keeps the box its settings name, and nothing applies it to a frame.
class Encrypt {
public:
    static constexpr std::int32_t B_SIZE = 255;

    /// The 255-entry box of a key: the identity permutation shuffled by the key's bytes. An empty key shuffles by
    /// the entries alone.
    static std::vector<std::uint8_t> create_box(std::string_view key);

    /// XORs `sz` bytes of `msg` from `index` with the box, in place; applying it twice restores them. A range that
    /// leaves the bytes, or a box that is not a box, changes nothing.
    static void encrypt(std::span<const std::uint8_t> box, std::span<std::uint8_t> msg, std::size_t index,
                        std::size_t sz);

    /// Builds the boxes of the four data keys into `DataBoxDict`, each under its own key string.
    static void InitDataBox();

    /// The deployment's key strings; empty until it supplies them.
    static inline std::string default_key;
    static inline std::string ai_key;
    static inline std::string role_key;
    static inline std::string hit_key;
    static inline std::string mapDate_key;

    static inline std::unordered_map<std::string, std::vector<std::uint8_t>> DataBoxDict;
};
