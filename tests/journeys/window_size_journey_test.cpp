/*
 * Restarts the game in an 800x600 window and compares screen rectangles in pixels, measured from
 * the lower left. In the town, each labelled button must lie inside the window and clear of the
 * others. In a battle, a box around each listed hero must lie inside the window and clear of the
 * skill buttons. The collecting helpers look only at what is shown at the moment of the call, so
 * the test waits for a screen to be up before it gathers rectangles from it.
 */
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "journeys/journey.h"
#include "screens/battle/hud_data.h"
#include "ui/widgets/nf_button.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace {

using Testing::Journey;

/// A rectangle of the screen in pixels: the lower left and the upper right corner.
struct ScreenRect {
    glm::vec2 low;
    glm::vec2 high;
    std::string name;
};

// Corners 0 and 2 are diagonal, so the pair spans the whole rectangle only while the element is
// not rotated.
ScreenRect RectOf(const Engine::RectTransform& rect, std::string name)
{
    const auto corners = rect.WorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2]), std::move(name)};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b)
{
    // The comparisons are strict, so rectangles that merely touch do not overlap: with x from 0 to
    // 100 and from 100 to 200, 100 < 100 fails.
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

/// The shown buttons that carry a label, with the label as their name.
std::vector<ScreenRect> LabelledButtons()
{
    std::vector<ScreenRect> buttons;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& button : root->GetComponentsInChildren<Engine::Button>()) {
                const auto labels = button->GetNode().GetComponentsInChildren<Engine::Text>();
                const auto rect = button->GetNode().GetComponent<Engine::RectTransform>();
                // A button inside a hidden parent is skipped too, as is one without text, which
                // could not be named in a failure message.
                if (button->GetNode().ActiveInHierarchy() && !labels.empty() && rect) {
                    buttons.push_back(RectOf(*rect, labels.front()->Content()));
                }
            }
        }
    }
    return buttons;
}

/// The shown skill buttons of the battle.
std::vector<ScreenRect> SkillButtons()
{
    std::vector<ScreenRect> buttons;
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& button : root->GetComponentsInChildren<NFButton>()) {
                if (button->GetNode().ActiveInHierarchy()) {
                    buttons.push_back(
                        RectOf(*button->GetNode().GetComponent<Engine::RectTransform>(), "a skill button"));
                }
            }
        }
    }
    return buttons;
}

class WindowSizeJourney : public Journey {
protected:
    static constexpr glm::ivec2 kSmallest{800, 600};

    void SetUp() override
    {
        application.Stop();
        // The second argument turns drawing off, so the layout is checked without needing a GL
        // context.
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, true);
        options.size = kSmallest;
        // A fatal failure here keeps the test body from running against an application that did
        // not start.
        ASSERT_TRUE(application.Start(options));
    }

    static bool OnScreen(const ScreenRect& rect)
    {
        // The edges are inclusive: a button ending exactly at x 800 still counts as on screen.
        return rect.low.x >= 0.0f && rect.low.y >= 0.0f && rect.high.x <= static_cast<float>(kSmallest.x) &&
               rect.high.y <= static_cast<float>(kSmallest.y);
    }
};

// The smallest window the game is played in shows the town's buttons whole and apart, and every hero of a battle in
// full view, clear of the skill column, as 1334x750 does.
TEST_F(WindowSizeJourney, TheTownAndTheBattleFitTheSmallestWindow)
{
    ASSERT_TRUE(EnterTown());
    const std::vector<ScreenRect> town = LabelledButtons();
    // Without this minimum, an empty list would pass the loops below unchecked.
    ASSERT_GE(town.size(), 4u);
    for (std::size_t i = 0; i < town.size(); ++i) {
        EXPECT_TRUE(OnScreen(town[i])) << town[i].name << " leaves the window";
        // Starting at i + 1 compares each pair once and never a button with itself.
        for (std::size_t j = i + 1; j < town.size(); ++j) {
            EXPECT_FALSE(Overlap(town[i], town[j])) << town[i].name << " overlaps " << town[j].name;
        }
    }

    ASSERT_TRUE(EnterStage("Ruin Gate"));
    // The buttons appear some time after the stage is entered, so their rectangles are collected
    // only after this wait.
    ASSERT_TRUE(WaitFor([] { return SkillButtons().size() == 4; }, "the four skill buttons", 90.0f));
    const auto stage = Global::GlobalStageManager();
    ASSERT_TRUE(stage && stage->TurnBased() != nullptr);
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    ASSERT_TRUE(camera);
    const std::vector<ScreenRect> skills = SkillButtons();
    for (BaseActor* hero : stage->TurnBased()->PlayerList()) {
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->TransformAgent, nullptr);
        // The hero's body as the player sees it: a narrow box from the feet to about the head.
        const glm::vec3 at = hero->TransformAgent->Position();
        const glm::vec3 feet = camera->WorldToScreenPoint(at);
        const glm::vec3 head = camera->WorldToScreenPoint(at + glm::vec3(0.0f, 1.8f, 0.0f));
        // The box is 15 pixels wider than the feet on the left and than the head on the right:
        // feet at (400, 200) and head at (402, 290) give x 385 to 417 and y 200 to 290.
        const ScreenRect body{glm::vec2(feet.x - 15.0f, feet.y), glm::vec2(head.x + 15.0f, head.y), "a hero"};
        EXPECT_TRUE(OnScreen(body)) << "a hero at x " << feet.x << " leaves the window";
        for (const ScreenRect& skill : skills) {
            EXPECT_FALSE(Overlap(body, skill)) << "a hero at x " << feet.x << " stands behind a skill button";
        }
    }
}

} // namespace
