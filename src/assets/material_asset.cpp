/*
 * Turns a JSON description into a render material in two stages: the description is read and
 * checked when the asset is made, while the material is built on the first request and then kept.
 * A description that cannot be read, or names no shader, yields no asset; a shader or image that
 * cannot be found later is logged and replaced by a placeholder.
 */
#include "assets/material_asset.h"

#include "assets/asset_manager.h"
#include "assets/description_reader.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Hearth::AssetManager {

namespace {

constexpr std::string_view ImageSuffix = ".png";

} // namespace

std::shared_ptr<Engine::Material> MaterialAsset::Material() const
{
    // Callers share one material, so a change made through one shows for the others. Placeholders
    // are kept with it: an image that appears later is not looked up while this material is held.
    if (mMaterial != nullptr) {
        return mMaterial;
    }
    std::shared_ptr<Engine::Shader> shader = AssetManager::Instance().LoadShader(mDescription.shader);
    if (shader == nullptr) {
        Debug::LogError("Material {} names no shader {}", Name(), mDescription.shader);
        shader = Engine::Shader::Placeholder();
    }
    auto material = std::make_shared<Engine::Material>(std::move(shader), Name());
    material->SetRenderQueue(mDescription.renderQueue);
    for (const std::string& keyword : mDescription.keywords) {
        material->EnableKeyword(keyword);
    }
    for (const auto& [name, value] : mDescription.floats) {
        material->SetFloat(name, value);
    }
    for (const auto& [name, value] : mDescription.vectors) {
        material->SetVector(name, value);
    }
    for (const auto& [name, path] : mDescription.textures) {
        const auto image = AssetManager::Instance().LoadAsset<ImageAsset>(path, ImageSuffix);
        const auto texture = image != nullptr ? image->Texture() : nullptr;
        if (texture == nullptr) {
            Debug::LogError("Material {} names no image {}", Name(), path);
        }
        // A lost image shows as the checker, not as the shader's plain default, so that it is seen.
        material->SetTexture(name, texture != nullptr ? texture : Engine::Texture::Placeholder());
    }
    mMaterial = std::move(material);
    return mMaterial;
}

bool MaterialAsset::PartsInUse() const
{
    // This asset holds one reference itself, so a count of 2 or more means someone else holds the
    // material. Before it is built the count is 0 and the answer is false.
    return mMaterial.use_count() > 1;
}

std::shared_ptr<MaterialAsset> MakeMaterialAsset(std::string name, std::string bytes, std::string_view source)
{
    std::string error;
    const std::optional<Engine::Value> json = Engine::ParseJson(bytes, &error);
    // `map` points into `json`, so `json` has to live until the reader is done.
    const Engine::ValueMap* map = json ? json->Map() : nullptr;
    if (map == nullptr) {
        Debug::LogError("Material {} does not read: {}", source, error.empty() ? "not a map" : error);
        return nullptr;
    }
    MaterialAsset::Description description;
    DescriptionReader reader(*map);
    // The chain stops at the first field that fails, so the later ones are not tried.
    const bool read =
        reader.Text("shader", description.shader) && reader.Integer("renderQueue", description.renderQueue) &&
        reader.Texts("keywords", description.keywords) && reader.Table("floats", description.floats, ReadFloat) &&
        reader.Table("vectors", description.vectors, ReadVector) &&
        reader.Table("textures", description.textures, ReadText);
    if (!read || description.shader.empty()) {
        Debug::LogError("Material {} does not read: {}", source, read ? "no \"shader\" name" : reader.Error());
        return nullptr;
    }
    return std::make_shared<MaterialAsset>(std::move(name), std::move(bytes), std::move(description));
}

} // namespace Hearth::AssetManager
