#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The named blend shapes of one mesh and their weights, 0 to 100 each.
class BlendShapeSet {
public:
    BlendShapeSet() = default;

    explicit BlendShapeSet(std::vector<std::string> names);

    int Count() const { return static_cast<int>(mNames.size()); }

    const std::string& Name(int index) const { return mNames.at(static_cast<std::size_t>(index)); }

    /// The index of the shape, or -1.
    int IndexOf(std::string_view name) const;

    /// The weight of a shape; 0 for an index out of range.
    float Weight(int index) const;

    /// Sets a weight, clamped to 0..100; an index out of range is ignored and returns false.
    bool SetWeight(int index, float weight);

    bool SetWeight(std::string_view name, float weight) { return SetWeight(IndexOf(name), weight); }

    /// Every weight to 0.
    void ClearAll();

    const std::vector<float>& Weights() const { return mWeights; }

private:
    std::vector<std::string> mNames;
    std::vector<float> mWeights;
};

/// A component whose mesh has blend shapes (the skinned mesh renderer). Clips and face controls write through it.
class BlendShapeTarget {
public:
    virtual ~BlendShapeTarget() = default;

    virtual BlendShapeSet& BlendShapes() = 0;
};

} // namespace Engine
