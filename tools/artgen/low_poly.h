#pragma once

#include "glb_writer.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace ArtGen {

/// An sRGB colour from its hexadecimal code, as designers write them.
glm::vec4 Hex(std::uint32_t rgb);

/// Where a part sits: its centre, its turn about that centre, and the joint that carries it.
struct Place {
    glm::vec3 centre{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    int joint = 0;
};

/// Builds flat-shaded low-poly meshes from simple solids. Each face gets its own corners (so it shades flat) and a
/// slightly varied shade of its part's colour, which reads as hand-made facets.
class LowPoly {
public:
    /// A box of `size` (full edges).
    void Box(const Place& at, glm::vec3 size, glm::vec4 color);
    /// A box whose top face is `topScale` times its bottom (x and z), `height` tall, centred on `at`.
    void Taper(const Place& at, glm::vec2 bottom, glm::vec2 top, float height, glm::vec4 color);
    /// A prism of `sides` sides (a cone when `topRadius` is 0), centred on `at`, standing along y.
    void Prism(const Place& at, float bottomRadius, float topRadius, float height, int sides, glm::vec4 color);
    /// An icosahedron scaled by `radii`.
    void Gem(const Place& at, glm::vec3 radii, glm::vec4 color);

    /// One face (counter-clockwise seen from its front).
    void Triangle(const Place& at, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);

    MeshData Take() { return std::move(mMesh); }

private:
    MeshData mMesh;
    std::uint32_t mFace = 0;
};

} // namespace ArtGen
