#pragma once

#include "engine/base/geometry.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

/// Plain float records that cut-scene track data stores, field by field, in place of the engine's vectors and boxes.
struct SVector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr SVector2() = default;

    constexpr SVector2(float _x, float _y) : x(_x), y(_y) {}

    constexpr SVector2(const glm::vec2& v) : x(v.x), y(v.y) {}

    constexpr operator glm::vec2() const { return {x, y}; }

    bool operator==(const SVector2&) const = default;
};

struct SVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr SVector3() = default;

    constexpr SVector3(float _x, float _y, float _z) : x(_x), y(_y), z(_z) {}

    constexpr SVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}

    constexpr operator glm::vec3() const { return {x, y, z}; }

    bool operator==(const SVector3&) const = default;
};

/// An axis-aligned box as its centre and its full size.
struct SBounds {
    SVector3 center;
    SVector3 size;

    constexpr SBounds() = default;

    constexpr SBounds(SVector3 c, SVector3 s) : center(c), size(s) {}

    constexpr SBounds(const Engine::Bounds& bounds) : center(bounds.center), size(bounds.size) {}

    constexpr operator Engine::Bounds() const { return {glm::vec3(center), glm::vec3(size)}; }

    /// The box spanning `min` to `max`: its centre and twice its half-extents.
    static SBounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 Min() const;
    glm::vec3 Max() const;

    bool operator==(const SBounds&) const = default;
};
