/*
 * Computes eased values between a start and an end from a normalised time, without keeping any
 * state. EasingFromType turns a stored ease number into a call of the matching function. The quad
 * to sine, circ, bounce, back and elastic eases take their curve from the engine and go through
 * Scaled, while linear, spring, the expo eases, clerp and punch are worked out here. Of those
 * worked out here, only linear and spring clamp the time, so callers of the others must keep it in
 * [0, 1] themselves.
 */
#include "ui/tween/ease.h"

#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Pi = 3.14159265358979f;
// Length of one swing as a fraction of the duration. The elastic eases and punch share it, so a
// change alters both; punch makes 1 / 0.3, about 3.3, swings in its run.
constexpr float ElasticPeriod = 0.3f;

// The engine's curves run from 0 to 1; these eases share their shapes and scale them onto start and end.
float Scaled(Engine::Ease ease, float start, float end, float value, Engine::EaseShape shape = {})
{
    // The factor is not clamped, so a curve that leaves [0, 1] carries the result past start or
    // end. With start 10 and end 20, a factor of 0.25 gives 12.5 and one of 1.1 gives 21.
    return start + (end - start) * Engine::Evaluate(ease, value, shape);
}

// Elastic eases here have an amplitude of exactly the span and one period for all three forms.
constexpr Engine::EaseShape Elastic{1.0f, ElasticPeriod};

} // namespace

float Ease::EasingFromType(float start, float end, float t, EaseType type)
{
    // There is no default label: a number outside the table matches nothing and reaches the linear
    // return below, as do the three names that break.
    switch (type) {
    case EaseType::easeInQuad:
        return easeInQuad(start, end, t);
    case EaseType::easeOutQuad:
        return easeOutQuad(start, end, t);
    case EaseType::easeInOutQuad:
        return easeInOutQuad(start, end, t);
    case EaseType::easeInCubic:
        return easeInCubic(start, end, t);
    case EaseType::easeOutCubic:
        return easeOutCubic(start, end, t);
    case EaseType::easeInOutCubic:
        return easeInOutCubic(start, end, t);
    case EaseType::easeInQuart:
        return easeInQuart(start, end, t);
    case EaseType::easeOutQuart:
        return easeOutQuart(start, end, t);
    case EaseType::easeInOutQuart:
        return easeInOutQuart(start, end, t);
    case EaseType::easeInQuint:
        return easeInQuint(start, end, t);
    case EaseType::easeOutQuint:
        return easeOutQuint(start, end, t);
    case EaseType::easeInOutQuint:
        return easeInOutQuint(start, end, t);
    case EaseType::easeInSine:
        return easeInSine(start, end, t);
    case EaseType::easeOutSine:
        return easeOutSine(start, end, t);
    case EaseType::easeInOutSine:
        return easeInOutSine(start, end, t);
    case EaseType::easeInExpo:
        return easeInExpo(start, end, t);
    case EaseType::easeOutExpo:
        return easeOutExpo(start, end, t);
    case EaseType::easeInOutExpo:
        return easeInOutExpo(start, end, t);
    case EaseType::easeInCirc:
        return easeInCirc(start, end, t);
    case EaseType::easeOutCirc:
        return easeOutCirc(start, end, t);
    case EaseType::easeInOutCirc:
        return easeInOutCirc(start, end, t);
    case EaseType::spring:
        return spring(start, end, t);
    case EaseType::easeInBounce:
        return easeInBounce(start, end, t);
    case EaseType::easeOutBounce:
        return easeOutBounce(start, end, t);
    case EaseType::easeInOutBounce:
        return easeInOutBounce(start, end, t);
    case EaseType::easeInBack:
        return easeInBack(start, end, t);
    case EaseType::easeOutBack:
        return easeOutBack(start, end, t);
    case EaseType::easeInOutBack:
        return easeInOutBack(start, end, t);
    case EaseType::easeInElastic:
        return easeInElastic(start, end, t);
    case EaseType::easeOutElastic:
        return easeOutElastic(start, end, t);
    case EaseType::easeInOutElastic:
        return easeInOutElastic(start, end, t);
    case EaseType::none:
    case EaseType::linear:
    case EaseType::punch: // content names it, but it has always eased linearly
        break;
    }
    return linear(start, end, t);
}

float Ease::linear(float start, float end, float value)
{
    // A time past the end holds at the end value, and a negative one at the start.
    return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

float Ease::spring(float start, float end, float value)
{
    // The clamp also protects the power below: a time above 1 would make rest negative, and a
    // negative base with the exponent 2.2 gives NaN.
    const float t = std::clamp(value, 0.0f, 1.0f);
    const float rest = 1.0f - t;
    // A sine whose frequency rises with t is damped by the shrinking rest and added to t. At t = 0
    // the factor is 0 and at t = 1 it is 1, so both ends are met. At t = 0.5 it is about (0.157 +
    // 0.5) * 1.6 = 1.05, already past the end.
    const float f = (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1.0f + 1.2f * rest);
    return start + (end - start) * f;
}

float Ease::easeInQuad(float start, float end, float value)
{
    return Scaled(Engine::Ease::InQuad, start, end, value);
}

float Ease::easeOutQuad(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutQuad, start, end, value);
}

float Ease::easeInOutQuad(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutQuad, start, end, value);
}

float Ease::easeInCubic(float start, float end, float value)
{
    return Scaled(Engine::Ease::InCubic, start, end, value);
}

float Ease::easeOutCubic(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutCubic, start, end, value);
}

float Ease::easeInOutCubic(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutCubic, start, end, value);
}

float Ease::easeInQuart(float start, float end, float value)
{
    return Scaled(Engine::Ease::InQuart, start, end, value);
}

float Ease::easeOutQuart(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutQuart, start, end, value);
}

float Ease::easeInOutQuart(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutQuart, start, end, value);
}

float Ease::easeInQuint(float start, float end, float value)
{
    return Scaled(Engine::Ease::InQuint, start, end, value);
}

float Ease::easeOutQuint(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutQuint, start, end, value);
}

float Ease::easeInOutQuint(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutQuint, start, end, value);
}

float Ease::easeInSine(float start, float end, float value)
{
    return Scaled(Engine::Ease::InSine, start, end, value);
}

float Ease::easeOutSine(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutSine, start, end, value);
}

float Ease::easeInOutSine(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutSine, start, end, value);
}

// The expo eases keep no special cases at their ends.
float Ease::easeInExpo(float start, float end, float value)
{
    // Ends on end, but at value 0 stands 2^-10 of the span away from start: from 0 to 1024 it
    // begins at 1. Nothing limits it above 1, where it keeps doubling for each further 0.1.
    return (end - start) * std::pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float Ease::easeOutExpo(float start, float end, float value)
{
    // The mirror of easeInExpo: it begins on start and at value 1 stops 2^-10 of the span short of
    // end.
    return (end - start) * (1.0f - std::pow(2.0f, -10.0f * value)) + start;
}

float Ease::easeInOutExpo(float start, float end, float value)
{
    const float c = end - start;
    const float u = value * 2.0f;
    // The two halves meet at u = 1, where both formulas give half the span, so the motion has no
    // jump there. Being scaled by 0.5, each half misses its outer end by 1/2048 of the span.
    if (u < 1.0f) {
        return c * 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f)) + start;
    }
    return c * 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) + start;
}

float Ease::easeInCirc(float start, float end, float value)
{
    return Scaled(Engine::Ease::InCirc, start, end, value);
}

float Ease::easeOutCirc(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutCirc, start, end, value);
}

float Ease::easeInOutCirc(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutCirc, start, end, value);
}

float Ease::easeInBounce(float start, float end, float value)
{
    return Scaled(Engine::Ease::InBounce, start, end, value);
}

float Ease::easeOutBounce(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutBounce, start, end, value);
}

float Ease::easeInOutBounce(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutBounce, start, end, value);
}

float Ease::easeInBack(float start, float end, float value)
{
    // Back curves swing outside [0, 1], so the result can pass start; callers must not rely on it
    // staying between the two values.
    return Scaled(Engine::Ease::InBack, start, end, value);
}

float Ease::easeOutBack(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutBack, start, end, value);
}

float Ease::easeInOutBack(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutBack, start, end, value);
}

float Ease::easeInElastic(float start, float end, float value)
{
    // Elastic is passed explicitly, because the default shape of Scaled would leave amplitude and
    // period to the engine.
    return Scaled(Engine::Ease::InElastic, start, end, value, Elastic);
}

float Ease::easeOutElastic(float start, float end, float value)
{
    return Scaled(Engine::Ease::OutElastic, start, end, value, Elastic);
}

float Ease::easeInOutElastic(float start, float end, float value)
{
    return Scaled(Engine::Ease::InOutElastic, start, end, value, Elastic);
}

float Ease::clerp(float start, float end, float value)
{
    const float difference = end - start;
    // Past half a turn the other way round is shorter. From 350 to 10 the difference is -340, so
    // the angle climbs by 20 and finishes at 370: the result is not wrapped back into one turn.
    if (difference < -180.0f) {
        return start + (360.0f - start + end) * value;
    }
    // The opposite case: from 10 to 350 the angle falls by 20 and finishes at -10. A difference of
    // exactly 180 either way takes the direct path below.
    if (difference > 180.0f) {
        return start - (360.0f - end + start) * value;
    }
    return start + difference * value;
}

float Ease::punch(float amplitude, float value)
{
    // At value 1 the formula would still leave a small remainder, about 0.0008 of the amplitude,
    // so the ends are set to 0 exactly.
    if (value == 0.0f || value == 1.0f) {
        return 0.0f;
    }
    // The decay is already at work by the first quarter swing, so the full amplitude is not
    // reached: with amplitude 10, value 0.075 gives about 5.9.
    return amplitude * std::pow(2.0f, -10.0f * value) * std::sin(value * (2.0f * Pi) / ElasticPeriod);
}
