#pragma once

#include "engine/particles/particle.h"
#include "engine/render/renderer.h"

#include <memory>
#include <vector>

namespace Engine {

class Mesh;

/// Draws the particles of the `ParticleSystem` on its node as quads facing the main camera, rebuilt on the CPU
/// each time it is drawn. Without a material it draws with the blended particle shader.
class ParticleRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;

    /// The mesh of the last draw (empty before the first).
    std::shared_ptr<Mesh> DrawnMesh() const override { return mMesh; }

private:
    void Rebuild();

    std::shared_ptr<Mesh> mMesh;
    std::vector<ParticleVertex> mVertices;
    std::size_t mQuads = 0;
};

} // namespace Engine
