#pragma once

#include "engine/base/geometry.h"
#include "engine/base/signal.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>

namespace Engine {

class Camera;
class Canvas;
class RectTransform;
class Material;
class UiTexture;

/// Something drawn on a canvas: a mesh over its node's rectangle, a colour, a texture and a material. A change
/// marks the mesh dirty; the mesh is rebuilt once, at the frame's layout step, and mesh modifiers on the node edit it.
class Graphic : public Component {
public:
    /// Whether pointer rays stop at this graphic.
    bool raycastTarget = true;

    const glm::vec4& Color() const { return mColor; }

    void SetColor(const glm::vec4& color);

    /// A colour multiplied over the mesh when it is drawn (controls show their states with it), so that a change
    /// re-batches without rebuilding the mesh.
    const glm::vec4& Tint() const { return mTint; }

    void SetTint(const glm::vec4& tint);

    /// The material set on this graphic, or the shared default on the UI shader. Change a copy, not the shared one.
    std::shared_ptr<Engine::Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    /// The UI shader every graphic draws with unless given another material.
    static constexpr std::string_view DefaultShader = "Skyvault/UI/Default";
    /// The material shared by every graphic that was given none.
    static const std::shared_ptr<Engine::Material>& DefaultMaterial();

    /// The texture the mesh samples (a shared white one when untextured).
    virtual std::shared_ptr<const UiTexture> MainTexture() const;

    /// The mesh marked for a rebuild; the vertices-dirty listeners hear of it at once.
    void SetVerticesDirty();
    /// The size this graphic asks of a layout changed.
    void SetLayoutDirty();
    void SetMaterialDirty();

    /// Builds the mesh when it is dirty (the layout step calls it; a test may too).
    void Rebuild();

    /// The mesh as last built, in the node's own space, after the mesh modifiers.
    const MeshBuilder& Mesh() const { return mMesh; }

    int RebuildCount() const { return mRebuildCount; }

    /// Fires whenever the vertices are marked dirty.
    Signal<>& VerticesDirtied() { return mVerticesDirtied; }

    /// The canvas this graphic is on (the nearest above it), or empty.
    Handle<Canvas> GetCanvas() const;
    RectTransform& Rect() const;

    /// Whether a screen point lies over this graphic, seen through `camera` (none for an overlay).
    virtual bool Raycast(const glm::vec2& screenPoint, const Camera* camera) const;

    /// How many stencil masks lie above this graphic (it draws inside all of them).
    int StencilDepth() const;

    /// The group alpha of the node times the colour's alpha.
    float InheritedAlpha() const;

protected:
    /// Fills the mesh in the node's own space. The default is the rectangle in the colour.
    virtual void FillMesh(MeshBuilder& mesh);

    void OnEnable() override;
    void OnDisable() override;

    void OnRectChanged() override { SetVerticesDirty(); }

    void OnParentChanged() override;

private:
    glm::vec4 mColor{1.0f};
    glm::vec4 mTint{1.0f};
    std::shared_ptr<Engine::Material> mMaterial;
    MeshBuilder mMesh;
    Signal<> mVerticesDirtied;
    bool mDirty = true;
    int mRebuildCount = 0;
};

/// A component that edits the mesh of the graphic on its node after the graphic built it (outlines, gradients,
/// reveals). Enabling, disabling or changing it rebuilds the mesh.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

protected:
    void OnEnable() override { Refresh(); }

    void OnDisable() override { Refresh(); }

    /// Marks the graphic on the node for a rebuild.
    void Refresh();
};

/// A graphic that draws nothing and builds no geometry, but catches pointer rays over its rectangle.
class RaycastTarget : public Graphic {
protected:
    void FillMesh(MeshBuilder& mesh) override { mesh.Clear(); }
};

} // namespace Engine
