#include "actor/actor_controller.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/physics/physics.h"
#include "engine/platform/window.h"
#include "engine/scene/camera.h"
#include "journeys/journey.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "support/log_watch.h"
#include "ui/widgets/nf_button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using Testing::Journey;

/// A fight of the sample's first stage, on auto with one skill of the player's own, lasts well under this.
constexpr float kBattlePatience = 240.0f;

/// The arrow over each enemy that an aimed skill may hit.
constexpr std::string_view kTargetMark = "\u25BC";

/// The centre of a hero's skill button whose ready frame shows, as the player sees it; none while no skill is ready.
std::optional<glm::vec2> FindReadyCard()
{
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& button : root->GetComponentsInChildren<NFButton>()) {
                const Engine::Handle<Engine::Node> ready = button->GetNode().Find("SkillActiveZone");
                if (button->IsInteractable() && ready && ready->ActiveInHierarchy()) {
                    return Testing::CentreOf(*button->GetNode().GetComponent<Engine::RectTransform>());
                }
            }
        }
    }
    return std::nullopt;
}

/// The SP that the battle screen shows, or none while it shows none.
std::optional<float> ShownSp()
{
    for (const auto& text : Testing::ShownTexts()) {
        if (text->GetNode().Name() == "CurrentSP") {
            return std::strtof(text->Content().c_str(), nullptr);
        }
    }
    return std::nullopt;
}

/// How far, in screen pixels across, the nearest target mark stands from each living enemy's feet as the player
/// sees them; a mark below the feet does not count. Empty while the battle has no enemy.
std::vector<float> MarkDistancesFromEnemies()
{
    const auto stage = Global::GlobalStageManager();
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    std::vector<float> distances;
    if (!stage || stage->TurnBased() == nullptr || !camera) {
        return distances;
    }
    std::vector<glm::vec2> marks;
    for (const auto& text : Testing::ShownTexts()) {
        if (text->Content() == kTargetMark) {
            marks.push_back(Testing::CentreOf(*text->GetNode().GetComponent<Engine::RectTransform>()));
        }
    }
    for (BaseActor* enemy : stage->TurnBased()->EnemyList()) {
        if (enemy == nullptr || enemy->IsDie() || enemy->TransformAgent == nullptr) {
            continue;
        }
        const glm::vec3 feet = camera->WorldToScreenPoint(enemy->TransformAgent->Position());
        float nearest = 1e9f;
        for (const glm::vec2& mark : marks) {
            if (mark.y > feet.y) {
                nearest = std::min(nearest, std::abs(mark.x - feet.x));
            }
        }
        distances.push_back(nearest);
    }
    return distances;
}

/// Words of every attack skill's description in the sample.
constexpr std::string_view kSkillDamage = "攻击力的伤害";

/// The centre of a shown text that holds `part`; none while no such text shows.
std::optional<glm::vec2> FindTextContaining(std::string_view part)
{
    return Testing::FindTextWhere(
        [part](const std::string& content) { return content.find(part) != std::string::npos; });
}

/// The progress of the stage loading screen as it reads ("Loading 70%"), or none while it does not show one.
std::optional<std::string> LoadingProgress()
{
    for (const auto& text : Testing::ShownTexts()) {
        const std::string& content = text->Content();
        if (content.starts_with("Loading ") && content.ends_with("%")) {
            return content;
        }
    }
    return std::nullopt;
}

// The whole road of a new player: the logo and login, the town's stage list, the first stage fought on auto with
// one active skill aimed by hand, the result screen, and the way back to the town. The stage end is uploaded once
// and nothing on the way logs an error.
TEST_F(Journey, OfflineBattle)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(Tap("Battle"));
    ASSERT_TRUE(Tap("Ruin Gate"));
    ASSERT_TRUE(Tap("Enter"));
    EXPECT_TRUE(WaitFor([] { return LoadingProgress().has_value(); }, "the loading screen's progress", 60.0f));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_STAGE, 60.0f));
    EXPECT_FALSE(LoadingProgress().has_value()) << "the loading screen closes once the stage is loaded";

    // The player taps a glowing skill button, again if the battle was not ready for it, until the targets show.
    const bool aiming = WaitFor(
        [&] {
            const std::optional<glm::vec2> card = FindReadyCard();
            if (!card) {
                return false;
            }
            const glm::vec2 at = *card;
            application.Frame([at](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, at); });
            application.Frame([at](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, at); });
            for (int frame = 0; frame < 3; ++frame) {
                application.Frame();
            }
            return FindText(kTargetMark).has_value();
        },
        "the targets of a ready skill", 120.0f);
    ASSERT_TRUE(aiming);
    // A mark stands over each enemy, and a tap on one aims the skill there: it is paid, and no detail panel opens.
    for (const float distance : MarkDistancesFromEnemies()) {
        EXPECT_LT(distance, 40.0f) << "pixels from an enemy to its mark";
    }
    const std::optional<float> sp = ShownSp();
    ASSERT_TRUE(sp.has_value());
    ASSERT_TRUE(Tap(kTargetMark));
    EXPECT_TRUE(WaitFor([] { return !FindText(kTargetMark).has_value(); }, "the target choice to close", 5.0f));
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::optional<float> now = ShownSp();
            return now && *now < *sp;
        },
        "the skill's SP to be spent", 5.0f));
    const auto hud = Global::GlobalStageManager() ? Global::GlobalStageManager()->BattleUI() : nullptr;
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->DetailInfoPanel() != nullptr && hud->DetailInfoPanel()->IsVisible());

    ASSERT_TRUE(WaitFor([] { return FindText("Back to town").has_value(); }, "the result screen", kBattlePatience));
    EXPECT_TRUE(FindText("Victory").has_value());
    EXPECT_EQ(Testing::LogWatch::Current().Count("###收到消息 - 战斗结算请求回应", Engine::LogChannel::Warning), 1);

    ASSERT_TRUE(Tap("Back to town"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, 60.0f));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
}

// Holding a ready skill button shows what the skill does once 0.8 s have passed and hides it when let go; the
// release after such a hold aims nothing, and the skill stays ready.
TEST_F(Journey, HoldingAReadySkillShowsItsInfoAndUsesNothing)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(EnterStage("Ruin Gate"));
    ASSERT_TRUE(WaitFor([] { return FindReadyCard().has_value(); }, "a ready skill card", 90.0f));
    const glm::vec2 at = *FindReadyCard();

    // Frames of 1/60 s held: (frames so far, the description shows)
    const struct {
        int frames;
        bool shown;
    } cases[] = {{1, false}, {40, false}, {45, false}, {54, true}, {90, true}};

    application.Frame([at](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, at); });
    int held = 1;
    for (const auto& c : cases) {
        for (; held < c.frames; ++held) {
            application.Frame();
        }
        EXPECT_EQ(FindTextContaining(kSkillDamage).has_value(), c.shown) << c.frames << " frames";
    }
    application.Frame([at](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, at); });
    for (int frame = 0; frame < 30; ++frame) {
        application.Frame();
    }
    EXPECT_FALSE(FindTextContaining(kSkillDamage).has_value()) << "letting go hides the description";
    EXPECT_FALSE(FindText(kTargetMark).has_value()) << "the hold aimed nothing";
    EXPECT_TRUE(FindReadyCard().has_value()) << "the skill is still ready";
}

/// Whether a shown image draws the game's logo.
bool ShowsTheLogo()
{
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& image : root->GetComponentsInChildren<Engine::Image>()) {
                if (image->Enabled() && image->GetNode().ActiveInHierarchy() && image->SpriteImage() != nullptr &&
                    image->SpriteImage()->name == "Logo") {
                    return true;
                }
            }
        }
    }
    return false;
}

/// A screen point, in pixels from the bottom left, where a tap reaches the body of a living actor of `actors`; none
/// while no such point is in sight.
std::optional<glm::vec2> PointOnAnActor(const ActorList& actors)
{
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    if (!camera) {
        return std::nullopt;
    }
    for (BaseActor* actor : actors) {
        if (actor == nullptr || actor->IsDie() || actor->TransformAgent == nullptr) {
            continue;
        }
        // From the head down: a hero's feet stand behind his card.
        for (const float height : {1.2f, 0.9f, 0.6f, 0.3f}) {
            const glm::vec3 at =
                camera->WorldToScreenPoint(actor->TransformAgent->Position() + glm::vec3(0.0f, height, 0.0f));
            const glm::vec2 point(at.x, at.y);
            Engine::RaycastHit hit;
            if (Engine::Physics::Raycast(camera->ScreenPointToRay(point), hit) && hit.node) {
                const auto controller = hit.node->GetComponent<ActorController>();
                if (controller && controller->Actor == actor) {
                    return point;
                }
            }
        }
    }
    return std::nullopt;
}

// The battle screen shows no logo where a hero's head would be. A tap on an enemy shows its details, and a tap
// beside them puts them away, so the next actor can be looked at; a tap that closes them over a hero opens no
// details of his.
TEST_F(Journey, AnEnemysDetailsOpenWithATapAndCloseWithATapBeside)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(EnterStage("Ruin Gate"));
    const auto battle = [] { return Global::GlobalStageManager()->TurnBased(); };
    ASSERT_TRUE(WaitFor([&] { return battle() != nullptr && battle()->HasBegin() && FindText("Turn").has_value(); },
                        "the first turn", 90.0f));
    EXPECT_FALSE(ShowsTheLogo()) << "the battle screen shows the game's logo";

    const auto hud = Global::GlobalStageManager()->BattleUI();
    ASSERT_NE(hud, nullptr);
    const auto detailsShown = [&hud] {
        return hud->DetailInfoPanel() != nullptr && hud->DetailInfoPanel()->IsVisible();
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            if (const std::optional<glm::vec2> enemy = PointOnAnActor(battle()->EnemyList())) {
                TapAt(*enemy);
            }
            return detailsShown();
        },
        "an enemy's details", 30.0f));

    // The tap lands on a hero, beside the details, once the battle's opening curtain no longer covers him.
    std::optional<glm::vec2> hero;
    ASSERT_TRUE(WaitFor(
        [&] {
            hero = PointOnAnActor(battle()->PlayerList());
            const auto hits = hero ? Engine::EventSystem::RaycastAll(*hero) : std::vector<Engine::RaycastResult>{};
            return !hits.empty() && hits.front().node && hits.front().node->Name() == "BattleDetailCloseBG";
        },
        "a hero beside the details"));
    ASSERT_TRUE(TapAt(*hero));
    for (int frame = 0; frame < 10; ++frame) {
        application.Frame();
    }
    EXPECT_FALSE(detailsShown()) << "the tap beside the details closes them and opens no others";
}

} // namespace

namespace {

/// The same road drawn on an offscreen window, for a picture of the battle the player sees.
class DrawnBattleJourney : public Testing::DrawnJourney {};

TEST_F(DrawnBattleJourney, TheFirstStageIsDrawnWithItsCards)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(EnterStage("Ruin Gate"));
    ASSERT_TRUE(WaitFor([] { return FindReadyCard().has_value(); }, "a ready skill card", 90.0f));
    SavePicture("battle.png");
}

} // namespace
