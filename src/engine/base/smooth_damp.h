#pragma once

namespace Engine {

/// A critically damped spring from `current` towards `target` that takes about `smoothTime` seconds; `velocity`
/// carries the spring's speed from one call to the next. It never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Engine
