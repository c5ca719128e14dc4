#include "engine/base/files.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "support/log_watch.h"

namespace {

using Testing::Journey;

/// The centre of a shown button named `name` (a companion card has no text to read).
std::optional<glm::vec2> FindButton(std::string_view name)
{
    for (Engine::Scene* scene : Testing::ShownScenes()) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
                const Engine::Node& node = rect->GetNode();
                if (node.Name() == name && node.ActiveInHierarchy()) {
                    return Testing::CentreOf(*rect);
                }
            }
        }
    }
    return std::nullopt;
}

/// The town's profile and companion screens, as a player opens them; `picture` runs at each screen to show.
class PlayerScreensJourney : public Journey {
protected:
    void Walk(const std::function<void(const std::string&)>& picture)
    {
        ASSERT_TRUE(EnterTown());

        ASSERT_TRUE(Tap("Profile"));
        ASSERT_TRUE(WaitFor([] { return FindText("Experience").has_value(); }, "the profile"));
        EXPECT_TRUE(FindText("Level").has_value());
        // Offline the player has no name of its own; the profile shows the story's name for the player, a
        // portrait, and no control that would do nothing.
        EXPECT_TRUE(FindText("Traveller").has_value());
        EXPECT_TRUE(FindButton("Portrait").has_value());
        EXPECT_FALSE(FindText("Rename").has_value());
        EXPECT_FALSE(FindText("Portrait").has_value());
        picture("player_info");
        ASSERT_TRUE(Tap("Close"));
        ASSERT_TRUE(WaitFor([] { return !FindText("Experience").has_value(); }, "the profile closing"));

        ASSERT_TRUE(Tap("Heroes"));
        ASSERT_TRUE(WaitFor([] { return FindText("Choose a companion").has_value(); }, "the companion row"));
        picture("new_customer");
        std::optional<glm::vec2> card;
        ASSERT_TRUE(WaitFor([&] { return (card = FindButton("Player_1")).has_value(); }, "the cards"));
        const glm::vec2 point = *card;
        application.Frame([point](Engine::Input& input) { input.PressMouse(Engine::MouseButton::Left, point); });
        application.Frame([point](Engine::Input& input) { input.ReleaseMouse(Engine::MouseButton::Left, point); });
        ASSERT_TRUE(WaitFor([] { return FindText("New heroes").has_value(); }, "the new hero"));
        EXPECT_TRUE(FindText("Mage").has_value()) << "the second card is the mage";
        EXPECT_FALSE(FindText("+0").has_value()) << "a hero just met shows no experience gain";
        EXPECT_FALSE(FindText("Choose a companion").has_value()) << "choosing closes the row";
        EXPECT_EQ(Testing::LogWatch::Current().Count("ui已经被关闭了", Engine::LogChannel::Warning), 0)
            << "one tap chooses once and closes the row once";
        picture("new_hero");
    }
};

TEST_F(PlayerScreensJourney, TheTownOpensTheProfileAndTheCompanionRow)
{
    Walk([](const std::string&) {});
}

/// The same walk drawn on an offscreen window, with a picture of each screen.
class DrawnPlayerScreensJourney : public PlayerScreensJourney {
protected:
    void SetUp() override
    {
        if (!StartDrawn()) {
            GTEST_SKIP() << "no GL context here: the pictures are not taken";
        }
    }
};

TEST_F(DrawnPlayerScreensJourney, EachScreenIsDrawnOverTheTown)
{
    Walk([this](const std::string& name) {
        for (int frame = 0; frame < 12; ++frame) {
            application.Frame();
        }
        SavePicture("pictures/" + name + ".png");
    });
}

} // namespace
