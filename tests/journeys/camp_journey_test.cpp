#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "engine/base/clock.h"
#include "engine/canvas/image.h"
#include "engine/canvas/joystick.h"
#include "journeys/journey.h"
#include "journeys/online_journey.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Testing::Journey;

constexpr float kBattlePatience = 240.0f;
/// The shortest time the story loading screen fills its bar from 70 to 100 per cent.
constexpr float kLoadingFixedSeconds = 1.5f;

StageManager* Stage()
{
    return Global::GlobalStageManager().get();
}

BaseActor* Hero()
{
    return Stage() != nullptr ? Stage()->ControlActor() : nullptr;
}

/// Every scene a player may see: the loaded ones and the one that outlives them.
std::vector<Engine::Scene*> ShownScenes()
{
    Engine::World& world = Engine::World::Instance();
    std::vector<Engine::Scene*> scenes = world.LoadedScenes();
    if (std::find(scenes.begin(), scenes.end(), &world.PersistentScene()) == scenes.end()) {
        scenes.push_back(&world.PersistentScene());
    }
    return scenes;
}

/// The percentage that a shown "Loading N%" text reads, or none while no such text shows.
std::optional<int> ShownLoadingPercent()
{
    constexpr std::string_view prefix = "Loading ";
    for (Engine::Scene* scene : ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& text : root->GetComponentsInChildren<Engine::Text>()) {
                const std::string& content = text->Content();
                if (text->Enabled() && text->GetNode().ActiveInHierarchy() && content.starts_with(prefix) &&
                    content.ends_with("%")) {
                    return std::stoi(content.substr(prefix.size(), content.size() - prefix.size() - 1));
                }
            }
        }
    }
    return std::nullopt;
}

/// The centre of the movement stick in screen pixels, while a player can see it: shown and not faded out.
std::optional<glm::vec2> ShownStick()
{
    for (Engine::Scene* scene : ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& stick : root->GetComponentsInChildren<Engine::Joystick>()) {
                const auto image = stick->GetNode().GetComponent<Engine::Image>();
                if (!stick->GetNode().ActiveInHierarchy() || !image || image->InheritedAlpha() <= 0.0f) {
                    continue;
                }
                const auto corners = stick->GetNode().GetComponent<Engine::RectTransform>()->WorldCorners();
                return glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
            }
        }
    }
    return std::nullopt;
}

/// What the loading of a stage showed: each frame's percentage while the "Loading N%" text was up, and the game
/// time of that frame (frames in which the clock waited on a loader's worker take no time).
struct LoadingSeen {
    std::vector<int> percents;
    std::vector<double> seconds;

    /// The first frame that showed `percent` or more; -1 when none did.
    int FirstFrameAt(int percent) const
    {
        const auto found = std::find_if(percents.begin(), percents.end(), [percent](int p) { return p >= percent; });
        return found == percents.end() ? -1 : static_cast<int>(found - percents.begin());
    }
};

/// The stage of the camp, and the fight room that the stand-in opens for it.
constexpr int kCamp = 3;
constexpr std::int64_t kCampRoom = 70003;

class CampJourney : public Journey {
protected:
    /// The town's road into the camp, watching the loading screen on the way.
    LoadingSeen EnterTheCamp()
    {
        LoadingSeen seen;
        EXPECT_TRUE(Tap("Battle") && Tap("Camp") && Tap("Enter"));
        EXPECT_TRUE(WaitFor(
            [&seen] {
                if (const auto percent = ShownLoadingPercent()) {
                    seen.percents.push_back(*percent);
                    seen.seconds.push_back(Engine::Clock::Main().UnscaledTime());
                }
                return Hearth::StateManager::Instance().GetCurrentState() == Hearth::StateDefine::STATE_STAGE &&
                       !Hearth::StateTransform::IsTransform() && !UIManager::Instance().IsFadeInOutPlaying();
            },
            "the camp", 60.0f));
        return seen;
    }

    /// Holds the stick pushed up, towards the top of the screen, for `seconds`, then lets go.
    void PushTheStickUp(glm::vec2 stick, float seconds) { PushTheStick(stick, glm::vec2(0.0f, 1.0f), seconds); }

    /// Holds the stick pushed the way of `direction` (screen pixels, y up) for `seconds`, then lets go.
    void PushTheStick(glm::vec2 stick, glm::vec2 direction, float seconds)
    {
        const glm::vec2 pushed = stick + glm::normalize(direction) * 70.0f;
        application.Frame([stick](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, stick); });
        for (int step = 1; step <= 5; ++step) {
            const glm::vec2 at = stick + (pushed - stick) * (static_cast<float>(step) / 5.0f);
            application.Frame([at](Engine::Input& input) { input.MoveMouse(at); });
        }
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            application.Frame();
        }
        application.Frame([pushed](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, pushed); });
    }

    /// Pushes the stick up in short goes until the slime's battle starts, once the hero stands near it.
    void WalkToTheSlime(glm::vec2 stick)
    {
        for (int push = 0; push < 10 && Stage()->TurnBased() == nullptr; ++push) {
            PushTheStickUp(stick, 0.5f);
            for (int frame = 0; frame < 120 && Stage()->TurnBased() == nullptr; ++frame) {
                application.Frame();
            }
        }
        ASSERT_NE(Stage()->TurnBased(), nullptr)
            << "the hero reached the slime, at " << Hero()->Position().x << "," << Hero()->Position().z;
    }
};

// The camp, a story stage without a cut-scene: its loading screen fills the bar from 70 to 100 per cent over its
// fixed time; once on the map the movement stick shows, and no comment screen with it; pushing it walks the hero up the
// path to the slime, across the spot where the heroes wait unseen for the battle, and letting go stops him. The slime's
// battle starts once the hero stands near it, the stick goes with the battle, and the battle's end leads back to the
// town.
TEST_F(CampJourney, TheStickWalksTheHeroToTheSlimesBattle)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));

    const LoadingSeen loading = EnterTheCamp();
    ASSERT_FALSE(HasFailure());
    const int from = loading.FirstFrameAt(70);
    const int to = loading.FirstFrameAt(100);
    ASSERT_GE(from, 0) << "the loading screen showed 70 per cent";
    ASSERT_GT(to, from) << "and then 100 per cent";
    const double fillSeconds =
        loading.seconds[static_cast<std::size_t>(to)] - loading.seconds[static_cast<std::size_t>(from)];
    // A sum of frame times lands on 1.5 s only to within rounding.
    EXPECT_GE(fillSeconds, kLoadingFixedSeconds - 1e-6) << "the bar fills over 1.5 s";
    EXPECT_LE(fillSeconds, kLoadingFixedSeconds + 0.1);
    const double halfTime = loading.seconds[static_cast<std::size_t>(from)] + fillSeconds / 2.0;
    const auto half = std::lower_bound(loading.seconds.begin(), loading.seconds.end(), halfTime);
    ASSERT_NE(half, loading.seconds.end());
    EXPECT_NEAR(loading.percents[static_cast<std::size_t>(half - loading.seconds.begin())], 85, 2)
        << "halfway at the half time";

    std::optional<glm::vec2> stick;
    ASSERT_TRUE(WaitFor([&stick] { return (stick = ShownStick()).has_value(); }, "the movement stick", 5.0f));
    EXPECT_EQ(UIManager::Instance().GetUI(eUIType::UI_RealTimeComment), nullptr)
        << "a walked stage has no comments to show";
    ASSERT_NE(Hero(), nullptr);
    const VInt3 start = Hero()->Position();

    // A short push moves the hero up the path, and letting go stops him.
    PushTheStickUp(*stick, 0.5f);
    const VInt3 pushed = Hero()->Position();
    EXPECT_GT(pushed.z - start.z, 500) << "the hero walked up the path";
    for (int frame = 0; frame < 30; ++frame) {
        application.Frame();
    }
    EXPECT_EQ(Hero()->Position(), pushed) << "the hero stands once the stick is let go";
    EXPECT_EQ(Stage()->TurnBased(), nullptr) << "the slime is still far off";

    // Up to the slime: its battle starts once the hero stands near it, and the stick goes.
    WalkToTheSlime(*stick);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitFor([] { return !ShownStick().has_value(); }, "the stick to go for the battle", 10.0f));

    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, kBattlePatience));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
}

// Pushed sideways for a long while, the hero walks across the camp's stone floor and stops where it ends: the grass
// beyond it, with its pillars, rocks and trees, is not walked.
TEST_F(CampJourney, TheHeroStopsWhereTheStoneFloorEnds)
{
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
    ASSERT_TRUE(Tap("Start"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    EnterTheCamp();
    ASSERT_FALSE(HasFailure());
    std::optional<glm::vec2> stick;
    ASSERT_TRUE(WaitFor([&stick] { return (stick = ShownStick()).has_value(); }, "the movement stick", 5.0f));
    ASSERT_NE(Hero(), nullptr);

    // The stone floor reaches 9.6 units from the camp's middle; the hero starts 6 units south of the middle.
    constexpr double kFloorRadius = 9.6;
    for (const float side : {1.0f, -1.0f}) {
        PushTheStick(*stick, glm::vec2(side, 0.0f), 6.0f);
        const VInt3 at = Hero()->Position();
        const double x = at.x / 1000.0;
        const double z = at.z / 1000.0;
        EXPECT_GT(x * side, 5.0) << "the hero walked across the floor";
        EXPECT_LT(std::sqrt(x * x + z * z), kFloorRadius) << "the hero stands at " << x << ", " << z;
    }
    EXPECT_EQ(Stage()->TurnBased(), nullptr) << "the slime was not reached";
    application.Stop();
}

// Online the game server awards a hero for the won camp: the story award shows the hero, and its button leads back
// to the town.
TEST_F(CampJourney, OnlineTheWonCampAwardsAHeroShownBeforeTheTown)
{
    Testing::OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), Testing::OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(Testing::OnlineWorld::kAccount, Testing::OnlineWorld::kPassword));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    online.server.SetFight(Testing::StandInFight(kCamp, kCampRoom, true));
    EnterTheCamp();
    ASSERT_FALSE(HasFailure());

    std::optional<glm::vec2> stick;
    ASSERT_TRUE(WaitFor([&stick] { return (stick = ShownStick()).has_value(); }, "the movement stick", 5.0f));
    WalkToTheSlime(*stick);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(
        WaitFor([] { return FindText("A new companion joins you").has_value(); }, "the story award", kBattlePatience));
    EXPECT_TRUE(FindText("Ranger").has_value()) << "the awarded hero's name";
    EXPECT_EQ(online.server.Count(300003), 1);
    EXPECT_EQ(Hearth::StateManager::Instance().GetCurrentState(), Hearth::StateDefine::STATE_STAGE);
    ASSERT_TRUE(Tap("Back to town"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD, 60.0f));
    EXPECT_TRUE(WaitFor([] { return FindText("Town").has_value(); }, "the town's title"));
    EXPECT_FALSE(FindText("A new companion joins you").has_value());
    application.Stop();
}

} // namespace
