/*
 * Drives guide trees written as XML and checks the step that asks the player to press one button.
 * Most tests hand a sequence to the guide manager, tick it, and then touch either the copied
 * button or the mask around it; others run a single node or load a record directly. The town
 * screen 20014 is the usual target, and whether it is open decides if a guide starts, waits or
 * passes. Results are read from the step number, the mask, the message boxes, the recorded clicks
 * and the guide ids that were sent.
 */
#include "behaviour_tree/xml/create_node_tool.h"
#include "core/xml/xml_parser.h"
#include "engine/canvas/image.h"
#include "engine/canvas/pointer_events.h"
#include "screens/guide/gan_click_ui_button.h"
#include "screens/guide/guide_nodes.h"
#include "support/log_watch.h"
#include "ui/guide/guide_fixture.h"
#include "ui/input/ui_event_listener.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

// The order matters: ClickStep takes the child at index 2, which is the click node. The condition
// in front keeps the guide from playing until screen 20014 is open.
const std::string kPointAtStages = GuideTest::Sequence(R"(<node type="GCNCheckUIState" TargetUIType="20014" mType="0"/>
    <node type="GANStartGuide"/>
    <node type="GANClickUIButton" TargetUIType="20014" WaitTime="1" ButtonTag="stageList" Alpha="0.6"
          mRegisterUIEvent="true" mHideTargetSceneNode="true"/>
    <node type="GANEndCurrentRunningGuide"/>)");

// Returns a borrowed pointer into the first tree, which the manager's list owns. It is null when
// no tree is loaded, when the tree has fewer than three children, or when the third is of another
// type.
GANClickUIButton* ClickStep()
{
    const auto& trees = GuideManager::Instance().TotalGuideList();
    if (trees.empty() || trees.front()->GetChildenCount() < 3) {
        return nullptr;
    }
    return dynamic_cast<GANClickUIButton*>(trees.front()->GetChildenNode()[2].get());
}

class GuideStepsTest : public GuideTest {
protected:
    void StartOverTown()
    {
        Guides(R"({"LoadIDList":[1]})", {{1, kPointAtStages}});
        Guide().Init();
        // The first tick runs with the town closed, to show that the condition really holds the
        // guide back. The same tree then starts on the tick after the town opens.
        Tick();
        ASSERT_FALSE(Guide().IsPlayingGuide()) << "the town is not open yet";
        town = Open(20014);
        Tick();
        ASSERT_TRUE(Guide().IsPlayingGuide());
        step = ClickStep();
        ASSERT_NE(step, nullptr);
    }

    // Calls the guide screen's click handler with the mask's tag and an empty node, so no pointer
    // position or hit test is involved.
    void TouchMask() const { Guide().GuideUIHandler()->OnClickBtn("BlackMask", {}); }

    UIHandler::Ptr town;
    GANClickUIButton* step = nullptr;
};

TEST_F(GuideStepsTest, TheCopyTakesThePressPassesItOnAndFinishingSendsOneRequest)
{
    StartOverTown();
    ASSERT_EQ(step->Step(), 2);
    const auto copy = step->CloneButton();
    ASSERT_TRUE(copy);
    const auto button = town->GetBindObject("stageList");
    EXPECT_EQ(copy->Parent(), Guide().GuideUIHandler()->CloneButtonSceneNodeParent());
    // The copy hangs under a different parent than the button, so it is the world position that
    // has to match for the two to coincide.
    EXPECT_EQ(copy->Position(), button->Position());
    EXPECT_FLOAT_EQ(button->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f) << "the real button is hidden";
    EXPECT_FLOAT_EQ(Guide().GuideUIHandler()->MaskImage()->Color().w, 0.6f);

    Engine::PointerEventData press;
    // The press goes to the copy's own listener. The journal entry carries the real button's tag
    // and the town's id, which shows that the copy passed the click on to the town.
    copy->GetComponent<UIEventListener>()->OnPointerClick(press);
    Tick();
    EXPECT_NE(std::ranges::find(RecordingScreen::Journal(), "OnClickBtn:stageList:20014"),
              RecordingScreen::Journal().end());
    EXPECT_FALSE(Guide().IsPlayingGuide());
    EXPECT_EQ(sentGuideIds, (std::vector<std::int32_t>{1}));
    // The copy may be destroyed or just inactive. IsAlive comes first so that a destroyed node is
    // not asked for its state.
    EXPECT_FALSE(copy.IsAlive() && copy->ActiveInHierarchy()) << "the copy goes with the step";
    EXPECT_FALSE(Guide().GuideUIHandler()->MaskNode()->ActiveSelf());
}

TEST_F(GuideStepsTest, FourWrongTouchesToastAndTheFifthOffersTheSkipBox)
{
    StartOverTown();
    // The box must stay away for touches 1 to 4 while each shows a toast. The tick after a touch
    // gives the guide a turn before the screens are looked up.
    for (int touch = 1; touch <= 4; ++touch) {
        TouchMask();
        Tick();
        EXPECT_EQ(Manager().GetUI(eUIType::MessageBox), nullptr) << "touch " << touch;
        EXPECT_NE(Manager().GetUI(eUIType::UIMessageBoxMutiShot), nullptr) << "touch " << touch << " toasts";
    }
    TouchMask();
    Tick();
    const auto box = Manager().GetUI(eUIType::MessageBox);
    ASSERT_NE(box, nullptr) << "the fifth touch";
    EXPECT_EQ(box->Priority(), 999);

    box->Close();
    Tick();
    EXPECT_TRUE(Guide().IsPlayingGuide()) << "a box closed from outside counts as Cancel";
    EXPECT_EQ(step->Step(), 2);
    // If the count had gone on, this would be the sixth touch and could offer the box again.
    // Cancelling restarts it, so it is the first of a new series.
    TouchMask();
    Tick();
    EXPECT_EQ(Manager().GetUI(eUIType::MessageBox), nullptr) << "the counters started again";
}

TEST_F(GuideStepsTest, AMissingScreenOrButtonPassesTheStepAfterItsWait)
{
    // At 60 ticks a second, a WaitTime of 0.5 is 30 ticks, and an absent WaitTime reads as zero
    // and passes in 1. The third case has its screen but not its button: it passes after 120
    // ticks, or 2 s, and not after the 300 ticks that WaitTime 5 would give, so a missing button
    // has a wait of its own.
    const struct {
        const char* attributes;
        bool openTown;
        int ticksToPass;
    } cases[] = {
        {R"(TargetUIType="20014" WaitTime="0.5")", false, 30},
        {R"(TargetUIType="20014")", false, 1},
        {R"(TargetUIType="20014" WaitTime="5" ButtonTag="absent")", true, 120},
    };

    for (const auto& c : cases) {
        Guides(R"({"LoadIDList":[3]})",
               {{3, Sequence(std::string(R"(<node type="GANStartGuide"/><node type="GANClickUIButton" )") +
                             c.attributes + R"(/><node type="GANEndCurrentRunningGuide"/>)")}});
        // Every case plays guide 3 again, so the player's guide status and the open screens are
        // put back before the manager is initialised.
        player->UpdatePlayerGuideStatus(0);
        Manager().CloseAllUI(eUIType::Main);
        if (c.openTown) {
            Open(20014);
        }
        Guide().Init();
        int ticks = 0;
        // A finished guide leaves the list, which ends the loop. The bound of 400 ticks turns a
        // stuck step into a failed expectation instead of an endless run.
        while (Guide().TotalGuideList().size() == 1 && ticks < 400) {
            Tick(1.0f / 60.0f);
            ++ticks;
        }
        // One tick starts the guide; the step's own wait follows.
        EXPECT_NEAR(ticks - 1, c.ticksToPass, 1) << c.attributes;
    }
}

TEST_F(GuideStepsTest, TouchAnywhereIgnoresEarlyTouchesAndASecondRunStartsFromWhatTheFirstLeft)
{
    Guides(R"({"LoadIDList":[]})", {});
    Open(20014);
    const auto node = std::dynamic_pointer_cast<GANClickUIButton>(CreateNodeTool::CreateBTNode("GANClickUIButton"));
    node->CreateBaseNodeData();
    XMLParser parser;
    parser.Parse(R"(<node TargetUIType="20014" ButtonTag="stageList" mRegisterUIEvent="false" mProhibitTime="1"
                     mContinueTime="3"/>)");
    node->Load(parser.Root());
    Guides(R"({"LoadIDList":[]})", {{8, kPointAtStages}});
    // Guide 8 supplies the guide screen that TouchMask needs. The test does not tick the manager
    // after this, so the separately created node is the one that advances.
    ASSERT_TRUE(Guide().StartGuid(8, false));
    for (int run = 0; run < 2; ++run) {
        int ticks = 0;
        ActionResult result = ActionResult::Running;
        while (result == ActionResult::Running && ticks < 400) {
            // At 0.05 s a run, the touch after tick 10 comes at 0.5 s, inside the 1 s of
            // mProhibitTime, and is dropped. The 3 s of mContinueTime then end the first run near
            // tick 60. Neither time is restored for the second run, and a spent mContinueTime does
            // not end it by itself, so it lasts until the touch is seen in tick 11.
            result = node->RunNode(0.05f, 50, nullptr);
            ++ticks;
            if (ticks == 10) {
                TouchMask();
            }
        }
        EXPECT_EQ(result, ActionResult::Success);
        if (run == 0) {
            EXPECT_NEAR(ticks, 60, 1) << "the early touch was ignored, 3 s ran down";
        } else {
            EXPECT_EQ(ticks, 11) << "both times were spent by the first run: the touch completes the step at once";
        }
    }
}

TEST_F(GuideStepsTest, MaskFadesCompleteBeforeTheNextAlphaAndAHideIsAtOnce)
{
    Guides(R"({"LoadIDList":[]})", {{9, kPointAtStages}});
    ASSERT_TRUE(Guide().StartGuid(9, false));
    const auto guide = Guide().GuideUIHandler();
    // A fade starts from alpha 0, whatever its goal. The call after it sets 0.8 at once, and the
    // 30 ticks give the interrupted fade to 0.5 room to write over that value if it were still
    // running.
    guide->SetMaskActive(true, 0.5f, true, 0.35f);
    EXPECT_TRUE(guide->MaskNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(guide->MaskImage()->Color().w, 0.0f);
    guide->SetMaskActive(true, 0.8f, false, 0.0f);
    EXPECT_FLOAT_EQ(guide->MaskImage()->Color().w, 0.8f) << "the running fade must not overwrite it";
    for (int i = 0; i < 30; ++i) {
        Tick();
    }
    EXPECT_FLOAT_EQ(guide->MaskImage()->Color().w, 0.8f);
    // Hiding ignores both the fade flag and the 1 s duration: the node is inactive as soon as the
    // call returns.
    guide->SetMaskActive(false, 0.3f, true, 1.0f);
    EXPECT_FALSE(guide->MaskNode()->ActiveSelf());
}

TEST_F(GuideStepsTest, RecordsReadMissingAttributesAsZeroAndDecimalIntegersAsHundredths)
{
    XMLParser parser;
    parser.Parse(R"(<node TargetGuideID="1.5"/>)");
    GCNIsTargetGuideFinishData record;
    record.Load(parser.Root());
    EXPECT_EQ(record.TargetGuideID, 150);
    EXPECT_FALSE(record.IsCheckFinish);

    GANClickUIButtonData click;
    // The element holds none of the attributes checked below. A missing scale is therefore zero,
    // not one, and the XML has to state it for an effect to have any size.
    click.Load(parser.Root());
    EXPECT_EQ(click.EffectScale, glm::vec3(0.0f));
    EXPECT_EQ(click.EffectId, 0);
    EXPECT_FALSE(click.mRegisterUIEvent);
}

TEST_F(GuideStepsTest, ConditionsGiveEndResOrItsReverse)
{
    // The town is not opened and no guide is run in this test, so the results follow from the
    // attributes alone. A single RunNode with no elapsed time must already give the answer.
    const struct {
        const char* xml;
        ActionResult result;
    } cases[] = {
        {R"(<node type="GCNCheckUIState" TargetUIType="20014" mType="1"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckUIState" TargetUIType="20014" mType="3" endRes="1"/>)", ActionResult::Failure},
        {R"(<node type="GCNCheckUIState" TargetUIType="20014" mType="2" endRes="2"/>)", ActionResult::Running},
        {R"(<node type="GCNIsTargetGuideFinish" TargetGuideID="4" IsCheckFinish="false"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckStageId" Id="1"/>)", ActionResult::Failure},
    };

    for (const auto& c : cases) {
        const std::string file = std::string("<tree>") + c.xml + "</tree>";
        const auto node = std::dynamic_pointer_cast<BTNode>(LoadXmlTree(file, "case"));
        ASSERT_NE(node, nullptr) << c.xml;
        EXPECT_EQ(node->RunNode(0.0f, 0, nullptr), c.result) << c.xml;
    }
}

} // namespace
} // namespace Testing
