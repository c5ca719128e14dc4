/*
 * Builds faceted meshes out of simple solids. Every shape computes its corners around its own
 * origin and passes them to Triangle, which places them, drops slivers and appends to the shared
 * mesh. A running face counter picks each triangle's shade, so the order of calls affects the
 * colours, and the same calls in the same order give the same mesh.
 */
#include "low_poly.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace ArtGen {

namespace {

// The standard sRGB decoding curve, for a value from 0 to 1; glTF expects vertex colours to be
// linear.
float Linear(float srgb)
{
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

// A small, fixed variation per face: brighter or darker by up to 6 %.
float Shade(std::uint32_t face)
{
    // The product wraps at 32 bits, and the shift mixes high bits into the low ten used below.
    // Face 0 gets 0.94, face 1 about 0.996.
    std::uint32_t h = face * 2654435761u;
    h ^= h >> 15;
    return 0.94f + 0.12f * static_cast<float>(h & 1023u) / 1023.0f;
}

} // namespace

// Reads 0xRRGGBB and returns it linear and opaque: a channel of 0x80 becomes about 0.216, not 0.5.
glm::vec4 Hex(std::uint32_t rgb)
{
    return {Linear(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f),
            Linear(static_cast<float>((rgb >> 8) & 0xFF) / 255.0f), Linear(static_cast<float>(rgb & 0xFF) / 255.0f),
            1.0f};
}

void LowPoly::Triangle(const Place& at, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color)
{
    a = at.centre + at.turn * a;
    b = at.centre + at.turn * b;
    c = at.centre + at.turn * c;
    const glm::vec3 cross = glm::cross(b - a, c - a);
    // Corners that coincide or lie in a line have no normal, and normalising a zero vector would
    // give NaN. The shapes below rely on this to lose collapsed faces; a dropped one doesn't
    // advance the face counter.
    if (glm::dot(cross, cross) < 1e-12f) {
        return;
    }
    const glm::vec3 normal = glm::normalize(cross);
    const float shade = Shade(mFace++);
    const glm::vec4 shaded(glm::vec3(color) * shade, color.w);
    const auto base = static_cast<std::uint32_t>(mMesh.vertices.size());
    // Corners are never shared between triangles, as each needs its own face's normal and shade.
    // The default weights tie them wholly to the one joint, whose index must fit in a byte.
    for (const glm::vec3& p : {a, b, c}) {
        Vertex v;
        v.position = p;
        v.normal = normal;
        v.color = shaded;
        v.joints = {static_cast<std::uint8_t>(at.joint), 0, 0, 0};
        mMesh.vertices.push_back(v);
    }
    mMesh.indices.insert(mMesh.indices.end(), {base, base + 1, base + 2});
}

void LowPoly::Box(const Place& at, glm::vec3 size, glm::vec4 color)
{
    Taper(at, {size.x, size.z}, {size.x, size.z}, size.y, color);
}

// Centred on its origin, with x and z extents for each end. Corners 0 to 3 are the bottom ring,
// and corner i + 4 lies above corner i. A top of zero size gives a pyramid: 6 of the 12 triangles
// collapse and are dropped.
void LowPoly::Taper(const Place& at, glm::vec2 bottom, glm::vec2 top, float height, glm::vec4 color)
{
    const float h = height * 0.5f;
    const std::array<glm::vec3, 8> p{
        glm::vec3(-bottom.x * 0.5f, -h, -bottom.y * 0.5f), glm::vec3(bottom.x * 0.5f, -h, -bottom.y * 0.5f),
        glm::vec3(bottom.x * 0.5f, -h, bottom.y * 0.5f),   glm::vec3(-bottom.x * 0.5f, -h, bottom.y * 0.5f),
        glm::vec3(-top.x * 0.5f, h, -top.y * 0.5f),        glm::vec3(top.x * 0.5f, h, -top.y * 0.5f),
        glm::vec3(top.x * 0.5f, h, top.y * 0.5f),          glm::vec3(-top.x * 0.5f, h, top.y * 0.5f)};
    // Each face counter-clockwise seen from outside.
    const std::array<std::array<int, 4>, 6> faces{
        {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}}};
    for (const auto& f : faces) {
        Triangle(at, p[f[0]], p[f[1]], p[f[2]], color);
        Triangle(at, p[f[0]], p[f[2]], p[f[3]], color);
    }
}

void LowPoly::Prism(const Place& at, float bottomRadius, float topRadius, float height, int sides, glm::vec4 color)
{
    const float h = height * 0.5f;
    const glm::vec3 bottomCentre(0.0f, -h, 0.0f);
    const glm::vec3 topCentre(0.0f, h, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec3 b0(std::cos(a0) * bottomRadius, -h, std::sin(a0) * bottomRadius);
        const glm::vec3 b1(std::cos(a1) * bottomRadius, -h, std::sin(a1) * bottomRadius);
        const glm::vec3 t0(std::cos(a0) * topRadius, h, std::sin(a0) * topRadius);
        const glm::vec3 t1(std::cos(a1) * topRadius, h, std::sin(a1) * topRadius);
        Triangle(at, b0, t1, b1, color);
        // A top radius of zero makes a cone, whose second side triangle and cap would be empty.
        // Six sides give 24 triangles as a prism and 12 as a cone.
        if (topRadius > 0.0f) {
            Triangle(at, b0, t0, t1, color);
            Triangle(at, topCentre, t1, t0, color);
        }
        Triangle(at, bottomCentre, b0, b1, color);
    }
}

void LowPoly::Gem(const Place& at, glm::vec3 radii, glm::vec4 color)
{
    // The golden ratio, which places the twelve corners of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::array<glm::vec3, 12> v{glm::vec3(-1, t, 0), glm::vec3(1, t, 0), glm::vec3(-1, -t, 0), glm::vec3(1, -t, 0),
                                glm::vec3(0, -1, t), glm::vec3(0, 1, t), glm::vec3(0, -1, -t), glm::vec3(0, 1, -t),
                                glm::vec3(t, 0, -1), glm::vec3(t, 0, 1), glm::vec3(-t, 0, -1), glm::vec3(-t, 0, 1)};
    for (glm::vec3& p : v) {
        // Normalising first puts the corners on a unit sphere, so radii are true half-extents of
        // the surrounding ellipsoid. The first corner becomes about (-0.526, 0.851, 0) before
        // scaling.
        p = glm::normalize(p) * radii;
    }
    const std::array<std::array<int, 3>, 20> faces{{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                    {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                    {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                    {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}}};
    for (const auto& f : faces) {
        Triangle(at, v[f[0]], v[f[1]], v[f[2]], color);
    }
}

} // namespace ArtGen
