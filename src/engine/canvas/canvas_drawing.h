#pragma once

#include "engine/render/renderer.h"

#include <memory>

namespace Engine {

class Texture;
class UiTexture;

/// Hands the batches of the canvases under a camera canvas to the cameras that see its layer, so that they sort
/// with the 3D and particle renderers by sorting order. The canvas adds it to its node in camera mode.
class CanvasRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;

    std::shared_ptr<Mesh> DrawnMesh() const override { return nullptr; }
};

/// Draws the overlay canvases over the screen, after the cameras: each canvas's batches in the order of the
/// canvases' sorting orders. With no GL context nothing is drawn, but the meshes and materials are kept up to
/// date all the same.
void DrawOverlayCanvases();

/// The renderer's texture for UI pixels: made on first use and again when the pixels changed.
std::shared_ptr<Texture> GpuTextureOf(const std::shared_ptr<const UiTexture>& texture);

} // namespace Engine
