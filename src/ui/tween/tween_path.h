#pragma once

#include "ui/tween/tween_transform.h"
#include "ui/tween/tweener.h"

#include <glm/vec3.hpp>

#include <vector>

/// Moves a UI element (or a 3D node) along the cubic Bezier curve of the first four points of `path`, with the
/// factor clamped; masked axes stay.
class TweenUIBezierPosition : public Tweener {
public:
    EIgnoreXYZ ignore = EIgnoreXYZ::None;
    std::vector<glm::vec3> path;

    bool is3D() { return mTarget.Is3D(GetNode()); }

    void SetIs3D(bool on) { mTarget.SetIs3D(on); }

    const glm::vec3& value() const { return mValue; }

    glm::vec3 GetBezierPoint(float t) const;
    static glm::vec3 GetBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                    const glm::vec3& p3);

protected:
    void OnUpdate(float eased, bool isFinished) override;

private:
    PositionTarget mTarget;
    glm::vec3 mValue{0.0f};
};

/// Moves a target node along the cubic Bezier curve of the first four points of `path`, in world or local space.
class TweenBezierPosition : public Tweener {
public:
    /// The node moved; its own when empty at the start.
    Engine::Handle<Engine::Node> target;
    std::vector<glm::vec3> path;
    bool isWorld = false;

    const glm::vec3& value() const { return mValue; }

    glm::vec3 GetBezierPoint(float t) const;

protected:
    /// Fills `target` without sampling: the node stays where it is until the first step.
    void Start() override;
    void OnUpdate(float eased, bool isFinished) override;

private:
    glm::vec3 mValue{0.0f};
};

/// Moves a target node along a Catmull-Rom path through the points of `path`, between the fractions `from` and
/// `to` of its length in sections; a path whose first point equals its last closes smoothly.
class TweenPathPosition : public Tweener {
public:
    Engine::Handle<Engine::Node> target;
    std::vector<glm::vec3> path;
    bool isWorld = false;
    float from = 0.0f;
    float to = 1.0f;

    const glm::vec3& value() const { return mValue; }

    /// The path point at `t` in [0, 1] of the control list built at the start.
    glm::vec3 GetCRSPoint(float t) const;
    /// The control list of a path: its points with a mirrored (or, closed, a wrapped) point at either end.
    static void BuildCRSplinePath(const std::vector<glm::vec3>& points, std::vector<glm::vec3>& controls);
    static glm::vec3 CRSpline(const std::vector<glm::vec3>& controls, float t);

    const std::vector<glm::vec3>& Controls() const { return mControls; }

protected:
    /// Builds the control list and fills `target`, without sampling.
    void Start() override;
    void OnUpdate(float eased, bool isFinished) override;

private:
    std::vector<glm::vec3> mControls;
    glm::vec3 mValue{0.0f};
};
