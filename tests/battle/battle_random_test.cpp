/*
 * Checks how battle draws become numbers and chances, and how the battle timer counts.
 * ScriptedRandom replaces the source of draws with a fixed list and counts how many were taken, so
 * a test can pin both the answer and the number of draws; that number matters because an extra
 * draw shifts the rest of a seeded sequence. The plain tests use the seeded source and a local
 * timer.
 */
#include "battle/battle_random.h"
#include "battle/battle_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

/// Scripts the draws for one test and counts them.
class ScriptedRandom : public ::testing::Test {
protected:
    // The installed source captures this fixture, so it has to go before the fixture does.
    void TearDown() override { BattleRandom::SetSource(nullptr); }

    void Script(std::vector<double> values)
    {
        draws = std::move(values);
        used = 0;
        // Past the end of the list the source gives 0.0 and `used` stays put.
        BattleRandom::SetSource([this] { return used < draws.size() ? draws[used++] : 0.0; });
    }

    std::vector<double> draws;
    std::size_t used = 0;
};

TEST_F(ScriptedRandom, RandomMapsADrawOntoTheRange)
{
    // The end is exclusive: -10..10 with a draw of 0.25 is -10 + 20 * 0.25 = -5. A range with one
    // value or none, such as 5..6 or 6..5, answers its start and takes no draw.
    const struct {
        int start, end;
        double draw;
        int answer;
        std::size_t drawsUsed;
    } cases[] = {
        {5, 5, 0.9, 5, 0},
        {5, 6, 0.9, 5, 0},
        {6, 5, 0.9, 6, 0},
        {0, 100, 0.0, 0, 1},
        {0, 100, 0.999, 99, 1},
        {0, 100, 0.505, 50, 1},
        {-10, 10, 0.25, -5, 1},
        // the span needs 64 bits
        {-2000000000, 2000000000, 0.75, 1000000000, 1},
    };

    for (const auto& c : cases) {
        Script({c.draw});
        EXPECT_EQ(BattleRandom::Random(c.start, c.end), c.answer) << c.start << ".." << c.end;
        EXPECT_EQ(used, c.drawsUsed) << c.start << ".." << c.end;
    }
}

TEST_F(ScriptedRandom, ChancesAtTheEdgesDrawNothing)
{
    Script({0.0});
    EXPECT_TRUE(BattleRandom::IsRandomSuccessIn100(100));
    EXPECT_TRUE(BattleRandom::IsRandomSuccessIn10000(10000));
    EXPECT_EQ(used, 0u);

    // a draw of 0 gives 0, which is not below a chance of 0
    EXPECT_FALSE(BattleRandom::IsRandomSuccessIn100(0));
    Script({0.0});
    EXPECT_FALSE(BattleRandom::IsRandomSuccessIn10000(-5));
    // 0.2999 of 100 gives 29, which is below 30; 0.30 gives 30, which is not.
    Script({0.2999});
    EXPECT_TRUE(BattleRandom::IsRandomSuccessIn100(30));
    Script({0.30});
    EXPECT_FALSE(BattleRandom::IsRandomSuccessIn100(30));
    Script({0.9999});
    EXPECT_FALSE(BattleRandom::IsRandomSuccessIn10000(9999));
}

TEST_F(ScriptedRandom, RandomFloatStepsInTenThousandths)
{
    Script({0.5});
    EXPECT_FLOAT_EQ(BattleRandom::RandomFloat(0.0f, 1.0f), 0.5f);
    // both bounds truncate to 0
    Script({0.5});
    EXPECT_EQ(BattleRandom::RandomFloat(0.00005f, 0.00009f), 0.0f);
    EXPECT_EQ(used, 0u);
}

TEST(BattleRandom, OneSeedGivesOneSequenceInRange)
{
    BattleRandom::SetRandom(1234);
    EXPECT_EQ(BattleRandom::Seed(), 1234);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        first.push_back(BattleRandom::Random(0, 7));
    }
    BattleRandom::SetRandom(1234);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(BattleRandom::Random(0, 7), first[static_cast<std::size_t>(i)]);
    }
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 7);
    }
    for (int i = 0; i < 200; ++i) {
        const float f = BattleRandom::RandomFloat(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        EXPECT_NEAR(f * 10000.0f, std::round(f * 10000.0f), 0.01f);
    }
}

TEST(BattleTimer, RealTimeStopsWhilePausedAndResetKeepsTheTurn)
{
    BattleTimer timer;
    timer.TurnCount = 3;
    // Both updates count for PassTime (50 + 50), but the second falls in the pause, so the real
    // time stays at 50.
    timer.DoUpdate(50);
    timer.IsRealTimePause = true;
    timer.DoUpdate(50);
    EXPECT_EQ(timer.PassTime(), 100);
    EXPECT_EQ(timer.Real_time(), 50);
    timer.SetBuildingAppearTime(70);
    timer.Reset();
    EXPECT_EQ(timer.PassTime(), 0);
    EXPECT_EQ(timer.Real_time(), 0);
    EXPECT_EQ(timer.BuildingAppearTime(), 0);
    EXPECT_FALSE(timer.IsRealTimePause);
    EXPECT_EQ(timer.TurnCount, 3);
}

} // namespace
