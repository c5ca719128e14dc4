#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/camera.h"
#include "screens/battle/blood_value_ui_manager.h"
#include "screens/battle/ui_base_blood_bar.h"
#include "screens/hud_fixture.h"

#include <filesystem>

namespace {

constexpr int kBossBar = 22173;
constexpr int kNumbers = 10008;

/// The HUD parts drawn on an offscreen window of the layout size.
class HudPictureTest : public Testing::HudTest {
protected:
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

    /// A 600 x 28 bar near the top: a background with its gradient, the trailing bar and the front bar.
    static std::string BossBar()
    {
        const auto slider = [](const std::string& name, bool ownImage) {
            const std::string fill =
                R"({"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                    {"type": "Image"}, {"type": "UI.UIGradient"}]})";
            const std::string own = ownImage ? R"(, {"type": "Image"}, {"type": "UI.UIGradient"})" : "";
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
                "anchorMax": [0.5, 1], "anchoredPosition": [0, -60], "sizeDelta": [600, 28]})" +
                   own + R"(, {"type": "Slider", "fillRect": {"$ref": ")" + name +
                   R"(/Fill", "component": "RectTransform"}}], "children": [)" + fill + "]}";
        };
        const std::string count = R"({"name": "Count", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
            "anchorMax": [0.5, 1], "anchoredPosition": [340, -60], "sizeDelta": [80, 40]},
            {"type": "Text", "fontSize": 30, "color": [1, 1, 1, 1]}]})";
        const std::string pip = Inner("Pip", "UIBattleChargeSkillItem",
                                      "[" + Bind("ActivateImage", "On") + "," + Bind("EffectUI3DModel", "Effect") + "]",
                                      "[" + Node("On") + "," + Node("Effect", R"(, {"type": "UIEffectBind"})") + "]");
        const std::string children = "[" + slider("Second", true) + "," + slider("First", false) + "," + count + "," +
                                     BuffRow() + "," + Node("Counter", R"(, {"type": "Image"})", "[]", false) + "," +
                                     Node("Anchor", "", "[" + Node("Grid") + "," + pip + "]", false) + "]";
        return Screen("Boss", "UIMultiLayerBloodBar",
                      R"(, "bindObjectList": [{"tag": "FirstBarSlider", "path": "First"},
                         {"tag": "SecondBarSlider", "path": "Second"}, {"tag": "BloodNum", "path": "Count"},
                         {"tag": "BattleBuffPanel", "path": "BuffRow"}, {"tag": "CounterImage", "path": "Counter"},
                         {"tag": "ChargeSkillItem", "path": "Anchor/Pip"}, {"tag": "ChargeSkillAnchorPoint", "path": "Anchor"},
                         {"tag": "ChargeSkillItemGrid", "path": "Anchor/Grid"}])",
                      children);
    }

    static std::string Numbers()
    {
        const std::string text =
            R"({"name": "TextTemplate", "components": [{"type": "RectTransform", "sizeDelta": [200, 60]},
            {"type": "CanvasGroup"}, {"type": "Text", "fontSize": 48, "alignment": "MiddleCenter"},
            {"type": "kw_Text", "LayoutRoot": {"$ref": "TextTemplate", "component": "CanvasGroup"},
             "m_Text": {"$ref": "TextTemplate", "component": "Text"},
             "Rect": {"$ref": "TextTemplate", "component": "RectTransform"}}]})";
        return Screen("Numbers", "UIHpValue", R"(}, {"type": "kw_HUDText", "TextTemplate": {"$ref": "TextTemplate"},
            "beginFadeTime": 0.3, "AppearSpeed": 500, "FadeSpeed": 100, "delayFloatTime": 0.1, "FloatingSpeed": 1,
            "HideDistance": 100, "MaxViewAngle": 60)",
                      "[" + text + "]", 10);
    }

    Engine::FrameImage Draw(const std::string& name)
    {
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, 1334, 750);
        device.Clear(true, true, {0.1f, 0.12f, 0.16f, 1});
        Engine::DrawOverlayCanvases();
        Engine::FrameImage image = window->ReadPixels();
        const std::filesystem::path folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (name + ".png"));
        return image;
    }

    static glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int yFromTop)
    {
        const std::size_t at = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    std::unique_ptr<Engine::Window> window;
};

TEST_F(HudPictureTest, ABossBarInItsFirstLayerAndThreeNumbers)
{
    folders.WriteTable(CSVCounterType::kSpec, Csv(CSVCounterType::kSpec, {{{"ID", "0"}}}));
    Testing::LogWatch::Current().Expect("找不到资源ID = 40014");
    Templates({{kBossBar, BossBar()}, {kNumbers, Numbers()}});
    MakeUIRoot();
    auto boss = Monster(3000, 3000);
    auto row = std::make_shared<CSVMonster>();
    row->SetHpBarNum(3);
    std::static_pointer_cast<BattleMonsterData>(boss->Data)->TableData = row;
    const auto bar = std::dynamic_pointer_cast<UIBaseBloodBar>(Open(kBossBar));
    bar->SetUIData(ActorData(boss));
    BloodValueUIManager::Instance().Init({});
    Step(1.0f);
    SetHp(*boss, 2500);
    boss->TransformAgent = Engine::Node::Create("Boss");
    for (const auto& [value, type] : {std::pair{-500, BloodValueType::Normal}, std::pair{-1200, BloodValueType::Crit},
                                      std::pair{300, BloodValueType::Normal}}) {
        auto target = Monster(1, 1);
        target->TransformAgent = Engine::Node::Create("Target");
        target->TransformAgent->SetPosition(glm::vec3(static_cast<float>(value) / 300.0f, 0.0f, 0.0f));
        BloodValueUIManager::Instance().ShowBloodValueUI(target.get(), value, true, type);
    }
    Seconds(0.35f, 1.0f / 60.0f);
    const Engine::FrameImage image = Draw("hud_boss_bar_and_numbers");

    // Front bar: 0.498 of 600 from x 367, in the first layer's purple to blue; beyond it the trailing bar.
    const glm::ivec4 front = Pixel(image, 367 + 100, 60);
    EXPECT_GT(front.z, 150) << "blue-ish " << front.x << "," << front.y << "," << front.z;
    const glm::ivec4 trail = Pixel(image, 367 + 450, 60);
    EXPECT_GT(trail.x, 150) << "the trailing bar is yellow " << trail.x << "," << trail.y << "," << trail.z;
    EXPECT_GT(trail.y, 100);
}

} // namespace
