#include "engine/canvas/ui_material.h"

#include <array>

namespace Engine {
namespace {

struct ShaderProperty {
    std::string_view name;
    glm::vec4 initial;
};

// What the UI shaders offer: the grey lerp, the flat colour, two soft clip rectangles with their softness, the
// alpha clip threshold and the glass blur's strength.
constexpr std::array<ShaderProperty, 8> DefaultProperties{{
    {"_Color", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"_GrayLerp", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"_FlatColor", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"_ClipRect", {-1e9f, -1e9f, 1e9f, 1e9f}},
    {"_ClipSoftness", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"_ClipRect2", {-1e9f, -1e9f, 1e9f, 1e9f}},
    {"_Cutoff", {0.5f, 0.0f, 0.0f, 0.0f}},
    {"_BlurSize", {1.0f, 0.0f, 0.0f, 0.0f}},
}};

} // namespace

UiMaterial::UiMaterial(std::string shader, std::string name) : mShader(std::move(shader)), mName(std::move(name))
{
    if (mName.empty()) {
        mName = mShader;
    }
    for (const ShaderProperty& property : DefaultProperties) {
        mProperties.emplace(property.name, property.initial);
    }
}

void UiMaterial::SetVector(std::string_view name, const glm::vec4& value)
{
    if (auto it = mProperties.find(name); it != mProperties.end()) {
        it->second = value;
    }
}

glm::vec4 UiMaterial::GetVector(std::string_view name) const
{
    const auto it = mProperties.find(name);
    return it != mProperties.end() ? it->second : glm::vec4(0.0f);
}

} // namespace Engine
