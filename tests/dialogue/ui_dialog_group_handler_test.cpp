/*
 * Plays dialogue groups through the DialogGroupManager singleton and checks the order of lines,
 * menus, jumps, auto mode, due events and finish callbacks. The fixture sets up the screen
 * templates; a test then writes its groups as JSON resources, begins one, and drives it with
 * clicks or with frames of a chosen length. Each line carries its own totalTime, so CurrentTime()
 * tells which one is showing, while the journal collects the finish callbacks in the order they
 * ran. The handler exists just while a group plays, so whatever a test wants to read after the end
 * has to be fetched before it.
 */
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "support/log_watch.h"
#include "timeline/stage_drama.h"
#include "ui/screen_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GDialog;

namespace {

// The extra components are pasted straight behind the RectTransform entry, so a non-empty string
// must begin with its own comma.
std::string Node(const std::string& name, const std::string& components = "")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + components + "]}";
}

/// A line marked by its total time, so that the order of play reads off the times.
std::string Line(int totalTime, const std::string& extra = "")
{
    // The doubled braces are fmt escapes for the JSON object's own braces. As in Node(), extra
    // follows the last field directly and must start with a comma.
    return fmt::format(R"({{"dialogType": 0, "DialogID": 0, "totalTime": {}{}}})", totalTime, extra);
}

std::string Menu(const std::string& choices)
{
    return R"({"dialogType": 1, "option_list": [)" + choices + "]}";
}

/// The dialogue screen and a plain frame, groups written as data files, played through the manager.
class DialogScreen : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // These child names are the paths that bindObjectList below resolves its tags to, so a
        // node renamed here has to be renamed there too.
        const std::string children = "[" + Node("Menu") + "," + Node("AutoTips", R"(, {"type": "Text"})") + "," +
                                     Node("BgImg", R"(, {"type": "RawImage"})") + "," +
                                     Node("WhiteEffect", R"(, {"type": "Image"})") + "," + Node("Frames") + "," +
                                     Node("NormalFrames") + "," + Node("Jump") + "," + Node("Focus") + "]";
        Templates(
            {{DialogGroupManager::DialogScreenId, Screen("Dialog", "UIDialogGroupHandler", R"(, "bindObjectList": [
                        {"tag": "Menu", "path": "Menu"}, {"tag": "AutoTips", "path": "AutoTips"},
                        {"tag": "BgImg", "path": "BgImg"}, {"tag": "WhiteEffect", "path": "WhiteEffect"},
                        {"tag": "DialogFrameNode", "path": "Frames"},
                        {"tag": "DialogFrameNormalNode", "path": "NormalFrames"},
                        {"tag": "JumpStageButton", "path": "Jump"}, {"tag": "FocusMask", "path": "Focus"}])",
                                                         children)},
             {20510,
              Screen("Frame", "UIDialog", R"(, "bindObjectList": [{"tag": "Content", "path": "Content"}])",
                     "[" + Node("Content", R"(, {"type": "Text"}, {"type": "TimeLineGradualTypeWriter"})") + "]")}});
        MakeUIRoot();
    }

    // Several tests stop with a group still playing. Destroying the manager drops that group
    // before the screens go, and the next test starts from a new instance.
    void TearDown() override
    {
        DialogGroupManager::DestroyInstance();
        ScreenTest::TearDown();
    }

    // The id goes into both the file name and the body. Entries are joined by the caller with
    // commas; an empty afterEnd gives an empty event list.
    void WriteGroup(int id, const std::string& entries, const std::string& afterEnd = "")
    {
        folders.WriteResource(
            fmt::format("Data/DialogGroup/{}.json", id),
            fmt::format(R"({{"id": {}, "dialogList": [{}], "EventListAfterEnd": [{}]}})", id, entries, afterEnd));
    }

    // The name is captured by value and written to the journal when the group finishes, so the
    // journal shows which group called back, how often and in what order. The callback also holds
    // the fixture's this pointer.
    bool Begin(int id, const std::string& name = "finish")
    {
        return DialogGroupManager::Instance().BeginDialogGroupByID(
            nullptr, nullptr, id, [this, name]() { journal.push_back(name); }, true);
    }

    static std::shared_ptr<UIDialogGroupHandler> Handler() { return DialogGroupManager::Instance().DialogHandler(); }

    // Gives -1 both when no screen is open and when the screen has no current line, so -1 alone
    // does not prove that the group has ended; tests check Handler() for that.
    static int CurrentTime()
    {
        const auto screen = Handler();
        return screen != nullptr && screen->CurrentLine() != nullptr ? screen->CurrentLine()->totalTime : -1;
    }

    // Handler() is dereferenced unchecked, so a group must be playing. Without an argument the
    // click goes to the mask button, which is how the tests move from line to line.
    static void Click(const char* tag = UIDialogGroupHandler::mTags::Maskbtn) { Handler()->OnClickBtn(tag, {}); }

    std::vector<std::string> journal;
};

} // namespace

TEST_F(DialogScreen, ClicksPlayTheLinesThenTheEndRunsOnce)
{
    WriteGroup(1, Line(1000) + "," + Line(2000), R"({"EventType": 2})");
    ASSERT_TRUE(Begin(1));
    // The group and the screen are taken now because Handler() gives null once the group is over,
    // while the checks below still read the screen's closed state and the after-end event.
    const auto group = DialogGroupManager::Instance().CurrentDialogGroup();
    const auto screen = Handler();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DialogGroupManager::Instance().PlayingID(), 1);
    EXPECT_EQ(CurrentTime(), 1000);
    EXPECT_TRUE(screen->IsCurrentDialogPlayOver()) << "a line without text is complete at once";
    Click();
    EXPECT_EQ(CurrentTime(), 2000);
    Click();
    EXPECT_TRUE(screen->IsClose());
    EXPECT_EQ(journal, std::vector<std::string>{"finish"});
    EXPECT_FALSE(group->EventListAfterEnd.at(0)->IsActive) << "the after-end event ran";
    EXPECT_EQ(Handler(), nullptr);
    EXPECT_EQ(DialogGroupManager::Instance().PlayingID(), -1);
    // The group already ended with the second click, so this call finds nothing playing and must
    // leave the journal at one entry.
    DialogGroupManager::Instance().EndDialogGroup();
    EXPECT_EQ(journal.size(), 1u) << "ending again calls back no more";
}

TEST_F(DialogScreen, PercentFollowsPlayTimeAndFiresDueEvents)
{
    WriteGroup(1, Line(3000, R"(, "DialogTriggerEventList": [{"EventType": 2, "TargetTriggerPercentage": 50}])") + "," +
                      Line(0));
    ASSERT_TRUE(Begin(1));
    const auto screen = Handler();
    const auto event = screen->CurrentLine()->DialogTriggerEventList.at(0);
    // Fourteen frames of 0.1 s make 1400 ms. Of 3000 ms that is 46.7 percent, rounded to 47, still
    // short of the event's 50.
    for (int frame = 0; frame < 14; ++frame) {
        Frame(0.1f);
    }
    EXPECT_EQ(screen->RunTimer(), 1400);
    EXPECT_EQ(screen->Percent(), 47);
    EXPECT_TRUE(event->IsActive);
    // The fifteenth frame brings the timer to 1500 of 3000 ms, exactly 50 percent. Reaching the
    // trigger percentage is enough; it need not be passed.
    Frame(0.1f);
    EXPECT_EQ(screen->Percent(), 50);
    EXPECT_FALSE(event->IsActive);

    // The next line has a total time of 0, for which a plain quotient of run time and total time
    // has no value; Percent() has to answer 100 instead.
    Click();
    EXPECT_EQ(CurrentTime(), 0);
    Frame(0.1f);
    EXPECT_EQ(screen->Percent(), 100) << "a line of no length is complete";
}

TEST_F(DialogScreen, ASecondFlashDueInTheSameUpdateIsSpentWithoutTheScreen)
{
    // Both flashes trigger at 0 percent, so they fall due together in the first frame. One takes
    // the WhiteEffect image; the other finds none to use, logs the message expected below and is
    // still marked as spent.
    const std::string flash = R"({"EventType": 1, "TargetTriggerPercentage": 0, "duration": 400})";
    WriteGroup(1, Line(3000, R"(, "DialogTriggerEventList": [)" + flash + "," + flash + "]"));
    ASSERT_TRUE(Begin(1));
    const auto screen = Handler();
    const auto& events = screen->CurrentLine()->DialogTriggerEventList;
    const auto image = screen->GetComByTag<Engine::Image>(UIDialogGroupHandler::mTags::WhiteEffect);

    Testing::LogWatch::Current().Expect("WhiteEffect == Null");
    Frame(0.1f);
    EXPECT_FALSE(events.at(0)->IsActive);
    EXPECT_TRUE(image->GetNode().ActiveSelf()) << "the scheduler's flash plays on the screen";
    EXPECT_FALSE(events.at(1)->IsActive) << "the second is used up by the pass over the line's events";
    EXPECT_EQ(Testing::LogWatch::Current().Count("WhiteEffect == Null"), 1);
    // A further frame would log the message again if the second flash were still pending, so the
    // unchanged count shows that it was not put off.
    Frame(0.1f);
    EXPECT_EQ(Testing::LogWatch::Current().Count("WhiteEffect == Null"), 1) << "it does not play later";
}

TEST_F(DialogScreen, PercentRoundsHalvesToTheEvenNeighbour)
{
    WriteGroup(1, Line(200));
    ASSERT_TRUE(Begin(1));
    const auto screen = Handler();

    // A line of 200 ms moves half a percent a millisecond.
    const struct {
        float step;
        // Steps add up to 1, 3, 5, 7 and 10 ms, which is 0.5, 1.5, 2.5, 3.5 and 5 percent.
        // Rounding halves up would give 1 and 3 in the first and third rows, so those two rows
        // tell the rounding modes apart.
        int runTimer, percent;
    } cases[] = {{0.001f, 1, 0}, {0.002f, 3, 2}, {0.002f, 5, 2}, {0.002f, 7, 4}, {0.003f, 10, 5}};

    for (const auto& c : cases) {
        Frame(c.step);
        EXPECT_EQ(screen->RunTimer(), c.runTimer);
        EXPECT_EQ(screen->Percent(), c.percent) << c.runTimer << " of 200 ms";
    }
}

TEST_F(DialogScreen, AForcedLineIgnoresClicksAndMovesOnOnlyFromItself)
{
    WriteGroup(1, Line(200, R"(, "IsForceLook": true)") + "," +
                      Menu(R"({"DialogID": 1, "OptionEventList": [{"EventType": 4}]})") + "," + Line(300));
    ASSERT_TRUE(Begin(1));
    const auto screen = Handler();
    // The line has no text and would count as complete at once, so it is IsForceLook and not
    // unfinished text that holds this click back.
    Click();
    EXPECT_EQ(CurrentTime(), 200) << "the click is ignored";
    // The first frame reaches 100 of 200 ms, 50 percent, and the line stays. The second reaches
    // 100 percent and moves on with no click.
    Frame(0.1f);
    EXPECT_EQ(CurrentTime(), 200);
    Frame(0.1f);
    ASSERT_NE(screen->curOptionDialog(), nullptr) << "at 100 percent the forced line moves on to the menu";
    // Two more frames cover another 200 ms, the length of the forced line, so a menu that
    // inherited its automatic advance would be left by now.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_NE(screen->curOptionDialog(), nullptr) << "the menu waits for its choice";
    Click();
    EXPECT_NE(screen->curOptionDialog(), nullptr) << "clicks do nothing on a menu";
    // The chosen option carries event type 4, which goes on to the next entry of the same group,
    // the line of 300.
    screen->OnClickOptionItem(screen->curOptionDialog()->option_list.at(0));
    EXPECT_EQ(CurrentTime(), 300);
}

TEST_F(DialogScreen, AJumpPlaysItsGroupAfterTheRemainingEntries)
{
    WriteGroup(1, Line(100) + "," + Menu(R"({"DialogID": 1, "OptionEventList": [{"EventType": 4}]},
                              {"DialogID": 2, "OptionEventList": [{"EventType": 5, "GroupID": 2}]})") +
                      "," + Line(300));
    WriteGroup(2, Line(400) + "," + Line(500));
    ASSERT_TRUE(Begin(1));
    Click();
    const auto screen = Handler();
    ASSERT_NE(screen->curOptionDialog(), nullptr);
    // Option 1 carries event type 5 with GroupID 2. The jump does not cut the running group short:
    // its remaining line of 300 plays first, then 400 and 500 from group 2.
    screen->OnClickOptionItem(screen->curOptionDialog()->option_list.at(1));
    std::vector<int> played{CurrentTime()};
    // The handler is asked for anew in each round because the last click closes the screen. That
    // round still records CurrentTime(), which gives the closing -1 in the expected list.
    while (Handler() != nullptr) {
        Click();
        played.push_back(CurrentTime());
    }
    EXPECT_EQ(played, (std::vector<int>{300, 400, 500, -1}));
    EXPECT_EQ(journal, std::vector<std::string>{"finish"});
}

TEST_F(DialogScreen, SkipEndsAGroupWithoutMenusOnceAndStopsAtAMenu)
{
    WriteGroup(1, Line(100) + "," + Line(200), R"({"EventType": 2})");
    WriteGroup(2, Line(100) + "," + Line(200) + "," + Menu(R"({"DialogID": 1})") + "," + Line(300));
    ASSERT_TRUE(Begin(1));
    const auto group = DialogGroupManager::Instance().CurrentDialogGroup();
    // Group 1 has no menu, so one skip passes both lines and ends it the normal way, with the
    // after-end event and a single callback.
    Click(UIDialogGroupHandler::mTags::SkipBtn);
    EXPECT_EQ(journal, std::vector<std::string>{"finish"});
    EXPECT_FALSE(group->EventListAfterEnd.at(0)->IsActive);
    EXPECT_EQ(Handler(), nullptr);

    ASSERT_TRUE(Begin(2));
    // Here the skip runs over the entries 0 and 1 and halts at index 2, the menu, since the
    // player's choice cannot be skipped.
    Click(UIDialogGroupHandler::mTags::SkipBtn);
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(Handler()->CurrentIndex(), 2u);
    // The option has no OptionEventList, so choosing it logs this message and moves nowhere.
    Testing::LogWatch::Current().Expect("所选项没有对应的事件");
    Handler()->OnClickOptionItem(Handler()->curOptionDialog()->option_list.at(0));
    EXPECT_NE(Handler()->curOptionDialog(), nullptr) << "a choice without events keeps the menu";
}

TEST_F(DialogScreen, BeginningWhilePlayingEndsTheRunningGroupFirst)
{
    WriteGroup(1, Line(100), R"({"EventType": 2})");
    WriteGroup(2, Line(200));
    ASSERT_TRUE(Begin(1, "first"));
    // Held on to because the next Begin replaces the current group, and the first group's
    // after-end event is checked after that.
    const auto first = DialogGroupManager::Instance().CurrentDialogGroup();
    ASSERT_TRUE(Begin(2, "second"));
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
    EXPECT_FALSE(first->EventListAfterEnd.at(0)->IsActive);
    EXPECT_EQ(CurrentTime(), 200);
    EXPECT_EQ(DialogGroupManager::Instance().PlayingID(), 2);
}

// The second group begins inside the first one's finish callback, while the first is still being
// ended. Whatever the manager does after calling back must not clear the new group's screen, id or
// callback.
TEST_F(DialogScreen, AGroupBegunByAFinishCallbackKeepsItsOwn)
{
    WriteGroup(1, Line(100));
    WriteGroup(2, Line(200));
    // Calls the manager directly since Begin() can only write a name to the journal, and this
    // callback also has to start a group.
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(
        nullptr, nullptr, 1,
        [this]() {
            journal.push_back("first");
            Begin(2, "second");
        },
        false));
    Click();
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
    EXPECT_EQ(CurrentTime(), 200);
    EXPECT_TRUE(DialogGroupManager::Instance().IsPlaying());
    Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(DialogGroupManager::Instance().IsPlaying());
}

TEST_F(DialogScreen, AGroupBegunByAFinishCallbackKeepsItsStagePauses)
{
    Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
    const auto stage = std::make_shared<StageManager>(std::make_shared<StageData>());
    Global::SetBattleInstance(stage);
    // This is a reference into the stage, valid for as long as the local stage pointer keeps it
    // alive.
    StageDrama& drama = *stage->GetStageDrama();
    WriteGroup(1, Line(100));
    WriteGroup(2, Line(200));
    ASSERT_TRUE(DialogGroupManager::Instance().BeginDialogGroupByID(
        nullptr, nullptr, 1, [this]() { Begin(2, "second"); }, false));
    EXPECT_TRUE(drama.IsBattleTimePause());
    EXPECT_TRUE(drama.IsPauseAI);
    // This click ends group 1 and, within its callback, begins group 2. A release of the battle
    // time and AI pauses that came after the callback would undo what group 2 had just set.
    Click();
    ASSERT_EQ(CurrentTime(), 200);
    EXPECT_TRUE(drama.IsBattleTimePause()) << "the first group's end does not release the second group's pause";
    EXPECT_TRUE(drama.IsPauseAI);
    Click();
    EXPECT_EQ(journal, std::vector<std::string>{"second"});
    EXPECT_FALSE(drama.IsBattleTimePause());
    EXPECT_FALSE(drama.IsPauseAI) << "the actors' AI runs again";
    // The battle instance is global and outlives the test body, so it is taken out again to keep
    // later groups from pausing this stage.
    Global::SetBattleInstance(nullptr);
}

TEST_F(DialogScreen, MenuAndAutoButtons)
{
    WriteGroup(1, Line(100) + "," + Line(200) + "," + Line(300));
    ASSERT_TRUE(Begin(1));
    Click(UIDialogGroupHandler::mTags::HideButton);
    EXPECT_FALSE(Handler()->IsShowMenu());
    Click();
    EXPECT_TRUE(Handler()->IsShowMenu()) << "a click with the menu hidden only shows it";
    EXPECT_EQ(CurrentTime(), 100);
    // The line of 100 has no text and is already finished, so switching auto on moves to 200 at
    // once, without waiting for a frame.
    Click(UIDialogGroupHandler::mTags::AutoBtn);
    EXPECT_TRUE(Handler()->IsAuto());
    EXPECT_EQ(CurrentTime(), 200) << "switching auto on moves past a finished line";
    Click();
    EXPECT_FALSE(Handler()->IsAuto()) << "a click in auto mode only switches it off";
    EXPECT_EQ(CurrentTime(), 200);
}

// Auto mode belongs to the group playing: a choice that goes on within the group keeps it, while the group a choice
// jumps to, like every conversation begun afresh, starts with it off.
TEST_F(DialogScreen, AutoStaysWithinAGroupAndIsOffAtEveryGroupStart)
{
    WriteGroup(1, Line(100) + "," + Menu(R"({"DialogID": 1, "OptionEventList": [{"EventType": 4}]},
                              {"DialogID": 2, "OptionEventList": [{"EventType": 5, "GroupID": 2}]})") +
                      "," + Line(300));
    WriteGroup(2, Line(400));

    // Option 0 continues within group 1 and option 1 jumps to group 2. Both show the line of 300
    // next, so the line alone cannot tell them apart; the auto flag does.
    const struct {
        std::size_t choice;
        bool autoAfter;
    } cases[] = {{0, true}, {1, false}};

    // The first round leaves group 1 open with auto mode on, so the second Begin also checks that
    // a running group's auto mode is not carried into the new one.
    for (const auto& c : cases) {
        ASSERT_TRUE(Begin(1));
        EXPECT_FALSE(Handler()->IsAuto()) << "a conversation starts with auto mode off";
        Click(UIDialogGroupHandler::mTags::AutoBtn);
        const auto menu = Handler()->curOptionDialog();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(Handler()->IsAuto()) << "the menu waits for a choice with auto mode on";
        Handler()->OnClickOptionItem(menu->option_list.at(c.choice));
        EXPECT_EQ(CurrentTime(), 300);
        EXPECT_EQ(Handler()->IsAuto(), c.autoAfter) << "choice " << c.choice;
    }
}

// Begin reports failure by its return value, yet the finish callback still runs once, so a caller
// that waits for the callback is not left hanging.
TEST_F(DialogScreen, AGroupThatCannotBeReadReleasesItsCaller)
{
    Testing::LogWatch::Current().Expect("加载对话组失败 ID 99");
    EXPECT_FALSE(Begin(99));
    EXPECT_EQ(journal, std::vector<std::string>{"finish"});
    EXPECT_EQ(Handler(), nullptr);
}
