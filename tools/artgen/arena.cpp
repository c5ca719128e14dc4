/*
 * Builds the arena as one flat-coloured mesh: ground, stone floor, pillars, trees, rocks and
 * mountains are appended in turn to a shared `LowPoly`, which ends up in a model with a single
 * node. Random choices come from one `Scatter` with a fixed seed, passed by reference, so every
 * draw moves the sequence on for whatever is built later. Adding, removing or skipping a draw
 * early on therefore rearranges the scenery after it.
 */
#include "arena.h"

#include "low_poly.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ArtGen {

namespace {

/// A small fixed sequence of numbers in [0, 1), so that the arena is the same on every build.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : mState(seed) {}

    float Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The odd increment
        // and a multiplier one above a multiple of 4 make it visit all 2^32 states before
        // repeating.
        mState = mState * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result is
        // 16777215 / 16777216 and never rounds up to 1. The dropped low bits are also the least
        // random ones of such a generator.
        return static_cast<float>(mState >> 8) / 16777216.0f;
    }

    float Between(float low, float high) { return low + (high - low) * Next(); }

private:
    std::uint32_t mState;
};

void Ground(LowPoly& mesh, Scatter& scatter)
{
    // The grid spans 36 * 4 = 144 units, from -72 to 72 on both axes, and needs 37 heights a side
    // because cells share their corners.
    constexpr int Cells = 36;
    constexpr float Size = 4.0f;
    constexpr float Half = Cells * Size * 0.5f;
    float height[Cells + 1][Cells + 1];
    for (int z = 0; z <= Cells; ++z) {
        for (int x = 0; x <= Cells; ++x) {
            const float px = x * Size - Half;
            const float pz = z * Size - Half;
            const float distance = std::sqrt(px * px + pz * pz);
            // Flat near the arena, rolling further out.
            const float roll = std::clamp((distance - 14.0f) / 30.0f, 0.0f, 1.0f);
            // A number is drawn even where `roll` is 0 and the height stays at -0.32. At distance
            // 29 `roll` is 0.5, giving -0.12 to 0.43; from 44 outwards it is 1, giving 0.68 to
            // 1.78.
            height[z][x] = -0.32f + roll * (scatter.Between(-0.2f, 0.9f) + 1.2f * roll);
        }
    }
    const glm::vec4 grass = Hex(0x6DA84E);
    const glm::vec4 meadow = Hex(0x86B95A);
    const glm::vec4 path = Hex(0xB9A77C);
    for (int z = 0; z < Cells; ++z) {
        for (int x = 0; x < Cells; ++x) {
            const glm::vec3 a(x * Size - Half, height[z][x], z * Size - Half);
            const glm::vec3 b((x + 1) * Size - Half, height[z][x + 1], z * Size - Half);
            const glm::vec3 c((x + 1) * Size - Half, height[z + 1][x + 1], (z + 1) * Size - Half);
            const glm::vec3 d(x * Size - Half, height[z + 1][x], (z + 1) * Size - Half);
            const glm::vec3 centre = (a + c) * 0.5f;
            // Cell centres lie at ..., -6, -2, 2, 6, ..., so the test on x picks two columns,
            // covering x from -4 to 4, and the test on z starts the path at 8 units from the
            // middle, under the floor's rim.
            const bool onPath = std::abs(centre.x) < 2.5f && std::abs(centre.z) > 8.0f;
            // Path cells draw no number, so changing the path's size also changes the scatter that
            // follows.
            const glm::vec4 color = onPath ? path : (scatter.Next() < 0.35f ? meadow : grass);
            // Both triangles share the diagonal from a to c and wind so that their normals point
            // up; swapping two corners would turn the face downwards.
            mesh.Triangle({}, a, c, b, color);
            mesh.Triangle({}, a, d, c, color);
        }
    }
}

void Floor(LowPoly& mesh)
{
    // Each ring's top lies a centimetre above the one beneath it: coplanar tops would fight in the depth buffer and
    // draw as stripes.
    mesh.Prism({{0, -0.2f, 0}}, 10.0f, 9.6f, 0.4f, 12, Hex(0x8F887C));
    mesh.Prism({{0, -0.01f, 0}}, 9.2f, 9.2f, 0.04f, 12, Hex(0xB3AB9C));
    mesh.Prism({{0, 0.0f, 0}}, 5.2f, 5.2f, 0.04f, 12, Hex(0xC8BFAE));
    mesh.Prism({{0, 0.01f, 0}}, 1.6f, 1.6f, 0.04f, 6, Hex(0x9C7F5A));
    // Steps where the path meets the floor.
    for (const float side : {-1.0f, 1.0f}) {
        // The step's top is at -0.28 + 0.08 = -0.2, between the ground at -0.32 and the floor's
        // top, and it reaches from 9.7 to 10.9 units out, tucked partly under the rim.
        mesh.Box({{0, -0.28f, side * 10.3f}}, {4.6f, 0.16f, 1.2f}, Hex(0x9A9386));
    }
}

// Stacks the parts upwards from `at`, the foot of the pillar: a base 0.4 high, then the shaft,
// then a capital whose underside meets the shaft's top at 0.4 + height.
void Pillar(LowPoly& mesh, glm::vec3 at, float height, bool banner, std::uint32_t bannerColor)
{
    const glm::vec4 stone = Hex(0xC9C2B2);
    mesh.Box({at + glm::vec3(0, 0.2f, 0)}, {1.3f, 0.4f, 1.3f}, Hex(0xA8A192));
    mesh.Prism({at + glm::vec3(0, 0.4f + height * 0.5f, 0)}, 0.48f, 0.42f, height, 8, stone);
    // The height alone tells a whole pillar from a broken one: 4.2 gets a capital, 1.8 gets a
    // fallen chunk beside its base.
    if (height > 3.0f) {
        mesh.Box({at + glm::vec3(0, 0.55f + height, 0)}, {1.2f, 0.3f, 1.2f}, Hex(0xB6AE9E));
    } else {
        mesh.Gem({at + glm::vec3(0.9f, 0.25f, 0.4f)}, {0.45f, 0.3f, 0.4f}, stone);
    }
    if (banner) {
        // Half a unit towards the arena's centre, just past the shaft's radius of 0.48, so the
        // cloth hangs in front of the stone. `at` must not lie on the vertical axis, where there
        // is no direction to normalize.
        const glm::vec3 toward = -glm::normalize(glm::vec3(at.x, 0, at.z)) * 0.5f;
        mesh.Box({at + toward + glm::vec3(0, 0.4f + height * 0.62f, 0)}, {0.9f, 1.8f, 0.06f}, Hex(bannerColor));
        mesh.Box({at + toward + glm::vec3(0, 0.4f + height * 0.62f - 0.95f, 0)}, {0.9f, 0.12f, 0.07f}, Hex(0xE6C35C));
    }
}

void Tree(LowPoly& mesh, glm::vec3 at, float size, bool round)
{
    mesh.Prism({at + glm::vec3(0, 0.8f * size, 0)}, 0.22f * size, 0.16f * size, 1.6f * size, 6, Hex(0x7A5230));
    if (round) {
        mesh.Gem({at + glm::vec3(0, 2.3f * size, 0)}, glm::vec3(1.1f, 1.0f, 1.1f) * size, Hex(0x4E8F3A));
        mesh.Gem({at + glm::vec3(0.4f * size, 2.9f * size, 0.2f * size)}, glm::vec3(0.7f) * size, Hex(0x5FA445));
    } else {
        // A top radius of 0 makes a cone. The lower one ends at 2.9 * size and the upper begins at
        // 2.15 * size, so they overlap without a gap.
        mesh.Prism({at + glm::vec3(0, 2.0f * size, 0)}, 1.1f * size, 0.0f, 1.8f * size, 7, Hex(0x2F6B3A));
        mesh.Prism({at + glm::vec3(0, 2.9f * size, 0)}, 0.8f * size, 0.0f, 1.5f * size, 7, Hex(0x3A7D45));
    }
}

} // namespace

ModelData MakeArena()
{
    LowPoly mesh;
    Scatter scatter(20261228u);
    Ground(mesh, scatter);
    Floor(mesh);
    const std::uint32_t banners[] = {0x3F6FB5, 0xB5403F};
    for (int i = 0; i < 8; ++i) {
        // The half step puts the pillars at 22.5, 67.5, 112.5 degrees and so on. None stands on
        // the z axis, and the nearest are about 4.4 units to its side, which leaves the path open.
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / 8.0f;
        const glm::vec3 at(std::cos(a) * 11.5f, -0.3f, std::sin(a) * 11.5f);
        const bool broken = i == 2 || i == 5;
        // Even pillars carry banners unless broken, which leaves 0, 4 and 6; `(i / 2) % 2` gives
        // the first two the first colour and pillar 6 the second.
        Pillar(mesh, at, broken ? 1.8f : 4.2f, !broken && i % 2 == 0, banners[(i / 2) % 2]);
    }
    for (int i = 0; i < 26; ++i) {
        const float a = scatter.Between(0.0f, glm::two_pi<float>());
        const float r = scatter.Between(14.0f, 34.0f);
        const glm::vec3 at(std::cos(a) * r, -0.1f, std::sin(a) * r);
        // Keeps trees off the path's strip. The skipped tree is not replaced, so 26 is an upper
        // limit.
        if (std::abs(at.x) < 4.0f) {
            continue;
        }
        Tree(mesh, at, scatter.Between(0.8f, 1.5f), scatter.Next() < 0.5f);
    }
    for (int i = 0; i < 18; ++i) {
        const float a = scatter.Between(0.0f, glm::two_pi<float>());
        const float r = scatter.Between(12.5f, 30.0f);
        const float s = scatter.Between(0.3f, 1.1f);
        mesh.Gem({{std::cos(a) * r, -0.2f + s * 0.3f, std::sin(a) * r}}, glm::vec3(s * 1.2f, s * 0.7f, s),
                 Hex(scatter.Next() < 0.5f ? 0x8E8A82 : 0x9E998E));
    }
    for (int i = 0; i < 14; ++i) {
        // The jitter of 0.1 radians is small against the spacing of about 0.45, so neighbours keep
        // their order round the horizon.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 14.0f + scatter.Between(-0.1f, 0.1f);
        const float r = scatter.Between(62.0f, 75.0f);
        const float h = scatter.Between(14.0f, 26.0f);
        mesh.Prism({{std::cos(a) * r, h * 0.5f - 1.0f, std::sin(a) * r}}, scatter.Between(14.0f, 20.0f), 0.0f, h, 6,
                   Hex(i % 2 == 0 ? 0x7C8FA8 : 0x6F829C));
        // The white cap runs from 0.71 * h - 1 to 1.01 * h - 1, so its tip stands just above the
        // mountain's own and hides it.
        mesh.Prism({{std::cos(a) * r, h * 0.86f - 1.0f, std::sin(a) * r}}, scatter.Between(4.0f, 5.0f), 0.0f, h * 0.3f,
                   6, Hex(0xF2F4F7));
    }
    ModelData model;
    model.meshes.push_back(mesh.Take());
    NodeData node;
    node.name = "Ground";
    // An index into `model.meshes`, naming the mesh pushed just above.
    node.mesh = 0;
    model.nodes.push_back(node);
    return model;
}

} // namespace ArtGen
