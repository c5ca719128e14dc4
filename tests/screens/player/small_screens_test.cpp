/*
 * Tests four small player screens and the component that opens a help text's tip. The fixture
 * writes the setting, level and information tables, registers the screen templates and installs a
 * player called Ada. Tests then open a screen through its own entry point or the manager, feed it
 * data or clicks, and read back texts, bars, entries and callbacks. Errors a screen should log are
 * announced to the log watch before the call that causes them.
 */
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/player/user_player.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/setting_key.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "screens/hud_fixture.h"
#include "screens/player/ui_game_start_anim_confirm.h"
#include "screens/player/ui_get_new_hero.h"
#include "screens/player/ui_player_info.h"
#include "screens/player/ui_system_information.h"
#include "ui/input/ui_event_listener.h"

namespace {

// These ids key the templates below and, cast to eUIType, find the same screens in the manager.
constexpr int kPlayerInfo = 20700;
constexpr int kNewHero = 22143;
constexpr int kConfirm = 22182;
constexpr int kTimelineDrag = 22179;
constexpr int kDescTip = 10016;

/// An entry of the new-hero list: it keeps the screen data it was given.
class HeroEntry : public UIHandler {
public:
    void SetUIData(const Engine::ValueList& data) override { given = data; }

    Engine::ValueList given;
};

class SmallScreensTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        auto& types = Engine::TypeRegistry::Instance();
        // The registry is a singleton that outlives the fixture, and SetUp runs for each test, so
        // the type is added just the first time.
        if (types.Find("TestHeroEntry") == nullptr) {
            types.Add<HeroEntry, UIHandler>("TestHeroEntry");
        }
        folders.WriteTable(
            CSVSetting::kSpec,
            Csv(CSVSetting::kSpec, {{{"SettingId", std::to_string(SettingKey::PlayerMaxLevel)}, {"Value", "30"}}}));
        // Together with the maximum of 30, these rows give the player info test its kinds of
        // level: 2 needs 200 experience, 3 needs 0, 30 is the top, and 7 has no row at all.
        folders.WriteTable(CSVPlayerLevel::kSpec, Csv(CSVPlayerLevel::kSpec, {{{"PlayLv", "2"}, {"Exp", "200"}},
                                                                              {{"PlayLv", "3"}, {"Exp", "0"}}}));
        folders.WriteTable(CSVSystemInformation::kSpec,
                           Csv(CSVSystemInformation::kSpec,
                               {{{"InformationID", "5"}, {"Title", "Energy"}, {"Description", "Spent on stages"}}}));
        const std::string info = "[" + Node("Name", R"(, {"type": "Text"})") + "," +
                                 Node("Level", R"(, {"type": "Text"})") + "," + Node("Exp", R"(, {"type": "Text"})") +
                                 "," + Node("Bar", R"(, {"type": "Slider"})") + "," + ButtonNode("Close") + "]";
        const std::string entry = Inner("Entry", "TestHeroEntry");
        // The group fades from 1 to 0 in 0.3 s. The confirmation test steps 0.5 s, so a longer
        // duration here would need a longer wait there.
        const std::string tween = Node("Fade", R"(, {"type": "CanvasGroup"},
            {"type": "TweenUICanvasGroup", "from": 1, "to": 0, "duration": 0.3})");
        // A handler finds its nodes by tag, and each path has to match the node names built above.
        // The hero entry sits inside the grid, hence "Grid/Entry". The drag bar and the tip are
        // plain recording screens, because the tests ask just whether they are open.
        Templates({
            {kPlayerInfo, Screen("Info", "UIPlayerInfo", R"(, "bindObjectList": [
                {"tag": "Name_txt", "path": "Name"}, {"tag": "PlayerLv_txt", "path": "Level"},
                {"tag": "PlayerExp_txt", "path": "Exp"}, {"tag": "PlayerExp_Process", "path": "Bar"},
                {"tag": "CloseBtn", "path": "Close"}])",
                                 info)},
            {kNewHero, Screen("NewHero", "UIGetNewHero", R"(, "bindObjectList": [
                {"tag": "grid", "path": "Grid"}, {"tag": "SamplePlayer", "path": "Grid/Entry"}])",
                              "[" + Node("Grid", "", "[" + entry + "]") + "]")},
            {kConfirm,
             Screen("Confirm", "UIGameStartAnimConfirm", R"(, "bindObjectList": [
                {"tag": "ConfirmButton", "path": "Confirm"}, {"tag": "CancelButton", "path": "Cancel"},
                {"tag": "TweenCanvasGroup", "path": "Fade"}, {"tag": "ButtonClickMask", "path": "Mask"}])",
                    "[" + ButtonNode("Confirm") + "," + ButtonNode("Cancel") + "," + tween + "," + Node("Mask") + "]")},
            {kTimelineDrag, Screen("Drag", "RecordingScreen")},
            {kDescTip, Screen("Tip", "RecordingScreen")},
        });
        MakeUIRoot();
        player = std::make_shared<UserPlayer>();
        player->Name = "Ada";
        UserPlayer::SetMyUserPlayer(player);
    }

    void TearDown() override
    {
        // The current player is held statically, so it is cleared here to keep it from reaching
        // the next test.
        UserPlayer::ClearMyUserPlayer();
        HudTest::TearDown();
    }

    std::shared_ptr<UserPlayer> player;
};

TEST_F(SmallScreensTest, PlayerInfoShowsTheLevelAndItsExperience)
{
    // Level 30 equals the maximum, so its 999 experience is not shown: the text says the level is
    // full and the bar is at 1, though the table has no row for 30. Level 2 shows 50 of 200, which
    // is 0.25.
    const struct {
        int level;
        int exp;
        const char* expText;
        float bar;
    } cases[] = {
        {30, 999, "满级", 1.0f},
        {2, 50, "50/200", 0.25f},
        // A level row of no experience leaves the bar empty.
        {3, 5, "5/0", 0.0f},
    };

    for (const auto& c : cases) {
        player->SetAttribute(UserPlayer::LevelAttr, c.level);
        player->SetAttribute(UserPlayer::ExpAttr, c.exp);
        UIPlayerInfo::ShowPlayerInfo();
        const auto info = std::dynamic_pointer_cast<UIPlayerInfo>(Manager().GetUI(eUIType::PlayerInfoPanel));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->PlayerNameText->Content(), "Ada");
        EXPECT_EQ(info->PlayerLvText->Content(), std::to_string(c.level));
        EXPECT_EQ(info->ExpText->Content(), c.expText) << c.level;
        EXPECT_FLOAT_EQ(info->ExpProgress->Value(), c.bar) << c.level;
        info->OnClickBtn("CloseBtn", info->GetBindObject("CloseBtn"));
        // The shared pointer keeps the screen alive after the click closed it, so its state can
        // still be read.
        EXPECT_TRUE(info->IsClose());
        Frame();
    }

    // Level 7 lies below the maximum and has no row, so two errors are logged. The level text is
    // still set, while the experience text of this newly shown screen stays empty.
    player->SetAttribute(UserPlayer::LevelAttr, 7);
    Testing::LogWatch::Current().Expect("PlayerLevel 表 key 7 出错了");
    Testing::LogWatch::Current().Expect("PlayerLevel表 读取出书 Level : 7");
    UIPlayerInfo::ShowPlayerInfo();
    const auto info = std::dynamic_pointer_cast<UIPlayerInfo>(Manager().GetUI(eUIType::PlayerInfoPanel));
    EXPECT_EQ(info->PlayerLvText->Content(), "7");
    EXPECT_EQ(info->ExpText->Content(), "") << "a level without a row keeps the experience as it was";
}

TEST_F(SmallScreensTest, NewHeroesFillTheTemplateThenCopiesInListOrder)
{
    const auto screen = std::dynamic_pointer_cast<UIGetNewHero>(Open(kNewHero));
    ASSERT_NE(screen, nullptr);
    // The first value names the command and the second is the list of hero ids. Three ids must
    // give three entries.
    screen->SetUIData({Engine::Value("GetNewHero"),
                       Engine::Value(Engine::ValueList{Engine::Value(11), Engine::Value(12), Engine::Value(13)})});
    ASSERT_EQ(screen->Entries().size(), 3u);
    // The template entry itself serves the first hero and is not kept aside as a hidden pattern.
    // Copies are needed from the second hero on.
    EXPECT_EQ(screen->Entries()[0], screen->GetUIHandlerByTag("SamplePlayer"));
    for (std::size_t i = 0; i < 3; ++i) {
        const auto entry = std::dynamic_pointer_cast<HeroEntry>(screen->Entries()[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->IsShow()) << i;
        EXPECT_EQ(entry->GetUIObject()->Parent(), screen->GetBindObject("grid")) << i;
        // Each entry is handed two values, the command "Refresh" and its own hero id, so entry 0
        // gets 11 and entry 2 gets 13.
        ASSERT_EQ(entry->given.size(), 2u);
        EXPECT_EQ(entry->given[0].TryGet<std::string>(), "Refresh");
        EXPECT_EQ(entry->given[1].TryGet<std::int32_t>(), static_cast<int>(11 + i));
    }

    // A missing list and an empty one are reported alike. An unknown command is quoted in the
    // error, and a first value that is not a string, such as 3, is quoted as an empty name.
    const struct {
        Engine::ValueList data;
        const char* error;
    } wrong[] = {
        {{Engine::Value("GetNewHero")}, "尝试更新界面，但是获得的英雄数量为空！"},
        {{Engine::Value("GetNewHero"), Engine::Value(Engine::ValueList{})}, "尝试更新界面，但是获得的英雄数量为空！"},
        {{Engine::Value("Refresh")}, "错误的指令：【Refresh】，没有响应的函数!"},
        {{Engine::Value(3)}, "错误的指令：【】，没有响应的函数!"},
    };

    for (const auto& c : wrong) {
        Testing::LogWatch::Current().Expect(c.error);
        screen->SetUIData(c.data);
    }
    // Rejected data leaves the three entries from the valid call in place.
    EXPECT_EQ(screen->Entries().size(), 3u);
    screen->OnClickBtn("MaskBG", screen->GetUIObject());
    EXPECT_TRUE(screen->IsClose());
}

TEST_F(SmallScreensTest, TheOpeningConfirmationCallsItsHandlersAroundItsFade)
{
    // No sound device here: pausing and resuming the sound only report it.
    Testing::LogWatch::Current().Expect("SoundManager 尚未進行INIT 無法使用");
    for (const bool confirm : {true, false}) {
        Open(kTimelineDrag);
        std::vector<std::string> calls;
        // Builds a callback that records its name, adding "+drag" if the drag bar is open at the
        // moment of the call. One string thus shows both that the handler ran and whether the bar
        // had been closed by then. The name is captured by copy, because the callback outlives the
        // call that makes it, while the list is shared by reference.
        const auto note = [&calls](std::string what) {
            return [&calls, what] {
                const bool dragOpen = UIManager::Instance().GetUI(static_cast<eUIType>(kTimelineDrag)) != nullptr;
                calls.push_back(what + (dragOpen ? "+drag" : ""));
            };
        };
        // The cancel pair comes before the confirm pair, and in each pair the handler for the
        // press comes before the one for the end of the fade.
        UIGameStartAnimConfirm::ShowUI(note("cancel"), note("cancelEnd"), note("confirm"), note("confirmEnd"));
        const auto dialog =
            std::dynamic_pointer_cast<UIGameStartAnimConfirm>(Manager().GetUI(eUIType::UI_GameStartAnimConfirm));
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->GetBindObject("ButtonClickMask")->ActiveSelf());

        const std::string tag = confirm ? "ConfirmButton" : "CancelButton";
        // The press handler runs inside this call. The dialog stays open behind its click mask
        // until the fade is over, so the end handler has not run yet.
        dialog->OnClickBtn(tag, dialog->GetBindObject(tag));
        EXPECT_TRUE(dialog->GetBindObject("ButtonClickMask")->ActiveSelf()) << "further clicks are blocked";
        const std::vector<std::string> pressed{confirm ? "confirm" : "cancel+drag"};
        EXPECT_EQ(calls, pressed) << "confirming closes the drag bar first; cancelling leaves it";
        EXPECT_FALSE(dialog->IsClose());

        // Ten frames of 0.05 s carry the clock well past the 0.3 s fade.
        Seconds(0.5f, 0.05f);
        const std::vector<std::string> ended{pressed[0], confirm ? "confirmEnd" : "cancelEnd+drag"};
        EXPECT_EQ(calls, ended);
        EXPECT_TRUE(dialog->IsClose()) << "the end of the fade closes it";
        Manager().CloseAllUI(eUIType(kTimelineDrag));
        Frame();
    }
}

TEST_F(SmallScreensTest, AHelpTextOpensItsRowsTipWhenClicked)
{
    // The case that opens nothing has to come first. The tip is not closed between cases, so after
    // id 5 it would still be found.
    const struct {
        int id;
        bool opens;
    } cases[] = {{0, false}, {5, true}};

    for (const auto& c : cases) {
        const auto element = Engine::Node::Create("Help");
        element->AddComponent<Engine::RectTransform>();
        // The id is set before the first Frame, so the component already has it when that frame
        // runs.
        element->AddComponent<UISystemInformation>()->SystemInformationId = c.id;
        Frame();
        Engine::PointerEventData data;
        // The click goes through the node's event listener, the way a pointer would reach it, and
        // not to the component directly.
        UIEventListener::Get(element)->OnPointerClick(data);
        EXPECT_EQ(Manager().GetUI(static_cast<eUIType>(kDescTip)) != nullptr, c.opens) << c.id;
    }
}

} // namespace
