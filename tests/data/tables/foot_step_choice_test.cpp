/*
 * Drives the footstep chooser through runs of picks, with a lambda in place of the random draw so
 * that each result is fixed. The chooser remembers what it last gave, so the calls inside a test
 * depend on their order. Steps builds the row, and its asset ID 12 turns up again in the expected
 * log lines.
 */
#include "data/tables/foot_step_choice.h"
#include "data/tables/rows/presentation_tables.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

CSVFootSteps Steps(std::vector<int> defaults, std::vector<int> wood)
{
    CSVFootSteps row;
    row.SetAssetID(12);
    row.Default = std::move(defaults);
    row.Wood = std::move(wood);
    return row;
}

TEST(FootStepChoice, DrawsAnEntryOtherThanTheLastOne)
{
    // The draw always takes the first candidate, so each step shows which entries were candidates. The single
    // default entry is no draw: after it the wood list still avoids the 3 it gave last.
    FootStepChoice choice([](int) { return 0; });
    const CSVFootSteps row = Steps({9}, {3, 4});

    const struct {
        int material;
        int sound;
    } steps[] = {{1, 3}, {1, 4}, {1, 3}, {0, 9}, {0, 9}, {1, 4}};

    for (const auto& step : steps) {
        EXPECT_EQ(choice.Choose(row, step.material), step.sound);
    }
}

TEST(FootStepChoice, ListsWithoutAnotherEntryEnd)
{
    int draws = 0;
    // Taking the last candidate makes {5, 5, 6} give 6. After a 5, {5, 5, 5} has no other entry,
    // yet the call must still return 5.
    FootStepChoice choice([&draws](int count) {
        ++draws;
        return count - 1;
    });
    EXPECT_EQ(choice.Choose(Steps({}, {}), 1), 0);
    EXPECT_EQ(choice.Choose(Steps({}, {5, 5}), 1), 5);
    EXPECT_EQ(choice.Choose(Steps({}, {5, 5, 5}), 1), 5);
    EXPECT_EQ(choice.Choose(Steps({}, {5, 5, 6}), 1), 6);
    EXPECT_EQ(draws, 2);
}

TEST(FootStepChoice, UnknownMaterialOrNegativeEntryFallsBackToDefaultAndTheLogNamesTheMaterial)
{
    FootStepChoice choice([](int) { return 0; });
    auto& watch = Testing::LogWatch::Current();
    watch.Expect("未经处理的类型：7");
    watch.Expect("无法获 AssetID 为 : [12] 的材质为：[7]");
    EXPECT_EQ(choice.Choose(Steps({8}, {-1}), 7), 8);
    watch.Expect("无法获 AssetID 为 : [12] 的材质为：[Wood]");
    EXPECT_EQ(choice.Choose(Steps({8}, {-1}), 1), 8);
    watch.Expect("无法获得默认脚步声ID，请检查！");
    // A negative default leaves nothing to fall back to and gives 0. The 0 in the next wood list
    // counts as an entry, so default 8 is not used there.
    EXPECT_EQ(choice.Choose(Steps({-1}, {-1}), 1), 0);
    EXPECT_EQ(choice.Choose(Steps({8}, {0}), 1), 0);
}

} // namespace
