#pragma once

#include "engine/scene/component.h"

/// A scene component that draws with the debug overlays' immediate-mode toolkit: it holds the overlay layer from the
/// moment it wakes until it is destroyed, and its `DrawGui` runs in each overlay frame while it is active.
class ImmediateGuiComponent : public Engine::Component {
protected:
    void Awake() override;
    void OnGui() override;
    void OnDestroy() override;

    /// Toolkit calls are valid here.
    virtual void DrawGui() = 0;

private:
    bool mHoldsGui = false;
};
