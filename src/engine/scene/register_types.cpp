/*
 * Describes the scene's types to the type registry, so that scripts and prefab data can reach them
 * by name. `RegisterSceneTypes` adds the node, component, camera and rectangle types itself, then
 * hands the same registry to the animation, tween, render, particle, physics, audio, canvas and
 * timeline modules. The small functions ahead of it wrap node lookups whose result may be missing,
 * and turn an empty handle into nil.
 */
#include "engine/scene/register_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/register_canvas_types.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_fit.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/timeline/register_timeline_types.h"
#include "engine/tween/tween_animation.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

namespace {

/// A node, or nil for none, so that a script can test what it got.
Value NodeOrNone(Handle<Node> node)
{
    return node ? Value(node) : Value();
}

/// `node:Find("Panel/Close")`: a descendant by its path of names, or nil.
Value FindByPath(Handle<Node> node, std::string path)
{
    return node ? NodeOrNone(node->Find(path)) : Value();
}

// A root node and an empty handle both give nil, so a script can't tell the two apart by the
// result.
Value ParentOf(Handle<Node> node)
{
    return node ? NodeOrNone(node->Parent()) : Value();
}

// Indices start at zero: with three children, 0 to 2 give a node, while -1 and 3 give nil. The
// handle is tested first because the count is read through it, and the sign is tested before the
// cast, which would turn -1 into a huge unsigned number.
Value ChildAt(Handle<Node> node, std::int32_t index)
{
    if (!node || index < 0 || static_cast<std::size_t>(index) >= node->ChildCount()) {
        return Value();
    }
    return NodeOrNone(node->Child(static_cast<std::size_t>(index)));
}

} // namespace

// The quoted names are what scripts and stored data use, so renaming one here breaks those that
// still hold the old name. A component type left unregistered can't be copied by `Clone`, which
// drops it with an error. `Parent`, `Child` and `Find` go through the wrappers above, which take
// the node as their first argument, instead of binding the members of `Node` directly.
void RegisterSceneTypes(TypeRegistry& types)
{
    // A node is never made by name: scripts reach the ones they are handed.
    types.Add<Node>("Node")
        .Method("Name", &Node::Name)
        .Method("SetName", &Node::SetName)
        .Method("Tag", &Node::Tag)
        .Method("ActiveSelf", &Node::ActiveSelf)
        .Method("ActiveInHierarchy", &Node::ActiveInHierarchy)
        .Method("SetActive", &Node::SetActive)
        .StaticMethod("Parent", &ParentOf)
        .Method("ChildCount", &Node::ChildCount)
        .StaticMethod("Child", &ChildAt)
        .StaticMethod("Find", &FindByPath)
        .Method("SiblingIndex", &Node::SiblingIndex)
        .Method("SetSiblingIndex", &Node::SetSiblingIndex)
        .Method("SetAsLastSibling", &Node::SetAsLastSibling)
        .Method("LocalPosition", &Node::LocalPosition)
        .Method("SetLocalPosition", &Node::SetLocalPosition)
        .Method("Position", &Node::Position)
        .Method("SetPosition", &Node::SetPosition)
        .Method("LocalScale", &Node::LocalScale)
        .Method("SetLocalScale", &Node::SetLocalScale)
        .Method("LocalEulerAngles", &Node::LocalEulerAngles)
        .Method("SetLocalEulerAngles", &Node::SetLocalEulerAngles);
    types.AddEnum<CameraClear>("CameraClear")
        .Value("Skybox", CameraClear::Skybox)
        .Value("SolidColor", CameraClear::SolidColor)
        .Value("DepthOnly", CameraClear::DepthOnly)
        .Value("Nothing", CameraClear::Nothing);
    // Comes ahead of the types below that name `Component` as their base. `enabled` goes through
    // its setter rather than straight to a member.
    types.Add<Component>("Component").Property("enabled", &Component::Enabled, &Component::SetEnabled);
    types.Add<Camera, Component>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clear", &Camera::clear)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("viewport", &Camera::viewport);
    types.Add<CameraFit, Component>("CameraFit").Field("referenceAspect", &CameraFit::referenceAspect);
    // Properties rather than fields, because each setter must also run `Changed` to place the node
    // again. Each one overwrites a single stored value, so the order in which they are set doesn't
    // affect the final layout. The offsets are left out: they are derived from the anchored
    // position, size delta and pivot, and setting them would depend on order.
    types.Add<RectTransform, Component>("RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    RegisterAnimationTypes(types);
    RegisterTweenTypes(types);
    RegisterRenderTypes(types);
    RegisterParticleTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAudioTypes(types);
    RegisterCanvasTypes(types);
    RegisterTimelineTypes(types);
}

} // namespace Engine
