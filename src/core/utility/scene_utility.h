#pragma once

#include "core/utility/g_utility.h"
#include "engine/base/handle.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace Engine {
class TypeRegistry;
}

/// A component that scene data may carry; it does nothing.
class MeshTreeSerailizer : public Engine::Component {};

/// Registers the component types of the game's utilities.
void RegisterUtilityTypes(Engine::TypeRegistry& types);

/// Scene-object helpers: placement, layers, finding, components, cameras and guarded setters. A missing object is
/// ignored: setters do nothing and finders give nothing. Main thread only.
namespace GUtility {

inline constexpr std::string_view MainCameraTag = "MainCamera";

/// Local position zero, rotation identity, scale one.
void SetIdentityPosition(Engine::Handle<Engine::Node> node);
/// The layer of the node and of all its descendants.
void SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer);
/// The transform form: the node's own layer and that of its direct children only.
void SetTransformLayer(Engine::Handle<Engine::Node> transform, std::int32_t layer);

/// A new empty node named `parentName` becomes the node's parent (world placement kept) at the world position
/// `parentPos`; the node then takes the local position `localPos`.
void SetTransformToNewParent(Engine::Handle<Engine::Node> transform, std::string parentName, const glm::vec3& parentPos,
                             const glm::vec3& localPos);
/// Re-parents, then anchored position zero, rotation identity, scale one.
void SetRectTransformToParent(Engine::Handle<Engine::RectTransform> rect, Engine::Handle<Engine::Node> parent);
/// Re-parents, then local position zero, rotation identity, scale one.
void SetTransformToParent(Engine::Handle<Engine::Node> transform, Engine::Handle<Engine::Node> parent);

/// The rectangle's position centred on a screen edge (0 left, 1 right, 2 top, 3 bottom; any other keeps the
/// anchored position), plus `offset`.
glm::vec2 GetRectTransformCentreAnchorePos(const Engine::RectTransform& rect, std::int32_t edge,
                                           const glm::vec2& screenSize, const glm::vec2& offset);

/// The first node named `name` under the active scene's roots, root by root. An empty name logs.
Engine::Handle<Engine::Node> FindObjectInScene(std::string_view name, bool includeInactive);
/// The first node with exactly that name among the root and its descendants (root first, depth first); inactive
/// ones only with `includeInactive`.
Engine::Handle<Engine::Node> FindChild(Engine::Handle<Engine::Node> root, std::string_view name, bool includeInactive);
/// The root for an empty path or "/"; otherwise the node at the "/"-separated path below it (a leading "/" is
/// dropped).
Engine::Handle<Engine::Node> GetTransform(Engine::Handle<Engine::Node> root, std::string_view path);

/// The `T` on the node at `path` below `root`.
template <typename T>
Engine::Handle<T> GetComponentInChild(Engine::Handle<Engine::Node> root, std::string_view path)
{
    const Engine::Handle<Engine::Node> child = GetTransform(root, path);
    return child ? child->GetComponent<T>() : Engine::Handle<T>();
}

/// Never missing: with `searchHierarchy` every `T` of the node and its descendants, inactive ones included;
/// otherwise the node's own `T` when it has one.
template <typename T>
std::vector<Engine::Handle<T>> GetComponent(Engine::Handle<Engine::Node> node, bool searchHierarchy)
{
    if (!node) {
        return {};
    }
    if (searchHierarchy) {
        return node->GetComponentsInChildren<T>(true);
    }
    std::vector<Engine::Handle<T>> found;
    if (auto own = node->GetComponent<T>()) {
        found.push_back(own);
    }
    return found;
}

/// The node's `T`, added when it has none; nothing for a missing node.
template <typename T>
Engine::Handle<T> AddComponent(Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return {};
    }
    if (auto existing = node->GetComponent<T>()) {
        return existing;
    }
    return node->AddComponent<T>();
}

/// Deactivates the active scene's root nodes whose own camera is not the main camera's (or, with no main camera,
/// is not tagged "MainCamera"), so that only the game's camera renders after a scene load.
void HideExtraCamera();
void HideExtraCamera(Engine::Handle<Engine::Camera> mainCamera);
/// The main camera's node; without one, the first active-scene root whose camera is tagged "MainCamera",
/// activated when inactive.
Engine::Handle<Engine::Node> GetOnlyCamera();
Engine::Handle<Engine::Node> GetOnlyCamera(Engine::Handle<Engine::Camera> mainCamera);

/// Casts down from 50 above `position` over 100 against the floor layers: true with the hit's height.
bool RaycastGround(const glm::vec3& position, float& height);
void SetFrameRate(std::int32_t targetFrameRate);

inline bool isApplicationPlaying()
{
    return true;
}

/// Sets the playback speed of an animator when there is one.
template <typename Animator>
void SetActorAnimatorSpeed(Engine::Handle<Animator> animator, float speed)
{
    if (animator) {
        animator->SetSpeed(speed);
    }
}

/// Destroys the node at the frame's end, or after `delayTime` seconds.
void DestoryObject(Engine::Handle<Engine::Node> node);
void DestoryObject(Engine::Handle<Engine::Node> node, float delayTime);

} // namespace GUtility

namespace BehaviourExtendtions {

/// The first `T` on an ancestor, from the parent up; the node itself is not searched.
template <typename T>
Engine::Handle<T> FindParent(Engine::Handle<Engine::Node> node)
{
    if (!node) {
        return {};
    }
    const Engine::Handle<Engine::Node> parent = node->Parent();
    return parent ? parent->GetComponentInParent<T>() : Engine::Handle<T>();
}

template <typename T>
Engine::Handle<T> GetOrAddComponent(Engine::Handle<Engine::Node> node)
{
    return GUtility::AddComponent<T>(node);
}

template <typename T>
Engine::Handle<T> GetOrAddComponent(Engine::Handle<Engine::Component> component)
{
    return component ? GUtility::AddComponent<T>(component->Owner()) : Engine::Handle<T>();
}

} // namespace BehaviourExtendtions

namespace Hearth::ComponentExtentions {

template <typename T>
Engine::Handle<T> GetOrAddComponent(Engine::Handle<Engine::Node> node)
{
    return GUtility::AddComponent<T>(node);
}

template <typename T>
Engine::Handle<T> GetOrAddComponent(Engine::Handle<Engine::Component> component)
{
    return BehaviourExtendtions::GetOrAddComponent<T>(component);
}

} // namespace Hearth::ComponentExtentions

namespace SceneNodeUtil {

template <typename T>
Engine::Handle<T> AddComponent(Engine::Handle<Engine::Node> node)
{
    return GUtility::AddComponent<T>(node);
}

} // namespace SceneNodeUtil

/// Setters that say whether they changed anything.
namespace VeltExtension {

/// False for a missing node or one whose own flag already equals `isActive`.
bool TrySetActive(Engine::Handle<Engine::Node> node, bool isActive);

/// Sets the volume clamped to 0..1; false for a missing source. A change of more than 0.0001 goes to the debug log.
template <typename AudioSource>
bool TrySetVolume(Engine::Handle<AudioSource> source, float volume)
{
    if (!source) {
        return false;
    }
    if (std::abs(source->Volume() - volume) > 0.0001f) {
        GUtility::DebugError("Volume change [{0}] => [{1}]", source->Volume(), volume);
    }
    source->SetVolume(std::clamp(volume, 0.0f, 1.0f));
    return true;
}

/// The same, with the volume only lowered to `maxVolume` (no lower clamp).
template <typename AudioSource>
bool TrySetVolume(Engine::Handle<AudioSource> source, float volume, float maxVolume)
{
    if (!source) {
        return false;
    }
    if (std::abs(source->Volume() - volume) > 0.0001f) {
        GUtility::DebugError("Volume change [{0}] => [{1}]", source->Volume(), volume);
    }
    source->SetVolume(std::min(volume, maxVolume));
    return true;
}

} // namespace VeltExtension
