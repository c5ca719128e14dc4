/*
 * Loads packaged assets by id or by path, at once or over several frames. An id is turned into a
 * path through AssetInfo, and the store turns the path into an asset; the default store looks in a
 * folder for the one file with that name, whatever its suffix. An asynchronous request starts a
 * routine while fewer than two are counted as running and is queued otherwise. Each routine calls
 * back, gives up its place and starts the request that has waited longest.
 */
#include "assets/resource_manager.h"

#include "assets/asset_info.h"
#include "assets/asset_path_define.h"
#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/base/safe_join.h"
#include "engine/scene/world.h"

namespace Hearth::AssetManager {

namespace {

// Passes on the file name with its suffix, but the path just as the caller wrote it, leading
// slashes included.
AssetPtr ReadAsset(const std::filesystem::path& file, std::string_view path)
{
    auto bytes = Engine::Files::Read(file);
    if (!bytes) {
        return nullptr;
    }
    return MakeAsset(file.filename().string(), std::move(*bytes), path);
}

} // namespace

std::optional<std::filesystem::path> FolderResourceStore::FileOf(std::string_view path) const
{
    // A catalogue row without a folder gives "/" and the name.
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const auto stem = Engine::SafeJoin(mFolder, path);
    if (!stem) {
        // A path that is empty, or was nothing but slashes, is no error worth logging.
        if (!path.empty()) {
            Debug::LogError("Refused resource path {}", path);
        }
        return std::nullopt;
    }
    // The path's last part is kept whole while each file loses its last suffix, so "map.v2" finds
    // "map.v2.bytes" but "map" does not.
    const std::string leaf = stem->filename().string();
    std::optional<std::filesystem::path> match;
    for (const std::filesystem::path& entry : Engine::Files::List(stem->parent_path())) {
        std::error_code error;
        if (entry.stem().string() != leaf || !std::filesystem::is_regular_file(entry, error)) {
            continue;
        }
        // The search goes on after a match so that a second one is noticed: with "a.png" and
        // "a.txt" in the folder, "a" gives nothing, whichever is listed first.
        if (match) {
            Debug::LogError("Resources {} and {} differ only in suffix; {} finds neither", match->filename().string(),
                            entry.filename().string(), path);
            return std::nullopt;
        }
        match = entry;
    }
    return match;
}

AssetPtr FolderResourceStore::Load(std::string_view path)
{
    const auto file = FileOf(path);
    return file ? ReadAsset(*file, path) : nullptr;
}

std::vector<AssetPtr> FolderResourceStore::LoadAll(std::string_view path)
{
    std::vector<AssetPtr> assets;
    std::string_view relative = path;
    while (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    const auto folder = Engine::SafeJoin(mFolder, relative);
    std::error_code error;
    // A folder takes precedence over a file of the same name, even when it is empty. Subfolders
    // and files that cannot be read are passed over, and each asset carries the folder's path, not
    // one of its own.
    if (folder && std::filesystem::is_directory(*folder, error)) {
        for (const std::filesystem::path& entry : Engine::Files::List(*folder)) {
            if (std::filesystem::is_regular_file(entry, error)) {
                if (AssetPtr asset = ReadAsset(entry, path)) {
                    assets.push_back(std::move(asset));
                }
            }
        }
        return assets;
    }
    if (AssetPtr asset = Load(path)) {
        assets.push_back(std::move(asset));
    }
    return assets;
}

Engine::Async<AssetPtr> FolderResourceStore::LoadAsync(std::string_view path)
{
    Engine::Async<AssetPtr> request;
    // The file is read within this call, so the request is already done when it is returned.
    request.Complete(Load(path));
    return request;
}

void ResourceManager::SetStore(std::shared_ptr<ResourceStore> store)
{
    mStore = std::move(store);
}

ResourceStore& ResourceManager::Store()
{
    // The default store is made on first use, so setting a null store brings the default back at
    // the next load.
    if (mStore == nullptr) {
        mStore = std::make_shared<FolderResourceStore>(AssetPathDefine::packagedDataPath() / "Resources");
    }
    return *mStore;
}

AssetPtr ResourceManager::LoadAsset(int assetId)
{
    const auto info = AssetInfo::GetAssetInfo(assetId);
    return info ? LoadAsset(info->resourcesPath()) : nullptr;
}

AssetPtr ResourceManager::LoadAsset(std::string_view resourcesPath)
{
    return Store().Load(resourcesPath);
}

std::vector<AssetPtr> ResourceManager::LoadAllAsset(int assetId)
{
    const auto info = AssetInfo::GetAssetInfo(assetId);
    return info ? LoadAllAsset(info->resourcesPath()) : std::vector<AssetPtr>{};
}

std::vector<AssetPtr> ResourceManager::LoadAllAsset(std::string_view resourcesPath)
{
    return Store().LoadAll(resourcesPath);
}

std::optional<std::string> ResourceManager::LoadFileData(std::string_view resourcesPath)
{
    if (resourcesPath.empty()) {
        return std::nullopt;
    }
    AssetPtr asset = LoadAsset(resourcesPath);
    if (asset == nullptr) {
        return std::nullopt;
    }
    return asset->Bytes();
}

void ResourceManager::LoadAssetAsync(int assetId, ObjectCallback callback, IsObjectOldFunc check)
{
    auto info = AssetInfo::GetAssetInfo(assetId);
    if (info == nullptr) {
        if (callback) {
            callback(nullptr, false);
        }
        return;
    }
    // Of three requests made together, the first two start and the third waits here, holding its
    // row, callback and check until a place is free.
    if (m_CurLoadingCount >= MAX_ASYNC_LOADING_COUNT) {
        m_LoaderTaskQueue.push_back({std::move(info), std::move(callback), std::move(check)});
        return;
    }
    StartLoadAsync(info->resourcesPath(), std::move(callback), std::move(check));
}

void ResourceManager::StartLoadAsync(const std::string& path, ObjectCallback callback, IsObjectOldFunc check)
{
    // Counted before the routine starts, since the routine takes the count down again when it
    // ends.
    ++m_CurLoadingCount;
    Engine::World::Instance().Routines().Start(LoadAssetRoutine(path, std::move(callback), std::move(check)), 0,
                                               "resource load");
}

// The path, callback and check are taken by value because the routine outlives the call that
// started it; a reference to the caller's path could dangle after the first wait.
Engine::Routine ResourceManager::LoadAssetRoutine(std::string path, ObjectCallback callback, IsObjectOldFunc check)
{
    const Engine::Clock& clock = Engine::World::Instance().GetClock();
    const Engine::Async<AssetPtr> request = Store().LoadAsync(path);
    const double start = clock.Time();
    // Waits for at least one end of frame even when the request is already done, so a store that
    // answers at once still delivers later. At the time limit an unfinished request is given up
    // and null is delivered.
    do {
        co_await Engine::EndOfFrame{};
    } while (!request.IsDone() && clock.Time() - start < LoadTimeLimitSeconds);
    AssetPtr asset = request.IsDone() ? request.Result() : nullptr;
    // Called while this load still counts as running: a request made inside the callback while two
    // are counted joins the back of the queue.
    Utils::OnCallBack(callback, std::move(asset), check);
    OnLoadFinishAndCheckNext();
}

void ResourceManager::OnLoadFinishAndCheckNext()
{
    // DoExitScene sets the count to 0 while routines may still be running; without this test their
    // end would take it to -1.
    if (m_CurLoadingCount > 0) {
        --m_CurLoadingCount;
    }
    if (m_CurLoadingCount < MAX_ASYNC_LOADING_COUNT && !m_LoaderTaskQueue.empty()) {
        AssetLoaderTask task = std::move(m_LoaderTaskQueue.front());
        m_LoaderTaskQueue.pop_front();
        StartLoadAsync(task.info->resourcesPath(), std::move(task.callBack), std::move(task.func));
    }
}

void ResourceManager::DoExitScene()
{
    m_LoaderTaskQueue.clear();
    // The running routines are not stopped here. With the count at 0, the next requests start
    // without waiting for them.
    m_CurLoadingCount = 0;
}

} // namespace Hearth::AssetManager
