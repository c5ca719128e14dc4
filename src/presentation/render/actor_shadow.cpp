/*
 * Gives an actor its own projected shadow and keeps a simpler blob shadow on the floor.
 * InitActorShadow takes two temporary textures, hangs two command lists on the light camera and
 * hands the result to a projector: the mesh list fills _shadowTex after the opaque step, then the
 * blur list writes it into tempRenderTex at the end of the camera's work. After that LateUpdate
 * moves the node and rebuilds the mesh list when it was marked dirty. The textures must exist
 * before the blur list and the projector material refer to them, and Release gives them back.
 */
#include "presentation/render/actor_shadow.h"

#include "core/debug.h"
#include "core/global/velt_define.h"
#include "core/utility/scene_utility.h"
#include "engine/render/camera_rendering.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr float kBlurSize = 1.45f;
constexpr float kFollowLift = 0.02f;
constexpr float kBlobLift = 0.03f;
constexpr std::uint32_t kLowLayers = 0x7FFFFFFFu;
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec3 kLightCameraPosition{0.0f, 10.0f, 0.0f};

} // namespace

// Works as a cache step: callers pass in the material they hold and store what comes back, so
// values set on it, such as _BlurSize, last as long as the shader stays the same. A null shader
// gives null without a log.
std::shared_ptr<Engine::Material>
ActorShadowFollow::CheckShaderAndCreateMaterial(const std::shared_ptr<Engine::Shader>& shader,
                                                const std::shared_ptr<Engine::Material>& material)
{
    if (shader == nullptr) {
        return nullptr;
    }
    const bool supported = shader->Effective() != nullptr;
    if (supported && material != nullptr && material->GetShader() == shader) {
        return material;
    }
    if (!supported) {
        Debug::LogError("{} shader is not supported", shader->Name());
        return nullptr;
    }
    return std::make_shared<Engine::Material>(shader, shader->Name());
}

const std::shared_ptr<Engine::Material>& ActorShadowFollow::BlurMaterial()
{
    _blurMaterial = CheckShaderAndCreateMaterial(BlurShader, _blurMaterial);
    return _blurMaterial;
}

const std::shared_ptr<Engine::Material>& ActorShadowFollow::ShadowMat()
{
    _shadowMat = CheckShaderAndCreateMaterial(replaceShader, _shadowMat);
    return _shadowMat;
}

// Treats the current parent as the actor and passes no other parent, so the node stays where it
// hangs and gets 256-pixel textures.
void ActorShadowFollow::InitActorTest()
{
    InitActorShadow(GetNode().Parent(), {}, Qualitity::Hight);
}

void ActorShadowFollow::InitActorShadow(Engine::Handle<Engine::Node> target, Engine::Handle<Engine::Node> parent,
                                        Qualitity quality)
{
    VeltDefine::Instance().Init();
    if (!lightCamera) {
        Debug::LogError("LightCamera 不能为空");
        return;
    }
    textureQuliatity = quality;
    GetNode().SetParent(parent ? parent : target);
    SetTarget(target);
    // SetTarget has already run, so after a failed setup the node still follows the target, but no
    // mesh list is built and the light direction is not applied.
    if (!InitDrawShadow()) {
        return;
    }
    UpdateDrawCommandBuffer();
    StartRoutine(DelaySetLight());
}

bool ActorShadowFollow::InitDrawShadow()
{
    if (replaceShader == nullptr || BlurShader == nullptr) {
        Debug::LogError("replaceShader / BlurShader 不能为空");
        return false;
    }
    // Comes first because the blur list and the projector material below take the new texture
    // pointers.
    UpdateRTAndCam();
    if (const auto& blur = BlurMaterial()) {
        blur->SetFloat("_BlurSize", kBlurSize);
    }
    SetDrawBlurCommonBuffer();
    if (!m_projector) {
        Debug::LogError("projector is NUll");
        return false;
    }
    // Has to run before the null test below: projectorMaterial is empty until the copy is made,
    // and the texture would not be set.
    CloneProjectorMaterialIfShared();
    // Ignores the low 31 layers except the shadow one: were that layer 8, its mask 0x100 would
    // leave 0x7FFFFEFF.
    m_projector->ignoreLayers = kLowLayers & ~Engine::Layers::MaskOf(VeltDefine::Instance().Layer_ActorShadow);
    if (projectorMaterial != nullptr) {
        projectorMaterial->SetTexture("_ZShadowTex", tempRenderTex);
    }
    return true;
}

// Gives back the previous pair of textures before taking new ones, so setting up again at another
// quality does not pile them up. Needs a valid lightCamera, which InitActorShadow checks.
void ActorShadowFollow::UpdateRTAndCam()
{
    const int size = textureQuliatity == Qualitity::Hight ? kHighSize : kLowSize;
    Engine::RenderTexture::ReleaseTemporary(_shadowTex);
    Engine::RenderTexture::ReleaseTemporary(tempRenderTex);
    _shadowTex = Engine::RenderTexture::GetTemporary(size, size);
    tempRenderTex = Engine::RenderTexture::GetTemporary(size, size);
    for (const auto& texture : {_shadowTex, tempRenderTex}) {
        texture->filter = Engine::TextureFilter::Bilinear;
        texture->wrap = Engine::TextureWrap::Clamp;
    }
    lightCamera->orthographic = true;
    // With an empty mask the camera picks no scene objects by itself; the meshes in the texture
    // come from drawMeshCb.
    lightCamera->cullingMask = 0;
    lightCamera->clear = Engine::CameraClear::SolidColor;
    lightCamera->backgroundColor = kWhite;
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*lightCamera);
    rendering.SetTargetTexture(_shadowTex);
    rendering.SetReplacementShader(replaceShader);
}

// Removes any earlier list first, since it would still run and still names the earlier textures.
// AfterEverything comes later than the AfterOpaque mesh list, so the blur reads a finished
// _shadowTex.
void ActorShadowFollow::SetDrawBlurCommonBuffer()
{
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*lightCamera);
    if (blurCommandBuffer != nullptr) {
        rendering.RemoveCommandList(Engine::CameraEvent::AfterEverything, blurCommandBuffer);
    }
    blurCommandBuffer = std::make_shared<Engine::CommandList>("ShadowCB");
    blurCommandBuffer->SetTarget({.texture = tempRenderTex});
    blurCommandBuffer->ClearTarget(true, true, kWhite);
    blurCommandBuffer->Blit({.texture = _shadowTex}, {.texture = tempRenderTex}, BlurMaterial(), 0);
    rendering.AddCommandList(Engine::CameraEvent::AfterEverything, blurCommandBuffer);
}

// Copies the projector's material once, so a texture set on the copy shows only under this actor.
// Later calls find projectorMaterial filled and do nothing.
void ActorShadowFollow::CloneProjectorMaterialIfShared()
{
    if (m_projector && m_projector->material != nullptr && projectorMaterial == nullptr) {
        projectorMaterial = std::make_shared<Engine::Material>(*m_projector->material);
        m_projector->material = projectorMaterial;
    }
}

// Records the renderers that are active at this moment; one switched on later is missing until the
// next rebuild. With no target an empty list goes in, which drops the previous actor's meshes.
void ActorShadowFollow::UpdateDrawCommandBuffer()
{
    if (!lightCamera) {
        return;
    }
    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*lightCamera);
    if (drawMeshCb != nullptr) {
        rendering.RemoveCommandList(Engine::CameraEvent::AfterOpaque, drawMeshCb);
    }
    drawMeshCb = std::make_shared<Engine::CommandList>("DrawMeshShadowCb");
    if (targetFollow) {
        const auto& material = ShadowMat();
        for (const auto& mesh : targetFollow->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            if (mesh->GetNode().ActiveInHierarchy()) {
                drawMeshCb->DrawRenderer(mesh.Get(), material);
            }
        }
    }
    rendering.AddCommandList(Engine::CameraEvent::AfterOpaque, drawMeshCb);
}

// Remembers the target's position in the light camera's own space, the point FollowTargetWithRot
// later lines up with the actor again. InitActorShadow takes it a frame before the light direction
// is applied.
void ActorShadowFollow::SetTarget(Engine::Handle<Engine::Node> target)
{
    targetFollow = target;
    FollowTarget();
    if (target && lightCamera) {
        m_localTargetPosition = lightCamera->GetNode().InverseTransformPoint(target->Position());
    }
}

// LightDir is read after the wait, so a value assigned during that frame is the one used.
Engine::Routine ActorShadowFollow::DelaySetLight()
{
    co_await Engine::NextFrame{};
    SetEulerLightDir(LightDir);
}

void ActorShadowFollow::ResetLightCamPos()
{
    if (!lightCamera) {
        return;
    }
    Engine::Node& node = lightCamera->GetNode();
    node.SetLocalPosition(kLightCameraPosition);
    node.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

// With a target, the final camera position comes from FollowTargetWithRot, which needs the new
// rotation in place first. Without one, the camera stays at local (0, 10, 0) and takes just the
// new angles.
void ActorShadowFollow::SetEulerLightDir(const glm::vec3& degrees)
{
    LightDir = degrees;
    ResetLightCamPos();
    if (lightCamera) {
        lightCamera->GetNode().SetLocalEulerAngles(degrees);
    }
    FollowTargetWithRot();
}

void ActorShadowFollow::FollowTarget()
{
    if (!targetFollow) {
        return;
    }
    const glm::vec3 position = targetFollow->Position();
    quaq_Pos = {position.x, position.y + kFollowLift, position.z};
    GetNode().SetPosition(quaq_Pos);
    // The identity rotation in world space (glm::quat takes w first) undoes the turn inherited
    // from the parent, so the shadow does not spin with the actor.
    GetNode().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ActorShadowFollow::FollowTargetWithRot()
{
    if (!targetFollow || !lightCamera) {
        return;
    }
    Engine::Node& node = lightCamera->GetNode();
    // Shifts the camera by the gap between the target and where the remembered point now lies:
    // with the target at x 5 and the point at x 3, the camera moves 2 along x.
    node.SetPosition(node.Position() + targetFollow->Position() - node.TransformPoint(m_localTargetPosition));
}

void ActorShadowFollow::LateUpdate()
{
    if (targetFollow) {
        FollowTarget();
        if (IsEditRoation) {
            FollowTargetWithRot();
        }
    }
    // Several SetTargetDirty calls within a frame cost one rebuild here.
    if (isDirty) {
        UpdateDrawCommandBuffer();
        isDirty = false;
    }
}

// Clears both pointers after giving the textures back, so a manual Release followed by OnDestroy
// does not return the same texture twice. The command lists go too, since they refer to those
// textures.
void ActorShadowFollow::Release()
{
    Engine::RenderTexture::ReleaseTemporary(_shadowTex);
    Engine::RenderTexture::ReleaseTemporary(tempRenderTex);
    _shadowTex.reset();
    tempRenderTex.reset();
    if (lightCamera) {
        Engine::CameraRendering::Of(*lightCamera).RemoveAllCommandLists();
    }
}

void ActorShadowFollow::OnDestroy()
{
    Release();
}

// The cast starts from the node's own position, so x and z are kept and just the height is
// replaced: a floor at 2.0 puts the node at 2.03.
void CommonShadow::LateUpdate()
{
    const glm::vec3 position = GetNode().Position();
    GUtility::RaycastGround(position, y);
    _pos = {position.x, y + kBlobLift, position.z};
    GetNode().SetPosition(_pos);
}
