/*
 * Keeps lists of the enabled projectors and vignette volumes, and builds the matrices and draw
 * entries of projector receivers. A receiver draws either one quad laid on a plane near its
 * projector, or the meshes of source renderers that the projector can reach. Collect is the
 * drawing entry: it makes the quad on first use or refreshes the list of sources in reach. The
 * vignette lookup scans its list for the strongest volume at a point.
 */
#include "engine/render/projector.h"

#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace Engine {

namespace {

constexpr float kPlaneReach = 2.0f;

// Holds plain pointers that own nothing, so OnDisable must take an entry out before its object is
// destroyed.
std::vector<Projector*>& Projectors()
{
    static std::vector<Projector*> list;
    return list;
}

std::vector<VignetteVolume*>& Volumes()
{
    static std::vector<VignetteVolume*> list;
    return list;
}

} // namespace

glm::mat4 Projector::ViewProjection() const
{
    // The node looks along +z; the view flips z so that the projection takes the usual form.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * GetNode().WorldToLocal();
    // The orthographic size is half the height: size 5 with aspect 2 spans -10 to 10 across and -5
    // to 5 up. The perspective field of view is vertical, in degrees.
    const glm::mat4 projection = orthographic
                                     ? glm::ortho(-orthographicSize * aspectRatio, orthographicSize * aspectRatio,
                                                  -orthographicSize, orthographicSize, nearClip, farClip)
                                     : glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
    return projection * view;
}

const std::vector<Projector*>& Projector::Active()
{
    return Projectors();
}

void Projector::OnEnable()
{
    Projectors().push_back(this);
}

void Projector::OnDisable()
{
    std::erase(Projectors(), this);
}

glm::mat4 ProjectorReceiver::PlaneMatrix() const
{
    const Projector* source = projector.Get();
    // A zero normal cannot be normalized, so it falls back to straight up.
    const glm::vec3 normal = glm::length(planeNormal) > 0.0f ? glm::normalize(planeNormal) : glm::vec3(0, 1, 0);
    const glm::vec3 around = source != nullptr ? source->GetNode().Position() : GetNode().Position();
    const float reach = source != nullptr ? std::max(source->orthographicSize, source->farClip) * kPlaneReach : 50.0f;
    // The quad faces -z; turn it so that it faces along the normal, on the plane under the projector.
    const glm::quat turn = glm::rotation(glm::vec3(0.0f, 0.0f, -1.0f), normal);
    // Moves the point along the normal until its dot product with the normal equals planeHeight.
    // With normal (0, 1, 0), height 0 and a projector at (3, 5, 2), the quad is centred at (3, 0,
    // 2).
    glm::vec3 onPlane = around - normal * (glm::dot(normal, around) - planeHeight);
    return glm::translate(glm::mat4(1.0f), onPlane) * glm::mat4_cast(turn) *
           glm::scale(glm::mat4(1.0f), glm::vec3(reach, reach, 1.0f));
}

Bounds ProjectorReceiver::WorldBounds() const
{
    if (kind == Kind::Plane) {
        return TransformBounds({glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f)}, PlaneMatrix());
    }
    // Starts as an empty box at the node, so the result contains the node's position even when no
    // source resolves.
    Bounds bounds{GetNode().Position(), glm::vec3(0.0f)};
    for (const auto& handle : meshSources) {
        if (const Renderer* source = handle.Get()) {
            const Bounds box = source->WorldBounds();
            bounds.Encapsulate(box.Min());
            bounds.Encapsulate(box.Max());
        }
    }
    return bounds;
}

// For a plane this stays null until the first Collect has made the quad.
std::shared_ptr<Mesh> ProjectorReceiver::DrawnMesh() const
{
    return kind == Kind::Plane ? mQuad : nullptr;
}

void ProjectorReceiver::Collect(DrawList& list)
{
    if (kind == Kind::Plane) {
        if (mQuad == nullptr) {
            mQuad = Mesh::Quad();
        }
        CollectMesh(list, *mQuad, PlaneMatrix(), nullptr, nullptr, nullptr);
        return;
    }
    const Projector* source = projector.Get();
    if (source == nullptr) {
        return;
    }
    const glm::vec3 position = source->GetNode().Position();
    // The same margin widens the radius in PickSources, so a list picked at one position still
    // covers the projector's reach after a shift of up to that distance.
    if (!updateOnlyWhenProjectorMoved || glm::distance(position, mLastProjectorPosition) > margin) {
        mLastProjectorPosition = position;
        PickSources(*source);
    }
    for (const auto& handle : mInReach) {
        Renderer* renderer = handle.Get();
        // Handles are resolved again on each call, because a renderer picked earlier may be gone
        // or have no mesh now.
        const auto mesh = renderer != nullptr ? renderer->DrawnMesh() : nullptr;
        if (mesh != nullptr) {
            CollectMesh(list, *mesh, renderer->GetNode().LocalToWorld(), nullptr, nullptr, nullptr);
        }
    }
}

void ProjectorReceiver::PickSources(const Projector& source)
{
    // The projector's reach as a sphere around the middle of its depth range: cheap, and never too small.
    const float depth = source.farClip - source.nearClip;
    const glm::vec3 middle =
        source.GetNode().Position() + source.GetNode().Forward() * (source.nearClip + depth * 0.5f);
    const float width = source.orthographic ? source.orthographicSize * std::max(source.aspectRatio, 1.0f)
                                            : source.farClip * std::tan(glm::radians(source.fieldOfView) * 0.5f);
    // For an orthographic size of 3, aspect 2, near 1 and far 21, the middle lies 11 ahead, width
    // is 6 and the radius is sqrt(36 + 36 + 100), about 13.1, plus margin.
    const float radius = glm::length(glm::vec3(width, width, depth * 0.5f)) + margin;
    mInReach.clear();
    for (const auto& handle : meshSources) {
        const Renderer* renderer = handle.Get();
        if (renderer == nullptr) {
            continue;
        }
        const Bounds box = renderer->WorldBounds();
        // Clamping gives the point of the box closest to the middle, or the middle itself when it
        // is inside, so large boxes count by their nearest part.
        const glm::vec3 nearest = glm::clamp(middle, box.Min(), box.Max());
        if (glm::distance(nearest, middle) <= radius) {
            mInReach.push_back(handle);
        }
    }
}

VignetteVolume* VignetteVolume::At(const glm::vec3& point, std::uint32_t cullingMask)
{
    VignetteVolume* strongest = nullptr;
    for (VignetteVolume* volume : Volumes()) {
        const int layer = volume->GetNode().Layer();
        // The range test comes first because shifting a 32-bit mask by a negative count or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || ((cullingMask >> layer) & 1u) == 0) {
            continue;
        }
        const bool inside = volume->global || Bounds{volume->GetNode().Position(), volume->size}.Contains(point);
        // Priority decides before intensity: priority 2 at 0.1 beats priority 1 at 0.9. On a full
        // tie the volume enabled earlier stays.
        const bool wins = strongest == nullptr || volume->priority > strongest->priority ||
                          (volume->priority == strongest->priority && volume->intensity > strongest->intensity);
        if (inside && wins) {
            strongest = volume;
        }
    }
    return strongest;
}

void VignetteVolume::OnEnable()
{
    Volumes().push_back(this);
}

void VignetteVolume::OnDisable()
{
    std::erase(Volumes(), this);
}

} // namespace Engine
