#include "actor/actor_controller.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "data/tables/rows/monster_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "journeys/journey.h"
#include "journeys/panel_face.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/kw_hud_text.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Testing::Journey;

/// A rectangle of the screen in pixels: the lower left and the upper right corner.
struct ScreenRect {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};

    bool Overlaps(const ScreenRect& other) const
    {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

ScreenRect Grown(const ScreenRect& rect, float by)
{
    return {rect.low - glm::vec2(by), rect.high + glm::vec2(by)};
}

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect)
{
    return out << "(" << rect.low.x << ", " << rect.low.y << ")-(" << rect.high.x << ", " << rect.high.y << ")";
}

ScreenRect RectOf(const Engine::RectTransform& rect)
{
    const auto corners = rect.WorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

/// Where the player sees an actor's body: the box around its drawn model, in screen pixels.
std::optional<ScreenRect> BodyOf(BaseActor* actor)
{
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    if (!camera || actor == nullptr || !actor->TransformAgent) {
        return std::nullopt;
    }
    std::optional<ScreenRect> body;
    std::vector<Engine::Bounds> boxes;
    for (const auto& renderer : actor->TransformAgent->GetComponentsInChildren<Engine::MeshRenderer>()) {
        boxes.push_back(renderer->WorldBounds());
    }
    for (const auto& renderer : actor->TransformAgent->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
        boxes.push_back(renderer->WorldBounds());
    }
    // A model's box takes in room around its bones; nothing of a standing body lies below the ground it stands on.
    const float ground = actor->TransformAgent->Position().y;
    for (const Engine::Bounds& box : boxes) {
        const glm::vec3 low(box.Min().x, std::max(box.Min().y, ground), box.Min().z);
        const glm::vec3 high = glm::max(box.Max(), low);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 at((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                               (corner & 4) ? high.z : low.z);
            const glm::vec2 point(camera->WorldToScreenPoint(at));
            if (!body) {
                body = ScreenRect{point, point};
            }
            body->low = glm::min(body->low, point);
            body->high = glm::max(body->high, point);
        }
    }
    return body;
}

/// The shown skill buttons of the battle with the HP bars under them: the skill column as the player sees it.
std::vector<ScreenRect> SkillColumn()
{
    std::vector<ScreenRect> column;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
                const std::string& name = rect->GetNode().Name();
                if ((name == "ButtonSkill" || name == "BloodZone") && rect->GetNode().ActiveInHierarchy()) {
                    column.push_back(RectOf(*rect));
                }
            }
        }
    }
    return column;
}

/// The shown parts of the boss's bar: the bar, its layer count and the rows over and under it.
std::vector<ScreenRect> BossBar()
{
    std::vector<ScreenRect> parts;
    const UIHandler::Ptr bar = UIManager::Instance().GetUI(eUIType::UI_MultiLayerBloodBar);
    const Engine::Handle<Engine::Node> root =
        bar != nullptr && bar->IsVisible() ? bar->GetUIObject() : Engine::Handle<Engine::Node>();
    if (!root) {
        return parts;
    }
    for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
        const ScreenRect part = RectOf(*rect);
        // The screen's own full-window root holds no drawing.
        if (rect->GetNode().Self() != root && part.high.x > part.low.x && part.high.y > part.low.y) {
            parts.push_back(part);
        }
    }
    return parts;
}

/// What the enemies' HP bars draw now, normal bars over the heads and the boss's bar alike: each shown graphic of
/// them (the bar, its layer count, the buff icons and charge pips beside it), with the bar's name.
std::vector<std::pair<std::string, ScreenRect>> EnemyBarParts()
{
    std::vector<std::pair<std::string, ScreenRect>> parts;
    for (Engine::Canvas* canvas : Engine::Canvas::Enabled()) {
        const Engine::Node& node = canvas->GetNode();
        if ((node.Name() != "EnemyHpBar" && node.Name() != "BossHpBar") || !node.ActiveInHierarchy()) {
            continue;
        }
        for (const auto& graphic : node.GetComponentsInChildren<Engine::Graphic>()) {
            const auto rect = graphic->GetNode().GetComponent<Engine::RectTransform>();
            if (!graphic->Enabled() || !graphic->GetNode().ActiveInHierarchy() || !rect) {
                continue;
            }
            const ScreenRect part = RectOf(*rect);
            if (part.high.x > part.low.x && part.high.y > part.low.y) {
                parts.emplace_back(node.Name(), part);
            }
        }
    }
    return parts;
}

/// A shown floating number: where its figures stand on the screen, and whether it is a hero's.
struct ShownNumber {
    ScreenRect box;
    bool hero = false;
    std::string text;
};

/// The floating numbers in sight, each boxed around its figures as drawn (a number's figures are centred in its
/// text's rectangle).
std::vector<ShownNumber> ShownNumbers()
{
    std::vector<ShownNumber> numbers;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& number : root->GetComponentsInChildren<kw_Text>()) {
                if (!number->Rect || !number->m_Text || number->m_text.empty() || number->m_Color.w <= 0.04f) {
                    continue;
                }
                const ScreenRect rect = RectOf(*number->Rect);
                const float scale = (rect.high.x - rect.low.x) / std::max(1.0f, number->Rect->SizeDelta().x);
                const glm::vec2 centre = (rect.low + rect.high) * 0.5f;
                const glm::vec2 half =
                    glm::vec2(number->m_Text->PreferredWidth(), number->m_Text->PreferredHeight()) * scale * 0.5f;
                numbers.push_back({{centre - half, centre + half}, number->m_IsHero, number->m_text});
            }
        }
    }
    return numbers;
}

/// The order in which the renderer draws a node's canvas: a higher order draws over a lower one, and of two equal
/// orders the canvas enabled later.
int DrawOrderOf(const Engine::Node& node)
{
    const Engine::Handle<Engine::Canvas> canvas = node.GetComponentInParent<Engine::Canvas>();
    return canvas ? canvas->SortingCanvas()->EffectiveSortingOrder() : std::numeric_limits<int>::min();
}

/// The shown enemy bars and floating numbers that are not drawn beneath `panel`, each named with its draw order.
std::vector<std::string> DrawnOver(const Engine::Node& panel)
{
    const int under = DrawOrderOf(panel);
    std::vector<std::string> over;
    for (Engine::Canvas* canvas : Engine::Canvas::Enabled()) {
        const Engine::Node& node = canvas->GetNode();
        const bool barOrNumbers = node.Name() == "EnemyHpBar" || node.Name() == "BossHpBar" || node.Name() == "HpValue";
        if (barOrNumbers && node.ActiveInHierarchy() && canvas->SortingCanvas().Get() == canvas &&
            canvas->EffectiveSortingOrder() >= under) {
            over.push_back(node.Name() + " at " + std::to_string(canvas->EffectiveSortingOrder()) + " over " +
                           std::to_string(under));
        }
    }
    return over;
}

bool IsBoss(BaseActor* actor)
{
    const auto* data = actor != nullptr ? dynamic_cast<const BattleMonsterData*>(actor->Data.get()) : nullptr;
    return data != nullptr && data->TableData != nullptr &&
           data->TableData->Type() == static_cast<int>(EMonsterType::Boss);
}

/// A screen point where a tap reaches `actor`'s body, none while no such point is in sight.
std::optional<glm::vec2> PointOn(BaseActor* actor)
{
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    if (!camera || actor == nullptr || actor->IsDie() || !actor->TransformAgent) {
        return std::nullopt;
    }
    for (const float height : {0.6f, 0.9f, 0.3f, 1.2f, 1.6f}) {
        const glm::vec2 point(
            camera->WorldToScreenPoint(actor->TransformAgent->Position() + glm::vec3(0.0f, height, 0.0f)));
        if (!Engine::EventSystem::RaycastAll(point).empty()) {
            continue;
        }
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(camera->ScreenPointToRay(point), hit) && hit.node) {
            const auto controller = hit.node->GetComponent<ActorController>();
            if (controller && controller->Actor == actor) {
                return point;
            }
        }
    }
    return std::nullopt;
}

/// Plays the sample's battle stages at a window size, headless: what stands where is all that is looked at.
class BattleHudLayoutJourney : public Journey, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override { ASSERT_TRUE(StartSized()); }

    bool StartSized()
    {
        application.Stop();
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, !drawn);
        options.size = GetParam();
        return application.Start(options);
    }

    /// Whether the battles are drawn in a window, rather than played headless.
    bool drawn = false;

    static StageTurnBased* Battle()
    {
        const auto stage = Global::GlobalStageManager();
        return stage != nullptr ? stage->TurnBased() : nullptr;
    }

    static UIMainBattleHandler* Hud()
    {
        const auto stage = Global::GlobalStageManager();
        return stage != nullptr ? stage->BattleUI().get() : nullptr;
    }

    /// The detail panel's box while it is shown.
    // Taps the card of the first living hero; true when his details opened.
    bool TapAHerosCard()
    {
        for (BaseActor* hero : Battle() == nullptr ? ActorList{} : Battle()->PlayerList()) {
            const Engine::Handle<Engine::Node> card =
                hero != nullptr && !hero->IsDie() ? Hud()->GetUICard(hero) : Engine::Handle<Engine::Node>();
            const auto rect =
                card ? card->GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
            if (!rect) {
                continue;
            }
            const ScreenRect box = RectOf(*rect);
            TapAt((box.low + box.high) * 0.5f);
            return ShownDetails().has_value();
        }
        return false;
    }

    static std::optional<ScreenRect> ShownDetails()
    {
        UIMainBattleHandler* hud = Hud();
        if (hud == nullptr || hud->DetailInfoPanel() == nullptr || !hud->DetailInfoPanel()->IsVisible()) {
            return std::nullopt;
        }
        const auto rect = hud->DetailInfoPanel()->GetUIObject()->GetComponent<Engine::RectTransform>();
        return rect ? std::optional<ScreenRect>(RectOf(*rect)) : std::nullopt;
    }

    /// The box of the boss's skill list while it is shown.
    static std::optional<ScreenRect> ShownBossSkills()
    {
        UIMainBattleHandler* hud = Hud();
        const Engine::Handle<Engine::Node> box =
            hud != nullptr ? hud->GetUIObject()->Find("BattleBossSkillPanel/Box") : Engine::Handle<Engine::Node>();
        const auto rect = box && box->ActiveInHierarchy() ? box->GetComponent<Engine::RectTransform>()
                                                          : Engine::Handle<Engine::RectTransform>();
        return rect ? std::optional<ScreenRect>(RectOf(*rect)) : std::nullopt;
    }

    /// The battle has begun and the HUD has faded in over it.
    static bool BattleUnderTheHud()
    {
        UIMainBattleHandler* hud = Hud();
        const auto group = hud != nullptr ? hud->GetUIObject()->GetComponent<Engine::CanvasGroup>()
                                          : Engine::Handle<Engine::CanvasGroup>();
        return Battle() != nullptr && Battle()->HasBegin() && group && group->Alpha() >= 0.99f;
    }

    /// Fresh game, the town, `stage`, until its battle stands under the HUD, with Auto on at x2 (both kept from
    /// the last battle, so each is tapped only while it is off).
    bool EnterBattle(std::string_view stage)
    {
        if (!StartSized() || !EnterTown() || !EnterStage(stage) ||
            !WaitFor(BattleUnderTheHud, "the battle under its HUD", 90.0f)) {
            return false;
        }
        return (Testing::AutoShownOn() || Tap("Auto")) && (!FindText("x1") || Tap("x1")) && Testing::AutoShownOn();
    }

    std::string Where(std::string_view stage) const
    {
        std::ostringstream out;
        out << stage << " at " << GetParam().x << "x" << GetParam().y;
        return out.str();
    }
};

constexpr std::string_view kBattleStages[] = {"Ruin Gate", "Hall of the Guardian", "Golem's Den"};

/// A battle on Auto at x2 ends well within this.
constexpr float kBattlePatience = 400.0f;

// Every enemy of every battle stage, front row and back, tapped as it stands: its details cover neither it, nor the
// skill column, nor the boss's bar; a boss's details and the list of its skills beside them do the same. Each panel,
// and a hero's details opened from his card, is drawn over every enemy bar and floating number.
TEST_P(BattleHudLayoutJourney, AnEnemysDetailsStandClearOfItTheSkillsAndTheBossBar)
{
    for (const std::string_view stage : kBattleStages) {
        ASSERT_TRUE(EnterBattle(stage)) << Where(stage);
        std::map<std::uint64_t, bool> looked;
        bool heroLooked = false;
        const bool over = WaitFor(
            [&] {
                if (FindText("Back to town")) {
                    return true;
                }
                // A hero's details, opened from his card, are drawn over the enemies' bars and the numbers too.
                if (!heroLooked && TapAHerosCard()) {
                    heroLooked = true;
                    EXPECT_EQ(DrawnOver(*Hud()->DetailInfoPanel()->GetUIObject()), std::vector<std::string>{})
                        << Where(stage) << ": drawn over a hero's details";
                    const glm::ivec2 size = GetParam();
                    TapAt(glm::vec2(static_cast<float>(size.x) * 0.05f, static_cast<float>(size.y) * 0.5f));
                    return false;
                }
                for (BaseActor* enemy : Battle() != nullptr ? Battle()->EnemyList() : ActorList{}) {
                    if (enemy == nullptr || enemy->IsDie()) {
                        continue;
                    }
                    looked.try_emplace(enemy->UniqueId, false);
                    const std::optional<glm::vec2> at = looked[enemy->UniqueId] ? std::nullopt : PointOn(enemy);
                    if (!at) {
                        continue;
                    }
                    const std::optional<ScreenRect> body = BodyOf(enemy);
                    TapAt(*at);
                    const std::optional<ScreenRect> details = ShownDetails();
                    if (!details || !body) {
                        continue;
                    }
                    looked[enemy->UniqueId] = true;
                    std::vector<ScreenRect> boxes{*details};
                    EXPECT_EQ(DrawnOver(*Hud()->DetailInfoPanel()->GetUIObject()), std::vector<std::string>{})
                        << Where(stage) << ": drawn over the details";
                    if (IsBoss(enemy)) {
                        EXPECT_EQ(DrawnOver(*Hud()->GetUIObject()->Find("BattleBossSkillPanel/Box")),
                                  std::vector<std::string>{})
                            << Where(stage) << ": drawn over the boss's skills";
                        const std::optional<ScreenRect> skills = ShownBossSkills();
                        EXPECT_TRUE(skills.has_value()) << Where(stage) << ": the boss's skills";
                        if (skills) {
                            boxes.push_back(*skills);
                        }
                    }
                    const std::string what = std::string(IsBoss(enemy) ? "the boss's" : "an enemy's") + " details";
                    for (const ScreenRect& box : boxes) {
                        EXPECT_FALSE(box.Overlaps(*body))
                            << Where(stage) << ": " << what << " " << box << " cover it at " << *body;
                        for (const ScreenRect& skill : SkillColumn()) {
                            EXPECT_FALSE(box.Overlaps(skill))
                                << Where(stage) << ": " << what << " " << box << " cover a skill at " << skill;
                        }
                        for (const ScreenRect& part : BossBar()) {
                            EXPECT_FALSE(box.Overlaps(part))
                                << Where(stage) << ": " << what << " " << box << " cover the boss bar at " << part;
                        }
                    }
                    // A tap beside the details puts them away.
                    const glm::ivec2 size = GetParam();
                    TapAt(glm::vec2(static_cast<float>(size.x) * 0.05f, static_cast<float>(size.y) * 0.5f));
                    return false;
                }
                return false;
            },
            "the result of " + Where(stage), kBattlePatience);
        ASSERT_TRUE(over);
        EXPECT_EQ(looked.size(), 6u) << Where(stage) << ": two waves of three";
        EXPECT_TRUE(heroLooked) << Where(stage) << ": no hero's details were seen";
        EXPECT_TRUE(std::all_of(looked.begin(), looked.end(), [](const auto& entry) { return entry.second; }))
            << Where(stage) << ": an enemy fell before its details were seen";
    }
}

// The floating numbers keep off the skill column: a hero's stand beside his button with room to spare, an enemy's
// never reach it; and while the boss's details are open, no hero's number lies over them.
TEST_P(BattleHudLayoutJourney, FloatingNumbersStandBesideTheSkillColumnAndTheBossDetails)
{
    ASSERT_TRUE(EnterBattle("Golem's Den"));
    // The room kept between a hero's number and his button: 12 units of the HUD's canvas, which is 1334 wide.
    const float room = 12.0f * static_cast<float>(GetParam().x) / 1334.0f;
    int heroNumbers = 0;
    int nearTheColumn = 0;
    int overDetails = 0;
    bool bossDetailsSeen = false;
    const bool over = WaitFor(
        [&] {
            if (FindText("Back to town")) {
                return true;
            }
            std::optional<ScreenRect> details = ShownDetails();
            if (!details) {
                // The golem's details are kept open while it stands.
                for (BaseActor* enemy : Battle() != nullptr ? Battle()->EnemyList() : ActorList{}) {
                    if (IsBoss(enemy) && !enemy->IsDie()) {
                        if (const std::optional<glm::vec2> at = PointOn(enemy)) {
                            TapAt(*at);
                        }
                    }
                }
                details = ShownDetails();
                bossDetailsSeen = bossDetailsSeen || details.has_value();
            }
            const std::vector<ScreenRect> column = SkillColumn();
            for (const ShownNumber& number : ShownNumbers()) {
                heroNumbers += number.hero ? 1 : 0;
                for (const ScreenRect& skill : column) {
                    if (Grown(number.box, number.hero ? room : 0.0f).Overlaps(skill) && nearTheColumn++ == 0) {
                        ADD_FAILURE() << Where("Golem's Den") << ": " << number.text << " at " << number.box
                                      << " comes near the skill column at " << skill;
                    }
                }
                if (number.hero && details && number.box.Overlaps(*details) && overDetails++ == 0) {
                    ADD_FAILURE() << Where("Golem's Den") << ": " << number.text << " at " << number.box
                                  << " lies over the boss's details at " << *details;
                }
            }
            return false;
        },
        "the result of " + Where("Golem's Den"), kBattlePatience);
    ASSERT_TRUE(over);
    EXPECT_EQ(nearTheColumn, 0) << "frames and numbers that come near the skill column";
    EXPECT_EQ(overDetails, 0) << "frames and hero numbers over the boss's details";
    EXPECT_TRUE(bossDetailsSeen);
    EXPECT_GT(heroNumbers, 0) << "no hero was hit or healed";
}

// An enemy's damage and heal numbers never stand on an HP bar, its own or another enemy's, nor on the boss's bar,
// from the first hit to the result.
TEST_P(BattleHudLayoutJourney, EnemyNumbersKeepOffTheHpBars)
{
    for (const std::string_view stage : {std::string_view("Ruin Gate"), std::string_view("Golem's Den")}) {
        ASSERT_TRUE(EnterBattle(stage)) << Where(stage);
        int enemyNumbers = 0;
        int overBars = 0;
        const bool over = WaitFor(
            [&] {
                if (FindText("Back to town")) {
                    return true;
                }
                const auto bars = EnemyBarParts();
                for (const ShownNumber& number : ShownNumbers()) {
                    if (number.hero) {
                        continue;
                    }
                    ++enemyNumbers;
                    for (const auto& [bar, part] : bars) {
                        if (number.box.Overlaps(part) && overBars++ < 3) {
                            ADD_FAILURE() << Where(stage) << ": " << number.text << " at " << number.box
                                          << " stands on the " << bar << " at " << part;
                        }
                    }
                }
                return false;
            },
            "the result of " + Where(stage), kBattlePatience);
        ASSERT_TRUE(over);
        EXPECT_EQ(overBars, 0) << Where(stage) << ": frames of numbers on a bar";
        EXPECT_GT(enemyNumbers, 0) << Where(stage) << ": no enemy was hit";
    }
}

/// The same battles, drawn in a window: what the player sees through the HUD's panels.
class BattlePanelsJourney : public BattleHudLayoutJourney {
protected:
    BattlePanelsJourney() { drawn = true; }

    void SetUp() override
    {
        if (!StartSized()) {
            Testing::LogWatch::Current().Expect("");
            GTEST_SKIP() << "no GL context here: nothing is drawn";
        }
    }

    /// Fails where the face of one of `panels` changes when the battle, its bars and the rest of the HUD are taken
    /// away from under it. The battle stands still meanwhile, so that the panels' own figures hold.
    void ExpectOpaque(const std::vector<Engine::Handle<Engine::Node>>& panels, const std::string& what)
    {
        const auto stage = Global::GlobalStageManager();
        ASSERT_TRUE(stage != nullptr);
        stage->SetGamePause(true);
        application.Frame();
        const Engine::FrameImage over = application.Window().ReadPixels();
        Engine::FrameImage bare;
        {
            std::vector<const Engine::Node*> kept;
            for (const Engine::Handle<Engine::Node>& panel : panels) {
                kept.push_back(panel.Get());
            }
            const Testing::AllButHidden hidden(kept);
            application.Frame();
            bare = application.Window().ReadPixels();
        }
        stage->SetGamePause(false);
        Testing::OffscreenPicture::Save(over, "battle_panels_" + std::to_string(over.width));
        for (const Engine::Handle<Engine::Node>& panel : panels) {
            const auto face = panel->GetComponent<Engine::RectTransform>();
            ASSERT_TRUE(face) << what;
            EXPECT_EQ(Testing::PixelsThatChange(over, bare, *face, what + ", " + panel->Name()), 0)
                << what << ", " << panel->Name() << ": pixels of the panel that show what lies under it";
        }
    }

    /// Holds a shown skill button down until its skill's description opens, looks at the description, and lets go;
    /// false while no button is in sight.
    bool HoldASkillButton(const std::string& what)
    {
        Engine::Handle<Engine::Node> button;
        for (const auto& rect : Hud()->GetUIObject()->GetComponentsInChildren<Engine::RectTransform>()) {
            if (rect->GetNode().Name() == "ButtonSkill" && rect->GetNode().ActiveInHierarchy()) {
                button = rect->GetNode().Self();
                break;
            }
        }
        const Engine::Handle<Engine::Node> info = Hud()->GetUIObject()->Find("SkillInfoPanel");
        if (!button || !info) {
            return false;
        }
        const ScreenRect box = RectOf(*button->GetComponent<Engine::RectTransform>());
        const glm::vec2 at = (box.low + box.high) * 0.5f;
        application.Frame([at](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, at); });
        for (int frame = 0; frame < 180 && !info->ActiveInHierarchy(); ++frame) {
            application.Frame();
        }
        const bool shown = info->ActiveInHierarchy();
        if (shown) {
            ExpectOpaque({info->Find("Box")}, what);
        }
        application.Frame([at](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, at); });
        return shown;
    }
};

// An enemy's details, the boss's details with the list of its skills, a hero's details and a skill's description
// hide what lies under them: the enemies' bars, the numbers, the rest of the HUD and the battle behind.
TEST_P(BattlePanelsJourney, NoDetailsShowAnythingOfWhatLiesUnderThem)
{
    for (const std::string_view stage : {std::string_view("Ruin Gate"), std::string_view("Golem's Den")}) {
        ASSERT_TRUE(EnterBattle(stage)) << Where(stage);
        bool enemySeen = false;
        bool bossSeen = stage != "Golem's Den";
        bool heroSeen = false;
        bool skillSeen = false;
        const glm::ivec2 size = GetParam();
        const glm::vec2 beside(static_cast<float>(size.x) * 0.05f, static_cast<float>(size.y) * 0.5f);
        const bool seen = WaitFor(
            [&] {
                if (FindText("Back to town")) {
                    return true;
                }
                for (BaseActor* enemy : Battle() != nullptr ? Battle()->EnemyList() : ActorList{}) {
                    const bool boss = IsBoss(enemy);
                    const std::optional<glm::vec2> at = (boss ? bossSeen : enemySeen) ? std::nullopt : PointOn(enemy);
                    if (!at || !TapAt(*at) || !ShownDetails()) {
                        continue;
                    }
                    std::vector<Engine::Handle<Engine::Node>> panels{Hud()->DetailInfoPanel()->GetUIObject()};
                    if (boss) {
                        panels.push_back(Hud()->GetUIObject()->Find("BattleBossSkillPanel/Box"));
                        EXPECT_TRUE(ShownBossSkills().has_value()) << Where(stage) << ": the boss's skills";
                    }
                    ExpectOpaque(panels, Where(stage) + (boss ? ": the boss's details" : ": an enemy's details"));
                    (boss ? bossSeen : enemySeen) = true;
                    TapAt(beside);
                    return false;
                }
                if (!heroSeen && TapAHerosCard()) {
                    ExpectOpaque({Hud()->DetailInfoPanel()->GetUIObject()}, Where(stage) + ": a hero's details");
                    heroSeen = true;
                    TapAt(beside);
                }
                if (enemySeen && bossSeen && heroSeen && !skillSeen) {
                    skillSeen = HoldASkillButton(Where(stage) + ": a skill's description");
                }
                return enemySeen && bossSeen && heroSeen && skillSeen;
            },
            "the details of " + Where(stage), kBattlePatience);
        EXPECT_TRUE(seen) << Where(stage);
        EXPECT_TRUE(enemySeen && bossSeen && heroSeen && skillSeen)
            << Where(stage) << ": enemy " << enemySeen << ", boss " << bossSeen << ", hero " << heroSeen << ", skill "
            << skillSeen;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, BattlePanelsJourney, ::testing::Values(glm::ivec2(1334, 750), glm::ivec2(800, 600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

INSTANTIATE_TEST_SUITE_P(BothSizes, BattleHudLayoutJourney,
                         ::testing::Values(glm::ivec2(1334, 750), glm::ivec2(800, 600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
