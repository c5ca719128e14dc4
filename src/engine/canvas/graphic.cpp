/*
 * Tracks what has gone stale in a UI graphic and rebuilds its mesh on demand. Changes to shape or
 * colour go through SetVerticesDirty, which queues the graphic; Rebuild then fills the mesh, lets
 * the modifiers on the node alter it and marks the canvas batches. Tint and material changes skip
 * the mesh and mark only the batches.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/canvas/ui_texture.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

// Marks the sorting canvas of the nearest canvas, which may be a different one. Outside a canvas
// it does nothing.
void DirtyBatchesOf(const Node& node)
{
    if (const Handle<Canvas> canvas = node.GetComponentInParent<Canvas>()) {
        canvas->SortingCanvas()->SetBatchesDirty();
    }
}

} // namespace

void Graphic::SetColor(const glm::vec4& color)
{
    if (mColor == color) {
        return;
    }
    mColor = color;
    SetVerticesDirty();
}

void Graphic::SetTint(const glm::vec4& tint)
{
    if (mTint == tint) {
        return;
    }
    // FillMesh writes only mColor into the vertices, so a new tint needs no mesh rebuild.
    mTint = tint;
    if (Owner()) {
        DirtyBatchesOf(GetNode());
    }
}

const std::shared_ptr<Material>& Graphic::DefaultMaterial()
{
    // One instance serves the graphics without a material of their own, so a change to it shows in
    // all of them.
    static const std::shared_ptr<Material> material = Material::FromShaderName(Graphic::DefaultShader);
    return material;
}

std::shared_ptr<Material> Graphic::GetMaterial() const
{
    return mMaterial ? mMaterial : DefaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    mMaterial = std::move(material);
    SetMaterialDirty();
}

std::shared_ptr<const UiTexture> Graphic::MainTexture() const
{
    return UiTexture::White();
}

void Graphic::SetVerticesDirty()
{
    mVerticesDirtied.Fire();
    // Only the step from clean to dirty queues the graphic, so repeated changes cost one rebuild.
    // Without an owner only the flag is set, and OnEnable queues later. The signal fires every
    // time.
    if (mDirty || !Owner()) {
        mDirty = true;
        return;
    }
    mDirty = true;
    UiRebuildQueue::MarkGraphicForRebuild(SelfAs<Graphic>());
}

void Graphic::SetLayoutDirty()
{
    if (Owner()) {
        if (const Handle<RectTransform> rect = GetNode().GetComponent<RectTransform>()) {
            LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
}

void Graphic::SetMaterialDirty()
{
    if (Owner()) {
        DirtyBatchesOf(GetNode());
    }
}

void Graphic::Rebuild()
{
    if (!mDirty || !Owner()) {
        return;
    }
    // Cleared before the mesh is filled, so a change made during the rebuild queues another one.
    mDirty = false;
    ++mRebuildCount;
    mMesh.Clear();
    FillMesh(mMesh);
    for (const Handle<MeshModifier>& modifier : GetNode().GetComponents<MeshModifier>()) {
        if (modifier->IsActiveAndEnabled()) {
            modifier->ModifyMesh(mMesh);
        }
    }
    DirtyBatchesOf(GetNode());
}

void Graphic::FillMesh(MeshBuilder& mesh)
{
    const Engine::Rect rect = Rect().GetRect();
    const Color32 color = ToColor32(mColor);
    mesh.AddQuad({{rect.x, rect.y, 0.0f}, color, {0.0f, 0.0f}},
                 {{rect.x, rect.y + rect.height, 0.0f}, color, {0.0f, 1.0f}},
                 {{rect.x + rect.width, rect.y + rect.height, 0.0f}, color, {1.0f, 1.0f}},
                 {{rect.x + rect.width, rect.y, 0.0f}, color, {1.0f, 0.0f}});
}

Handle<Canvas> Graphic::GetCanvas() const
{
    return GetNode().GetComponentInParent<Canvas>();
}

// Adds the missing RectTransform, so even this const call can change the node.
RectTransform& Graphic::Rect() const
{
    Handle<RectTransform> rect = GetNode().GetComponent<RectTransform>();
    if (!rect) {
        rect = GetNode().AddComponent<RectTransform>();
    }
    return *rect;
}

bool Graphic::Raycast(const glm::vec2& screenPoint, const Camera* camera) const
{
    return Rect().ContainsScreenPoint(screenPoint, camera);
}

// Counts from the parent up, so a mask on this node does not count for its own graphic; two
// enabled masks above give 2.
int Graphic::StencilDepth() const
{
    int depth = 0;
    for (Handle<Node> up = GetNode().Parent(); up; up = up->Parent()) {
        if (const Handle<Mask> mask = up->GetComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
            ++depth;
        }
    }
    return depth;
}

float Graphic::InheritedAlpha() const
{
    return mColor.w * CanvasGroup::GroupAlpha(GetNode());
}

void Graphic::OnEnable()
{
    UiRebuildQueue::EnsureFrameSystems();
    // A flag left from before would make SetVerticesDirty return without queueing.
    mDirty = false;
    SetVerticesDirty();
    SetLayoutDirty();
    DirtyBatchesOf(GetNode());
}

void Graphic::OnDisable()
{
    DirtyBatchesOf(GetNode());
    SetLayoutDirty();
}

void Graphic::OnParentChanged()
{
    // The canvas it left redraws without it: every canvas rebuilds, as the old parent is no longer known.
    for (Canvas* canvas : Canvas::Enabled()) {
        canvas->SetBatchesDirty();
    }
    SetVerticesDirty();
}

void MeshModifier::Refresh()
{
    if (!Owner()) {
        return;
    }
    if (const Handle<Graphic> graphic = GetNode().GetComponent<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

} // namespace Engine
