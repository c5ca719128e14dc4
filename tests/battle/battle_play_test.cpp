#include "battle_play_fixture.h"

#include <gtest/gtest.h>

namespace {

using StageTesting::BattlePlayTest;

/// FNV-1a over the text: one number for a whole battle log.
std::uint64_t Fingerprint(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

TEST_F(BattlePlayTest, AWonBattleStageUploadsOnceAndOpensItsResult)
{
    Testing::LogWatch::Current().Expect("no hot-fix module to open UIBattleAward");
    const auto outcome = Play(7);
    ASSERT_TRUE(outcome.ended) << outcome.frames << " frames, loading step " << loadStep << " " << loadingFlag
                               << ", battle state " << battleState << "\n"
                               << outcome.log;
    EXPECT_TRUE(outcome.won);
    ASSERT_EQ(outcome.uploads.size(), 1u);
    EXPECT_EQ(outcome.uploads[0].teamid(), 1);
    EXPECT_EQ(outcome.uploads[0].star(), 0b101);
    EXPECT_EQ(outcome.uploads[0].roomid(), 0);
    // Monsters count on from the record's index: the first batch is 1001 and 1002, the second 1003.
    for (const char* hit : {"hits 1001", "hits 1002", "hits 1003"}) {
        EXPECT_NE(outcome.log.find(hit), std::string::npos) << hit << "\n" << outcome.log;
    }
    EXPECT_EQ(Hearth::StageState::StaticStageData(), nullptr) << "leaving for the town drops the stage data";
}

} // namespace

namespace {

TEST_F(BattlePlayTest, ALostBattleUploadsTeamTwo)
{
    PutContentTables(100, 5000, 100000);
    Testing::LogWatch::Current().Expect("no hot-fix module to open UIBattleAward");
    const auto outcome = Play(7);
    ASSERT_TRUE(outcome.ended) << outcome.log;
    EXPECT_FALSE(outcome.won);
    ASSERT_EQ(outcome.uploads.size(), 1u);
    EXPECT_EQ(outcome.uploads[0].teamid(), 2);
    EXPECT_EQ(outcome.uploads[0].star(), 0);
}

TEST_F(BattlePlayTest, OneSeedPlaysOneBattle)
{
    Testing::LogWatch::Current().Expect("no hot-fix module to open UIBattleAward");
    const auto first = Play(42);
    const auto second = Play(42);
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.frames, second.frames);
    // Every hit with its crit draw and HP, the same in every build type.
    EXPECT_EQ(Fingerprint(first.log), 3333252124056876434u) << first.log;
}

TEST_F(BattlePlayTest, ManySeededBattlesEndCleanly)
{
    Testing::LogWatch::Current().Expect("no hot-fix module to open UIBattleAward");
    for (std::int32_t seed = 1; seed <= 12; ++seed) {
        const auto outcome = Play(seed);
        EXPECT_TRUE(outcome.ended) << "seed " << seed;
        EXPECT_EQ(outcome.uploads.size(), 1u) << "seed " << seed;
    }
}

} // namespace
