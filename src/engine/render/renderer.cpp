/*
 * Turns renderer components into draw items. Enabled renderers sit in a shared list; Collect on
 * one of them finds its mesh and passes it to CollectMesh, which adds an item for each sub-mesh
 * that has a material. Skinned renderers first blend their shapes and compute joint matrices into
 * their own members. The items point at those members, the mesh and the material instead of
 * copying them, so these must stay alive and unchanged until the list has been drawn.
 */
#include "engine/render/renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace Engine {

namespace {

// Raw pointers without ownership, which is why both OnDisable and OnDestroy take the renderer out.
std::vector<Renderer*>& ActiveList()
{
    static std::vector<Renderer*> list;
    return list;
}

} // namespace

Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix)
{
    const glm::vec3 center = glm::vec3(matrix * glm::vec4(local.center, 1.0f));
    const glm::vec3 extents = local.Extents();
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Taking absolute values of each axis gives the tightest axis-aligned box around the
        // turned one. For extents (1, 2, 3) and a quarter turn about Y, the reach is (3, 2, 1) and
        // the returned size (6, 4, 2).
        reach += glm::abs(glm::vec3(matrix[axis])) * extents[axis];
    }
    return {center, reach * 2.0f};
}

const std::vector<Renderer*>& Renderer::Active()
{
    return ActiveList();
}

void Renderer::OnEnable()
{
    ActiveList().push_back(this);
}

void Renderer::OnDisable()
{
    std::erase(ActiveList(), this);
}

void Renderer::OnDestroy()
{
    std::erase(ActiveList(), this);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    mShared = std::move(materials);
    // The new list is shared again, so the next Materials call makes new copies.
    mOwnCopies = false;
}

// The first call replaces each non-null entry of the list by a private copy, so changes through
// the result do not reach other renderers. Later calls return the same copies. A material listed
// twice becomes two separate ones.
const std::vector<std::shared_ptr<Material>>& Renderer::Materials()
{
    if (!mOwnCopies) {
        for (auto& material : mShared) {
            if (material != nullptr) {
                material = std::make_shared<Material>(*material);
                material->SetName(material->Name() + " (Instance)");
            }
        }
        mOwnCopies = true;
    }
    return mShared;
}

// Null if the list is empty or its first slot is; otherwise calling it makes the private copies.
std::shared_ptr<Material> Renderer::OwnMaterial()
{
    const auto& materials = Materials();
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::CollectMesh(DrawList& list, const Mesh& mesh, const glm::mat4& matrix,
                           const std::vector<glm::mat4>* joints, const std::vector<glm::vec3>* positions,
                           const std::vector<glm::vec3>* normals) const
{
    // This return also keeps size() - 1 below from wrapping around. With 2 materials and 3
    // sub-meshes, the sub-meshes use materials 0, 1 and 1.
    if (mShared.empty()) {
        return;
    }
    for (std::size_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        // Sub-meshes beyond the materials draw with the last material, as content often gives one for all.
        const auto& material = mShared[std::min(subMesh, mShared.size() - 1)];
        // An empty slot hides just its own sub-mesh.
        if (material == nullptr) {
            continue;
        }
        DrawItem item;
        item.queue = material->RenderQueue();
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        item.layer = GetNode().Layer();
        item.mesh = &mesh;
        item.subMesh = subMesh;
        item.material = material.get();
        item.properties = mBlock.IsEmpty() ? nullptr : &mBlock;
        item.matrix = matrix;
        item.joints = joints;
        item.positions = positions;
        item.normals = normals;
        list.Add(item);
    }
}

std::shared_ptr<Mesh> MeshRenderer::DrawnMesh() const
{
    const auto filter = GetNode().GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::WorldBounds() const
{
    const auto mesh = DrawnMesh();
    if (mesh == nullptr) {
        // Without a mesh the box has no size and sits at the node.
        return {GetNode().Position(), glm::vec3(0.0f)};
    }
    return TransformBounds(mesh->LocalBounds(), GetNode().LocalToWorld());
}

void MeshRenderer::Collect(DrawList& list)
{
    const auto filter = GetNode().GetComponent<MeshFilter>();
    if (!filter || filter->mesh == nullptr) {
        return;
    }
    CollectMesh(list, *filter->mesh, GetNode().LocalToWorld(), nullptr, nullptr, nullptr);
}

// Weights that were never set, and indices out of range, read as 0.
float SkinnedMeshRenderer::BlendShapeWeight(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < mWeights.size() ? mWeights[static_cast<std::size_t>(index)]
                                                                           : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (mesh == nullptr || index < 0 || static_cast<std::size_t>(index) >= mesh->blendShapes.size()) {
        return;
    }
    // Grows the list on first use and keeps the weights already set; new ones start at 0.
    mWeights.resize(mesh->blendShapes.size(), 0.0f);
    mWeights[static_cast<std::size_t>(index)] = weight;
}

int SkinnedMeshRenderer::BlendShapeIndex(std::string_view name) const
{
    return mesh != nullptr ? mesh->BlendShapeIndex(name) : -1;
}

// The reference is to a member that the next call refills. It is empty without a mesh or bones,
// else has one matrix per bind pose.
const std::vector<glm::mat4>& SkinnedMeshRenderer::JointMatrices()
{
    mJoints.clear();
    if (mesh == nullptr || bones.empty()) {
        return mJoints;
    }
    const glm::mat4 toRenderer = GetNode().WorldToLocal();
    const std::size_t count = std::min(bones.size(), mesh->bindPoses.size());
    // Joints with no bone keep the identity: with 4 bind poses and 3 bones, joint 3 leaves its
    // vertices in place.
    mJoints.resize(mesh->bindPoses.size(), glm::mat4(1.0f));
    for (std::size_t i = 0; i < count; ++i) {
        if (const Node* bone = bones[i].Get()) {
            // Read from the right: mesh space to bone space, to world, then back into the
            // renderer's space, because Collect also passes LocalToWorld as the item's matrix.
            mJoints[i] = toRenderer * bone->LocalToWorld() * mesh->bindPoses[i];
        }
    }
    return mJoints;
}

void SkinnedMeshRenderer::Blend()
{
    mBlended = false;
    if (mesh == nullptr || mWeights.empty()) {
        return;
    }
    const bool any = std::any_of(mWeights.begin(), mWeights.end(), [](float weight) { return weight != 0.0f; });
    if (!any) {
        return;
    }
    // Starts from the mesh's own data on each call, so offsets do not pile up from frame to frame.
    mPositions = mesh->positions;
    const bool normals = mesh->normals.size() == mesh->positions.size();
    if (normals) {
        mNormals = mesh->normals;
    }
    for (std::size_t s = 0; s < mWeights.size() && s < mesh->blendShapes.size(); ++s) {
        // Weights are percentages: 50 adds half of the shape's offsets. Values outside 0 to 100
        // are not clamped.
        const float weight = mWeights[s] / 100.0f;
        const BlendShape& shape = mesh->blendShapes[s];
        if (weight == 0.0f) {
            continue;
        }
        for (std::size_t v = 0; v < shape.positions.size() && v < mPositions.size(); ++v) {
            mPositions[v] += shape.positions[v] * weight;
        }
        for (std::size_t v = 0; normals && v < shape.normals.size() && v < mNormals.size(); ++v) {
            mNormals[v] += shape.normals[v] * weight;
        }
    }
    mBlended = true;
}

Bounds SkinnedMeshRenderer::WorldBounds() const
{
    if (mesh == nullptr) {
        return {GetNode().Position(), glm::vec3(0.0f)};
    }
    // The bind-pose box, grown to take in every bone: a pose can carry the mesh away from its node.
    Bounds bounds = TransformBounds(mesh->LocalBounds(), GetNode().LocalToWorld());
    for (const auto& handle : bones) {
        if (const Node* bone = handle.Get()) {
            bounds.Encapsulate(bone->Position());
        }
    }
    return bounds;
}

void SkinnedMeshRenderer::Collect(DrawList& list)
{
    if (mesh == nullptr) {
        return;
    }
    // Blend and JointMatrices must run before CollectMesh, which takes the addresses of what they
    // fill in. Null stands for no joints or no blended data, and the next Collect overwrites the
    // same vectors.
    Blend();
    const auto& joints = JointMatrices();
    CollectMesh(list, *mesh, GetNode().LocalToWorld(), joints.empty() ? nullptr : &joints,
                mBlended ? &mPositions : nullptr, mBlended && !mNormals.empty() ? &mNormals : nullptr);
}

} // namespace Engine
