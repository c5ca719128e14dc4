/*
 * Opens a speech bubble, a full-screen text, a conversation log and an actor card on sample
 * screens and tables, then checks their timing, callbacks and pauses. The base fixture prepares
 * files, clock and sound; the next adds a main camera and event counters; the last draws into an
 * offscreen window. Much of the checking is on shared state: the pause bits of TimeLineManager
 * and, where a test installs a StageManager as the battle instance, the pause count of its
 * StageDrama. A presentation has to give back what it took and nothing else, whichever way it
 * closes.
 */
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/global/singleton.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/bubble_dialog.h"
#include "dialogue/ui_drama_conversation_panel.h"
#include "dialogue/ui_full_screen_dialog.h"
#include "dialogue/ui_timeline_actor_show.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/image.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "sample_files.h"
#include "support/log_watch.h"
#include "support/offscreen_picture.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/screen_fixture.h"
#include "ui/utility/ui_utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pause = TimeLineManager::PauseTypeEnum;

/// The sample's bubble, full-screen text, conversation log and actor card, and its `Dialog` table.
class StoryPresentations : public Testing::ScreenTest {
protected:
    /// A screen that a button covers whole, for what lies under the log.
    static constexpr int kUnderneath = 8101;

    // What the presentations read is in place before a test opens one: templates, portrait,
    // tables, UI root, clock and sound loader.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The last argument is the icon row for id 41109, which the portrait test passes to
        // `LogConversation`; its fields lead to the portrait file written below.
        Templates({{UIBubbleDialog::ScreenId, Testing::SampleScreen("DialogBubble")},
                   {UIFullScreenDialog::ScreenId, Testing::SampleScreen("DialogFullScreen")},
                   {UIDramaConversationPanel::ScreenId, Testing::SampleScreen("DialogConversation")},
                   {UITimelineActorShow::ScreenId, Testing::SampleScreen("DialogActorShow")},
                   {kUnderneath, Screen("Underneath", "RecordingScreen",
                                        R"(, "bindObjectList": [{"tag": "under", "path": "Button"}])",
                                        "[" + ButtonNode("Button") + "]", 20)}},
                  "41109,UI_Icons,Elder,.png,5,,\n");
        // The elder's portrait, which the conversation log shows beside his lines.
        const std::string portrait = "UI/Icons/Elder.png";
        // A portrait that cannot be read is written as empty content, so a missing sample shows up
        // in the tests that use it and not here.
        folders.WriteResource(
            portrait,
            Engine::Files::Read(std::filesystem::path(SKYVAULT_SAMPLE_DIR) / "Resources" / portrait).value_or(""));
        folders.WriteTable(CSVDialog::kSpec, Testing::SampleFile("tables/Dialog.csv"));
        // Unloading follows the write, so that rows read for an earlier test do not answer in
        // place of this table.
        CSVDialog::UnLoad(true);
        // The screens' button labels read the text table.
        folders.WriteTable(CSVText::kSpec, Testing::SampleFile("tables/Text.csv"));
        MakeUIRoot();
        // A frame counts as 0.1 s whatever the machine's speed, which lets the tests state exact
        // frame counts: 2000 ms is 20 frames.
        Engine::Clock::Main().SetInjectedFrameTime(0.1);
        // 4800 samples on one channel at 48000 Hz are 0.1 s of silence, handed out for every sound
        // id, so no sound files are needed.
        const auto silence = Engine::AudioClip::FromSamples("whoosh", std::vector<float>(4800, 0.0f), 1, 48000);
        // The loader keeps `this` to record the ids, so it must not outlive the fixture;
        // `TearDown` replaces it with an empty one.
        SoundManager::SetClipLoader([this, silence](int id) -> std::shared_ptr<const Engine::AudioClip> {
            played.push_back(id);
            return silence;
        });
        SoundManager::Instance().Init();
    }

    // Undoes the settings that outlast a test. The loader goes last, once the screens are torn
    // down and the audio device is closed.
    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        ScreenTest::TearDown();
        Engine::AudioDevice::Close();
        SoundManager::SetClipLoader({});
    }

    /// A delegate that counts its calls and checks that each gets an empty argument list.
    EventManager::EventDelegate Counter(int& calls)
    {
        // The closure refers to the caller's counter, so the tests destroy the bubble's owner
        // before that counter goes out of scope.
        return EventManager::EventDelegate::FromClosure([&calls](const EventManager::EventArgs* args) {
            ++calls;
            EXPECT_TRUE(args != nullptr && args->empty());
        });
    }

    // Sound ids asked of the loader, in order of request.
    std::vector<int> played;

    // Gives null both when the screen does not open and when it is of another type, so callers
    // check the result before using it.
    template <typename T>
    static std::shared_ptr<T> OpenAs(int type)
    {
        return std::dynamic_pointer_cast<T>(Open(type));
    }
};

} // namespace

TEST_F(StoryPresentations, ABubbleEndsOnceWhenItsTimeIsUp)
{
    const auto owner = Engine::Node::Create("Gatekeeper");
    const auto bubble = owner->AddComponent<BubbleDialogController>();
    int finished = 0;
    ASSERT_TRUE(bubble->Init(6, 3000, Counter(finished), 40.0f, 150.0f));
    ASSERT_NE(bubble->Bubble(), nullptr);
    EXPECT_FLOAT_EQ(bubble->Bubble()->Offset().y, 1.5f) << "150 hundredths of a unit above the owner";
    // One step runs at once, with the frame time the clock holds now.
    const int atStart = bubble->ElapsedMs();
    int frames = 0;
    // The cap of 50 frames turns a callback that never comes into a failed count instead of an
    // endless loop.
    while (finished == 0 && frames < 50) {
        Frame(0.1f);
        ++frames;
        if (finished == 0) {
            EXPECT_LT(bubble->ElapsedMs(), 3000);
        }
    }
    EXPECT_EQ(frames, (3000 - atStart) / 100) << "truncated steps of 100 ms reach 3000";
    EXPECT_EQ(bubble->Bubble(), nullptr) << "the bubble screen is closed and let go";
    Engine::DestroyNow(owner);
    EXPECT_EQ(finished, 1) << "destroying the ended bubble calls nothing more";
}

// Losing its owner is the other way for a bubble to end. The callback has to come then too, or a
// caller waiting for the end would wait forever.
TEST_F(StoryPresentations, ABubbleDestroyedWhileShownEndsOnce)
{
    const auto owner = Engine::Node::Create("Gatekeeper");
    const auto bubble = owner->AddComponent<BubbleDialogController>();
    int finished = 0;
    ASSERT_TRUE(bubble->InitByContent("Hello", 3000, Counter(finished), 0.0f, 0.0f));
    // Held separately, because the controller is gone with its owner by the time the screen is
    // checked.
    const auto screen = bubble->Bubble();
    Frame(0.1f);
    Engine::DestroyNow(owner);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(screen->IsClose());
}

TEST_F(StoryPresentations, ABubbleWithoutTextLogsAndReportsFalseWithoutCallingBack)
{
    // A null text sends the case through `Init` with the dialog id; any other text goes through
    // `InitByContent`, and the id is not used.
    const struct {
        int dialogId;
        const char* text;
        const char* log;
    } cases[] = {{999, nullptr, "尝试获得对话数据，但是对话数据为空！ID是：999"},
                 {0, "", "尝试显示冒泡对话，但是冒泡内容为空！"}};

    for (const auto& c : cases) {
        const auto owner = Engine::Node::Create("Gatekeeper");
        const auto bubble = owner->AddComponent<BubbleDialogController>();
        int finished = 0;
        Testing::LogWatch::Current().Expect(c.log);
        // A missing row is logged twice, by the table lookup and by the bubble, so this case
        // expects one line more.
        if (c.dialogId == 999) {
            Testing::LogWatch::Current().Expect("Dialog 表 key 999 出错了");
        }
        const bool shown = c.text != nullptr ? bubble->InitByContent(c.text, 1000, Counter(finished), 0.0f, 0.0f)
                                             : bubble->Init(c.dialogId, 1000, Counter(finished), 0.0f, 0.0f);
        EXPECT_FALSE(shown);
        EXPECT_EQ(bubble->Bubble(), nullptr);
        // Destroying the owner calls back for a bubble that was shown, but must not for one that
        // never started; the count is therefore read after this.
        Engine::DestroyNow(owner);
        EXPECT_EQ(finished, 0) << "the caller learns of it from the result: " << c.log;
    }
}

TEST_F(StoryPresentations, AFullScreenTextClosesOnlyAfterItsStay)
{
    const struct {
        int stayMs;
        // Frames of 0.1 s until the close button is active: 2000 ms gives 20, while a stay of 0
        // still needs one, since the button is not active straight after `StartDialogByID`.
        int framesBeforeButton;
    } cases[] = {{0, 1}, {2000, 20}};

    for (const auto& c : cases) {
        const auto screen = OpenAs<UIFullScreenDialog>(UIFullScreenDialog::ScreenId);
        ASSERT_NE(screen, nullptr);
        int ended = 0;
        ASSERT_TRUE(screen->StartDialogByID(5, [&ended] { ++ended; }, c.stayMs));
        const auto button = screen->GetBindObject(UIFullScreenDialog::mTags::CloseBtn);
        ASSERT_TRUE(button);
        int frames = 0;
        // The button becoming active marks the end of the stay. The cap of 40 is twice the longest
        // case.
        while (!button->ActiveSelf() && frames < 40) {
            if (c.stayMs > 0) {
                // The handler is called directly, although the button is hidden, so this shows
                // that the screen itself refuses the click and does not rely on the button being
                // out of reach.
                screen->OnClickBtn(UIFullScreenDialog::mTags::CloseBtn, {});
                EXPECT_FALSE(screen->IsClose()) << "a click before the stay is over does nothing";
            }
            Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesBeforeButton) << c.stayMs;
        screen->OnClickBtn(UIFullScreenDialog::mTags::CloseBtn, {});
        EXPECT_TRUE(screen->IsClose());
        EXPECT_EQ(ended, 1);
    }
}

// A failed start closes the screen by itself, so the false result is the caller's one sign that
// the text will not be shown.
TEST_F(StoryPresentations, AFullScreenTextWithoutItsRowClosesWithoutCallingBack)
{
    const auto screen = OpenAs<UIFullScreenDialog>(UIFullScreenDialog::ScreenId);
    ASSERT_NE(screen, nullptr);
    int ended = 0;
    Testing::LogWatch::Current().Expect("Dialog 表 key 999 出错了");
    Testing::LogWatch::Current().Expect("无法获得对话数据，ID是：999");
    EXPECT_FALSE(screen->StartDialogByID(999, [&ended] { ++ended; }, 0));
    EXPECT_TRUE(screen->IsClose());
    EXPECT_EQ(ended, 0) << "the end callback is not stored, so closing does not call it";
}

namespace {

/// The card over a scene with a main camera, its steps driven by hand.
class ActorCard : public StoryPresentations {
protected:
    // The camera has to be in the scene before a card gets its data: a card that finds none goes
    // straight to its end step.
    void SetUp() override
    {
        StoryPresentations::SetUp();
        camera = Engine::Node::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        EventManager::Instance().AddEventListener(
            EventDefine::OnTimelineActorShow,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++shows; }));
        EventManager::Instance().AddEventListener(
            EventDefine::OnTimelineActorHide,
            EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { ++hides; }));
    }

    // Opens the card and gives it its data. Only the fades and the delay vary, so the tests' step
    // counts follow from these arguments. The result is null if the screen did not open.
    std::shared_ptr<UITimelineActorShow> Card(float fadeIn, float fadeOut, float delay = 0.0f)
    {
        auto card = OpenAs<UITimelineActorShow>(UITimelineActorShow::ScreenId);
        if (card != nullptr) {
            card->InitData(0, fadeIn, 0.5f, fadeOut, 1.0f, delay, "Aria", "Archer", "Of the north");
        }
        return card;
    }

    /// Steps of `dt` until the card reaches `step` (at most `limit`); the number taken.
    static int StepsTo(UITimelineActorShow& card, UITimelineActorShow::Step step, float dt, int limit = 100)
    {
        // A card that never reaches the step yields `limit`, so a caller that ignores the number
        // has to check the state afterwards. `Advance` moves the card alone, without running a
        // frame of the world.
        int steps = 0;
        while (card.CurrentStep() != step && steps < limit) {
            card.Advance(dt);
            ++steps;
        }
        return steps;
    }

    // Looks at the card's own pause reason; other reasons may be set at the same time and do not
    // show here.
    static bool Paused() { return TimeLineManager::Instance().IsPauseSet(Pause::ActorShowPause); }

    Engine::Handle<Engine::Node> camera;
    int shows = 0;
    int hides = 0;
};

} // namespace

// Takes the card through its steps in order. The step lengths 0.25 and 0.5 are exact in binary, so
// their sums meet the one and two second marks exactly and no count is off by one through
// rounding.
TEST_F(ActorCard, TheBlurRisesOverTheFadeInAndFallsOverTheFadeOut)
{
    using Step = UITimelineActorShow::Step;
    const auto card = Card(1.0f, 2.0f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(shows, 1);
    ASSERT_EQ(card->CurrentStep(), Step::Prepare);
    const auto blur = card->BlurEffect();
    ASSERT_TRUE(blur);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_EQ(blur->model.DownSample, 3);

    EXPECT_EQ(StepsTo(*card, Step::FadeIn, 0.25f), 3) << "prepare, the delay of 0, the start of the effect";
    // Comparing the whole list also shows that the sound was requested once and that no other
    // sound was.
    EXPECT_EQ(played, std::vector<int>{UITimelineActorShow::ShowSoundAssetId});
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(blur->Enabled());
    EXPECT_EQ(blur->model.Iterations, 2);

    const struct {
        float dt;
        float lerp;
    } fadeIn[] = {{0.25f, 0.25f}, {0.25f, 0.5f}, {0.25f, 0.75f}, {0.25f, 1.0f}};

    // The blur follows elapsed time over the fade-in's length: after two steps, 0.5 s of 1 s gives
    // 0.5. The fourth step reaches 1 and moves the card on.
    for (const auto& at : fadeIn) {
        card->Advance(at.dt);
        EXPECT_FLOAT_EQ(blur->model.LerpValue, at.lerp);
    }
    EXPECT_EQ(card->CurrentStep(), Step::WaitShow);
    EXPECT_EQ(StepsTo(*card, Step::Show, 0.25f), 4) << "one second's wait";

    // Once the card is in its show step, a click starts the fade-out at once.
    card->OnClickBtn(UITimelineActorShow::mTags::ColliderBG, {});
    ASSERT_EQ(card->CurrentStep(), Step::FadeOut);
    // One minus elapsed time over the fade-out's 2 s: the first step of 0.5 s gives 1 - 0.25 =
    // 0.75.
    const float fadeOut[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (const float lerp : fadeOut) {
        card->Advance(0.5f);
        EXPECT_FLOAT_EQ(blur->model.LerpValue, lerp);
    }
    EXPECT_EQ(card->CurrentStep(), Step::End);
    // At its end step the card still holds the pause. The step after it closes the card, releases
    // the pause, switches the blur off and puts the iterations back from 2 to 3.
    EXPECT_TRUE(Paused());
    card->Advance(0.1f);
    EXPECT_TRUE(card->IsClose());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(blur->Enabled());
    EXPECT_EQ(blur->model.Iterations, 3) << "the camera's own iterations come back";
    EXPECT_EQ(hides, 1);
}

// A close asked for during preparation neither acts at once nor gets lost: the card remembers it
// through the fade-in and the wait, then fades out 1.5 s into its show step.
TEST_F(ActorCard, AnEarlyClickClosesItOneAndAHalfSecondsIntoItsShow)
{
    using Step = UITimelineActorShow::Step;
    const auto card = Card(0.5f, 0.5f);
    ASSERT_NE(card, nullptr);
    card->FadeOut();
    EXPECT_EQ(card->CurrentStep(), Step::Prepare) << "before it shows, a close is only marked";
    StepsTo(*card, Step::Show, 0.25f);
    EXPECT_EQ(StepsTo(*card, Step::FadeOut, 0.25f), 6) << "1.5 s in steps of 0.25 s";
}

// The card holds two pauses, a bit in TimeLineManager and one count in the stage's drama, and
// closing has to release both.
TEST_F(ActorCard, ACardClosedEarlyGivesBackItsPausesOnce)
{
    using Step = UITimelineActorShow::Step;
    // A stage made from default data brings a failed lookup of key 0 with it, so the log line is
    // announced before the stage is built.
    Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
    const auto stage = std::make_shared<StageManager>(std::make_shared<StageData>());
    Global::SetBattleInstance(stage);
    const auto card = Card(1.0f, 1.0f);
    ASSERT_NE(card, nullptr);
    StepsTo(*card, Step::FadeIn, 0.1f);
    ASSERT_TRUE(Paused());
    EXPECT_EQ(stage->GetStageDrama()->PauseCount(), 1);
    // The next show-actor clip closes an open card before showing its own.
    TimeLineManager::Instance().Pause(Pause::DialogPause);
    // Closing in the middle of the fade-in skips the remaining steps, so the release has to come
    // from the closing itself and not from the end step.
    card->Close();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(TimeLineManager::Instance().IsPauseSet(Pause::DialogPause)) << "other pauses are not its own";
    EXPECT_FALSE(card->BlurEffect()->Enabled());
    EXPECT_EQ(stage->GetStageDrama()->PauseCount(), 0);
    EXPECT_EQ(hides, 1);
    // The stage's pause is a count, so a second release would take away someone else's pause or go
    // below zero; a bit cleared twice would not reveal that.
    card->Close();
    EXPECT_EQ(stage->GetStageDrama()->PauseCount(), 0) << "given back once";
    // The global would otherwise carry this stage, with its log and pauses, into the next test.
    Global::SetBattleInstance(nullptr);
}

// With no camera to blur, the card is at its end step as soon as it has its data, but it stays
// open until the next frame. Its hide event is still raised.
TEST_F(ActorCard, WithoutACameraItClosesInItsNextUpdateAndReleasesNothing)
{
    Engine::DestroyNow(camera);
    Testing::LogWatch::Current().Expect("无法获得Camera组件，请检查！");
    // Set by hand, as if another holder had paused the cut scene, so that a release by the card
    // would show.
    TimeLineManager::Instance().Pause(Pause::ActorShowPause);
    const auto card = Card(1.0f, 1.0f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CurrentStep(), UITimelineActorShow::Step::End);
    Frame(0.1f);
    EXPECT_TRUE(card->IsClose());
    EXPECT_TRUE(Paused()) << "a pause it never took is not its to release";
    EXPECT_EQ(hides, 1);
}

// No stage is installed here, so the log's pause is checked in TimeLineManager alone.
TEST_F(StoryPresentations, TheConversationLogPausesTheCutSceneUntilASceneChangeClosesIt)
{
    // Scripts open it over the main camera's image; without a camera there is no capture to blur.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("UIDramaConversationPanel");
    ASSERT_NE(type, nullptr);
    const Engine::MethodInfo* show = type->FindMethod("ShowUI", 0);
    ASSERT_NE(show, nullptr);
    // Called without an object or arguments, as a static method is. The other tests call the form
    // that takes a capture.
    show->Invoke(nullptr, {});
    const auto panel =
        UIManager::Instance().GetUI<UIDramaConversationPanel>(static_cast<eUIType>(UIDramaConversationPanel::ScreenId));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(TimeLineManager::Instance().IsPauseSet(Pause::DialogRecordPause));

    Testing::LogWatch::Current().Expect("OnChangeSceneStartFadeOut");
    EventManager::Instance().NotifyEvent(EventDefine::OnChangeSceneStartFadeOut, EventManager::EventArgs{});
    EXPECT_TRUE(panel->IsClose());
    EXPECT_FALSE(TimeLineManager::Instance().IsPauseSet(Pause::DialogRecordPause));
    // No bit of any reason may remain, which is stricter than the check of the log's own bit
    // above.
    EXPECT_EQ(TimeLineManager::Instance().PauseBits(), 0);
}

// With a stage installed, the log also takes a pause on its drama, and the return button has to
// give back both.
TEST_F(StoryPresentations, TheConversationLogListsTheStageLinesAndGivesBackItsPauses)
{
    Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
    const auto stage = std::make_shared<StageManager>(std::make_shared<StageData>());
    Global::SetBattleInstance(stage);
    StageDrama& drama = *stage->GetStageDrama();
    drama.LogConversation("守门人", "旅人，欢迎来到天穹堡。", "");
    drama.LogConversation("", "风从云海上吹来。", "");

    UIDramaConversationPanel::ShowUI(nullptr);
    const auto panel =
        UIManager::Instance().GetUI<UIDramaConversationPanel>(static_cast<eUIType>(UIDramaConversationPanel::ScreenId));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(drama.PauseCount(), 1);
    ASSERT_TRUE(panel->RecycleList());
    EXPECT_EQ(panel->RecycleList()->Count(), 2);
    Frame(0.1f);

    // Each row as the log has it: a speaker's name, or none; no head icon shows the row without a speaker.
    const struct {
        int index;
        bool nameShown;
        const char* content;
    } rows[] = {{0, true, "旅人，欢迎来到天穹堡。"}, {1, false, "风从云海上吹来。"}};

    const auto cells = panel->RecycleList()->ShownCells();
    for (const auto& row : rows) {
        // Shown cells come as pairs of row index and node. Searching by index keeps the test
        // independent of the order in which the list hands them out.
        const auto cell = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == row.index; });
        ASSERT_NE(cell, cells.end()) << row.index;
        // The cast gives null if the cell's handler is of another type, which the next check
        // catches before the item is used.
        const auto item = std::dynamic_pointer_cast<UIDramaConversationItem>(UIUtility::GetUIHandler(cell->second));
        ASSERT_NE(item, nullptr);
        const auto name = item->GetComByTag<Engine::Text>(UIDramaConversationItem::mTags::NameText);
        EXPECT_EQ(name->GetNode().ActiveSelf(), row.nameShown) << row.index;
        EXPECT_EQ(item->GetComByTag<Engine::Text>(UIDramaConversationItem::mTags::ContentText)->Content(), row.content);
        EXPECT_FALSE(item->GetBindObject(UIDramaConversationItem::mTags::HeadIconZone)->ActiveSelf());
        EXPECT_TRUE(item->GetBindObject(UIDramaConversationItem::mTags::NoOneZone)->ActiveSelf());
    }

    panel->OnClickBtn(UIDramaConversationPanel::mTags::ReturnButton, {});
    EXPECT_TRUE(panel->IsClose());
    EXPECT_EQ(drama.PauseCount(), 0);
    EXPECT_EQ(TimeLineManager::Instance().PauseBits(), 0);
    Global::SetBattleInstance(nullptr);
}

// A row's parts stand in the row: the speaker's portrait, taken at its own size, is centred in its zone and stays
// between the row's top and bottom, beside its own line rather than the next one.
TEST_F(StoryPresentations, TheConversationLogSetsEachPortraitBesideItsOwnLine)
{
    Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
    const auto stage = std::make_shared<StageManager>(std::make_shared<StageData>());
    Global::SetBattleInstance(stage);
    StageDrama& drama = *stage->GetStageDrama();
    drama.LogConversation("长者", "旅人，你终于来了。先去和守门人谈谈吧。", "41109");
    drama.LogConversation("", "风从云海上吹来。", "");
    drama.LogConversation("长者", "守门人说你想证明自己。打败那只史莱姆吧！", "41109");
    UIDramaConversationPanel::ShowUI(nullptr);
    const auto panel =
        UIManager::Instance().GetUI<UIDramaConversationPanel>(static_cast<eUIType>(UIDramaConversationPanel::ScreenId));
    ASSERT_NE(panel, nullptr);
    Frame(0.1f);

    // Bottom and top of a node in world space: corner 0 is taken as a lower corner and corner 1 as
    // an upper one, so rows, zones and icons can be compared directly.
    const auto spanOf = [](const Engine::Node& node) {
        const auto corners = node.GetComponent<Engine::RectTransform>()->WorldCorners();
        return std::pair{corners[0].y, corners[1].y};
    };
    int portraits = 0;
    for (const auto& [index, cell] : panel->RecycleList()->ShownCells()) {
        const auto item = std::dynamic_pointer_cast<UIDramaConversationItem>(UIUtility::GetUIHandler(cell));
        ASSERT_NE(item, nullptr);
        const auto icon = item->GetComByTag<Engine::Image>(UIDramaConversationItem::mTags::HeadIcon);
        ASSERT_TRUE(icon);
        // The middle line was logged without a speaker, so rows 0 and 2 have portraits and row 1
        // must show none.
        const bool speaker = index != 1;
        EXPECT_EQ(icon->GetNode().ActiveInHierarchy(), speaker) << index;
        if (!speaker) {
            continue;
        }
        ++portraits;
        const auto [rowBottom, rowTop] = spanOf(*cell);
        const auto [iconBottom, iconTop] = spanOf(icon->GetNode());
        const auto [zoneBottom, zoneTop] = spanOf(*item->GetBindObject(UIDramaConversationItem::mTags::HeadIconZone));
        EXPECT_GT(iconTop - iconBottom, 0.0f) << index;
        EXPECT_GE(iconBottom, rowBottom) << "row " << index << ": the portrait reaches into the row below";
        EXPECT_LE(iconTop, rowTop) << "row " << index << ": the portrait reaches into the row above";
        // Centres are compared, not edges, since the portrait may be larger than its zone: an icon
        // from 90 to 190 and a zone from 100 to 180 both centre on 140.
        EXPECT_NEAR((iconBottom + iconTop) / 2, (zoneBottom + zoneTop) / 2, 0.5f) << index;
    }
    // Without this count the test would pass with no cells shown, as the loop would check nothing.
    EXPECT_EQ(portraits, 2);
    // The panel closes while its stage is still the battle instance, so that its pause can be
    // given back there.
    panel->Close();
    Global::SetBattleInstance(nullptr);
}

// Only the log's own list and button answer a tap while it is open: the dialogue screen's buttons and frame under it,
// which would open a second log or move the line on, do not hear it.
TEST_F(StoryPresentations, TheConversationLogTakesTheTapsMeantForTheScreenUnderIt)
{
    // Opened before the log so that it lies underneath; its button covers the whole screen, so a
    // tap that gets through is recorded wherever it lands.
    ASSERT_NE(Open(kUnderneath), nullptr);
    UIDramaConversationPanel::ShowUI(nullptr);
    const auto panel =
        UIManager::Instance().GetUI<UIDramaConversationPanel>(static_cast<eUIType>(UIDramaConversationPanel::ScreenId));
    ASSERT_NE(panel, nullptr);
    Frame();

    // Points from the screen's centre where the dialogue screen has its Log and Auto buttons and its line.
    const struct {
        const char* where;
        glm::vec2 at;
    } taps[] = {{"Log", {351.0f, 330.0f}}, {"Auto", {471.0f, 330.0f}}, {"the line", {-607.0f, -275.0f}}};

    for (const auto& tap : taps) {
        // The journal is shared by all recording screens, so it is emptied before each tap to tie
        // an entry to that tap.
        Testing::RecordingScreen::Journal().clear();
        Click(tap.at);
        EXPECT_TRUE(Testing::RecordingScreen::Journal().empty()) << "a tap on " << tap.where << " went through";
        EXPECT_FALSE(panel->IsClose()) << tap.where;
    }
    // This tap also proves that clicks do arrive, so the empty journals above are not the result
    // of taps that went nowhere.
    Click(glm::vec2(591.0f, 330.0f));
    EXPECT_TRUE(panel->IsClose()) << "its Back button closes it";
}

namespace {

/// The presentations drawn into an offscreen window.
class StoryPresentationsPicture : public ActorCard {
protected:
    // Half of the 1334 by 750 screen that `TearDown` restores, with nearly the same proportions.
    static constexpr int kWidth = 667;
    static constexpr int kHeight = 375;

    // The window is opened first: without a GL context the skip returns from here, and neither the
    // scene nor the test body runs.
    void SetUp() override
    {
        std::string error;
        if (!picture.Open(kWidth, kHeight, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        ActorCard::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
    }

    // The scene goes before the window, while the GL context it drew with still exists. GoogleTest
    // runs this after a skipped set-up too, so these calls have to cope with a scene that was
    // never built.
    void TearDown() override
    {
        ActorCard::TearDown();
        picture.Close();
        Engine::Screen::SetSize(1334, 750);
    }

    // The background is about 51, 128 and 77 in bytes, so its red and green stay under the
    // threshold of `BrightIn` and an empty picture counts as 0.
    Engine::FrameImage Draw(const std::string& name) { return picture.DrawCanvases(name, {0.2f, 0.5f, 0.3f, 1}); }

    /// Pixels brighter than the background in a box given in fractions of the picture, from its top left.
    static int BrightIn(const Engine::FrameImage& image, float left, float top, float right, float bottom)
    {
        // Box edges are cut to whole pixels and the far edge is left out: 0.3 to 0.4 of a height
        // of 375 covers rows 112 to 149.
        int bright = 0;
        for (int y = static_cast<int>(top * kHeight); y < static_cast<int>(bottom * kHeight); ++y) {
            for (int x = static_cast<int>(left * kWidth); x < static_cast<int>(right * kWidth); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
                // Red and green both have to be high, so white or yellow text counts while a plain
                // red or green area does not.
                if (image.rgba[i] > 180 && image.rgba[i + 1] > 180) {
                    ++bright;
                }
            }
        }
        return bright;
    }

    Testing::OffscreenPicture picture;
};

} // namespace

TEST_F(StoryPresentationsPicture, TheCardFadesInItsNameAndTheFullScreenTextShowsItsLine)
{
    using Step = UITimelineActorShow::Step;
    const auto card = Card(1.0f, 1.0f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BrightIn(Draw("dialogue_actor_card_hidden"), 0.55f, 0.3f, 0.95f, 0.4f), 0) << "hidden before its fade";
    // Frames of the world move the card here, not direct calls of `Advance`, so the canvases are
    // updated along with it before the picture is taken.
    while (card->CurrentStep() != Step::Show) {
        Frame(0.1f);
    }
    EXPECT_GT(BrightIn(Draw("dialogue_actor_card"), 0.55f, 0.3f, 0.95f, 0.4f), 0) << "the name has faded in";
    // Closed before the next picture, so that the bright pixels counted there cannot be the card's
    // name.
    card->Close();

    const auto text = OpenAs<UIFullScreenDialog>(UIFullScreenDialog::ScreenId);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->StartDialogByID(5, {}, 0));
    Frame(0.1f);
    EXPECT_GT(BrightIn(Draw("dialogue_full_screen"), 0.1f, 0.3f, 0.9f, 0.7f), 0) << "the line shows";
}

TEST_F(StoryPresentationsPicture, TheConversationLogShowsItsCaptureBlurredBehindTheLines)
{
    Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
    const auto stage = std::make_shared<StageManager>(std::make_shared<StageData>());
    Global::SetBattleInstance(stage);
    stage->GetStageDrama()->LogConversation("守门人", "旅人，欢迎来到天穹堡。", "");
    // A capture of a red scene, as the main camera's would be.
    auto capture = std::make_shared<Engine::RenderTexture>(kWidth / 2, kHeight / 2, 24);
    // The capture is cleared to one flat red and nothing is drawn into it, so its colour is known
    // at every point, blurred or not.
    auto& device = Engine::RenderDevice::Instance();
    device.SetTarget(capture.get(), kWidth, kHeight);
    device.Clear(true, true, {0.8f, 0.1f, 0.1f, 1});
    UIDramaConversationPanel::ShowUI(capture);
    const auto panel =
        UIManager::Instance().GetUI<UIDramaConversationPanel>(static_cast<eUIType>(UIDramaConversationPanel::ScreenId));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->BlurTexture(), nullptr);
    Frame(0.1f);
    const Engine::FrameImage image = Draw("dialogue_conversation_log");
    // Byte offset of the pixel at column 5, row 5: (5 * 667 + 5) * 4 = 13360. The plain background
    // has more green than red, so more red than green here can only come from the capture.
    const std::size_t corner = (static_cast<std::size_t>(5) * image.width + 5) * 4;
    EXPECT_GT(image.rgba[corner], image.rgba[corner + 1]) << "the red capture shows through, dimmed";
    // The capture's green is only about 25 of 255, so the red area itself never counts as bright
    // and the pixels found belong to the text.
    EXPECT_GT(BrightIn(image, 0.1f, 0.15f, 0.9f, 0.4f), 0) << "the line shows";
    // Read right before closing, so the difference is what closing returns and not what drawing
    // the picture did to the pool.
    const int pooled = Engine::RenderTexture::PooledCount();
    panel->Close();
    EXPECT_EQ(Engine::RenderTexture::PooledCount(), pooled + 1) << "the blurred copy goes back to the pool";
    Global::SetBattleInstance(nullptr);
}
