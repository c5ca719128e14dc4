#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Engine {
class Canvas;
} // namespace Engine

/// Keeps 3D and particle renderers in step with the canvas they sit in: every renderer below gets the sorting
/// order of the canvas on this object. Under a nested canvas (not the screens' root canvas) that canvas's order is
/// added to the authored one each time the component is enabled. Renderers are written only when the order changed,
/// or when children or the parent change.
class UI3DModel : public Engine::Component {
public:
    static constexpr std::int32_t defaultRenderQueue = -1;

    /// The canvas's sorting order; 0 without a canvas.
    std::int32_t sortingOrder() const;
    Engine::Handle<Engine::Canvas> canvas() const;

    /// Writes the canvas's order to every renderer below, even when unchanged.
    void Refresh();
    /// Writes `order` to every renderer below (inactive ones included) unless it is the order last written and the
    /// call is not forced.
    void UpdateRenderQueue(std::int32_t order, bool iForce);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void OnChildrenChanged() override { Refresh(); }

    void OnParentChanged() override { Refresh(); }

private:
    mutable Engine::Handle<Engine::Canvas> mCanvas;
    std::int32_t srcSort = 0;
    std::int32_t mCurrentSortingOrder = -1;
};
