/*
 * Loads the sample's arena model and fails if two level, upward-facing triangles at the same
 * height overlap. Each node's triangles are moved to world space, filtered by normal and flatness,
 * flattened to x and z, and grouped by rounded height. Within a group, a triangle whose centre
 * lies strictly inside another counts as an overlap.
 */
#include "engine/render/mesh.h"
#include "engine/render/model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct FlatTriangle {
    glm::vec2 corners[3];
    glm::vec2 centre;
};

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line a-b the
// point lies, and zero means on it. For a (0,0), b (1,0), p (0,1) it is 1.
float Side(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Accepts either winding, since the three signs only have to agree. The margin rejects points on
// an edge, and a triangle without area contains nothing.
bool StrictlyInside(const FlatTriangle& triangle, glm::vec2 point)
{
    const float s0 = Side(triangle.corners[0], triangle.corners[1], point);
    const float s1 = Side(triangle.corners[1], triangle.corners[2], point);
    const float s2 = Side(triangle.corners[2], triangle.corners[0], point);
    constexpr float margin = 1e-4f;
    return (s0 > margin && s1 > margin && s2 > margin) || (s0 < -margin && s1 < -margin && s2 < -margin);
}

// Applies scale, then rotation, then translation, and then the parents' transforms up to the root,
// which has a negative parent index.
glm::mat4 NodeMatrix(const Engine::Model& model, int index)
{
    const Engine::ModelNode& node = model.nodes[index];
    const glm::mat4 own = glm::translate(glm::mat4(1.0f), node.position) * glm::mat4_cast(node.rotation) *
                          glm::scale(glm::mat4(1.0f), node.scale);
    return node.parent >= 0 ? NodeMatrix(model, node.parent) * own : own;
}

} // namespace

// Two upward faces that overlap in one plane fight in the depth buffer and draw as stripes that crawl as the camera
// moves; the arena's floor rings each lie a little above the one beneath.
TEST(SampleArt, NoTwoUpwardFacesOfTheArenaOverlapInOnePlane)
{
    std::string error;
    const auto model = Engine::Model::LoadFile(
        std::filesystem::path(SKYVAULT_SAMPLE_DIR) / "Resources" / "Models" / "Arena.glb", &error);
    ASSERT_NE(model, nullptr) << error;

    // Upward faces by their height in tenths of a millimetre.
    std::map<long, std::vector<FlatTriangle>> byHeight;
    for (std::size_t n = 0; n < model->nodes.size(); ++n) {
        const int meshIndex = model->nodes[n].mesh;
        if (meshIndex < 0) {
            continue;
        }
        const Engine::Mesh& mesh = *model->meshes[meshIndex].mesh;
        const glm::mat4 toWorld = NodeMatrix(*model, static_cast<int>(n));
        for (std::size_t sub = 0; sub < mesh.SubMeshCount(); ++sub) {
            const std::vector<std::uint32_t>& indices = mesh.Indices(sub);
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                glm::vec3 corner[3];
                glm::vec3 normal(0.0f);
                for (int k = 0; k < 3; ++k) {
                    corner[k] = glm::vec3(toWorld * glm::vec4(mesh.positions[indices[i + k]], 1.0f));
                    normal += glm::mat3(toWorld) * mesh.normals[indices[i + k]];
                }
                // The zero check must come first, because normalizing a zero vector gives no
                // usable direction. A limit of 0.999 lets the normal lean by about 2.5 degrees.
                if (glm::length(normal) == 0.0f || glm::normalize(normal).y < 0.999f ||
                    std::abs(corner[0].y - corner[1].y) > 1e-5f || std::abs(corner[0].y - corner[2].y) > 1e-5f) {
                    continue;
                }
                FlatTriangle flat;
                for (int k = 0; k < 3; ++k) {
                    flat.corners[k] = {corner[k].x, corner[k].z};
                }
                flat.centre = (flat.corners[0] + flat.corners[1] + flat.corners[2]) / 3.0f;
                // Rounding gives nearly equal heights a common key: 0.01230 and 0.01232 both
                // become 123.
                byHeight[std::lround(corner[0].y * 1e4f)].push_back(flat);
            }
        }
    }
    // Without any faces the loops below would find no overlap and the test would pass without
    // checking anything.
    ASSERT_FALSE(byHeight.empty()) << "the arena has a floor";

    int overlaps = 0;
    for (const auto& [height, faces] : byHeight) {
        for (std::size_t a = 0; a < faces.size(); ++a) {
            // Both orders are tried, because a small triangle's centre can lie in a large one
            // while the reverse is false.
            for (std::size_t b = 0; b < faces.size(); ++b) {
                if (a != b && StrictlyInside(faces[a], faces[b].centre)) {
                    ++overlaps;
                    // Only the first three overlaps are described, but all are counted. The second
                    // printed coordinate is world z, stored as the flattened y.
                    if (overlaps <= 3) {
                        ADD_FAILURE() << "two upward faces overlap at height " << static_cast<float>(height) / 1e4f
                                      << " around (" << faces[b].centre.x << ", " << faces[b].centre.y << ")";
                    }
                }
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
}
