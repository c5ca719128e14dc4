#pragma once

#include "assets/asset.h"
#include "assets/asset_callbacks.h"
#include "assets/asset_loader.h"
#include "assets/sprite_collection.h"
#include "core/global/singleton.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/node.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Shader;
}

namespace Hearth::AssetManager {

/// Raised when an asset is asked for by id before the catalogue is loaded.
class AssetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One entry of the asset cache: the asset, its id and the game-clock seconds of its last store or read.
struct CacheInfo {
    AssetPtr m_Asset;
    int m_AssetId = 0;
    float m_UseTime = 0.0f;

    /// The entry used longest ago (the first of a tie), or null for an empty list.
    static const CacheInfo* GetFreeCache(const std::vector<CacheInfo>& list);
    /// Removes that entry; false when the list was empty.
    static bool RemoveFreeCache(std::vector<CacheInfo>& list);
};

/// The set-up hook of the asset layer; there is nothing to set up.
struct AssetManagerSetup {
    static void Setup() {}
};

/// The one road to every asset: by id from the cache, then the bundles, then the packaged resources; by path from
/// the bundles, then the packaged resources. It also reads data files, makes instances of templates (from the pool
/// when asked) and takes part in scene start and exit. Failed loads log and give null. Main thread only.
class AssetManager : public IAssetLoader, public Singleton<AssetManager> {
public:
    /// Destroys the templates it keeps.
    ~AssetManager() override;

    /// Fills the catalogue (once), sets up the bundles and installs the scene source and the nested-template
    /// lookup.
    void Init();
    /// Throws `AssetException` when the catalogue is empty.
    void CheckIsInitialized() const;

    /// Assets come from bundles whenever a bundle holds them.
    static constexpr bool enableAssetBundle() { return true; }

    /// Creates the pool root.
    void DoStartScene();
    /// Empties the cache, destroys the pool and the templates, closes the bundles not kept and drops queued
    /// resource loads.
    void DoExitScene();

    /// Releases, at the next frame (once the nodes destroyed in this one are gone), the loaded assets that only the
    /// caches and open bundles hold and whose textures, clips, fonts or materials nothing uses. The operation is
    /// done once they are released.
    Engine::AsyncOperation UnloadUnusedAssets();

    /// The asset of the id: cached, else loaded and cached. An id below 1 is refused with an error.
    AssetPtr LoadAsset(int assetId) override { return LoadMatching(assetId, &IsA<Asset>); }

    /// The same, of a kind; a cached asset of another kind is loaded again and replaced.
    template <typename T>
    std::shared_ptr<T> LoadAsset(int assetId)
    {
        return std::dynamic_pointer_cast<T>(LoadMatching(assetId, &IsA<T>));
    }

    /// By resources path and suffix, uncached.
    AssetPtr LoadAsset(std::string_view resourcesPath, std::string_view suffix);

    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view resourcesPath, std::string_view suffix)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(resourcesPath, suffix));
    }

    std::vector<AssetPtr> LoadAllAsset(int assetId) override;
    std::vector<AssetPtr> LoadAllAsset(std::string_view resourcesPath, std::string_view suffix);

    /// A data file by its name under the packaged data root ("Data/Table/Hero.bytes"): the update folder's copy
    /// (deciphered when `Hearth::GameSetting::encrypt` is set), else the packaged one. A name that leaves the folder
    /// reads nothing.
    std::optional<std::string> LoadFileData(std::string_view originName) override;

    /// The shader of that name: one that the bundles bring (the name is its bundle key) first, else the built-in
    /// one; null, without a log, when there is neither.
    std::shared_ptr<Engine::Shader> LoadShader(std::string_view shaderName);

    void LoadSceneBundle(std::string_view sceneName);
    void LoadSceneBundleAsync(std::string_view sceneName, std::function<void()> done);

    /// Calls back once with the asset and the check's answer when it is delivered; a cached asset calls back at
    /// once with false.
    void LoadAssetAsync(int assetId, ObjectCallback callback, IsObjectOldFunc check = {});

    /// An instance of the template (from the pool when asked), named as the template.
    Engine::Handle<Engine::Node> Instantiate(const std::shared_ptr<PrefabAsset>& prefab, bool fromPool);
    Engine::Handle<Engine::Node> Instantiate(const std::shared_ptr<PrefabAsset>& prefab, const glm::vec3& position,
                                             const glm::quat& rotation, Engine::Handle<Engine::Node> parent,
                                             bool fromPool);

    Engine::Handle<Engine::Node> LoadAssetAndInstantiate(int assetId, bool fromPool);
    Engine::Handle<Engine::Node> LoadAssetAndInstantiate(int assetId, const glm::vec3& position,
                                                         const glm::quat& rotation, Engine::Handle<Engine::Node> parent,
                                                         bool fromPool);
    /// Under the parent at its local origin with identity rotation and unit scale.
    Engine::Handle<Engine::Node> LoadAssetAndInstantiate(int assetId, Engine::Handle<Engine::Node> parent,
                                                         bool fromPool);

    /// The instance's component of that type, or empty.
    template <typename T>
    Engine::Handle<T> LoadAssetAndInstantiate(int assetId, bool fromPool)
    {
        Engine::Handle<Engine::Node> instance = LoadAssetAndInstantiate(assetId, fromPool);
        return instance ? instance->GetComponent<T>() : Engine::Handle<T>();
    }

    /// Loads and instantiates over the coming frames. Too late (the check says so), the template's root is handed
    /// over with true and no instance is made: the caller must neither keep nor destroy it.
    void LoadAssetAsyncAndInstantiate(int assetId, SceneNodeCallback callback, IsObjectOldFunc check, bool fromPool,
                                      const glm::vec3& position = glm::vec3(0.0f),
                                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    /// The template of the asset as an inactive node, for components that copy it rather than instantiate it (a
    /// particle effect copied onto each mesh). Made once per scene; the scene exit destroys it, so the caller must
    /// neither keep it longer nor destroy it. Empty when the asset is no template.
    Engine::Handle<Engine::Node> LoadTemplate(int assetId);

    /// Parks the instance in the pool.
    void RecycleSceneNode(Engine::Handle<Engine::Node> instance);
    /// Deactivates, detaches and destroys the instance; nothing for an empty handle.
    void DestroySceneNode(Engine::Handle<Engine::Node> instance);

    /// Fills the pool with `count` instances of each asset.
    void CacheObject(int assetId, int count);
    void CacheObjectList(const std::vector<int>& assetIds, int count);

    /// The atlas of the asset (cached by asset path until scene exit), or null after "该资源没有Sprite！..." when it
    /// holds no sprite. Loads by id and by path of one asset share the collection.
    std::shared_ptr<SpriteCollection> LoadSpriteCollection(int assetId);
    std::shared_ptr<SpriteCollection> LoadSpriteCollection(std::string_view resourcesPath, std::string_view suffix);
    std::shared_ptr<SpriteCollection> CacheSprite(int assetId);
    std::shared_ptr<SpriteCollection> CacheSprite(std::string_view resourcesPath, std::string_view suffix);
    /// The sprite of that name (the asset's own name when empty), or null.
    std::shared_ptr<ImageAsset> LoadSprite(int assetId, std::string_view spriteName);
    /// The sprite of that name (the first one when empty), or null.
    std::shared_ptr<ImageAsset> LoadSprite(std::string_view resourcesPath, std::string_view spriteName,
                                           std::string_view suffix);
    std::vector<std::shared_ptr<ImageAsset>> LoadAllSprite(int assetId);
    std::vector<std::shared_ptr<ImageAsset>> LoadAllSprite(std::string_view resourcesPath, std::string_view suffix);

    /// Whether the id has a cached asset.
    bool IsCached(int assetId) const { return m_CacheAssetDict.contains(assetId); }

private:
    template <typename T>
    static bool IsA(const Asset& asset)
    {
        return dynamic_cast<const T*>(&asset) != nullptr;
    }

    AssetPtr LoadMatching(int assetId, bool (*matches)(const Asset&));
    void Store(int assetId, AssetPtr asset);
    Engine::Handle<Engine::Node> TakePooled(const std::string& name, const glm::vec3& position,
                                            const glm::quat& rotation, Engine::Handle<Engine::Node> parent);

    std::shared_ptr<SpriteCollection> MakeCollection(const std::vector<AssetPtr>& assets, const std::string& key);

    std::size_t ReleaseUnused();
    void DestroyTemplates();
    static Engine::Routine ReleaseNextFrame(Engine::AsyncOperation done);

    std::unordered_map<int, CacheInfo> m_CacheAssetDict;
    std::unordered_map<std::string, std::shared_ptr<SpriteCollection>> m_CacheSpriteDict;
    Engine::Handle<Engine::Node> mTemplateRoot;
    std::unordered_map<int, Engine::Handle<Engine::Node>> mTemplates;
};

} // namespace Hearth::AssetManager
