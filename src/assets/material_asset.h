#pragma once

#include "assets/asset.h"

#include <memory>
#include <string>
#include <string_view>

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
    MaterialAsset(std::string name, std::string bytes, Engine::Value data)
        : Asset(std::move(name), std::move(bytes)), mData(std::move(data))
    {}

    /// The material (the same one on every call). A shader or texture it names that cannot be found is logged
    /// once: the material then draws with the placeholder shader, or without that texture.
    std::shared_ptr<Engine::Material> Material() const;

    bool PartsInUse() const override;

private:
    Engine::Value mData;
    mutable std::shared_ptr<Engine::Material> mMaterial;
};

/// The material asset of a stored ".mat" file, or null after an error naming `source` when it is no such JSON.
std::shared_ptr<MaterialAsset> MakeMaterialAsset(std::string name, std::string bytes, std::string_view source);

} // namespace Hearth::AssetManager
