/*
 * Turns low and high bounds into random values; the per-axis form uses separate statements because
 * the evaluation order of function arguments is unspecified.
 */
#include "emitter/hit_effect_spread.h"

#include "engine/base/random.h"

namespace HitEffectSpread {

float Between(float a, float b)
{
    return a < b ? Engine::Random::Main().Range(a, b) : a;
}

glm::vec3 BetweenPerAxis(const glm::vec3& low, const glm::vec3& high)
{
    glm::vec3 value;
    value.x = Between(low.x, high.x);
    value.y = Between(low.y, high.y);
    value.z = Between(low.z, high.z);
    return value;
}

} // namespace HitEffectSpread
