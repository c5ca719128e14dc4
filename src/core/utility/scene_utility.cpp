/*
 * Places, finds, layers and removes scene nodes, and picks the camera that stays on. Most
 * functions test their handle first and leave quietly when it is empty. Searches and camera
 * handling start from the root nodes of the active scene, so nodes in other scenes are not
 * reached. The camera functions come in pairs: the form without arguments asks CameraManager for
 * the main camera and passes it to the form that does the work, which also copes with an empty
 * handle.
 */
#include "core/utility/scene_utility.h"

#include "core/global/velt_define.h"
#include "core/pools/container_pools.h"
#include "engine/base/clock.h"
#include "engine/base/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "presentation/camera/camera_manager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

void ResetLocalPlacement(Engine::Node& node)
{
    node.SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
}

Engine::Handle<Engine::Camera> MainCamera()
{
    return CameraManager::Instance().MainCamera();
}

} // namespace

void RegisterUtilityTypes(Engine::TypeRegistry& types)
{
    types.Add<MeshTreeSerailizer, Engine::Component>("MeshTreeSerailizer");
}

void GUtility::SetIdentityPosition(Engine::Handle<Engine::Node> node)
{
    if (node) {
        ResetLocalPlacement(*node);
    }
}

void GUtility::SetLayer(Engine::Handle<Engine::Node> node, std::int32_t layer)
{
    if (!node) {
        return;
    }
    // The walk hands out const nodes, so the layer is set through each node's own handle.
    // Returning true lets the walk go on.
    node->Walk(true, [layer](const Engine::Node& each) {
        each.Self()->SetLayer(layer);
        return true;
    });
}

void GUtility::SetTransformLayer(Engine::Handle<Engine::Node> transform, std::int32_t layer)
{
    if (!transform) {
        return;
    }
    for (const Engine::Handle<Engine::Node>& child : transform->Children()) {
        child->SetLayer(layer);
    }
    transform->SetLayer(layer);
}

void GUtility::SetTransformToNewParent(Engine::Handle<Engine::Node> transform, std::string parentName,
                                       const glm::vec3& parentPos, const glm::vec3& localPos)
{
    if (!transform) {
        return;
    }
    const Engine::Handle<Engine::Node> parent = Engine::Node::Create(std::move(parentName));
    // The order matters. The node is attached with its world placement kept, then moving the
    // parent carries it along, and the local position set last replaces the position it got that
    // way. Its rotation and scale are the ones kept from before.
    transform->SetParent(parent, true);
    parent->SetPosition(parentPos);
    transform->SetLocalPosition(localPos);
}

void GUtility::SetRectTransformToParent(Engine::Handle<Engine::RectTransform> rect, Engine::Handle<Engine::Node> parent)
{
    if (!rect) {
        return;
    }
    Engine::Node& node = rect->GetNode();
    node.SetParent(parent, true);
    // Keeping the world placement while re-parenting rewrites the local values, so the resets have
    // to follow SetParent.
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    node.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    node.SetLocalScale(glm::vec3(1.0f));
}

void GUtility::SetTransformToParent(Engine::Handle<Engine::Node> transform, Engine::Handle<Engine::Node> parent)
{
    if (!transform) {
        return;
    }
    transform->SetParent(parent, true);
    // Must come after SetParent, which would otherwise overwrite the local values to keep the node
    // in place.
    ResetLocalPlacement(*transform);
}

glm::vec2 GUtility::GetRectTransformCentreAnchorePos(const Engine::RectTransform& rect, std::int32_t edge,
                                                     const glm::vec2& screenSize, const glm::vec2& offset)
{
    const glm::vec2 size = rect.Size();
    glm::vec2 centred;
    switch (edge) {
    case 0:
        // A rectangle 200 wide on a screen 1000 wide gets x = -400 here and 400 for edge 1.
        // Vertically the signs are the other way round: the top edge is positive.
        centred = {(size.x - screenSize.x) / 2.0f, 0.0f};
        break;
    case 1:
        centred = {(screenSize.x - size.x) / 2.0f, 0.0f};
        break;
    case 2:
        centred = {0.0f, (screenSize.y - size.y) / 2.0f};
        break;
    case 3:
        centred = {0.0f, (size.y - screenSize.y) / 2.0f};
        break;
    default:
        centred = rect.AnchoredPosition();
        break;
    }
    return centred + offset;
}

Engine::Handle<Engine::Node> GUtility::FindObjectInScene(std::string_view name, bool includeInactive)
{
    if (name.empty()) {
        Debug::LogError("尝试查找场景中的物体，但是目标名位空！");
        return {};
    }
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        // Each root is searched to its full depth before the next, so a deep match under an early
        // root wins over a later root of that name.
        if (auto found = FindChild(root, name, includeInactive)) {
            return found;
        }
    }
    return {};
}

Engine::Handle<Engine::Node> GUtility::FindChild(Engine::Handle<Engine::Node> root, std::string_view name,
                                                 bool includeInactive)
{
    if (!root) {
        return {};
    }
    // The list is borrowed from a pool and has to go back on each path after this line.
    const auto candidates = Hearth::ListPool<Engine::Handle<Engine::Node>>::Get();
    root->Walk(includeInactive, [&](const Engine::Node& node) {
        candidates->push_back(node.Self());
        return true;
    });
    Engine::Handle<Engine::Node> found;
    for (const Engine::Handle<Engine::Node>& candidate : *candidates) {
        if (candidate->Name() == name) {
            found = candidate;
            // Leaves the loop and not the function, so that the list is still released below.
            // `found` holds its own handle by then.
            break;
        }
    }
    Hearth::ListPool<Engine::Handle<Engine::Node>>::Release(candidates);
    return found;
}

Engine::Handle<Engine::Node> GUtility::GetTransform(Engine::Handle<Engine::Node> root, std::string_view path)
{
    if (!root) {
        return {};
    }
    // One leading slash is dropped, so "/a/b" is looked up as "a/b" and "/" gives the root itself.
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return root;
    }
    return root->Find(path);
}

void GUtility::HideExtraCamera()
{
    HideExtraCamera(MainCamera());
}

void GUtility::HideExtraCamera(Engine::Handle<Engine::Camera> mainCamera)
{
    const Engine::Handle<Engine::Node> mainNode = mainCamera ? mainCamera->Owner() : Engine::Handle<Engine::Node>();
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        // Looks at the root's own camera only. A root with a camera on a child alone is left as it
        // is.
        if (!root->GetComponent<Engine::Camera>()) {
            continue;
        }
        // When there is a main camera, the tag plays no part: another root tagged "MainCamera" is
        // switched off as well.
        const bool keep = mainCamera ? root == mainNode : root->CompareTag(MainCameraTag);
        if (!keep) {
            root->SetActive(false);
        }
    }
}

Engine::Handle<Engine::Node> GUtility::GetOnlyCamera()
{
    return GetOnlyCamera(MainCamera());
}

Engine::Handle<Engine::Node> GUtility::GetOnlyCamera(Engine::Handle<Engine::Camera> mainCamera)
{
    if (mainCamera) {
        return mainCamera->Owner();
    }
    for (const Engine::Handle<Engine::Node>& root : Engine::World::Instance().ActiveScene().RootNodes()) {
        if (root->GetComponent<Engine::Camera>() && root->CompareTag(MainCameraTag)) {
            // The camera found by tag may have been switched off, so it is turned on before it is
            // handed out.
            if (!root->ActiveSelf()) {
                root->SetActive(true);
            }
            return root;
        }
    }
    return {};
}

bool GUtility::RaycastGround(const glm::vec3& position, float& height)
{
    constexpr float RayRise = 50.0f;
    constexpr float RayLength = 100.0f;
    // Starting above the position also finds ground that lies higher than it. For y = 10 the ray
    // runs from 60 down to -40, which covers 50 units each way.
    const Engine::Ray down{position + glm::vec3(0.0f, RayRise, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(down, hit, RayLength, VeltDefine::Instance().RastFloorMask)) {
        height = hit.point.y;
        return true;
    }
    // A miss writes 0, which is also a possible ground height, so callers must go by the return
    // value.
    height = 0.0f;
    return false;
}

void GUtility::SetFrameRate(std::int32_t targetFrameRate)
{
    Engine::Clock::Main().SetTargetFrameRate(targetFrameRate);
}

void GUtility::DestoryObject(Engine::Handle<Engine::Node> node)
{
    if (node) {
        Engine::Destroy(node);
    }
}

void GUtility::DestoryObject(Engine::Handle<Engine::Node> node, float delayTime)
{
    if (node) {
        Engine::Destroy(node, delayTime);
    }
}

bool VeltExtension::TrySetActive(Engine::Handle<Engine::Node> node, bool isActive)
{
    // Compares the node's own flag and not its parents': an enabled node under an inactive parent
    // gives false for `isActive` true, though it is not active in the scene.
    if (!node || node->ActiveSelf() == isActive) {
        return false;
    }
    node->SetActive(isActive);
    return true;
}
