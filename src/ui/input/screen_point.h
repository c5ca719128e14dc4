#pragma once

namespace Engine {
class Camera;
} // namespace Engine

/// The camera that turns a screen point into a place on the screens' root canvas: none for an overlay canvas (or no
/// root canvas), which lies in screen pixels where no camera's ray meets it; the UI camera otherwise.
const Engine::Camera* ScreenPointCamera();
