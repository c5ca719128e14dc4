/*
 * Declares the debug overlays, screens, room prototype and test components to the engine's type
 * registry under text names. RegisterDebugScreenTypes hands one registry by reference to four
 * local helpers, and each of them covers one group of types. An Add call names a type and its base
 * class, and the calls chained onto it bind fields and methods as pairs of a text name and a
 * member pointer. The functions keep no state of their own.
 */
#include "screens/debug/register_types.h"

#include "engine/animation/animator.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "screens/debug/battle_card_preview.h"
#include "screens/debug/layout_experiments.h"
#include "screens/debug/show_fps.h"
#include "screens/debug/system_info_test.h"
#include "screens/debug/test_actor_detect.h"
#include "screens/debug/test_debugger.h"
#include "screens/debug/test_json_and_xml.h"
#include "screens/debug/test_main.h"
#include "screens/debug/test_room.h"
#include "screens/debug/test_tree.h"
#include "screens/debug/ui_debug_config.h"
#include "screens/debug/ui_test.h"

namespace {

// The text names are separate from the C++ identifiers, so renaming a member in its class does not
// change the name it is bound under here.
void RegisterOverlays(Engine::TypeRegistry& types)
{
    types.Add<ShowFPS, Engine::Component>("ShowFPS").Method("ShowUDPDelay", &ShowFPS::ShowUDPDelay);
    // A type inside a namespace carries the namespace in its text name, joined by a dot:
    // TestDebugger::Debugger becomes "TestDebugger.Debugger".
    types.Add<TestDebugger::Debugger, Engine::Component>("TestDebugger.Debugger")
        .Field("AllowDebugging", &TestDebugger::Debugger::AllowDebugging);
    types.Add<SystemInfoTest, Engine::Component>("SystemInfoTest").Field("text", &SystemInfoTest::text);
}

// These two name UIHandler as their base, where the other types added here name Engine::Component.
void RegisterScreens(Engine::TypeRegistry& types)
{
    types.Add<UIDebugConfig, UIHandler>("UIDebugConfig");
    types.Add<UITest, UIHandler>("UITest");
}

void RegisterRoomPrototype(Engine::TypeRegistry& types)
{
    types.AddEnum<RoomDoorDirection>("RoomDoorDirection")
        .Value("Invalid", RoomDoorDirection::Invalid)
        .Value("Up", RoomDoorDirection::Up)
        .Value("Right", RoomDoorDirection::Right)
        .Value("Down", RoomDoorDirection::Down)
        .Value("Left", RoomDoorDirection::Left);
    // Only the direction and the two state flags are bound; the floor and the room below are added
    // by name alone.
    types.Add<TestRoomDoor, Engine::Component>("TestRoomDoor")
        .Field("m_direction", &TestRoomDoor::m_direction)
        .Field("m_isIdle", &TestRoomDoor::m_isIdle)
        .Field("m_isClose", &TestRoomDoor::m_isClose);
    types.Add<TestRoomFloor, Engine::Component>("TestRoomFloor");
    types.Add<TestRoom, Engine::Component>("TestRoom");
    // The two bound sizes are the inputs. m_halfDetectWidth is left out because Awake computes it
    // from m_detectWidth, so a value put there earlier would be overwritten.
    types.Add<TestActorDetect, Engine::Component>("TestActorDetect")
        .Field("m_detectLength", &TestActorDetect::m_detectLength)
        .Field("m_detectWidth", &TestActorDetect::m_detectWidth);
}

void RegisterTestComponents(Engine::TypeRegistry& types)
{
    types.Add<BattleCardPreview, Engine::Component>("BattleCardPreview")
        .Field("HeroIds", &BattleCardPreview::HeroIds)
        .Field("curControlIndex", &BattleCardPreview::curControlIndex)
        .Field("attackBtn", &BattleCardPreview::attackBtn)
        .Field("BeHitBtn", &BattleCardPreview::BeHitBtn)
        .Field("DeadBtn", &BattleCardPreview::DeadBtn)
        .Field("OnRebornBtn", &BattleCardPreview::OnRebornBtn)
        .Field("OnShowButton", &BattleCardPreview::OnShowButton)
        .Field("leftAr", &BattleCardPreview::leftAr)
        .Field("RightAr", &BattleCardPreview::RightAr)
        .Field("controlId_Txt", &BattleCardPreview::controlId_Txt);
    // OpenTestScene is static and therefore goes through StaticMethod; the other three are called
    // on an instance.
    types.Add<TestMain, Engine::Component>("TestMain")
        .Field("mIsLock", &TestMain::mIsLock)
        .Field("pushId_txt", &TestMain::pushId_txt)
        .Field("pushTime_txt", &TestMain::pushTime_txt)
        .Method("SetTargetFrame", &TestMain::SetTargetFrame)
        .Method("GetQualitySetting", &TestMain::GetQualitySetting)
        .Method("GetGroundY", &TestMain::GetGroundY)
        .StaticMethod("OpenTestScene", &TestMain::OpenTestScene);
    types.Add<TestUIPanel, Engine::Component>("TestUIPanel")
        .Field("toggle", &TestUIPanel::toggle)
        .Field("configToggleContent", &TestUIPanel::configToggleContent);
    types.Add<TestJsonAndXML, Engine::Component>("TestJsonAndXML");
    types.Add<QuillBehaviorTree::TestTree, Engine::Component>("QuillBehaviorTree.TestTree")
        .Field("isRunTree", &QuillBehaviorTree::TestTree::isRunTree)
        .Method("Init", &QuillBehaviorTree::TestTree::Init);
    types.Add<Test_RecycleListInit, Engine::Component>("Test_RecycleListInit")
        .Field("list", &Test_RecycleListInit::list)
        .Field("totalCnt", &Test_RecycleListInit::totalCnt)
        .Field("itemTemplate", &Test_RecycleListInit::itemTemplate);
    // nomalize is bound but its two-dimensional companion nomalize2 is not, so only the former can
    // be reached by name through this entry.
    types.Add<TestScrollRect, Engine::Component>("TestScrollRect")
        .Field("list", &TestScrollRect::list)
        .Field("nomalize", &TestScrollRect::nomalize)
        .Field("rectTran", &TestScrollRect::rectTran)
        .Method("Test_GetWidth", &TestScrollRect::Test_GetWidth)
        .Method("TestGetLoopScrool", &TestScrollRect::TestGetLoopScrool);
    // The immediate-mode tests derive from ImmediateGuiComponent, yet their entries give
    // Engine::Component as the base.
    types.Add<TestBeginScrollView, Engine::Component>("TestBeginScrollView")
        .Field("viewWidth", &TestBeginScrollView::viewWidth)
        .Field("scrollPosition", &TestBeginScrollView::scrollPosition);
    types.Add<TestGUIMatrixAndGroup, Engine::Component>("TestGUIMatrixAndGroup");
    types.Add<TestSkin, Engine::Component>("TestSkin").Field("skin", &TestSkin::skin);
    // Of the timing members only mDuration is bound; mIsUpdate and mCurrentTime stay out of the
    // entry.
    types.Add<MyTest, Engine::Component>("MyTest")
        .Field("TargetAnimator", &MyTest::TargetAnimator)
        .Field("mDuration", &MyTest::mDuration);
}

} // namespace

// A new debug type needs an entry in one of these helpers to be registered by this call.
void RegisterDebugScreenTypes(Engine::TypeRegistry& types)
{
    RegisterOverlays(types);
    RegisterScreens(types);
    RegisterRoomPrototype(types);
    RegisterTestComponents(types);
}
