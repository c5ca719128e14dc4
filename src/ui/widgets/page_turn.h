#pragma once

#include "engine/base/handle.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

#include <glm/vec3.hpp>

#include <cstdint>

/// A test bench for a page-turn effect on a UI element: a click picks the point to which the page's corner is
/// pulled, and every frame the clip mask, the back of the page and two shadows are laid along the fold line between
/// that point and the corner. It needs all its images and rectangles set.
class UIPauseTest : public Engine::Component, public Engine::PointerClickHandler {
public:
    enum class Direction : std::int32_t { Bottom = 0, Top = 1 };

    Engine::Handle<Engine::Camera> cam;
    Engine::Handle<Engine::Image> ClipMask;
    /// The front of the page.
    Engine::Handle<Engine::RectTransform> ImageA;
    Engine::Handle<Engine::RectTransform> ImageB;
    /// The back of the page.
    Engine::Handle<Engine::RectTransform> ImageC;
    glm::vec3 Pa{0.0f};
    glm::vec3 Pb{0.0f};
    glm::vec3 Pc{0.0f};
    glm::vec3 Po{0.0f};
    glm::vec3 Pm{0.0f};
    Engine::Handle<Engine::Image> ShadowLeft;
    Engine::Handle<Engine::Image> ShadowRight;
    glm::vec3 anchorPos{0.0f};
    Direction dragDiretion = Direction::Top;
    float clipMaskAngle = 0.0f;
    float clipMaskAngle_dx = 0.0f;
    float clipMaskAngle_dy = 0.0f;

    void OnPointerClick(Engine::PointerEventData& data) override;

    void CaculateAngle();
    void SetClipMask();
    void SetImageC();
    void SetShadow();
    /// Moves `target` under this element, keeping its place on screen.
    void BeginClip(const Engine::Handle<Engine::RectTransform>& target);
    /// Moves `target` under `clip`, keeping its place on screen.
    void EndClip(const Engine::Handle<Engine::RectTransform>& target,
                 const Engine::Handle<Engine::RectTransform>& clip);
    /// The fold line's crossings with the horizontal and the vertical through the corner.
    void CaculatePoint_Bottom();
    void CaculatePoint_Top();

protected:
    void Update() override;

private:
    void CaculateFoldCrossings();
};
