/*
 * Plays a stage battle through its on-screen controls and checks what the screen shows while a
 * skill waits for its target. SetUp restarts the application at the window size of the test
 * parameter, so the whole test runs once per size. The test waits for BattleUnderTheHud before it
 * touches a skill, then Aim polls ReadyAimedSkill and taps until the prompt appears. The button
 * item that Aim returns is what the shown name and icon are compared with. Two aims follow in a
 * fixed order, one left to run out and one given a target, and the second starts only when the
 * first one's message has gone.
 */
#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/global/global.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "journeys/journey.h"
#include "screens/battle/ui_battle_actor_item_handler.h"
#include "screens/battle/ui_battle_skill_panel_handler.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "ui/widgets/nf_button.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Testing::Journey;

// Its presence on the screen is the test's sign that an aim is open, and its absence that the aim
// has closed.
constexpr std::string_view kPrompt = "Choose a target";
constexpr std::string_view kTimeOut = "Time ran out: the skill was not used";

/// A rectangle of the screen in pixels: the lower left and the upper right corner.
struct ScreenRect {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};

    bool Overlaps(const ScreenRect& other) const
    {
        // The comparisons are strict, so boxes that only share an edge do not overlap: with x from
        // 100 to 200 and from 200 to 300, 200 < 200 is false.
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect)
{
    return out << "(" << rect.low.x << ", " << rect.low.y << ")-(" << rect.high.x << ", " << rect.high.y << ")";
}

ScreenRect RectOf(const Engine::RectTransform& rect)
{
    // Opposite corners are enough for an upright rectangle: index 0 is the lower left, index 2 the
    // upper right, and the conversion to vec2 drops z.
    const auto corners = rect.WorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2])};
}

/// The shown node of that name in the shown scenes, or none.
Engine::Handle<Engine::Node> ShownNode(std::string_view name)
{
    // Only nodes with a RectTransform are searched. When several shown nodes share the name, the
    // first one met is returned.
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
                if (rect->GetNode().Name() == name && rect->GetNode().ActiveInHierarchy()) {
                    return rect->GetNode().Self();
                }
            }
        }
    }
    return {};
}

// A node that is not shown, one without a Text and an empty text all give an empty string, so a
// comparison with "5" fails instead of dereferencing nothing.
std::string ShownContent(std::string_view name)
{
    const Engine::Handle<Engine::Node> node = ShownNode(name);
    const auto text = node ? node->GetComponent<Engine::Text>() : Engine::Handle<Engine::Text>();
    return text ? text->Content() : std::string();
}

/// Aims the knight's and the ranger's skills in Ruin Gate as a player does, at a window size, headless.
class SkillAimJourney : public Journey, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override
    {
        // The window size is one of the start options, so the application is stopped and started
        // again with them. If the start fails, the fatal assertion keeps the test body from
        // running.
        application.Stop();
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, true);
        options.size = GetParam();
        ASSERT_TRUE(application.Start(options));
    }

    // The pointer is not owned and is null without a stage manager or battle UI. Callers fetch it
    // again at each use instead of keeping it.
    static UIMainBattleHandler* Hud()
    {
        const auto stage = Global::GlobalStageManager();
        return stage != nullptr ? stage->BattleUI().get() : nullptr;
    }

    static bool BattleUnderTheHud()
    {
        const auto stage = Global::GlobalStageManager();
        StageTurnBased* battle = stage != nullptr ? stage->TurnBased() : nullptr;
        UIMainBattleHandler* hud = Hud();
        const auto group = hud != nullptr ? hud->GetUIObject()->GetComponent<Engine::CanvasGroup>()
                                          : Engine::Handle<Engine::CanvasGroup>();
        // A missing battle, HUD or canvas group counts as not ready, so this can be polled from
        // the first frame. A half-faded HUD with alpha 0.5 also has to wait.
        return battle != nullptr && battle->HasBegin() && group && group->Alpha() >= 0.99f;
    }

    /// A living hero's skill button that is lit and waits for a target when tapped, none while there is none.
    static std::shared_ptr<UIBattleActorItemHandler> ReadyAimedSkill()
    {
        UIMainBattleHandler* hud = Hud();
        if (hud == nullptr || !hud->SkillPanel()) {
            return nullptr;
        }
        for (const auto& item : hud->SkillPanel()->ActorButtonList()) {
            const Engine::Handle<Engine::Node> button = item ? item->ButtonSceneNode() : Engine::Handle<Engine::Node>();
            const auto nf = button ? button->GetComponent<NFButton>() : Engine::Handle<NFButton>();
            // A null item is never dereferenced here: it gives an empty button, hence an empty nf,
            // and the condition stops there.
            if (nf && button->ActiveInHierarchy() && nf->IsInteractable() && item->OwnerActor() != nullptr &&
                !item->OwnerActor()->IsDie() && item->SkillData() && !item->SkillData()->IsGroupAttack()) {
                return item;
            }
        }
        return nullptr;
    }

    /// Taps ready skills until one waits for its target; the skill's button item.
    std::shared_ptr<UIBattleActorItemHandler> Aim()
    {
        std::shared_ptr<UIBattleActorItemHandler> aimed;
        const bool shown = WaitFor(
            [&] {
                // The prompt is looked for before tapping, so an open aim is not tapped again. If
                // it is already up at the first poll, nothing was tapped and Aim returns null.
                if (FindText(kPrompt)) {
                    return true;
                }
                if (const auto item = ReadyAimedSkill()) {
                    const auto rect = item->ButtonSceneNode()->GetComponent<Engine::RectTransform>();
                    // Overwritten at each tap, so the item returned is the last one tapped before
                    // the prompt appeared.
                    aimed = item;
                    TapAt(Testing::CentreOf(*rect));
                }
                return false;
            },
            "a skill that waits for its target", 120.0f);
        return shown ? aimed : nullptr;
    }

    std::string Where() const
    {
        std::ostringstream out;
        out << GetParam().x << "x" << GetParam().y;
        return out.str();
    }
};

// The aim says what to do, which skill waits and how many seconds are left; it stands clear of the top bar's
// counters and buttons. Left to run out, the aim closes with a word that the skill was not used, and nothing was
// paid; a target chosen in time brings no such word.
TEST_P(SkillAimJourney, TheAimNamesItsSkillCountsItsSecondsAndSaysWhenTimeRanOut)
{
    ASSERT_TRUE(EnterTown() && EnterStage("Ruin Gate"));
    ASSERT_TRUE(WaitFor(BattleUnderTheHud, "the battle under its HUD", 90.0f));
    ASSERT_FALSE(Testing::AutoShownOn()) << "a fresh game fights by hand";

    const std::shared_ptr<UIBattleActorItemHandler> aimed = Aim();
    ASSERT_NE(aimed, nullptr) << Where();
    // Read while the aim is open, as the base for the comparison after the time-out.
    const std::int32_t sp = Hud()->User()->Sp();

    EXPECT_TRUE(FindText(aimed->SkillData()->SkillName())) << Where() << ": the waiting skill's name";
    const Engine::Handle<Engine::Node> icon = ShownNode("AimSkillIcon");
    const Engine::Handle<Engine::Node> buttonIcon = aimed->GetBindObject("SkillIcon");
    ASSERT_TRUE(icon) << Where() << ": the waiting skill's icon";
    ASSERT_TRUE(buttonIcon);
    const auto shown = icon->GetComponent<Engine::Image>()->SpriteImage();
    const auto onButton = buttonIcon->GetComponent<Engine::Image>()->SpriteImage();
    ASSERT_NE(shown, nullptr) << Where() << ": the waiting skill's icon is blank";
    ASSERT_NE(onButton, nullptr);
    EXPECT_TRUE(shown->name == onButton->name && shown->texture == onButton->texture)
        << Where() << ": the icon " << shown->name << " is not the one its button shows, " << onButton->name;
    EXPECT_TRUE(FindText("s")) << Where() << ": the seconds say they are seconds";
    // This has to precede the wait below, which lets game time pass. The next check allows 1.5 s
    // for the step from 5 to 4.
    EXPECT_EQ(ShownContent("CountdownText"), "5") << Where();
    EXPECT_TRUE(WaitFor([] { return ShownContent("CountdownText") == "4"; }, "the countdown at 4", 1.5f));

    // The aim stands in the top bar beside its counters and buttons, inside the window.
    const ScreenRect window{glm::vec2(0.0f), glm::vec2(GetParam())};
    // Needs the aim still open, since each part must be shown. Five parts against four neighbours
    // make 20 overlap checks per window size.
    for (const std::string_view part : {"CountdownText", "Unit", "AimSkillIcon", "AimSkillName", "AimPrompt"}) {
        const Engine::Handle<Engine::Node> node = ShownNode(part);
        ASSERT_TRUE(node) << Where() << ": " << part;
        const ScreenRect box = RectOf(*node->GetComponent<Engine::RectTransform>());
        EXPECT_TRUE(box.low.x >= window.low.x && box.low.y >= window.low.y && box.high.x <= window.high.x &&
                    box.high.y <= window.high.y)
            << Where() << ": " << part << " at " << box << " leaves the window";
        for (const std::string_view other : {"RoundZone", "TurnCountTextSymbol", "SpeedButton", "AutoButton"}) {
            const Engine::Handle<Engine::Node> beside = ShownNode(other);
            ASSERT_TRUE(beside) << other;
            const ScreenRect otherBox = RectOf(*beside->GetComponent<Engine::RectTransform>());
            EXPECT_FALSE(box.Overlaps(otherBox))
                << Where() << ": " << part << " at " << box << " covers " << other << " at " << otherBox;
        }
    }

    // The countdown already read 4, so 6 s outlasts what is left of it.
    ASSERT_TRUE(WaitFor([] { return FindText(kTimeOut).has_value(); }, "the word that time ran out", 6.0f)) << Where();
    EXPECT_FALSE(FindText(kPrompt)) << Where() << ": the aim closed";
    EXPECT_EQ(Hud()->User()->Sp(), sp) << Where() << ": the skill was not paid";

    // Once the word has gone, a skill aimed and given its target within the time says nothing of the kind.
    ASSERT_TRUE(WaitFor([] { return !FindText(kTimeOut).has_value(); }, "the word to go", 10.0f));
    ASSERT_NE(Aim(), nullptr) << Where();
    const Engine::Handle<Engine::Node> target = ShownNode("SelectButton");
    ASSERT_TRUE(target) << Where() << ": a target to choose";
    ASSERT_TRUE(TapAt(Testing::CentreOf(*target->GetComponent<Engine::RectTransform>())));
    // The limit of 1 s is well below the 5 s countdown, so the closing comes from the chosen
    // target and not from the time running out.
    EXPECT_TRUE(WaitFor([] { return !FindText(kPrompt).has_value(); }, "the aim to close", 1.0f));
    // The condition is expected to stay false, so the result is not used. Running 6 s, longer than
    // the whole countdown, would reveal a timer that kept going after the choice.
    RunFramesUntil([] { return FindText(kTimeOut).has_value(); }, "no word", 6.0f);
    EXPECT_FALSE(FindText(kTimeOut)) << Where() << ": a chosen target brought the time-out word";
}

// The sizes differ in shape as well, about 1.78 to 1 and 1.33 to 1. The generator yields names
// such as 800x600, within the letters, digits and underscores that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(BothSizes, SkillAimJourney, ::testing::Values(glm::ivec2(1334, 750), glm::ivec2(800, 600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
