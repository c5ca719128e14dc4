#pragma once

#include <memory>

namespace Engine {

class Texture;
class UiTexture;

/// Draws the overlay canvases over the screen, after the cameras: each canvas's batches in the order of the
/// canvases' sorting orders. With no GL context nothing is drawn, but the meshes and materials are kept up to
/// date all the same.
void DrawOverlayCanvases();

/// The renderer's texture for UI pixels: made on first use and again when the pixels changed.
std::shared_ptr<Texture> GpuTextureOf(const std::shared_ptr<const UiTexture>& texture);

} // namespace Engine
