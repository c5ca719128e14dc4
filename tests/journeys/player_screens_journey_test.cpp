#include "engine/base/files.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "support/log_watch.h"

namespace {

using Testing::Journey;

/// The centre of a shown button named `name` (a companion card has no text to read).
std::optional<glm::vec2> FindButton(std::string_view name)
{
    Engine::World& world = Engine::World::Instance();
    std::vector<Engine::Scene*> scenes = world.LoadedScenes();
    if (std::find(scenes.begin(), scenes.end(), &world.PersistentScene()) == scenes.end()) {
        scenes.push_back(&world.PersistentScene());
    }
    for (Engine::Scene* scene : scenes) {
        for (const Engine::Handle<Engine::Node>& root : scene->RootNodes()) {
            for (const auto& rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
                const Engine::Node& node = rect->GetNode();
                if (node.Name() != name || !node.ActiveInHierarchy()) {
                    continue;
                }
                const auto corners = rect->WorldCorners();
                return glm::vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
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
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_LOGIN));
        ASSERT_TRUE(Tap("Start"));
        ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));

        ASSERT_TRUE(Tap("Profile"));
        ASSERT_TRUE(WaitFor([] { return FindText("Experience").has_value(); }, "the profile"));
        EXPECT_TRUE(FindText("Level").has_value());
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
        EXPECT_FALSE(FindText("Choose a companion").has_value()) << "choosing closes the row";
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
