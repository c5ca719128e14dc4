#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Beside a canvas scaler that scales with the screen size, scales by the smaller of the screen's two ratios to the
/// reference resolution instead of the scaler's match: the canvas is then never smaller than the reference in either
/// direction, so that a layout made for the reference fits whole on a screen of any shape.
class CanvasExpand : public Component {};

} // namespace Engine
