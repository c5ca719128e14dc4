#pragma once

#include <cstdint>

namespace Engine {

/// The easing curves by the ids that content stores: 0 unset (the default), 1 linear, then sine, quad, cubic,
/// quart, quint, expo, circ, elastic, back and bounce, each in, out and in-out, then four flashes.
enum class Ease : std::uint8_t {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// What `Unset` stands for.
constexpr Ease DefaultEase = Ease::OutQuad;

/// Shapes of the parametrised curves: the back's overshoot, the elastic's amplitude, or the number of flashes; the
/// elastic's period (0 picks the curve's own). Flashes with a `period` other than 0 shrink towards the end (above 0)
/// or grow (below 0), by up to the whole height at 1 or -1.
struct EaseShape {
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;
};

/// The eased fraction for `t` in [0, 1]: 0 at 0 and 1 at 1 (a flash ends at 0 after an even count); back and
/// elastic leave the range on the way. An id beyond the table eases as `DefaultEase`.
float Evaluate(Ease ease, float t, const EaseShape& shape = {});

/// An id read from content, or the default for one beyond the table.
Ease EaseFromId(int id);

} // namespace Engine
