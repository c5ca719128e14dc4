#pragma once

#include "engine/base/handle.h"
#include "engine/render/camera_rendering.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
class Material;
class Node;
class RenderTexture;
} // namespace Engine

/// A floor or water surface that mirrors the scene: each time a perspective camera is about to draw it, the scene
/// is drawn mirrored about the surface's plane, at half that camera's resolution, into the texture that the
/// surface's material samples as "_ReflectionTex". Nodes listed in `NoReflectionObj` stay out of the mirror.
class ReflectionRTMaker : public Engine::WillRenderObject {
public:
    float clipPlaneOffset = 0.07f;
    /// Set by the reflection manager from the player's setting.
    bool isEnable = true;
    std::vector<Engine::Handle<Engine::Node>> NoReflectionObj;
    float tex_quality = 0.5f;

    /// The mirror about the plane (n, w) with n of unit length: I - 2nn^T, translated by -2wn.
    static glm::mat4 CalculateReflectionMatrix(const glm::vec4& plane);

    void OnWillRenderObject(Engine::Camera& camera) override;

    const std::shared_ptr<Engine::RenderTexture>& ReflectionTexture() const { return reflectionTex; }

    /// The reflection camera made for a source camera, or empty.
    Engine::Handle<Engine::Camera> ReflectionCameraOf(const Engine::Camera& source) const;

    std::size_t ReflectionCameraCount() const { return reflectionCamera_dic.size(); }

    /// Whether a reflection is being drawn now (only one at a time, across all surfaces).
    static bool InsideReflection() { return s_InsideWater; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetLayerDic();
    void CreateRt(const Engine::Camera* camera);
    static void UpdateCameraModes(const Engine::Camera& source, Engine::Camera& reflection);
    Engine::Handle<Engine::Camera> MakeReflectionCamera(const Engine::Camera& source);
    void RenderBefore();
    void RenderAfter();
    void DestroyReflectionCameras();

    std::vector<std::pair<Engine::Handle<Engine::Camera>, Engine::Handle<Engine::Camera>>> reflectionCamera_dic;
    std::shared_ptr<Engine::RenderTexture> reflectionTex;
    std::vector<std::pair<Engine::Handle<Engine::Node>, int>> layerDic;
    std::shared_ptr<Engine::Material> sharedMaterial;

    static inline bool s_InsideWater = false;
};
