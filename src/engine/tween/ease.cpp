/*
 * Maps a fraction of time to an eased fraction. Most families are written once as an "in" curve,
 * and Evaluate derives the other two forms from it with Out and InOut. The flashes instead repeat
 * a shape over several rising and falling halves. Everything here is stateless, and the
 * parametrised curves take their numbers from EaseShape.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float HalfPi = Pi * 0.5f;
constexpr float BackInOutFactor = 1.525f;
constexpr float ElasticPeriod = 0.3f;
constexpr float ElasticInOutPeriod = 0.45f;

float OutBounce(float t)
{
    // Four parabolas share this scale, which is `Width` squared, so each meets its neighbour at
    // height 1. The first, for example, ends at t = 1 / 2.75, where 7.5625 * t * t = 1; the second
    // dips to 0.75 in its middle and is back at 1 by 2 / 2.75.
    constexpr float Scale = 7.5625f;
    constexpr float Width = 2.75f;
    if (t < 1.0f / Width) {
        return Scale * t * t;
    }
    if (t < 2.0f / Width) {
        t -= 1.5f / Width;
        return Scale * t * t + 0.75f;
    }
    if (t < 2.5f / Width) {
        t -= 2.25f / Width;
        return Scale * t * t + 0.9375f;
    }
    t -= 2.625f / Width;
    return Scale * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period)
{
    // The formula leaves a small remainder at 0, so both ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    // An amplitude below 1 would put 1 / a outside the domain of asin.
    const float a = std::max(amplitude, 1.0f);
    // The phase shift makes the wave arrive at exactly 1 when `u` is 0. With an amplitude of 1 it
    // is a quarter of the period.
    const float shift = period / (2.0f * Pi) * std::asin(1.0f / a);
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - shift) * (2.0f * Pi) / period));
}

float InPower(float t, int power)
{
    float result = 1.0f;
    for (int i = 0; i < power; ++i) {
        result *= t;
    }
    return result;
}

/// Out and in-out forms of an in curve.
template <typename In>
float Out(In in, float t)
{
    // Runs the curve backwards and upside down: quad at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - in(1.0f - t);
}

template <typename In>
float InOut(In in, float t)
{
    // Each half plays the curve at double speed and half height, the second one mirrored. Quad
    // gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

/// A triangle wave of `count` half-flashes from 0 to 1 and back; each half is shaped by `shape`, and a period
/// scales the height along the way.
template <typename Shape>
float FlashCurve(float t, const EaseShape& ease, Shape shape)
{
    // The default shape value 1.70158 rounds to 2, one rise and one fall; the count is at least 1.
    const int count = std::max(1, static_cast<int>(std::lround(ease.overshootOrAmplitude)));
    const float phase = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count);
    // At t = 1 the phase equals `count`, so the index is held to the last half and `within`
    // becomes 1. With 3 halves and t = 0.4 the phase is 1.2, which is half 1, a falling one, at
    // height 0.8.
    const int half = std::min(static_cast<int>(phase), count - 1);
    const float within = phase - static_cast<float>(half);
    const float rising = half % 2 == 0 ? within : 1.0f - within;
    const float decay = std::clamp(ease.period, -1.0f, 1.0f);
    // A decay of 0.5 takes the height from 1 down to 0.5, and -0.5 takes it from 0.5 up to 1.
    const float height = decay >= 0.0f ? 1.0f - decay * t : 1.0f + decay * (1.0f - t);
    return shape(rising) * height;
}

} // namespace

Ease EaseFromId(int id)
{
    // Relies on `InOutFlash` being the last enumerator. An id of 0 stays `Unset`, which Evaluate
    // resolves later.
    return id >= 0 && id <= static_cast<int>(Ease::InOutFlash) ? static_cast<Ease>(id) : DefaultEase;
}

float Evaluate(Ease ease, float t, const EaseShape& shape)
{
    const float s = shape.overshootOrAmplitude;
    const auto quad = [](float x) { return x * x; };
    const auto cubic = [](float x) { return InPower(x, 3); };
    const auto quart = [](float x) { return InPower(x, 4); };
    const auto quint = [](float x) { return InPower(x, 5); };
    const auto sine = [](float x) { return 1.0f - std::cos(x * HalfPi); };
    // The power alone would give about 0.001 at 0, so the start is pinned to 0.
    const auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
    // The max keeps the root real when `x` goes slightly past 1.
    const auto circ = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    // Dips below 0 before rising: with the default overshoot, x = 0.5 gives about -0.088.
    const auto back = [s](float x) { return x * x * ((s + 1.0f) * x - s); };
    const auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    const float period = shape.period;
    switch (ease) {
    case Ease::Unset:
        // Recurses once only, as long as `DefaultEase` is not itself `Unset`.
        return Evaluate(DefaultEase, t, shape);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return sine(t);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return quad(t);
    case Ease::OutQuad:
        return Out(quad, t);
    case Ease::InOutQuad:
        return InOut(quad, t);
    case Ease::InCubic:
        return cubic(t);
    case Ease::OutCubic:
        return Out(cubic, t);
    case Ease::InOutCubic:
        return InOut(cubic, t);
    case Ease::InQuart:
        return quart(t);
    case Ease::OutQuart:
        return Out(quart, t);
    case Ease::InOutQuart:
        return InOut(quart, t);
    case Ease::InQuint:
        return quint(t);
    case Ease::OutQuint:
        return Out(quint, t);
    case Ease::InOutQuint:
        return InOut(quint, t);
    case Ease::InExpo:
        return expo(t);
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : Out(expo, t);
    case Ease::InOutExpo:
        return t <= 0.0f || t >= 1.0f ? std::clamp(t, 0.0f, 1.0f) : InOut(expo, t);
    case Ease::InCirc:
        return circ(t);
    case Ease::OutCirc:
        return Out(circ, t);
    case Ease::InOutCirc:
        return InOut(circ, t);
    case Ease::InElastic:
        return InElastic(t, s, period > 0.0f ? period : ElasticPeriod);
    case Ease::OutElastic:
        return 1.0f - InElastic(1.0f - t, s, period > 0.0f ? period : ElasticPeriod);
    case Ease::InOutElastic: {
        const float p = period > 0.0f ? period : ElasticInOutPeriod;
        return InOut([&](float x) { return InElastic(x, s, p); }, t);
    }
    case Ease::InBack:
        return back(t);
    case Ease::OutBack:
        return Out(back, t);
    case Ease::InOutBack: {
        // Each half has only half the height, so the overshoot is widened to stay visible.
        const float wide = s * BackInOutFactor;
        return InOut([wide](float x) { return x * x * ((wide + 1.0f) * x - wide); }, t);
    }
    case Ease::InBounce:
        return bounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(bounce, t);
    case Ease::Flash:
        return FlashCurve(t, shape, [](float x) { return x; });
    case Ease::InFlash:
        return FlashCurve(t, shape, quad);
    case Ease::OutFlash:
        return FlashCurve(t, shape, [&](float x) { return Out(quad, x); });
    case Ease::InOutFlash:
        return FlashCurve(t, shape, [&](float x) { return InOut(quad, x); });
    }
    // Reached by values that match no enumerator, such as an unchecked cast.
    return Evaluate(DefaultEase, t, shape);
}

} // namespace Engine
