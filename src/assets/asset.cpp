#include "assets/asset.h"

#include "assets/font_assets.h"
#include "assets/material_asset.h"
#include "assets/shader_asset.h"
#include "core/debug.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/model_clips.h"
#include "engine/animation/model_prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/json.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/model.h"
#include "engine/render/texture.h"

#include <algorithm>

namespace Hearth::AssetManager {

namespace {

Engine::Prefab::Resolver& Resolver()
{
    static Engine::Prefab::Resolver resolver;
    return resolver;
}

std::string LowerSuffix(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view leaf = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = leaf.find_last_of('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    std::string suffix(leaf.substr(dot));
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return suffix;
}

bool IsLoopingClip(std::string_view name)
{
    return name == "idle" || name == "run" || name == "walk";
}

AssetPtr MakeModelAsset(std::string name, std::string bytes, std::string_view source)
{
    std::string error;
    std::shared_ptr<Engine::Model> model = Engine::Model::Load(bytes, name, &error);
    if (model == nullptr) {
        Debug::LogError("Model {} does not read: {}", source, error);
        return nullptr;
    }
    std::vector<std::shared_ptr<const Engine::Clip>> clips;
    for (const Engine::ModelClip& clip : model->clips) {
        clips.push_back(Engine::ClipFromModel(*model, clip, IsLoopingClip(clip.name)));
    }
    std::shared_ptr<const Engine::AnimatorController> controller =
        Engine::ModelAnimatorController(*model, std::move(clips));
    std::optional<Engine::Value> data = Engine::ModelPrefabData(*model, controller, &error);
    if (!data) {
        Debug::LogError("Model {} does not read: {}", source, error);
        return nullptr;
    }
    auto prefab = Engine::Prefab::FromValue(*data, std::string(source), Resolver(), &error);
    if (prefab == nullptr) {
        Debug::LogError("Model {} does not read: {}", source, error);
        return nullptr;
    }
    return std::make_shared<ModelAsset>(std::move(name), std::move(bytes), std::move(model), std::move(controller),
                                        std::move(prefab));
}

} // namespace

std::string AssetNameOf(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    std::string_view leaf = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = leaf.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        leaf = leaf.substr(0, dot);
    }
    return std::string(leaf);
}

AssetPtr MakeAsset(std::string_view fileName, std::string bytes, std::string_view source)
{
    const std::string suffix = LowerSuffix(fileName);
    std::string name = AssetNameOf(fileName);
    if (suffix == ".prefab") {
        std::string error;
        auto prefab = Engine::Prefab::FromJson(bytes, std::string(source), Resolver(), &error);
        if (prefab == nullptr) {
            Debug::LogError("Template {} does not read: {}", source, error);
            return nullptr;
        }
        return std::make_shared<PrefabAsset>(std::move(name), std::move(bytes), std::move(prefab));
    }
    if (suffix == ".glb" || suffix == ".gltf") {
        return MakeModelAsset(std::move(name), std::move(bytes), source);
    }
    if (suffix == ".scene") {
        std::string error;
        auto data = Engine::ParseJson(bytes, &error);
        if (!data || data->Map() == nullptr) {
            Debug::LogError("Scene {} does not read: {}", source, error.empty() ? "not a map" : error);
            return nullptr;
        }
        return std::make_shared<SceneAsset>(std::move(name), std::move(bytes), std::move(*data));
    }
    if (suffix == ".png") {
        return std::make_shared<ImageAsset>(std::move(name), std::move(bytes));
    }
    if (suffix == ".wav" || suffix == ".ogg") {
        return std::make_shared<AudioClipAsset>(std::move(name), std::move(bytes));
    }
    if (suffix == ".ttf" || suffix == ".otf" || suffix == ".ttc") {
        return std::make_shared<FontAsset>(std::move(name), std::move(bytes));
    }
    if (suffix == ".fontsettings") {
        return MakePictureFontAsset(std::move(name), std::move(bytes), source);
    }
    if (suffix == ".mat") {
        return MakeMaterialAsset(std::move(name), std::move(bytes), source);
    }
    if (suffix == ".shader") {
        return MakeShaderAsset(std::move(name), std::move(bytes), source);
    }
    return std::make_shared<TextAsset>(std::move(name), std::move(bytes));
}

std::shared_ptr<Engine::Texture> ImageAsset::Texture() const
{
    if (!mDecoded) {
        mDecoded = true;
        std::string error;
        mTexture = Engine::Texture::Decode(Bytes(), Name(), &error);
        if (mTexture == nullptr) {
            Debug::LogError("Image {} does not decode: {}", Name(), error);
        }
    }
    return mTexture;
}

bool ImageAsset::PartsInUse() const
{
    return mTexture.use_count() > 1 || mSprite.use_count() > 1 ||
           (mSprite != nullptr && mSprite->texture.use_count() > 1);
}

std::shared_ptr<const Engine::AudioClip> AudioClipAsset::Clip() const
{
    if (!mDecoded) {
        mDecoded = true;
        mClip = Engine::AudioClip::FromMemory(Bytes(), Name());
    }
    return mClip;
}

bool AudioClipAsset::PartsInUse() const
{
    return mClip.use_count() > 1;
}

std::shared_ptr<const Engine::Sprite> ImageAsset::UiSprite() const
{
    if (mSprite == nullptr) {
        const std::shared_ptr<Engine::Texture> texture = Texture();
        if (texture == nullptr) {
            return nullptr;
        }
        // Images store their top row first; UI textures their bottom row first.
        auto pixels = std::make_shared<Engine::UiTexture>(Name(), texture->Width(), texture->Height());
        const auto row = static_cast<std::size_t>(texture->Width()) * 4;
        const auto height = static_cast<std::size_t>(texture->Height());
        std::vector<std::uint8_t>& out = pixels->MutablePixels();
        const std::vector<std::uint8_t>& in = texture->Pixels();
        for (std::size_t y = 0; y < height && in.size() >= height * row; ++y) {
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                        out.begin() + static_cast<std::ptrdiff_t>(y * row));
        }
        pixels->Touch();
        auto sprite = std::make_shared<Engine::Sprite>(*Engine::Sprite::WholeTexture(std::move(pixels)));
        sprite->name = Name();
        mSprite = std::move(sprite);
    }
    return mSprite;
}

void SetPrefabResolver(Engine::Prefab::Resolver resolver)
{
    Resolver() = std::move(resolver);
}

} // namespace Hearth::AssetManager
