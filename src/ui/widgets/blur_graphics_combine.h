#pragma once

#include "engine/base/handle.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class Graphic;
class Node;
class RenderTexture;
} // namespace Engine

/// Captures the screen graphics that lie behind an element: copies of them are drawn, off screen, by a temporary
/// canvas and camera into a texture of the reference size 1334 x 750.
class UIGraphicsCombine {
public:
    static constexpr int kCaptureWidth = 1334;
    static constexpr int kCaptureHeight = 750;

    std::vector<Engine::Handle<Engine::Graphic>> Graphicses;
    Engine::Handle<Engine::Camera> screenShotCam;
    Engine::Handle<Engine::Canvas> tempCanvas;

    /// The capture of what is drawn behind `target`; the caller owns it.
    static std::shared_ptr<Engine::RenderTexture> GrabTexture(Engine::Handle<Engine::Node> target);
    /// Adds the graphics drawn behind `node`, level by level up to the root canvas: at each ancestor the siblings
    /// before the path child, then the ancestor's own graphic when that child is not its first.
    static void ForeachBgImage(Engine::Handle<Engine::Node> node, std::vector<Engine::Handle<Engine::Graphic>>& list,
                               int stopIndex = 0);
    /// Draws copies of `Graphicses` in order, later ones over earlier ones.
    std::shared_ptr<Engine::RenderTexture> Compose();
};
