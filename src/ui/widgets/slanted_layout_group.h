#pragma once

#include "engine/base/handle.h"
#include "engine/canvas/layout_group.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

namespace Engine {
class Node;
class RectTransform;
} // namespace Engine

/// A layout group that shifts each child sideways in proportion to its height relative to where the group sits, so
/// that a list runs on a slant, and slides the selected child `m_selectOffsetX` to the left (the previous one back)
/// over `SelectDuration` seconds of scaled time.
class SlantedLayoutGroup : public Engine::LayoutGroup {
public:
    enum class Corner : std::uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : std::uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : std::uint8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    float m_slantRatio = 1.0f;
    float m_originPosY = 0.0f;
    float m_selectOffsetX = 50.0f;
    float m_effectSpeed = 1.0f;
    Engine::Handle<Engine::Node> m_currentSelectGO;
    std::function<void()> m_selectEffectCallback;
    Engine::Handle<Engine::Node> m_lastSelectGO;
    Engine::Handle<Engine::RectTransform> m_scrollRectTransform;
    bool m_isSelectEffectPlaying = false;
    float m_selectDeltaPosX = 0.0f;
    float m_lastDeltaPosX = 0.0f;
    int m_centerChildIndex = 0;
    Corner m_StartCorner = Corner::UpperLeft;
    glm::vec2 m_Spacing{0.0f};

    /// Starts the select effect towards `target`. None clears the selection; the selected child calls back at once.
    void SetSelectGO(Engine::Handle<Engine::Node> target, std::function<void()> callback = {});
    /// `m_effectSpeed` from the offset and the duration; call after changing either.
    void CalculateEffectSpeed();

    virtual float SelectDuration() const = 0;
    virtual void SetSelectDuration(float seconds) = 0;

    Corner startCorner() const { return m_StartCorner; }

    void SetStartCorner(Corner corner);

    glm::vec2 spacing() const { return m_Spacing; }

    void SetSpacing(glm::vec2 value);

protected:
    void Awake() override { CalculateEffectSpeed(); }

    void Update() override;

    /// The horizontal position `x` of `child` moved by the selection.
    float SelectionOffset(const Engine::RectTransform& child, float x) const;

    /// Places the children again during the effect (the children are gathered afresh: some may be gone).
    void PlaceForEffect();

    /// Whether the effect also ends once its duration has played.
    virtual bool EndsByTime() const { return false; }

    virtual void EffectEnded() {}

    /// Seconds of the running effect, for groups that also end it by time.
    float mPlayedTime = 0.0f;
};

/// The grid arrangement (start corner, start axis, cell size, spacing, row or column constraint) on a slant around
/// `m_originPosY`.
class NFGridLayoutGroup : public SlantedLayoutGroup {
public:
    float m_selectOffsetEffectDuration = 0.8f;
    Axis m_StartAxis = Axis::Horizontal;
    glm::vec2 m_CellSize{100.0f, 100.0f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

    float SelectDuration() const override { return m_selectOffsetEffectDuration; }

    void SetSelectDuration(float seconds) override { m_selectOffsetEffectDuration = seconds; }

    Axis startAxis() const { return m_StartAxis; }

    void SetStartAxis(Axis axis);

    glm::vec2 cellSize() const { return m_CellSize; }

    void SetCellSize(glm::vec2 size);

    Constraint constraint() const { return m_Constraint; }

    void SetConstraint(Constraint value);

    int constraintCount() const { return m_ConstraintCount; }

    /// Stores at least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

/// One column, top to bottom, of children at their own sizes, on a slant around the group's own height.
class NFVerticleLayoutGroup : public SlantedLayoutGroup {
public:
    float mSelectOffsetEffectDuration = 0.8f;

    float SelectDuration() const override { return mSelectOffsetEffectDuration; }

    void SetSelectDuration(float seconds) override { mSelectOffsetEffectDuration = seconds; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    void SetLayoutHorizontal() override { Place(); }

    void SetLayoutVertical() override { Place(); }

protected:
    bool EndsByTime() const override { return true; }

    void EffectEnded() override { PlaceForEffect(); }

private:
    void Place();
};
