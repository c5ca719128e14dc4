#pragma once

#include <glm/vec3.hpp>

/// The random spread of a hit effect's offset and rotation, shared by bullets and emitters. Presentation only: the
/// draws come from the presentation random source and never feed back into the battle.
namespace HitEffectSpread {

/// A draw in [a, b] when a < b; otherwise `a`, and nothing is drawn, so that an unset range leaves the sequence as
/// it was.
float Between(float a, float b);

/// One such draw per axis, x first, each in a statement of its own.
glm::vec3 BetweenPerAxis(const glm::vec3& low, const glm::vec3& high);

} // namespace HitEffectSpread
