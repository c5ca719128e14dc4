/*
 * Opens screens from small JSON templates and checks how UIHandler and UIManager show, hide,
 * update, adopt and close them. The fixture registers the templates under numeric types, builds
 * the UI root and listens for the show, hide and close events. Two records tell a test what
 * happened: the journal shared by the RecordingScreen objects, with entries such as "OnShow:6002",
 * and `events`, with the type of each announced screen. Tests clear them after their set-up and
 * then compare order as well as content. Log messages that a test provokes on purpose are declared
 * to LogWatch before the call that logs them.
 */
#include "core/event/event_manager.h"
#include "screen_fixture.h"
#include "support/log_watch.h"
#include "ui/ui_config_behaviour.h"

#include <algorithm>

namespace {

using Testing::RecordingScreen;

// Screen types under which the templates are registered. They come back as the number at the end
// of journal entries and as the strings in `events`.
constexpr int Parent = 6001;
constexpr int Child = 6002;
constexpr int Masked = 6003;
constexpr int Broken = 6004;
constexpr int Sample = 6005;

// Matches whole entries, not beginnings, so hook and type must both be given. Inner screens have
// type 0 and share entries such as "OnStart:0".
int Count(const std::string& entry)
{
    const auto& journal = RecordingScreen::Journal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class ScreenModel : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A template within a template: Inner is a screen of its own and holds the screen Deep,
        // which it binds as "deep". Slot is a bare node that tests use as a place to attach
        // things.
        const std::string inner = R"([{"name": "Inner", "components": [{"type": "RectTransform"},
            {"type": "UIConfigBehaviour", "handleName": "RecordingScreen",
             "bindObjectList": [{"tag": "deep", "path": "Deep"}]}],
            "children": [{"name": "Deep", "components": [{"type": "RectTransform"},
                {"type": "UIConfigBehaviour", "handleName": "RecordingScreen"}]}]},
            {"name": "Slot", "components": [{"type": "RectTransform"}]}])";
        // Broken names a handler class that does not exist, to test the failing path. Type 10005
        // is the screen the manager opens for fades, as the fade test's journal entries show.
        Templates(
            {{Parent,
              Screen("Parent", "RecordingScreen",
                     R"(, "bindObjectList": [{"tag": "inner", "path": "Inner"}, {"tag": "slot", "path": "Slot"}])",
                     inner)},
             {Child, Screen("Child", "RecordingScreen")},
             {Masked, Screen("Masked", "RecordingScreen", R"(, "isSetMaskCollider": true)", R"([{"name": "First"}])")},
             {Broken, Screen("Broken", "NoSuchScreen")},
             {10005, Screen("Fade", "RecordingScreen")},
             {Sample, Screen("Sample", "UISampleHandler", R"(, "bindObjectList": [{"tag": "ok", "path": "Ok"}])",
                             "[" + ButtonNode("Ok") + "]")}});
        MakeUIRoot();
        // One recorder serves the three events, so `events` holds types in order but not which
        // event it was: one show and one hide of a Child give "6002", "6002".
        for (const std::int32_t id : {EventDefine::uiShow, EventDefine::uiHide, EventDefine::uiClose}) {
            EventManager::Instance().AddEventListener(id, recorder);
        }
    }

    std::vector<std::string> events;
    EventManager::EventDelegate recorder =
        EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs* args) {
            // The first event argument is the screen itself, passed as a shared pointer.
            const auto screen = (*args)[0].Get<std::shared_ptr<UIHandler>>();
            events.push_back(std::to_string(screen->SelfUIType()));
        });
};

TEST_F(ScreenModel, ShowingAndHidingTwiceAnnouncesOnceAndSignalsNest)
{
    const auto screen = Open(Child, false);
    EXPECT_TRUE(screen->Show());
    // A repeated Show still returns true while a repeated Hide returns false. Neither runs a hook
    // or sends an event again.
    EXPECT_TRUE(screen->Show());
    EXPECT_TRUE(screen->Hide());
    EXPECT_FALSE(screen->Hide());
    EXPECT_EQ(events, (std::vector<std::string>{"6002", "6002"}));
    EXPECT_EQ(Count("OnShow:6002"), 1);
    EXPECT_EQ(Count("OnHide:6002"), 1);

    screen->Show();
    // Hide signals are counted: two hides make 2, the first release leaves 1, so the screen stays
    // hidden and warns, and the second release brings 0 and shows it.
    screen->SignalShowOrHide(false);
    screen->SignalShowOrHide(false);
    Testing::LogWatch::Current().Expect("SignalShowOrHide:Show,还有对象操作了隐藏，show失败，signalHideCount=1",
                                        Engine::LogChannel::Warning);
    screen->SignalShowOrHide(true);
    EXPECT_FALSE(screen->IsShow());
    screen->SignalShowOrHide(true);
    EXPECT_TRUE(screen->IsShow());
}

TEST_F(ScreenModel, HidingAParentHidesItsShownChildrenAndShowingItBringsBackExactlyThose)
{
    const auto parent = Open(Parent);
    const auto shown = Open(Child, true, parent);
    const auto hiddenAlone = Open(Child, true, parent);
    // Hidden by its own call before the parent hides, so it is not marked as hidden through the
    // parent, and the parent's Show leaves it alone.
    hiddenAlone->Hide();

    parent->Hide();
    EXPECT_FALSE(shown->IsShow());
    EXPECT_TRUE(shown->IsHideInParent());
    EXPECT_FALSE(hiddenAlone->IsHideInParent());
    parent->Show();
    EXPECT_TRUE(shown->IsShow());
    EXPECT_FALSE(hiddenAlone->IsShow());
    // The parent link exists between handlers, not nodes. Deactivating the parent's node would not
    // reach this child, so its hiding has to go through the handlers.
    EXPECT_EQ(shown->GetUIObject()->Parent(), rootCanvas->Owner()) << "a child screen lies under the root canvas";
}

TEST_F(ScreenModel, InnerScreensOfATemplateAreSetUpHiddenAndCloseWithoutAnnouncement)
{
    const auto parent = Open(Parent);
    const auto inner = parent->GetUIHandlerByTag<RecordingScreen>("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->IsInnerUI());
    EXPECT_EQ(inner->SelfUIType(), 0);
    EXPECT_EQ(inner->ParentHandler(), parent);
    EXPECT_EQ(parent->ChildUIList(), std::vector<UIHandler::Ptr>{inner}) << "the deep template belongs to Inner";
    ASSERT_EQ(inner->ChildUIList().size(), 1u);
    EXPECT_FALSE(inner->IsShow());
    EXPECT_FALSE(inner->GetUIObject()->ActiveSelf());
    EXPECT_FALSE(Manager().IsUIExist(inner.get()));
    // Inner screens finish their set-up before their parent's.
    const auto& journal = RecordingScreen::Journal();
    // Inner and Deep both write "OnInit:0"; find stops at the first of them, and its position must
    // lie before the parent's entry.
    EXPECT_LT(std::find(journal.begin(), journal.end(), "OnInit:0"),
              std::find(journal.begin(), journal.end(), "OnInit:6001"));
    // "deep" is bound in Inner, not in Parent, so this lookup has to descend into the inner
    // screens.
    EXPECT_EQ(parent->GetUIBindEntityInChildren("deep"), inner->GetBindEntityByTag("deep"));

    Frame();
    EXPECT_EQ(Count("OnStart:6001"), 1);
    EXPECT_EQ(Count("OnStart:0"), 0) << "a hidden inner screen's template component has not started";
    inner->Show();
    Frame();
    Frame();
    // Deep would write the same entry, so a count of 1 also shows that Deep, still hidden, has not
    // started.
    EXPECT_EQ(Count("OnStart:0"), 1);

    // Drops what was announced so far, so the list below holds just what Close sends: the parent,
    // and neither Inner nor Deep.
    events.clear();
    parent->Close();
    EXPECT_TRUE(inner->IsClose());
    EXPECT_TRUE(inner->ChildUIList().front()->IsClose());
    EXPECT_EQ(events, std::vector<std::string>{"6001"});
}

TEST_F(ScreenModel, AnAutoClosingScreenClosesInTheUpdateThatReachesItsTimeAfterItsChildren)
{
    // The types are swapped against the variable names: the parent is of type 6002 and its child
    // of type 6001, which matters when reading the journal checks below.
    const auto parent = Open(Child);
    const auto child = Open(Parent, true, parent);
    // The time is in milliseconds while frames are given in seconds: two frames of 0.5 s make 1000
    // of 1500, and the third reaches the limit.
    parent->SetAutoDestroy(1500);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_FALSE(parent->IsClose());
    RecordingScreen::Journal().clear();
    Frame(0.5f);
    EXPECT_TRUE(parent->IsClose());
    EXPECT_TRUE(child->IsClose());
    const auto& journal = RecordingScreen::Journal();
    // The child still gets its update in the very frame in which the parent's time runs out; the
    // parent closes after that.
    EXPECT_LT(std::find(journal.begin(), journal.end(), "OnUpdate:6001"),
              std::find(journal.begin(), journal.end(), "OnClose:6002"));

    // A hidden screen that asks not to be updated pauses its countdown.
    const auto paused = Open(Child);
    paused->SetAutoDestroy(100);
    paused->IsHideNotUpdate = true;
    paused->Hide();
    RecordingScreen::Journal().clear();
    // The frame is ten times as long as the 100 ms countdown, so the screen would close here if
    // hidden time counted.
    Frame(1.0f);
    EXPECT_FALSE(paused->IsClose());
    EXPECT_EQ(Count("OnUpdate:6002"), 0);
}

TEST_F(ScreenModel, ALateUpdateReachesEachTopScreenAndItsDirectChildrenOnly)
{
    // The parent's children, last first: the child screen, then Inner, hidden as it is; Deep, inside Inner, is left.
    const auto parent = Open(Parent);
    Open(Child, true, parent);
    RecordingScreen::Journal().clear();
    // Called directly instead of through Frame(), so that no other hook gets into the journal.
    // Deep would show up as a second "OnLateUpdate:0".
    Manager().LateUpdate(1.0f / 60.0f);
    EXPECT_EQ(RecordingScreen::Journal(),
              (std::vector<std::string>{"OnLateUpdate:6001", "OnLateUpdate:6002", "OnLateUpdate:0"}));
}

TEST_F(ScreenModel, AScreenClosingInTheUpdateWalkMakesTheNextOneMissThatFrame)
{
    const auto closing = Open(Child);
    const auto next = Open(Parent);
    Frame();
    closing->SetAutoDestroy(10);
    RecordingScreen::Journal().clear();
    // 0.1 s is past the 10 ms limit, so the first screen closes in the middle of the walk. The one
    // opened after it gets no OnUpdate in this frame and is back in the next, so a screen cannot
    // count on an update in every frame.
    Frame(0.1f);
    EXPECT_TRUE(closing->IsClose());
    EXPECT_EQ(Count("OnUpdate:6001"), 0);
    Frame(0.1f);
    EXPECT_EQ(Count("OnUpdate:6001"), 1);
}

TEST_F(ScreenModel, ASecondCloseOnlyWarnsAndAScreenKeepsOneHandlerPerEvent)
{
    const auto screen = Open(Child);
    int firstCalls = 0;
    int secondCalls = 0;
    screen->AddEventListener(
        7001, EventManager::EventDelegate::FromClosure([&](const EventManager::EventArgs*) { ++firstCalls; }));
    // A second handler for the same event replaces the first, so one notification raises
    // `secondCalls` alone.
    screen->AddEventListener(
        7001, EventManager::EventDelegate::FromClosure([&](const EventManager::EventArgs*) { ++secondCalls; }));
    EventManager::Instance().NotifyEvent(7001);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);

    EXPECT_TRUE(screen->Close());
    // Close takes the screen's listeners off the event manager. The closures refer to local
    // counters, so they must not stay registered beyond this test.
    EXPECT_EQ(EventManager::Instance().ListenerCount(7001), 0u);
    Testing::LogWatch::Current().Expect("ui已经被关闭了", Engine::LogChannel::Warning);
    EXPECT_FALSE(screen->Close());
    // A count of 1 means that the first, regular Close did not warn.
    EXPECT_EQ(Testing::LogWatch::Current().Count("ui已经被关闭了", Engine::LogChannel::Warning), 1);
}

TEST_F(ScreenModel, TheLatestScreenOfATypeAnswersAndClosingAllGoesNewestFirst)
{
    const auto older = Open(Child);
    const auto newer = Open(Child);
    // Several screens of one type may be open. Lookup by type gives the newest; the older one is
    // found by its sequence id, which grows with each opening.
    EXPECT_EQ(Manager().GetUI(static_cast<eUIType>(Child)), newer);
    EXPECT_EQ(Manager().GetUIBySeqId(older->sequenceId()), older);
    RecordingScreen::Journal().clear();
    Manager().CloseAllUI(static_cast<eUIType>(Child));
    EXPECT_TRUE(older->IsClose());
    EXPECT_EQ(RecordingScreen::Journal(), (std::vector<std::string>{"OnClose:6002", "OnClose:6002"}));
    EXPECT_EQ(Manager().GetUI(static_cast<eUIType>(Child)), nullptr);
    EXPECT_GT(newer->sequenceId(), older->sequenceId());
}

TEST_F(ScreenModel, HidingAllButOneIsUndoneByItsRestoreAndARecordRestoresEachScreensOwnState)
{
    const auto a = Open(Child);
    const auto b = Open(Parent);
    const auto keep = Open(Child);
    // Opened without being shown. Neither way of restoring below may bring it up, since it was not
    // visible when the hiding began.
    const auto hidden = Open(Child, false);
    Manager().HideAllUI(keep);
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(b->IsShow());
    EXPECT_TRUE(keep->IsShow());
    // A second hider holds `a` back when the first releases it.
    a->SignalShowOrHide(false);
    Testing::LogWatch::Current().Expect("SignalShowOrHide:Show", Engine::LogChannel::Warning);
    Manager().RestoreHideAllUI();
    EXPECT_FALSE(a->IsShow());
    EXPECT_TRUE(b->IsShow());
    EXPECT_FALSE(hidden->IsShow());
    a->SignalShowOrHide(true);
    EXPECT_TRUE(a->IsShow());

    // The other way to hide: visibility is recorded first and put back from that record. No screen
    // is exempt here, so `keep` goes too.
    Manager().RecordVisibleAndHideAllUI();
    EXPECT_FALSE(keep->IsShow());
    Manager().RecoverVisibleFromRecordForAllUI();
    EXPECT_TRUE(keep->IsShow());
    EXPECT_TRUE(b->IsShow());
    EXPECT_FALSE(hidden->IsShow());
}

TEST_F(ScreenModel, TheRestoreAfterAStateChangeShowsNoScreenThatTheChangeClosed)
{
    const auto kept = Open(Child);
    const auto closed = Open(Parent);
    const auto keep = Open(Child);
    Manager().HideAllUI(keep);
    // Cleared after HideAllUI, so its own hides do not mix with what the state change causes.
    RecordingScreen::Journal().clear();
    events.clear();

    // The change closes one hidden screen and then restores what was hidden, all in one call.
    Manager().DoCleanWhenStateChange({closed});
    ASSERT_TRUE(closed->IsClose());
    EXPECT_TRUE(kept->IsShow());
    EXPECT_FALSE(closed->IsShow());
    EXPECT_EQ(Count("OnShow:6001"), 0);
    EXPECT_EQ(Count("OnShow:6002"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"6001", "6002"})) << "the close, then the show of the kept screen";
}

TEST_F(ScreenModel, AMessageReachesEveryScreenNewestFirstTheSenderIncluded)
{
    const auto sender = Open(Child);
    const auto other = Open(Parent);
    RecordingScreen::Journal().clear();
    Manager().SendUIMessage(sender, 5, Engine::Value("data"));
    // `other` was opened last and so gets the message first. The sender is not skipped, so a
    // screen has to expect its own messages.
    EXPECT_EQ(RecordingScreen::Journal(), (std::vector<std::string>{"Message:5:6001", "Message:5:6002"}));
    EXPECT_EQ(Testing::LogWatch::Current().Count("UIManager.SendUIMessage() uiStr =  uiBase.type = 6002,seq=" +
                                                     std::to_string(sender->sequenceId()) + ",msg id = 5",
                                                 Engine::LogChannel::Info),
              1);
}

TEST_F(ScreenModel, AFadeLeftRunningIsClosedByTheWatchdogAfterTenSeconds)
{
    Manager().FadeOut(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f, 1, false, 0);
    const auto fade = Manager().TransitionFadeScreen();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->IsDontDestroyOnStateTransform());
    EXPECT_TRUE(Manager().IsFadeInOutPlaying());
    // Asked for while the first fade is still open: the same screen gets new data, and no second
    // one is opened.
    Manager().FadeIn(glm::vec4(1.0f), 0.25f, 1, true, 3);
    EXPECT_EQ(Manager().TransitionFadeScreen(), fade) << "one fade screen serves every fade";
    EXPECT_EQ(Count("InitUIData:out:0.5:10005"), 1);
    EXPECT_EQ(Count("InitUIData:in:0.25:10005"), 1);

    Frame(5.0f);
    // 5.0 + 4.9 = 9.9 s is still below the limit; the 0.1 s frame further down reaches 10. Both
    // fades were asked for before the first frame, so the two share the same start.
    Frame(4.9f);
    EXPECT_FALSE(fade->IsClose());
    Testing::LogWatch::Current().Expect("为什么淡出效果超过10秒都没有关闭!!!");
    Frame(0.1f);
    EXPECT_TRUE(fade->IsClose());
    EXPECT_FALSE(Manager().IsFadeInOutPlaying());
    EXPECT_EQ(Manager().TransitionFadeScreen(), nullptr);
}

TEST_F(ScreenModel, TheBackKeyGoesToTheTopmostScreenThatTakesIt)
{
    // The cast is needed to reach `takesEscape`, which the recording class adds.
    const auto low = std::dynamic_pointer_cast<RecordingScreen>(Open(Child));
    const auto high = std::dynamic_pointer_cast<RecordingScreen>(Open(Parent));
    Frame();
    low->takesEscape = true;
    RecordingScreen::Journal().clear();
    Manager().DoKeyPressEscape();
    // The key is offered from the top down. The upper screen declines, so the lower one is asked
    // as well; once the upper one takes it, the walk stops there and leaves a single entry.
    EXPECT_EQ(RecordingScreen::Journal(), (std::vector<std::string>{"Escape:6001", "Escape:6002"}));
    high->takesEscape = true;
    RecordingScreen::Journal().clear();
    Manager().DoKeyPressEscape();
    EXPECT_EQ(RecordingScreen::Journal(), std::vector<std::string>{"Escape:6001"});

    std::vector<Engine::Handle<Engine::Component>> found;
    UIManager::GetComponentsInChild(high->GetUIObject(), "UIConfigBehaviour", found);
    ASSERT_EQ(found.size(), 2u) << "Inner and Deep, not the root itself";
    // The search goes below the direct children and lists a parent before its own descendants.
    EXPECT_EQ(found[0]->GetNode().Name(), "Inner");
    EXPECT_EQ(found[1]->GetNode().Name(), "Deep");
}

TEST_F(ScreenModel, TheEleventhCacheEntryClearsTheCache)
{
    for (int i = 0; i < 10; ++i) {
        Manager().AddCacheObject("k" + std::to_string(i), Engine::Value(i));
    }
    EXPECT_EQ(Manager().CacheCount(), 10u);
    Testing::LogWatch::Current().Expect("AddCacheObject() ERROR, too much object, Count = 10");
    // The key "k3" is already present, yet a full cache is emptied before the new value is stored.
    // Nothing but this entry remains, and "k4" falls back to the default passed in.
    Manager().AddCacheObject("k3", Engine::Value(33));
    EXPECT_EQ(Manager().CacheCount(), 1u);
    EXPECT_EQ(Manager().GetCacheObject("k3"), Engine::Value(33));
    EXPECT_EQ(Manager().GetCacheObject("k4", Engine::Value(-1)), Engine::Value(-1));
}

TEST_F(ScreenModel, AnItemThatYieldsNoHandlerLeavesNothingBehind)
{
    const auto parent = Open(Child);
    const std::size_t before = parent->GetUIObject()->ChildCount();
    // Two messages for one failure: the class lookup reports the missing class, then AddUIItem
    // reports that it got no handler.
    Testing::LogWatch::Current().Expect("no screen class NoSuchScreen");
    Testing::LogWatch::Current().Expect("Add UIItem Faild, 只能Add UiHandler, 尝试加载的UI是:6004");
    EXPECT_EQ(parent->AddUIItem(Broken), nullptr);
    // A frame passes before the children are counted, so clean-up that waits for the end of a
    // frame is included.
    Frame();
    EXPECT_EQ(parent->GetUIObject()->ChildCount(), before);
    // The failed screen must not be left under the root canvas either, where the nodes of ordinary
    // screens lie.
    EXPECT_EQ(rootCanvas->GetNode().Find("Screen6004"), Engine::Handle<Engine::Node>());

    const auto item = parent->AddUIItem<RecordingScreen>(Child);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsInnerUI());
    EXPECT_EQ(item->GetUIObject()->Parent(), parent->GetUIObject());
    EXPECT_FALSE(Manager().IsUIExist(item.get()));
}

TEST_F(ScreenModel, AnAdoptedScreenLeavesTheRegistryAndIsBoundUnderItsTag)
{
    const auto host = Open(Parent);
    const auto guest = Open(Child);
    // Adoption turns a top-level screen into an inner one: the manager and its sorter let go of
    // it, its node moves under the node bound as "slot", and the host finds it by the tag "guest".
    EXPECT_TRUE(host->AddInnerUI(guest, "guest", "slot"));
    EXPECT_FALSE(Manager().IsUIExist(guest.get()));
    EXPECT_FALSE(Manager().TopSorter().Contains(guest.get()));
    EXPECT_EQ(guest->GetUIObject()->Parent(), host->GetBindObject("slot"));
    EXPECT_EQ(host->GetUIHandlerByTag("guest"), guest);
    Testing::LogWatch::Current().Expect("UIHandler.AddInnerUI() ERROR, targetObj is null, targetTag=nowhere");
    // An unknown target tag makes the call fail with an error and return false.
    EXPECT_FALSE(host->AddInnerUI(Open(Child), "other", "nowhere"));

    // Only inner screens can be cloned; the clone is a sibling under the same parent screen.
    const auto inner = host->GetUIHandlerByTag("inner");
    const auto clone = inner->CloneUIHandler(host->GetBindObject("slot"));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, inner);
    EXPECT_TRUE(clone->IsInnerUI());
    EXPECT_EQ(clone->ParentHandler(), host);
    Testing::LogWatch::Current().Expect("CloneUIHandler() ERROR,目前只支持innerui的克隆", Engine::LogChannel::Warning);
    // The host was opened as a top-level screen, so it yields null and a warning even with a valid
    // target node.
    EXPECT_EQ(host->CloneUIHandler(host->GetBindObject("slot")), nullptr);
}

TEST_F(ScreenModel, AMaskedTemplateGetsAClickCatchingBackgroundAsItsFirstChild)
{
    const auto screen = Open(Masked);
    Frame();
    // The template already has a child named First, so finding the mask at index 0 shows that it
    // was put in front and not appended.
    const auto mask = screen->GetUIObject()->Child(0);
    EXPECT_EQ(mask->Name(), "UITag_Mask");
    EXPECT_EQ(screen->GetBindObject("UITag_Mask"), mask);
    RecordingScreen::Journal().clear();
    Click({600.0f, 300.0f});
    // The click on the background arrives as an ordinary button click under the mask's tag, so a
    // screen can tell it apart by that name.
    EXPECT_EQ(RecordingScreen::Journal(), std::vector<std::string>{"OnClickBtn:UITag_Mask:6003"});
    screen->SetMaskCollider(false);
    // Turning the mask off deactivates its node and does not remove it.
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(ScreenModel, TheSampleScreenLogsEachHookItGets)
{
    auto& log = Testing::LogWatch::Current();
    const auto sample = Open(Sample);
    EXPECT_EQ(log.Count("UISampleHandler.OnInit() ====> type = 6005", Engine::LogChannel::Info), 1);
    EXPECT_EQ(log.Count("UISampleHandler.OnShow() ====> type = 6005", Engine::LogChannel::Info), 1);
    Frame();
    Click({0.0f, 0.0f});
    EXPECT_EQ(log.Count("UISampleHandler.OnClick() gameObj=Ok", Engine::LogChannel::Info), 1);
    // Declared once but logged twice: OnDown and OnUp both end in OnPress, and each call without
    // an object logs the error, hence the count of 2.
    log.Expect("UISampleHandler.OnPress() ERROR, gameObj is null!");
    sample->OnDown({}, nullptr);
    sample->OnUp({}, nullptr);
    EXPECT_EQ(log.Count("UISampleHandler.OnPress() ERROR, gameObj is null!"), 2);
}

} // namespace
