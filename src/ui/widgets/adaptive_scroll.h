#pragma once

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace Engine {
class RectMask;
class RectTransform;
} // namespace Engine

namespace UI {

/// Moves the content of a fixed box back and forth by itself when the content overflows along one axis: it speeds
/// up to `m_ScrollSpeed`, rests `m_WaitForBound` seconds at each end and turns. Content that fits is held inside the
/// box. The rectangular mask on its node is switched on only when the `m_NeedMask` rule asks for it. It runs on
/// unscaled time, after the frame's updates.
class AdaptiveScroll : public Engine::Component {
public:
    enum class EDirection : std::uint8_t { Horizontal = 0, Vertical = 1 };
    enum class ENeedMask : std::uint8_t { AutoByDirection = 0, AutoByContent = 1, Always = 2, NotRequired = 3 };
    /// The toolkit's rebuild stage that reports finished layouts.
    static constexpr int PostLayout = 1;

    float m_ScrollSpeed = 20.0f;
    float m_ScrollAcceleratedSpeed = 20.0f;
    float m_WaitForBound = 0.5f;
    EDirection m_Direction = EDirection::Horizontal;
    ENeedMask m_NeedMask = ENeedMask::AutoByDirection;
    Engine::Handle<Engine::RectTransform> m_Content;
    float m_Velocity = 0.0f;
    float m_WaitingTime = 0.0f;
    Engine::Bounds m_ViewBounds;
    Engine::Bounds m_ContentBounds;
    bool m_HasRebuiltLayout = false;
    bool m_IsPlayForward = true;

    EDirection Direction() const { return m_Direction; }

    void SetDirection(EDirection direction);

    ENeedMask NeedMask() const { return m_NeedMask; }

    void SetNeedMask(ENeedMask rule);

    Engine::Handle<Engine::RectTransform> Content() const { return m_Content; }

    void SetContent(Engine::Handle<Engine::RectTransform> content);

    /// The rectangular mask on this node, or none.
    Engine::Handle<Engine::RectMask> Mask();
    Engine::Handle<Engine::RectTransform> ViewRect();

    /// Switches the mask by the rule.
    void UpdateVisuals() { UpdateMask(); }

    /// Active and with content.
    bool IsActive() const;

    int GetAxisIndex() const { return m_Direction == EDirection::Horizontal ? 0 : 1; }

    /// How far the content must move back after moving by `delta` to stay over the view.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;

    virtual void SetContentAnchoredPosition(glm::vec2 position);

    /// The toolkit's rebuild notification; the post-layout stage recomputes the bounds.
    void Rebuild(int stage);

    /// Whether scrolling is needed along an axis (0 x, 1 y).
    bool NeedsScroll(int axis) const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

    void OnRectChanged() override { UpdateMask(); }

private:
    void UpdateMask();
    void UpdateBounds();

    Engine::Handle<Engine::RectMask> m_RectMask2D;
    Engine::Handle<Engine::RectTransform> m_ViewRect;
    std::array<glm::vec3, 4> m_TempCorners{};
};

} // namespace UI
