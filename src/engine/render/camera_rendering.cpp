/*
 * Draws the scene's cameras into textures or the window and replays recorded drawing commands at
 * set points of a camera's pass. RenderAllCameras orders the enabled cameras by depth and hands
 * them to RenderCamera, which notifies listeners, picks a target, collects and draws the visible
 * items, and runs image effects when it drew into an intermediate texture. Static state joins the
 * steps: ScreenFrame carries the reduced-size frame into RenderCamera, and one stats object is
 * filled on the way. Command lists and Blit put back the device target they found, while
 * RenderCamera leaves the window bound.
 */
#include "engine/render/camera_rendering.h"

#include "engine/render/debug_lines.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/projector.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

// First render queue that counts as transparent. The opaque pass ends at 2500 and projectors skip
// items from 2501 up, so the passes split here without overlap.
constexpr int kTransparentFrom = 2501;

// One set of counters shared by all cameras: RenderCamera zeroes it, CollectVisible counts into
// it, and LastCameraStats hands it out.
CameraDrawStats& Stats()
{
    static CameraDrawStats stats;
    return stats;
}

/// The six planes of a view-projection, each as (normal, distance) with the inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection)
{
    // glm stores columns, so after the transpose m[i] is row i of the view-projection.
    const glm::mat4 m = glm::transpose(viewProjection);
    // A point is inside when -w <= x, y, z <= w in clip space, and each inequality becomes one sum
    // or difference of rows. With an identity matrix m[3] + m[0] is (1, 0, 0, 1): x = -1 gives 0,
    // on the plane, and x = -2 gives -1, outside.
    std::array<glm::vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (auto& plane : planes) {
        // Dividing all four parts by the normal's length turns plane values into world distances.
        // The factor is positive, so no point changes sides.
        plane /= glm::length(glm::vec3(plane));
    }
    return planes;
}

// Rejects a box as soon as it lies wholly behind one plane. The test is conservative: a box near a
// frustum corner can be outside and still pass, which costs a draw but never drops a visible
// object.
bool InFrustum(const std::array<glm::vec4, 6>& planes, const Bounds& box)
{
    const glm::vec3 extents = box.Extents();
    for (const auto& plane : planes) {
        const glm::vec3 normal(plane);
        // How far the box extends along the normal, which gives its corner deepest on the inner
        // side. For plane (1, 0, 0, 1) and a centre at x = -1.5, an x extent of 1 gives -1.5 + 1 +
        // 1 = 0.5 and the box stays; an extent of 0.25 gives -0.25 and it is rejected.
        const float reach = glm::dot(extents, glm::abs(normal));
        if (glm::dot(normal, box.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<Material>& BlitMaterial()
{
    static std::shared_ptr<Material> material;
    // The name check repeats the lookup on later calls for as long as Find returns a shader under
    // another name; once the names match, the material is kept.
    if (material == nullptr || material->GetShader()->Name() != "Hidden/Blit") {
        material = std::make_shared<Material>(Shader::Find("Hidden/Blit"));
    }
    return material;
}

// Copies the main light into the shared render settings. Without a main light the settings keep
// their earlier values.
void UpdateLight()
{
    RenderSettings& settings = RenderSettings::Current();
    if (Light* light = Light::Main()) {
        settings.lightDirection = light->GetNode().Forward();
        settings.lightColor = light->color;
        settings.lightIntensity = light->intensity;
    }
}

// Builds the view from the camera's state at this moment, so later changes to the camera need a
// new call. A null `rendering` leaves culling and replacement at the DrawView defaults.
DrawView ViewOf(Camera& camera, const CameraRendering* rendering)
{
    DrawView view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.cameraPosition = camera.GetNode().Position();
    if (rendering != nullptr) {
        view.invertCulling = rendering->invertCulling;
        // A raw pointer: the component's shared pointer keeps the shader alive, so the view must
        // not outlast it.
        view.replacement = rendering->ReplacementShader().get();
    }
    return view;
}

} // namespace

// --- command lists ------------------------------------------------------------------------------------------------

struct CommandList::Command {
    // Each kind reads just the fields its recording method fills in; the others keep their
    // defaults.
    enum class Kind : std::uint8_t { GetTemporary, ReleaseTemporary, SetTarget, Clear, DrawRenderer, DrawMesh, Blit };

    // The recording methods use designated initializers, which must follow the order of
    // declaration. Moving a field here means reordering them too, which is why Blit names `target`
    // before `source`.
    Kind kind;
    std::string name;
    int width = 0;
    int height = 0;
    int depthBits = 0;
    RenderTarget target;
    RenderTarget source;
    bool clearDepth = false;
    bool clearColor = false;
    glm::vec4 value{0.0f};
    // A handle and not a pointer, because the renderer may be gone by the time the list runs;
    // Execute then skips the command.
    Handle<Renderer> renderer;
    std::shared_ptr<Mesh> mesh;
    glm::mat4 matrix{1.0f};
    std::shared_ptr<Material> material;
    int pass = 0;
};

// Records the request and allocates nothing. The texture is taken from the pool each time Execute
// reaches this command.
void CommandList::GetTemporary(std::string name, int width, int height, int depthBits)
{
    mCommands.push_back(std::make_shared<Command>(Command{.kind = Command::Kind::GetTemporary,
                                                          .name = std::move(name),
                                                          .width = width,
                                                          .height = height,
                                                          .depthBits = depthBits}));
}

void CommandList::ReleaseTemporary(std::string name)
{
    mCommands.push_back(
        std::make_shared<Command>(Command{.kind = Command::Kind::ReleaseTemporary, .name = std::move(name)}));
}

void CommandList::SetTarget(RenderTarget target)
{
    mCommands.push_back(
        std::make_shared<Command>(Command{.kind = Command::Kind::SetTarget, .target = std::move(target)}));
}

void CommandList::ClearTarget(bool depth, bool color, const glm::vec4& value)
{
    mCommands.push_back(std::make_shared<Command>(
        Command{.kind = Command::Kind::Clear, .clearDepth = depth, .clearColor = color, .value = value}));
}

// A null renderer records nothing, so Size() does not grow.
void CommandList::DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material)
{
    if (renderer == nullptr) {
        return;
    }
    mCommands.push_back(std::make_shared<Command>(Command{.kind = Command::Kind::DrawRenderer,
                                                          .renderer = renderer->SelfAs<Renderer>(),
                                                          .material = std::move(material)}));
}

void CommandList::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material)
{
    mCommands.push_back(std::make_shared<Command>(Command{
        .kind = Command::Kind::DrawMesh, .mesh = std::move(mesh), .matrix = matrix, .material = std::move(material)}));
}

void CommandList::Blit(RenderTarget source, RenderTarget destination, std::shared_ptr<Material> material, int pass)
{
    mCommands.push_back(std::make_shared<Command>(Command{.kind = Command::Kind::Blit,
                                                          .target = std::move(destination),
                                                          .source = std::move(source),
                                                          .material = std::move(material),
                                                          .pass = pass}));
}

// Forgets the recorded commands; clearing pixels is ClearTarget's job. Execute leaves the
// recording in place, so a list attached to a camera replays each time until this is called.
void CommandList::Clear()
{
    mCommands.clear();
}

// Replays the commands in recorded order. The view is built once at the start, and the target
// bound on entry stands for the camera's own target throughout and is bound again at the end.
void CommandList::Execute(Camera* camera)
{
    RenderDevice& device = RenderDevice::Instance();
    CameraRendering* rendering = camera != nullptr ? camera->GetNode().GetComponent<CameraRendering>().Get() : nullptr;
    const DrawView view = camera != nullptr ? ViewOf(*camera, rendering) : DrawView{};
    RenderTexture* const startTarget = device.Target();
    // The image the camera draws into now (its own texture, or one between it and the window), not owned here.
    const std::shared_ptr<Texture> cameraImage(std::shared_ptr<void>(), startTarget);
    // Names need not be unique. A second request for a name adds another entry, but lookup and
    // release both take the first match, so the newer texture is reached once the older one is
    // released.
    std::vector<std::pair<std::string, std::shared_ptr<RenderTexture>>> temporaries;
    // A texture set directly wins over a name. Null comes back both for an unknown name and for a
    // target with neither set, so callers that must tell these apart check the fields themselves.
    const auto resolve = [&](const RenderTarget& target) -> std::shared_ptr<RenderTexture> {
        if (target.texture != nullptr) {
            return target.texture;
        }
        for (const auto& [name, texture] : temporaries) {
            if (name == target.temporary) {
                return texture;
            }
        }
        return nullptr;
    };
    // An empty target means the one bound when the list started. A name that is not held leaves
    // the current target bound.
    const auto bindTarget = [&](const RenderTarget& target) {
        auto texture = resolve(target);
        if (texture != nullptr) {
            device.SetTarget(texture.get(), Screen::Width(), Screen::Height());
        } else if (target.texture == nullptr && target.temporary.empty()) {
            device.SetTarget(startTarget, Screen::Width(), Screen::Height());
        }
    };
    for (const auto& command : mCommands) {
        switch (command->kind) {
        case Command::Kind::GetTemporary:
            temporaries.emplace_back(command->name,
                                     RenderTexture::GetTemporary(command->width, command->height, command->depthBits));
            break;
        case Command::Kind::ReleaseTemporary:
            for (auto it = temporaries.begin(); it != temporaries.end(); ++it) {
                if (it->first == command->name) {
                    RenderTexture::ReleaseTemporary(it->second);
                    // Erasing invalidates the iterator, so the loop has to stop here; this also
                    // limits each command to one release.
                    temporaries.erase(it);
                    break;
                }
            }
            break;
        case Command::Kind::SetTarget:
            bindTarget(command->target);
            break;
        case Command::Kind::Clear:
            // The device takes colour before depth, the reverse of ClearTarget's parameters.
            device.Clear(command->clearColor, command->clearDepth, command->value);
            break;
        case Command::Kind::DrawRenderer: {
            Renderer* renderer = command->renderer.Get();
            if (renderer == nullptr) {
                break;
            }
            // Shared by all calls, and Collect adds to what is there, so it must be emptied before
            // each renderer.
            static DrawList list;
            list.Clear();
            renderer->Collect(list);
            // Taken by value so that swapping the material leaves the collected list unchanged.
            for (DrawItem item : list.Items()) {
                if (command->material != nullptr) {
                    item.material = command->material.get();
                }
                DrawNow(item, view);
            }
            break;
        }
        case Command::Kind::DrawMesh:
            // Needs both mesh and material; every submesh is then drawn with that one material and
            // matrix.
            if (command->mesh != nullptr && command->material != nullptr) {
                for (std::size_t subMesh = 0; subMesh < command->mesh->SubMeshCount(); ++subMesh) {
                    DrawNow({.mesh = command->mesh.get(),
                             .subMesh = subMesh,
                             .material = command->material.get(),
                             .matrix = command->matrix},
                            view);
                }
            }
            break;
        case Command::Kind::Blit: {
            const auto source = resolve(command->source);
            RenderTexture* destination = resolve(command->target).get();
            // resolve returns null for the camera's own target, but a null destination means the
            // window to Engine::Blit. The empty target is therefore recognised here and replaced
            // by the one bound at the start.
            const bool toCamera = command->target.texture == nullptr && command->target.temporary.empty();
            if (toCamera) {
                destination = startTarget;
            }
            // The qualifier is needed because a plain Blit would find the CommandList member. The
            // cast gives both arms of the conditional the same pointer type.
            Engine::Blit(source != nullptr ? std::static_pointer_cast<Texture>(source) : cameraImage, destination,
                         command->material.get(), command->pass);
            break;
        }
        }
    }
    // Returns whatever the list did not release by name, so no pool texture stays taken after the
    // run.
    for (const auto& [name, texture] : temporaries) {
        RenderTexture::ReleaseTemporary(texture);
    }
    device.SetTarget(startTarget, Screen::Width(), Screen::Height());
}

// --- cameras ------------------------------------------------------------------------------------------------------

CameraRendering& CameraRendering::Of(Camera& camera)
{
    Node& node = camera.GetNode();
    auto found = node.GetComponent<CameraRendering>();
    if (!found) {
        found = node.AddComponent<CameraRendering>();
    }
    return *found;
}

// Keeps the camera's aspect in step with its target: a 512 by 256 texture gives 2.0. The texture
// is stored even when the node has no Camera; just the aspect step is skipped.
void CameraRendering::SetTargetTexture(std::shared_ptr<RenderTexture> texture)
{
    mTarget = std::move(texture);
    auto camera = GetNode().GetComponent<Camera>();
    if (!camera) {
        return;
    }
    if (mTarget != nullptr) {
        camera->SetAspect(static_cast<float>(mTarget->Width()) / static_cast<float>(mTarget->Height()));
    } else {
        camera->ResetAspect();
    }
}

// Nulls are dropped here, so RunCommandLists can call each entry unchecked. The same list may be
// added twice for an event and then runs twice.
void CameraRendering::AddCommandList(CameraEvent event, std::shared_ptr<CommandList> list)
{
    if (list != nullptr) {
        mLists.emplace_back(event, std::move(list));
    }
}

// Removes every matching entry, so one call undoes repeated adds for this event; entries of the
// list at other events stay.
void CameraRendering::RemoveCommandList(CameraEvent event, const std::shared_ptr<CommandList>& list)
{
    std::erase_if(mLists, [&](const auto& entry) { return entry.first == event && entry.second == list; });
}

void CameraRendering::RemoveAllCommandLists()
{
    mLists.clear();
}

// Keeps the order of adding. The returned pointers share ownership, so a list removed from the
// camera in mid-run lives until the caller drops the result.
std::vector<std::shared_ptr<CommandList>> CameraRendering::CommandLists(CameraEvent event) const
{
    std::vector<std::shared_ptr<CommandList>> lists;
    for (const auto& [at, list] : mLists) {
        if (at == event) {
            lists.push_back(list);
        }
    }
    return lists;
}

namespace {

void RunCommandLists(Camera& camera, CameraEvent event)
{
    auto rendering = camera.GetNode().GetComponent<CameraRendering>();
    if (!rendering) {
        return;
    }
    // A list may remove itself while it runs: run a copy.
    const auto lists = rendering->CommandLists(event);
    for (const auto& list : lists) {
        list->Execute(&camera);
    }
}

} // namespace

// Draws a quad into `destination` and binds the earlier target again, so it can be used in the
// middle of other drawing. A null material selects the shared plain-copy one.
void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, const Material* material, int pass)
{
    RenderDevice& device = RenderDevice::Instance();
    // Without a context it returns before the quad mesh is created; the first call with a context
    // builds it once.
    if (!device.HasContext()) {
        return;
    }
    static const std::shared_ptr<Mesh> quad = Mesh::Quad();
    RenderTexture* const previous = device.Target();
    device.SetTarget(destination, Screen::Width(), Screen::Height());
    if (material == nullptr) {
        material = BlitMaterial().get();
    }
    // The source goes in as "_MainTex" through a property block, leaving the material as it was.
    MaterialPropertyBlock block;
    if (source != nullptr) {
        block.SetTexture("_MainTex", source);
    }
    const DrawItem item{.mesh = quad.get(), .material = material, .properties = &block, .pass = pass};
    DrawNow(item, DrawView{});
    device.SetTarget(previous, Screen::Width(), Screen::Height());
}

namespace {

/// The frame that window cameras draw into while the render scale is below 1; null otherwise.
std::shared_ptr<RenderTexture>& ScreenFrame()
{
    static std::shared_ptr<RenderTexture> frame;
    return frame;
}

// A null `final` stands for the window. A null `intermediate` means the camera draws straight into
// `final`.
struct FrameTargets {
    std::shared_ptr<RenderTexture> final;
    std::shared_ptr<RenderTexture> intermediate;
    int width = 0;
    int height = 0;
};

/// The camera's enabled image effects in their order on the node, in a list reused from frame to frame.
const std::vector<ImageEffect*>& ImageEffectsOf(Camera& camera)
{
    static std::vector<ImageEffect*> effects;
    // The next call, for whichever camera, overwrites the result, so a caller that runs other code
    // while walking it needs its own copy.
    effects.clear();
    const Node& node = camera.GetNode();
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* effect = dynamic_cast<ImageEffect*>(node.ComponentAt(i).Get());
        if (effect != nullptr && effect->IsActiveAndEnabled()) {
            effects.push_back(effect);
        }
    }
    return effects;
}

// Skybox fills the target with the flat sky colour. DepthOnly keeps the colours already there so
// that this camera draws over earlier ones, and Nothing keeps the depth as well.
void ClearCamera(const Camera& camera)
{
    RenderDevice& device = RenderDevice::Instance();
    switch (camera.clear) {
    case CameraClear::Skybox:
        device.Clear(true, true, RenderSettings::Current().skyColor);
        break;
    case CameraClear::SolidColor:
        device.Clear(true, true, camera.backgroundColor);
        break;
    case CameraClear::DepthOnly:
        device.Clear(false, true, glm::vec4(0.0f));
        break;
    case CameraClear::Nothing:
        break;
    }
}

// Fills the list with items of renderers that pass the mask and frustum tests, then sorts it for
// this view. Each active renderer is counted once, so visible plus culled equals the number of
// active renderers.
void CollectVisible(Camera& camera, const DrawView& view, DrawList& list)
{
    // Combining projection and view puts the planes in world space, the space of WorldBounds.
    const auto planes = FrustumPlanes(view.projection * view.view);
    CameraDrawStats& stats = Stats();
    for (Renderer* renderer : Renderer::Active()) {
        const int layer = renderer->GetNode().Layer();
        // Bit n of the mask stands for layer n: with mask 8, layer 3 gives (8 >> 3) & 1 = 1 and
        // passes. Shadow-only renderers count as culled, since this pass does not draw them.
        if (((camera.cullingMask >> layer) & 1u) == 0 || renderer->shadowCasting == ShadowCasting::ShadowsOnly) {
            ++stats.culled;
            continue;
        }
        if (!InFrustum(planes, renderer->WorldBounds())) {
            ++stats.culled;
            continue;
        }
        ++stats.visible;
        renderer->Collect(list);
    }
    list.Sort(view);
}

// Draws the opaque, shadow-receiving items again for each projector with the projector's material.
// The cost is projectors times items: 2 projectors over 10 accepted items make 20 DrawNow calls.
int DrawProjectors(const DrawList& list, const DrawView& view)
{
    int calls = 0;
    for (const Projector* projector : Projector::Active()) {
        if (projector->material == nullptr) {
            continue;
        }
        DrawView projected = view;
        projected.projector = projector->ViewProjection();
        // The camera's replacement shader is dropped so that it cannot stand in for the
        // projector's material.
        projected.replacement = nullptr;
        for (DrawItem item : list.Items()) {
            // A set bit in ignoreLayers excludes a layer, the opposite sense of the camera's
            // cullingMask.
            if (item.queue >= kTransparentFrom || !item.receiveShadows ||
                ((projector->ignoreLayers >> item.layer) & 1u) != 0) {
                continue;
            }
            item.material = projector->material.get();
            // The item's property block was meant for its own material and must not override the
            // projector's values.
            item.properties = nullptr;
            calls += DrawNow(item, projected);
        }
    }
    return calls;
}

// Passes the image through the effects in turn and ends with a blit into the final target. It
// needs a non-null intermediate. With effects A and B the image goes intermediate, A's output, B's
// output, final; A's output returns to the pool after B has run, and B's after the blit.
void RunImageEffects(Camera& camera, FrameTargets& targets)
{
    // A copy: an effect may add or remove components of the camera while it runs.
    const std::vector<ImageEffect*> effects = ImageEffectsOf(camera);
    VignetteVolume* vignette = VignetteVolume::At(camera.GetNode().Position(), camera.cullingMask);
    std::shared_ptr<RenderTexture> current = targets.intermediate;
    for (ImageEffect* effect : effects) {
        auto next = RenderTexture::GetTemporary(current->Width(), current->Height(), 0, current->Format());
        effect->RenderImage(current, next);
        // The intermediate belongs to RenderCamera, which releases it itself; releasing it here
        // too would return it twice.
        if (current != targets.intermediate) {
            RenderTexture::ReleaseTemporary(current);
        }
        current = next;
    }
    // Stays null without a vignette, which makes the blit below a plain copy. That blit runs even
    // with no effects, because it is what moves an HDR or multisampled image to the final target.
    const Material* last = nullptr;
    static std::shared_ptr<Material> vignetteMaterial;
    if (vignette != nullptr) {
        if (vignetteMaterial == nullptr || vignetteMaterial->GetShader()->Name() != "Hidden/Vignette") {
            vignetteMaterial = std::make_shared<Material>(Shader::Find("Hidden/Vignette"));
        }
        vignetteMaterial->SetColor("_VignetteColor", vignette->color);
        vignetteMaterial->SetFloat("_Intensity", vignette->intensity);
        vignetteMaterial->SetFloat("_Smoothness", vignette->smoothness);
        vignetteMaterial->SetFloat("_Roundness", vignette->roundness);
        last = vignetteMaterial.get();
    }
    Blit(current, targets.final.get(), last);
    if (current != targets.intermediate) {
        RenderTexture::ReleaseTemporary(current);
    }
}

} // namespace

namespace {

// Holds raw pointers without ownership, so a listener has to leave before it is destroyed;
// OnDisable and OnDestroy see to that.
std::vector<WillRenderObject*>& WillRenderListeners()
{
    static std::vector<WillRenderObject*> listeners;
    return listeners;
}

void NotifyWillRender(Camera& camera, const DrawView& view)
{
    auto& listeners = WillRenderListeners();
    if (listeners.empty()) {
        return;
    }
    const auto planes = FrustumPlanes(view.projection * view.view);
    // By index: a listener may draw another camera, which walks the same list, or enable another listener.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        WillRenderObject* listener = listeners[i];
        // A listener is told about the renderer on its own node; without an enabled one it is
        // skipped.
        const Renderer* renderer = listener->GetNode().GetComponent<Renderer>().Get();
        if (renderer == nullptr || !renderer->IsActiveAndEnabled() ||
            ((camera.cullingMask >> listener->GetNode().Layer()) & 1u) == 0 ||
            !InFrustum(planes, renderer->WorldBounds())) {
            continue;
        }
        listener->OnWillRenderObject(camera);
    }
}

} // namespace

const std::vector<WillRenderObject*>& WillRenderObject::Active()
{
    return WillRenderListeners();
}

void WillRenderObject::OnEnable()
{
    WillRenderListeners().push_back(this);
}

void WillRenderObject::OnDisable()
{
    // Does nothing when the listener is not in the list, so OnDestroy may follow an earlier
    // OnDisable.
    auto& listeners = WillRenderListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

void WillRenderObject::OnDestroy()
{
    // The qualified call bypasses virtual dispatch, so a subclass's OnDisable override is not run
    // during destruction.
    WillRenderObject::OnDisable();
}

void RenderCamera(Camera& camera)
{
    // Must stay first: a listener may call RenderCamera for another camera, which overwrites the
    // shared stats and item list and leaves the window bound. Everything set up below comes after
    // those nested draws.
    NotifyWillRender(camera, ViewOf(camera, camera.GetNode().GetComponent<CameraRendering>().Get()));
    RenderDevice& device = RenderDevice::Instance();
    CameraDrawStats& stats = Stats();
    stats = {};
    const int callsBefore = device.DrawCalls();
    // Looked up again because a listener may have added or removed the component.
    CameraRendering* rendering = camera.GetNode().GetComponent<CameraRendering>().Get();
    UpdateLight();

    FrameTargets targets;
    // The camera's own texture comes first, then the reduced-size frame if there is one, and
    // otherwise null for the window.
    targets.final =
        rendering != nullptr && rendering->TargetTexture() != nullptr ? rendering->TargetTexture() : ScreenFrame();
    const bool toWindow = targets.final == nullptr;
    targets.width = toWindow ? Screen::Width() : targets.final->Width();
    targets.height = toWindow ? Screen::Height() : targets.final->Height();
    const bool hdr = rendering != nullptr && rendering->hdr && device.Caps().halfFloatTargets;
    // Any msaa above 1 asks for two samples, cut to the device's limit: msaa 8 with a limit of 4
    // gives 2, and with a limit of 1 gives 1.
    const int samples = rendering != nullptr && rendering->msaa > 1 ? std::min(2, device.Caps().maxSamples) : 1;
    const bool effects = !ImageEffectsOf(camera).empty() ||
                         VignetteVolume::At(camera.GetNode().Position(), camera.cullingMask) != nullptr;
    // HDR, multisampling, effects and a vignette each need a texture that can be read back
    // afterwards; without a context none is made.
    const bool intermediate = device.HasContext() && (hdr || samples > 1 || effects);

    const glm::vec4 rect = camera.viewport;
    const int drawWidth = targets.width;
    const int drawHeight = targets.height;
    const bool clearsWholeImage = (camera.clear == CameraClear::Skybox || camera.clear == CameraClear::SolidColor) &&
                                  rect == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    if (intermediate) {
        targets.intermediate = RenderTexture::GetTemporary(
            drawWidth, drawHeight, 24, hdr ? TextureFormat::RgbaHalf : TextureFormat::Rgba8, samples);
        // What earlier cameras drew shows through where this one does not clear: it starts as a copy of them
        // (a copy that a clear of the whole image would only overwrite).
        if (samples == 1 && !clearsWholeImage) {
            device.CopyTarget(targets.final.get(), targets.width, targets.height, *targets.intermediate);
        }
        device.SetTarget(targets.intermediate.get(), drawWidth, drawHeight);
    } else {
        device.SetTarget(targets.final.get(), targets.width, targets.height);
    }
    // The viewport is in fractions of the target, so it follows a smaller texture by itself. On
    // 1280 by 720, (0.5, 0, 0.5, 1) becomes x 640, y 0, width 640, height 720; fractions of a
    // pixel are cut off.
    device.SetViewport(static_cast<int>(rect.x * drawWidth), static_cast<int>(rect.y * drawHeight),
                       static_cast<int>(rect.z * drawWidth), static_cast<int>(rect.w * drawHeight));
    ClearCamera(camera);

    const DrawView view = ViewOf(camera, rendering);
    // One list serves all cameras and is still needed by the transparent pass, so no other camera
    // may be drawn between here and there.
    static DrawList list;
    list.Clear();
    CollectVisible(camera, view, list);

    RunCommandLists(camera, CameraEvent::BeforeOpaque);
    list.Draw(view, 0, kTransparentFrom - 1);
    // Projectors go over finished opaque surfaces and before transparent ones, which then blend on
    // top of the projected image.
    DrawProjectors(list, view);
    RunCommandLists(camera, CameraEvent::AfterOpaque);
    RunCommandLists(camera, CameraEvent::BeforeTransparent);
    list.Draw(view, kTransparentFrom);
    RunCommandLists(camera, CameraEvent::AfterTransparent);
    // The game's view carries the debug lines, over the finished scene and under the image effects.
    if (Camera::Main().Get() == &camera) {
        DebugLines::Draw(view);
    }
    RunCommandLists(camera, CameraEvent::BeforeImageEffects);
    if (intermediate) {
        targets.intermediate->EndDrawing();
        RunImageEffects(camera, targets);
        // Released after RunImageEffects, whose last blit may still read from it.
        RenderTexture::ReleaseTemporary(targets.intermediate);
    }
    // Lists at AfterEverything therefore draw on the final image; at earlier events their camera
    // target is the intermediate when there is one.
    device.SetTarget(targets.final.get(), targets.width, targets.height);
    RunCommandLists(camera, CameraEvent::AfterEverything);
    if (targets.final != nullptr) {
        targets.final->EndDrawing();
    }
    device.SetTarget(nullptr, Screen::Width(), Screen::Height());
    // A difference of the device's running count, so it spans command lists, projectors and
    // effects, but not draws made by listeners before the count was taken.
    stats.drawCalls = device.DrawCalls() - callsBefore;
}

void RenderAllCameras()
{
    // Below full render scale every camera that draws to the window draws into one smaller frame, which is
    // stretched over the window at the end.
    RenderDevice& device = RenderDevice::Instance();
    std::shared_ptr<RenderTexture> frame;
    if (device.HasContext() && device.RenderScale() < 1.0f) {
        // Rounds to the nearest pixel, halves upward: 1366 at scale 0.75 is 1024.5 and becomes
        // 1025.
        const auto width = static_cast<int>(std::lround(static_cast<float>(Screen::Width()) * device.RenderScale()));
        const auto height = static_cast<int>(std::lround(static_cast<float>(Screen::Height()) * device.RenderScale()));
        frame = RenderTexture::GetTemporary(width, height, 24);
    }
    // Also assigned when null, which sends window cameras straight to the window at full scale.
    ScreenFrame() = frame;
    // Cameras of equal depth draw in the order they were enabled. The lists are kept, so that a steady frame
    // allocates nothing.
    static std::vector<Handle<Camera>> enabled;
    Camera::All(enabled);
    static std::vector<std::pair<float, std::size_t>> order;
    order.clear();
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        if (const Camera* camera = enabled[i].Get()) {
            // The index breaks ties, since std::sort does not keep equal elements in order. Depths
            // 0, -1, 0 sort to (-1, 1), (0, 0), (0, 2), so the cameras draw as 1, 0, 2.
            order.emplace_back(camera->depth, i);
        }
    }
    std::sort(order.begin(), order.end());
    static std::vector<Handle<Camera>> cameras;
    cameras.clear();
    for (const auto& [depth, index] : order) {
        cameras.push_back(enabled[index]);
    }
    for (const auto& camera : cameras) {
        // Checked again here because drawing an earlier camera runs listeners and effects that may
        // have destroyed or disabled this one.
        Camera* live = camera.Get();
        if (live == nullptr || !live->IsActiveAndEnabled()) {
            continue;
        }
        const auto rendering = live->GetNode().GetComponent<CameraRendering>();
        if (rendering && rendering->onDemandOnly) {
            continue;
        }
        RenderCamera(*live);
    }
    // Cleared before the stretch so that a later RenderCamera call outside this function targets
    // the window. The local `frame` keeps the texture until it is released below.
    ScreenFrame().reset();
    if (frame != nullptr) {
        frame->EndDrawing();
        Blit(frame, nullptr);
        RenderTexture::ReleaseTemporary(frame);
    }
    RenderTexture::ReleaseIdleTemporaries();
    DebugLines::EndFrame();
}

int AddRenderSystem()
{
    return World::Instance().AddSystem(FramePhase::Draw, [] { RenderAllCameras(); }, "render cameras");
}

std::shared_ptr<RenderTexture> CaptureCamera(Camera* camera)
{
    if (camera == nullptr) {
        return nullptr;
    }
    // Read before the target is swapped, so the size comes from the camera's usual output. Halving
    // is integer division: 1280 by 720 gives 640 by 360, and a width of 1365 gives 682.
    const glm::vec4 pixels = camera->PixelRect();
    auto texture = std::make_shared<RenderTexture>(static_cast<int>(pixels.z) / 2, static_cast<int>(pixels.w) / 2, 24);
    // Adds the component if the node has none, and it stays there after the capture.
    CameraRendering& rendering = CameraRendering::Of(*camera);
    // A copy of the pointer, which keeps the old target alive while the capture texture takes its
    // place.
    auto previous = rendering.TargetTexture();
    rendering.SetTargetTexture(texture);
    RenderCamera(*camera);
    // Going through the setter restores the aspect along with the target; a null previous target
    // resets it to the screen's.
    rendering.SetTargetTexture(previous);
    return texture;
}

// Refers to the live counters, so copy them to compare two cameras. When a listener draws another
// camera, the outer camera is counted last and its numbers are the ones that remain.
const CameraDrawStats& LastCameraStats()
{
    return Stats();
}

} // namespace Engine
