#pragma once

#include "engine/scene/component.h"

namespace Engine {

class Camera;

/// Keeps a camera's view composed for a reference shape of screen: on a screen narrower than `referenceAspect` the
/// vertical field grows so that the view stays as wide as the camera's field shows it at that shape, and nothing at
/// its sides is cut. Wider screens see the field as set. It sits beside the camera it fits.
class CameraFit : public Component {
public:
    /// Width over height that the view is composed for; 0 fits nothing.
    float referenceAspect = 0.0f;
};

/// The vertical field, in degrees, that `camera` projects with: its `fieldOfView`, grown by a `CameraFit` beside it
/// on a screen narrower than the fit's reference.
float VerticalFieldOfView(const Camera& camera);

} // namespace Engine
