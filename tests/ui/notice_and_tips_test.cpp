/*
 * Checks the scrolling notice, the describing tip and the popup list. The notice tests send texts
 * through MessageManager and step frames to see which one shows, which ones wait and which are
 * dropped. The tip test looks at the follow component and the click that closes it. The popup
 * tests build their own small template, open it with three entries and compare the layout with
 * exact numbers.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "message_screens_fixture.h"
#include "screens/messages/ui_common_describe.h"
#include "screens/messages/ui_popup.h"
#include "screens/messages/ui_scroll_notice_handler.h"
#include "ui/input/pointer_relays.h"
#include "ui/message_manager.h"
#include "ui/widgets/ui_follow_ui_target.h"

namespace {

constexpr auto kCommon = static_cast<int>(ScrollNoticeType::Common);
constexpr auto kSystem = static_cast<int>(ScrollNoticeType::System);

class Notices : public Testing::MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        SampleTemplates();
    }

    static std::shared_ptr<UIScrollNoticeHandler> Notice()
    {
        return Manager().GetUI<UIScrollNoticeHandler>(eUIType::ScrollNotice);
    }

    static std::string Showing()
    {
        const auto notice = Notice();
        return notice != nullptr && notice->CurrentNotice() ? notice->LAB_Text->Content() : "<none>";
    }

    /// Frames of 0.1 s until the notice on screen changes; the seconds it took.
    static float ScrollToNext()
    {
        const auto notice = Notice();
        const std::string before = Showing();
        float seconds = 0.0f;
        // The screen is held in a shared pointer, so IsClose can still be asked after the manager
        // has let it go. That check ends the loop after the last notice, and the limit of 60
        // seconds ends it if nothing ever changes.
        while (notice != nullptr && !notice->IsClose() && Showing() == before && seconds < 60.0f) {
            Frame(0.1f);
            seconds += 0.1f;
        }
        return seconds;
    }

    static MessageManager& Messenger() { return MessageManager::Instance(); }
};

TEST_F(Notices, CommonNoticesScrollInTurnOverTheBannerAndTheirOwnWidth)
{
    Messenger().ShowScrollNotice("first\nline", kCommon);
    Messenger().ShowScrollNotice("second", kCommon);
    const auto notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Showing(), "firstline") << "scrolls as one line";
    // A text starts at x = 0 and has to cross the 800 wide banner plus its own width before it is
    // gone. A text 100 wide would travel 900 and end at -900.
    const float travel = 800.0f + notice->LAB_Text->PreferredWidth();
    EXPECT_FLOAT_EQ(notice->mEndPos, -travel);
    // The speed is 100 units a second, so a travel of 900 takes 9 seconds. The tolerance is just
    // over one 0.1 s frame, because the change is noticed at the end of a frame.
    EXPECT_NEAR(ScrollToNext(), travel / 100.0f, 0.11f);
    EXPECT_EQ(Showing(), "second");
    EXPECT_EQ(notice->LAB_Text->GetNode().LocalPosition().x, 0.0f) << "the next starts where the last started";
    ScrollToNext();
    EXPECT_TRUE(notice->IsClose());
    EXPECT_EQ(Notice(), nullptr);

    Messenger().ShowScrollNotice("again", kCommon);
    EXPECT_EQ(Showing(), "again") << "a new screen starts at once";
    Messenger().ShowScrollNotice("", kCommon);
    EXPECT_TRUE(Notice()->Queue().empty());
}

TEST_F(Notices, AStateChangeDropsCommonNoticesAndKeepsSystemOnes)
{
    Messenger().ShowScrollNotice("one", kCommon);
    Messenger().ShowScrollNotice("two", kCommon);
    const auto notice = Notice();
    // With common notices alone, the state change leaves nothing to show: "one" is cut off, "two"
    // is dropped and the screen closes.
    EventManager::Instance().NotifyEvent(EventDefine::StateChange, {Engine::Value(8)});
    EXPECT_TRUE(notice->IsClose());

    // A system notice is on screen this time and a common one waits behind it. The same event must
    // keep the first and empty the queue.
    Messenger().ShowScrollNotice("news", kSystem);
    Messenger().ShowScrollNotice("chat", kCommon);
    EventManager::Instance().NotifyEvent(EventDefine::StateChange, {Engine::Value(8)});
    EXPECT_EQ(Showing(), "news");
    EXPECT_TRUE(Notice()->Queue().empty());
    EXPECT_TRUE(Notice()->IsDontDestroyOnStateTransform());
}

TEST_F(Notices, ASystemNoticeCutsACommonOneShortAndCommonOnesWaitBehindSystemOnes)
{
    Messenger().ShowScrollNotice("chat", kCommon);
    Messenger().ShowScrollNotice("more chat", kCommon);
    Frame(0.5f);
    // Half a second is far too short for "chat" to finish, so "maintenance" can show here only by
    // cutting it off.
    Messenger().ShowScrollNotice("maintenance", kSystem);
    EXPECT_EQ(Showing(), "maintenance");
    EXPECT_TRUE(Notice()->Queue().empty()) << "queued common notices are gone";

    // A common notice sent while a system one scrolls is queued, not dropped, and gets its turn
    // when the system text has left.
    Messenger().ShowScrollNotice("later chat", kCommon);
    EXPECT_EQ(Showing(), "maintenance");
    ScrollToNext();
    EXPECT_EQ(Showing(), "later chat");
    // Script numbers arrive as doubles, so the kind is passed as 1.0 here and not as an integer.
    // Being a system notice, "patch" replaces "later chat" at once.
    Notice()->SetUIData({Engine::Value("patch"), Engine::Value(1.0)});
    EXPECT_EQ(Showing(), "patch") << "a script's number 1 is the system kind";
}

TEST_F(Notices, TheTipFollowsItsTargetAndOnlyItsMaskClosesIt)
{
    const auto target = Engine::Node::Create("Icon", rootCanvas->Owner());
    // The tip is given a bare node with a RectTransform as the thing to follow; no picture is
    // needed.
    target->AddComponent<Engine::RectTransform>();
    Messenger().ShowCommonDescribe("Gold", "Buys things", target, 12.0f, true);
    const auto tip = Manager().GetUI<UICommonDescribe>(eUIType::UICommonDescribe);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->mTitleText->Content(), "Gold");
    EXPECT_EQ(tip->mContentText->Content(), "Buys things");
    const auto follow = tip->mUISceneNode->GetComponent<UIFollowUITarget>();
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->TargetGameObect, target);
    EXPECT_EQ(follow->Offset, 12.0f);
    EXPECT_TRUE(follow->isAlways);

    // Clicks are told apart by the name handed to OnClickBtn: "Title" leaves the tip open,
    // "UITag_Mask" closes it.
    tip->OnClickBtn("Title", tip->GetBindObject("Title"));
    EXPECT_FALSE(tip->IsClose());
    tip->OnClickBtn("UITag_Mask", tip->GetUIObject());
    EXPECT_TRUE(tip->IsClose());

    Messenger().ShowCommonDescribe("Plain", "", {}, 0.0f, false);
    const auto plain = Manager().GetUI<UICommonDescribe>(eUIType::UICommonDescribe);
    EXPECT_FALSE(plain->mUISceneNode->GetComponent<UIFollowUITarget>()) << "without a target it stays put";
}

// Tests of the popup list on a template written out here, with no sample prefab involved. The
// references in the JSON are paths below the Popup node, so renaming a child means changing its
// "$ref" too.
class Popups : public Testing::MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        // The cell is the pattern that entries are copied from; it is inactive so that it doesn't
        // show up as an entry itself.
        const std::string cell = R"({"name": "TextCell", "active": false, "components": [{"type": "RectTransform"}],
            "children": [{"name": "text_cell", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
        const std::string popup = R"({"name": "Popup", "components": [{"type": "RectTransform"},
            {"type": "UIPopup", "temp_textPopupCell": {"$ref": "Cells/TextCell"},
             "touchOn_liten": {"$ref": "Touch", "component": "PopupTouchOnListen"},
             "image_frame_bg": {"$ref": "Frame", "component": "Image"},
             "image_choice_bg": {"$ref": "Highlight", "component": "Image"},
             "image_choice_ico": {"$ref": "Mark", "component": "Image"}}],
            "children": [
              {"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Highlight", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Cells", "components": [{"type": "RectTransform"}], "children": [)" +
                                  cell + R"(]},
              {"name": "Touch", "components": [{"type": "RectTransform"}, {"type": "PopupTouchOnListen"}]},
              {"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
        Templates({{UIPopup::kTemplateAssetId, popup}});
        MakeUIRoot();
        // The touch area is measured in the layout height of the screen recorded at start-up.
        Global::Init();
    }

    static float Y(const Engine::Handle<Engine::Component>& component)
    {
        return component->GetNode().GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    }
};

TEST_F(Popups, ThreeTextEntriesLayOutTheFrameCellsAndMarkAndATapChooses)
{
    std::vector<int> chosen;
    const auto popup = UIPopup::CreateUIpopup(
        rootCanvas->Owner(), {10, 20}, {}, {Engine::Value("a"), Engine::Value("b"), Engine::Value("c")}, {150, 50},
        [&](int index) { chosen.push_back(index); }, -1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->GetNode().ActiveSelf()) << "nothing shows before it opens";
    popup->Open();
    EXPECT_TRUE(popup->GetNode().ActiveSelf());
    // Three cells of 150 x 50 make a block of 150 x 150; the frame adds 40 to the width and 4 to
    // the height, giving 190 x 154. Its centre lies half that height down, at -77.
    EXPECT_EQ(popup->FrameSize(), glm::vec2(190, 154));
    EXPECT_EQ(popup->image_frame_bg->GetNode().GetComponent<Engine::RectTransform>()->AnchoredPosition(),
              glm::vec2(0, -77));
    ASSERT_EQ(popup->arr_cell_rectTransforms.size(), 3u);
    // Cell centres: 2 of margin plus half a cell gives -27, and each further cell lies 50 lower,
    // at -77 and -127.
    const float cellY[] = {-27, -77, -127};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->arr_cell_rectTransforms[i]->AnchoredPosition().y, cellY[i]) << i;
        EXPECT_EQ(popup->arr_cell_rectTransforms[i]->GetNode().Name(), "cell_" + std::to_string(i));
    }
    const auto mark = popup->image_choice_ico->GetNode().GetComponent<Engine::RectTransform>();
    EXPECT_EQ(mark->SizeDelta(), glm::vec2(30, 30));
    // The right edge of the frame is at 190 / 2 = 95; a mark 30 wide that ends there has its
    // centre at 80.
    EXPECT_EQ(mark->AnchoredPosition().x, 80.0f);
    EXPECT_FALSE(popup->image_choice_ico->GetNode().ActiveSelf()) << "index -1 shows no mark";

    // Calls the touch area's action directly, as a tap on the second entry. The mark moves to that
    // cell's height of -77, the callback receives index 1 and the highlight is hidden.
    popup->touchOn_liten->action_choiceIndex(1);
    EXPECT_TRUE(popup->image_choice_ico->GetNode().ActiveSelf());
    EXPECT_EQ(mark->AnchoredPosition().y, -77.0f);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_FALSE(popup->image_choice_bg->GetNode().ActiveSelf());

    // Opening again replaces the copies instead of piling them up.
    popup->OpenControl({}, {Engine::Value("x"), Engine::Value("y")}, {}, 0);
    Engine::World::Instance().RunFrame();
    // Two entries, two children: the three copies from the first opening are gone after a world
    // frame.
    EXPECT_EQ(popup->temp_textPopupCell->Parent()->ChildCount(), 2u);
    popup->OpenControl({}, {Engine::Value(5)}, {}, 0);
    // The entries "x" and "y" from the opening before are still held.
    EXPECT_EQ(popup->array_data.size(), 2u) << "a list of numbers opens nothing";
}

} // namespace
