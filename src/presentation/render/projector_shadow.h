#pragma once

#include "core/event/event_manager.h"
#include "core/global/singleton.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class CommandList;
class Material;
class Node;
class Projector;
class ProjectorReceiver;
class Renderer;
class RenderTexture;
class Shader;
} // namespace Engine

/// One registered shadow caster: its node and the renderers it had when it registered.
class CasterObject {
public:
    /// Takes the node's active renderers, leaving out particle systems and nested casters.
    explicit CasterObject(Engine::Handle<Engine::Node> node);

    Engine::Handle<Engine::Node> scenenode;

    /// The box around the caster's active renderers with a size (recomputed on each read).
    Engine::Bounds bounds() const;

    const std::vector<Engine::Handle<Engine::Renderer>>& AllRenderers() const { return allRenderer; }

private:
    std::vector<Engine::Handle<Engine::Renderer>> allRenderer;
};

/// The one soft shadow of the scene: an orthographic light camera draws the registered casters flat into a small
/// texture, blurs it by halving and doubling its size, and a projector casts it, tinted, onto a receiver on the
/// floor. Casters come and go through `ShadowRenderChecker`; the draw and blur lists are rebuilt only when they do
/// or when an actor's material changes (events 300 and 301).
class ProjectorShadow : public SingletonBehaviour<ProjectorShadow> {
public:
    static constexpr const char* kObjectName = "ProjectorShadow";

    int shadowTexSize_X = 512;
    int shadowTexSize_Y = 512;
    float FarClipPanel = 20.0f;
    float Distance = 5.0f;
    int BlurIteration = 2;
    /// Editor-set materials; the projector's and the caster's are made when not given.
    std::shared_ptr<Engine::Material> shadowReplaceMat;
    std::shared_ptr<Engine::Material> projectorMaterial;
    std::shared_ptr<Engine::Material> planeRecMaterial;

    /// Once until `DoDispose`: shaders, light camera, shadow texture, projector and event listeners.
    void Init();
    /// Uses the scene's own receiver, or lays a plane on the floor under the light.
    void InitShadowPlane();
    /// Frees the light camera and the texture; the casters and the projector stay.
    void DoDispose();

    void AddCasterObject(Engine::Handle<Engine::Node> node);
    /// Spelt as callers know it.
    void RemoverCatserObject(Engine::Handle<Engine::Node> node);

    void UpdateDrawShadowCB() { isNeedUpdateDrawShadowRendererCB = true; }

    void OnActorMaterialChange(const EventManager::EventArgs* args);

    void SetLightDirection(const glm::vec3& eulerDegrees);
    void SetShadowColor(const glm::vec4& color);

    void UpdateShadowTex();
    void CaculateAllCasterBoundsAndSetUpCamera();
    Engine::Bounds CalculateBound();
    void SetLightCamera(const Engine::Bounds& box, Engine::Camera& camera);
    void UpdateDrawShadowRendererCB();
    void InitBlurCB();

    bool IsInit() const { return isInit; }

    bool NeedsRebuild() const { return isNeedUpdateDrawShadowRendererCB; }

    const std::vector<std::shared_ptr<CasterObject>>& Casters() const { return casterObjects; }

    Engine::Handle<Engine::Camera> LightCamera() const { return _LightCamera; }

    Engine::Handle<Engine::Projector> ShadowProjector() const { return projector; }

    Engine::Handle<Engine::ProjectorReceiver> Receiver() const { return fastRecPlane; }

    const std::shared_ptr<Engine::RenderTexture>& ShadowTexture() const { return _shadowTex; }

    const std::shared_ptr<Engine::CommandList>& DrawList() const { return drawMeshCB; }

    const std::shared_ptr<Engine::CommandList>& BlurList() const { return blurShadowCB; }

    /// The toon casters' material copies drawn by the current draw list.
    const std::vector<std::shared_ptr<Engine::Material>>& CasterMaterials() const { return mCasterMaterials; }

    /// The sizes of the textures the blur passes through, from the shadow texture back to it.
    std::vector<int> BlurChainWidths() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FitPlaneToFloor();
    void Listen(bool on);

    Engine::Handle<Engine::Projector> projector;
    Engine::Handle<Engine::Camera> _LightCamera;
    std::vector<std::shared_ptr<CasterObject>> casterObjects;
    std::vector<std::shared_ptr<CasterObject>> currenShadowObject;
    std::shared_ptr<Engine::RenderTexture> _shadowTex;
    std::shared_ptr<Engine::Shader> shadowReplaceShader;
    std::shared_ptr<Engine::Shader> shadowProjectorShader;
    std::shared_ptr<Engine::Shader> actorReplaceShader;
    std::shared_ptr<Engine::CommandList> drawMeshCB;
    std::shared_ptr<Engine::CommandList> blurShadowCB;
    bool isNeedUpdateDrawShadowRendererCB = false;
    Engine::Handle<Engine::ProjectorReceiver> fastRecPlane;
    bool isInit = false;
    std::vector<Engine::Renderer*> mAllDrawRenderers;
    /// The toon casters' material copies of the current draw list; replaced at each rebuild.
    std::vector<std::shared_ptr<Engine::Material>> mCasterMaterials;
    std::vector<Engine::Bounds> allBounds;
    std::vector<glm::vec3> BoundsPoints;
};

/// Keeps its node registered as a shadow caster while it is near the main camera's view: inside the screen widened
/// by 300 pixels each side and half its height above and below, and in front of the camera.
class ShadowRenderChecker : public Engine::Component {
public:
    bool isCameraVisable() const { return _isVisable; }

    /// A change registers or unregisters the node with the scene's projector shadow.
    void SetIsCameraVisable(bool visible);

    /// The node's box over its renderers, leaving out those of nested casters.
    Engine::Bounds NodeBounds();

    const Engine::Rect& ScreenRect() const { return screenRect; }

    /// The scene's projector shadow, found on first use and kept.
    static Engine::Handle<ProjectorShadow> projectorShadowMgr();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static Engine::Handle<ProjectorShadow> _projectorShadowMgr;
    Engine::Rect screenRect;
    bool _isVisable = false;
    Engine::Bounds mBounds;
};

/// A scene's light direction and shadow colour for the projector shadow, applied when enabled.
class SceneConfigBehaviour : public Engine::Component {
public:
    glm::vec3 ShadowDirection{60.0f, 30.0f, 0.0f};
    glm::vec4 ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};

protected:
    void OnEnable() override;
};
