/*
 * Keeps a time-limited list of the node's past positions and turns it into a ribbon of vertices
 * facing the viewer. LateUpdate hands the world clock's time to Record, which drops expired points
 * and then adds or moves the newest one. BuildStrip reads that list and derives width and colour
 * from each point's age, measured at the last Record, so points age only when Record runs.
 */
#include "engine/particles/trail.h"

#include "engine/base/type_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

void Trail::OnEnable()
{
    mPoints.clear();
}

void Trail::LateUpdate()
{
    Record(World::Instance().GetClock().Time());
}

void Trail::Record(double now)
{
    mLastNow = now;
    // Points are stored oldest first, so all before the first live one have expired. With time 0.5
    // and now 10, a point born at 9.5 goes and one born at 9.6 stays.
    const auto expired =
        std::find_if(mPoints.begin(), mPoints.end(), [&](const Point& point) { return now - point.born < time; });
    mPoints.erase(mPoints.begin(), expired);
    // Expiry has already run, so a trail that stopped emitting still shrinks.
    if (!emitting || Owner() == nullptr) {
        return;
    }
    const glm::vec3 here = GetNode().Position();
    // The newest point follows the node; it is kept for good once the node has moved far enough from the one before.
    if (mPoints.size() >= 2 && glm::distance(mPoints[mPoints.size() - 2].position, here) < minVertexDistance) {
        mPoints.back() = {here, now};
        return;
    }
    mPoints.push_back({here, now});
}

float Trail::WidthAt(float age) const
{
    // A lifetime of zero counts as fully aged, which avoids the division. With the default widths
    // and time 0.5, age 0.125 gives t 0.25 and width 0.75.
    const float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return startWidth + (endWidth - startWidth) * t;
}

void Trail::BuildStrip(const glm::vec3& viewer, std::vector<ParticleVertex>& out) const
{
    out.clear();
    // One point has no direction, and the division for u below needs at least two.
    if (mPoints.size() < 2) {
        return;
    }
    out.reserve(mPoints.size() * 2);
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        const glm::vec3 previous = mPoints[i == 0 ? 0 : i - 1].position;
        const glm::vec3 next = mPoints[std::min(i + 1, mPoints.size() - 1)].position;
        const glm::vec3 along = next - previous;
        glm::vec3 across = glm::cross(along, viewer - mPoints[i].position);
        // The cross product vanishes when neighbours coincide or the viewer looks straight along
        // the trail; normalizing it would give NaN.
        if (glm::length(across) < 1e-6f) {
            across = glm::vec3(0.0f, 1.0f, 0.0f);
        }
        const auto age = static_cast<float>(mLastNow - mPoints[i].born);
        const glm::vec3 half = glm::normalize(across) * (WidthAt(age) * 0.5f);
        const float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
        const glm::vec4 colour = startColour + (endColour - startColour) * t;
        const float u = static_cast<float>(i) / static_cast<float>(mPoints.size() - 1);
        out.push_back({mPoints[i].position - half, colour, u, 0.0f});
        out.push_back({mPoints[i].position + half, colour, u, 1.0f});
    }
}

void RegisterTrailTypes(TypeRegistry& types)
{
    types.Add<Trail, Component>("Trail")
        .Field("time", &Trail::time)
        .Field("startWidth", &Trail::startWidth)
        .Field("endWidth", &Trail::endWidth)
        .Field("startColour", &Trail::startColour)
        .Field("endColour", &Trail::endColour)
        .Field("minVertexDistance", &Trail::minVertexDistance)
        .Field("emitting", &Trail::emitting);
}

} // namespace Engine
