/*
 * Keeps names and weights in two parallel vectors that share one index, which is checked before a
 * weight is read or set.
 */
#include "engine/animation/blend_shapes.h"

#include <algorithm>

namespace Engine {

// The count is taken from mNames, as the argument has been moved from; mNames must stay declared
// before mWeights.
BlendShapeSet::BlendShapeSet(std::vector<std::string> names) : mNames(std::move(names)), mWeights(mNames.size(), 0.0f)
{}

int BlendShapeSet::IndexOf(std::string_view name) const
{
    const auto found = std::find(mNames.begin(), mNames.end(), name);
    return found == mNames.end() ? -1 : static_cast<int>(found - mNames.begin());
}

float BlendShapeSet::Weight(int index) const
{
    return index >= 0 && index < Count() ? mWeights[static_cast<std::size_t>(index)] : 0.0f;
}

bool BlendShapeSet::SetWeight(int index, float weight)
{
    if (index < 0 || index >= Count()) {
        return false;
    }
    mWeights[static_cast<std::size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
    return true;
}

void BlendShapeSet::ClearAll()
{
    std::fill(mWeights.begin(), mWeights.end(), 0.0f);
}

} // namespace Engine
