/*
 * Collects brush points and paints them as growing squares into a mask texture that the
 * full-screen image's material reads. Update turns each point into a rectangle in mask pixels and
 * then enlarges the point; LateUpdate packs the rectangles into one reused mesh and draws them
 * batch by batch. The mask is not cleared between frames, so paint builds up while the component
 * is enabled. OnEnable must come first, as it makes the mask and the mesh; OnDisable drops the
 * mask and the points but keeps the mesh.
 */
#include "presentation/effects/gorgeous_game_start.h"

#include "engine/base/clock.h"
#include "engine/canvas/image.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/scene/screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

constexpr int kQuadVertices = 4;
constexpr int kQuadIndices = 6;
// Both triangles share the diagonal between corners 1 and 3. The corner order in quadUv and in
// BatchingMesh must agree, or the brush picture comes out twisted.
constexpr std::uint32_t quadTriangle[kQuadIndices] = {0, 1, 3, 1, 2, 3};
const glm::vec2 quadUv[kQuadVertices] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr std::size_t kExpectedPoints = 256;

} // namespace

void GorgeousGameStart::OnEnable()
{
    mPath.clear();
    mPath.reserve(kExpectedPoints);
    meshList.clear();
    meshList.reserve(kExpectedPoints);
    if (mBatchMesh == nullptr) {
        // The index pattern of 500 quads is the same every frame: only positions and coordinates change.
        mBatchMesh = std::make_shared<Engine::Mesh>("brush batch");
        mBatchMesh->positions.assign(kBatchStamps * kQuadVertices, glm::vec3(0.0f));
        mBatchMesh->uvs.assign(kBatchStamps * kQuadVertices, glm::vec2(0.0f));
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(kBatchStamps * kQuadIndices));
        for (std::size_t i = 0; i < kBatchStamps; ++i) {
            for (std::size_t k = 0; k < kQuadIndices; ++k) {
                // Each quad's indices are shifted past the vertices of those before it: quad 2
                // gets 8, 9, 11, 9, 10, 11.
                indices[i * kQuadIndices + k] = quadTriangle[k] + static_cast<std::uint32_t>(i * kQuadVertices);
            }
        }
        mBatchMesh->SetIndices(0, std::move(indices));
        mBatchMesh->Changed();
    }
    mBlendTexture = std::make_shared<Engine::RenderTexture>(kMaskSize, kMaskSize, 24);
    if (FullRawImage) {
        if (auto material = FullRawImage->GetMaterial()) {
            material->SetTexture("_BlendTexture", mBlendTexture);
            FullRawImage->SetMaterialDirty();
        }
    }
    if (BrushMaterial != nullptr) {
        // This class hands the brush texture over only here, so one assigned later takes effect at
        // the next enable.
        BrushMaterial->SetTexture("_MainTex", brushTexture);
    }
    ClearTexture();
}

void GorgeousGameStart::ClearTexture()
{
    Engine::RenderDevice& device = Engine::RenderDevice::Instance();
    Engine::RenderTexture* previous = device.Target();
    device.SetTarget(mBlendTexture.get(), Engine::Screen::Width(), Engine::Screen::Height());
    device.Clear(true, true, glm::vec4(0.0f));
    device.SetTarget(previous, Engine::Screen::Width(), Engine::Screen::Height());
}

void GorgeousGameStart::AddNewBrush(const glm::vec3& position, float speed)
{
    // Size 1 makes the first stamp brushSize mask pixels wide. The point stays in the path,
    // stamping each frame, until the component is disabled.
    mPath.push_back({.Pos = position, .Size = 1.0f, .Speed = speed});
}

void GorgeousGameStart::Update()
{
    UpdateBlendTexture();
}

void GorgeousGameStart::UpdateBlendTexture()
{
    const float deltaTime = Engine::Clock::Main().DeltaTime();
    for (BrushData& point : mPath) {
        // Stamping comes before growing, so a new point appears at its starting size. With
        // brushSize 60, OverrideSpeed 1, speed 2 and a frame of 0.02 s, size goes from 1 to 1.04
        // and the next stamp is 62.4 mask pixels wide.
        AddDrawDC(point.Pos.x, point.Pos.y, point.Size);
        point.Size += OverrideSpeed * point.Speed * deltaTime;
    }
}

void GorgeousGameStart::AddDrawDC(float x, float y, float size)
{
    const float w = static_cast<float>(brushSize) * size;
    // Positions go from screen to mask pixels, while the side is already in mask pixels. On a 1920
    // x 1080 screen the middle, 960 and 540, lands on 256 and 256, and a side of 60 covers 226 to
    // 286. The lower bound of 1 prevents a division by zero.
    const float scaleX = static_cast<float>(kMaskSize) / static_cast<float>(std::max(Engine::Screen::Width(), 1));
    const float scaleY = static_cast<float>(kMaskSize) / static_cast<float>(std::max(Engine::Screen::Height(), 1));
    const float xMin = scaleX * x - w / 2.0f;
    const float yMin = scaleY * y - w / 2.0f;
    meshList.push_back({xMin, yMin, xMin + w, yMin + w});
}

bool GorgeousGameStart::BatchingMesh(std::size_t first, std::size_t count)
{
    // Quads left over collapse to a single point and cover no pixels, so the index list can stay
    // as it is. With 620 points the second batch fills 120 quads and leaves 380 flat.
    std::fill(mBatchMesh->positions.begin(), mBatchMesh->positions.end(), glm::vec3(0.0f));
    std::fill(mBatchMesh->uvs.begin(), mBatchMesh->uvs.end(), glm::vec2(0.0f));
    if (count == 0) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Stamp& stamp = meshList[first + i];
        const glm::vec3 corners[kQuadVertices] = {{stamp.xMin, stamp.yMin, 0.0f},
                                                  {stamp.xMin, stamp.yMax, 0.0f},
                                                  {stamp.xMax, stamp.yMax, 0.0f},
                                                  {stamp.xMax, stamp.yMin, 0.0f}};
        for (std::size_t k = 0; k < kQuadVertices; ++k) {
            mBatchMesh->positions[i * kQuadVertices + k] = corners[k];
            mBatchMesh->uvs[i * kQuadVertices + k] = quadUv[k];
        }
    }
    mBatchMesh->Changed();
    return true;
}

void GorgeousGameStart::DrawMesh()
{
    Engine::RenderDevice& device = Engine::RenderDevice::Instance();
    Engine::RenderTexture* previous = device.Target();
    device.SetTarget(mBlendTexture.get(), Engine::Screen::Width(), Engine::Screen::Height());
    Engine::DrawView view;
    // One unit is one mask pixel, matching the rectangles from AddDrawDC.
    view.projection = glm::ortho(0.0f, static_cast<float>(kMaskSize), 0.0f, static_cast<float>(kMaskSize), -1.0f, 1.0f);
    mLastDrawCalls += Engine::DrawNow({.mesh = mBatchMesh.get(), .material = BrushMaterial.get(), .pass = 0}, view);
    device.SetTarget(previous, Engine::Screen::Width(), Engine::Screen::Height());
}

void GorgeousGameStart::LateUpdate()
{
    mLastDrawCalls = 0;
    if (mBlendTexture == nullptr || BrushMaterial == nullptr) {
        // Update adds stamps even when nothing can be drawn, so the list is emptied here too or it
        // would keep growing.
        meshList.clear();
        return;
    }
    // More points than one batch holds draw in several batches.
    for (std::size_t first = 0; first < meshList.size(); first += kBatchStamps) {
        const std::size_t count = std::min<std::size_t>(kBatchStamps, meshList.size() - first);
        if (BatchingMesh(first, count)) {
            DrawMesh();
        }
    }
    meshList.clear();
}

void GorgeousGameStart::DrawTexture(Engine::RenderTexture& renderTexture, float x, float y, float size)
{
    if (BrushMaterial == nullptr) {
        return;
    }
    const float side = static_cast<float>(brushSize) * size;
    const float scaleX = static_cast<float>(kMaskSize) / static_cast<float>(std::max(Engine::Screen::Width(), 1));
    const float scaleY = static_cast<float>(kMaskSize) / static_cast<float>(std::max(Engine::Screen::Height(), 1));
    const float left = scaleX * x - side / 2.0f;
    // Turns y over by measuring from the texture's height: at height 512, a scaled y of 128 and a
    // side of 60 give a centre at 384 and a top at 354.
    const float top = static_cast<float>(renderTexture.Height()) - scaleY * y - side / 2.0f;
    auto quad = Engine::Mesh::Quad();
    Engine::RenderDevice& device = Engine::RenderDevice::Instance();
    device.SetTarget(&renderTexture, Engine::Screen::Width(), Engine::Screen::Height());
    Engine::DrawView view;
    // Pixels with y growing downward.
    view.projection = glm::ortho(0.0f, static_cast<float>(renderTexture.Width()),
                                 static_cast<float>(renderTexture.Height()), 0.0f, -1.0f, 1.0f);
    const glm::mat4 matrix =
        glm::scale(glm::translate(glm::mat4(1.0f), {left + side / 2.0f, top + side / 2.0f, 0.0f}), {side, side, 1.0f});
    Engine::DrawNow({.mesh = quad.get(), .material = BrushMaterial.get(), .matrix = matrix, .pass = 0}, view);
    device.SetTarget(nullptr, Engine::Screen::Width(), Engine::Screen::Height());
}

void GorgeousGameStart::ReleaseMask()
{
    // OnDisable and OnDestroy both come here, so a second call finds null. The null pointer also
    // tells LateUpdate to draw nothing.
    if (mBlendTexture != nullptr) {
        mBlendTexture->Release();
        mBlendTexture.reset();
    }
}

void GorgeousGameStart::OnDisable()
{
    ReleaseMask();
    mPath.clear();
    meshList.clear();
}

void GorgeousGameStart::OnDestroy()
{
    ReleaseMask();
}
