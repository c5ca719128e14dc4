/*
 * Moves nodes along curves: the first two tweens evaluate one cubic Bezier segment, the third a
 * Catmull-Rom spline through any number of points. The eased factor becomes a curve position, is
 * stored in mValue and is then written to the node. The spline tween depends on Start having
 * turned `path` into a control list, while the Bezier tweens read `path` at each step.
 */
#include "ui/tween/tween_path.h"

#include "engine/tween/bezier.h"

#include <algorithm>
#include <cmath>

namespace {

void WritePosition(Engine::Node& node, const glm::vec3& position, bool world)
{
    if (world) {
        node.SetPosition(position);
    } else {
        node.SetLocalPosition(position);
    }
}

} // namespace

// --- TweenUIBezierPosition ---

glm::vec3 TweenUIBezierPosition::GetBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                                const glm::vec3& p3)
{
    return Engine::Bezier::Cubic(p0, p1, p2, p3, t);
}

glm::vec3 TweenUIBezierPosition::GetBezierPoint(float t) const
{
    if (path.size() < 4) {
        return mValue; // fewer than four points make no curve: the element stays
    }
    return GetBezierPoint(t, path[0], path[1], path[2], path[3]);
}

void TweenUIBezierPosition::OnUpdate(float eased, bool /*isFinished*/)
{
    Engine::Node& node = GetNode();
    // Ignored axes are read back from the node first, so mValue holds the masked position that is
    // handed to Write.
    mValue = MaskAxes(ignore, mTarget.Read(node), GetBezierPoint(std::clamp(eased, 0.0f, 1.0f)));
    mTarget.Write(node, mValue);
}

// --- TweenBezierPosition ---

glm::vec3 TweenBezierPosition::GetBezierPoint(float t) const
{
    if (path.size() < 4) {
        return mValue;
    }
    return Engine::Bezier::Cubic(path[0], path[1], path[2], path[3], t);
}

void TweenBezierPosition::Start()
{
    if (!target) {
        target = Owner();
    }
}

void TweenBezierPosition::OnUpdate(float eased, bool /*isFinished*/)
{
    mValue = GetBezierPoint(std::clamp(eased, 0.0f, 1.0f));
    if (Engine::Node* node = target.Get()) {
        WritePosition(*node, mValue, isWorld);
    }
}

// --- TweenPathPosition ---

void TweenPathPosition::BuildCRSplinePath(const std::vector<glm::vec3>& points, std::vector<glm::vec3>& controls)
{
    // Clearing comes first, so `points` and `controls` must be different vectors.
    controls.clear();
    const std::size_t n = points.size();
    if (n < 2) {
        controls = points;
        return;
    }
    controls.reserve(n + 2);
    // Closed path A B C A becomes C A B C A B: the neighbours across the seam serve as end
    // controls, so the tangents match there.
    if (points.front() == points.back()) {
        controls.push_back(points[n - 2]);
        controls.insert(controls.end(), points.begin(), points.end());
        controls.push_back(points[1]);
    } else {
        // An open path has no outer neighbours, so the end segments are mirrored: 0, 10, 30
        // becomes -10, 0, 10, 30, 50.
        controls.push_back(points[0] + (points[0] - points[1]));
        controls.insert(controls.end(), points.begin(), points.end());
        controls.push_back(points[n - 1] + (points[n - 1] - points[n - 2]));
    }
}

// Evaluates one section between its two middle controls, b at u = 0 and c at u = 1. Sections take
// equal shares of t whatever their length. `t` must not be negative, because the index is capped
// at the upper end alone.
glm::vec3 TweenPathPosition::CRSpline(const std::vector<glm::vec3>& controls, float t)
{
    const int count = static_cast<int>(controls.size());
    if (count < 4) {
        return controls.empty() ? glm::vec3(0.0f) : controls.front();
    }
    const int sections = count - 3;
    const float s = t * static_cast<float>(sections);
    // With 5 controls there are 2 sections: t = 0.75 gives s = 1.5, i = 1, u = 0.5. At t = 1 the
    // cap keeps i at 1 with u = 1, so d stays inside the list.
    const int i = std::min(static_cast<int>(std::floor(s)), count - 4);
    const float u = s - static_cast<float>(i);
    const glm::vec3& a = controls[static_cast<std::size_t>(i)];
    const glm::vec3& b = controls[static_cast<std::size_t>(i) + 1];
    const glm::vec3& c = controls[static_cast<std::size_t>(i) + 2];
    const glm::vec3& d = controls[static_cast<std::size_t>(i) + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (-a + c) * u + 2.0f * b);
}

glm::vec3 TweenPathPosition::GetCRSPoint(float t) const
{
    return CRSpline(mControls, t);
}

void TweenPathPosition::Start()
{
    // The list is built once here; later edits to `path` do not change the motion.
    BuildCRSplinePath(path, mControls);
    if (!target) {
        target = Owner();
    }
}

void TweenPathPosition::OnUpdate(float eased, bool /*isFinished*/)
{
    if (mControls.size() < 4) {
        return; // not built yet, or too short a path
    }
    // The clamp is to the whole path, not to `from` and `to`: with 0.25 to 0.75, an eased 1.2
    // gives 0.85 and runs past `to`.
    mValue = GetCRSPoint(std::clamp(from + (to - from) * eased, 0.0f, 1.0f));
    if (Engine::Node* node = target.Get()) {
        WritePosition(*node, mValue, isWorld);
    }
}
