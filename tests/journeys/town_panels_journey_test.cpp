#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "journeys/panel_face.h"
#include "support/offscreen_picture.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Testing::Journey;

constexpr glm::ivec2 kWindowSizes[] = {{1334, 750}, {800, 600}};

/// A rectangle of the screen in pixels: the lower left and the upper right corner.
struct ScreenRect {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
    std::string name;

    bool Overlaps(const ScreenRect& other) const
    {
        return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
    }
};

ScreenRect RectOf(const Engine::RectTransform& rect, std::string name)
{
    const auto corners = rect.WorldCorners();
    return {glm::vec2(corners[0]), glm::vec2(corners[2]), std::move(name)};
}

/// The open screen of `type`'s root, or an empty handle.
Engine::Handle<Engine::Node> ScreenRoot(int type)
{
    const UIHandler::Ptr screen = UIManager::Instance().GetUI(static_cast<eUIType>(type));
    return screen != nullptr ? screen->GetUIObject() : Engine::Handle<Engine::Node>();
}

/// The rectangle of the child `name` of the open screen `type`'s root; empty when there is none.
std::optional<ScreenRect> PartOf(int type, const std::string& name)
{
    const Engine::Handle<Engine::Node> root = ScreenRoot(type);
    const Engine::Handle<Engine::Node> part = root ? root->Find(name) : Engine::Handle<Engine::Node>();
    const auto rect = part ? part->GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    return RectOf(*rect, name);
}

/// The shown buttons under `root` that carry a label, with the label as their name.
std::vector<ScreenRect> LabelledButtons(const Engine::Node& root)
{
    std::vector<ScreenRect> buttons;
    for (const auto& button : root.GetComponentsInChildren<Engine::Button>()) {
        const auto labels = button->GetNode().GetComponentsInChildren<Engine::Text>();
        const auto rect = button->GetNode().GetComponent<Engine::RectTransform>();
        if (button->GetNode().ActiveInHierarchy() && !labels.empty() && rect) {
            buttons.push_back(RectOf(*rect, labels.front()->Content()));
        }
    }
    return buttons;
}

constexpr int kTown = 20014;
constexpr int kChapter = 10013;
constexpr int kComments = 10014;
constexpr int kCompanionRow = 22136;
constexpr int kNewHero = 22143;

/// A panel that the town opens: the button that opens it, a text that shows it is up, and its screen type.
struct TownPanel {
    const char* button;
    const char* shown;
    int screen;
};

constexpr TownPanel kPanels[] = {
    {"Profile", "Experience", 20700}, {"Heroes", "My heroes", 20800}, {"Shop", "The shop is not open yet", 20900},
    {"Cards", "My heroes", 20800},    {"Battle", "Stages", 10012},    {"Chapters", "Border Ruins", kChapter},
};

class TownPanelsJourney : public Journey {
protected:
    /// Starts the game afresh in a window of `size`, drawn when `drawn` (false where no GL context can be made).
    bool StartAt(glm::ivec2 size, bool drawn)
    {
        application.Stop();
        Skyvault::ApplicationOptions options = Options(SKYVAULT_SAMPLE_DIR, !drawn);
        options.size = size;
        if (!application.Start(options)) {
            Testing::LogWatch::Current().Expect("");
            return false;
        }
        return true;
    }

    /// The town's title bar and its buttons, each by name.
    static std::vector<ScreenRect> TownParts()
    {
        std::vector<ScreenRect> parts;
        if (const auto title = PartOf(kTown, "Top")) {
            parts.push_back(*title);
        }
        if (const Engine::Handle<Engine::Node> town = ScreenRoot(kTown)) {
            const std::vector<ScreenRect> buttons = LabelledButtons(*town);
            parts.insert(parts.end(), buttons.begin(), buttons.end());
        }
        return parts;
    }

    /// Fails where the face of the panel of `screen` changes when everything else is taken away from under it.
    void ExpectOpaque(int screen, const std::string& what)
    {
        // Long enough for a panel's fade-in to end.
        for (int frame = 0; frame < 30; ++frame) {
            application.Frame();
        }
        const Engine::Handle<Engine::Node> root = ScreenRoot(screen);
        const Engine::Handle<Engine::Node> panel = root ? root->Find("Panel") : Engine::Handle<Engine::Node>();
        const auto face =
            panel ? panel->GetComponent<Engine::RectTransform>() : Engine::Handle<Engine::RectTransform>();
        ASSERT_TRUE(face) << what << ": screen " << screen << " has no panel";
        const Engine::FrameImage over = Testing::SettledFrame(
            [this] {
                application.Frame();
                return application.Window().ReadPixels();
            },
            *face);
        Engine::FrameImage bare;
        {
            const Testing::AllButHidden hidden({root.Get()});
            application.Frame();
            bare = application.Window().ReadPixels();
        }
        application.Frame();
        Testing::OffscreenPicture::Save(over,
                                        "town_panel_" + std::to_string(screen) + "_" + std::to_string(over.width));
        EXPECT_EQ(Testing::PixelsThatChange(over, bare, *face, what), 0)
            << what << ": pixels of the panel that show what lies under it";
    }

    /// Fails for each of the town's parts that the panel of `screen` lies over.
    static void ExpectClearOfTheTown(int screen, const std::string& where)
    {
        const auto panel = PartOf(screen, "Panel");
        ASSERT_TRUE(panel.has_value()) << where << ": screen " << screen << " has no panel";
        const std::vector<ScreenRect> town = TownParts();
        ASSERT_GE(town.size(), 7u) << "the title and six buttons";
        for (const ScreenRect& part : town) {
            EXPECT_FALSE(panel->Overlaps(part)) << where << ": the panel of screen " << screen << " covers "
                                                << (part.name == "Top" ? "the title" : part.name);
        }
    }
};

// Every panel the town opens, the chapter's comment board over the chapter and the screens that come over the town
// from elsewhere leave the town's title and every button of the town in view, in the largest and the smallest
// window the game is played in.
TEST_F(TownPanelsJourney, NoPanelCoversTheTitleOrTheTownsButtons)
{
    for (const glm::ivec2 size : kWindowSizes) {
        const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y);
        ASSERT_TRUE(StartAt(size, false));
        ASSERT_TRUE(EnterTown()) << where;
        for (const TownPanel& panel : kPanels) {
            ASSERT_TRUE(Tap(panel.button)) << where;
            const std::string shown = panel.shown;
            ASSERT_TRUE(WaitFor([&] { return FindText(shown).has_value(); }, shown)) << where;
            application.Frame();
            ExpectClearOfTheTown(panel.screen, where);
            if (panel.screen == kChapter) {
                ASSERT_TRUE(Tap("Comments")) << where;
                ASSERT_TRUE(WaitFor([] { return FindText("Chapter comments").has_value(); }, "the board"));
                application.Frame();
                ExpectClearOfTheTown(kComments, where);
                UIManager::Instance().CloseUI(static_cast<eUIType>(kComments));
            }
            UIManager::Instance().CloseUI(static_cast<eUIType>(panel.screen));
            ASSERT_TRUE(WaitFor([&] { return !FindText(shown).has_value(); }, shown + " closing")) << where;
        }
        // The companion row and the new hero open over the town from elsewhere (a guide step, a choice).
        for (const int screen : {kCompanionRow, kNewHero}) {
            ASSERT_TRUE(UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(screen))) << screen;
            application.Frame();
            ExpectClearOfTheTown(screen, where);
            UIManager::Instance().CloseUI(static_cast<eUIType>(screen));
            application.Frame();
        }
    }
}

// Every panel the town opens, the chapter's comment board and the screens that come over the town from elsewhere
// hide what lies under them: with the town, its heroes and the screens beneath taken away, every pixel of the
// panel's face is the same.
TEST_F(TownPanelsJourney, NoPanelShowsAnythingOfWhatLiesUnderIt)
{
    for (const glm::ivec2 size : kWindowSizes) {
        const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y);
        if (!StartAt(size, true)) {
            GTEST_SKIP() << "no GL context here: nothing is drawn";
        }
        ASSERT_TRUE(EnterTown()) << where;
        for (const TownPanel& panel : kPanels) {
            ASSERT_TRUE(Tap(panel.button)) << where;
            const std::string shown = panel.shown;
            ASSERT_TRUE(WaitFor([&] { return FindText(shown).has_value(); }, shown)) << where;
            ExpectOpaque(panel.screen, where + " " + panel.button);
            if (panel.screen == kChapter) {
                ASSERT_TRUE(Tap("Comments")) << where;
                ASSERT_TRUE(WaitFor([] { return FindText("Chapter comments").has_value(); }, "the board"));
                ExpectOpaque(kComments, where + " Comments");
                UIManager::Instance().CloseUI(static_cast<eUIType>(kComments));
            }
            UIManager::Instance().CloseUI(static_cast<eUIType>(panel.screen));
            ASSERT_TRUE(WaitFor([&] { return !FindText(shown).has_value(); }, shown + " closing")) << where;
        }
        for (const int screen : {kCompanionRow, kNewHero}) {
            ASSERT_TRUE(UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(screen))) << screen;
            ExpectOpaque(screen, where + " screen " + std::to_string(screen));
            UIManager::Instance().CloseUI(static_cast<eUIType>(screen));
            application.Frame();
        }
    }
}

} // namespace
