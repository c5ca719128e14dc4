/*
 * Checks the effects a buff shows on its owner's model and on the hero's card in the HUD. Each
 * test writes buff rows as table text, drops the rows already read, and then adds a buff through
 * BuffAgent; what appears is read from the buff's behaviour, from the count of parked effect
 * objects or from pixels. BuffVisuals works on a lone monster without a HUD. BuffCardPicture loads
 * the battle HUD and draws it offscreen, and is skipped where no GL context can be opened. The
 * table must be in place before AddBuff reads its row.
 */
#include "actor/base_actor.h"
#include "battle/combat/base_buff_behaviour.h"
#include "battle/combat/buff.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/tables/csv_manager.h"
#include "data/tables/rows/combat_tables.h"
#include "presentation/effects/effects_fixture.h"
#include "screens/battle/battle_hud_fixture.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "support/offscreen_picture.h"

#include <map>
#include <string>

namespace {

/// Buff rows in table text: the named columns as given, every other column empty or 0.
std::string BuffRows(const std::vector<std::map<std::string, std::string>>& rows)
{
    std::string text;
    for (const ColumnSpec& column : CSVBuff::kSpec.columns) {
        text += (text.empty() ? "" : ",") + std::string(column.name);
    }
    text += "\n";
    for (const auto& row : rows) {
        std::string line;
        // A flag, not an emptiness test as in the header: the first cell may itself be empty, and
        // the comma after it would then be lost.
        bool first = true;
        for (const ColumnSpec& column : CSVBuff::kSpec.columns) {
            // Only columns of the spec are looked up, so a key that names none of them is dropped
            // silently and its column keeps the default.
            const auto given = row.find(std::string(column.name));
            std::string cell;
            if (given != row.end()) {
                cell = given->second;
            } else if (column.type == ColumnType::Int || column.type == ColumnType::Byte ||
                       column.type == ColumnType::Bool) {
                cell = "0";
            }
            line += (first ? "" : ",") + cell;
            first = false;
        }
        text += line + "\n";
    }
    return text;
}

class BuffVisuals : public Testing::EffectContentTest {
protected:
    void SetUp() override
    {
        EffectContentTest::SetUp();
        actor = std::make_shared<BattleMonster>();
        actor->TransformAgent = Engine::Node::Create("buffed");
        actor->AgentBuff = std::make_shared<BuffAgent>(actor.get());
    }

    void TearDown() override
    {
        // The agent holds a plain pointer to the actor, so it is destroyed while the actor, its
        // node and the effect content are still there; the base fixture takes the content down
        // last.
        actor->AgentBuff->Destroy();
        actor.reset();
        EffectContentTest::TearDown();
    }

    /// Replaces the buff table; rows already read are dropped.
    void PutBuffRows(const std::string& text)
    {
        folders->WriteTable(CSVBuff::kSpec, text);
        CSVManager::Instance().UnLoadALl();
    }

    std::shared_ptr<BaseBuff> Add(int id) { return actor->AgentBuff->AddBuff(id, nullptr, nullptr, 1); }

    // Reads the handle afresh on each call, so asking again after another buff has begun tells
    // whether this one still has its effect.
    static Engine::Handle<Engine::Node> Live(const std::shared_ptr<BaseBuff>& buff)
    {
        return buff->BuffBehaviour()->effectSceneNode;
    }

    std::shared_ptr<BattleMonster> actor;
};

TEST_F(BuffVisuals, TheHigherPriorityOfACoverGroupShowsAtItsLocation)
{
    const std::string dust = std::to_string(kDust);
    // The four rows share cover group 5. Buff 1 has priority 2 and the others 1, and buff 3 alone
    // sits at location 2. Covering therefore needs the same group and the same location: 1
    // displaces 2, 4 is held back by 1, and 3 shows beside them.
    PutBuffRows(BuffRows({{{"BuffId", "1"},
                           {"LiveTurnCount", "3"},
                           {"LiveEffects", dust},
                           {"LiveEffectsLocation", "1"},
                           {"EffectsCover", "5"},
                           {"EffectsCoverPriority", "2"}},
                          {{"BuffId", "2"},
                           {"LiveTurnCount", "3"},
                           {"LiveEffects", dust},
                           {"LiveEffectsLocation", "1"},
                           {"EffectsCover", "5"},
                           {"EffectsCoverPriority", "1"}},
                          {{"BuffId", "3"},
                           {"LiveTurnCount", "3"},
                           {"LiveEffects", dust},
                           {"LiveEffectsLocation", "2"},
                           {"EffectsCover", "5"},
                           {"EffectsCoverPriority", "1"}},
                          {{"BuffId", "4"},
                           {"LiveTurnCount", "3"},
                           {"LiveEffects", dust},
                           {"LiveEffectsLocation", "1"},
                           {"EffectsCover", "5"},
                           {"EffectsCoverPriority", "1"}}}));
    auto lower = Add(2);
    ASSERT_TRUE(Live(lower));
    // no state agent: the effect hangs at the owner's origin at scale 1
    EXPECT_EQ(Live(lower)->Parent(), actor->TransformAgent);
    EXPECT_EQ(Live(lower)->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Live(lower)->LocalScale(), glm::vec3(1.0f));

    auto higher = Add(1);
    ASSERT_TRUE(Live(higher));
    EXPECT_FALSE(Live(lower)) << "the lower one's effect goes when the higher one begins";
    EXPECT_EQ(Parked("Dust"), 0) << "returned first, then taken again for the higher one";
    EXPECT_TRUE(Live(Add(3))) << "another location is not covered";
    EXPECT_FALSE(Live(Add(4))) << "a lower one that begins later shows nothing";

    higher->End();
    EXPECT_FALSE(Live(higher));
    // One parked object means that neither buff 2 nor buff 4 takes the effect up when the higher
    // one ends; otherwise it would be in use again.
    EXPECT_EQ(Parked("Dust"), 1);
}

TEST_F(BuffVisuals, OneShotEffectsEndByTheirLifetimeOrAfterTwoSeconds)
{
    // MaxOverLayer 5 lets the second Add(1) raise the layer of the running buff, and the one-shot
    // effect plays for that as well.
    PutBuffRows(BuffRows(
        {{{"BuffId", "1"}, {"LiveTurnCount", "3"}, {"MaxOverLayer", "5"}, {"OnceEffects", std::to_string(kShield)}},
         {{"BuffId", "2"}, {"LiveTurnCount", "3"}, {"OnceEffects", std::to_string(kDust)}}}));
    Add(1);
    Add(1);
    Frame();
    EXPECT_EQ(Parked("Shield"), 0);
    Seconds(2.1f);
    EXPECT_EQ(Parked("Shield"), 2) << "the begin and the added layer each played once";

    Testing::LogWatch::Current().Expect("创建Buff一次性特效上找不到VFXData 特效Id=602");
    Add(2);
    // The test holds its own handle, so it can turn empty only because the node is gone. This
    // effect has no VFXData to give a lifetime, hence the two-second limit, and 2.1 seconds is
    // just past it.
    const auto dust = actor->TransformAgent->Find("Dust");
    ASSERT_TRUE(dust);
    Seconds(2.1f);
    EXPECT_FALSE(dust);
}

TEST_F(BuffVisuals, AModelAndACardEffectAreKeptApartAndBothReturned)
{
    PutBuffRows(BuffRows({{{"BuffId", "1"},
                           {"LiveTurnCount", "3"},
                           {"LiveEffects", std::to_string(kDust)},
                           {"CardLiveEffects", std::to_string(kDust)}}}));
    // This fixture loads no HUD, so the card effect has nothing to hang on and reports it; the
    // model effect has to appear all the same.
    Testing::LogWatch::Current().Expect("创建Buffer 特效失败 uiEmissivePanel = null");
    auto buff = Add(1);
    ASSERT_TRUE(Live(buff)) << "the card effect does not take the model effect's place";
    buff->End();
    EXPECT_EQ(Parked("Dust"), 1);

    Testing::LogWatch::Current().Expect("effectID:699 effect is not exist!");
    PutBuffRows(BuffRows({{{"BuffId", "2"}, {"LiveTurnCount", "3"}, {"LiveEffects", "699"}}}));
    auto missing = Add(2);
    ASSERT_TRUE(missing) << "the buff works without its visuals";
    EXPECT_FALSE(Live(missing));
}

/// The sample's battle HUD drawn offscreen, with a stage manager whose HUD shows the heroes' cards, and a red
/// square as the card effect of buffs.
class BuffCardPicture : public HudTesting::HudTest {
protected:
    static constexpr int kWidth = 1334;
    static constexpr int kHeight = 750;
    static constexpr int kRedSquare = 7002;

    void SetUp() override
    {
        std::string error;
        if (!picture.Open(kWidth, kHeight, &error)) {
            // A skip ends SetUp here, but GoogleTest still calls TearDown, which is why that one
            // asks first whether the picture is open.
            GTEST_SKIP() << "No GL context here: " << error;
        }
        // The HUD's own set-up, with the card effect among the templates.
        ScreenTest::SetUp(); // NOLINT(bugprone-parent-virtual-call)
        for (const char* art : HudTesting::kHudPictures) {
            HudTesting::WritePicture(folders, art);
        }
        HudTesting::WriteSampleTexts(folders);
        std::map<int, std::string> templates = {
            {HudTesting::kPlainArt, R"({"name": "Art", "components": [{"type": "RectTransform"}]})"},
            {kRedSquare, R"({"name": "RedSquare", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
                {"type": "Image", "color": [1, 0, 0, 1], "raycastTarget": false}]})"}};
        for (const auto& [type, name] : HudTesting::HudTemplates()) {
            // An entry with a number already in the map is overwritten, so kRedSquare must differ
            // from the HUD's own template numbers.
            templates[type] = HudTesting::SampleTemplate(name);
        }
        Templates(templates);
        MakeUIRoot();
        Engine::Clock::Main().SetInjectedFrameTime(1.0 / 60.0);

        // No stage row, and no template for the floating numbers that the HUD's loading opens: both are said.
        Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
        Testing::LogWatch::Current().Expect("找不到资源ID = 10008");
        Testing::LogWatch::Current().Expect("CreateUI() ERROR, uiObj is null!!!!");
        manager = std::make_shared<StageManager>(std::make_shared<StageData>());
        Global::SetBattleInstance(manager);
        manager->LoadBattleUI();
    }

    void TearDown() override
    {
        if (!picture.IsOpen()) {
            return;
        }
        if (manager) {
            // The manager lets go of its data first, then the HUD fixture is taken down; the
            // picture closes last so that the GL context outlives what was drawn with it.
            manager->CleanData();
        }
        manager.reset();
        HudTest::TearDown();
        picture.Close();
    }

    // The dark background has about 38 of 255 in red (0.15 * 255), so it cannot pass for the red
    // square.
    Engine::FrameImage Draw(const std::string& name) { return picture.DrawCanvases(name, {0.15f, 0.2f, 0.25f, 1}); }

    /// The pixel at a canvas point (origin at the lower left, as the layout places things).
    static glm::ivec4 Pixel(const Engine::FrameImage& image, glm::vec3 at)
    {
        // Image rows count from the top and canvas heights from the bottom: with 750 rows, y = 0
        // is row 749 and y = 749 is row 0. The point must lie inside the picture.
        return Testing::OffscreenPicture::Pixel(image, static_cast<int>(at.x),
                                                image.height - 1 - static_cast<int>(at.y));
    }

    Testing::OffscreenPicture picture;
    std::shared_ptr<StageManager> manager;
};

TEST_F(BuffCardPicture, ALiveCardEffectLiesOnTheCardAtItsOffsetUntilTheBuffEnds)
{
    folders.WriteTable(CSVBuff::kSpec, BuffRows({{{"BuffId", "1"},
                                                  {"LiveTurnCount", "3"},
                                                  {"CardLiveEffects", std::to_string(kRedSquare)},
                                                  {"CardLiveEffects_Offset", "0|120"}}}));
    CSVManager::Instance().UnLoadALl();
    const std::shared_ptr<UIMainBattleHandler> hud = manager->BattleUI();
    ASSERT_NE(hud, nullptr);
    hud->Show();
    hud->SetUser(User(3));
    hud->SetStageTurnBasedUIPanelActive(true);
    hud->SetUICanvasGroupAlpha(1.0f);
    hud->PlayCardStageShow();
    // The card gets a second to settle, because the spot is worked out once below and used for all
    // three pictures.
    Run(1.0);
    auto* hero = dynamic_cast<BattleActor*>(user->BattleHeroList[0]);
    ASSERT_NE(hero, nullptr);
    hero->AgentBuff = std::make_shared<BuffAgent>(hero);
    const Engine::Handle<Engine::Node> card = hud->GetUICard(hero);
    ASSERT_TRUE(card);
    // Measured along the card's own up direction, so the spot stays right if the card is tilted.
    const glm::vec3 spot = card->Position() + card->Up() * 120.0f;
    const Engine::FrameImage before = Draw("buff_card_effect_none");

    const std::shared_ptr<BaseBuff> buff = hero->AgentBuff->AddBuff(1, nullptr, nullptr, 1);
    ASSERT_NE(buff, nullptr);
    const Engine::Handle<Engine::Node> effect = buff->BuffBehaviour()->cardEffectSceneNode;
    ASSERT_TRUE(effect);
    EXPECT_NEAR(glm::distance(effect->Position(), spot), 0.0f, 0.01f) << "120 up the card from its centre";
    Frame();
    const Engine::FrameImage shown = Draw("buff_card_effect_live");
    const glm::ivec4 red = Pixel(shown, spot);
    EXPECT_GT(red.x, 200);
    EXPECT_LT(red.y, 60);
    EXPECT_NE(Pixel(before, spot), red);

    // The test still holds the buff, so its behaviour can be read after the end.
    buff->End();
    EXPECT_FALSE(buff->BuffBehaviour()->cardEffectSceneNode);
    Frame();
    const Engine::FrameImage ended = Draw("buff_card_effect_ended");
    EXPECT_EQ(Pixel(ended, spot), Pixel(before, spot)) << "the effect leaves with the buff";
}

} // namespace
