/*
 * Checks the server time that JTime keeps: it is set from a reply, corrected by the delay since
 * the heartbeat was sent, and then runs on with the engine clock. Conversions of server times to
 * calendar ticks, the text time stamp and the map time scale are checked as well. The clock is
 * driven by hand from a fixed moment with no local offset, so the expected values are exact.
 */
#include "core/global/core_reset.h"
#include "core/time/jtime.h"

#include <gtest/gtest.h>

namespace {

constexpr Engine::CalendarTicks kSecond = Engine::Clock::TicksPerSecond;

class JTimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::DriveClock();
        Engine::Clock::Main().SetLocalOffset(0);
        Engine::Clock::Main().SetUtcNow(JTime::dt_1970 + 1'000'000 * kSecond);
    }

    void TearDown() override
    {
        // The offset belongs to the shared clock, and one test sets it to eight hours, so it is
        // given back here.
        Engine::Clock::Main().SetLocalOffset(std::nullopt);
        Skyvault::StopGame();
    }

    static void Wait(double seconds) { Engine::Clock::Main().Advance(seconds); }
};

TEST_F(JTimeTest, AHeartbeatReplyAddsTheSecondsComponentOfItsDelay)
{
    const struct {
        double delay;
        // The delay counts by its seconds component from 0 to 59 and not by its full length: 75.5
        // s is 1 min 15.5 s and adds 15, and 120.5 s adds 0.
        std::int64_t added;
    } cases[] = {{0.0, 0}, {2.5, 2}, {59.9, 59}, {75.5, 15}, {120.5, 0}};

    // The delays keep clear of whole seconds: the driven clock counts in floating seconds, and a delay of exactly 75 s
    // can come out one tick short, which the truncation to whole seconds turns into 74.

    for (const auto& c : cases) {
        JTime::UpdateSendHeartBeatTime();
        Wait(c.delay);
        JTime::UpdateServerTime(1'700'000'000);
        EXPECT_EQ(JTime::ServerTime_Java(), (1'700'000'000 + c.added) * 1000) << c.delay;
    }
}

TEST_F(JTimeTest, AReplyWithoutAHeartbeatInFlightTakesTheTimeAsItIs)
{
    JTime::UpdateSendHeartBeatTime();
    Wait(30.0);
    JTime::UpdateServerTime(1000);
    // Had the first heartbeat still counted, its delay would now be 72 s and add 12, giving
    // 2,012,000 instead of 2,000,000.
    Wait(42.0);
    JTime::UpdateServerTime(2000);
    EXPECT_EQ(JTime::ServerTime_Java(), 2'000'000) << "the heartbeat was answered already";
    Wait(1.5);
    EXPECT_EQ(JTime::ServerTime_Java(), 2'001'500);
    EXPECT_EQ(JTime::ServerCurTime(), JTime::dt_1970 + 2001 * kSecond + kSecond / 2);
}

TEST_F(JTimeTest, ServerTimesAfterTheYear2038SumInSixtyFourBits)
{
    EXPECT_EQ(JTime::GetCovertServerDataTime(std::int32_t{2'147'483'647}),
              JTime::dt_1970 + std::int64_t{2'147'483'647} * kSecond);
    Engine::Clock::Main().SetLocalOffset(8 * 3600 * kSecond);
    // The 32-bit form above takes seconds, while this 64-bit form takes milliseconds, so 1500 is
    // one and a half seconds on top of the eight hours of offset.
    EXPECT_EQ(JTime::GetCovertServerDataTime(std::int64_t{1500}), JTime::dt_1970 + 8 * 3600 * kSecond + kSecond * 3 / 2)
        << "the epoch in local time";
}

TEST_F(JTimeTest, TheTimeStampRoundsHalvesToEven)
{
    // The exact halves go to the even neighbour, 10.5 to 10 and 11.5 to 12, and a single tick
    // below 11.5 is enough to give 11.
    const struct {
        Engine::CalendarTicks sinceEpoch;
        const char* stamp;
    } cases[] = {
        {10 * kSecond, "10"},
        {10 * kSecond + kSecond / 2, "10"},
        {11 * kSecond + kSecond / 2, "12"},
        {11 * kSecond + kSecond / 2 + 1, "12"},
        {11 * kSecond + kSecond / 2 - 1, "11"},
    };

    for (const auto& c : cases) {
        Engine::Clock::Main().SetUtcNow(JTime::dt_1970 + c.sinceEpoch);
        EXPECT_EQ(JTime::GetTimeStamp(), c.stamp) << c.sinceEpoch;
    }
}

TEST_F(JTimeTest, AStateExitDropsTheMapTimeScale)
{
    JTime::SetMapTimeScale(1500);
    EXPECT_EQ(JTime::MapTimeScale(), 1500);
    JTime::CleanWhenStateChange();
    EXPECT_EQ(JTime::MapTimeScale(), 0);
}

} // namespace
