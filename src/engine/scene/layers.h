#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 layers by name. Content defines them at start; layer 0 is "Default".
class Layers {
public:
    static constexpr int kCount = 32;

    /// Names a layer; an empty name frees it.
    static void Define(int layer, std::string name);
    /// The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or empty when it has none or is out of range.
    static const std::string& LayerToName(int layer);

    /// The mask of one layer; the shift count is taken modulo 32, so -1 gives bit 31.
    static std::uint32_t MaskOf(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }

    /// Forgets every name but "Default" (for tests).
    static void Reset();
};

} // namespace Engine
