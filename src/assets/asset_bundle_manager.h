#pragma once

#include "assets/asset.h"
#include "assets/asset_loader.h"
#include "assets/bundle_archive.h"
#include "core/global/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/base/routine.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Hearth::AssetManager {

class AssetBundleTable;

enum class eAssetBundleState : std::int32_t { State_Loaded = 0, State_UnLoad = 1 };

/// One opened bundle. Assets loaded from it are shared and stay usable after it is unloaded.
class AssetBundleInfo {
public:
    AssetBundleInfo(std::string name, std::shared_ptr<BundleArchive> bundle);

    const std::string& BundleName() const { return mBundleName; }

    /// The open archive, or null once unloaded.
    const std::shared_ptr<BundleArchive>& Bundle() const { return mBundle; }

    eAssetBundleState State() const { return mState; }

    bool DontDestroyOnLoad() const { return mDontDestroyOnLoad; }

    void SetDontDestroyOnLoad() { mDontDestroyOnLoad = true; }

    /// The asset stored under the entry name (the same object on every call while the bundle is open), or null.
    AssetPtr LoadAsset(std::string_view assetName);

    /// Every asset of the bundle, in archive order.
    std::vector<AssetPtr> LoadAllAsset();

    /// Closes the file, keeping what was loaded from it; false when it was unloaded already.
    bool UnLoadBundle();

    /// The assets loaded from it so far.
    const std::unordered_map<std::string, AssetPtr>& Loaded() const { return mLoaded; }

    /// Forgets the loaded assets that `release` picks; how many went.
    std::size_t Release(const std::function<bool(const AssetPtr&)>& release);

    /// Hands `finish` the named asset; once unloaded, logs and never calls it.
    Engine::Routine LoadAssetAsync(std::string assetName, std::function<void(AssetPtr)> finish);

private:
    std::string mBundleName;
    std::shared_ptr<BundleArchive> mBundle;
    eAssetBundleState mState = eAssetBundleState::State_Loaded;
    bool mDontDestroyOnLoad = false;
    std::unordered_map<std::string, AssetPtr> mLoaded;
};

/// One asynchronous load of a bundle: the requests waiting for it, and what happened to it meanwhile. The main
/// bundle's entry of the loading dictionary and those of the dependencies it is opening share it.
class AssetBundleLoader {
public:
    using LoadAction = std::function<void(AssetPtr)>;

    /// One waiting request: the bundle its key named and the asset it asked for (empty for a scene).
    struct Waiter {
        std::string bundleName;
        std::string assetName;
        LoadAction action;
    };

    /// The waiting requests in the order they came; each gets the asset it asked for.
    std::vector<Waiter> loadCompleteCallback;
    /// A synchronous open of the bundle happened while this load waited.
    bool IsOverLoad = false;
    /// False once a scene exit or a reset gave the load up.
    bool IsVaild = true;
    /// Dependency loads started by this one and still running.
    int m_DepLoadingCount = 0;
};

/// The bundles: the registry of open ones, the manifest of their dependencies, the resident bundles that stay open
/// across scenes, and synchronous and frame-stepped opening. A bundle file in the update folder wins over the
/// packaged one. Main thread only.
class AssetBundleManager : public IAssetLoader, public Singleton<AssetBundleManager> {
public:
    static constexpr std::string_view BUNDLE_EXTENSION = ".abpak";
    static constexpr std::string_view ManifestBundleName = "AssetBundles";
    static constexpr std::string_view ManifestObjectName = "AssetBundleManifest";
    /// The bundles kept open across scenes whenever the resident list exists.
    static constexpr std::array<std::string_view, 1> ResidentBundleArr{"40001.abpak"};

    using LoadAction = std::function<void(AssetPtr)>;

    /// Closes every bundle it holds; loads under way deliver nothing.
    ~AssetBundleManager() override;

    /// Reads the bundle table, the manifest and the resident bundles, unless the manifest is loaded already.
    /// Throws when there is no bundle table.
    void Init();

    /// The asset of the key from its bundle, opening the bundle (and its dependencies) at once; null when none.
    AssetPtr LoadAsset(std::string_view key);

    /// The same, keyed by the id's decimal text.
    AssetPtr LoadAsset(int assetId) override { return LoadAsset(std::to_string(assetId)); }

    /// Every asset of the key's bundle.
    std::vector<AssetPtr> LoadAllAsset(std::string_view key);

    std::vector<AssetPtr> LoadAllAsset(int assetId) override { return LoadAllAsset(std::to_string(assetId)); }

    /// The bytes of the key's asset, or nothing.
    std::optional<std::string> LoadFileData(std::string_view key) override;

    /// The open bundle of the key, opened now when needed; null when the key has no row.
    AssetBundleInfo* GetAssetBundleInfo(std::string_view key);

    void LoadSceneBundle(std::string_view sceneName) { GetAssetBundleInfo(sceneName); }

    void LoadSceneBundleAsync(std::string_view sceneName, std::function<void()> done);

    /// Opens the key's bundle over the coming frames and hands `action` the asset that the key names (null for a
    /// scene bundle or on failure). Requests for assets of a bundle that is opening join it; each gets its own
    /// asset.
    void LoadAssetAsync(std::string_view key, bool isScene, LoadAction action);

    /// The bundle's path: the update bundle folder when the file is there, else the packaged one.
    std::filesystem::path GetAssetsBundleFullPath(std::string_view bundleName);
    /// The name in the packaged bundle folder, and in the update bundle folder; empty for a name that would leave
    /// it.
    std::filesystem::path GetPackagedDataPath(std::string_view bundleName);
    std::filesystem::path GetAssetsBundleDownLoadPath(std::string_view bundleName);

    AssetBundleInfo* GetAssetBundleByBundleName(std::string_view name);
    /// Stores the record under the name, replacing an earlier one.
    AssetBundleInfo* AddBundleInfo(const std::string& name, std::unique_ptr<AssetBundleInfo> info);
    void RemoveBundleInfo(const std::string& name);

    bool IsInLoadingDic(std::string_view name) const;
    std::shared_ptr<AssetBundleLoader> GetLoaderFromLoadingDic(std::string_view name) const;
    /// An entry already there stays.
    void AddToLoadingDic(const std::string& name, std::shared_ptr<AssetBundleLoader> loader);
    void RemoveFromLoadingDic(const std::string& name);

    /// Keeps the bundle and all its dependencies open across scenes.
    void SetAssetBundleDontDestroyOnLoadByBundleName(std::string_view bundleName);
    void SetAssetBundleDontDestroyOnLoad(std::string_view key);

    /// Closes the bundles not kept across scenes and invalidates pending loads.
    void DoExitScene() { UnLoadAllAssetBundle(false); }

    void UnLoadAllAssetBundle(bool resetRoot);
    void UnloadResidentBundle();
    bool UnLoadAssetBundle(std::string_view key);
    /// Drops every bundle, the manifest and the bundle table, so that the next `Init` reads the new files.
    void CleanCacheBeforeResUpdate();

    /// A small file beside the bundles ("BundleTable.json", "ResidentBundles.json"): the update bundle folder
    /// first, then the packaged one.
    static std::optional<std::string> LoadBundleFileData(std::string_view fileName);

    /// The manifest's list of all dependencies (direct and indirect) of a bundle.
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

    bool HasManifest() const { return m_RootManifest.has_value(); }

    /// Calls `visit` with every asset that the open bundles hold.
    void ForEachLoadedAsset(const std::function<void(const AssetPtr&)>& visit) const;
    /// Forgets, in every open bundle, the loaded assets that `release` picks; how many went.
    std::size_t ReleaseLoadedAssets(const std::function<bool(const AssetPtr&)>& release);

    /// Names of the open bundles, in opening order.
    std::vector<std::string> OpenBundleNames() const;

private:
    using Loader = AssetBundleLoader;

    void ComputeBundleFolders();
    AssetBundleInfo* LoadBundle(const std::string& name, bool isMain);
    void LoadDepBundle(const std::string& mainName);
    void LoadManifest();
    void LoadResidentBundles();
    AssetBundleInfo* Register(const std::string& name, std::shared_ptr<BundleArchive> bundle);
    void Deliver(const std::string& bundleName, const std::shared_ptr<Loader>& loader, AssetBundleInfo* bundle,
                 bool isScene);

    Engine::Routine LoadAssetRoutine(std::string bundleName, bool isScene, std::shared_ptr<Loader> loader);
    Engine::Routine LoadDepBundleAsync(std::string mainName, std::shared_ptr<Loader> loader);
    Engine::Routine LoadDepBundleRoutine(std::string depName, std::shared_ptr<Loader> loader);

    Engine::OrderedMap<std::string, std::unique_ptr<AssetBundleInfo>> m_AllAssetBundleDict;
    std::unordered_map<std::string, std::shared_ptr<Loader>> m_LoadingDic;
    std::optional<std::unordered_map<std::string, std::vector<std::string>>> m_RootManifest;
    std::filesystem::path m_StreamassetAssetBundleFolder;
    std::filesystem::path m_DownLoadAssetBundleFolder;
};

} // namespace Hearth::AssetManager
