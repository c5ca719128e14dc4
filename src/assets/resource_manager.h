#pragma once

#include "assets/asset.h"
#include "assets/asset_callbacks.h"
#include "assets/asset_loader.h"
#include "core/global/singleton.h"
#include "engine/base/routine.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::AssetManager {

class AssetInfo;

/// The packaged resources: assets built into the application, addressed by a path without extension.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    /// The asset at the path, or null.
    virtual AssetPtr Load(std::string_view path) = 0;
    /// Every asset at the path: the one file, or the files of the folder of that name.
    virtual std::vector<AssetPtr> LoadAll(std::string_view path) = 0;
    /// A load that finishes later; its result is null when there is nothing at the path.
    virtual Engine::Async<AssetPtr> LoadAsync(std::string_view path) = 0;
};

/// The packaged resources as files of a folder. Two files whose names differ only in suffix cannot be told apart by
/// a path without extension: such a path is logged and finds nothing.
class FolderResourceStore final : public ResourceStore {
public:
    explicit FolderResourceStore(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    AssetPtr Load(std::string_view path) override;
    std::vector<AssetPtr> LoadAll(std::string_view path) override;
    Engine::Async<AssetPtr> LoadAsync(std::string_view path) override;

private:
    std::optional<std::filesystem::path> FileOf(std::string_view path) const;

    std::filesystem::path mFolder;
};

/// Loads from the packaged resources. At most two asynchronous loads run at once and the rest wait in order; a
/// load that takes more than 10 seconds of game time stops waiting and hands over what it has. Main thread only.
class ResourceManager : public IAssetLoader, public Singleton<ResourceManager> {
public:
    static constexpr int MAX_ASYNC_LOADING_COUNT = 2;
    static constexpr double LoadTimeLimitSeconds = 10.0;

    /// Replaces the store ("Resources" in the content folder by default).
    void SetStore(std::shared_ptr<ResourceStore> store);

    AssetPtr LoadAsset(int assetId) override;
    AssetPtr LoadAsset(std::string_view resourcesPath);
    std::vector<AssetPtr> LoadAllAsset(int assetId) override;
    std::vector<AssetPtr> LoadAllAsset(std::string_view resourcesPath);
    std::optional<std::string> LoadFileData(std::string_view resourcesPath) override;

    /// Calls back once with the asset (or null) and the check's answer when it is delivered; an id without a row
    /// calls back at once with (null, false). A request still queued at scene exit never calls back.
    void LoadAssetAsync(int assetId, ObjectCallback callback, IsObjectOldFunc check);

    /// Drops the queued requests; running loads go on and call back.
    void DoExitScene();

    int CurLoadingCount() const { return m_CurLoadingCount; }

    std::size_t QueuedCount() const { return m_LoaderTaskQueue.size(); }

private:
    struct AssetLoaderTask {
        std::shared_ptr<const AssetInfo> info;
        ObjectCallback callBack;
        IsObjectOldFunc func;
    };

    ResourceStore& Store();
    void StartLoadAsync(const std::string& path, ObjectCallback callback, IsObjectOldFunc check);
    Engine::Routine LoadAssetRoutine(std::string path, ObjectCallback callback, IsObjectOldFunc check);
    void OnLoadFinishAndCheckNext();

    std::shared_ptr<ResourceStore> mStore;
    std::deque<AssetLoaderTask> m_LoaderTaskQueue;
    int m_CurLoadingCount = 0;
};

} // namespace Hearth::AssetManager
