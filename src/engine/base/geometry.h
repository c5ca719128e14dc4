#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

/// A rectangle: the lower-left corner and the size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }

    glm::vec2 Max() const { return {x + width, y + height}; }

    glm::vec2 Size() const { return {width, height}; }

    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Edges included.
    bool Contains(const glm::vec2& point) const
    {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// An axis-aligned box: its centre and its full size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, max - min}; }

    glm::vec3 Extents() const { return size * 0.5f; }

    glm::vec3 Min() const { return center - Extents(); }

    glm::vec3 Max() const { return center + Extents(); }

    bool Contains(const glm::vec3& point) const
    {
        return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
    }

    /// Grows the box to hold the point.
    void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace Engine
