#include "battle_play_fixture.h"
#include "support/environment_count.h"

#include <gtest/gtest.h>

namespace {

using StageTesting::BattlePlayTest;

/// Battles to play; SKYVAULT_BATTLES sets it (a long run plays 1000).
int BattleCount()
{
    return Testing::CountFromEnvironment("SKYVAULT_BATTLES", 20);
}

/// One varied battle: the waves on the map's enemy points, the sides' strengths, the heroes and the frame length.
struct BattleSetup {
    const char* waves;
    int heroHp;
    int monsterAtk;
    int monsterHp;
};

constexpr BattleSetup kSetups[] = {
    {"501,11", 5000, 400, 2500},
    {"501,11~501,12;501,13", 5000, 400, 2500},
    {"501,12~501,13~501,11", 3000, 900, 4000},
    {"501,11;501,12;501,13", 4000, 600, 1500},
    // the heroes fall
    {"501,11~501,12~501,13", 200, 5000, 100000},
    // one blow ends either side
    {"501,13;501,11~501,12", 1, 100000, 1},
};

constexpr int kFrameMs[] = {16, 33, 50, 100, 250};

// Seeded battles with varied waves, strengths, hero counts and frame lengths: each one ends, with one upload and
// one result screen, whoever wins.
TEST_F(BattlePlayTest, ManyVariedBattlesAllEnd)
{
    const int battles = BattleCount();
    int won = 0;
    for (int seed = 1; seed <= battles && !HasFatalFailure(); ++seed) {
        const BattleSetup& setup = kSetups[static_cast<std::size_t>(seed) % std::size(kSetups)];
        frameMs = kFrameMs[static_cast<std::size_t>(seed / 3) % std::size(kFrameMs)];
        heroCount = 1 + (seed / static_cast<int>(std::size(kSetups))) % 2;
        PutBattle(setup.waves, 600);
        PutContentTables(setup.heroHp, setup.monsterAtk, setup.monsterHp);
        // The same ten minutes of battle at most, whatever the frame length.
        const auto outcome = Play(seed, 600000 / frameMs);
        const std::string what = "seed " + std::to_string(seed) + ", waves " + setup.waves + ", " +
                                 std::to_string(heroCount) + " heroes, " + std::to_string(frameMs) + " ms frames";
        EXPECT_TRUE(outcome.ended) << what << ": " << outcome.frames << " frames, loading step " << loadStep
                                   << ", battle state " << battleState << "\n"
                                   << outcome.log;
        EXPECT_EQ(outcome.uploads.size(), 1u) << what;
        won += outcome.won ? 1 : 0;
    }
    EXPECT_EQ(AwardScreens(), std::to_string(battles));
    // The strong sides win and the weak ones lose: both ends are played.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, battles);
}

} // namespace
