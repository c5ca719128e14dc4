/*
 * Keeps one table of layer names, built on first use with slot 0 as "Default", and searches it in
 * ascending order, so the lowest layer wins when two share a name.
 */
#include "engine/scene/layers.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, Layers::kCount>& Names()
{
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

} // namespace

void Layers::Define(int layer, std::string name)
{
    if (layer >= 0 && layer < kCount) {
        Names()[layer] = std::move(name);
    }
}

int Layers::NameToLayer(std::string_view name)
{
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int layer = 0; layer < kCount; ++layer) {
        if (names[layer] == name) {
            return layer;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer)
{
    // The result is a reference, so an out-of-range layer needs a string that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::Reset()
{
    auto& names = Names();
    names.fill({});
    names[0] = "Default";
}

} // namespace Engine
