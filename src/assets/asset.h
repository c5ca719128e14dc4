#pragma once

#include "engine/base/value.h"
#include "engine/scene/prefab.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
class Model;
class Texture;
struct Sprite;
struct AnimatorController;
} // namespace Engine

namespace Hearth::AssetManager {

/// A loaded asset: its name (the file name without folder and suffix) and the bytes it was read from. Assets are
/// shared: they outlive the bundle they came from for as long as someone holds them.
class Asset {
public:
    Asset(std::string name, std::string bytes) : mName(std::move(name)), mBytes(std::move(bytes)) {}

    virtual ~Asset() = default;

    const std::string& Name() const { return mName; }

    const std::string& Bytes() const { return mBytes; }

    /// Whether something outside the asset still holds what was made of it (a texture, a clip, a font), so that
    /// releasing the asset would leave a second copy to be made on the next load.
    virtual bool PartsInUse() const { return false; }

private:
    std::string mName;
    std::string mBytes;
};

/// Text or bytes as stored: data files, tables, anything without a kind of its own.
class TextAsset final : public Asset {
public:
    using Asset::Asset;

    std::string_view Text() const { return Bytes(); }
};

/// A PNG image: its file bytes, and the texture made of them when first asked.
class ImageAsset final : public Asset {
public:
    using Asset::Asset;

    /// The decoded texture (the same one on every call), or null after an error naming the image when the bytes
    /// are no image.
    std::shared_ptr<Engine::Texture> Texture() const;
    /// The image as a UI sprite over its whole texture (the same one on every call), or null when it is no image.
    std::shared_ptr<const Engine::Sprite> UiSprite() const;

    bool PartsInUse() const override;

private:
    mutable std::shared_ptr<Engine::Texture> mTexture;
    mutable bool mDecoded = false;
    mutable std::shared_ptr<const Engine::Sprite> mSprite;
};

/// A sound clip (WAV or Ogg) as its file bytes, and the clip decoded from them when first asked.
class AudioClipAsset final : public Asset {
public:
    using Asset::Asset;

    /// The decoded clip (the same one on every call), or null after an error naming the sound when the bytes are
    /// no sound.
    std::shared_ptr<const Engine::AudioClip> Clip() const;

    bool PartsInUse() const override;

private:
    mutable std::shared_ptr<const Engine::AudioClip> mClip;
    mutable bool mDecoded = false;
};

/// A scene's data, as the world's scene source hands it over.
class SceneAsset final : public Asset {
public:
    SceneAsset(std::string name, std::string bytes, Engine::Value data)
        : Asset(std::move(name), std::move(bytes)), mData(std::move(data))
    {}

    const Engine::Value& Data() const { return mData; }

private:
    Engine::Value mData;
};

/// A template of nodes (screens, effects, models), instantiated many times. Instances bear its name.
class PrefabAsset : public Asset {
public:
    PrefabAsset(std::string name, std::string bytes, std::shared_ptr<const Engine::Prefab> prefab)
        : Asset(std::move(name), std::move(bytes)), mPrefab(std::move(prefab))
    {}

    const std::shared_ptr<const Engine::Prefab>& Prefab() const { return mPrefab; }

    bool PartsInUse() const override { return mPrefab.use_count() > 1; }

private:
    std::shared_ptr<const Engine::Prefab> mPrefab;
};

/// A glTF model read as a template: its node tree with renderers, and on the root an animator with one state per
/// clip (entered at "idle" when there is one). Clips named "idle", "run" or "walk" loop.
class ModelAsset final : public PrefabAsset {
public:
    ModelAsset(std::string name, std::string bytes, std::shared_ptr<const Engine::Model> model,
               std::shared_ptr<const Engine::AnimatorController> controller,
               std::shared_ptr<const Engine::Prefab> prefab)
        : PrefabAsset(std::move(name), std::move(bytes), std::move(prefab)),
          mModel(std::move(model)),
          mController(std::move(controller))
    {}

    const std::shared_ptr<const Engine::Model>& Model() const { return mModel; }

    /// Null for a model without clips.
    const std::shared_ptr<const Engine::AnimatorController>& Controller() const { return mController; }

    bool PartsInUse() const override
    {
        return PrefabAsset::PartsInUse() || mModel.use_count() > 1 || mController.use_count() > 1;
    }

private:
    std::shared_ptr<const Engine::Model> mModel;
    std::shared_ptr<const Engine::AnimatorController> mController;
};

using AssetPtr = std::shared_ptr<Asset>;

/// Makes the asset of a stored file, its kind chosen by the file's suffix: ".prefab" a template, ".glb" and ".gltf"
/// a model template, ".scene" a scene, ".png" an image, ".wav" and ".ogg" a sound, ".ttf", ".otf" and ".ttc" a
/// font, ".fontsettings" a picture font, ".mat" a material, ".shader" a shader, anything else a text asset. A
/// template, scene, picture font, material or shader that does not read logs why, naming `source`, and gives
/// null.
AssetPtr MakeAsset(std::string_view fileName, std::string bytes, std::string_view source);

/// The name of a stored file: without folder and suffix.
std::string AssetNameOf(std::string_view fileName);

/// Finds nested templates for prefabs as they are read; the asset manager installs it.
void SetPrefabResolver(Engine::Prefab::Resolver resolver);

} // namespace Hearth::AssetManager
