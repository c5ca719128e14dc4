/*
 * Draws HUD screens made from the sample's templates into an offscreen window and checks the
 * colours of the pixels. The fixture opens the window, starts the render device on it and sets a
 * scene camera; a test then opens its screens, steps time and calls Draw, which reads the frame
 * back and also saves it as a PNG. Window, device, shaders and world depend on one another, so
 * TearDown releases them in a fixed order. Where no window can be opened the tests are skipped.
 */
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/story_tables.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"
#include "screens/battle/blood_value_ui_manager.h"
#include "screens/battle/ui_base_blood_bar.h"
#include "screens/battle/ui_battle_voice_over.h"
#include "screens/hud_fixture.h"

#include <filesystem>

namespace {

constexpr int kBossBar = 22173;
constexpr int kNumbers = 10008;
constexpr int kVoiceOver = 22148;

/// The HUD parts drawn on an offscreen window of the layout size.
class HudPictureTest : public Testing::HudTest {
protected:
    // The skip leaves the test body out, but TearDown still runs, then with a null window. Shaders
    // and render settings are reset before the device starts, because GL objects of an earlier
    // window's context do not belong to this one.
    void SetUp() override
    {
        HudTest::SetUp();
        std::string error;
        window = Engine::Window::Open({.size = {1334, 750}}, &error);
        if (window == nullptr) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        const auto eye = Engine::Node::Create("SceneCamera");
        eye->SetPosition(glm::vec3(0.0f, 1.0f, -10.0f));
        Global::SetMainCamera(eye->AddComponent<Engine::Camera>());
    }

    // UI and world go first, while the device still runs, then the device and the shaders, and the
    // window last because its GL context must outlive them. The first two steps do not need a
    // window and also run after a skip.
    void TearDown() override
    {
        BloodValueUIManager::DestroyInstance();
        Global::SetMainCamera({});
        if (window != nullptr) {
            UIManager::DestroyInstance();
            Engine::World::Reset();
            Engine::RenderDevice::Instance().Stop();
            Engine::Shader::ResetAll();
            window.reset();
        }
        HudTest::TearDown();
    }

    /// The sample's template of the screen.
    static std::string SampleTemplate(const char* name)
    {
        // A file that cannot be read does not fail here; the test notices it when the screen is
        // missing.
        const auto folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / "resources" / "UI";
        return Engine::Files::Read(folder / (std::string(name) + ".prefab")).value_or("");
    }

    Engine::FrameImage Draw(const std::string& name)
    {
        // Pending layout and mesh changes are applied first, or the picture would lag behind the
        // state the test has set.
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, 1334, 750);
        // Only overlay canvases are drawn over this colour, so it is the background the pixel
        // checks must tell apart: about 26, 31 and 41 of 255, below their brightness limits.
        device.Clear(true, true, {0.1f, 0.12f, 0.16f, 1});
        Engine::DrawOverlayCanvases();
        Engine::FrameImage image = window->ReadPixels();
        const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (name + ".png"));
        return image;
    }

    // Rows are stored from the top with four bytes a pixel. In an image 1334 wide, (457, 123)
    // starts at byte (123 * 1334 + 457) * 4 = 658156. The coordinates must lie inside the image.
    static glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int yFromTop)
    {
        const std::size_t at = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    // Null when no window could be opened, which TearDown takes as the sign that the device was
    // never started.
    std::unique_ptr<Engine::Window> window;
};

TEST_F(HudPictureTest, TheSampleBossBarInItsFirstLayerAndThreeNumbers)
{
    folders.WriteTable(CSVCounterType::kSpec, Csv(CSVCounterType::kSpec, {{{"ID", "0"}}}));
    Testing::LogWatch::Current().Expect("找不到资源ID = 40014");
    Templates({{kBossBar, SampleTemplate("BossHpBar")}, {kNumbers, SampleTemplate("HpValue")}});
    MakeUIRoot();
    auto boss = Monster(3000, 3000);
    auto row = std::make_shared<CSVMonster>();
    // Three layers for 3000 HP are 1000 HP each, so the 2500 HP set further down leave the first
    // layer about half full.
    row->SetHpBarNum(3);
    std::static_pointer_cast<BattleMonsterData>(boss->Data)->TableData = row;
    const auto bar = std::dynamic_pointer_cast<UIBaseBloodBar>(Open(kBossBar));
    bar->SetUIData(ActorData(boss));
    BloodValueUIManager::Instance().Init({});
    // Moves engine time away from 0, where an actor's first number would be held back.
    Step(1.0f);
    // Lowered only after the bar has shown full health, so that the trailing bar has a way to
    // slide.
    SetHp(*boss, 2500);
    boss->TransformAgent = Engine::Node::Create("Boss");
    for (const auto& [value, type] : {std::pair{-500, BloodValueType::Normal}, std::pair{-1200, BloodValueType::Crit},
                                      std::pair{300, BloodValueType::Normal}}) {
        auto target = Monster(1, 1);
        target->TransformAgent = Engine::Node::Create("Target");
        // Spreads the numbers sideways by their value: -500 stands at about -1.7, -1200 at -4 and
        // 300 at 1.
        target->TransformAgent->SetPosition(glm::vec3(static_cast<float>(value) / 300.0f, 0.0f, 0.0f));
        BloodValueUIManager::Instance().ShowBloodValueUI(target.get(), value, true, type);
    }
    Seconds(0.35f, 1.0f / 60.0f);
    const Engine::FrameImage image = Draw("hud_boss_bar_and_numbers");

    // The sample's bar: 620 wide from x 357, 110 to 136 from the top. The front bar shows 0.498 of it in the first
    // layer's purple to blue; beyond it the trailing bar, still sliding down from full.
    const glm::ivec4 front = Pixel(image, 357 + 100, 123);
    EXPECT_GT(front.z, 150) << "blue-ish " << front.x << "," << front.y << "," << front.z;
    // 450 of 620 is 0.73 of the width, to the right of the front bar's end, while the first sample
    // at 100 of 620 (0.16) lies well inside it.
    const glm::ivec4 trail = Pixel(image, 357 + 450, 123);
    EXPECT_GT(trail.x, 150) << "the trailing bar is yellow " << trail.x << "," << trail.y << "," << trail.z;
    EXPECT_GT(trail.y, 100);
}

TEST_F(HudPictureTest, ADamageNumberInWhiteDigitsAndAHealNumberInGreenOnes)
{
    Templates({{kNumbers, SampleTemplate("HpValue")}});
    MakeUIRoot();
    BloodValueUIManager::Instance().Init({});
    Step(1.0f);
    // Keeps the targets alive until the picture is drawn.
    std::vector<std::shared_ptr<BattleMonster>> targets;
    for (const int value : {-4096, 257}) {
        auto target = Monster(1, 1);
        target->TransformAgent = Engine::Node::Create("Target");
        target->TransformAgent->SetPosition(glm::vec3(value < 0 ? -2.5f : 2.5f, 0.0f, 0.0f));
        BloodValueUIManager::Instance().ShowBloodValueUI(target.get(), value, true, BloodValueType::Normal);
        targets.push_back(std::move(target));
    }
    Seconds(0.35f, 1.0f / 60.0f);
    const Engine::FrameImage image = Draw("hud_damage_and_heal_numbers");

    // The digits' own colours, away from their dark edges: light for the damage, green for the heal. Each
    // kind lies on one side of the screen, as its target does.
    int whites = 0;
    int greens = 0;
    // Sums of the x positions, divided by the counts below to give the middle of each number.
    long whiteX = 0;
    long greenX = 0;
    for (int y = 0; y < static_cast<int>(image.height); ++y) {
        for (int x = 0; x < static_cast<int>(image.width); ++x) {
            const glm::ivec4 p = Pixel(image, x, y);
            // The damage number is still fading in: light grey rather than white.
            if (p.x > 150 && std::abs(p.x - p.y) < 30 && std::abs(p.y - p.z) < 30) {
                ++whites;
                whiteX += x;
            } else if (p.y > 180 && p.x < 160 && p.z < 160) {
                // Near-greys were taken by the branch above; this one wants green well ahead of
                // both red and blue, which leaves out the background.
                ++greens;
                greenX += x;
            }
        }
    }
    EXPECT_GT(whites, 400) << "five white glyphs of about 40 x 64 units";
    EXPECT_GT(greens, 300) << "four green glyphs";
    // Both counts are divisors in the next check, so neither may be zero.
    ASSERT_GT(whites * greens, 0);
    EXPECT_GT(std::abs(whiteX / whites - greenX / greens), 200);
}

// A caption half-way through its life: faded in, grown past its start size, its marked word in letters of their own
// sizes. Once its life is over it is gone, and so is the screen.
TEST_F(HudPictureTest, AVoiceOverCaptionFadesInGrowsAndIsGoneAfterItsLife)
{
    // The content is quoted because the comma in the size range would otherwise end the CSV field.
    folders.WriteTable(
        CSVBattleVoiceOver::kSpec,
        Csv(CSVBattleVoiceOver::kSpec, {{{"TableID", "1"},
                                         {"Content", "\"Charge <RandomSize=30,80>FORWARD</RandomSize>!\""},
                                         {"ExistTime", "2200"},
                                         {"DelayTime", "0"}}}));
    Templates({{kVoiceOver, SampleTemplate("VoiceOver")}});
    MakeUIRoot();
    const auto screen = std::dynamic_pointer_cast<UIBattleVoiceOver>(Open(kVoiceOver));
    ASSERT_NE(screen, nullptr);
    // The caption is chosen by the table's id: the "Init" command comes with a list holding the
    // TableID 1.
    screen->SetUIData({Engine::Value(std::string("Init")), Engine::Value(Engine::ValueList{Engine::Value(1)})});
    Seconds(1.0f, 1.0f / 60.0f);
    ASSERT_TRUE(screen->Caption(0).TargetText);
    // rfind from position 0 is a test for the start of the string: the RandomSize mark must have
    // become size tags by now.
    EXPECT_EQ(screen->Caption(0).TargetText->Content().rfind("Charge <size=", 0), 0u);
    EXPECT_NEAR(screen->Caption(0).TargetText->Color().w, 1.0f, 0.05f) << "in over 1 s";
    const float scale = screen->Caption(0).TargetText->GetNode().LocalScale().x;
    EXPECT_GT(scale, 0.7f);
    EXPECT_LT(scale, 1.4f) << "growing over 2.2 s";

    // The sample's captions stand 120 units above the centre, in a light cream.
    const auto lit = [](const Engine::FrameImage& image) {
        int count = 0;
        // The band is centred on the captions: the middle of 180 to 330 is 255, which is 120 above
        // the screen's centre at 375.
        for (int y = 180; y < 330; ++y) {
            for (int x = 200; x < 1134; ++x) {
                const glm::ivec4 p = Pixel(image, x, y);
                count += p.x > 200 && p.y > 180 && p.z > 120 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(lit(Draw("voice_over_caption")), 1500) << "fourteen letters of 30 to 80 units";

    // Whole milliseconds a frame: 16 of each 1/60 s count, so 2200 take 138 frames after the first.
    Seconds(1.4f, 1.0f / 60.0f);
    // 1.0 s and 1.4 s make 144 frames, a few more than the 138 the caption lives.
    EXPECT_TRUE(screen->IsClose());
    EXPECT_EQ(lit(Draw("voice_over_caption_ended")), 0);
}

} // namespace
