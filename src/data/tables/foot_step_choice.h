#pragma once

#include <functional>
#include <vector>

class CSVFootSteps;

/// Picks the footstep sound of one step from a character's footstep row, remembering the last id per emitter.
class FootStepChoice {
public:
    /// A uniform draw in [0, count).
    using Draw = std::function<int(int count)>;

    explicit FootStepChoice(Draw draw) : mDraw(std::move(draw)) {}

    /// The sound of a step on floor `material` (0 Default, 1 Wood, 2 Cement, 3 Grass, 4 Carpet): an entry of
    /// that material's list that differs from the last one drawn from a list of two or more (a single entry is
    /// taken as it is and remembered by nothing), falling back to Default for an unknown material
    /// or a negative entry. 0 or less plays nothing; an empty list is silent.
    int Choose(const CSVFootSteps& row, int material);

private:
    int DrawFrom(const std::vector<int>& ids);

    Draw mDraw;
    int mLastPlayedAssetID = 0;
};
