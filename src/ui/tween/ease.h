#pragma once

#include <cstdint>

/// The eases of the game's tween engine, by the numbers that templates store. 0 (`none`) selects a tween's own curve.
enum class EaseType : std::int32_t {
    none = 0,
    easeInQuad = 1,
    easeOutQuad = 2,
    easeInOutQuad = 3,
    easeInCubic = 4,
    easeOutCubic = 5,
    easeInOutCubic = 6,
    easeInQuart = 7,
    easeOutQuart = 8,
    easeInOutQuart = 9,
    easeInQuint = 10,
    easeOutQuint = 11,
    easeInOutQuint = 12,
    easeInSine = 13,
    easeOutSine = 14,
    easeInOutSine = 15,
    easeInExpo = 16,
    easeOutExpo = 17,
    easeInOutExpo = 18,
    easeInCirc = 19,
    easeOutCirc = 20,
    easeInOutCirc = 21,
    linear = 22,
    spring = 23,
    easeInBounce = 24,
    easeOutBounce = 25,
    easeInOutBounce = 26,
    easeInBack = 27,
    easeOutBack = 28,
    easeInOutBack = 29,
    easeInElastic = 30,
    easeOutElastic = 31,
    easeInOutElastic = 32,
    punch = 33,
};

/// Loop styles declared beside the eases; the tween engine itself uses `Tweener::Style`.
enum class LoopStyle : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };

/// Easing functions normalised to a duration of 1: each takes a start, an end and the time in [0, 1]. Pure and
/// single precision. The expo eases miss their ends by 1/1024 of the span, which stored animations are tuned to.
class Ease {
public:
    /// The ease named by `type`; `none`, `linear`, `punch` and numbers outside the table interpolate linearly.
    static float EasingFromType(float start, float end, float t, EaseType type);

    static float linear(float start, float end, float value);
    /// Overshoots the end and settles back on it.
    static float spring(float start, float end, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);

    /// Angles in degrees, along the shorter arc.
    static float clerp(float start, float end, float value);
    /// A decaying oscillation around 0 of the given amplitude.
    static float punch(float amplitude, float value);
};
