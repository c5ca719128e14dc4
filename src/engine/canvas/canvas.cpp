#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/canvas_expand.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_fit.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {
namespace {

std::vector<Canvas*>& EnabledList()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

glm::vec2 ScreenSize()
{
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

struct Clip {
    bool active = false;
    Rect rect;
};

/// Whether a mesh is made of quads as `MeshBuilder::AddQuad` lays them out.
bool IsQuads(const MeshBuilder& mesh)
{
    const auto& indices = mesh.Indices();
    if (mesh.VertexCount() % 4 != 0 || indices.size() != static_cast<std::size_t>(mesh.VertexCount()) / 4 * 6) {
        return false;
    }
    for (std::size_t quad = 0; quad * 6 < indices.size(); ++quad) {
        const auto first = static_cast<std::uint32_t>(quad * 4);
        const std::uint32_t expected[] = {first, first + 1, first + 2, first + 2, first + 3, first};
        if (!std::equal(std::begin(expected), std::end(expected),
                        indices.begin() + static_cast<std::ptrdiff_t>(quad * 6))) {
            return false;
        }
    }
    return true;
}

/// Cuts an axis-aligned quad (world positions, lower left first and upper right third) to a rectangle, moving
/// its texture coordinates with its edges; false when nothing of it is left.
bool ClipQuad(UiVertex* quad, const Rect& clip)
{
    const glm::vec2 low{quad[0].position};
    const glm::vec2 high{quad[2].position};
    const glm::vec2 cutLow = glm::max(glm::min(low, high), clip.Min());
    const glm::vec2 cutHigh = glm::min(glm::max(low, high), clip.Max());
    if (cutLow.x >= cutHigh.x || cutLow.y >= cutHigh.y) {
        return false;
    }
    const glm::vec2 span = high - low;
    const glm::vec2 uvLow = quad[0].uv;
    const glm::vec2 uvSpan = quad[2].uv - quad[0].uv;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 moved = glm::clamp(glm::vec2(quad[i].position), cutLow, cutHigh);
        quad[i].position.x = moved.x;
        quad[i].position.y = moved.y;
        for (int axis = 0; axis < 2; ++axis) {
            if (span[axis] != 0.0f) {
                quad[i].uv[axis] = uvLow[axis] + (moved[axis] - low[axis]) / span[axis] * uvSpan[axis];
            }
        }
    }
    return true;
}

/// Whether a quad's edges run along the axes with its texture coordinates following them, as `ClipQuad` needs:
/// x shared by its left and by its right corners, y by its lower and by its upper ones.
bool IsAxisAligned(const UiVertex* quad)
{
    return quad[0].position.x == quad[1].position.x && quad[2].position.x == quad[3].position.x &&
           quad[0].position.y == quad[3].position.y && quad[1].position.y == quad[2].position.y &&
           quad[0].uv.x == quad[1].uv.x && quad[2].uv.x == quad[3].uv.x && quad[0].uv.y == quad[3].uv.y &&
           quad[1].uv.y == quad[2].uv.y;
}

UiVertex Between(const UiVertex& a, const UiVertex& b, float t)
{
    const glm::vec4 color = glm::mix(glm::vec4(a.color), glm::vec4(b.color), t);
    return {glm::mix(a.position, b.position, t), Color32(glm::round(color)), glm::mix(a.uv, b.uv, t)};
}

/// A triangle's outline cut by the clip rectangle: at most one corner more for each of the four edges.
struct ClippedPolygon {
    static constexpr std::size_t Capacity = 7;
    UiVertex corners[Capacity];
    std::size_t count = 0;
};

/// Cuts a polygon by one edge of the clip: the side where `side * (position[axis] - bound)` is not negative stays.
void CutByEdge(ClippedPolygon& polygon, int axis, float bound, float side)
{
    ClippedPolygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const UiVertex& from = polygon.corners[i];
        const UiVertex& to = polygon.corners[(i + 1) % polygon.count];
        const float fromDistance = side * (from.position[axis] - bound);
        const float toDistance = side * (to.position[axis] - bound);
        if (fromDistance >= 0.0f) {
            kept.corners[kept.count++] = from;
        }
        if ((fromDistance >= 0.0f) != (toDistance >= 0.0f) && kept.count < ClippedPolygon::Capacity) {
            kept.corners[kept.count++] = Between(from, to, fromDistance / (fromDistance - toDistance));
        }
    }
    polygon = kept;
}

/// Appends a triangle (world positions) to a batch cut by the clip rectangle, its texture coordinates and colours
/// following its new edges: nothing when it lies outside, itself when inside, else the fan of what is left.
void AddClippedTriangle(CanvasBatch& batch, const UiVertex& a, const UiVertex& b, const UiVertex& c, const Rect& clip)
{
    ClippedPolygon polygon;
    polygon.corners[0] = a;
    polygon.corners[1] = b;
    polygon.corners[2] = c;
    polygon.count = 3;
    const glm::vec2 low = clip.Min();
    const glm::vec2 high = clip.Max();
    for (int axis = 0; axis < 2 && polygon.count >= 3; ++axis) {
        CutByEdge(polygon, axis, low[axis], 1.0f);
        if (polygon.count >= 3) {
            CutByEdge(polygon, axis, high[axis], -1.0f);
        }
    }
    if (polygon.count < 3) {
        return;
    }
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), polygon.corners, polygon.corners + polygon.count);
    for (std::uint32_t corner = 2; corner < polygon.count; ++corner) {
        batch.indices.push_back(first);
        batch.indices.push_back(first + corner - 1);
        batch.indices.push_back(first + corner);
    }
}

/// Whether every quad of a batch's vertices from `first` on runs along the axes.
bool AllAxisAligned(const std::vector<UiVertex>& vertices, std::size_t first)
{
    for (std::size_t quad = first; quad + 3 < vertices.size(); quad += 4) {
        if (!IsAxisAligned(&vertices[quad])) {
            return false;
        }
    }
    return true;
}

/// Cuts a graphic's mesh, just appended to a batch from `first` on in world space, by the clip rectangle. Quads that
/// all run along the axes, the common case, are cut in place as quads; turned quads and other meshes are cut
/// triangle by triangle, so that nothing outside the mask reaches the screen whatever the shader.
void ClipAppendedMesh(CanvasBatch& batch, std::size_t first, const MeshBuilder& mesh, const Rect& clip)
{
    if (IsQuads(mesh) && AllAxisAligned(batch.vertices, first)) {
        std::size_t kept = first;
        for (std::size_t quad = first; quad < batch.vertices.size(); quad += 4) {
            UiVertex corners[4] = {batch.vertices[quad], batch.vertices[quad + 1], batch.vertices[quad + 2],
                                   batch.vertices[quad + 3]};
            if (ClipQuad(corners, clip)) {
                std::copy(std::begin(corners), std::end(corners),
                          batch.vertices.begin() + static_cast<std::ptrdiff_t>(kept));
                const auto at = static_cast<std::uint32_t>(kept);
                for (const std::uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) {
                    batch.indices.push_back(at + offset);
                }
                kept += 4;
            }
        }
        batch.vertices.resize(kept);
        return;
    }
    static std::vector<UiVertex> placed;
    placed.assign(batch.vertices.begin() + static_cast<std::ptrdiff_t>(first), batch.vertices.end());
    batch.vertices.resize(first);
    const auto& indices = mesh.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < placed.size() && indices[i + 1] < placed.size() && indices[i + 2] < placed.size()) {
            AddClippedTriangle(batch, placed[indices[i]], placed[indices[i + 1]], placed[indices[i + 2]], clip);
        }
    }
}

/// Whether `ancestor` lies above `node`.
bool IsBelow(const Node& node, const Node& ancestor)
{
    for (Handle<Node> up = node.Parent(); up; up = up->Parent()) {
        if (up.Get() == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Overlaps(const Rect& a, const Rect& b)
{
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

} // namespace

const std::vector<Canvas*>& Canvas::Enabled()
{
    return EnabledList();
}

void Canvas::OnEnable()
{
    EnabledList().push_back(this);
    UiRebuildQueue::EnsureFrameSystems();
    SetBatchesDirty();
    if (Handle<Canvas> parent =
            GetNode().Parent() ? GetNode().Parent()->GetComponentInParent<Canvas>() : Handle<Canvas>()) {
        parent->SortingCanvas()->SetBatchesDirty();
    }
}

void Canvas::OnDisable()
{
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (Handle<Node> parent = GetNode().Parent()) {
        if (Handle<Canvas> above = parent->GetComponentInParent<Canvas>()) {
            above->SortingCanvas()->SetBatchesDirty();
        }
    }
}

void Canvas::OnParentChanged()
{
    mPlacedScale = -1.0f;
    SetBatchesDirty();
}

void Canvas::SetOverrideSorting(bool value)
{
    mOverrideSorting = value;
    SetBatchesDirty();
    // A component being read from a prefab has no node yet.
    const Handle<Node> owner = Owner();
    if (!owner) {
        return;
    }
    if (Handle<Node> parent = owner->Parent()) {
        if (Handle<Canvas> above = parent->GetComponentInParent<Canvas>()) {
            above->SortingCanvas()->SetBatchesDirty();
        }
    }
}

void Canvas::SetSortingOrder(int order)
{
    mSortingOrder = order;
}

bool Canvas::IsRootCanvas() const
{
    const Handle<Node> parent = GetNode().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Handle<Canvas> Canvas::RootCanvas() const
{
    Handle<Canvas> root = SelfAs<Canvas>();
    for (Handle<Node> up = GetNode().Parent(); up; up = up->Parent()) {
        if (Handle<Canvas> canvas = up->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

Handle<Canvas> Canvas::SortingCanvas() const
{
    if (mOverrideSorting || IsRootCanvas()) {
        return SelfAs<Canvas>();
    }
    return GetNode().Parent()->GetComponentInParent<Canvas>()->SortingCanvas();
}

int Canvas::EffectiveSortingOrder() const
{
    const Handle<Canvas> sorting = SortingCanvas();
    return sorting.Get() == this ? mSortingOrder : sorting->EffectiveSortingOrder();
}

void Canvas::SetScaleFactor(float scale)
{
    mScaleFactor = scale > 0.0f ? scale : 1.0f;
}

Handle<Camera> Canvas::EventCamera() const
{
    const Handle<Canvas> root = RootCanvas();
    if (root->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        return {};
    }
    return root->worldCamera;
}

bool Canvas::SeesLayer(int layer) const
{
    const Handle<Camera> camera = EventCamera();
    return !camera || (camera->cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

void Canvas::PlaceOnScreen()
{
    if (!IsRootCanvas()) {
        return;
    }
    const glm::vec2 screen = ScreenSize();
    const Handle<Camera> camera = renderMode == CanvasRenderMode::ScreenSpaceCamera ? worldCamera : Handle<Camera>();
    // A camera canvas follows its camera: where it is and how much it sees.
    glm::mat4 view{0.0f};
    if (camera) {
        view = camera->GetNode().LocalToWorld();
        view[3][3] = camera->orthographic ? camera->orthographicSize : -VerticalFieldOfView(*camera);
    }
    if (screen == mPlacedScreen && mScaleFactor == mPlacedScale && view == mPlacedView) {
        return;
    }
    mPlacedScreen = screen;
    mPlacedScale = mScaleFactor;
    mPlacedView = view;
    Handle<RectTransform> rect = GetNode().GetComponent<RectTransform>();
    if (!rect) {
        rect = GetNode().AddComponent<RectTransform>();
    }
    const glm::vec2 size = screen / mScaleFactor;
    rect->SetRootSize(size);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    Node& node = GetNode();
    if (!camera) {
        // World space is the screen in pixels.
        rect->SetAnchoredPosition(screen * 0.5f);
        node.SetLocalScale(glm::vec3(mScaleFactor));
        node.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        if (!node.GetComponent<CanvasRenderer>()) {
            node.AddComponent<CanvasRenderer>();
        }
        // Fill the camera's view at a fixed distance in front of it.
        constexpr float PlaneDistance = 100.0f;
        const Node& eye = camera->GetNode();
        const float viewHeight =
            camera->orthographic ? 2.0f * camera->orthographicSize
                                 : 2.0f * PlaneDistance * std::tan(glm::radians(VerticalFieldOfView(*camera)) * 0.5f);
        node.SetPosition(eye.Position() + eye.Forward() * PlaneDistance);
        node.SetRotation(eye.Rotation());
        node.SetLocalScale(glm::vec3(viewHeight / size.y));
    }
    SetBatchesDirty();
}

const std::vector<CanvasBatch>& Canvas::Batches()
{
    if (!mBatchesDirty) {
        // A graphic that moved or faded changes the batches though its mesh did not.
        for (const Drawn& drawn : mDrawn) {
            const Graphic* graphic = drawn.graphic.Get();
            if (graphic == nullptr || graphic->GetNode().LocalToWorld() != drawn.toWorld) {
                mBatchesDirty = true;
                break;
            }
        }
    }
    if (mBatchesDirty) {
        RebuildBatches();
    }
    return mBatches;
}

void Canvas::RebuildBatches()
{
    mBatchesDirty = false;
    ++mBatchBuildCount;
    for (CanvasBatch& batch : mBatches) {
        batch.vertices.clear();
        batch.indices.clear();
    }
    mDrawn.clear();
    std::size_t used = 0;
    Node& self = GetNode();
    // What lies above this canvas's node is the same for every graphic of the pass.
    const Handle<Camera> camera = EventCamera();
    int stencilsAbove = 0;
    mGroupsAbove.clear();
    bool groupsEnded = false;
    for (Handle<Node> up = self.Parent(); up; up = up->Parent()) {
        if (const Handle<Mask> mask = up->GetComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
            ++stencilsAbove;
        }
        if (const Handle<CanvasGroup> group = up->GetComponent<CanvasGroup>();
            !groupsEnded && group && group->IsActiveAndEnabled()) {
            mGroupsAbove.push_back(group.Get());
            groupsEnded = group->ignoreParentGroups;
        }
    }
    mLevels.clear();
    // The intersection of the masks above the visited node (the last level), in world space, nearest first. A
    // stencil mask clips to its rectangle here too, so that what pokes out of it is cut whatever the shader; its
    // graphic's shape inside that is the stencil's work.
    const auto clipAbove = [&] {
        Clip clip;
        for (std::size_t i = mLevels.size(); i-- > 0;) {
            const Level& level = mLevels[i];
            const bool masks = level.rectMask || (i + 1 != mLevels.size() && level.stencilMask);
            if (!masks || !level.hasRect) {
                continue;
            }
            if (!clip.active) {
                clip = {true, level.rect};
            } else {
                const glm::vec2 low = glm::max(clip.rect.Min(), level.rect.Min());
                const glm::vec2 high = glm::max(low, glm::min(clip.rect.Max(), level.rect.Max()));
                clip.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
            }
        }
        return clip;
    };
    // The product of the enabled canvas groups' alphas from the visited node up, as `CanvasGroup::GroupAlpha`.
    const auto groupAlpha = [&] {
        float alpha = 1.0f;
        for (std::size_t i = mLevels.size(); i-- > 0;) {
            if (const CanvasGroup* group = mLevels[i].group) {
                alpha *= group->Alpha();
                if (group->ignoreParentGroups) {
                    return alpha;
                }
            }
        }
        for (const CanvasGroup* group : mGroupsAbove) {
            alpha *= group->Alpha();
        }
        return alpha;
    };
    // The enabled stencil masks above the visited node, as `Graphic::StencilDepth`.
    const auto stencilDepth = [&] {
        int depth = stencilsAbove;
        for (std::size_t i = 0; i + 1 < mLevels.size(); ++i) {
            depth += mLevels[i].stencilMask ? 1 : 0;
        }
        return depth;
    };
    // The graphics of one node, in order; the index of the batch that raised a stencil mask, if one did.
    const auto addGraphics = [&](const Node& node) -> std::optional<std::size_t> {
        std::optional<std::size_t> maskBatch;
        // Walked in place rather than listed, so that a rebuild allocates no list for each node; a component that
        // is being destroyed is no longer enabled.
        for (std::size_t index = 0; index < node.ComponentCount(); ++index) {
            const Handle<Graphic> graphic(dynamic_cast<Graphic*>(node.ComponentAt(index).Get()));
            if (!graphic || !graphic->IsActiveAndEnabled() || graphic->Mesh().VertexCount() == 0) {
                continue;
            }
            const Clip clip = clipAbove();
            if (clip.active && !Overlaps(clip.rect, node.GetComponent<RectTransform>()->WorldRect())) {
                continue;
            }
            const float alpha = groupAlpha();
            if (alpha <= 0.0f) {
                continue;
            }
            const Handle<Mask> mask = node.GetComponent<Mask>();
            const bool writesStencil = mask && mask->IsActiveAndEnabled();
            const int stencil = stencilDepth() + (writesStencil ? 1 : 0);
            const std::shared_ptr<const UiTexture> texture = graphic->MainTexture();
            const std::shared_ptr<const Material> material = graphic->GetMaterial();
            const glm::vec4 clipRect = clip.active ? glm::vec4(clip.rect.x, clip.rect.y, clip.rect.x + clip.rect.width,
                                                               clip.rect.y + clip.rect.height)
                                                   : glm::vec4(0.0f);
            CanvasBatch* batch = used > 0 ? &mBatches[used - 1] : nullptr;
            const bool joins = batch != nullptr && !writesStencil && !batch->writesStencil && !batch->popsStencil &&
                               batch->texture == texture && batch->material == material &&
                               batch->stencilDepth == stencil && batch->clipped == clip.active &&
                               batch->clipRect == clipRect;
            if (!joins) {
                if (used == mBatches.size()) {
                    mBatches.emplace_back();
                }
                batch = &mBatches[used++];
                batch->texture = texture;
                batch->material = material;
                batch->stencilDepth = stencil;
                batch->clipped = clip.active;
                batch->clipRect = clipRect;
                batch->writesStencil = writesStencil;
                batch->popsStencil = false;
                batch->colorWrite = !writesStencil || mask->ShowMaskGraphic();
            }
            if (writesStencil) {
                maskBatch = used - 1;
            }
            const glm::mat4& toWorld = node.LocalToWorld();
            mDrawn.push_back({graphic, toWorld});
            const glm::vec4 tint = graphic->Tint() * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
            const auto first = static_cast<std::uint32_t>(batch->vertices.size());
            for (UiVertex vertex : graphic->Mesh().Vertices()) {
                vertex.position = glm::vec3(toWorld * glm::vec4(vertex.position, 1.0f));
                vertex.color = Color32(glm::clamp(glm::vec4(vertex.color) * tint, 0.0f, 255.0f));
                batch->vertices.push_back(vertex);
            }
            if (clip.active) {
                ClipAppendedMesh(*batch, first, graphic->Mesh(), clip.rect);
            } else {
                for (const std::uint32_t index : graphic->Mesh().Indices()) {
                    batch->indices.push_back(first + index);
                }
            }
        }
        return maskBatch;
    };
    // After a stencil mask's children its shape is drawn again to lower the stencil, so that what follows, and
    // masks beside it, see none of it.
    const auto lowerMask = [&](std::size_t maskBatch) {
        if (used == mBatches.size()) {
            mBatches.emplace_back();
        }
        CanvasBatch& pop = mBatches[used++];
        const CanvasBatch& push = mBatches[maskBatch];
        pop.texture = push.texture;
        pop.material = push.material;
        pop.vertices.assign(push.vertices.begin(), push.vertices.end());
        pop.indices.assign(push.indices.begin(), push.indices.end());
        pop.stencilDepth = push.stencilDepth;
        pop.clipped = push.clipped;
        pop.clipRect = push.clipRect;
        pop.writesStencil = false;
        pop.popsStencil = true;
        pop.colorWrite = false;
    };

    struct OpenMask {
        /// The mask's node and its place in `mLevels`.
        const Node* node;
        std::size_t level;
        std::size_t batch;
    };

    std::vector<OpenMask> openMasks;
    // A nested canvas that sorts on its own draws its subtree itself.
    const Node* skipped = nullptr;
    self.Walk(false, [&](const Node& node) {
        if (skipped != nullptr) {
            if (IsBelow(node, *skipped)) {
                return true;
            }
            skipped = nullptr;
        }
        // The levels left are the node's ancestors: the walk goes parents first.
        const Node* parent = node.Parent().Get();
        while (!mLevels.empty() && mLevels.back().node != parent) {
            mLevels.pop_back();
        }
        const auto below = [&](const OpenMask& mask) {
            return mask.level < mLevels.size() && mLevels[mask.level].node == mask.node;
        };
        while (!openMasks.empty() && !below(openMasks.back())) {
            lowerMask(openMasks.back().batch);
            openMasks.pop_back();
        }
        if (&node != &self) {
            if (const Handle<Canvas> nested = node.GetComponent<Canvas>();
                nested && nested->IsActiveAndEnabled() && nested->OverrideSorting()) {
                skipped = &node;
                return true;
            }
        }
        Level& level = mLevels.emplace_back();
        level.node = &node;
        const Handle<RectMask> rectMask = node.GetComponent<RectMask>();
        level.rectMask = rectMask && rectMask->IsActiveAndEnabled();
        const Handle<Mask> stencilMask = node.GetComponent<Mask>();
        level.stencilMask = stencilMask && stencilMask->IsActiveAndEnabled();
        const Handle<RectTransform> rect = node.GetComponent<RectTransform>();
        level.hasRect = static_cast<bool>(rect);
        if (rect && (level.rectMask || level.stencilMask)) {
            level.rect = rect->WorldRect();
        }
        const Handle<CanvasGroup> group = node.GetComponent<CanvasGroup>();
        level.group = group && group->IsActiveAndEnabled() ? group.Get() : nullptr;
        // As `SeesLayer`, with the camera found once for the pass.
        if (camera && (camera->cullingMask & (1u << static_cast<unsigned>(node.Layer()))) == 0) {
            return true;
        }
        if (const std::optional<std::size_t> maskBatch = addGraphics(node)) {
            openMasks.push_back({&node, mLevels.size() - 1, *maskBatch});
        }
        return true;
    });
    while (!openMasks.empty()) {
        lowerMask(openMasks.back().batch);
        openMasks.pop_back();
    }
    mBatches.resize(used);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const
{
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
        screen.x <= 0.0f || screen.y <= 0.0f) {
        return scaleMode == ScaleMode::ConstantPixelSize && scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    if (GetNode().GetComponent<CanvasExpand>()) {
        return std::min(byWidth, byHeight);
    }
    // Between width and height in log space, so that halfway means the geometric mean.
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply()
{
    if (const Handle<Canvas> canvas = GetNode().GetComponent<Canvas>()) {
        canvas->SetScaleFactor(ScaleFor(ScreenSize()));
        canvas->PlaceOnScreen();
    }
}

void CanvasGroup::SetAlpha(float alpha)
{
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
    Changed();
}

void CanvasGroup::Changed()
{
    // A group can hold nested canvases; they are few, so every one rebuilds.
    for (Canvas* canvas : Canvas::Enabled()) {
        canvas->SetBatchesDirty();
    }
}

float CanvasGroup::GroupAlpha(const Node& node)
{
    float alpha = 1.0f;
    for (const Node* up = &node; up != nullptr; up = up->Parent().Get()) {
        if (const Handle<CanvasGroup> group = up->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            alpha *= group->mAlpha;
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const Node& node)
{
    for (const Node* up = &node; up != nullptr; up = up->Parent().Get()) {
        if (const Handle<CanvasGroup> group = up->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            if (!group->blocksRaycasts) {
                return false;
            }
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

bool CanvasGroup::Interactable(const Node& node)
{
    for (const Node* up = &node; up != nullptr; up = up->Parent().Get()) {
        if (const Handle<CanvasGroup> group = up->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            if (!group->interactable) {
                return false;
            }
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

} // namespace Engine
