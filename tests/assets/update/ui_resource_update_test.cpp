/*
 * Drives the update screen against a view that records what it is told to show, so the tests read
 * labels, bars and visibility by tag. A test that opens the screen calls OnInit first and OnClose
 * last. Prompts come in through HUUIMessage or the event manager, and the test answers them
 * through OnClickBtn or the callbacks kept from the message box. The formatting functions are
 * static and are tested without opening the screen.
 */
#include "screens/update/ui_resource_update.h"
#include "update_fixture.h"

namespace {

// Each map keeps the last value set for a tag. Reading a tag with [] that was never set gives "",
// 0 or false, so a false entry means hidden or not yet touched.
class RecordingView final : public UpdateScreenView {
public:
    void SetText(std::string_view tag, const std::string& text) override { texts[std::string(tag)] = text; }

    void SetFill(std::string_view tag, float amount) override { fills[std::string(tag)] = amount; }

    void SetActive(std::string_view tag, bool active) override { actives[std::string(tag)] = active; }

    void ShowMessageBox(const std::string& title, const std::string& content, const std::string& okText,
                        std::function<void()> ok, const std::string& cancelText, std::function<void()> cancel) override
    {
        // The order title, content, ok, cancel is the one the carrier test compares against.
        box = {title, content, okText, cancelText};
        boxOk = std::move(ok);
        boxCancel = std::move(cancel);
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, float> fills;
    std::map<std::string, bool> actives;
    std::vector<std::string> box;
    std::function<void()> boxOk;
    std::function<void()> boxCancel;
};

class UpdateScreen : public Testing::UpdateFixture {
protected:
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    // Declared after the view, because members are initialised in order and the screen takes the
    // view.
    std::shared_ptr<UIResourceUpdate> screen = std::make_shared<UIResourceUpdate>(view);
};

TEST_F(UpdateScreen, ShowsFiftyPercentAtTheListRequestAndClosingEndsTheUpdate)
{
    server.SetList("/list", [](const std::string&) -> std::optional<std::string> { return R"({"result":0})"; });
    // The stalled answer holds the update at the list request, so the 50% state stays put while it
    // is checked.
    server.SetFault("/list", Testing::UpdateServer::Fault::Stall, 1);
    screen->OnInit();
    EXPECT_EQ(view->texts["label_pec"], "0%");
    ASSERT_TRUE(RunUntil([this] { return server.Requests("/list") == 1; }));
    EXPECT_EQ(view->texts["label_pec"], "50%");
    EXPECT_EQ(view->fills["sliProgress"], 0.5f);
    EXPECT_EQ(view->texts["label_tips"], "#101009");
    // The fixture's text "v{0} r{1}" with an empty first argument and the packaged resource
    // version 5.
    EXPECT_EQ(view->texts["label_version"], "v r5");
    EXPECT_FALSE(view->actives["ob_retry"]);

    screen->OnClose();
    EXPECT_FALSE(Hearth::HotUpdate::HUThreadManager::Instance().isRuning());
    EXPECT_TRUE(Frame()) << "the update has ended";
    EXPECT_EQ(EventManager::Instance().ListenerCount(EventDefine::OnHotUpdateProgressChange), 0u);
}

TEST_F(UpdateScreen, FormatsTimeSpeedAndSize)
{
    const struct {
        std::int32_t seconds;
        const char* text;
    } times[] = {{3725, "1h2m5s"}, {3600, "1h"}, {59, "59s"}, {0, "0s"}, {61, "1m1s"}};

    // Parts that are zero are left out: 3725 = 1 * 3600 + 2 * 60 + 5 shows all three, 3600 only
    // the hour. A total of zero still shows "0s".
    for (const auto& c : times) {
        EXPECT_EQ(UIResourceUpdate::TimeText(c.seconds), c.text) << c.seconds;
    }
    // Exactly 1024 KB stays in KB. Only above that does the unit change: 1025 KB is about 1.001
    // MB, shown as 1MB.
    EXPECT_EQ(UIResourceUpdate::SpeedText(1048576.0f), "1024KB/s");
    EXPECT_EQ(UIResourceUpdate::SpeedText(1025.0f * 1024.0f), "1MB/s");
    EXPECT_EQ(UIResourceUpdate::SpeedText(1536.0f), "2KB/s") << "1.5 goes to the even 2";
    EXPECT_EQ(UIResourceUpdate::SpeedText(2560.0f), "2KB/s") << "2.5 goes to the even 2";
    // Sizes are divided by 1048576 and lose trailing zeros: 1572864 gives 1.5 and 3145728 gives 3.
    EXPECT_EQ(UIResourceUpdate::SizeText(1572864, 3145728), "1.5M/3M");
    EXPECT_EQ(UIResourceUpdate::SizeText(131072, 0), "0.12M/0M") << "0.125 goes to the even 0.12";
    EXPECT_EQ(UIResourceUpdate::PercentText(0.125f), "12%");
}

TEST_F(UpdateScreen, APromptShowsTheDefaultContactAndItsButtonRunsItsActionOnce)
{
    screen->OnInit();
    int runs = 0;
    bool shownWhileItRan = false;
    Hearth::HotUpdate::HUUIMessage::Instance().ShowMessageBox(
        [&] {
            ++runs;
            shownWhileItRan = view->actives["ob_retry"];
        },
        "broken");
    EXPECT_TRUE(view->actives["ob_retry"]);
    EXPECT_FALSE(view->actives["label_tips"]);
    EXPECT_EQ(view->texts["label_errorTip"], "broken");
    EXPECT_EQ(view->texts["label_contact"], "#100024");
    // A button the screen does not know leaves the prompt and its action waiting for btn_retry.
    screen->OnClickBtn("btn_other");
    EXPECT_EQ(runs, 0);
    screen->OnClickBtn("btn_retry");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownWhileItRan) << "the action runs first, then the prompt is hidden";
    EXPECT_FALSE(view->actives["ob_retry"]);

    // The event is raised directly with the text alone, so this prompt carries no action.
    EventManager::Instance().NotifyEvent(EventDefine::OnHotUpdateShowErrorTips, Engine::ValueList{Engine::Value("x")});
    screen->OnClickBtn("btn_retry");
    EXPECT_TRUE(view->actives["ob_retry"]) << "no action: the prompt stays";
    screen->OnClose();
}

TEST_F(UpdateScreen, TheCarrierQuestionContinuesOnOkAndQuitsOnCancel)
{
    screen->OnInit();
    int downloads = 0;
    Hearth::HotUpdate::HUUIMessage::Instance().AskPackageUpdate(1572864, [&downloads] { ++downloads; });
    EXPECT_EQ(view->box, (std::vector<std::string>{"#100018", "1.5MB", "#100019", "#100029"}));
    // Ok is played before cancel because cancel requests the quit, and the check in between needs
    // that request still unset.
    view->boxOk();
    EXPECT_EQ(downloads, 1);
    EXPECT_FALSE(Engine::World::Instance().QuitRequested());
    view->boxCancel();
    EXPECT_TRUE(Engine::World::Instance().QuitRequested());
    screen->OnClose();
}

} // namespace
