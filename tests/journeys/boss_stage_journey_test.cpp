#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "data/tables/rows/monster_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/platform/window.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "journeys/journey.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "support/log_watch.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"
#include "ui/widgets/nf_button.h"

#include <cmath>

namespace {

using Testing::Journey;

constexpr std::string_view kBossStage = "Golem's Den";
/// The golem's skills that its panel lists (its attack, "Heavy Fist", is left out).
constexpr std::string_view kActiveSkill = "Quake";
constexpr std::string_view kPassiveSkill = "Stone Skin";
constexpr std::string_view kAttackSkill = "Heavy Fist";

StageManager* Stage()
{
    return Global::GlobalStageManager().get();
}

/// The living boss of the running battle, once the battle has begun; null before or without one.
BaseActor* Boss()
{
    if (Stage() == nullptr || Stage()->TurnBased() == nullptr || !Stage()->TurnBased()->HasBegin()) {
        return nullptr;
    }
    for (BaseActor* enemy : Stage()->TurnBased()->EnemyList()) {
        const auto* data = enemy != nullptr ? dynamic_cast<const BattleMonsterData*>(enemy->Data.get()) : nullptr;
        if (data != nullptr && data->TableData != nullptr &&
            data->TableData->Type() == static_cast<int>(EMonsterType::Boss) && !enemy->IsDie()) {
            return enemy;
        }
    }
    return nullptr;
}

/// The golem stands in the first wave and the battle's HUD has faded in over it, so the player can see both.
bool BossInSight()
{
    const auto hud = Boss() != nullptr ? Stage()->BattleUI() : nullptr;
    const Engine::Handle<Engine::Node> root = hud != nullptr ? hud->GetUIObject() : Engine::Handle<Engine::Node>();
    const auto group = root ? root->GetComponent<Engine::CanvasGroup>() : Engine::Handle<Engine::CanvasGroup>();
    return group && group->Alpha() >= 0.99f;
}

/// Where the player sees a point of the boss's body, `height` above its feet, in screen pixels.
std::optional<glm::vec2> OnScreen(BaseActor* boss, float height)
{
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    if (!camera || boss == nullptr || boss->TransformAgent == nullptr) {
        return std::nullopt;
    }
    return Engine::RectTransform::WorldToScreenPoint(camera.Get(),
                                                     boss->TransformAgent->Position() + glm::vec3(0.0f, height, 0.0f));
}

/// The local x of the detail panel's anchor, as the HUD placed it.
std::optional<float> DetailAnchorX()
{
    const auto hud = Stage() != nullptr ? Stage()->BattleUI() : nullptr;
    if (hud == nullptr || hud->DetailInfoPanel() == nullptr || !hud->DetailInfoPanel()->IsVisible()) {
        return std::nullopt;
    }
    const Engine::Handle<Engine::Node> panel = hud->DetailInfoPanel()->GetUIObject();
    const Engine::Handle<Engine::Node> anchor = panel ? panel->Parent() : Engine::Handle<Engine::Node>();
    if (!anchor) {
        return std::nullopt;
    }
    return anchor->LocalPosition().x;
}

/// Whether the detail panel's box covers part of a hero's skill button, as the player sees them.
bool DetailPanelCoversASkillButton()
{
    const auto hud = Stage() != nullptr ? Stage()->BattleUI() : nullptr;
    const Engine::Handle<Engine::Node> panel = hud != nullptr && hud->DetailInfoPanel() != nullptr
                                                   ? hud->DetailInfoPanel()->GetUIObject()
                                                   : Engine::Handle<Engine::Node>();
    const auto box = panel ? panel->GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
    if (!box || hud == nullptr) {
        return false;
    }
    const auto a = box->WorldCorners();
    for (const auto& button : hud->GetUIObject()->GetComponentsInChildren<NFButton>()) {
        const auto rect = button->GetNode().GetComponent<Engine::RectTransform>();
        if (!rect || !button->GetNode().ActiveInHierarchy() || !button->GetNode().Find("SkillActiveZone")) {
            continue;
        }
        const auto b = rect->WorldCorners();
        if (a[0].x < b[2].x && b[0].x < a[2].x && a[0].y < b[2].y && b[0].y < a[2].y) {
            return true;
        }
    }
    return false;
}

// The boss stage is the list's fifth: the golem stands in its first wave. A tap on the golem's body opens its detail
// panel at x 380 with the list of its skills beside it, the active and the passive one but not its attack; a tap
// beside the panel closes both. A battle stage opens no comment screen.
TEST_F(Journey, TappingTheBossShowsItsDetailAndSkillPanels)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(EnterStage(kBossStage));
    ASSERT_TRUE(WaitFor(BossInSight, "the golem in the first wave under the HUD", 60.0f));
    EXPECT_EQ(UIManager::Instance().GetUI(eUIType::UI_RealTimeComment), nullptr);

    // The player taps the golem's body, again while the battle was busy with a skill, until the panel shows.
    int height = 0;
    const bool shown = WaitFor(
        [&] {
            const std::optional<glm::vec2> at = OnScreen(Boss(), 0.5f + 0.5f * static_cast<float>(height++ % 4));
            if (at) {
                TapAt(*at);
            }
            return FindText(kActiveSkill).has_value();
        },
        "the golem's skill panel", 60.0f);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(FindText(kPassiveSkill).has_value());
    EXPECT_FALSE(FindText(kAttackSkill).has_value()) << "the attack has no row";
    EXPECT_TRUE(FindText("Golem").has_value()) << "the detail panel names the boss";
    const std::optional<float> x = DetailAnchorX();
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(*x, UIMainBattleHandler::kDetailAnchorX);
    EXPECT_FALSE(DetailPanelCoversASkillButton()) << "the boss's details lie over the skill column";

    // The panel stays while the battle goes on, and the same rows stay, not doubled.
    for (int frame = 0; frame < 30; ++frame) {
        application.Frame();
    }
    EXPECT_TRUE(FindText(kActiveSkill).has_value());

    // Beside the boxes lies the panel's background, which closes it and the detail panel.
    const glm::ivec2 size = application.Window().DrawableSize();
    ASSERT_TRUE(TapAt(glm::vec2(static_cast<float>(size.x) * 0.1f, static_cast<float>(size.y) * 0.5f)));
    EXPECT_TRUE(WaitFor([] { return !FindText(kActiveSkill).has_value(); }, "the skill panel to close", 5.0f));
    EXPECT_FALSE(DetailAnchorX().has_value()) << "the detail panel closes with it";
}

} // namespace

namespace {

/// The same road drawn on an offscreen window, for a picture of the boss's panels.
class DrawnBossJourney : public Testing::Journey {
protected:
    void SetUp() override
    {
        if (!StartDrawn()) {
            GTEST_SKIP() << "no GL context here: the picture is not taken";
        }
    }
};

TEST_F(DrawnBossJourney, TheBossPanelsAreDrawnBesideTheGolem)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(EnterStage(kBossStage));
    ASSERT_TRUE(WaitFor(BossInSight, "the golem in the first wave under the HUD", 60.0f));
    int height = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (const std::optional<glm::vec2> at = OnScreen(Boss(), 0.5f + 0.5f * static_cast<float>(height++ % 4))) {
                TapAt(*at);
            }
            return FindText(kActiveSkill).has_value();
        },
        "the golem's skill panel", 60.0f));
    for (int frame = 0; frame < 12; ++frame) {
        application.Frame();
    }
    SavePicture("boss_panel.png");
}

} // namespace
