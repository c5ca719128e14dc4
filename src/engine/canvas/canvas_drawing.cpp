#include "engine/canvas/canvas_drawing.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace Engine {
namespace {

struct UploadedTexture {
    std::weak_ptr<const UiTexture> source;
    std::uint64_t version = 0;
    std::shared_ptr<Texture> texture;
};

/// The GPU side of one canvas: a mesh and a material a batch, remade when the batches were rebuilt. Each mesh's
/// bounds span the whole root canvas (two unused corner vertices), so that a draw list, which orders transparent
/// items of one sorting order by the distance to their centre, keeps a canvas's batches in the order they come.
struct CanvasGpu {
    int builtAt = -1;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> drawn;
    std::vector<StencilUse> stencils;

    /// What a batch's material was made from, so that a rebuild whose batch would make the same one keeps it
    /// instead of copying the material again.
    struct MadeFrom {
        std::shared_ptr<const Material> source;
        /// The source's values when the material was made: a source changed since is copied again.
        std::shared_ptr<const Material> seen;
        std::shared_ptr<Texture> texture;
        bool clipped = false;
        glm::vec4 clipRect{0.0f};
        float clipScale = 0.0f;
        bool stencil = false;
    };

    std::vector<MadeFrom> madeFrom;
};

bool SameMaterial(const Material& a, const Material& b)
{
    return a.Name() == b.Name() && a.GetShader() == b.GetShader() &&
           a.Properties().Entries() == b.Properties().Entries() && a.Keywords() == b.Keywords() &&
           a.RenderQueue() == b.RenderQueue();
}

/// Below this alpha a mask's graphic leaves the stencil alone, so that a round image masks by its round shape.
constexpr float kMaskAlphaCut = 0.001f;

StencilUse StencilOf(const CanvasBatch& batch)
{
    StencilUse use;
    use.reference = batch.stencilDepth;
    use.colorWrite = batch.colorWrite;
    if (batch.writesStencil) {
        use.op = StencilUse::Op::Increment;
    } else if (batch.popsStencil) {
        use.op = StencilUse::Op::Decrement;
    } else if (batch.stencilDepth > 0) {
        use.op = StencilUse::Op::Test;
    }
    return use;
}

std::unordered_map<const UiTexture*, UploadedTexture>& Uploads()
{
    static std::unordered_map<const UiTexture*, UploadedTexture> uploads;
    return uploads;
}

std::unordered_map<std::int64_t, CanvasGpu>& Gpus()
{
    static std::unordered_map<std::int64_t, CanvasGpu> gpus;
    return gpus;
}

std::shared_ptr<Texture> Upload(const UiTexture& source)
{
    const auto width = static_cast<std::size_t>(source.Width());
    const auto height = static_cast<std::size_t>(source.Height());
    std::vector<std::uint8_t> rgba(width * height * 4, 255);
    const auto& pixels = source.Pixels();
    // UI pixels run bottom up and may be alpha only; the renderer's run top down in RGBA.
    const bool alphaOnly = source.PixelFormat() == UiTexture::Format::Alpha8;
    for (std::size_t row = 0; row < height; ++row) {
        std::uint8_t* target = rgba.data() + (height - 1 - row) * width * 4;
        if (!alphaOnly) {
            std::memcpy(target, pixels.data() + row * width * 4, width * 4);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            target[x * 4 + 3] = pixels[row * width + x];
        }
    }
    auto texture = std::make_shared<Texture>(source.Name(), source.Width(), source.Height(), std::move(rgba));
    texture->wrap = TextureWrap::Clamp;
    texture->filter = TextureFilter::Bilinear;
    texture->mipmaps = false;
    // The UI texture keeps the pixels; a second copy here would only serve an upload after a lost context,
    // which `GpuTextureOf` makes from the source instead.
    texture->keepPixels = false;
    return texture;
}

Bounds RootBounds(const Canvas& canvas)
{
    const Handle<RectTransform> rect = canvas.RootCanvas()->GetNode().GetComponent<RectTransform>();
    if (!rect) {
        return {};
    }
    Bounds bounds;
    const auto corners = rect->WorldCorners();
    bounds = Bounds::FromMinMax(corners[0], corners[0]);
    for (const glm::vec3& corner : corners) {
        bounds.Encapsulate(corner);
    }
    return bounds;
}

void RefreshGpu(Canvas& canvas, CanvasGpu& gpu)
{
    const Bounds bounds = RootBounds(canvas);
    const float canvasScale = canvas.RootCanvas()->GetNode().LossyScale().x;
    const std::vector<CanvasBatch>& batches = canvas.Batches();
    if (gpu.builtAt == canvas.BatchBuildCount() && gpu.meshes.size() == batches.size()) {
        return;
    }
    gpu.builtAt = canvas.BatchBuildCount();
    gpu.meshes.resize(batches.size());
    gpu.materials.resize(batches.size());
    gpu.drawn.assign(batches.size(), false);
    gpu.stencils.resize(batches.size());
    gpu.madeFrom.resize(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const CanvasBatch& batch = batches[i];
        if (!batch.material || batch.vertices.empty()) {
            continue;
        }
        std::shared_ptr<Mesh>& mesh = gpu.meshes[i];
        if (!mesh) {
            mesh = std::make_shared<Mesh>("canvas batch");
        }
        mesh->positions.clear();
        mesh->uvs.clear();
        mesh->colors.clear();
        mesh->normals.clear();
        for (const UiVertex& vertex : batch.vertices) {
            mesh->positions.push_back(vertex.position);
            mesh->uvs.push_back(vertex.uv);
            mesh->colors.push_back(glm::vec4(vertex.color) / 255.0f);
            mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
        }
        for (const glm::vec3& corner : {bounds.Min(), bounds.Max()}) {
            mesh->positions.push_back(corner);
            mesh->uvs.emplace_back(0.0f);
            mesh->colors.emplace_back(0.0f);
            mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
        }
        mesh->SetIndices(0, batch.indices);
        mesh->Changed();
        std::shared_ptr<Material>& material = gpu.materials[i];
        CanvasGpu::MadeFrom& madeFrom = gpu.madeFrom[i];
        std::shared_ptr<Texture> texture = GpuTextureOf(batch.texture);
        const bool stencil = batch.writesStencil || batch.popsStencil;
        const bool same =
            material && madeFrom.source == batch.material && madeFrom.texture == texture &&
            madeFrom.clipped == batch.clipped && madeFrom.stencil == stencil &&
            (!batch.clipped || (madeFrom.clipRect == batch.clipRect && madeFrom.clipScale == canvasScale)) &&
            madeFrom.seen && SameMaterial(*madeFrom.seen, *batch.material);
        if (!same) {
            material = std::make_shared<Material>(*batch.material);
            material->SetTexture("_MainTex", texture);
            // Soft clip variants fade towards the batch's clip edges; their widths are in canvas units.
            if (batch.clipped) {
                material->SetVector("_ClipRect", batch.clipRect);
                material->SetFloat("_ClipScale", canvasScale);
            }
            if (stencil && !material->IsKeywordEnabled("VELT_UI_ALPHACLIP")) {
                // The stencil takes the shape of what the mask's graphic shows, not its whole rectangle; a mask
                // material with a cut-off of its own keeps it.
                material->EnableKeyword("VELT_UI_ALPHACLIP");
                material->SetFloat("_alphaClip", kMaskAlphaCut);
            }
            if (madeFrom.source != batch.material || !madeFrom.seen || !SameMaterial(*madeFrom.seen, *batch.material)) {
                madeFrom.seen = std::make_shared<Material>(*batch.material);
            }
            madeFrom.source = batch.material;
            madeFrom.texture = std::move(texture);
            madeFrom.clipped = batch.clipped;
            madeFrom.clipRect = batch.clipRect;
            madeFrom.clipScale = canvasScale;
            madeFrom.stencil = stencil;
        }
        gpu.stencils[i] = StencilOf(batch);
        gpu.drawn[i] = true;
    }
}

} // namespace

std::shared_ptr<Texture> GpuTextureOf(const std::shared_ptr<const UiTexture>& texture)
{
    if (!texture) {
        return Texture::White();
    }
    auto& uploads = Uploads();
    // An entry whose texture is gone is replaced when a new texture comes to its address, so that the new one
    // never reads an old upload; the rest go once a frame.
    UploadedTexture& entry = uploads[texture.get()];
    if (entry.source.lock() != texture || entry.version != texture->Version() || !entry.texture ||
        entry.texture->Lost()) {
        entry.source = texture;
        entry.version = texture->Version();
        entry.texture = Upload(*texture);
    }
    return entry.texture;
}

Bounds CanvasRenderer::WorldBounds() const
{
    const Handle<Canvas> canvas = GetNode().GetComponent<Canvas>();
    return canvas ? RootBounds(*canvas) : Bounds{};
}

void CanvasRenderer::Collect(DrawList& list)
{
    const Handle<Canvas> root = GetNode().GetComponent<Canvas>();
    if (!root || root->renderMode != CanvasRenderMode::ScreenSpaceCamera) {
        return;
    }
    auto& gpus = Gpus();
    for (Canvas* canvas : Canvas::Enabled()) {
        if (canvas->SortingCanvas().Get() != canvas || canvas->RootCanvas() != root) {
            continue;
        }
        CanvasGpu& gpu = gpus[canvas->InstanceId()];
        RefreshGpu(*canvas, gpu);
        for (std::size_t i = 0; i < gpu.meshes.size(); ++i) {
            if (!gpu.drawn[i]) {
                continue;
            }
            DrawItem item;
            item.queue = gpu.materials[i]->RenderQueue();
            item.sortingLayer = sortingLayer;
            item.sortingOrder = canvas->EffectiveSortingOrder();
            item.layer = GetNode().Layer();
            item.mesh = gpu.meshes[i].get();
            item.material = gpu.materials[i].get();
            item.stencil = gpu.stencils[i];
            list.Add(item);
        }
    }
}

void DrawOverlayCanvases()
{
    // The draw list's sort would reorder a canvas's batches by their distance; UI draws in hierarchy order, so
    // the canvases are ordered here (by sorting order, then the order they were enabled) and drawn as they come.
    struct Entry {
        int order;
        std::size_t enabled;
        Canvas* canvas;
    };

    static std::vector<Entry> canvases;
    canvases.clear();
    const auto& enabled = Canvas::Enabled();
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        Canvas* canvas = enabled[i];
        if (canvas->SortingCanvas().Get() == canvas &&
            canvas->RootCanvas()->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
            canvases.push_back({canvas->EffectiveSortingOrder(), i, canvas});
        }
    }
    std::sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.enabled < b.enabled;
    });
    auto& gpus = Gpus();
    std::erase_if(gpus, [](const auto& entry) { return ObjectTable::FindByInstanceId(entry.first) == nullptr; });
    // The uploads of UI textures that are gone (a closed screen's sprites, an atlas that grew) go with them.
    std::erase_if(Uploads(), [](const auto& entry) { return entry.second.source.expired(); });
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    DrawView view;
    view.projection = glm::ortho(0.0f, width, 0.0f, height, -10000.0f, 10000.0f);
    for (const auto& [order, index, canvas] : canvases) {
        CanvasGpu& gpu = gpus[canvas->InstanceId()];
        RefreshGpu(*canvas, gpu);
        for (std::size_t i = 0; i < gpu.meshes.size(); ++i) {
            if (!gpu.drawn[i]) {
                continue;
            }
            DrawItem item;
            item.queue = gpu.materials[i]->RenderQueue();
            item.sortingOrder = order;
            item.layer = canvas->GetNode().Layer();
            item.mesh = gpu.meshes[i].get();
            item.material = gpu.materials[i].get();
            item.stencil = gpu.stencils[i];
            DrawNow(item, view);
        }
    }
    RenderDevice::Instance().SetStencil({});
}

} // namespace Engine
