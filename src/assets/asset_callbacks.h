#pragma once

#include "assets/asset.h"
#include "engine/base/handle.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
class Node;
}

namespace Hearth::AssetManager {

/// Receives a loaded asset (or null) and whether the caller's check found the request too late.
using ObjectCallback = std::function<void(AssetPtr, bool)>;
/// Receives an instance (or an empty handle), the template it was made from (when one loaded) and the too-late
/// flag. Too late, no instance is made and only the template comes: it is shared and must not be changed.
using SceneNodeCallback = std::function<void(Engine::Handle<Engine::Node>, const std::shared_ptr<PrefabAsset>&, bool)>;
/// The caller's too-late check, asked when the result is delivered. It must hold only weak references.
using IsObjectOldFunc = std::function<bool()>;

namespace Utils {

/// The project path of a packaged resource: "Assets/Res/" + resources path + suffix.
inline std::string ToAssetPath(std::string_view resourcesPath, std::string_view suffix)
{
    return "Assets/Res/" + std::string(resourcesPath) + std::string(suffix);
}

/// True for no collection or an empty one.
template <typename Collection>
bool IsCollectionNullOrEmpty(const Collection* collection)
{
    return collection == nullptr || std::size(*collection) < 1;
}

/// Calls the callback, when there is one, with the given flag.
inline void OnCallBack(const ObjectCallback& callback, AssetPtr asset, bool isOld)
{
    if (callback) {
        callback(std::move(asset), isOld);
    }
}

/// Calls the callback, when there is one, with the check's answer (false without a check).
inline void OnCallBack(const ObjectCallback& callback, AssetPtr asset, const IsObjectOldFunc& check)
{
    OnCallBack(callback, std::move(asset), check ? check() : false);
}

/// The same for an instance and the template it was made from.
inline void OnCallBack(const SceneNodeCallback& callback, Engine::Handle<Engine::Node> instance,
                       const std::shared_ptr<PrefabAsset>& prefab, bool isOld)
{
    if (callback) {
        callback(instance, prefab, isOld);
    }
}

inline void OnCallBack(const SceneNodeCallback& callback, Engine::Handle<Engine::Node> instance,
                       const std::shared_ptr<PrefabAsset>& prefab, const IsObjectOldFunc& check)
{
    OnCallBack(callback, instance, prefab, check ? check() : false);
}

} // namespace Utils

} // namespace Hearth::AssetManager
