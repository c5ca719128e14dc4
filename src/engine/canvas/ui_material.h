#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

/// A shader by name with keywords and named properties, as UI graphics use it. Graphics hold materials shared;
/// one that is changed at run time is copied first so that its siblings keep theirs. The properties a shader offers
/// are declared when the material is made; setting one it lacks is ignored, as the GPU would ignore it.
class UiMaterial {
public:
    /// The default UI shader, with the properties of its variants.
    static constexpr std::string_view DefaultShader = "UI/Default";
    /// The render queue of transparent geometry, where UI draws.
    static constexpr int TransparentQueue = 3000;

    explicit UiMaterial(std::string shader = std::string(DefaultShader), std::string name = {});

    /// A copy with its own properties and keywords (the name is copied too).
    std::shared_ptr<UiMaterial> Copy() const { return std::make_shared<UiMaterial>(*this); }

    const std::string& Name() const { return mName; }

    void SetName(std::string name) { mName = std::move(name); }

    const std::string& Shader() const { return mShader; }

    int RenderQueue() const { return mRenderQueue; }

    void SetRenderQueue(int queue) { mRenderQueue = queue; }

    void EnableKeyword(std::string_view keyword) { mKeywords.emplace(keyword); }

    void DisableKeyword(std::string_view keyword) { mKeywords.erase(std::string(keyword)); }

    bool IsKeywordEnabled(std::string_view keyword) const { return mKeywords.contains(std::string(keyword)); }

    const std::set<std::string>& Keywords() const { return mKeywords; }

    bool HasProperty(std::string_view name) const { return mProperties.contains(std::string(name)); }

    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0.0f, 0.0f, 0.0f}); }

    float GetFloat(std::string_view name) const { return GetVector(name).x; }

    void SetVector(std::string_view name, const glm::vec4& value);
    /// The property's value; zero when the shader lacks it.
    glm::vec4 GetVector(std::string_view name) const;

    const std::map<std::string, glm::vec4, std::less<>>& Properties() const { return mProperties; }

private:
    std::string mShader;
    std::string mName;
    int mRenderQueue = TransparentQueue;
    std::set<std::string> mKeywords;
    std::map<std::string, glm::vec4, std::less<>> mProperties;
};

} // namespace Engine
