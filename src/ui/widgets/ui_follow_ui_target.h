#pragma once

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
class RectTransform;
} // namespace Engine

/// Places a floating element (a tip, a detail panel) above or below its target, or beside it, and pushes it back
/// inside the screen. It places itself once at the end of its first frame, and after every frame with `isAlways`.
class UIFollowUITarget : public Engine::Component {
public:
    Engine::Bounds B;
    Engine::Bounds TargeB;
    Engine::Handle<Engine::Node> TargetGameObect;
    Engine::Handle<Engine::Node> uiRootObject;
    float Offset = 0.0f;
    float OffsetY = 0.0f;
    bool isAlways = false;
    bool hideInactive = false;
    bool JustOne = true;
    bool isUP = true;
    bool IsAlwaysLeft = false;
    bool IsAlwaysUp = false;

    /// The screen's size in pixels, or the root canvas's size when it has a rectangle (z is 0).
    glm::vec3 ScreenSize() const;

    /// Places the element now.
    void OnMove();

    /// Whether the last vertical placement put the element above the target.
    bool GetUPOrDowm() const { return isUP; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Bounds WidgetBounds(const Engine::Node& node) const;
};

/// Shifts its element sideways by `mOffsetX` from the anchored position it had when created, for the device's
/// safe area, and puts it back on request.
class SafeAreaAdjusterOffset : public Engine::Component {
public:
    float mOffsetX = 0.0f;
    glm::vec3 mOriginPos{0.0f};
    bool mHasRecordOriginPos = false;

    Engine::Handle<Engine::RectTransform> SelfRect();

    /// Shifts from the recorded origin (recording it first if need be); applying twice shifts once.
    void ApplyAdjuster(int targetType);
    void ResetAdjuster();
    /// Records the anchored position once.
    void RecordOriginPos();

protected:
    void Awake() override { RecordOriginPos(); }

private:
    Engine::Handle<Engine::RectTransform> mSelfRect;
};
