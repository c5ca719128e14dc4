/*
 * Stores shader values by name and resolves what a material reads: its own value if that has the
 * type asked for, then the shader's default, then zero. SetShader swaps a null shader for the
 * placeholder, and the getters rely on that by using the shader unchecked. Property blocks and the
 * global values use the same kind of set but have no shader to fall back on; the code that draws
 * decides which of the three wins.
 */
#include "engine/render/material.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace Engine {

// Searches from the front and overwrites in place, so a name occurs once and keeps its position.
// The new value may have another type than the old one.
void PropertySet::Set(std::string_view name, MaterialValue value)
{
    for (auto& entry : mEntries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    mEntries.emplace_back(std::string(name), std::move(value));
}

// The pointer leads into the set's own storage. Adding a new name may move the entries and Clear
// destroys them, so use it before the set changes.
const MaterialValue* PropertySet::Find(std::string_view name) const
{
    for (const auto& entry : mEntries) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name) : mName(std::move(name))
{
    SetShader(std::move(shader));
}

// The copy gets its own lists, so later changes to values or keywords stay separate, but the
// shader and the textures are shared with the original.
Material::Material(const Material& other)
    : mName(other.mName),
      mShader(other.mShader),
      mValues(other.mValues),
      mKeywords(other.mKeywords),
      mQueue(other.mQueue)
{}

std::shared_ptr<Material> Material::FromShaderName(std::string_view shaderName)
{
    auto shader = Shader::Find(shaderName);
    if (shader == nullptr) {
        Log::Error("No shader named {}: drawing with the placeholder", shaderName);
    }
    // A null shader goes through on purpose: the constructor turns it into the placeholder, and
    // the material still carries the name that was asked for.
    return std::make_shared<Material>(std::move(shader), std::string(shaderName));
}

void Material::SetShader(std::shared_ptr<Shader> shader)
{
    mShader = shader != nullptr ? std::move(shader) : Shader::Placeholder();
}

void Material::SetFloat(std::string_view name, float value)
{
    mValues.Set(name, value);
}

void Material::SetVector(std::string_view name, const glm::vec4& value)
{
    mValues.Set(name, value);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    mValues.Set(name, std::move(texture));
}

void Material::SetTextureScaleOffset(std::string_view name, const glm::vec4& scaleOffset)
{
    // Stored as a separate vector, so `_MainTex` gets its scale and offset under `_MainTex_ST`,
    // whether or not the texture itself is set.
    mValues.Set(std::string(name) + "_ST", scaleOffset);
}

float Material::GetFloat(std::string_view name) const
{
    // A value of another type counts as unset: after SetVector on the same name, this gives the
    // shader's default, or 0 if it has none.
    if (const auto* value = mValues.Find(name); value != nullptr && std::holds_alternative<float>(*value)) {
        return std::get<float>(*value);
    }
    const auto& floats = mShader->Desc().floats;
    const auto found = floats.find(name);
    return found != floats.end() ? found->second : 0.0f;
}

glm::vec4 Material::GetVector(std::string_view name) const
{
    if (const auto* value = mValues.Find(name); value != nullptr && std::holds_alternative<glm::vec4>(*value)) {
        return std::get<glm::vec4>(*value);
    }
    const auto& vectors = mShader->Desc().vectors;
    const auto found = vectors.find(name);
    return found != vectors.end() ? found->second : glm::vec4(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    if (const auto* value = mValues.Find(name);
        value != nullptr && std::holds_alternative<std::shared_ptr<Texture>>(*value)) {
        return std::get<std::shared_ptr<Texture>>(*value);
    }
    // The shader's default texture is not consulted here; a null result leaves that choice to the
    // drawing code.
    return nullptr;
}

bool Material::HasProperty(std::string_view name) const
{
    const ShaderDesc& desc = mShader->Desc();
    return mValues.Has(name) || desc.floats.contains(name) || desc.vectors.contains(name) ||
           desc.textures.contains(name);
}

void Material::EnableKeyword(std::string_view keyword)
{
    // Keeps each keyword in the list once.
    if (!IsKeywordEnabled(keyword)) {
        mKeywords.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword)
{
    std::erase(mKeywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::find(mKeywords.begin(), mKeywords.end(), keyword) != mKeywords.end();
}

int Material::RenderQueue() const
{
    // Any negative queue, not just -1, falls back to the shader's.
    return mQueue >= 0 ? mQueue : mShader->RenderQueue();
}

// Sets bit i when the shader's keyword i is enabled on the material or globally. With A, B and C
// declared, A on the material and C global, the mask is 1 + 4 = 5. Keywords the shader does not
// declare have no effect, and those past the limit get no bit.
std::uint64_t Material::KeywordMask(const Shader& shader) const
{
    std::uint64_t mask = 0;
    const auto& declared = shader.Desc().keywords;
    for (std::size_t i = 0; i < declared.size() && i < Shader::kMaxKeywords; ++i) {
        if (IsKeywordEnabled(declared[i]) || Shader::IsGlobalKeywordEnabled(declared[i])) {
            // The 1 must be 64 bits wide before the shift, as a plain int could not reach the
            // upper bits.
            mask |= std::uint64_t{1} << i;
        }
    }
    return mask;
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    mValues.Set(name, std::move(texture));
}

// Gives 0 both for a missing name and for a value of another type, so a caller that must tell
// these from a stored 0 has to look in Values.
float MaterialPropertyBlock::GetFloat(std::string_view name) const
{
    const auto* value = mValues.Find(name);
    return value != nullptr && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f;
}

glm::vec4 MaterialPropertyBlock::GetVector(std::string_view name) const
{
    const auto* value = mValues.Find(name);
    return value != nullptr && std::holds_alternative<glm::vec4>(*value) ? std::get<glm::vec4>(*value)
                                                                         : glm::vec4(0.0f);
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const
{
    const auto* value = mValues.Find(name);
    return value != nullptr && std::holds_alternative<std::shared_ptr<Texture>>(*value)
               ? std::get<std::shared_ptr<Texture>>(*value)
               : nullptr;
}

PropertySet& GlobalShaderValues()
{
    // Built on the first call, so it can be used during static initialisation whatever the order
    // of the source files.
    static PropertySet values;
    return values;
}

} // namespace Engine
