#pragma once

#include "assets/asset.h"

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
}

namespace Hearth::AssetManager {

/// A material (".mat", JSON): {"shader": "ZShader/Toon/Toon_SceneObj", "renderQueue": 3000, "keywords": [...],
/// "floats": {"_Cutoff": 0.5}, "vectors": {"_Color": [1, 0, 0, 1]}, "textures": {"_MainTex": "Texture/Stone"}}.
/// The shader is found as `AssetManager::LoadShader` finds it; textures are images named by resources path (".png"
/// implied). Only "shader" is required.
class MaterialAsset final : public Asset {
public:
    /// What a stored material says.
    struct Description {
        std::string shader;
        int renderQueue = -1;
        std::vector<std::string> keywords;
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, glm::vec4, std::less<>> vectors;
        std::map<std::string, std::string, std::less<>> textures;
    };

    MaterialAsset(std::string name, std::string bytes, Description description)
        : Asset(std::move(name), std::move(bytes)), mDescription(std::move(description))
    {}

    /// The material (the same one on every call). A shader or texture it names that cannot be found is logged
    /// once: the material then draws with the placeholder shader, or without that texture.
    std::shared_ptr<Engine::Material> Material() const;

    bool PartsInUse() const override;

private:
    Description mDescription;
    mutable std::shared_ptr<Engine::Material> mMaterial;
};

/// The material asset of a stored ".mat" file, or null after an error naming `source` when it is no such JSON.
std::shared_ptr<MaterialAsset> MakeMaterialAsset(std::string name, std::string bytes, std::string_view source);

} // namespace Hearth::AssetManager
