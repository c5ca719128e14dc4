/*
 * Turns the live particles of the system on the same node into one world-space mesh of
 * camera-facing quads and hands it to the draw list. `Collect` runs the whole path each time:
 * `Rebuild` asks the system for quad corners, copies them into a reused mesh and leaves the quad
 * count that decides whether anything is drawn. `WorldBounds` works from the particles themselves,
 * so it does not depend on a rebuild.
 */
#include "engine/particles/particle_renderer.h"

#include "engine/particles/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Engine {

namespace {

constexpr const char* DefaultShader = "Skyvault/Particles/Blended";

} // namespace

Bounds ParticleRenderer::WorldBounds() const
{
    const auto system = GetNode().GetComponent<ParticleSystem>();
    // With nothing to measure, the loop below would leave its inverted start values in place, so a
    // box of zero size at the node is returned.
    if (!system || system->ParticleCount() == 0) {
        return {GetNode().Position(), glm::vec3(0.0f)};
    }
    const bool local = system->simulationSpace == ParticleSpace::Local;
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    float largest = 0.0f;
    for (const Particle& particle : system->Particles()) {
        const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)) : particle.position;
        low = glm::min(low, at);
        high = glm::max(high, at);
        largest = std::max({largest, particle.startSize.x, particle.startSize.y});
    }
    // Sizes by speed can grow a quad; a margin of the largest start size either way covers the usual factors.
    const glm::vec3 margin(largest);
    return Bounds::FromMinMax(low - margin, high + margin);
}

void ParticleRenderer::Rebuild()
{
    const auto system = GetNode().GetComponent<ParticleSystem>();
    glm::vec3 right(1.0f, 0.0f, 0.0f);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (const Handle<Camera> camera = Camera::Main()) {
        right = camera->GetNode().Right();
        up = camera->GetNode().Up();
    }
    // Without a system the corners are emptied, so particles from an earlier draw do not linger.
    if (system) {
        system->BuildBillboards(right, up, mVertices);
    } else {
        mVertices.clear();
    }
    if (mMesh == nullptr) {
        mMesh = std::make_shared<Mesh>("particles");
    }
    Mesh& mesh = *mMesh;
    const std::size_t count = mVertices.size();
    mesh.positions.resize(count);
    mesh.uvs.resize(count);
    mesh.colors.resize(count);
    mesh.normals.assign(count, -up);
    for (std::size_t i = 0; i < count; ++i) {
        mesh.positions[i] = mVertices[i].position;
        mesh.uvs[i] = {mVertices[i].u, mVertices[i].v};
        mesh.colors[i] = mVertices[i].colour;
    }
    const std::size_t quads = count / 4;
    if (quads != mQuads || mesh.SubMeshCount() == 0) {
        // Indices change only with the count, so a steady effect does not rebuild them.
        std::vector<std::uint32_t> indices;
        // Four corners make two triangles: quad 1 has base 4 and gives 4, 5, 6 and 4, 6, 7, which
        // relies on the corner order of `BuildBillboards`.
        indices.reserve(quads * 6);
        for (std::uint32_t q = 0; q < quads; ++q) {
            const std::uint32_t base = q * 4;
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh.SetIndices(0, std::move(indices));
        mQuads = quads;
    }
    mesh.Changed();
}

void ParticleRenderer::Collect(DrawList& list)
{
    Rebuild();
    if (mQuads == 0) {
        return;
    }
    // The fallback material is set on the renderer, so later draws find it there and do not build
    // another.
    if (SharedMaterials().empty()) {
        SetSharedMaterial(std::make_shared<Material>(Shader::Find(DefaultShader)));
    }
    // The quads are built in world space.
    CollectMesh(list, *mMesh, glm::mat4(1.0f), nullptr, nullptr, nullptr);
}

} // namespace Engine
