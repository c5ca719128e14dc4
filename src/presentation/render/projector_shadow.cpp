/*
 * Draws the registered casters from a light camera into a texture, softens it, and has a projector
 * throw it onto a receiver surface. Checkers on the caster nodes register and withdraw them as
 * they enter and leave the widened screen area. Each late update fits the light camera and
 * projector around the casters, but rebuilds the command lists only after the casters or their
 * materials changed. `Init` must come before `InitShadowPlane`, which hands the projector to the
 * receiver.
 */
#include "presentation/render/projector_shadow.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/global/velt_define.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_search.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/render/render_shaders.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace {

constexpr float kFloorRayLength = 100.0f;
// Raises the receiving plane a little over the floor, so a floor at height 1 gives a plane at
// 1.02.
constexpr float kPlaneLift = 0.02f;
constexpr float kMeshReceiverMargin = 0.5f;
/// The light camera draws before the cameras that show its shadow.
constexpr float kLightCameraDepth = -100.0f;
/// Layers 0 to 30.
constexpr std::uint32_t kLowLayers = 0x7FFFFFFFu;
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Renderers with these shaders are drawn with a copy of their own material; the others share one
// replacement material.
constexpr std::string_view kToonShaders[] = {"ZShader/Toon/ToonShaderV2", "ZShader/Toon/ToonShaderV3"};
constexpr std::string_view kReceiverShader = "Hidden/ZShader/ShadowReceiver";

/// Shared by every caster: the boxes of the renderers being enclosed (main thread only).
std::vector<Engine::Bounds>& CasterBoundsScratch()
{
    // Each user clears the list before filling it, so its content is lost as soon as another box
    // calculation starts. Nothing may keep it across a call to `CasterObject::bounds` or
    // `NodeBounds`.
    static std::vector<Engine::Bounds> boxes;
    return boxes;
}

bool HasZeroExtents(const Engine::Bounds& box)
{
    // All three extents must be exactly zero; a flat box, such as that of a ground quad, still
    // counts.
    return box.Extents() == glm::vec3(0.0f);
}

/// The smallest box around `boxes`, grown from a point at the mean of their centres; a zero box at the origin
/// without any.
Engine::Bounds Enclose(const std::vector<Engine::Bounds>& boxes)
{
    if (boxes.empty()) {
        return {};
    }
    glm::vec3 sum(0.0f);
    for (const auto& box : boxes) {
        sum += box.center;
    }
    // Starting inside the boxes keeps the world origin out of the result. On one axis, boxes 0 to
    // 2 and 4 to 10 have centres 1 and 7, so the start is 4 and the result grows to 0 to 10.
    Engine::Bounds result{sum / static_cast<float>(boxes.size()), glm::vec3(0.0f)};
    for (const auto& box : boxes) {
        result.Encapsulate(box.Min());
        result.Encapsulate(box.Max());
    }
    return result;
}

/// A receiver material that draws nothing itself, so that only the projected shadow shows on it.
std::shared_ptr<Engine::Material> InvisibleReceiverMaterial()
{
    // Looked up first so that the shader is registered once, however often a receiver is set up.
    auto shader = Engine::Shader::Find(kReceiverShader);
    if (shader == nullptr) {
        Engine::ShaderDesc desc{.name = std::string(kReceiverShader),
                                .source = std::string(Engine::EmbeddedShaderSource("shadow_caster.glsl"))};
        // With factors zero and one, the result is 0 times the drawn colour plus 1 times what is
        // already there, so the target keeps its colour. Depth is left alone as well.
        desc.passes = {
            {.blend = true, .src = Engine::BlendFactor::Zero, .dst = Engine::BlendFactor::One, .depthWrite = false}};
        shader = Engine::Shader::Register(std::move(desc));
    }
    return std::make_shared<Engine::Material>(shader, "ShadowReceiver");
}

bool FloorUnder(const Engine::Node& from, glm::vec3& normal, float& height)
{
    Engine::RaycastHit hit;
    // The ray follows the node's forward axis, which is the light direction, and not straight
    // down.
    const Engine::Ray ray{from.Position(), glm::normalize(from.Forward())};
    if (!Engine::Physics::Raycast(ray, hit, kFloorRayLength, VeltDefine::Instance().RastFloorMask) || !hit.node) {
        return false;
    }
    // The plane is taken from the floor node's own up axis and position, not from the hit point.
    // It therefore fits floors whose node origin lies on their surface.
    normal = hit.node->Up();
    height = hit.node->Position().y + kPlaneLift;
    return true;
}

} // namespace

// --- CasterObject ---------------------------------------------------------------------------------------------

CasterObject::CasterObject(Engine::Handle<Engine::Node> node) : scenenode(node)
{
    if (!node) {
        return;
    }
    // The renderers are gathered once, here. One added under the node later is not part of the
    // shadow until the node is registered again.
    for (const auto& renderer : node->GetComponentsInChildren<Engine::Renderer>()) {
        const Engine::Node& owner = renderer->GetNode();
        if (owner.GetComponent<Engine::ParticleSystem>() || owner.GetComponent<ShadowRenderChecker>()) {
            continue;
        }
        allRenderer.push_back(renderer);
    }
}

Engine::Bounds CasterObject::bounds() const
{
    auto& boxes = CasterBoundsScratch();
    boxes.clear();
    for (const auto& renderer : allRenderer) {
        // Renderers can be destroyed or switched off after they were gathered, so both are checked
        // on every call.
        if (!renderer || !renderer->GetNode().ActiveInHierarchy()) {
            continue;
        }
        const Engine::Bounds box = renderer->WorldBounds();
        // An empty box would still pull the enclosing box towards its centre and waste shadow
        // resolution.
        if (!HasZeroExtents(box)) {
            boxes.push_back(box);
        }
    }
    return Enclose(boxes);
}

// --- ProjectorShadow ------------------------------------------------------------------------------------------

void ProjectorShadow::Awake()
{
    Engine::KeepAcrossScenes(Owner());
    Init();
}

void ProjectorShadow::Init()
{
    // Repeated calls do nothing until `DoDispose` clears the flag, after which everything is set
    // up again.
    if (isInit) {
        return;
    }
    isInit = true;
    Debug::Log("InitProjectorShadow");
    VeltDefine::Instance().Init();
    shadowReplaceShader = LoadRenderShader(RenderShaderNames::ShadowReplace);
    shadowProjectorShader = LoadRenderShader(RenderShaderNames::ShadowProjector);
    actorReplaceShader = LoadRenderShader(RenderShaderNames::ToonShadow);

    Engine::Node& node = GetNode();
    _LightCamera = node.GetComponent<Engine::Camera>();
    if (!_LightCamera) {
        _LightCamera = node.AddComponent<Engine::Camera>();
    }
    _LightCamera->orthographic = true;
    // With an empty mask the camera draws no scene objects by itself; the casters reach the
    // texture only through the command lists. What they do not cover stays at the white
    // background.
    _LightCamera->cullingMask = 0;
    _LightCamera->clear = Engine::CameraClear::SolidColor;
    _LightCamera->backgroundColor = kWhite;
    _LightCamera->depth = kLightCameraDepth;
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*_LightCamera);
    rendering.hdr = false;
    rendering.msaa = 1;
    // Needs the light camera found above, which takes the texture as its target, and must precede
    // the projector material, which is bound to the same texture below.
    UpdateShadowTex();

    projector = node.GetComponent<Engine::Projector>();
    if (!projector) {
        projector = node.AddComponent<Engine::Projector>();
    }
    // A given material is copied, so the texture and shadow colour set on it later do not reach
    // the original.
    projectorMaterial = projectorMaterial == nullptr ? std::make_shared<Engine::Material>(shadowProjectorShader)
                                                     : std::make_shared<Engine::Material>(*projectorMaterial);
    if (shadowReplaceMat == nullptr) {
        shadowReplaceMat = std::make_shared<Engine::Material>(shadowReplaceShader);
    }
    projector->orthographic = true;
    projector->material = projectorMaterial;
    projectorMaterial->SetTexture("_ZShadowTex", _shadowTex);
    // Ignores every low layer but the receiver's, so the shadow falls only on the surface set up
    // by `InitShadowPlane`. Were that layer 8, the mask would be 0x7FFFFEFF.
    projector->ignoreLayers = kLowLayers & ~Engine::Layers::MaskOf(VeltDefine::Instance().Layer_ActorShadow);
    Listen(true);
}

void ProjectorShadow::Listen(bool on)
{
    // The delegate is bound anew on each call, so removal relies on two delegates with the same
    // object and method being equal.
    const auto handler =
        EventManager::EventDelegate::Bind(SelfAs<ProjectorShadow>(), &ProjectorShadow::OnActorMaterialChange);
    EventManager& events = EventManager::Instance();
    for (const auto id : {EventDefine::OnActorMaterialChange, EventDefine::OnActorShadowActiveChange}) {
        // Removed first so that an `Init` after `DoDispose` listens once.
        events.RemoveEventListener(id, handler);
        if (on) {
            events.AddEventListener(id, handler);
        }
    }
}

void ProjectorShadow::UpdateShadowTex()
{
    _shadowTex = std::make_shared<Engine::RenderTexture>(shadowTexSize_X, shadowTexSize_Y, 0);
    _shadowTex->filter = Engine::TextureFilter::Bilinear;
    Engine::CameraRendering::Of(*_LightCamera).SetTargetTexture(_shadowTex);
}

void ProjectorShadow::InitShadowPlane()
{
    Debug::Log("UpdateShadowPanel");
    const int layer = VeltDefine::Instance().Layer_ActorShadow;
    // With no receiver material given the surface would draw nothing, so the projector would have nothing to fall on
    // and every shadow would be lost: such a surface draws with one that shows only the projected shadow.
    const std::shared_ptr<Engine::Material> receiverMaterial =
        planeRecMaterial != nullptr ? planeRecMaterial : InvisibleReceiverMaterial();
    // A receiver already placed in a scene is taken over; a plane is made only when there is none.
    if (auto found = Engine::FindInScenes<Engine::ProjectorReceiver>()) {
        found->projector = projector;
        found->SetSharedMaterial(receiverMaterial);
        found->GetNode().SetLayer(layer);
        if (found->kind == Engine::ProjectorReceiver::Kind::Mesh) {
            found->updateOnlyWhenProjectorMoved = true;
            found->margin = kMeshReceiverMargin;
        }
        fastRecPlane = found;
        return;
    }
    auto plane = Engine::Node::Create("FastRecShadowPlane");
    auto receiver = plane->AddComponent<Engine::ProjectorReceiver>();
    receiver->kind = Engine::ProjectorReceiver::Kind::Plane;
    glm::vec3 normal;
    float height = 0.0f;
    // Both values are read only after a hit, as `normal` is unset otherwise. Without a floor the
    // receiver keeps its defaults, and `FitPlaneToFloor` tries again on later frames.
    if (FloorUnder(GetNode(), normal, height)) {
        receiver->planeNormal = normal;
        receiver->planeHeight = height;
    }
    receiver->SetSharedMaterial(receiverMaterial);
    plane->SetLayer(layer);
    receiver->projector = projector;
    fastRecPlane = receiver;
}

void ProjectorShadow::DoDispose()
{
    // Also stops `LateUpdate`, which would otherwise work on the parts released below.
    isInit = false;
    if (_shadowTex != nullptr) {
        _shadowTex->Release();
        _shadowTex.reset();
    }
    if (_LightCamera) {
        Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*_LightCamera);
        // The lists and the target are detached while the camera still exists, since the handle is
        // of no use after the destruction.
        rendering.RemoveAllCommandLists();
        rendering.SetTargetTexture(nullptr);
        Engine::DestroyNow(Engine::Handle<Engine::Component>(_LightCamera.Get()));
    }
    _LightCamera = {};
    drawMeshCB.reset();
}

void ProjectorShadow::OnDestroy()
{
    Listen(false);
}

void ProjectorShadow::AddCasterObject(Engine::Handle<Engine::Node> node)
{
    // Duplicates are not looked for, so each add needs one matching removal. `SetIsCameraVisable`
    // ensures this by acting only when the visibility changes.
    auto caster = std::make_shared<CasterObject>(node);
    casterObjects.push_back(caster);
    currenShadowObject.push_back(caster);
    isNeedUpdateDrawShadowRendererCB = true;
}

void ProjectorShadow::RemoverCatserObject(Engine::Handle<Engine::Node> node)
{
    const auto found = std::find_if(casterObjects.begin(), casterObjects.end(),
                                    [&](const auto& caster) { return caster->scenenode == node; });
    if (found != casterObjects.end()) {
        // Held: the erase below drops the list's own pointer.
        const auto caster = *found; // NOLINT(performance-unnecessary-copy-initialization)
        casterObjects.erase(found);
        // Both lists share the same caster object, so it is removed here by pointer.
        std::erase(currenShadowObject, caster);
    }
    isNeedUpdateDrawShadowRendererCB = true;
}

void ProjectorShadow::OnActorMaterialChange(const EventManager::EventArgs* args)
{
    (void)args;
    // Serves both events of `Listen`. Only a flag is set, so several changes in one frame cost a
    // single rebuild in the next `LateUpdate`.
    isNeedUpdateDrawShadowRendererCB = true;
}

void ProjectorShadow::SetLightDirection(const glm::vec3& eulerDegrees)
{
    // The light camera and the projector sit on this node, so both turn together, and so does the
    // ray that looks for the floor.
    GetNode().SetEulerAngles(eulerDegrees);
}

void ProjectorShadow::SetShadowColor(const glm::vec4& color)
{
    // Before `Init` has made the material there is nothing to colour, and the value is not kept
    // for later.
    if (projectorMaterial != nullptr) {
        projectorMaterial->SetColor("_ShadowColor", color);
    }
}

void ProjectorShadow::LateUpdate()
{
    if (!isInit) {
        return;
    }
    // Runs on every frame because casters move, whereas the lists name renderers and stay valid
    // until the set of casters or materials changes.
    CaculateAllCasterBoundsAndSetUpCamera();
    if (isNeedUpdateDrawShadowRendererCB) {
        // The blur reads the texture that the draws fill, and both lists hang on the same camera
        // event, so the draw list is added first.
        UpdateDrawShadowRendererCB();
        InitBlurCB();
        isNeedUpdateDrawShadowRendererCB = false;
    }
    if (fastRecPlane && fastRecPlane->kind == Engine::ProjectorReceiver::Kind::Plane) {
        FitPlaneToFloor();
    }
}

void ProjectorShadow::FitPlaneToFloor()
{
    glm::vec3 normal;
    float height = 0.0f;
    if (FloorUnder(GetNode(), normal, height)) {
        fastRecPlane->planeNormal = normal;
        fastRecPlane->planeHeight = height;
    }
}

void ProjectorShadow::CaculateAllCasterBoundsAndSetUpCamera()
{
    // Without casters the camera and projector keep their last fit.
    if (currenShadowObject.empty() || !_LightCamera) {
        return;
    }
    SetLightCamera(CalculateBound(), *_LightCamera);
    if (projector) {
        // The projector must cover exactly the volume the light camera rendered; any difference
        // would shift or stretch the shadow against its caster.
        projector->aspectRatio = _LightCamera->Aspect();
        projector->orthographicSize = _LightCamera->orthographicSize;
        projector->nearClip = _LightCamera->nearClip;
        projector->farClip = _LightCamera->farClip;
    }
}

Engine::Bounds ProjectorShadow::CalculateBound()
{
    // A list of its own is needed, because each `bounds` call below clears the shared scratch
    // list.
    allBounds.clear();
    for (const auto& caster : currenShadowObject) {
        if (caster == nullptr) {
            continue;
        }
        const Engine::Bounds box = caster->bounds();
        if (!HasZeroExtents(box)) {
            allBounds.push_back(box);
        }
    }
    return Enclose(allBounds);
}

// Centres the camera on the box, measures how far the corners lie from the centre across the view,
// and then backs away along the light. The size is a radius, so it holds the box at any roll. For
// a light looking straight down and extents of 3, 1 and 4, each corner is 5 from the centre and
// the size becomes 5.
void ProjectorShadow::SetLightCamera(const Engine::Bounds& box, Engine::Camera& camera)
{
    Engine::Node& node = camera.GetNode();
    node.SetPosition(box.center);
    const glm::mat4 toLocal = node.WorldToLocal();
    const glm::vec3 e = box.Extents();
    BoundsPoints.clear();
    // Four corners are enough: the other four are their mirror images through the centre and lie
    // equally far from it.
    for (const glm::vec3& corner :
         {glm::vec3(e.x, e.y, e.z), glm::vec3(-e.x, e.y, e.z), glm::vec3(-e.x, -e.y, e.z), glm::vec3(e.x, -e.y, e.z)}) {
        BoundsPoints.push_back(glm::vec3(toLocal * glm::vec4(box.center + corner, 1.0f)));
    }
    const glm::vec3 centre(toLocal * glm::vec4(box.center, 1.0f));
    float size = 0.0f;
    for (const auto& point : BoundsPoints) {
        size = std::max(size, glm::length(glm::vec2(point) - glm::vec2(centre)));
    }
    // Moving along the view axis leaves the sideways distances just measured unchanged. The box
    // centre ends up `Distance` in front of the camera, so casters must fit between 0 and
    // `FarClipPanel` from here.
    node.SetPosition(node.Position() - glm::normalize(node.Forward()) * Distance);
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.nearClip = 0.0f;
    camera.farClip = FarClipPanel;
}

void ProjectorShadow::UpdateDrawShadowRendererCB()
{
    if (!_LightCamera) {
        return;
    }
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*_LightCamera);
    if (drawMeshCB != nullptr) {
        // Taken off the camera before it is refilled, since the end of this method adds it again
        // and it would otherwise be attached twice.
        rendering.RemoveCommandList(Engine::CameraEvent::AfterOpaque, drawMeshCB);
        drawMeshCB->Clear();
    } else {
        drawMeshCB = std::make_shared<Engine::CommandList>("DrawShadowBuffer");
    }
    mAllDrawRenderers.clear();
    mCasterMaterials.clear();
    for (const auto& caster : currenShadowObject) {
        if (caster == nullptr) {
            continue;
        }
        for (const auto& handle : caster->AllRenderers()) {
            Engine::Renderer* renderer = handle.Get();
            // A renderer that is inactive now stays out of the shadow until the next rebuild,
            // which is why a change of active state raises an event that asks for one.
            if (renderer == nullptr || renderer->SharedMaterial() == nullptr ||
                !renderer->GetNode().ActiveInHierarchy()) {
                continue;
            }
            // One renderer can be listed by several casters, for example when a caster node lies
            // beneath another; it is drawn once.
            if (std::find(mAllDrawRenderers.begin(), mAllDrawRenderers.end(), renderer) != mAllDrawRenderers.end()) {
                continue;
            }
            std::shared_ptr<Engine::Material> material = shadowReplaceMat;
            const std::string& shaderName = renderer->SharedMaterial()->GetShader()->Name();
            if (std::find(std::begin(kToonShaders), std::end(kToonShaders), shaderName) != std::end(kToonShaders)) {
                // The copy keeps the renderer's own properties for the shadow shader, and swapping
                // the shader on it leaves the visible material as it was.
                material = std::make_shared<Engine::Material>(*renderer->OwnMaterial());
                material->SetShader(actorReplaceShader);
                mCasterMaterials.push_back(material);
            }
            mAllDrawRenderers.push_back(renderer);
            drawMeshCB->DrawRenderer(renderer, material);
        }
    }
    rendering.AddCommandList(Engine::CameraEvent::AfterOpaque, drawMeshCB);
}

// Softens the shadow by resampling alone: the texture is halved step by step, enlarged again and
// written back. With a width of 1024 and three iterations the targets are 512, 256 and 128 on the
// way down, then 128, 256 and finally the 1024 wide original.
void ProjectorShadow::InitBlurCB()
{
    if (!_LightCamera || _shadowTex == nullptr) {
        return;
    }
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*_LightCamera);
    if (blurShadowCB != nullptr) {
        rendering.RemoveCommandList(Engine::CameraEvent::AfterOpaque, blurShadowCB);
        blurShadowCB->Clear();
    } else {
        blurShadowCB = std::make_shared<Engine::CommandList>("BlurShadow");
    }
    const int width = _shadowTex->Width();
    const int height = _shadowTex->Height();
    const int steps = BlurIteration;
    for (int i = 0; i < steps; ++i) {
        const std::string name = "DownShadow" + std::to_string(i);
        blurShadowCB->GetTemporary(name, width >> (i + 1), height >> (i + 1));
        const Engine::RenderTarget from = i == 0
                                              ? Engine::RenderTarget{.texture = _shadowTex}
                                              : Engine::RenderTarget{.temporary = "DownShadow" + std::to_string(i - 1)};
        blurShadowCB->Blit(from, {.temporary = name});
    }
    // With no steps there is no last reduced texture to start from, and the shadow stays sharp.
    if (steps > 0) {
        Engine::RenderTarget source{.temporary = "DownShadow" + std::to_string(steps - 1)};
        for (int n = steps - 1; n >= 0; --n) {
            if (n > 0) {
                const std::string name = "UpShadow" + std::to_string(n);
                blurShadowCB->GetTemporary(name, width >> (n + 1), height >> (n + 1));
                blurShadowCB->Blit(source, {.temporary = name});
                source = {.temporary = name};
            } else {
                // The last step writes into the shadow texture itself, so the projector material
                // needs no new binding.
                blurShadowCB->Blit(source, {.texture = _shadowTex});
            }
        }
    }
    rendering.AddCommandList(Engine::CameraEvent::AfterOpaque, blurShadowCB);
}

// Lists the widths that `InitBlurCB` passes through and must change along with it. A width of 1024
// with three iterations gives 1024, 512, 256, 128, 128, 256, 1024; with none, just 1024.
std::vector<int> ProjectorShadow::BlurChainWidths() const
{
    const int width = shadowTexSize_X;
    std::vector<int> chain{width};
    for (int i = 0; i < BlurIteration; ++i) {
        chain.push_back(width >> (i + 1));
    }
    for (int n = BlurIteration - 1; n > 0; --n) {
        chain.push_back(width >> (n + 1));
    }
    if (BlurIteration > 0) {
        chain.push_back(width);
    }
    return chain;
}

// --- ShadowRenderChecker --------------------------------------------------------------------------------------

Engine::Handle<ProjectorShadow> ShadowRenderChecker::_projectorShadowMgr;

Engine::Handle<ProjectorShadow> ShadowRenderChecker::projectorShadowMgr()
{
    // Found again once the kept one is gone, so a new scene's shadow takes its casters.
    if (!_projectorShadowMgr.IsAlive()) {
        _projectorShadowMgr = Engine::FindInScenes<ProjectorShadow>();
    }
    return _projectorShadowMgr;
}

void ShadowRenderChecker::Start()
{
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    const int half = height / 2;
    // Widens the screen by 300 pixels on each side and half its height above and below, so a
    // shadow does not vanish while its caster is just out of view. At 1920 by 1080 it spans -300
    // to 2220 and -540 to 1620. It is measured once, at the start.
    screenRect = {-300.0f, static_cast<float>(-half), static_cast<float>(width + 600),
                  static_cast<float>(height + 2 * half)};
    mBounds = NodeBounds();
}

Engine::Bounds ShadowRenderChecker::NodeBounds()
{
    // Walked by hand into the shared scratch list: this runs for every caster in every frame.
    auto& boxes = CasterBoundsScratch();
    boxes.clear();
    GetNode().Walk(false, [&](const Engine::Node& node) {
        // Renderers on a node with a checker are left out, as they are in `CasterObject`.
        if (node.GetComponent<ShadowRenderChecker>()) {
            return true;
        }
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            const auto* renderer = dynamic_cast<const Engine::Renderer*>(node.ComponentAt(i).Get());
            if (renderer != nullptr) {
                boxes.push_back(renderer->WorldBounds());
            }
        }
        return true;
    });
    return Enclose(boxes);
}

void ShadowRenderChecker::Update()
{
    const auto camera = Engine::Camera::Main();
    if (!camera) {
        SetIsCameraVisable(false);
        return;
    }
    const Engine::Bounds box = NodeBounds();
    // The middle of the box's underside, so a box centred at height 1 with a vertical extent of 1
    // is tested at height 0.
    const glm::vec3 bottom = box.center - glm::vec3(0.0f, 1.0f, 0.0f) * box.Extents().y;
    const glm::vec3 position = GetNode().Position();
    const auto onScreen = [&](const glm::vec3& point) {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        return screenRect.Contains(glm::vec2(screen));
    };
    // A point behind the camera can still project into the screen area, so its depth is tested
    // separately.
    const bool inFront = camera->GetNode().InverseTransformPoint(position).z > 0.0f;
    SetIsCameraVisable((onScreen(bottom) || onScreen(position)) && inFront);
}

void ShadowRenderChecker::OnDisable()
{
    // A disabled checker gets no more updates and has to withdraw its caster itself.
    SetIsCameraVisable(false);
}

void ShadowRenderChecker::SetIsCameraVisable(bool visible)
{
    // Only a change gets through, which keeps `Update` from registering the same node on every
    // frame.
    if (visible == _isVisable) {
        return;
    }
    _isVisable = visible;
    const Engine::Handle<ProjectorShadow> manager = projectorShadowMgr();
    if (!manager) {
        return;
    }
    if (visible) {
        manager->AddCasterObject(Owner());
    } else {
        manager->RemoverCatserObject(Owner());
    }
}

// --- SceneConfigBehaviour -------------------------------------------------------------------------------------

void SceneConfigBehaviour::OnEnable()
{
    // The shadow object outlives a scene change, so each scene hands over its own direction and
    // colour when this is enabled; otherwise those of the previous scene would remain.
    ProjectorShadow& shadow = ProjectorShadow::Instance();
    shadow.SetLightDirection(ShadowDirection);
    shadow.SetShadowColor(ShadowColor);
}
