/*
 * Plays one whole offline battle with its HUD open, then checks what the HUD showed and that it is
 * gone afterwards. SetUp replaces the base fixture's asset table with one that also lists the HUD
 * templates, and builds the UI camera, canvas and event system before the UI manager starts. While
 * Play runs the battle, a listener on the event that opens the result screens copies the HUD's
 * card count and turn text into fields, which the test reads once Play has returned.
 */
#include "assets/asset_info.h"
#include "assets/asset_manager.h"
#include "assets/asset_reset.h"
#include "battle_play_fixture.h"
#include "data/tables/packing/csv_import.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "screens/battle/battle_hud_content.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_card_stage.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "ui/ui_manager.h"

namespace {

/// The headless offline battle with the sample's HUD on a screen of its own.
class HudBattlePlay : public StageTesting::BattlePlayTest {
protected:
    void SetUp() override
    {
        // Must come first: the base writes an asset table of its own with just the Readme and
        // scene rows. The larger table below goes under the same spec, so it repeats both.
        BattlePlayTest::SetUp();
        auto readme = Testing::EmptyRow(CSVAssets::kSpec);
        readme[int(ECSVAssets::Id)] = 1;
        readme[int(ECSVAssets::Name)] = std::string("Readme");
        auto scene = Testing::EmptyRow(CSVAssets::kSpec);
        scene[int(ECSVAssets::Id)] = 900;
        scene[int(ECSVAssets::Dir)] = std::string("Scenes");
        scene[int(ECSVAssets::Name)] = std::string("BattleScene");
        std::vector<std::vector<CellValue>> rows = {readme, scene};
        for (const char* picture : HudTesting::kHudPictures) {
            HudTesting::WritePicture(folders, picture);
        }
        Put(CSVText::kSpec.name, ImportCsvTable(CSVText::kSpec, HudTesting::SampleTexts(), CSVText::kSpec.name).bytes);
        for (const auto& [type, name] : HudTesting::HudTemplates()) {
            folders.WriteResource("UI/" + name + ".prefab", HudTesting::SampleTemplate(name));
            auto row = Testing::EmptyRow(CSVAssets::kSpec);
            // The UI type serves as the asset id, and Dir, Name and Suffix spell the path the
            // template was just written to, so file and row must change together.
            row[int(ECSVAssets::Id)] = type;
            row[int(ECSVAssets::Dir)] = std::string("UI");
            row[int(ECSVAssets::Name)] = name;
            row[int(ECSVAssets::Suffix)] = std::string(".prefab");
            rows.push_back(std::move(row));
        }
        PutRows(CSVAssets::kSpec, rows);
        CSVManager::Instance().UnLoadALl();
        Hearth::AssetManager::AssetManager::Instance().Init();
        Hearth::AssetManager::AssetInfo::Load(true);
        scenes.Install({"BattleScene"});
        // The battle's heroes have no art, counter type or portrait and the content no HUD effects: the HUD says so
        // and goes on.
        for (const char* missing : {"资源ID无效 _asset_id=0", "CounterType 表 key 0 出错了", "找不到资源ID = 0",
                                    "_sprite is null! assetId : 0", "330101", "40222", "40221"}) {
            Testing::LogWatch::Current().Expect(missing);
        }

        auto camera = Engine::Node::Create("UICamera");
        // The canvas and the event system are children of this node, so keeping it keeps the whole
        // UI root when the battle scene loads.
        Engine::KeepAcrossScenes(camera);
        camera->SetTag(std::string(UIManager::kUICameraTag));
        camera->AddComponent<Engine::Camera>();
        const auto canvas = Engine::Node::Create("UIRoot", camera);
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>()->PlaceOnScreen();
        Engine::Node::Create("EventSystem", camera)->AddComponent<Engine::EventSystem>();
        Engine::UiRebuildQueue::PerformUpdate();
        UIManager::Instance().Init();
        listener = EventManager::EventDelegate::FromClosure([this](const EventManager::EventArgs*) { Look(); });
        EventManager::Instance().AddEventListener(EventDefine::OnBattleEndUIOpen, listener);
    }

    void TearDown() override
    {
        // Needs the same delegate that SetUp added, hence the field.
        EventManager::Instance().RemoveEventListener(EventDefine::OnBattleEndUIOpen, listener);
        BattlePlayTest::TearDown();
    }

    /// What the HUD shows when the result screens open.
    void Look()
    {
        // Play leaves the stage and clears `manager` before it returns, so the HUD has to be read
        // while the event is raised. Without a HUD the fields keep 0 and the empty text, which the
        // test rejects.
        const auto hud = manager ? manager->BattleUI() : nullptr;
        if (hud == nullptr) {
            return;
        }
        cards = hud->CardStage() ? hud->CardStage()->Cards().size() : 0;
        const auto turn = hud->GetComByTag<Engine::Text>("TurnCountText");
        turnText = turn ? turn->Content() : "";
    }

    EventManager::EventDelegate listener;
    std::size_t cards = 0;
    std::string turnText;
};

TEST_F(HudBattlePlay, AWholeBattlePlaysThroughItsHudAndLeavesNone)
{
    Testing::LogWatch::Current().Expect("no hot-fix module to open UIBattleAward");
    // The battle covers its start with the black mask, which this stage has no template for.
    Testing::LogWatch::Current().Expect("找不到资源ID = 20406");
    // The fixed seed repeats the same draws, which keeps the win below reproducible.
    const auto outcome = Play(7);
    ASSERT_TRUE(outcome.ended) << outcome.log;
    EXPECT_TRUE(outcome.won);
    EXPECT_EQ(cards, 2u) << "one card for each of the two heroes";
    EXPECT_FALSE(turnText.empty());
    // Play has exited the stage by now, and the HUD must have gone with it.
    EXPECT_EQ(UIManager::Instance().GetUI(eUIType::Battle), nullptr);
}

} // namespace
