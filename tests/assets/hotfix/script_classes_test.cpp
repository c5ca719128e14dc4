#include "actor/actor_data.h"
#include "assets/hotfix/hotfix_fixture.h"
#include "assets/material_restore.h"
#include "battle/battle_result_data.h"
#include "core/params/key_params.h"
#include "core/settings/setting_manager.h"
#include "data/player/user_player.h"
#include "engine/scene/node.h"
#include "protocol/Common.pb.h"
#include "support/log_watch.h"
#include "ui/ui_event_listener.h"

#include <memory>
#include <string>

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
        player:GetStageDataManager().SelectStageID = 105
        return player.Name .. ":" .. player:GoldCount() .. ":" .. player:GetAttribute(4)
    end,
    BattleResultData = function(result)
        local awards = result:battleAwardItems()
        return tostring(result.IsWin) .. ":" .. #awards .. ":" .. awards[1].id
    end,
    ActorDataBase = function(data)
        return data.Name .. ":" .. data:GetBaseAttributeValue(1010) .. ":" .. data.TeamId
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
}
T:Static("Run", 2, function(name, argument) return tostring(probes[name](argument)) end)
)lua";

TEST_F(HotfixTest, TheModuleReachesTheGameClassesItCalls)
{
    auto player = std::make_shared<UserPlayer>();
    player->Name = "Ayla";
    player->SetAttribute(UserPlayer::Gold, 120);
    player->SetAttribute(UserPlayer::Physical, 30);
    UserPlayer::SetMyUserPlayer(player);
    auto result = std::make_shared<BattleResultData>();
    result->IsWin = true;
    result->battleAwardItems.push_back(std::make_shared<Proto::Award>());
    result->battleAwardItems.back()->set_id(301);
    auto hero = std::make_shared<BattleHeroData>(7, 2);
    hero->Name = "Bren";
    hero->DirectSetAttribute(EAttributeType::HP, 50);
    const Engine::Handle<Engine::Node> parent = Engine::Node::Create("Parent");
    const Engine::Handle<Engine::Node> child = Engine::Node::Create("Child");
    child->SetParent(parent);
    const bool wasLocal = SettingManager::Instance().Local();
    SettingManager::Instance().SetLocal(true);
    Packaged(kClassModule);
    HotfixMgr::Instance().Init();

    const struct {
        const char* probe;
        Engine::Value argument;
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
    };

    Testing::LogWatch::Current().Expect("Key :other,不存在object");
    Testing::LogWatch::Current().Expect("from the module");
    for (const auto& c : cases) {
        Engine::ValueList args{Engine::Value(c.probe), c.argument};
        EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ClassProbe", "Run", 2, &args), Engine::Value(c.answer))
            << c.probe;
    }
    const auto relay = child->GetComponent<UIEventListener>();
    ASSERT_TRUE(relay);
    relay->onPointerClick.Fire(child, nullptr);
    Engine::ValueList clicks{Engine::Value("Clicks"), Engine::Value()};
    EXPECT_EQ(HotfixMgr::Instance().CallStatciMethod("ClassProbe", "Run", 2, &clicks), Engine::Value("1"))
        << "the same function listens once";
    EXPECT_TRUE(parent->GetComponent<Hearth::AssetManager::MaterialRestore>())
        << "the script added the component to the node";
    EXPECT_EQ(player->GetStageDataManager().SelectStageID(), 105) << "the script changed the profile's own progress";

    SettingManager::Instance().SetLocal(wasLocal);
    UserPlayer::ClearMyUserPlayer();
    Engine::DestroyNow(parent);
}

} // namespace
