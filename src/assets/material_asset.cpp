#include "assets/material_asset.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace Hearth::AssetManager {

namespace {

constexpr std::string_view ImageSuffix = ".png";

/// Keys whose value is not of the kind their table needs, so that a typing slip in content is named.
bool IsNumberList(const Engine::Value& value)
{
    const Engine::ValueList* list = value.List();
    if (list == nullptr || list->empty() || list->size() > 4) {
        return false;
    }
    for (const Engine::Value& element : *list) {
        if (!element.Number()) {
            return false;
        }
    }
    return true;
}

bool Check(const Engine::ValueMap& map, std::string_view key, bool (*valid)(const Engine::Value&), std::string& error)
{
    const Engine::Value* table = map.Find(key);
    if (table == nullptr) {
        return true;
    }
    const Engine::ValueMap* entries = table->Map();
    if (entries == nullptr) {
        error = "\"" + std::string(key) + "\" is not a map";
        return false;
    }
    for (const auto& [name, value] : *entries) {
        if (!valid(value)) {
            error = "bad " + std::string(key) + " entry \"" + name + "\"";
            return false;
        }
    }
    return true;
}

bool IsNumber(const Engine::Value& value)
{
    return value.Number().has_value();
}

bool IsText(const Engine::Value& value)
{
    return value.Is<std::string>();
}

std::string Validate(const Engine::ValueMap& map)
{
    const Engine::Value* shader = map.Find("shader");
    if (shader == nullptr || !shader->Is<std::string>()) {
        return "no \"shader\" name";
    }
    if (const Engine::Value* queue = map.Find("renderQueue"); queue != nullptr && !queue->Number()) {
        return "bad \"renderQueue\"";
    }
    if (const Engine::Value* keywords = map.Find("keywords")) {
        const Engine::ValueList* list = keywords->List();
        if (list == nullptr) {
            return "bad \"keywords\"";
        }
        for (const Engine::Value& keyword : *list) {
            if (!keyword.Is<std::string>()) {
                return "bad \"keywords\"";
            }
        }
    }
    std::string error;
    if (!Check(map, "floats", IsNumber, error) || !Check(map, "vectors", IsNumberList, error) ||
        !Check(map, "textures", IsText, error)) {
        return error;
    }
    return {};
}

const Engine::ValueMap* Entries(const Engine::ValueMap& map, std::string_view key)
{
    const Engine::Value* table = map.Find(key);
    return table != nullptr ? table->Map() : nullptr;
}

} // namespace

std::shared_ptr<Engine::Material> MaterialAsset::Material() const
{
    if (mMaterial != nullptr) {
        return mMaterial;
    }
    const Engine::ValueMap& map = *mData.Map();
    const std::string shaderName = map.Find("shader")->Get<std::string>();
    std::shared_ptr<Engine::Shader> shader = AssetManager::Instance().LoadShader(shaderName);
    if (shader == nullptr) {
        Debug::LogError("Material {} names no shader {}", Name(), shaderName);
        shader = Engine::Shader::Placeholder();
    }
    auto material = std::make_shared<Engine::Material>(std::move(shader), Name());
    if (const Engine::Value* queue = map.Find("renderQueue")) {
        material->SetRenderQueue(static_cast<int>(*queue->Number()));
    }
    if (const Engine::Value* keywords = map.Find("keywords")) {
        for (const Engine::Value& keyword : *keywords->List()) {
            material->EnableKeyword(keyword.Get<std::string>());
        }
    }
    if (const Engine::ValueMap* floats = Entries(map, "floats")) {
        for (const auto& [name, value] : *floats) {
            material->SetFloat(name, static_cast<float>(*value.Number()));
        }
    }
    if (const Engine::ValueMap* vectors = Entries(map, "vectors")) {
        for (const auto& [name, value] : *vectors) {
            glm::vec4 vector(0.0f);
            const Engine::ValueList& list = *value.List();
            for (std::size_t i = 0; i < list.size(); ++i) {
                vector[static_cast<glm::length_t>(i)] = static_cast<float>(*list[i].Number());
            }
            material->SetVector(name, vector);
        }
    }
    if (const Engine::ValueMap* textures = Entries(map, "textures")) {
        for (const auto& [name, value] : *textures) {
            const std::string path = value.Get<std::string>();
            const auto image = AssetManager::Instance().LoadAsset<ImageAsset>(path, ImageSuffix);
            const auto texture = image != nullptr ? image->Texture() : nullptr;
            if (texture == nullptr) {
                Debug::LogError("Material {} names no image {}", Name(), path);
                continue;
            }
            material->SetTexture(name, texture);
        }
    }
    mMaterial = std::move(material);
    return mMaterial;
}

bool MaterialAsset::PartsInUse() const
{
    return mMaterial.use_count() > 1;
}

std::shared_ptr<MaterialAsset> MakeMaterialAsset(std::string name, std::string bytes, std::string_view source)
{
    std::string error;
    std::optional<Engine::Value> json = Engine::ParseJson(bytes, &error);
    if (!json || json->Map() == nullptr) {
        Debug::LogError("Material {} does not read: {}", source, error.empty() ? "not a map" : error);
        return nullptr;
    }
    if (const std::string invalid = Validate(*json->Map()); !invalid.empty()) {
        Debug::LogError("Material {} does not read: {}", source, invalid);
        return nullptr;
    }
    return std::make_shared<MaterialAsset>(std::move(name), std::move(bytes), std::move(*json));
}

} // namespace Hearth::AssetManager
