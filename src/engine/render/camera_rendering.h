#pragma once

#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

/// Points in a camera's drawing where command lists run.
enum class CameraEvent : std::uint8_t {
    BeforeOpaque,
    AfterOpaque,
    BeforeTransparent,
    AfterTransparent,
    BeforeImageEffects,
    AfterEverything,
};

/// Where a command draws: a texture, a temporary of the list by name, or the camera's own target.
struct RenderTarget {
    std::shared_ptr<RenderTexture> texture;
    std::string temporary;
};

/// Recorded drawing that runs when its camera reaches an event, or at once through `Execute`. Temporaries asked
/// for by name come from the pool and go back when released or when the list ends.
class CommandList {
public:
    explicit CommandList(std::string name = {}) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }

    void GetTemporary(std::string name, int width, int height, int depthBits = 0);
    void ReleaseTemporary(std::string name);
    void SetTarget(RenderTarget target);
    void ClearTarget(bool depth, bool color, const glm::vec4& value);
    /// Draws a renderer's meshes with `material` (its own materials with null).
    void DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material = nullptr);
    void DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material);
    /// Copies `source` over `destination` through one pass of a material (every pass with -1; the plain copy with a
    /// null material). An empty source is the image the camera is drawing (nothing while it draws straight to the
    /// window).
    void Blit(RenderTarget source, RenderTarget destination, std::shared_ptr<Material> material = nullptr,
              int pass = -1);
    void Clear();

    std::size_t Size() const { return mCommands.size(); }

    /// Runs the commands now with the view and target of `camera` (or a plain one without a camera).
    void Execute(Camera* camera = nullptr);

    struct Command;

private:
    std::string mName;
    std::vector<std::shared_ptr<Command>> mCommands;
};

/// A step over a camera's finished image: reads `source`, writes `destination`.
class ImageEffect : public Component {
public:
    virtual void RenderImage(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination) = 0;
};

/// Told, once each time a camera draws, that the renderer on its node is about to be drawn by that camera (the
/// renderer is enabled, on a layer of the camera's mask and inside its view). It runs before the camera's drawing
/// starts, so it may draw other cameras from there (reflections).
class WillRenderObject : public Component {
public:
    virtual void OnWillRenderObject(Camera& camera) = 0;

    /// Every enabled listener, in the order they were enabled.
    static const std::vector<WillRenderObject*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Leaves the list also when destroyed without being disabled first (a world reset).
    void OnDestroy() override;
};

/// How a camera draws beyond its projection: its target texture, HDR, multisampling, a replacement shader,
/// command lists at its events, drawing on demand only, and mirrored culling. Added to a camera's node when needed
/// (`Of`); a camera without one draws to the screen with the defaults.
class CameraRendering : public Component {
public:
    /// The camera's settings, added to its node on first use.
    static CameraRendering& Of(Camera& camera);

    /// Draws into this texture instead of the screen (null: the screen). Setting one gives the camera the
    /// texture's aspect; clearing it gives the camera back the screen's.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return mTarget; }

    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    bool hdr = false;
    /// Multisampling: 1 off, 2 for two samples (where the device allows it).
    int msaa = 1;
    /// Draws only when `Render` is called, not each frame.
    bool onDemandOnly = false;

    /// Draws every renderer whose shader's "RenderType" matches the replacement's with the replacement.
    void SetReplacementShader(std::shared_ptr<Shader> shader) { mReplacement = std::move(shader); }

    void ResetReplacementShader() { mReplacement.reset(); }

    const std::shared_ptr<Shader>& ReplacementShader() const { return mReplacement; }

    void AddCommandList(CameraEvent event, std::shared_ptr<CommandList> list);
    void RemoveCommandList(CameraEvent event, const std::shared_ptr<CommandList>& list);
    void RemoveAllCommandLists();
    std::vector<std::shared_ptr<CommandList>> CommandLists(CameraEvent event) const;

    /// Flips which faces are culled, for a mirrored view set with `Camera::SetViewMatrix` (reflections).
    bool invertCulling = false;

private:
    std::shared_ptr<RenderTexture> mTarget;
    std::shared_ptr<Shader> mReplacement;
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandList>>> mLists;
};

/// Draws one camera now: culls the active renderers by its mask and frustum, sorts, draws opaque, projectors,
/// transparent, runs its command lists and image effects and the vignette. Works the same with no context, where
/// only the culling and sorting happen.
void RenderCamera(Camera& camera);
/// Draws every enabled camera that is not on demand, by ascending depth (the frame's drawing step).
void RenderAllCameras();
/// Adds the drawing step to the world's frame (`FramePhase::Draw`); returns the system's id.
int AddRenderSystem();

/// Draws the camera once into a new texture of half its pixel size with a 24-bit depth buffer; null without a
/// camera. The caller owns the texture.
std::shared_ptr<RenderTexture> CaptureCamera(Camera* camera);

/// Copies a texture over a render texture (null: the screen) with one pass of a material (-1: all), or a plain copy.
void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, const Material* material = nullptr,
          int pass = -1);

/// What the last `RenderCamera` call drew (for tests and benchmarks).
struct CameraDrawStats {
    int visible = 0;
    int culled = 0;
    int drawCalls = 0;
};

const CameraDrawStats& LastCameraStats();

} // namespace Engine
