/*
 * Opens bundle archives, resolves what they depend on through a manifest, and serves the assets
 * inside them from a cache kept per bundle. A key leads through the bundle table to a row holding
 * the bundle's name (`abn`) and the entry within it (`path`). The synchronous path opens
 * dependencies and the bundle within the call. The asynchronous path spreads the same work over
 * frames and answers its waiters in `Deliver`. The two meet in shared state: the dictionary of
 * records, the dictionary of pending loads, and the flags on each pending loader. `Init` has to
 * load the manifest first, since loading assets by key is refused without it.
 */
#include "assets/asset_bundle_manager.h"

#include "assets/asset_bundle_table.h"
#include "assets/asset_info.h"
#include "assets/asset_path_define.h"
#include "assets/file_path.h"
#include "core/debug.h"
#include "core/utility/hearth_util.h"
#include "engine/base/json.h"
#include "engine/base/safe_join.h"
#include "engine/scene/world.h"

namespace Hearth::AssetManager {

namespace {

void Run(Engine::Routine routine)
{
    Engine::World::Instance().Routines().Start(std::move(routine), 0, "bundle load");
}

// Lets JSON write a bundle name as text or as a number: both "40001" and 40001 give "40001". A
// value that reads as none of the three types gives an empty string.
std::string NameText(const Engine::Value& value)
{
    if (auto text = value.TryGet<std::string>()) {
        return *text;
    }
    if (auto number = value.TryGet<std::int32_t>()) {
        return std::to_string(*number);
    }
    if (auto number = value.TryGet<std::int64_t>()) {
        return std::to_string(*number);
    }
    return {};
}

} // namespace

AssetBundleInfo::AssetBundleInfo(std::string name, std::shared_ptr<BundleArchive> bundle)
    : mBundleName(std::move(name)), mBundle(std::move(bundle))
{}

// Serves repeated requests from `mLoaded`, so that callers share one object and its decoded parts.
// Null means that the bundle is closed, the entry is missing or its content did not read.
AssetPtr AssetBundleInfo::LoadAsset(std::string_view assetName)
{
    if (mBundle == nullptr) {
        return nullptr;
    }
    const std::string name(assetName);
    if (const auto found = mLoaded.find(name); found != mLoaded.end()) {
        return found->second;
    }
    auto bytes = mBundle->Read(name);
    if (!bytes) {
        return nullptr;
    }
    // The last argument only names the origin in error messages, such as "40001.abpak/icon.png".
    AssetPtr asset = MakeAsset(name, std::move(*bytes), mBundleName + "/" + name);
    // A failure is not cached, so the next request reads the entry again and logs again.
    if (asset != nullptr) {
        mLoaded.emplace(name, asset);
    }
    return asset;
}

// Drops only the cache's share of each picked asset. One that is still held elsewhere lives on,
// and the next `LoadAsset` of its name makes a second object beside it.
std::size_t AssetBundleInfo::Release(const std::function<bool(const AssetPtr&)>& release)
{
    return std::erase_if(mLoaded, [&](const auto& entry) { return release(entry.second); });
}

std::vector<AssetPtr> AssetBundleInfo::LoadAllAsset()
{
    std::vector<AssetPtr> assets;
    if (mBundle == nullptr) {
        return assets;
    }
    // Entries that give no asset are left out, so the result can be shorter than the archive's
    // list. Those loaded earlier come from the cache.
    for (const std::string& name : mBundle->EntryNames()) {
        if (AssetPtr asset = LoadAsset(name)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

Engine::Routine AssetBundleInfo::LoadAssetAsync(std::string assetName, std::function<void(AssetPtr)> finish)
{
    // Entries are read at once, so the routine ends inside the call that starts it and never outlives the record.
    if (mBundle == nullptr) {
        Debug::LogError("====Bundle===mull!!!!!!!!!!");
        co_return;
    }
    // An entry that gives no asset reaches `finish` as null, unlike a closed bundle, for which
    // `finish` is not called at all.
    AssetPtr asset = LoadAsset(assetName);
    if (finish) {
        finish(std::move(asset));
    }
}

bool AssetBundleInfo::UnLoadBundle()
{
    if (mState != eAssetBundleState::State_Loaded) {
        return false;
    }
    if (mBundle != nullptr) {
        // Closed outright because the archive is shared: resetting the pointer gives up this
        // record's share only, and another holder would keep the archive alive.
        mBundle->Close();
        mBundle.reset();
        mState = eAssetBundleState::State_UnLoad;
    }
    // Drops the cache's references. Assets that callers still hold stay valid, since each owns its
    // bytes.
    mLoaded.clear();
    return true;
}

void AssetBundleManager::Init()
{
    // The manifest marks a finished start. When it failed to load, this guard stays open and a
    // later call runs all the steps again.
    if (m_RootManifest) {
        return;
    }
    AssetBundleTable::Instance().Init();
    m_LoadingDic.clear();
    m_AllAssetBundleDict.clear();
    ComputeBundleFolders();
    // Comes before the resident bundles, which are refused without a manifest because their
    // dependencies would be unknown.
    LoadManifest();
    LoadResidentBundles();
}

void AssetBundleManager::LoadManifest()
{
    if (m_RootManifest) {
        return;
    }
    // The full path prefers the update folder, so an updated manifest replaces the packaged one as
    // a whole; the two are not merged.
    auto bundle = BundleArchive::Open(GetAssetsBundleFullPath(ManifestBundleName));
    if (bundle == nullptr) {
        Debug::LogError("==bundle log: rootBundle == null");
        return;
    }
    const auto bytes = bundle->Read(ManifestObjectName);
    const auto data = bytes ? Engine::ParseJson(Hearth::StringUtil::GetStringWithoutBOM(*bytes)) : std::nullopt;
    // Points into `data`, which therefore has to live until the loop below is done. The archive
    // can be closed earlier, because `bytes` is already a copy of its own.
    const Engine::ValueMap* entries = data ? data->Map() : nullptr;
    bundle->Close();
    if (entries == nullptr) {
        Debug::LogError("==bundle log:mRootManifest == null");
        return;
    }
    std::unordered_map<std::string, std::vector<std::string>> manifest;
    for (const auto& [name, dependencies] : *entries) {
        // Creates the entry even when the value is not a list, so such a bundle counts as known
        // and without dependencies.
        std::vector<std::string>& list = manifest[name];
        if (const Engine::ValueList* items = dependencies.List()) {
            for (const Engine::Value& item : *items) {
                list.push_back(NameText(item));
            }
        }
    }
    // Stored only once complete, because the rest of the class takes a present manifest as the
    // sign that loading may begin.
    m_RootManifest = std::move(manifest);
}

// Opens the listed bundles and marks them to survive scene changes. Without the list file nothing
// is opened, not even the built-in names.
void AssetBundleManager::LoadResidentBundles()
{
    const auto bytes = LoadBundleFileData(AssetPathDefine::residentBundleTableName);
    if (!bytes) {
        return;
    }
    if (!m_RootManifest) {
        Debug::LogError("Resident bundles are not opened: there is no manifest");
        return;
    }
    std::vector<std::string> names;
    const auto data = Engine::ParseJson(Hearth::StringUtil::GetStringWithoutBOM(*bytes));
    if (const Engine::ValueList* list = data ? data->List() : nullptr) {
        for (const Engine::Value& item : *list) {
            // The list holds names without suffix: 40001 becomes "40001.abpak".
            names.push_back(NameText(item) + std::string(BUNDLE_EXTENSION));
        }
    } else {
        Debug::LogError("{} is not a list of names", AssetPathDefine::residentBundleTableName);
    }
    // The built-in names are added even when the file did not parse as a list. A name found in
    // both is opened twice; the second record replaces the first and is marked in its turn.
    names.insert(names.end(), ResidentBundleArr.begin(), ResidentBundleArr.end());
    for (const std::string& name : names) {
        // Stricter than staying inside the folder: "sub/40001.abpak" is refused too, since
        // resident bundles have to lie directly in it. One refused name does not stop the others.
        if (!IsInsideName(name) || name.find_first_of("/\\") != std::string::npos) {
            Debug::LogError("Resident bundle outside the bundle folder: {}", name);
            continue;
        }
        LoadBundle(name, true);
        // Has to follow the load, because the mark sits on the record and a name without a record
        // is only logged.
        SetAssetBundleDontDestroyOnLoadByBundleName(name);
    }
}

void AssetBundleManager::ComputeBundleFolders()
{
    m_StreamassetAssetBundleFolder = AssetPathDefine::packagedDataPath() / AssetPathDefine::assetBundleFolder;
    m_DownLoadAssetBundleFolder = AssetPathDefine::externalBundlePath();
}

// Works out the folders on first use, so paths can be asked for before `Init`. A name that cannot
// be joined safely gives an empty path.
std::filesystem::path AssetBundleManager::GetPackagedDataPath(std::string_view bundleName)
{
    if (m_StreamassetAssetBundleFolder.empty()) {
        ComputeBundleFolders();
    }
    return Engine::SafeJoin(m_StreamassetAssetBundleFolder, bundleName).value_or(std::filesystem::path());
}

std::filesystem::path AssetBundleManager::GetAssetsBundleDownLoadPath(std::string_view bundleName)
{
    if (m_DownLoadAssetBundleFolder.empty()) {
        ComputeBundleFolders();
    }
    return Engine::SafeJoin(m_DownLoadAssetBundleFolder, bundleName).value_or(std::filesystem::path());
}

std::filesystem::path AssetBundleManager::GetAssetsBundleFullPath(std::string_view bundleName)
{
    if (auto update = GetAssetsBundleDownLoadPath(bundleName); !update.empty() && FilePath::Exists(update)) {
        return update;
    }
    // The packaged path is returned without a check that the file exists; callers learn that from
    // the failed open.
    return GetPackagedDataPath(bundleName);
}

std::optional<std::string> AssetBundleManager::LoadBundleFileData(std::string_view fileName)
{
    AssetBundleManager& bundles = Instance();
    const std::filesystem::path update = bundles.GetAssetsBundleDownLoadPath(fileName);
    // An empty path means that the name itself was refused, which is logged. A file that is merely
    // absent falls through to the packaged folder.
    if (update.empty()) {
        Debug::LogError("Refused bundle file name {}", fileName);
        return std::nullopt;
    }
    if (auto bytes = FilePath::Read(update)) {
        return bytes;
    }
    return FilePath::Read(bundles.GetPackagedDataPath(fileName));
}

// Returns a copy, so a caller's list stays valid if the manifest is dropped meanwhile. An unknown
// bundle looks the same as one without dependencies.
std::vector<std::string> AssetBundleManager::GetAllDependencies(std::string_view bundleName) const
{
    if (!m_RootManifest) {
        return {};
    }
    const auto found = m_RootManifest->find(std::string(bundleName));
    return found == m_RootManifest->end() ? std::vector<std::string>{} : found->second;
}

// The pointer is not owned and ends when the record is replaced or removed, so look it up again
// after a wait or a callback. A record may also hold no archive, hence the callers' checks of
// `Bundle()`.
AssetBundleInfo* AssetBundleManager::GetAssetBundleByBundleName(std::string_view name)
{
    if (m_AllAssetBundleDict.empty()) {
        return nullptr;
    }
    const auto found = m_AllAssetBundleDict.find(std::string(name));
    return found == m_AllAssetBundleDict.end() ? nullptr : found->second.get();
}

AssetBundleInfo* AssetBundleManager::AddBundleInfo(const std::string& name, std::unique_ptr<AssetBundleInfo> info)
{
    AssetBundleInfo* raw = info.get();
    // Needed because `try_emplace` would keep an existing record and destroy the new one, leaving
    // `raw` dangling. Pointers to the old record end here, and its resident mark goes with it.
    m_AllAssetBundleDict.erase(name);
    m_AllAssetBundleDict.try_emplace(name, std::move(info));
    return raw;
}

void AssetBundleManager::RemoveBundleInfo(const std::string& name)
{
    m_AllAssetBundleDict.erase(name);
}

bool AssetBundleManager::IsInLoadingDic(std::string_view name) const
{
    return m_LoadingDic.contains(std::string(name));
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::GetLoaderFromLoadingDic(std::string_view name) const
{
    const auto found = m_LoadingDic.find(std::string(name));
    return found == m_LoadingDic.end() ? nullptr : found->second;
}

void AssetBundleManager::AddToLoadingDic(const std::string& name, std::shared_ptr<AssetBundleLoader> loader)
{
    m_LoadingDic.try_emplace(name, std::move(loader));
}

void AssetBundleManager::RemoveFromLoadingDic(const std::string& name)
{
    m_LoadingDic.erase(name);
}

AssetBundleInfo* AssetBundleManager::Register(const std::string& name, std::shared_ptr<BundleArchive> bundle)
{
    return AddBundleInfo(name, std::make_unique<AssetBundleInfo>(name, std::move(bundle)));
}

// Opens the dependencies that are not open yet. The manifest's list already includes the indirect
// ones, so each is loaded with `isMain` false and no recursion is needed. One that fails to open
// does not stop the rest.
void AssetBundleManager::LoadDepBundle(const std::string& mainName)
{
    for (const std::string& dependency : GetAllDependencies(mainName)) {
        const AssetBundleInfo* record = GetAssetBundleByBundleName(dependency);
        if (record == nullptr || record->Bundle() == nullptr) {
            LoadBundle(dependency, false);
        }
    }
}

AssetBundleInfo* AssetBundleManager::LoadBundle(const std::string& name, bool isMain)
{
    if (isMain) {
        LoadDepBundle(name);
    }
    auto bundle = BundleArchive::Open(GetAssetsBundleFullPath(name));
    if (bundle == nullptr) {
        // When the file cannot be opened, a record that is still open serves instead; a closed one
        // counts as a failure.
        AssetBundleInfo* record = GetAssetBundleByBundleName(name);
        return record != nullptr && record->Bundle() != nullptr ? record : nullptr;
    }
    return Register(name, std::move(bundle));
}

AssetBundleInfo* AssetBundleManager::GetAssetBundleInfo(std::string_view key)
{
    const AssetBundleTable::BundleTableInfo* row = AssetBundleTable::Instance().GetBundleTableInfo(key);
    if (row == nullptr) {
        return nullptr;
    }
    if (AssetBundleInfo* record = GetAssetBundleByBundleName(row->abn); record != nullptr && record->Bundle()) {
        return record;
    }
    if (const auto pending = m_LoadingDic.find(row->abn); pending != m_LoadingDic.end()) {
        // Tells the waiting asynchronous load that a synchronous open overtook it, so that it can
        // use the record made here rather than open the file again.
        pending->second->IsOverLoad = true;
    }
    return LoadBundle(row->abn, true);
}

AssetPtr AssetBundleManager::LoadAsset(std::string_view key)
{
    if (!m_RootManifest) {
        Debug::LogError("==bundle log:==mRootManifest为空!!! assetID = {}", key);
        return nullptr;
    }
    AssetBundleInfo* bundle = GetAssetBundleInfo(key);
    if (bundle == nullptr) {
        return nullptr;
    }
    // The row needs no null check: `GetAssetBundleInfo` returned a bundle, which it does only for
    // a key that has a row.
    const std::string& assetName = AssetBundleTable::Instance().GetBundleTableInfo(key)->path;
    if (assetName.empty()) {
        Debug::LogError("==bundle log:==assetname为空!!! assetID = {}", key);
        return nullptr;
    }
    AssetPtr asset = bundle->LoadAsset(assetName);
    if (asset == nullptr) {
        Debug::LogError("=============ob===null  assetID={}", key);
    }
    return asset;
}

std::vector<AssetPtr> AssetBundleManager::LoadAllAsset(std::string_view key)
{
    if (!m_RootManifest) {
        Debug::LogError("==bundle log:==mRootManifest为空!!! assetID = {}", key);
        return {};
    }
    AssetBundleInfo* bundle = GetAssetBundleInfo(key);
    return bundle != nullptr ? bundle->LoadAllAsset() : std::vector<AssetPtr>{};
}

std::optional<std::string> AssetBundleManager::LoadFileData(std::string_view key)
{
    // An empty key is an ordinary "nothing" and is not logged, unlike a key whose load fails.
    if (key.empty()) {
        return std::nullopt;
    }
    AssetPtr asset = LoadAsset(key);
    if (asset == nullptr) {
        return std::nullopt;
    }
    return asset->Bytes();
}

// A scene load passes no asset, so `done` says that the load has ended, not that it succeeded: it
// also runs when the key has no row or the bundle does not open.
void AssetBundleManager::LoadSceneBundleAsync(std::string_view sceneName, std::function<void()> done)
{
    LoadAssetAsync(sceneName, true, [done = std::move(done)](const AssetPtr&) {
        if (done) {
            done();
        }
    });
}

void AssetBundleManager::LoadAssetAsync(std::string_view key, bool isScene, LoadAction action)
{
    if (!m_RootManifest) {
        Debug::LogError("==bundle log:==mRootManifest为空!!! assetID = {}", key);
        action(nullptr);
        return;
    }
    const AssetBundleTable::BundleTableInfo* row = AssetBundleTable::Instance().GetBundleTableInfo(key);
    if (row == nullptr) {
        Debug::LogError("==bundle log:==BundleTableInfo为空!!! assetID = {}", key);
        action(nullptr);
        return;
    }
    if (row->path.empty()) {
        Debug::LogError("==bundle log:==assetname为空!!! assetID={}", key);
        action(nullptr);
        return;
    }
    if (const std::shared_ptr<Loader> pending = GetLoaderFromLoadingDic(row->abn)) {
        // A new request revives a load that a scene exit had given up, and with it the requests
        // that were already waiting.
        pending->IsVaild = true;
        // Keeps the waiter's own bundle name, because the pending loader may belong to another
        // bundle. If "main.abpak" is opening its dependency "shared.abpak", a request for an asset
        // of the latter joins the former's loader. An empty asset name stands for a scene.
        pending->loadCompleteCallback.push_back({row->abn, isScene ? std::string() : row->path, std::move(action)});
        return;
    }
    auto loader = std::make_shared<Loader>();
    loader->loadCompleteCallback.push_back({row->abn, isScene ? std::string() : row->path, std::move(action)});
    // The waiter and the dictionary entry are in place before the routine starts, so requests that
    // arrive while it waits find this loader and join it.
    AddToLoadingDic(row->abn, loader);
    Run(LoadAssetRoutine(row->abn, isScene, loader));
}

void AssetBundleManager::Deliver(const std::string& bundleName, const std::shared_ptr<Loader>& loader,
                                 AssetBundleInfo* bundle, bool isScene)
{
    // The entry is removed only if it is still this load's own, as another load may hold the name
    // by now. Removing it before the actions run makes a repeated request start afresh instead of
    // joining a finished load.
    if (GetLoaderFromLoadingDic(bundleName) == loader) {
        RemoveFromLoadingDic(bundleName);
    }
    // A waiter's action may ask again or unload; it works on a list of its own and on the bundle by name.
    const std::vector<Loader::Waiter> waiters = std::move(loader->loadCompleteCallback);
    loader->loadCompleteCallback.clear();
    for (const Loader::Waiter& waiter : waiters) {
        AssetPtr asset;
        // Each waiter gets the asset it asked for, not the first request's: the facade caches what arrives under
        // the id asked for, so another asset would stand for that id until the scene exits. A request that joined
        // through a dependency's entry names a bundle of its own, which serves it even when the main bundle does
        // not open; a load that a scene exit invalidated serves nobody.
        const bool ownBundle = waiter.bundleName != bundleName && loader->IsVaild;
        // Looked up anew for each waiter, as an earlier action may have closed or replaced the
        // record. If "main.abpak" failed to open, `bundle` is null and its own waiters get null,
        // while a waiter for "shared.abpak" is still served as long as the load is valid.
        AssetBundleInfo* open =
            bundle != nullptr || ownBundle ? GetAssetBundleByBundleName(waiter.bundleName) : nullptr;
        if (open != nullptr && !isScene && !waiter.assetName.empty()) {
            asset = open->LoadAsset(waiter.assetName);
            if (asset == nullptr) {
                Debug::LogError("=======LoadBundleAsync======ob===null  assetID={}", waiter.bundleName);
            }
        }
        if (waiter.action) {
            // Called with null as well, so a failed load still answers its waiters.
            waiter.action(asset);
        }
    }
}

// Takes its arguments by value because it outlives the call that starts it; references to the
// caller's strings could dangle after the first wait.
Engine::Routine AssetBundleManager::LoadAssetRoutine(std::string bundleName, bool isScene,
                                                     std::shared_ptr<Loader> loader)
{
    if (AssetBundleInfo* record = GetAssetBundleByBundleName(bundleName); record != nullptr && record->Bundle()) {
        // Even an open bundle is delivered a frame later, so the action does not run inside
        // `LoadAssetAsync` and other requests can join. The bundle may be closed during that
        // frame, hence the second lookup.
        co_await Engine::NextFrame{};
        Deliver(bundleName, loader, GetAssetBundleByBundleName(bundleName), isScene);
        co_return;
    }
    co_await LoadDepBundleAsync(bundleName, loader);
    if (AssetBundleInfo* record = GetAssetBundleByBundleName(bundleName);
        loader->IsOverLoad && record != nullptr && record->Bundle()) {
        // A synchronous open got there first: its bundle serves every waiter, whose load would fail otherwise
        // although the asset is open.
        Deliver(bundleName, loader, record, isScene);
        co_return;
    }
    co_await Engine::NextFrame{};
    auto bundle = BundleArchive::Open(GetAssetsBundleFullPath(bundleName));
    if (bundle == nullptr) {
        // A record that a synchronous open made meanwhile still serves the waiters, as above.
        Deliver(bundleName, loader, GetAssetBundleByBundleName(bundleName), isScene);
        co_return;
    }
    // Checked after the last wait, with nothing suspended between here and `Register`. The archive
    // of an abandoned load is closed unregistered, or it would stay open in the next scene; its
    // waiters get null.
    if (!loader->IsVaild) {
        bundle->Close();
        Deliver(bundleName, loader, nullptr, isScene);
        co_return;
    }
    // The bundle is registered before `Deliver` runs, which finds it by name in the dictionary.
    Deliver(bundleName, loader, Register(bundleName, std::move(bundle)), isScene);
}

Engine::Routine AssetBundleManager::LoadDepBundleAsync(std::string mainName, std::shared_ptr<Loader> loader)
{
    for (const std::string& dependency : GetAllDependencies(mainName)) {
        if (loader->IsOverLoad) {
            co_return;
        }
        if (const AssetBundleInfo* record = GetAssetBundleByBundleName(dependency); record && record->Bundle()) {
            continue;
        }
        // Another load is opening it and is not waited for: an asset that names one of its assets opens the
        // bundle at once when it is still closed.
        if (IsInLoadingDic(dependency)) {
            continue;
        }
        // The dependency is entered under the main bundle's loader, so that it is not opened twice
        // and requests for its assets wait with the main load.
        AddToLoadingDic(dependency, loader);
        // Raised before the routine starts, since the routine lowers it when it ends.
        ++loader->m_DepLoadingCount;
        Run(LoadDepBundleRoutine(dependency, loader));
    }
    // With three dependencies, one of them already open, the count starts at 2 and the wait ends
    // when both routines have finished. With none to open it is 0 and the condition already holds.
    // The lambda's own share keeps the loader alive.
    co_await Engine::WaitUntil([loader] { return loader->m_DepLoadingCount < 1; });
}

Engine::Routine AssetBundleManager::LoadDepBundleRoutine(std::string depName, std::shared_ptr<Loader> loader)
{
    co_await Engine::NextFrame{};
    const std::filesystem::path path = GetAssetsBundleFullPath(depName);
    auto bundle = BundleArchive::Open(path);
    // Read before `Register` adds a record. If the file did not open but a synchronous load has
    // left a record, no error is logged.
    const bool hadRecord = GetAssetBundleByBundleName(depName) != nullptr;
    if (GetLoaderFromLoadingDic(depName) == loader) {
        RemoveFromLoadingDic(depName);
    }
    if (bundle != nullptr) {
        Register(depName, std::move(bundle));
    } else if (!hadRecord) {
        Debug::LogError("====bundle log:load depend ab error path={},{}", path.generic_string(),
                        Engine::World::Instance().FrameCount());
    }
    // Every path has to reach this line, failed opens included; otherwise the main load would wait
    // for its dependencies forever.
    --loader->m_DepLoadingCount;
}

// Marks the dependencies along with the bundle, since what is kept may still need them. The mark
// belongs to a record, so the bundles have to be open first; a missing one is logged and the
// others are still marked.
void AssetBundleManager::SetAssetBundleDontDestroyOnLoadByBundleName(std::string_view bundleName)
{
    for (const std::string& dependency : GetAllDependencies(bundleName)) {
        if (AssetBundleInfo* record = GetAssetBundleByBundleName(dependency)) {
            record->SetDontDestroyOnLoad();
        } else {
            Debug::LogError("==bundle log:==AssetBundleInfo!!! path = {}", dependency);
        }
    }
    if (AssetBundleInfo* record = GetAssetBundleByBundleName(bundleName)) {
        record->SetDontDestroyOnLoad();
    } else {
        Debug::LogError("==bundle log:==AssetBundleInfo!!! bundleName = {}", bundleName);
    }
}

void AssetBundleManager::SetAssetBundleDontDestroyOnLoad(std::string_view key)
{
    const AssetBundleTable::BundleTableInfo* row = AssetBundleTable::Instance().GetBundleTableInfo(key);
    if (row == nullptr) {
        Debug::LogError("==bundle log:==BundleTableInfo为空!!! assetID = {}", key);
        return;
    }
    SetAssetBundleDontDestroyOnLoadByBundleName(row->abn);
}

// Closes every record, whether marked as resident or not.
void AssetBundleManager::UnloadResidentBundle()
{
    for (auto& [name, record] : m_AllAssetBundleDict) {
        record->UnLoadBundle();
    }
    m_AllAssetBundleDict.clear();
}

void AssetBundleManager::UnLoadAllAssetBundle(bool resetRoot)
{
    if (resetRoot) {
        // Without a manifest, loads by key are refused until `Init` has read a new one.
        m_RootManifest.reset();
        UnloadResidentBundle();
    } else {
        if (m_AllAssetBundleDict.empty()) {
            return;
        }
        // Names are gathered first so that no record is removed while the dictionary is being
        // walked.
        std::vector<std::string> closing;
        for (const auto& [name, record] : m_AllAssetBundleDict) {
            if (!record->DontDestroyOnLoad()) {
                closing.push_back(name);
            }
        }
        for (const std::string& name : closing) {
            m_AllAssetBundleDict.at(name)->UnLoadBundle();
            RemoveBundleInfo(name);
        }
    }
    for (auto& [name, loader] : m_LoadingDic) {
        // Pending routines are not stopped. They carry on, and the main routine sees the flag
        // after its last wait. The entries stay, so a new request can still join and revive the
        // load.
        loader->IsVaild = false;
    }
}

bool AssetBundleManager::UnLoadAssetBundle(std::string_view key)
{
    const AssetBundleTable::BundleTableInfo* row = AssetBundleTable::Instance().GetBundleTableInfo(key);
    if (row == nullptr) {
        return false;
    }
    const auto found = m_AllAssetBundleDict.find(row->abn);
    if (found == m_AllAssetBundleDict.end()) {
        return false;
    }
    // Taken out of the dictionary first, so that the record can still be closed and its result
    // returned once its entry is gone. The resident mark is not consulted, and dependencies stay
    // open.
    std::unique_ptr<AssetBundleInfo> record = std::move(found->second);
    RemoveBundleInfo(row->abn);
    return record->UnLoadBundle();
}

// Drops manifest and table together so that the next `Init`, no longer held back by a loaded
// manifest, reads both anew. An exception is logged and goes no further, so the caller carries on.
void AssetBundleManager::CleanCacheBeforeResUpdate()
{
    try {
        UnLoadAllAssetBundle(true);
        AssetBundleTable::Instance().CleanAssetBundleTable();
    } catch (const std::exception& error) {
        Debug::LogError("===bundle log:CleanCacheBeforeResUpdate() ERROR {}", error.what());
    }
}

// Walks the live dictionaries, so `visit` must not load or unload anything through this manager.
void AssetBundleManager::ForEachLoadedAsset(const std::function<void(const AssetPtr&)>& visit) const
{
    for (const auto& [name, record] : m_AllAssetBundleDict) {
        for (const auto& [entry, asset] : record->Loaded()) {
            visit(asset);
        }
    }
}

// Only the caches shrink; the archives stay open, so a released asset can be read again on
// request. `release` runs during the walk and must not change the bundles.
std::size_t AssetBundleManager::ReleaseLoadedAssets(const std::function<bool(const AssetPtr&)>& release)
{
    std::size_t released = 0;
    for (const auto& [name, record] : m_AllAssetBundleDict) {
        released += record->Release(release);
    }
    return released;
}

std::vector<std::string> AssetBundleManager::OpenBundleNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, record] : m_AllAssetBundleDict) {
        if (record->Bundle() != nullptr) {
            names.push_back(name);
        }
    }
    return names;
}

AssetBundleManager::~AssetBundleManager()
{
    // Passing true closes the resident bundles too, which a scene exit would keep.
    UnLoadAllAssetBundle(true);
}

} // namespace Hearth::AssetManager
