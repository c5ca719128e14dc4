/*
 * Tests how the comment screen takes comments from a stored list or from the player's event, gives
 * each a track, moves it across and returns its text to an idle pool. Most tests call Schedule
 * with a chosen played time and a stored deque, which the screen shortens as it takes comments,
 * and then read the working, due and idle displays. The others send game events or let frames run.
 * OpenBarrage builds the template as JSON, so that each test can choose the speed ranges.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/settings/setting_manager.h"
#include "engine/base/clock.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "screens/barrage/ui_real_time_comment.h"
#include "screens/hud_fixture.h"
#include "ui/widgets/nf_tween_position.h"

#include <fmt/format.h>

#include <set>

namespace {

constexpr int kBarrage = 22176;

// `at` is the comment's moment in seconds of played time, and `mine` marks it as the local
// player's own.
RealTimeCommentData Comment(float at, std::string content = "nice", bool mine = false)
{
    RealTimeCommentData comment;
    comment.RelativeTime = at;
    comment.ContentStr = std::move(content);
    comment.IsPlayer = mine;
    return comment;
}

class BarrageTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // The flag sits in a shared singleton and changes how waiting comments age. It is cleared
        // before and after each test so that the one test that sets it cannot affect the next.
        SettingManager::Instance().SetLocal(false);
    }

    void TearDown() override
    {
        SettingManager::Instance().SetLocal(false);
        HudTest::TearDown();
    }

    /// The screen with its content zone and sample text (a move and a player symbol); the speed keys as given.
    std::shared_ptr<UIRealTimeComment> OpenBarrage(int positive = 0, int negative = 0)
    {
        // The symbol is the sample's only child, which lets a test reach it as Child(0).
        const std::string symbol = Node("Symbol", R"(, {"type": "Image"})", "[]", false, "[20, 20]");
        const std::string sample = Node("TextSample", R"(, {"type": "Text", "fontSize": 30},
            {"type": "NFTweenPosition", "mSpeed": 350})",
                                        "[" + symbol + "]", true, "[300, 40]");
        // The raw value is a JSON text inside a JSON string, so its quotes stay escaped, and
        // doubled braces come out as single ones. For CommentSpeed and 350 the result is
        // {"cfgKey": "CommentSpeed", "type": 0, "rawValue": "{\"Value\": 350}"}.
        const auto key = [](const char* name, int value) {
            return fmt::format(R"({{"cfgKey": "{}", "type": 0, "rawValue": "{{\"Value\": {}}}"}})", name, value);
        };
        // Each range gets the same minimum and maximum. That leaves a track only the choice
        // between the positive and the negative value, so a test can name every speed that may
        // come out.
        const std::string config =
            R"(, "bindObjectList": [{"tag": "TextSample", "path": "ContentZone/TextSample"},
                                    {"tag": "ContentZone", "path": "ContentZone"}], "configList": [)" +
            key("CommentSpeed", 350) + "," + key("PositiveMinValue", positive) + "," +
            key("PositiveMaxValue", positive) + "," + key("NegativeMinValue", negative) + "," +
            key("NegativeMaxValue", negative) + "]";
        Templates({{kBarrage, Screen("Barrage", "UIRealTimeComment", config,
                                     "[" + Node("ContentZone", "", "[" + sample + "]") + "]")}});
        MakeUIRoot();
        return std::dynamic_pointer_cast<UIRealTimeComment>(Open(kBarrage));
    }

    // Gathers the track indexes as a set, so a shared track would show up as a missing index. A
    // text that has released its track still counts here under its old index, until it is
    // recycled.
    static std::set<int> Tracks(const UIRealTimeComment& screen)
    {
        std::set<int> tracks;
        for (const auto& display : screen.WorkingDisplays()) {
            tracks.insert(display->TrackIndex);
        }
        return tracks;
    }

    static void Notify(std::int32_t id, const EventManager::EventArgs& args = {})
    {
        EventManager::Instance().NotifyEvent(id, args);
    }
};

TEST_F(BarrageTest, EightDueCommentsFillSevenTracksAndTheEighthWaitsUntilItIsStale)
{
    const auto screen = OpenBarrage();
    ASSERT_NE(screen, nullptr);
    const auto sample = screen->GetComByTag<Engine::Text>("TextSample");
    ASSERT_FALSE(sample->GetNode().ActiveSelf()) << "the sample is hidden until it shows a comment";

    std::deque<RealTimeCommentData> stored;
    for (int i = 0; i < 8; ++i) {
        stored.push_back(Comment(10.0f, "comment " + std::to_string(i)));
    }
    // This one is not due. It keeps the stored list from running empty, and the ageing checked at
    // the end of the test depends on that.
    stored.push_back(Comment(50.0f, "later"));
    screen->Schedule(10.0f, &stored);

    EXPECT_EQ(Tracks(*screen), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(screen->DueComments().size(), 1u);
    EXPECT_EQ(screen->DueComments().front()->ContentStr, "comment 7") << "the last in order waits";
    ASSERT_EQ(stored.size(), 1u) << "taken comments leave the stored list";
    EXPECT_EQ(stored.front().ContentStr, "later");

    const auto& first = screen->WorkingDisplays().front();
    EXPECT_EQ(first->TextComponent(), sample) << "the first comment reuses the sample";
    EXPECT_EQ(first->TextComponent()->Content(), "comment 0");
    // Tracks lie 66 units apart going down, so track 2 is at y = -132. The first comment need not
    // get track 0, hence the expected height comes from its own index.
    EXPECT_EQ(first->RectTrans()->AnchoredPosition(), glm::vec2(30.0f, -66.0f * static_cast<float>(first->TrackIndex)));
    for (const auto& display : screen->WorkingDisplays()) {
        EXPECT_TRUE(display->TextComponent()->GetNode().ActiveSelf());
        EXPECT_EQ(display->TextComponent()->GetNode().Parent(), screen->GetBindObject("ContentZone"));
    }

    // Still waiting 1.4 s on; gone at 1.5 s, as long as the stored list is not empty.
    screen->Schedule(11.4f, &stored);
    EXPECT_EQ(screen->DueComments().size(), 1u);
    screen->Schedule(11.5f, &stored);
    EXPECT_TRUE(screen->DueComments().empty());
}

TEST_F(BarrageTest, AReleasedTrackTakesTheWaitingComment)
{
    const auto screen = OpenBarrage();
    std::deque<RealTimeCommentData> stored(8, Comment(3.0f));
    // The extra comment at 60 s is far from due and keeps the stored list filled.
    stored.push_back(Comment(60.0f));
    screen->Schedule(3.0f, &stored);
    // Another pass at the same played time frees no track, so the eighth comment is still waiting.
    screen->Schedule(3.0f, &stored);
    ASSERT_EQ(screen->DueComments().size(), 1u);

    // A text frees its track once its tail is 50 units inside the screen's right edge.
    const auto& leader = screen->WorkingDisplays().front();
    const auto rect = leader->RectTrans();
    const float width = rect->Size().x;
    // The tail is at x plus the width, measured from the right edge. For a width of 300, x = -349
    // puts the tail at -49, one unit short of release; x = -350 puts it at -50, which is just
    // enough.
    rect->SetAnchoredPosition({-width - 49.0f, rect->AnchoredPosition().y});
    screen->Schedule(3.0f, &stored);
    EXPECT_EQ(screen->DueComments().size(), 1u);
    rect->SetAnchoredPosition({-width - 50.0f, rect->AnchoredPosition().y});
    screen->Schedule(3.0f, &stored);
    EXPECT_TRUE(screen->DueComments().empty());
    EXPECT_FALSE(leader->IsOccupyTrack);
    // The released leader keeps its index while it moves on, so the newcomer at the back of the
    // list can be compared with it.
    EXPECT_EQ(screen->WorkingDisplays().back()->TrackIndex, leader->TrackIndex);
    EXPECT_EQ(screen->WorkingDisplays().size(), 8u) << "a copy of the sample for the eighth";
}

TEST_F(BarrageTest, ACommentIsDueWithinAThirdOfASecondOfItsMoment)
{
    const auto screen = OpenBarrage();

    // The window is open on both sides of the comment's moment: 9.67 and 10.33 are 0.33 s away and
    // count as due, while 9.66 and 10.34 are 0.34 s away and do not.
    const struct {
        float played;
        bool due;
    } cases[] = {{9.66f, false}, {9.67f, true}, {10.0f, true}, {10.33f, true}, {10.34f, false}};

    for (const auto& c : cases) {
        std::deque<RealTimeCommentData> stored{Comment(10.0f)};
        screen->Schedule(c.played, &stored);
        EXPECT_EQ(stored.empty(), c.due) << c.played;
        // Clears the text that a due case put on screen, so that each case starts with free
        // tracks.
        screen->RecycleAll();
    }
}

TEST_F(BarrageTest, OnlyTheFirst256StoredCommentsAreScannedAndTheDueListKeepsTheNewest64)
{
    const auto screen = OpenBarrage();
    std::deque<RealTimeCommentData> stored;
    // The 200 entries in front are not due and stay in the list, where they use up most of each
    // scan. The 100 due ones stand behind them.
    for (int i = 0; i < 300; ++i) {
        stored.push_back(Comment(i < 200 ? 99.0f : 5.0f, "c" + std::to_string(i)));
    }
    // Entries 200 to 255 are due; 256 to 299 lie beyond this frame's scan.
    screen->Schedule(5.0f, &stored);
    // The first scan takes entries 200 to 255, which is 56 comments: 300 - 56 = 244.
    EXPECT_EQ(stored.size(), 244u);
    screen->Schedule(5.0f, &stored);
    // The list is now shorter than 256, so the second scan reaches its end and takes the other 44:
    // 244 - 44 = 200.
    EXPECT_EQ(stored.size(), 200u);
    // 100 due comments: seven shown, then the rest capped at the newest 64.
    EXPECT_EQ(screen->WorkingDisplays().size(), 7u);
    // After the first pass 56 - 7 = 49 comments wait. The second adds 44, making 93, and the
    // oldest 29 are dropped to leave 64. The newest, c299, must therefore be at the back.
    ASSERT_EQ(screen->DueComments().size(), 64u);
    EXPECT_EQ(screen->DueComments().back()->ContentStr, "c299");
}

TEST_F(BarrageTest, TheLocalPlayersStoredCommentIsKeptForAgeOnlyOnline)
{
    const auto screen = OpenBarrage();
    std::deque<RealTimeCommentData> stored(7, Comment(1.0f));
    // The player's comment comes after seven others that fill the tracks, so it is the one left
    // waiting.
    stored.push_back(Comment(1.0f, "mine", true));
    stored.push_back(Comment(90.0f));
    screen->Schedule(1.0f, &stored);
    ASSERT_EQ(screen->DueComments().size(), 1u);
    // It has now waited 4 s, well past the 1.5 s after which another comment would be dropped.
    // Only the flag changes between this call and the next one, so the flag alone decides the
    // outcome.
    screen->Schedule(5.0f, &stored);
    EXPECT_EQ(screen->DueComments().size(), 1u) << "online";
    SettingManager::Instance().SetLocal(true);
    screen->Schedule(5.0f, &stored);
    EXPECT_TRUE(screen->DueComments().empty()) << "offline";
}

TEST_F(BarrageTest, TagsInACommentAreShownAsPlainText)
{
    const auto screen = OpenBarrage();
    std::deque<RealTimeCommentData> stored{Comment(2.0f, "<color=#ff0000><size=200>big</size></color>")};
    screen->Schedule(2.0f, &stored);
    ASSERT_EQ(screen->WorkingDisplays().size(), 1u);
    const auto text = screen->WorkingDisplays().front()->TextComponent();
    // With rich text off the tags are not interpreted. The content check then shows that they were
    // not stripped or escaped either.
    EXPECT_FALSE(text->RichText());
    EXPECT_EQ(text->Content(), "<color=#ff0000><size=200>big</size></color>");
}

TEST_F(BarrageTest, APlayersCommentShowsAtOnceMarkedAndCrossesTheScreen)
{
    const auto screen = OpenBarrage();
    Notify(EventDefine::OnPlayerSubmitRealTimeComment, {Engine::Value(std::int32_t{4200}), Engine::Value("hello")});
    ASSERT_EQ(screen->PlayerComments().size(), 1u);
    // The event carries milliseconds and the comment stores seconds: 4200 becomes 4.2.
    EXPECT_FLOAT_EQ(screen->PlayerComments().front()->RelativeTime, 4.2f);
    EXPECT_TRUE(screen->PlayerComments().front()->IsPlayer);

    // Nothing here calls Schedule: the screen's own frame has to pick up the player's comment.
    Step(0.1f);
    ASSERT_EQ(screen->WorkingDisplays().size(), 1u) << "placed without a cut-scene";
    const auto display = screen->WorkingDisplays().front();
    const auto symbol = display->TextComponent()->GetNode().Child(0);
    EXPECT_TRUE(symbol->ActiveSelf()) << "the player's own comment is marked";

    Step(0.1f);
    const auto tween = display->PositionTweener();
    const float width = display->RectTrans()->Size().x;
    EXPECT_GT(width, 0.0f);
    // The move starts from x = 30 and covers the screen's width, the text's own width and 40 more,
    // so the text is fully out at the end. With a screen of 1334 and a text of 60 the target is 30
    // - 1334 - 100 = -1404.
    EXPECT_FLOAT_EQ(tween->ToValue().x, 30.0f - UIManager::Instance().UIScreenSize().x - (width + 40.0f));
    EXPECT_FLOAT_EQ(tween->Speed(), 350.0f);
    // The delay is drawn at random, so only its range of 0.2 to 1.0 s is checked, with a little
    // room for float rounding.
    const float delay = tween->DelayTime();
    EXPECT_GE(delay, 0.2f - 1e-4f);
    EXPECT_LE(delay, 1.0f + 1e-4f);

    // Distance over speed gives the time under way. For a move from 30 to -1404 that is 1434 /
    // 350, about 4.1 s.
    const float travel = (tween->FromValue().x - tween->ToValue().x) / 350.0f;
    // Stops about 0.3 s before the expected end. The 0.6 s that follow then pass the end by about
    // as much, a margin wider than the 0.1 s steps.
    Seconds(delay + travel - 0.3f, 0.1f);
    EXPECT_EQ(screen->WorkingDisplays().size(), 1u) << "still crossing";
    EXPECT_LT(display->RectTrans()->AnchoredPosition().x, 0.0f);
    Seconds(0.6f, 0.1f);
    EXPECT_TRUE(screen->WorkingDisplays().empty()) << "its move ended";
    // A finished display is kept for reuse: its text is hidden, its track index becomes -1 and it
    // counts as idle.
    EXPECT_FALSE(display->TextComponent()->GetNode().ActiveSelf());
    EXPECT_EQ(display->TrackIndex, -1);
    EXPECT_EQ(screen->IdleDisplayCount(), 1u);
}

TEST_F(BarrageTest, TrackSpeedsComeFromTheTemplateRanges)
{
    const auto screen = OpenBarrage(2, 3);
    ASSERT_EQ(screen->TrackSpeeds().size(), 7u);
    for (const int speed : screen->TrackSpeeds()) {
        // One step of a range is worth 10 units of speed: 350 + 2 * 10 = 370 and 350 - 3 * 10 =
        // 320.
        EXPECT_TRUE(speed == 370 || speed == 320) << speed;
    }
}

// Each screen seeds its own generator from the low 32 bits of the clock's UTC ticks: two screens opened at clock
// readings that differ only above those bits draw the same track speeds.
TEST_F(BarrageTest, EachScreenSeedsItsOwnRandomNumbersFromTheClock)
{
    Engine::Clock& clock = Engine::Clock::Main();
    const Engine::CalendarTicks saved = clock.UtcNow();
    const Engine::CalendarTicks at = Engine::Clock::UnixEpochTicks + 1'700'000'000LL * Engine::Clock::TicksPerSecond;
    clock.SetUtcNow(at);
    // The two values give each track two possible speeds. With both at 0 every track would run at
    // 350 and the comparison would hold for any seed.
    const auto first = OpenBarrage(2, 3);
    // Adding 2^32 changes the reading but leaves its low 32 bits as they were.
    clock.SetUtcNow(at + (Engine::CalendarTicks{1} << 32));
    // OpenBarrage has already registered the template and made the UI root, so the second screen
    // is simply opened.
    const auto second = std::dynamic_pointer_cast<UIRealTimeComment>(Open(kBarrage));
    // The shared clock is put back before the assertion, which would leave the test at once if it
    // failed.
    clock.SetUtcNow(saved);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->TrackSpeeds(), second->TrackSpeeds());
}

TEST_F(BarrageTest, ACameraMoveSpeedsUpTheTextsOnScreen)
{
    const auto screen = OpenBarrage();
    std::deque<RealTimeCommentData> stored{Comment(1.0f)};
    screen->Schedule(1.0f, &stored);
    screen->Schedule(1.0f, &stored);
    const auto tween = screen->WorkingDisplays().front()->PositionTweener();

    Notify(EventDefine::OnTimelineCameraMoveStart, {Engine::Value(15.0f)});
    EXPECT_EQ(screen->TempSpeedAddValue(), 160);
    // The added speed reaches a tween that already exists: 350 + 160 = 510. The end event takes it
    // off again.
    EXPECT_FLOAT_EQ(tween->Speed(), 510.0f);
    Notify(EventDefine::OnTimelineCameraMoveEnd);
    EXPECT_EQ(screen->TempSpeedAddValue(), 0);
    EXPECT_FLOAT_EQ(tween->Speed(), 350.0f);
}

TEST_F(BarrageTest, ASceneChangeDropsWaitingCommentsAndRecyclesTheTextsOnScreen)
{
    const auto screen = OpenBarrage();
    // Seven of the nine get tracks and two wait, so both the on-screen and the waiting lists have
    // something to lose.
    std::deque<RealTimeCommentData> stored(9, Comment(7.0f));
    stored.push_back(Comment(80.0f));
    screen->Schedule(7.0f, &stored);
    ASSERT_EQ(screen->DueComments().size(), 2u);

    // A scene change comes as three events. The start stops the screen and drops the waiting
    // comments, the covering mask recycles the texts, and the finish makes the screen active
    // again.
    Notify(EventDefine::OnChangeSceneStart);
    EXPECT_FALSE(screen->IsActive());
    EXPECT_TRUE(screen->DueComments().empty());
    EXPECT_EQ(screen->WorkingDisplays().size(), 7u) << "texts on screen stay until the mask covers them";

    Notify(EventDefine::OnChangeSceneMaskCoverd);
    EXPECT_TRUE(screen->WorkingDisplays().empty());
    EXPECT_EQ(screen->IdleDisplayCount(), 7u);
    // The first comment had borrowed the sample itself, so recycling must hide the sample as well.
    EXPECT_FALSE(screen->GetComByTag<Engine::Text>("TextSample")->GetNode().ActiveSelf());

    Notify(EventDefine::OnChangeSceneFinished);
    EXPECT_TRUE(screen->IsActive());
    // The nine comments left the stored list when they were taken, so only the one at 80 s
    // remains, and it is not due.
    screen->Schedule(7.0f, &stored);
    EXPECT_TRUE(screen->WorkingDisplays().empty()) << "comments taken before are not shown again";

    // A cut-scene actor card hides the comments while it is up.
    Notify(EventDefine::OnTimelineActorShow);
    EXPECT_FALSE(screen->GetBindObject("ContentZone")->ActiveSelf());
    EXPECT_FALSE(screen->IsActive());
    Notify(EventDefine::OnTimelineActorHide);
    EXPECT_TRUE(screen->GetBindObject("ContentZone")->ActiveSelf());
    EXPECT_TRUE(screen->IsActive());
}

} // namespace
