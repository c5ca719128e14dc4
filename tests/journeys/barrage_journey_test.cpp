#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "journeys/journey.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

namespace {

using Testing::Journey;

constexpr int kGreeting = 900101;

bool GreetingPlays()
{
    return TimeLineManager::Instance().CurrentTimelineID() == kGreeting && TimeLineManager::Instance().IsPlay();
}

// The story stage's loading asks the offline server for the comments on its greeting, and the sample's module opens
// the comment screen over the cut-scene. The offline server holds no comments: the answer arrives, empty, and the
// greeting plays under an empty comment screen.
TEST_F(Journey, TheGreetingOpensTheCommentScreenWithNoCommentsOffline)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(EnterStage("The Elder's Trial"));
    ASSERT_TRUE(WaitFor([] { return GreetingPlays(); }, "the greeting cut-scene"));
    EXPECT_NE(UIManager::Instance().GetUI(eUIType::UI_RealTimeComment), nullptr)
        << "the comment screen opened with the stage";
    for (int frame = 0; frame < 120; ++frame) {
        application.Frame();
    }

    StageDrama* drama = Global::GlobalStageManager() ? Global::GlobalStageManager()->GetStageDrama() : nullptr;
    ASSERT_NE(drama, nullptr);
    EXPECT_TRUE(drama->HasLoadRealTimeComment()) << "the offline server answered";
    const auto* stored = drama->GetRealTimeCommentDataList(kGreeting);
    EXPECT_TRUE(stored == nullptr || stored->empty());
}

} // namespace
