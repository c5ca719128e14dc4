#pragma once

#include "engine/base/geometry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class DrawList;
class Mesh;
class Node;
struct DrawView;

enum class ShadowCasting : std::uint8_t { Off, On, TwoSided, ShadowsOnly };

/// Something that draws a mesh with materials, one a sub-mesh. A disabled renderer, or one on an inactive node,
/// draws nothing. Renderers share their materials until `Materials` is read, which gives this renderer copies of
/// its own (once; later reads return the same copies).
class Renderer : public Component {
public:
    /// Every renderer that is enabled and active, in the order they were enabled.
    static const std::vector<Renderer*>& Active();

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return mShared; }

    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// The first shared material, or null.
    std::shared_ptr<Material> SharedMaterial() const { return mShared.empty() ? nullptr : mShared.front(); }

    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterials({std::move(material)}); }

    /// This renderer's own copies of its materials, made on the first call.
    const std::vector<std::shared_ptr<Material>>& Materials();
    /// This renderer's own copy of its first material (null without materials).
    std::shared_ptr<Material> OwnMaterial();

    /// Values laid over the materials for this renderer only. An empty block clears them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { mBlock = block; }

    const MaterialPropertyBlock& PropertyBlock() const { return mBlock; }

    int sortingLayer = 0;
    int sortingOrder = 0;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;

    /// The box around what it draws, in world space.
    virtual Bounds WorldBounds() const = 0;
    /// Adds its draws to the list; `view` is the camera's.
    virtual void Collect(DrawList& list) = 0;
    /// The mesh it draws, if any (emitters and receivers read it).
    virtual std::shared_ptr<Mesh> DrawnMesh() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Adds one item a sub-mesh with this renderer's materials and sorting.
    void CollectMesh(DrawList& list, const Mesh& mesh, const glm::mat4& matrix, const std::vector<glm::mat4>* joints,
                     const std::vector<glm::vec3>* positions, const std::vector<glm::vec3>* normals) const;

private:
    std::vector<std::shared_ptr<Material>> mShared;
    bool mOwnCopies = false;
    MaterialPropertyBlock mBlock;
};

/// Holds the mesh that a `MeshRenderer` on the same node draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

/// Draws the mesh of the node's `MeshFilter` at the node's placement.
class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;
    std::shared_ptr<Mesh> DrawnMesh() const override;
};

/// Draws a mesh bent by bones (on the GPU) and blended by its blend shapes (weights 0 to 100, on the CPU).
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    /// One node a joint of the mesh, in the order of its bind poses.
    std::vector<Handle<Node>> bones;
    Handle<Node> rootBone;

    float BlendShapeWeight(int index) const;
    /// Sets a weight from 0 to 100; an index out of range is ignored.
    void SetBlendShapeWeight(int index, float weight);
    /// The index of a blend shape by name, -1 when there is none.
    int BlendShapeIndex(std::string_view name) const;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;

    std::shared_ptr<Mesh> DrawnMesh() const override { return mesh; }

    /// The joint matrices of the current pose, relative to the renderer's node (for tests and emitters).
    const std::vector<glm::mat4>& JointMatrices();

private:
    void Blend();

    std::vector<float> mWeights;
    std::vector<glm::mat4> mJoints;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec3> mNormals;
    bool mBlended = false;
};

/// The box around `local` placed by `matrix`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix);

} // namespace Engine
