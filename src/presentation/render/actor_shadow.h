#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {
class Camera;
class CommandList;
class Material;
class Node;
class Projector;
class RenderTexture;
class Shader;
} // namespace Engine

/// Shadow texture sizes of an actor's own shadow (spelt as the templates store them).
enum class Qualitity : std::uint8_t { Low = 0, Hight = 1 };

/// One actor's own soft shadow: a private orthographic light camera draws the actor's skinned meshes flat into a
/// small texture, blurs it into a second one, and a projector under the actor casts that onto the "ActorShadow"
/// layer. It follows the actor every late step; a change of the actor's meshes needs `SetTargetDirty`.
class ActorShadowFollow : public Engine::Component {
public:
    static constexpr int kLowSize = 128;
    static constexpr int kHighSize = 256;

    Engine::Handle<Engine::Camera> lightCamera;
    std::shared_ptr<Engine::Shader> replaceShader;
    std::shared_ptr<Engine::Shader> BlurShader;
    Engine::Handle<Engine::Projector> m_projector;
    float blurWidth = 1.5f;
    glm::vec3 LightDir{45.0f, 10.0f, 0.0f};
    bool IsEditRoation = false;
    Qualitity textureQuliatity = Qualitity::Low;

    /// Sets the shadow up for `target`, under `parent` (the target itself when none is given).
    void InitActorShadow(Engine::Handle<Engine::Node> target, Engine::Handle<Engine::Node> parent, Qualitity quality);
    void InitActorTest();
    void SetTarget(Engine::Handle<Engine::Node> target);
    void SetEulerLightDir(const glm::vec3& degrees);

    void SetTargetDirty() { isDirty = true; }

    void Release();

    void CheckGround() {}

    void FollowTarget();
    void FollowTargetWithRot();
    void UpdateDrawCommandBuffer();
    void SetDrawBlurCommonBuffer();
    void UpdateRTAndCam();
    void CloneProjectorMaterialIfShared();
    void ResetLightCamPos();
    /// `material` when it already uses a supported `shader`, a new one on it otherwise; null (logged) when the
    /// shader cannot draw.
    std::shared_ptr<Engine::Material> CheckShaderAndCreateMaterial(const std::shared_ptr<Engine::Shader>& shader,
                                                                   const std::shared_ptr<Engine::Material>& material);
    Engine::Routine DelaySetLight();

    const std::shared_ptr<Engine::Material>& BlurMaterial();
    const std::shared_ptr<Engine::Material>& ShadowMat();

    const std::shared_ptr<Engine::RenderTexture>& ShadowTexture() const { return _shadowTex; }

    const std::shared_ptr<Engine::RenderTexture>& ProjectedTexture() const { return tempRenderTex; }

    const std::shared_ptr<Engine::CommandList>& DrawList() const { return drawMeshCb; }

    Engine::Handle<Engine::Node> Target() const { return targetFollow; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool InitDrawShadow();

    std::shared_ptr<Engine::RenderTexture> _shadowTex;
    std::shared_ptr<Engine::RenderTexture> tempRenderTex;
    std::shared_ptr<Engine::Material> projectorMaterial;
    std::shared_ptr<Engine::Material> _blurMaterial;
    std::shared_ptr<Engine::Material> _shadowMat;
    std::shared_ptr<Engine::CommandList> drawMeshCb;
    std::shared_ptr<Engine::CommandList> blurCommandBuffer;
    Engine::Handle<Engine::Node> targetFollow;
    float quaq_Y = 0.0f;
    glm::vec3 quaq_Pos{0.0f};
    glm::vec3 m_localTargetPosition{0.0f};
    bool isDirty = false;
};

/// A blob shadow that keeps itself on the floor under its node, 0.03 above it.
class CommonShadow : public Engine::Component {
public:
    float y = 0.0f;
    glm::vec3 _pos{0.0f};

protected:
    void LateUpdate() override;
};
