/*
 * Runs small Lua modules through HotfixMgr and checks that script code can reach the game's C++
 * classes by name. The main test prepares C++ objects and test doubles, calls one named probe per
 * case and compares the text that comes back, then inspects the same objects for the side effects
 * the probes left behind. Two shorter tests cover a manager accessor kept in a Lua global while
 * its manager is replaced, and the lookup of class names alone. Managers, SDK bridge and platform
 * services are shared through static accessors, so the main test resets or replaces what it
 * installed before it returns.
 */
#include "actor/actor_data.h"
#include "assets/hotfix/hotfix_fixture.h"
#include "assets/material_restore.h"
#include "assets/update/app_info.h"
#include "assets/update/update_platform.h"
#include "battle/battle_result_data.h"
#include "core/global/singleton.h"
#include "core/params/key_params.h"
#include "core/settings/game_platform.h"
#include "core/settings/setting_manager.h"
#include "data/player/jdata.h"
#include "data/player/user_player.h"
#include "data/tables/csv_table.h"
#include "data/tables/packing/table_writer.h"
#include "data/tables/rows/item_tables.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/platform/services.h"
#include "engine/scene/node.h"
#include "net/sdk/sdk_manager.h"
#include "protocol/Common.pb.h"
#include "support/log_watch.h"
#include "timeline/timeline_manager.h"
#include "ui/input/ui_event_listener.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Testing::HotfixTest;

/// Each probe is one call the module makes on a game class, through `Native`; its answer is turned into text.
constexpr const char* kClassModule = R"lua(
local T = Class("ClassProbe")
local function N(name) return Native(name) end
local probes = {
    KeyParams = function()
        local p = N("KeyParams").Get()
        p:Set("count", 3)
        local answer = p:Item("count") .. ":" .. tostring(p:IsContainsKey("other")) .. ":" .. tostring(p:GetValue("other"))
        N("KeyParams").Release(p)
        return answer
    end,
    GUtility = function()
        local G = N("GUtility")
        return G.SetBit(1, 4, true) .. ":" .. tostring(G.IsBit(5, 4)) .. ":" .. G.SetBitLong(0, 40, true)
    end,
    XMLTool = function() return N("XMLTool").ParseInt("42", 0) .. ":" .. N("XMLTool").ParseInt("many", 7) end,
    SettingManager = function() return tostring(N("SettingManager").Local()) end,
    Debug = function() N("Debug").LogError("from the module") return "logged" end,
    UserPlayer = function()
        local player = N("UserPlayer").MyUserPlayer()
        player:StageDataManager().SelectStageID = 105
        return player.Name .. ":" .. player:Gold() .. ":" .. player:GetAttribute(4)
    end,
    BattleResultData = function(result)
        local awards = result:battleAwardItems()
        return tostring(result.IsWin) .. ":" .. #awards .. ":" .. awards[1].id
    end,
    ActorDataBase = function(data)
        return data.Name .. ":" .. data:GetBaseAttributeValue(1010) .. ":" .. data.TeamId
    end,
    CSVData = function(row)
        return row:TableName() .. ":" .. row:ReadInt(0) .. ":" .. row:ReadInt(1) .. ":" .. row:ReadString(2) .. ":"
            .. tostring(pcall(row.ReadInt, row, 3))
    end,
    FightAttrData = function()
        local attribute = N("FightAttrData").ParseFightAttrData("2000,15")
        return attribute.id .. ":" .. attribute.value
    end,
    SoundManager = function()
        local param = N("SoundManager").LoopSoundParam()
        return tostring(param.IsLoop)
    end,
    CameraManager = function() return tostring(N("CameraManager").IsCameraShaking()) end,
    AppInfo = function() return N("Hearth.AppInfo").channel() end,
    DataManager = function()
        local D = N("DataManager")
        return tostring(D.isSupportAA()) .. ":" .. tostring(D.GetPushSetting(0)) .. ":" .. type(D.UserhistoryList())
    end,
    UIEventListener = function(node)
        local relay = N("UIEventListener").Get(node)
        local count = function() Clicks = (Clicks or 0) + 1 end
        relay:AddListener("onPointerClick", count)
        relay:AddListener("onPointerClick", count)
        local ok = pcall(relay.AddListener, relay, "onWhatever", count)
        return tostring(ok)
    end,
    Clicks = function() return Clicks end,
    GaussianBlurEffect = function(node)
        local blur = N("BehaviourExtendtions").GetOrAddComponent(node, "GaussianBlurEffect")
        blur.model = {Iterations = 4, DownSample = 2, BlurSize = 1.5, LerpValue = 1}
        return blur.model.Iterations .. ":" .. blur.model.BlurSize
    end,
    UIConfigAgent = function() return N("UIConfigAgent").GetInt(nil, "Speed", 4) end,
    Global = function()
        local G = N("Global")
        return tostring(G.CurrentBattleUser()) .. ":" .. tostring(G.CurrentBattleHero())
    end,
    StageDrama = function() return tostring(N("StageDrama").IsBattleStart()) end,
    BehaviourExtendtions = function(nodes)
        local B = N("BehaviourExtendtions")
        local child, parent = nodes[1], nodes[2]
        local added = B.GetOrAddComponent(parent, "MaterialRestore")
        local again = N("ComponentExtensions").GetOrAddComponent(added, "MaterialRestore")
        local ok = pcall(B.GetOrAddComponent, parent, "NoSuchComponent")
        return tostring(added == again) .. ":" .. tostring(B.FindParent(child, "MaterialRestore") == added) .. ":"
            .. tostring(B.FindParent(parent, "MaterialRestore")) .. ":" .. tostring(ok) .. ":"
            .. tostring(N("VeltExtension").TrySetActive(child, true))
    end,
    TimeLineManager = function()
        local player = N("TimeLineManager").Ins()
        player:SetIsAutoPlayPlot(true)
        player:SetPlaySpeed(2)
        player:TryChangeSpeed()
        player:Pause(N("TimeLineManager.PauseTypeEnum").DialogPause)
        player:Pause(N("TimeLineManager.PauseTypeEnum").ActorShowPause)
        player:Continue(N("TimeLineManager.PauseTypeEnum").ActorShowPause)
        return tostring(player:IsAutoPlayPlot()) .. ":" .. player:PlaySpeed() .. ":" .. player:CurrentTimelineID()
            .. ":" .. tostring(player:IsTimeLineEmpty()) .. ":" .. tostring(player:PlayCurrent())
    end,
    TimeLineAssets = function()
        local player = N("TimeLineManager").Ins()
        return tostring(player:GetAssetByAssetID(5)) .. ":" .. tostring(player:GetAsset(5, 1))
    end,
    Accessors = function()
        local settings = N("SettingManager").Instance()
        return tostring(settings:Local()) .. ":" .. tostring(N("UIManager").Instance().GetUI(1)) .. ":"
            .. tostring(pcall(N("Debug").Instance))
    end,
    MoSDKBase = function()
        local sdk = N("SDKManager").Instance():MoSDK()
        sdk:EnterGame('{"RoleId":1}')
        sdk:UserPay()
        local info = sdk:GETSDKParam()
        local refused = pcall(function() sdk.token = "forged" end)
        return tostring(sdk.isLoginSDK) .. ":" .. info.cch_id .. ":" .. info.md_id .. ":" .. tostring(refused)
    end,
    QuillSkeletonGraphic = function(node)
        local graphic = N("BehaviourExtendtions").GetOrAddComponent(node, "QuillSkeletonGraphic")
        graphic.grey = 0.5
        return tostring(graphic:HasAnimation("idle")) .. ":" .. tostring(graphic:SetAnimation("idle", true)) .. ":["
            .. graphic:CurrentAnimation() .. "]"
    end,
    Node = function(nodes)
        local child, parent = nodes[1], nodes[2]
        child:SetActive(false)
        return child:Name() .. ":" .. tostring(child:Parent() == parent) .. ":" .. parent:ChildCount() .. ":"
            .. tostring(parent:Find("Child") == child) .. ":" .. tostring(parent:Find("Nobody")) .. ":"
            .. tostring(child:ActiveSelf())
    end,
    BattleAward = function(award)
        award.heroAwardList = {11, 12}
        award:SetObjObject(4, "boots")
        return #award.heroAwardList .. ":" .. award.awareList .. ":" .. award:GetObjInt(1)
    end,
    GUtilityNodes = function(nodes)
        local G = N("GUtility")
        G.SetLayer(nodes[2], 5)
        G.SetIdentityPosition(nodes[1])
        return "placed"
    end,
    Platform = function()
        local web = N("WebView")
        N("CrashReporter").SetUserId("42")
        return tostring(web.Open("https://example.com/notice")) .. ":" .. tostring(web.Open("file:///etc/passwd"))
    end,
    DebugFormat = function()
        N("Debug").LogErrorFormat("{0} of {1} from the module", {3, "five"})
        N("Debug").Assert(false)
        return "logged"
    end,
}
T:Static("Run", 2, function(name, argument) return tostring(probes[name](argument)) end)
T:Static("Resolves", 1, function(name) return (pcall(Native, name)) end)
)lua";

/// An SDK bridge that keeps what the game asks of it.
class RecordingBridge final : public MoSDKBase {
public:
    // The bridge is handed over as a unique_ptr, so the test cannot read it afterwards; it writes
    // into a string the caller owns instead.
    explicit RecordingBridge(std::string& journal) : mJournal(journal) {}

    // The semicolon closes each entry, so the journal shows the order of calls as well as their
    // text. The JSON is recorded exactly as it arrived from the script.
    void EnterGame(const std::string& json) override { mJournal += "EnterGame " + json + ";"; }

    void UserPay() override { mJournal += "UserPay;"; }

    // The values are positional: the probe reads the first back as md_id and the third as cch_id,
    // which gives "9:4" in its answer. They differ on purpose of the check, since equal numbers
    // would hide two swapped fields.
    MOSDKInfo GETSDKParam() override { return {4, "app", 9}; }

private:
    // Borrowed, not owned: the string must outlive the bridge, or a late call would write into a
    // dead object.
    std::string& mJournal;
};

// Covers both directions of the binding. The probe answers show what Lua reads from C++, and the
// checks after the loop show that Lua's writes landed in the objects created here rather than in
// copies.
TEST_F(HotfixTest, TheModuleReachesTheGameClassesItCalls)
{
    auto player = std::make_shared<UserPlayer>();
    player->Name = "Ayla";
    player->SetAttribute(UserPlayer::Gold, 120);
    // The probe asks for attribute 4 by number and expects this 30, while it reads the 120 above
    // through Gold(). Different amounts keep the two apart.
    player->SetAttribute(UserPlayer::Physical, 30);
    // The probe takes no argument and finds the player through MyUserPlayer(), so the profile has
    // to be registered before the loop. The local pointer is kept to check the stage number the
    // script writes.
    UserPlayer::SetMyUserPlayer(player);
    auto result = std::make_shared<BattleResultData>();
    result->IsWin = true;
    // One award is enough to check both the length and the element: Lua counts from 1, so
    // awards[1] is this entry and the answer ends in "1:301".
    result->battleAwardItems.push_back(std::make_shared<Proto::Award>());
    result->battleAwardItems.back()->set_id(301);
    // The second argument comes back as TeamId, hence the 2 at the end of "Bren:50:2". The hero is
    // later passed as a pointer to ActorDataBase, so the script works on it through the base
    // class.
    auto hero = std::make_shared<BattleHeroData>(7, 2);
    hero->Name = "Bren";
    // The script reads this value with the plain number 1010, so the case also ties that number to
    // EAttributeType::HP.
    hero->DirectSetAttribute(EAttributeType::HP, 50);
    // A real row is needed for the CSVData probe, so a one-row table is written in memory, turned
    // into bytes and parsed again, with no table file involved.
    TableWriter dropTable(CSVDrop::kSpec);
    // The cells follow the column order of CSVDrop::kSpec, and the script reads them back by
    // zero-based index: 0 gives 31, 1 gives 2 and 2 gives "1001,5". std::in_place_type names the
    // stored alternative outright, so no conversion picks it.
    const std::vector<CellValue> dropCells{CellValue(std::in_place_type<std::int32_t>, 31),
                                           CellValue(std::in_place_type<std::int32_t>, 2),
                                           CellValue(std::in_place_type<std::string>, "1001,5")};
    // A result that converts to false means the row was accepted.
    ASSERT_FALSE(dropTable.AddRow(dropCells));
    const auto drops = CSVTable::Parse("Drop", std::make_shared<const std::vector<std::uint8_t>>(dropTable.Finish()));
    // The key is computed from the same cells that were written, so the lookup stays right if the
    // values above change.
    const auto dropRow = CSVDrop::GetCSVData(drops->GetCSVBytesData(dropTable.KeyOf(dropCells)));
    ASSERT_NE(dropRow, nullptr);
    const Engine::Handle<Engine::Node> parent = Engine::Node::Create("Parent");
    const Engine::Handle<Engine::Node> child = Engine::Node::Create("Child");
    // The probes depend on this link: Parent() and Find() must lead from one node to the other,
    // FindParent has to climb it, and the layer set on the parent must reach the child.
    child->SetParent(parent);
    const auto award = std::make_shared<BattleAward>();
    // Position and scale start away from their neutral values. Otherwise the later checks for 0
    // and 1 would pass even if SetIdentityPosition did nothing.
    child->SetLocalPosition({1.0f, 2.0f, 3.0f});
    child->SetLocalScale({2.0f, 2.0f, 2.0f});
    // Kept outside the parent, whose ChildCount() is expected to be 1. As a separate root it also
    // needs its own DestroyNow at the end.
    const Engine::Handle<Engine::Node> art = Engine::Node::Create("Art");
    std::string sdkJournal;
    // Must happen before the loop, because the MoSDKBase probe asks SDKManager for whichever
    // bridge is installed at that moment.
    SDKManager::Instance().SetBridge(std::make_unique<RecordingBridge>(sdkJournal));
    // Ownership is shared with the platform, so the list of opened addresses can still be read
    // here after the script has run.
    const auto browser = std::make_shared<Engine::FakeWebView>();
    Hearth::HotUpdate::UpdatePlatform::SetBrowser(browser);
    // Registered by address and living on this stack frame, so the registration has to be cleared
    // before the function returns.
    Engine::FakeCrashReporter reporter;
    GamePlatform::SetCrashReporter(&reporter);
    // The flag is remembered because the test overwrites it on a shared manager; it is written
    // back during the cleanup.
    const bool wasLocal = SettingManager::Instance().Local();
    SettingManager::Instance().SetLocal(true);
    // The module is packaged before Init() and called by class name after it. All three tests keep
    // this order.
    Packaged(kClassModule);
    HotfixMgr::Instance().Init();

    // The order of the cases matters because the probes share nodes and Lua globals.
    // BehaviourExtendtions expects TrySetActive(child, true) to answer false, as the child is
    // already active, so it runs before the Node probe switches the child off.
    const struct {
        const char* probe;
        // Handed to the probe as its single parameter; an empty value suits probes that declare
        // none. A ValueList arrives as a Lua table counted from 1, so in {child, parent} nodes[1]
        // is the child and nodes[2] the parent.
        Engine::Value argument;
        // The probe's partial results joined by colons. For GUtility, SetBit takes a mask, so 1
        // with 4 gives 5, while SetBitLong takes a bit position, so 40 gives 2^40 = 1099511627776.
        // In XMLTool, "many" is no number and the fallback 7 is returned.
        const char* answer;
    } cases[] = {
        {"KeyParams", {}, "3:false:nil"},
        {"GUtility", {}, "5:true:1099511627776"},
        {"XMLTool", {}, "42:7"},
        {"SettingManager", {}, "true"},
        {"Debug", {}, "logged"},
        {"UserPlayer", {}, "Ayla:120:30"},
        {"BattleResultData", Engine::Value::FromObject(result), "true:1:301"},
        {"ActorDataBase", Engine::Value::FromObject(std::shared_ptr<ActorDataBase>(hero)), "Bren:50:2"},
        // A row reads its own columns by index; there is no fourth column.
        {"CSVData", Engine::Value::FromObject(dropRow), "Drop:31:2:1001,5:false"},
        // Without a fight-attribute table no id is known, and the record is (0, 0).
        {"FightAttrData", {}, "0:0"},
        {"SoundManager", {}, "true"},
        {"CameraManager", {}, "false"},
        {"AppInfo", {}, "0"},
        {"DataManager", {}, "true:false:table"},
        {"UIEventListener", child, "false"},
        {"GaussianBlurEffect", child, "4:1.5"},
        {"UIConfigAgent", {}, "4"},
        {"Global", {}, "nil:nil"},
        {"StageDrama", {}, "false"},
        {"BehaviourExtendtions", Engine::ValueList{child, parent}, "true:true:nil:false:false"},
        // Nothing is loaded, so there is nothing to play.
        {"TimeLineManager", {}, "true:3:-1:true:false"},
        {"TimeLineAssets", {}, "nil:nil"},
        // `Debug` is no manager: it has no accessor.
        {"Accessors", {}, "true:nil:false"},
        {"MoSDKBase", {}, "false:9:4:false"},
        {"QuillSkeletonGraphic", art, "false:false:[]"},
        {"Node", Engine::ValueList{child, parent}, "Child:true:1:true:nil:false"},
        {"GUtilityNodes", Engine::ValueList{child, parent}, "placed"},
        {"BattleAward", Engine::Value::FromObject(award), "2:boots:0"},
        {"Platform", {}, "true:false"},
        {"DebugFormat", {}, "logged"},
    };

    // The expected messages are announced before the loop, since the probes raise them while it
    // runs. This one belongs to KeyParams, which asks for the key "other" without having set it.
    Testing::LogWatch::Current().Expect("Key :other,不存在object");
    Testing::LogWatch::Current().Expect("from the module");
    // Comes from DebugFormat: {0} takes the first element of the Lua table and {1} the second, so
    // {3, "five"} becomes "3 of five".
    Testing::LogWatch::Current().Expect("3 of five from the module");
    // Raised by the Platform probe, whose second Open() call passes a file address and gets false.
    Testing::LogWatch::Current().Expect("The web view opens only http and https addresses");
    for (const auto& c : cases) {
        // Two values match the argument count with which Run was registered. The list is built
        // anew for each case, so no call sees the arguments of the one before.
        Engine::ValueList args{Engine::Value(c.probe), c.argument};
        EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ClassProbe", "Run", 2, &args).ToString(), c.answer)
            << c.probe;
    }
    // The relay was attached to the child by the UIEventListener probe. That probe also tried an
    // unknown event name, which raised an error caught by pcall, hence its answer "false".
    const auto relay = child->GetComponent<UIEventListener>();
    ASSERT_TRUE(relay);
    // Fired from C++ to prove that the Lua closure is really connected. It adds 1 to the global
    // Clicks, which the next call reads; had the duplicate AddListener counted, the result would
    // be 2.
    relay->onPointerClick.Fire(child, nullptr);
    Engine::ValueList clicks{Engine::Value("Clicks"), Engine::Value()};
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ClassProbe", "Run", 2, &clicks), Engine::Value("1"))
        << "the same function listens once";
    // The probe's own answer covers the search rule: FindParent finds this component from the
    // child, but gives nil from the parent that carries it, so the search starts one level above
    // the given node.
    EXPECT_TRUE(parent->GetComponent<Hearth::AssetManager::MaterialRestore>())
        << "the script added the component to the node";
    EXPECT_EQ(player->GetStageDataManager().SelectStageID(), 105) << "the script changed the profile's own progress";
    TimeLineManager& cutScenes = TimeLineManager::Ins();
    EXPECT_TRUE(cutScenes.IsAutoPlayPlot());
    EXPECT_EQ(cutScenes.PlaySpeed(), 3) << "2, then one step of the speed switch";
    // Pauses are held per reason. The probe set two and continued one, so this one must remain
    // while the other is gone.
    EXPECT_TRUE(cutScenes.IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause));
    EXPECT_FALSE(cutScenes.IsPauseSet(TimeLineManager::PauseTypeEnum::ActorShowPause)) << "continued by its reason";
    EXPECT_EQ(sdkJournal, R"(EnterGame {"RoleId":1};UserPay;)") << "the calls reached the bridge installed now";
    // The script asked for "QuillSkeletonGraphic", yet the component is found here as
    // Engine::SkeletonGraphic. No animation is available on it, so the probe got false twice, and
    // the brackets in "[]" make the empty animation name visible.
    const auto graphic = art->GetComponent<Engine::SkeletonGraphic>();
    ASSERT_TRUE(graphic);
    EXPECT_FLOAT_EQ(graphic->Grey(), 0.5f);
    EXPECT_FALSE(child->ActiveSelf()) << "the script deactivated the node";
    EXPECT_EQ(child->LocalPosition(), glm::vec3(0.0f)) << "the script reset the node's placement";
    EXPECT_EQ(child->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(parent->Layer(), 5) << "the script set the layer of the node";
    EXPECT_EQ(child->Layer(), 5) << "and of its descendants";
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.com/notice"}) << "only a web address opens";
    // The script passes the id as text, and the whole list is compared, so an additional report
    // would fail the check too.
    EXPECT_EQ(reporter.calls, std::vector<std::string>{"SetUserId 42"});

    // The probe left auto-play on, the speed at 3 and a dialog pause set on the shared timeline
    // manager; these calls keep that from reaching whatever uses it next.
    cutScenes.SetIsAutoPlayPlot(false);
    cutScenes.SetPlaySpeed(1);
    cutScenes.EditorContinueAll();
    // Replaces the recording bridge while sdkJournal still exists, because that bridge holds a
    // reference to the string.
    SDKManager::Instance().SetBridge(std::make_unique<MoSDKBase>());
    Hearth::HotUpdate::UpdatePlatform::SetBrowser(nullptr);
    GamePlatform::SetCrashReporter(nullptr);
    Engine::DestroyNow(art);

    SettingManager::Instance().SetLocal(wasLocal);
    Engine::DestroyNow(parent);
}

// Guards against a script holding on to a particular manager object. Take stores the result of
// Instance() in the global Kept, and Ask uses it in later, separate calls.
TEST_F(HotfixTest, AManagerAScriptKeepsIsTheOneAliveAtEachCall)
{
    Packaged(R"lua(
local Keep = Class("KeptManager")
Keep:Static("Take", 0, function() Kept = Native("SettingManager").Instance() end)
Keep:Static("Ask", 0, function() return Kept:Local() end)
)lua");
    HotfixMgr::Instance().Init();
    // Set to true so that old and new manager can be told apart: a fresh one reports false, and
    // without this both answers would be the same.
    SettingManager::Instance().SetLocal(true);
    // Take and Ask are registered with zero arguments, so the count is 0 and no list is passed.
    HotfixMgr::Instance().CallStatciMethod("KeptManager", "Take", 0, nullptr);
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("KeptManager", "Ask", 0, nullptr), Engine::Value(true));

    // The manager goes while the module stays loaded, and the next use makes a fresh one.
    SettingManager::DestroyInstance();
    // The accessor was not taken again after the manager was destroyed. An answer of true here
    // would mean that state of the old manager was still being read.
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("KeptManager", "Ask", 0, nullptr), Engine::Value(false))
        << "the kept accessor reaches the new manager, not the one that went";
}

// Checks the lookup alone: Resolves wraps Native in pcall, so an unknown name yields false instead
// of an error. The extra parentheses in the Lua code drop pcall's second result and leave a plain
// boolean.
TEST_F(HotfixTest, EveryGameClassTheModuleCallsResolvesByItsName)
{
    // The strings must match what the script passes to Native, including the prefix in names such
    // as "Hearth.AppInfo". A class that a module newly calls belongs in this list as well.
    const char* const names[] = {
        "AccountInfo",
        "ActorDataBase",
        "BaseActor",
        "BaseObject",
        "BattleHeroData",
        "BattleResultData",
        "BattleTargetData",
        "BattleTargetSystem",
        "BattleUserPlayer",
        "CameraManager",
        "CClientSendMessage",
        "ChapterDataManager",
        "CNetRecvMsg",
        "CodeJump",
        "ComponentExtensions",
        "ContentSizeFilterEx",
        "CSVChapter",
        "CSVCounterType",
        "CSVData",
        "CSVDrop",
        "CSVEntry",
        "CSVEquip",
        "CSVEquipDupDropWeek",
        "CSVEquipDupEvent",
        "CSVEquipDupLevel",
        "CSVEquipDupPoint",
        "CSVEquipDupStage",
        "CSVEquipDupTarget",
        "CSVEquipLevel",
        "CSVEquipSuit",
        "CSVHero",
        "CSVHeroAwake",
        "CSVHeroLevel",
        "CSVHeroLife",
        "CSVHeroOffset",
        "CSVHeroStar",
        "CSVItem",
        "CSVItemGainPath",
        "CSVLoadingTips",
        "CSVMonster",
        "CSVPlayerLevel",
        "CSVPoolTab",
        "CSVRole",
        "CSVSetting",
        "CSVShop",
        "CSVShopTab",
        "CSVSkill",
        "CSVStage",
        "CSVStageTurnBased",
        "DataManager",
        "Debug",
        "EventManager",
        "FightAttrData",
        "GaussianBlurEffect",
        "Global",
        "GorgeousGameStart",
        "Hearth.AppInfo",
        "Hearth.AssetManager",
        "Hearth.StateManager",
        "Hearth.StateTransform",
        "GUtility",
        "ILogicHandleMessage",
        "KeyParams",
        "LanguageManager",
        "LoginManager",
        "MessageManager",
        "BehaviourExtendtions",
        "NFButton",
        "NFDragCheck",
        "PostEffectManager",
        "PowerData",
        "QualitySettingsManager",
        "MoSDKBase",
        "SDKManager",
        "ServerInfo",
        "Service",
        "SettingKey",
        "SettingManager",
        "SoundManager",
        "SoundParamData",
        "StageData",
        "StageDataManager",
        "StageDrama",
        "StageManager",
        "TimeLineManager",
        "QuillSkeletonGraphic",
        "Tweener",
        "TweenUICanvasGroup",
        "UIBattleTarget",
        "UIBlurImageCom",
        "UIConfigAgent",
        "UIConfigBehaviour",
        "UIDialogGroupHandler",
        "UIDramaConversationPanel",
        "UIEventListener",
        "UIFollowUITarget",
        "UIHandler",
        "UIHeroHead",
        "UIImageExtens",
        "UIManager",
        "UIUtility",
        "VeltDefine",
        "VeltExtension",
        "UserInfo",
        "UserPlayer",
        "VFXData",
        "JTime",
        "XMLTool",
        "ZScreenEffectHelper",
        // Of the platform: lists of rows, scene and UI classes, tweens, skeletal art, scroll lists.
        "Node",
        "RectTransform",
        "Text",
        "Image",
        "Button",
        "TweenAnimation",
        "SkeletonGraphic",
        "RecyclingList",
        "ScrollRect",
        "Hearth.ValueTweener",
        "WebView",
        "CrashReporter",
    };
    // The same module as in the first test, but its probes stay uncalled, so no player, node or
    // bridge has to be prepared.
    Packaged(kClassModule);
    HotfixMgr::Instance().Init();
    for (const char* name : names) {
        Engine::ValueList args{Engine::Value(name)};
        // Resolves returns a boolean, not text as Run does, so the comparison is with Value(true).
        // One call per name lets the failure output state which class is absent.
        EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ClassProbe", "Resolves", 1, &args), Engine::Value(true))
            << name;
    }
}

} // namespace
