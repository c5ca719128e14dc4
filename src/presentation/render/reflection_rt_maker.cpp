/*
 * Draws a surface's mirror image from the callback that comes just before a camera draws the
 * surface. The first draw for a source camera makes a disabled reflection camera and the texture;
 * each draw then copies the source's settings, mirrors its view about the surface's plane,
 * renders, and hands the texture to the surface's material. Around that render, excluded nodes
 * move to a hidden layer and return to the layer recorded in layerDic. A static flag shared by all
 * surfaces lets only one mirror be drawn at a time.
 */
#include "presentation/render/reflection_rt_maker.h"

#include "core/global/velt_define.h"
#include "core/utility/scene_utility.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "presentation/effects/shader_effects.h"
#include "presentation/render/quality_settings_manager.h"

#include <glm/geometric.hpp>

namespace {

constexpr int kDepthBits = 24;

} // namespace

glm::mat4 ReflectionRTMaker::CalculateReflectionMatrix(const glm::vec4& plane)
{
    const glm::vec3 n(plane);
    glm::mat4 m(1.0f);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // One term of I - 2nn^T; the result is symmetric, so swapping row and column would
            // change nothing. It is a true mirror only for a normal of unit length, which the
            // caller ensures.
            m[column][row] = (row == column ? 1.0f : 0.0f) - 2.0f * n[row] * n[column];
        }
    }
    m[3] = glm::vec4(-2.0f * plane.w * n, 1.0f);
    return m;
}

void ReflectionRTMaker::Awake()
{
    QualitySettingsManager::Instance().RealtimeReflectionManager().AddReflection(SelfAs<ReflectionRTMaker>());
    VeltDefine::Instance().Init();
    SetLayerDic();
    if (const auto renderer = GetNode().GetComponent<Engine::Renderer>()) {
        sharedMaterial = renderer->SharedMaterial();
    }
}

void ReflectionRTMaker::Update()
{
    // Repeated each frame so that nodes added to NoReflectionObj at run time get their layer
    // recorded too.
    SetLayerDic();
}

void ReflectionRTMaker::SetLayerDic()
{
    for (const auto& node : NoReflectionObj) {
        if (!node) {
            continue;
        }
        // A node's layer is recorded once and not refreshed, so the hidden layer set during a
        // mirror draw cannot replace it. It also means that a layer given to a listed node later
        // is undone by the next RenderAfter.
        const bool known =
            std::any_of(layerDic.begin(), layerDic.end(), [&](const auto& entry) { return entry.first == node; });
        if (!known) {
            layerDic.emplace_back(node, node->Layer());
        }
    }
}

Engine::Handle<Engine::Camera> ReflectionRTMaker::ReflectionCameraOf(const Engine::Camera& source) const
{
    for (const auto& [from, reflection] : reflectionCamera_dic) {
        if (from.Get() == &source) {
            return reflection;
        }
    }
    return {};
}

void ReflectionRTMaker::OnWillRenderObject(Engine::Camera& camera)
{
    const auto renderer = GetNode().GetComponent<Engine::Renderer>();
    if (!isEnable || !IsActiveAndEnabled() || !renderer || !renderer->Enabled() ||
        renderer->SharedMaterial() == nullptr) {
        return;
    }
    // Orthographic cameras (the shadow's light camera among them) never mirror the scene.
    if (camera.orthographic || s_InsideWater) {
        return;
    }
    // Rendering the reflection camera can bring this callback up again for any surface in its
    // view; the flag makes those nested calls return at once, which stops two facing mirrors from
    // recursing without end. It must be cleared on every way out below this point.
    s_InsideWater = true;
    if (sharedMaterial == nullptr) {
        sharedMaterial = renderer->SharedMaterial();
    }

    auto reflection = ReflectionCameraOf(camera);
    if (!reflection) {
        reflection = MakeReflectionCamera(camera);
    }
    UpdateCameraModes(camera, *reflection);

    const glm::vec3 normal = glm::normalize(GetNode().Up());
    const glm::vec3 position = GetNode().Position();
    // The offset lifts the mirror plane along the normal. For a floor at height 0 facing up with
    // offset 0.07, w is -0.07 and a point at height 1 maps to -1 + 0.14 = -0.86.
    const glm::vec4 plane(normal, -glm::dot(normal, position) - clipPlaneOffset);
    // The rightmost matrix acts first: world points are mirrored, then seen through the source
    // camera's view.
    reflection->SetViewMatrix(camera.ViewMatrix() * CalculateReflectionMatrix(plane));

    Engine::CameraRendering& rendering = Engine::CameraRendering::Of(*reflection);
    rendering.SetTargetTexture(reflectionTex);
    reflection->SetAspect(camera.Aspect());
    const bool culling = rendering.invertCulling;
    // A mirror reverses the winding of triangles, so without this flip the front faces would be
    // culled and the back faces drawn. The old value is put back after the render.
    rendering.invertCulling = !culling;
    RenderBefore();
    Engine::RenderCamera(*reflection);
    RenderAfter();
    rendering.invertCulling = culling;

    // Set again at each draw, just before the source camera draws the surface with this material.
    sharedMaterial->SetTexture("_ReflectionTex", reflectionTex);
    s_InsideWater = false;
}

Engine::Handle<Engine::Camera> ReflectionRTMaker::MakeReflectionCamera(const Engine::Camera& source)
{
    auto node = Engine::Node::Create("ReflectionCam");
    auto reflection = node->AddComponent<Engine::Camera>();
    // Disabled: it draws only when a surface asks.
    reflection->SetEnabled(false);
    std::uint32_t mask = 0xFFFFFFFFu;
    mask &= ~Engine::Layers::MaskOf(VeltDefine::Instance().Layer_NoReflectionVisable);
    // The surface's own layer is left out so that it does not cover its mirror image; other nodes
    // on that layer are therefore missing from the reflection as well.
    mask &= ~Engine::Layers::MaskOf(GetNode().Layer());
    reflection->cullingMask = mask;
    reflectionCamera_dic.emplace_back(Engine::Handle<Engine::Camera>(const_cast<Engine::Camera*>(&source)), reflection);
    CreateRt(&source);
    return reflection;
}

void ReflectionRTMaker::CreateRt(const Engine::Camera* camera)
{
    if (camera == nullptr) {
        return;
    }
    if (reflectionTex != nullptr) {
        reflectionTex->Release();
    }
    const glm::vec4 pixels = camera->PixelRect();
    // With the default quality of 0.5, a 1920 x 1080 camera gets a 960 x 540 texture. The size is
    // read only when a reflection camera is made, so a later change of tex_quality waits until
    // then.
    reflectionTex = std::make_shared<Engine::RenderTexture>(static_cast<int>(pixels.z * tex_quality),
                                                            static_cast<int>(pixels.w * tex_quality), kDepthBits);
    reflectionTex->wrap = Engine::TextureWrap::Clamp;
}

void ReflectionRTMaker::UpdateCameraModes(const Engine::Camera& source, Engine::Camera& reflection)
{
    // Copied at every draw so that the mirror follows changes such as zooming. The culling mask is
    // not copied, because MakeReflectionCamera gives the mirror its own.
    reflection.clear = source.clear;
    reflection.backgroundColor = source.backgroundColor;
    reflection.farClip = source.farClip;
    reflection.nearClip = source.nearClip;
    reflection.orthographic = source.orthographic;
    reflection.fieldOfView = source.fieldOfView;
    reflection.SetAspect(source.Aspect());
    reflection.orthographicSize = source.orthographicSize;
}

void ReflectionRTMaker::RenderBefore()
{
    // The mirror draws the scene shaders at the reflection's lower detail.
    ShaderManager::Instance().SetReflectionLowStart();
    const int hidden = VeltDefine::Instance().Layer_NoReflectionVisable;
    for (const auto& node : NoReflectionObj) {
        GUtility::SetLayer(node, hidden);
    }
}

void ReflectionRTMaker::RenderAfter()
{
    for (const auto& node : NoReflectionObj) {
        if (!node) {
            continue;
        }
        int layer = 0;
        for (const auto& [known, recorded] : layerDic) {
            if (known == node) {
                layer = recorded;
                break;
            }
        }
        GUtility::SetLayer(node, layer);
    }
    ShaderManager::Instance().SetRefletionLowEnd();
}

void ReflectionRTMaker::DestroyReflectionCameras()
{
    for (const auto& [source, reflection] : reflectionCamera_dic) {
        if (reflection) {
            Engine::Destroy(reflection->Owner());
        }
    }
    reflectionCamera_dic.clear();
}

void ReflectionRTMaker::OnDisable()
{
    WillRenderObject::OnDisable();
    // The texture and the camera entries have to go together: CreateRt runs only when a reflection
    // camera is made, so an entry kept here would leave later draws without a texture.
    if (reflectionTex != nullptr) {
        reflectionTex->Release();
        reflectionTex.reset();
    }
    // The cameras go with the map entries, so that enabling again does not leave the old ones behind.
    DestroyReflectionCameras();
    // Emptied so that Update records the nodes' current layers afresh once the component is
    // enabled again.
    layerDic.clear();
}

void ReflectionRTMaker::OnDestroy()
{
    WillRenderObject::OnDestroy();
    // Does nothing when OnDisable has already emptied the map.
    DestroyReflectionCameras();
    if (QualitySettingsManager::HasInstance()) {
        QualitySettingsManager::Instance().RealtimeReflectionManager().RemoveReflection(SelfAs<ReflectionRTMaker>());
    }
}
