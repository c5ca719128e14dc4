#pragma once

#include "engine/base/geometry.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class CanvasGroup;
class Graphic;
class Material;
class UiTexture;

enum class CanvasRenderMode : std::uint8_t {
    /// Drawn over everything; world space is the screen in pixels, origin at the bottom left.
    ScreenSpaceOverlay,
    /// Drawn by `worldCamera` (its culling mask applies; a node on a culled layer is neither drawn nor hit).
    ScreenSpaceCamera,
};

/// Graphics that follow one another in drawing order and share a texture and a material, in one mesh.
struct CanvasBatch {
    std::shared_ptr<const UiTexture> texture;
    std::shared_ptr<const Material> material;
    /// Positions in world space; colours already carry the canvas groups' alpha.
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    /// A mask's graphic: it raises the stencil to `stencilDepth` where its shape is, and shows only with
    /// `colorWrite`. After the graphics inside the mask the same shape comes again with `popsStencil` (and no
    /// colour), lowering the stencil back to the depth of the masks around it.
    bool writesStencil = false;
    bool popsStencil = false;
    bool colorWrite = true;
    /// A stencil mask's depth, or 0; a rectangular clip in world space when `clipped`.
    int stencilDepth = 0;
    bool clipped = false;
    glm::vec4 clipRect{0.0f};
};

/// The root of a UI tree, or a nested canvas that sorts on its own. A root canvas fills the screen (divided by its
/// scale factor); its graphics are gathered into batches in hierarchy order, rebuilt only when one of them changed.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;

    /// A nested canvas sorts by its own order only with `overrideSorting`; otherwise it draws within its parent.
    bool OverrideSorting() const { return mOverrideSorting; }

    void SetOverrideSorting(bool value);

    int SortingOrder() const { return mSortingOrder; }

    void SetSortingOrder(int order);
    /// The order this canvas draws at: its own when it is a root or overrides, else its parent canvas's.
    int EffectiveSortingOrder() const;

    bool IsRootCanvas() const;
    Handle<Canvas> RootCanvas() const;
    /// The nearest canvas that sorts on its own (this one, or the one whose batches hold this one's graphics).
    Handle<Canvas> SortingCanvas() const;

    float ScaleFactor() const { return mScaleFactor; }

    void SetScaleFactor(float scale);

    /// The camera through which screen points reach this canvas; empty for an overlay.
    Handle<Camera> EventCamera() const;
    /// Whether a node's layer is drawn and hit on this canvas (always true for an overlay).
    bool SeesLayer(int layer) const;

    /// The batches of the graphics this canvas sorts, rebuilt when something in them changed.
    const std::vector<CanvasBatch>& Batches();

    /// How often the batches were rebuilt (for tests and benchmarks).
    int BatchBuildCount() const { return mBatchBuildCount; }

    /// Something this canvas draws changed: its batches are rebuilt at the next update.
    void SetBatchesDirty() { mBatchesDirty = true; }

    /// Places a root canvas over the screen for its scale factor; does nothing when nothing changed.
    void PlaceOnScreen();

    /// The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    void OnChildrenChanged() override { SetBatchesDirty(); }

private:
    void RebuildBatches();

    bool mOverrideSorting = false;
    int mSortingOrder = 0;
    float mScaleFactor = 1.0f;
    glm::vec2 mPlacedScreen{-1.0f};
    float mPlacedScale = -1.0f;
    glm::mat4 mPlacedView{0.0f};
    bool mBatchesDirty = true;
    int mBatchBuildCount = 0;
    std::vector<CanvasBatch> mBatches;

    /// What the batches hold and where it stood, to notice a graphic that moved without rebuilding its mesh.
    struct Drawn {
        Handle<Graphic> graphic;
        glm::mat4 toWorld;
    };

    std::vector<Drawn> mDrawn;

    /// A node on the way from this canvas down to the one the batch pass visits, with what of it clips, fades and
    /// stencils the graphics below: read once a node, not once for each graphic under it.
    struct Level {
        const Node* node = nullptr;
        /// Its first rectangle mask, and its first stencil mask, are enabled.
        bool rectMask = false;
        bool stencilMask = false;
        /// It has a rectangle; `rect` is where it stands in the world when either mask is on.
        bool hasRect = false;
        Rect rect;
        /// Its first canvas group, when that is enabled.
        const CanvasGroup* group = nullptr;
    };

    /// Kept between passes so that a rebuild does not allocate them again.
    std::vector<Level> mLevels;
    /// The enabled canvas groups above this canvas's node, nearest first, up to one that ignores its parents.
    std::vector<const CanvasGroup*> mGroupsAbove;
};

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

/// Scales a root canvas so that a reference resolution fits the screen: by width, by height, or between them in
/// log space (`matchWidthOrHeight` 0 is width, 1 is height).
class CanvasScaler : public Component {
public:
    static constexpr glm::vec2 DefaultReference{1334.0f, 750.0f};

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution = DefaultReference;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    /// The scale for a screen of that size.
    float ScaleFor(glm::vec2 screen) const;
    /// Applies the scale for the current screen to the canvas on this node.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

/// Fades and blocks a subtree: its alpha multiplies the graphics' alpha below, `interactable` false makes the
/// controls below inert, `blocksRaycasts` false lets pointer rays through its graphics.
class CanvasGroup : public Component {
public:
    float Alpha() const { return mAlpha; }

    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the walk up: groups above this one do not apply.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the groups on a node and above it.
    static float GroupAlpha(const Node& node);
    /// Whether the groups on a node and above let rays hit it and let it be used.
    static bool BlocksRaycasts(const Node& node);
    static bool Interactable(const Node& node);

protected:
    void OnEnable() override { Changed(); }

    void OnDisable() override { Changed(); }

private:
    void Changed();
    float mAlpha = 1.0f;
};

} // namespace Engine
