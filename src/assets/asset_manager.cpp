/*
 * Finds assets by id, path or name, asking the downloaded bundles first and the packaged resources
 * second, and makes scene nodes from the templates among them. Init registers the resolvers
 * through which the engine asks for nested templates, scenes and images, so those requests take
 * the same roads. Assets loaded by id and sprite collections stay in two caches until the scene
 * exits or ReleaseUnused finds that nobody else holds them. Instances are taken from PoolManager
 * when the caller allows it and are named after their template, which is what the pool goes by.
 */
#include "assets/asset_manager.h"

#include "assets/asset_bundle_manager.h"
#include "assets/asset_info.h"
#include "assets/asset_path_define.h"
#include "assets/encrypt_tool.h"
#include "assets/file_path.h"
#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "assets/shader_asset.h"
#include "core/debug.h"
#include "core/settings/setting_manager.h"
#include "core/utility/g_utility.h"
#include "engine/base/safe_join.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace Hearth::AssetManager {

namespace {

constexpr std::string_view EmptyCatalogue = "资源表为空！请先通过AssetInfo.Load加载资源表！";
constexpr std::string_view TemplateSuffix = ".prefab";
constexpr std::string_view TemplateRootName = "AssetTemplates";

// The result has to match AssetInfo::assetPath for the same asset, because sprite collections
// loaded by id and by path share one cache under this key. "UI/Logo" with ".png" gives
// "Assets/Res/UI/Logo.png".
std::string ToAssetPath(std::string_view resourcesPath, std::string_view suffix)
{
    return std::string(AssetPathDefine::resFolder) + std::string(resourcesPath) + std::string(suffix);
}

float Now()
{
    return static_cast<float>(Engine::World::Instance().GetClock().Time());
}

/// Nested templates are named by asset id, or by resources path (".prefab" implied; a model names its ".glb").
std::shared_ptr<const Engine::Prefab> ResolveNested(std::string_view name, std::string* error)
{
    int id = 0;
    const auto* end = name.data() + name.size();
    std::shared_ptr<PrefabAsset> found;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // The number must use up the whole name: "40001" is an id, while "40001_b" stops at the
    // underscore and is treated as a path.
    if (const auto parsed = std::from_chars(name.data(), end, id); parsed.ec == std::errc() && parsed.ptr == end) {
        found = AssetManager::Instance().LoadAsset<PrefabAsset>(id);
    } else if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        found = AssetManager::Instance().LoadAsset<PrefabAsset>(name.substr(0, dot), name.substr(dot));
    } else {
        found = AssetManager::Instance().LoadAsset<PrefabAsset>(name, TemplateSuffix);
    }
    if (found == nullptr) {
        if (error != nullptr) {
            *error = "no template " + std::string(name);
        }
        return nullptr;
    }
    return found->Prefab();
}

/// The image a template names: a resources path ("UI/Logo"), an asset id ("40001"), or an atlas id and a sprite of
/// it ("40014/BattleCardFrame_Blue"). Atlases are cached until the scene exits, so every graphic naming one picture
/// shares one texture and they draw in one batch.
std::shared_ptr<ImageAsset> FindImage(std::string_view name, std::string* error)
{
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    int id = 0;
    const auto parsed = std::from_chars(head.data(), head.data() + head.size(), id);
    // Only the part before the first slash is tested. "UI/Logo" has the head "UI", so it is no
    // number and the whole name goes on as a path; without a slash the head is the whole name.
    const bool numbered = parsed.ec == std::errc() && parsed.ptr == head.data() + head.size();
    std::shared_ptr<ImageAsset> image;
    if (numbered && slash != std::string_view::npos) {
        image = AssetManager::Instance().LoadSprite(id, name.substr(slash + 1));
    } else {
        const auto atlas = numbered ? AssetManager::Instance().LoadSpriteCollection(id)
                                    : AssetManager::Instance().LoadSpriteCollection(name, ".png");
        image = atlas != nullptr ? atlas->GetSingleSprite() : nullptr;
    }
    if (image == nullptr && error != nullptr) {
        *error = "no image " + std::string(name);
    }
    return image;
}

void InstallAssetResolvers()
{
    auto& types = Engine::TypeRegistry::Instance();
    types.SetAssetResolver(typeid(Engine::Sprite), [](std::string_view name, std::string* error) {
        const std::shared_ptr<ImageAsset> image = FindImage(name, error);
        return image != nullptr ? Engine::Value::FromObject(image->UiSprite()) : Engine::Value();
    });
    // The texture is taken out of the image's sprite, so a graphic asking for a texture and one
    // asking for a sprite of the same picture end up on the same texture.
    types.SetAssetResolver(typeid(Engine::UiTexture), [](std::string_view name, std::string* error) {
        const std::shared_ptr<ImageAsset> image = FindImage(name, error);
        const auto sprite = image != nullptr ? image->UiSprite() : nullptr;
        return sprite != nullptr ? Engine::Value::FromObject(sprite->texture) : Engine::Value();
    });
}

std::optional<Engine::Value> ReadScene(std::string_view name, std::string* error)
{
    auto& bundles = AssetBundleManager::Instance();
    std::shared_ptr<SceneAsset> scene;
    // The bundles are only asked for a scene they list. If they don't, or what they hold is not a
    // SceneAsset, the packaged one is used: "Battle" is looked up as "Scenes/Battle".
    if (bundles.HasManifest() && bundles.GetAssetBundleInfo(name) != nullptr) {
        scene = std::dynamic_pointer_cast<SceneAsset>(bundles.LoadAsset(name));
    }
    if (scene == nullptr) {
        scene =
            std::dynamic_pointer_cast<SceneAsset>(ResourceManager::Instance().LoadAsset("Scenes/" + std::string(name)));
    }
    if (scene == nullptr) {
        if (error != nullptr) {
            *error = "no scene " + std::string(name);
        }
        return std::nullopt;
    }
    return scene->Data();
}

} // namespace

// Finds the entry used longest ago by a plain scan; among equal times the first stays. With use
// times 5, 2, 2 the second entry is returned. The pointer leads into the list and is void once the
// list changes; an empty list gives null.
const CacheInfo* CacheInfo::GetFreeCache(const std::vector<CacheInfo>& list)
{
    const CacheInfo* oldest = nullptr;
    for (const CacheInfo& entry : list) {
        if (oldest == nullptr || entry.m_UseTime < oldest->m_UseTime) {
            oldest = &entry;
        }
    }
    return oldest;
}

bool CacheInfo::RemoveFreeCache(std::vector<CacheInfo>& list)
{
    const CacheInfo* oldest = GetFreeCache(list);
    if (oldest == nullptr) {
        return false;
    }
    // The entry's offset from the start of the vector's storage is its index, which turns the
    // pointer into an iterator for erase.
    list.erase(list.begin() + (oldest - list.data()));
    return true;
}

void AssetManager::Init()
{
    // Without force a filled catalogue is kept, so a repeated Init does not read the table again.
    AssetInfo::Load(false);
    SetPrefabResolver(&ResolveNested);
    Engine::World::Instance().SetSceneSource(&ReadScene);
    Engine::World::Instance().SetPrefabResolver(&ResolveNested);
    InstallAssetResolvers();
    AssetBundleManager::Instance().Init();
    ResourceManager::Instance();
}

// An empty catalogue means that setup was skipped, so it throws, whereas an unknown id only gives
// null. The loads by id call this first.
void AssetManager::CheckIsInitialized() const
{
    if (!AssetInfo::isInitialized()) {
        throw AssetException(std::string(EmptyCatalogue));
    }
}

void AssetManager::DoStartScene()
{
    PoolManager::Instance().Init();
}

// This class lets go of its own references, templates and pooled nodes before the two asset
// sources are told of the exit. Assets that someone else still holds live on through their shared
// pointers.
void AssetManager::DoExitScene()
{
    m_CacheAssetDict.clear();
    m_CacheSpriteDict.clear();
    DestroyTemplates();
    PoolManager::Instance().DoDestroy();
    AssetBundleManager::Instance().DoExitScene();
    ResourceManager::Instance().DoExitScene();
}

// Returns at once; the operation is finished by the routine one frame later, after the release has
// run.
Engine::AsyncOperation AssetManager::UnloadUnusedAssets()
{
    Engine::AsyncOperation done;
    Engine::World::Instance().Routines().Start(ReleaseNextFrame(done), 0, "unload unused assets");
    return done;
}

Engine::Routine AssetManager::ReleaseNextFrame(Engine::AsyncOperation done)
{
    // Nodes destroyed in this frame are freed at its very end, and let go of what they hold only then.
    co_await Engine::NextFrame{};
    Instance().ReleaseUnused();
    done.Finish(true);
}

// Frees cached assets that nobody outside the caches uses, in passes. Each pass first counts the
// references the caches own, then compares them with the real use counts, then erases from all the
// caches by the same set. The starting value 1 only lets the loop begin and is not added: passes
// that free 3, 1 and 0 give a total of 4. The total counts cache entries, so an image kept both by
// id and in a collection adds two.
std::size_t AssetManager::ReleaseUnused()
{
    auto& bundles = AssetBundleManager::Instance();
    std::size_t total = 0;
    // A released template can be the last holder of an image's sprite: go on until a pass frees nothing.
    for (std::size_t released = 1; released > 0; total += released) {
        // An asset is unused when every reference to it is one of these caches' own.
        struct Holding {
            // An asset held by the id cache and by the bundles has cached 2. With uses also 2
            // nobody else holds it; a node holding it too makes uses 3 and keeps it.
            long cached = 0;
            long uses = 0;
        };

        std::unordered_map<const Asset*, Holding> holdings;
        // The asset comes in by reference and the map is keyed by raw pointer on purpose: an extra
        // shared pointer here would raise use_count and make the asset look used.
        const auto count = [&holdings](const AssetPtr& asset, long references) {
            Holding& holding = holdings[asset.get()];
            holding.cached += references;
            holding.uses = asset.use_count();
        };
        for (const auto& [id, entry] : m_CacheAssetDict) {
            count(entry.m_Asset, 1);
        }
        for (const auto& [key, collection] : m_CacheSpriteDict) {
            // A collection that someone outside holds is not counted. Its images then show more
            // uses than cached references, so they are kept along with it.
            if (collection.use_count() == 1) {
                for (const auto& image : collection->GetAllSprite()) {
                    count(image, SpriteCollection::ReferencesPerSprite);
                }
            }
        }
        bundles.ForEachLoadedAsset([&count](const AssetPtr& asset) { count(asset, 1); });
        std::unordered_set<const Asset*> unused;
        for (const auto& [asset, holding] : holdings) {
            // Matching counts are not enough: an asset can have handed out a part of itself that
            // is held separately, and PartsInUse then keeps it.
            if (holding.uses == holding.cached && !asset->PartsInUse()) {
                unused.insert(asset);
            }
        }
        // The set is only searched by address, never followed, so it still works after the first
        // erase has destroyed some of the assets in it.
        const auto isUnused = [&](const AssetPtr& asset) { return unused.contains(asset.get()); };
        released = std::erase_if(m_CacheAssetDict, [&](const auto& entry) { return isUnused(entry.second.m_Asset); });
        // A collection goes as a whole or not at all: one image still in use keeps the complete
        // collection in the cache.
        released += std::erase_if(m_CacheSpriteDict, [&](const auto& entry) {
            const auto& sprites = entry.second->GetAllSprite();
            return entry.second.use_count() == 1 && std::all_of(sprites.begin(), sprites.end(), isUnused);
        });
        released += bundles.ReleaseLoadedAssets(isUnused);
    }
    return total;
}

// A null asset is not stored, so a failed load is tried again next time. An existing entry of the
// id is replaced and its use time starts anew.
void AssetManager::Store(int assetId, AssetPtr asset)
{
    if (asset != nullptr) {
        m_CacheAssetDict[assetId] = CacheInfo{std::move(asset), assetId, Now()};
    }
}

// Loads by id with a test for the wanted kind. The order is cache, bundle, packaged resource, and
// an asset of the wrong kind counts as not found at each step, so the next source gets its chance.
// Only a match is stored.
AssetPtr AssetManager::LoadMatching(int assetId, bool (*matches)(const Asset&))
{
    CheckIsInitialized();
    if (assetId < 1) {
        Debug::LogError("资源ID无效 _asset_id={}", assetId);
        return nullptr;
    }
    if (const auto found = m_CacheAssetDict.find(assetId); found != m_CacheAssetDict.end()) {
        found->second.m_UseTime = Now();
        // A cached asset of another kind does not end the search. If a matching one is found
        // further on, Store puts it in place of this entry.
        if (matches(*found->second.m_Asset)) {
            return found->second.m_Asset;
        }
    }
    AssetPtr asset = AssetBundleManager::Instance().LoadAsset(std::to_string(assetId));
    if (asset == nullptr || !matches(*asset)) {
        asset = ResourceManager::Instance().LoadAsset(assetId);
    }
    if (asset == nullptr || !matches(*asset)) {
        return nullptr;
    }
    Store(assetId, asset);
    return asset;
}

// The bundle key needs the suffix, while the packaged resources are asked without it. Assets
// loaded by path are not put into the id cache.
AssetPtr AssetManager::LoadAsset(std::string_view resourcesPath, std::string_view suffix)
{
    if (AssetPtr asset = AssetBundleManager::Instance().LoadAsset(ToAssetPath(resourcesPath, suffix))) {
        return asset;
    }
    return ResourceManager::Instance().LoadAsset(resourcesPath);
}

std::vector<AssetPtr> AssetManager::LoadAllAsset(int assetId)
{
    CheckIsInitialized();
    if (assetId < 1) {
        Debug::LogError("资源ID无效 _asset_id={}", assetId);
        return {};
    }
    auto assets = AssetBundleManager::Instance().LoadAllAsset(std::to_string(assetId));
    // The sources are not merged: as soon as the bundles give one asset, the packaged resources
    // are not asked.
    if (!assets.empty()) {
        return assets;
    }
    assets = ResourceManager::Instance().LoadAllAsset(assetId);
    if (assets.empty()) {
        Debug::LogError("资源加载失败！assetId={}", assetId);
    }
    return assets;
}

std::vector<AssetPtr> AssetManager::LoadAllAsset(std::string_view resourcesPath, std::string_view suffix)
{
    auto assets = AssetBundleManager::Instance().LoadAllAsset(ToAssetPath(resourcesPath, suffix));
    if (!assets.empty()) {
        return assets;
    }
    assets = ResourceManager::Instance().LoadAllAsset(resourcesPath);
    if (assets.empty()) {
        Debug::LogError("资源加载失败！path={}", resourcesPath);
    }
    return assets;
}

// Reads a named file, first from disk and then as an asset. Names starting with "Data/" are looked
// up in the external data folder, so "Data/Hero.csv" is read as "Hero.csv" there; other names go
// to FilePath as they are. A name that is empty, leaves its folder or is found nowhere gives
// nothing.
std::optional<std::string> AssetManager::LoadFileData(std::string_view originName)
{
    if (originName.empty()) {
        return std::nullopt;
    }
    if (!IsInsideName(originName)) {
        Debug::LogError("Refused data file name {}", originName);
        return std::nullopt;
    }
    constexpr std::string_view dataPrefix = "Data/";
    std::filesystem::path candidate(originName);
    if (originName.starts_with(dataPrefix)) {
        // The rest has to be checked again after the prefix is cut off: "Data//x" leaves "/x",
        // which is rooted although the full name is not.
        const auto joined = Engine::SafeJoin(AssetPathDefine::externalDataPath(), originName.substr(dataPrefix.size()));
        if (!joined) {
            Debug::LogError("Refused data file name {}", originName);
            return std::nullopt;
        }
        candidate = *joined;
    }
    if (auto bytes = FilePath::Read(candidate)) {
        // Decryption applies to files read from disk here; the bytes of the asset found further
        // down are returned as the asset gives them.
        return GameSetting::encrypt ? EncryptTool::Decrypt(*bytes, "") : std::move(*bytes);
    }
    Debug::LogWarning("热更目录下没有这个文件：{}", candidate.generic_string());
    std::string resourcesPath(GUtility::GetPrefix(originName, "."));
    // Asset paths are written with forward slashes, so a name with backslashes would otherwise
    // miss its entry.
    std::replace(resourcesPath.begin(), resourcesPath.end(), '\\', '/');
    const std::string_view suffix = GUtility::GetSuffix(originName, ".");
    // The catalogue's own table is read before the bundles are set up; without a manifest they hold nothing.
    AssetPtr asset = AssetBundleManager::Instance().HasManifest()
                         ? LoadAsset(resourcesPath, suffix)
                         : ResourceManager::Instance().LoadAsset(resourcesPath);
    if (asset == nullptr) {
        return std::nullopt;
    }
    return asset->Bytes();
}

std::shared_ptr<Engine::Shader> AssetManager::LoadShader(std::string_view shaderName)
{
    // Without a manifest the bundles hold nothing (and would log so at every shader asked for).
    auto& bundles = AssetBundleManager::Instance();
    if (bundles.HasManifest()) {
        // An entry that is no ShaderAsset, or one that yields no shader, is passed over in favour
        // of the engine's own lookup by name.
        if (const auto asset = std::dynamic_pointer_cast<ShaderAsset>(bundles.LoadAsset(shaderName))) {
            if (auto shader = asset->Shader()) {
                return shader;
            }
        }
    }
    return Engine::Shader::Find(shaderName);
}

void AssetManager::LoadSceneBundle(std::string_view sceneName)
{
    AssetBundleManager::Instance().LoadSceneBundle(sceneName);
}

void AssetManager::LoadSceneBundleAsync(std::string_view sceneName, std::function<void()> done)
{
    AssetBundleManager::Instance().LoadSceneBundleAsync(sceneName, std::move(done));
}

// Loads by id and reports through the callback. For a bad id or a cached asset the callback runs
// before this method returns, so callers must be ready for that. The too-late check is asked only
// on the roads that really wait.
void AssetManager::LoadAssetAsync(int assetId, ObjectCallback callback, IsObjectOldFunc check)
{
    CheckIsInitialized();
    if (assetId <= 0) {
        Debug::LogError("资源ID无效 _asset_id={}", assetId);
        if (callback) {
            callback(nullptr, false);
        }
        return;
    }
    if (const auto found = m_CacheAssetDict.find(assetId); found != m_CacheAssetDict.end()) {
        found->second.m_UseTime = Now();
        if (callback) {
            // The cached asset is handed over whatever its kind; a receiver that needs a certain
            // kind has to cast it, as LoadAssetAsyncAndInstantiate does.
            callback(found->second.m_Asset, false);
        }
        return;
    }
    // The callbacks outlive this call and may come after a reset: they reach the manager through `Instance`.
    AssetBundleManager::Instance().LoadAssetAsync(
        std::to_string(assetId), false,
        [assetId, callback = std::move(callback), check = std::move(check)](AssetPtr asset) mutable {
            if (asset != nullptr) {
                // Stored even when the request turns out to be too late, so the finished load
                // still serves the next caller. Store comes first because the next line moves the
                // asset away.
                Instance().Store(assetId, asset);
                Utils::OnCallBack(callback, std::move(asset), check);
                return;
            }
            ResourceManager::Instance().LoadAssetAsync(
                assetId,
                [assetId, callback](AssetPtr found, bool tooLate) {
                    // Reached when the bundles had nothing. A null result is ignored by Store but
                    // still reported, so the caller hears of the failure.
                    Instance().Store(assetId, found);
                    if (callback) {
                        callback(std::move(found), tooLate);
                    }
                },
                check);
        });
}

// Takes an idle instance from the pool by template name. An empty handle means that there was
// none, and the callers then make a new one. Without a parent argument the instance keeps the
// parent it came with.
Engine::Handle<Engine::Node> AssetManager::TakePooled(const std::string& name, const glm::vec3& position,
                                                      const glm::quat& rotation, Engine::Handle<Engine::Node> parent)
{
    Engine::Handle<Engine::Node> instance = PoolManager::Instance().GetFromPool(name);
    if (!instance) {
        return {};
    }
    if (parent) {
        instance->SetParent(parent, true);
    }
    // Placement follows the change of parent, so whatever that did to position and rotation is
    // overwritten.
    instance->SetPosition(position);
    instance->SetRotation(rotation);
    return instance;
}

Engine::Handle<Engine::Node> AssetManager::Instantiate(const std::shared_ptr<PrefabAsset>& prefab, bool fromPool)
{
    return Instantiate(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, fromPool);
}

Engine::Handle<Engine::Node> AssetManager::Instantiate(const std::shared_ptr<PrefabAsset>& prefab,
                                                       const glm::vec3& position, const glm::quat& rotation,
                                                       Engine::Handle<Engine::Node> parent, bool fromPool)
{
    // A failed load can be passed straight in: a null template gives an empty handle.
    if (prefab == nullptr) {
        return {};
    }
    if (fromPool) {
        if (auto pooled = TakePooled(prefab->Name(), position, rotation, parent)) {
            return pooled;
        }
    }
    Engine::Handle<Engine::Node> instance = prefab->Prefab()->Instantiate(parent);
    if (!instance) {
        return {};
    }
    // Named as the template, so that it returns to that template's stack in the pool.
    instance->SetName(prefab->Name());
    instance->SetPosition(position);
    instance->SetRotation(rotation);
    return instance;
}

Engine::Handle<Engine::Node> AssetManager::LoadAssetAndInstantiate(int assetId, bool fromPool)
{
    return LoadAssetAndInstantiate(assetId, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {}, fromPool);
}

// With the pool allowed, the catalogue's asset name is enough to look for an idle instance, so a
// hit loads nothing. This relies on the template's own name, which the instances carry, being the
// same as that asset name.
Engine::Handle<Engine::Node> AssetManager::LoadAssetAndInstantiate(int assetId, const glm::vec3& position,
                                                                   const glm::quat& rotation,
                                                                   Engine::Handle<Engine::Node> parent, bool fromPool)
{
    CheckIsInitialized();
    if (fromPool) {
        const auto info = AssetInfo::GetAssetInfo(assetId);
        if (info == nullptr) {
            return {};
        }
        if (auto pooled = TakePooled(info->assetName(), position, rotation, parent)) {
            return pooled;
        }
    }
    // The pool has already been tried above, so Instantiate is told to leave it alone.
    return Instantiate(LoadAsset<PrefabAsset>(assetId), position, rotation, parent, false);
}

Engine::Handle<Engine::Node> AssetManager::LoadAssetAndInstantiate(int assetId, Engine::Handle<Engine::Node> parent,
                                                                   bool fromPool)
{
    auto instance =
        LoadAssetAndInstantiate(assetId, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent, fromPool);
    if (instance) {
        // Puts the instance exactly on its parent: local position zero, no rotation and scale 1,
        // which also replaces a scale set in the template.
        instance->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    }
    return instance;
}

// As the blocking version, but the load may finish later. A pooled instance is delivered at once,
// with a null template and without asking the too-late check.
void AssetManager::LoadAssetAsyncAndInstantiate(int assetId, SceneNodeCallback callback, IsObjectOldFunc check,
                                                bool fromPool, const glm::vec3& position, const glm::quat& rotation)
{
    CheckIsInitialized();
    if (fromPool) {
        const auto info = AssetInfo::GetAssetInfo(assetId);
        if (info == nullptr) {
            if (callback) {
                callback({}, nullptr, false);
            }
            return;
        }
        if (auto pooled = TakePooled(info->assetName(), position, rotation, {})) {
            if (callback) {
                callback(pooled, nullptr, false);
            }
            return;
        }
    }
    LoadAssetAsync(
        assetId,
        [callback = std::move(callback), position, rotation](AssetPtr asset, bool tooLate) {
            auto prefab = std::dynamic_pointer_cast<PrefabAsset>(std::move(asset));
            // Without a callback the instance is still made and simply left in the scene, unless
            // the request is too late.
            if (!callback) {
                if (prefab != nullptr && !tooLate) {
                    Instance().Instantiate(prefab, position, rotation, {}, false);
                }
                return;
            }
            // An asset that is not a template ends up here as well, since the cast gives null for
            // it.
            if (prefab == nullptr) {
                callback({}, nullptr, tooLate);
                return;
            }
            if (tooLate) {
                callback({}, prefab, true);
                return;
            }
            callback(Instance().Instantiate(prefab, position, rotation, {}, false), prefab, false);
        },
        std::move(check));
}

// The templates are children of the root, so destroying the root takes them along. The handle is
// reset so that the next LoadTemplate creates a new root.
void AssetManager::DestroyTemplates()
{
    mTemplates.clear();
    if (mTemplateRoot) {
        Engine::DestroyNow(mTemplateRoot);
    }
    mTemplateRoot.Reset();
}

// Gives one shared node per asset id, kept under an inactive root. Repeated calls return the same
// node, so a change made to it shows in later copies.
Engine::Handle<Engine::Node> AssetManager::LoadTemplate(int assetId)
{
    // The stored handle is tested too: if its node was destroyed elsewhere, the template is made
    // again and takes over the entry.
    if (const auto found = mTemplates.find(assetId); found != mTemplates.end() && found->second) {
        return found->second;
    }
    const auto prefab = LoadAsset<PrefabAsset>(assetId);
    if (prefab == nullptr) {
        return {};
    }
    if (!mTemplateRoot) {
        // Inactive, so that templates under it neither update nor draw; their own flags stay as authored, and
        // copies of them come out as the template says.
        mTemplateRoot = Engine::Node::Create(std::string(TemplateRootName));
        mTemplateRoot->SetActive(false);
        Engine::KeepAcrossScenes(mTemplateRoot);
    }
    Engine::Handle<Engine::Node> node = prefab->Prefab()->Instantiate(mTemplateRoot);
    if (node) {
        node->SetName(prefab->Name());
        mTemplates[assetId] = node;
    }
    return node;
}

void AssetManager::RecycleSceneNode(Engine::Handle<Engine::Node> instance)
{
    PoolManager::Instance().ReturnToPool(instance);
}

void AssetManager::DestroySceneNode(Engine::Handle<Engine::Node> instance)
{
    if (!instance) {
        return;
    }
    // Engine::Destroy frees the node only at the end of the frame. Until then it must not update,
    // draw or be found among its parent's children, so it is switched off and detached first.
    instance->SetActive(false);
    instance->SetParent({}, true);
    Engine::Destroy(instance);
}

void AssetManager::CacheObject(int assetId, int count)
{
    if (count < 1) {
        Debug::LogError("");
        return;
    }
    auto prefab = LoadAsset<PrefabAsset>(assetId);
    if (prefab == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The pool must not be used as a source here: with true, the second round would take back
        // the instance the first had just returned, and a count of 3 would leave a single one in
        // the pool.
        PoolManager::Instance().ReturnToPool(Instantiate(prefab, false));
    }
}

// An id without a template is skipped by CacheObject and the remaining ids are still filled.
void AssetManager::CacheObjectList(const std::vector<int>& assetIds, int count)
{
    for (const int id : assetIds) {
        CacheObject(id, count);
    }
}

// Keeps the images among the assets and caches them as one collection, replacing an earlier one
// under the key. With no image at all it caches nothing, so a later request loads again.
std::shared_ptr<SpriteCollection> AssetManager::MakeCollection(const std::vector<AssetPtr>& assets,
                                                               const std::string& key)
{
    std::vector<std::shared_ptr<ImageAsset>> sprites;
    for (const AssetPtr& asset : assets) {
        if (auto sprite = std::dynamic_pointer_cast<ImageAsset>(asset)) {
            sprites.push_back(std::move(sprite));
        }
    }
    if (sprites.empty()) {
        return nullptr;
    }
    auto collection = std::make_shared<SpriteCollection>(std::move(sprites));
    m_CacheSpriteDict[key] = collection;
    return collection;
}

// Always loads anew, even when a collection is cached; LoadSpriteCollection is the way that looks
// in the cache first. An unknown id and an asset without images both end in the error and null.
std::shared_ptr<SpriteCollection> AssetManager::CacheSprite(int assetId)
{
    CheckIsInitialized();
    const auto info = AssetInfo::GetAssetInfo(assetId);
    auto collection = info ? MakeCollection(LoadAllAsset(assetId), info->assetPath()) : nullptr;
    if (collection == nullptr) {
        Debug::LogError("该资源没有Sprite！assetId={}", assetId);
    }
    return collection;
}

std::shared_ptr<SpriteCollection> AssetManager::CacheSprite(std::string_view resourcesPath, std::string_view suffix)
{
    auto collection = MakeCollection(LoadAllAsset(resourcesPath, suffix), ToAssetPath(resourcesPath, suffix));
    if (collection == nullptr) {
        Debug::LogError("该资源没有Sprite！resourcesPath={}", resourcesPath);
    }
    return collection;
}

std::shared_ptr<SpriteCollection> AssetManager::LoadSpriteCollection(int assetId)
{
    CheckIsInitialized();
    const auto info = AssetInfo::GetAssetInfo(assetId);
    if (info == nullptr) {
        return nullptr;
    }
    // The key is the asset path, not the id, so a collection first loaded by path is found here as
    // well.
    if (const auto found = m_CacheSpriteDict.find(info->assetPath()); found != m_CacheSpriteDict.end()) {
        return found->second;
    }
    return CacheSprite(assetId);
}

std::shared_ptr<SpriteCollection> AssetManager::LoadSpriteCollection(std::string_view resourcesPath,
                                                                     std::string_view suffix)
{
    if (const auto found = m_CacheSpriteDict.find(ToAssetPath(resourcesPath, suffix));
        found != m_CacheSpriteDict.end()) {
        return found->second;
    }
    return CacheSprite(resourcesPath, suffix);
}

std::shared_ptr<ImageAsset> AssetManager::LoadSprite(int assetId, std::string_view spriteName)
{
    CheckIsInitialized();
    const auto info = AssetInfo::GetAssetInfo(assetId);
    if (info == nullptr) {
        return nullptr;
    }
    const auto collection = LoadSpriteCollection(assetId);
    if (collection == nullptr) {
        return nullptr;
    }
    // An empty name means the sprite called like the asset itself: for an asset named "Logo" that
    // is "Logo". The view stays valid because info keeps the catalogue entry alive.
    return collection->TryGetSprite(spriteName.empty() ? std::string_view(info->assetName()) : spriteName);
}

std::shared_ptr<ImageAsset> AssetManager::LoadSprite(std::string_view resourcesPath, std::string_view spriteName,
                                                     std::string_view suffix)
{
    const auto collection = LoadSpriteCollection(resourcesPath, suffix);
    if (collection == nullptr) {
        return nullptr;
    }
    // There is no catalogue entry to take a default name from here, so an empty name asks the
    // collection for its single sprite.
    return spriteName.empty() ? collection->GetSingleSprite() : collection->TryGetSprite(spriteName);
}

// The caller gets its own list of shared pointers, empty when nothing loaded. As long as it is
// held, ReleaseUnused sees these images as in use.
std::vector<std::shared_ptr<ImageAsset>> AssetManager::LoadAllSprite(int assetId)
{
    const auto collection = LoadSpriteCollection(assetId);
    return collection ? collection->GetAllSprite() : std::vector<std::shared_ptr<ImageAsset>>{};
}

std::vector<std::shared_ptr<ImageAsset>> AssetManager::LoadAllSprite(std::string_view resourcesPath,
                                                                     std::string_view suffix)
{
    const auto collection = LoadSpriteCollection(resourcesPath, suffix);
    return collection ? collection->GetAllSprite() : std::vector<std::shared_ptr<ImageAsset>>{};
}

// The template root is kept across scenes, so a scene change alone would not remove it.
AssetManager::~AssetManager()
{
    DestroyTemplates();
}

} // namespace Hearth::AssetManager
