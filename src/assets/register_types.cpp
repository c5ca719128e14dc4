#include "assets/register_types.h"

#include "assets/asset_manager.h"
#include "assets/material_restore.h"
#include "assets/update/app_info.h"
#include "assets/update/update_platform.h"
#include "engine/base/type_registry.h"
#include "engine/platform/services.h"

#include <string>

namespace Hearth::AssetManager {

namespace {

/// The script name "Hearth.AssetManager": the module makes and releases instances by asset id.
struct AssetManagerScript {};

Engine::Handle<Engine::Node> LoadAssetAndInstantiate(int assetId, Engine::Handle<Engine::Node> parent, bool fromPool)
{
    if (!parent) {
        return AssetManager::Instance().LoadAssetAndInstantiate(assetId, fromPool);
    }
    return AssetManager::Instance().LoadAssetAndInstantiate(assetId, parent, fromPool);
}

void RecycleSceneNode(Engine::Handle<Engine::Node> instance)
{
    AssetManager::Instance().RecycleSceneNode(instance);
}

void DestroySceneNode(Engine::Handle<Engine::Node> instance)
{
    AssetManager::Instance().DestroySceneNode(instance);
}

void CacheObject(int assetId, int count)
{
    AssetManager::Instance().CacheObject(assetId, count);
}

bool IsCached(int assetId)
{
    return AssetManager::Instance().IsCached(assetId);
}

/// The script name "WebView": notices and customer service open their pages in the platform's browser, which takes
/// only http and https addresses.
struct WebViewScript {};

bool OpenWebPage(const std::string& url)
{
    return Hearth::HotUpdate::UpdatePlatform::Browser().Open(url);
}

/// The script name "Hearth.AppInfo": the versions the update screen and the module show.
struct AppInfoScript {};

} // namespace

void RegisterTypes(Engine::TypeRegistry& types)
{
    types.Add<MaterialRestore, Engine::Component>("MaterialRestore");
    types.Add<AssetManagerScript>("Hearth.AssetManager")
        .SingletonAccessor("Instance")
        .StaticMethod("LoadAssetAndInstantiate", &LoadAssetAndInstantiate)
        .StaticMethod("RecycleSceneNode", &RecycleSceneNode)
        .StaticMethod("DestroySceneNode", &DestroySceneNode)
        .StaticMethod("CacheObject", &CacheObject)
        .StaticMethod("IsCached", &IsCached);
    types.Add<WebViewScript>("WebView").StaticMethod("Open", &OpenWebPage);
    types.Add<AppInfoScript>("Hearth.AppInfo")
        .StaticMethod("appVersion", &Hearth::AppInfo::appVersion)
        .StaticMethod("resVersion", &Hearth::AppInfo::resVersion)
        .StaticMethod("allRemoveRes", &Hearth::AppInfo::allRemoveRes)
        .StaticMethod("game_version", &Hearth::AppInfo::game_version)
        .StaticMethod("res_version", &Hearth::AppInfo::res_version)
        .StaticMethod("channel", &Hearth::AppInfo::channel);
}

} // namespace Hearth::AssetManager
