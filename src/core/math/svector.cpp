/*
 * Converts between corner points and the stored centre and full size, halving in single precision
 * in both directions.
 */
#include "core/math/svector.h"

SBounds SBounds::FromMinMax(const glm::vec3& min, const glm::vec3& max)
{
    const glm::vec3 extents = (max - min) * 0.5f;
    return {min + extents, extents * 2.0f};
}

glm::vec3 SBounds::Min() const
{
    return glm::vec3(center) - glm::vec3(size) * 0.5f;
}

glm::vec3 SBounds::Max() const
{
    return glm::vec3(center) + glm::vec3(size) * 0.5f;
}
