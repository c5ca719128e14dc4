#pragma once

#include "engine/render/shader.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class Texture;

/// One value of a material property: a float, a vector (colours are vectors too) or a texture.
using MaterialValue = std::variant<float, glm::vec4, std::shared_ptr<Texture>>;

/// Named values in insertion order, shared by materials, property blocks and the global values.
class PropertySet {
public:
    void Set(std::string_view name, MaterialValue value);
    const MaterialValue* Find(std::string_view name) const;

    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    void Clear() { mEntries.clear(); }

    bool Empty() const { return mEntries.empty(); }

    const std::vector<std::pair<std::string, MaterialValue>>& Entries() const { return mEntries; }

private:
    std::vector<std::pair<std::string, MaterialValue>> mEntries;
};

/// A shader and its values: floats, colours, vectors and textures, local keywords, a render queue and the blend
/// factors the shader reads from "_SrcBlend" and "_DstBlend". Renderers share a material until one asks for its own
/// copy. Reading a property the material does not set gives the shader's default.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    /// A copy with the same shader, values, keywords and queue.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    /// A material on the shader of that name, or on the placeholder shader (with an error naming it).
    static std::shared_ptr<Material> FromShaderName(std::string_view shaderName);

    const std::string& Name() const { return mName; }

    void SetName(std::string name) { mName = std::move(name); }

    const std::shared_ptr<Shader>& GetShader() const { return mShader; }

    /// Changes the shader; values and keywords stay. A null shader becomes the placeholder.
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(std::string_view name, float value);

    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

    void SetColor(std::string_view name, const glm::vec4& color) { SetVector(name, color); }

    void SetVector(std::string_view name, const glm::vec4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// Scale (xy) and offset (zw) of a texture property, read by shaders as `<name>_ST`.
    void SetTextureScaleOffset(std::string_view name, const glm::vec4& scaleOffset);

    float GetFloat(std::string_view name) const;

    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

    glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }

    glm::vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// Whether the material or its shader has the property.
    bool HasProperty(std::string_view name) const;

    const PropertySet& Properties() const { return mValues; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    const std::vector<std::string>& Keywords() const { return mKeywords; }

    /// The queue set on the material, or the shader's.
    int RenderQueue() const;

    /// -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { mQueue = queue; }

    /// The same as bits of the shader's keyword list, found without allocating.
    std::uint64_t KeywordMask(const Shader& shader) const;

private:
    std::string mName;
    std::shared_ptr<Shader> mShader;
    PropertySet mValues;
    std::vector<std::string> mKeywords;
    int mQueue = -1;
};

/// Values laid over a renderer's materials for that renderer only, without copying the material.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { mValues.Set(name, value); }

    void SetColor(std::string_view name, const glm::vec4& color) { mValues.Set(name, color); }

    void SetVector(std::string_view name, const glm::vec4& value) { mValues.Set(name, value); }

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    float GetFloat(std::string_view name) const;
    glm::vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool IsEmpty() const { return mValues.Empty(); }

    void Clear() { mValues.Clear(); }

    const PropertySet& Values() const { return mValues; }

private:
    PropertySet mValues;
};

/// Values every material sees where neither it nor a property block sets them (fog, time, effects).
PropertySet& GlobalShaderValues();

} // namespace Engine
