#pragma once

#include "assets/asset.h"
#include "engine/base/handle.h"

#include <functional>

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

/// Calls the callback, when there is one, with the check's answer (false without a check).
inline void OnCallBack(const ObjectCallback& callback, AssetPtr asset, const IsObjectOldFunc& check)
{
    if (callback) {
        callback(std::move(asset), check ? check() : false);
    }
}

} // namespace Utils

} // namespace Hearth::AssetManager
