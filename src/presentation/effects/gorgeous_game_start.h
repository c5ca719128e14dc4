#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Material;
class Mesh;
class RawImage;
class RenderTexture;
class Texture;
} // namespace Engine

/// The start screen's ink-brush reveal: brush points in screen pixels each stamp a square into a 512 x 512 mask
/// every frame, growing with their age, and the full-screen image blends the coloured picture over the grey one by
/// that mask. All stamps of a frame go in one batched draw (several for more than 500 points), without allocating.
class GorgeousGameStart final : public Engine::Component {
public:
    static constexpr int kMaskSize = 512;
    /// Stamps one batch holds: its arrays have room for 2000 vertices and 3000 indices.
    static constexpr int kBatchStamps = 500;

    struct BrushData {
        glm::vec3 Pos{0.0f};
        float Size = 1.0f;
        float Speed = 1.0f;
    };

    std::shared_ptr<Engine::Texture> GrayTexture;
    std::shared_ptr<Engine::Texture> brushTexture;
    std::int32_t brushSize = 60;
    std::shared_ptr<Engine::Material> BrushMaterial;
    /// Global factor of the growth; the hot-fix module may change it.
    float OverrideSpeed = 1.0f;
    Engine::Handle<Engine::RawImage> FullRawImage;

    /// A new point at `position` (screen pixels) growing at `speed`.
    void AddNewBrush(const glm::vec3& position, float speed);
    /// Stamps the brush texture straight into a render texture, y counted downwards.
    void DrawTexture(Engine::RenderTexture& renderTexture, float x, float y, float size);

    const std::shared_ptr<Engine::RenderTexture>& BlendTexture() const { return mBlendTexture; }

    const std::vector<BrushData>& Path() const { return mPath; }

    /// Draw calls of the last frame's batches.
    int LastDrawCalls() const { return mLastDrawCalls; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Stamp {
        float xMin, yMin, xMax, yMax;
    };

    void ClearTexture();
    /// Every point stamps once and grows by its age.
    void UpdateBlendTexture();
    void AddDrawDC(float x, float y, float size);
    /// Fills the batch mesh with stamps [first, first + count); false when there is nothing to draw.
    bool BatchingMesh(std::size_t first, std::size_t count);
    void DrawMesh();
    void ReleaseMask();

    std::vector<BrushData> mPath;
    std::vector<Stamp> meshList;
    std::shared_ptr<Engine::RenderTexture> mBlendTexture;
    std::shared_ptr<Engine::Mesh> mBatchMesh;
    int mLastDrawCalls = 0;
};
