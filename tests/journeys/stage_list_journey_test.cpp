#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "support/log_watch.h"

namespace {

using Testing::Journey;

// From the town the player opens the stage list, picks a stage and enters it through the offline server.
TEST_F(Journey, TheTownOpensTheStageListAndEntersTheChosenStage)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(Tap("Battle"));
    ASSERT_TRUE(WaitFor([] { return FindText("Stages").has_value(); }, "the stage list"));
    EXPECT_TRUE(FindText("Ruin Gate").has_value());
    EXPECT_TRUE(FindText("Camp").has_value());
    ASSERT_TRUE(Tap("Hall of the Guardian"));
    ASSERT_TRUE(Tap("Enter"));
    EXPECT_EQ(Testing::LogWatch::Current().Count("【发送消息 - 进入关卡】 stageId = 2", Engine::LogChannel::Info), 1);
}

} // namespace

namespace {

using Testing::DrawnJourney;

TEST_F(DrawnJourney, TheStageListIsDrawnOverTheTown)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(Tap("Battle"));
    ASSERT_TRUE(Tap("Hall of the Guardian"));
    for (int frame = 0; frame < 12; ++frame) {
        application.Frame();
    }
    SavePicture("stage_list.png");
}

} // namespace
