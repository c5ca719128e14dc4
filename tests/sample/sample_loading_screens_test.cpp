/*
 * Opens the sample's battle and story loading screens, and the black mask of a stage change, and
 * checks what they show. SetUp writes the script module, the Text table and the resources into the
 * test's folders before it starts the script manager and registers the three templates by id. The
 * tests drive the loading screens through MessageReceive alone and read the result back from
 * tagged text, bound nodes and canvases.
 */
#include "assets/hotfix/hotfix_mgr.h"
#include "data/tables/rows/setting_tables.h"
#include "engine/base/files.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <filesystem>

namespace {

constexpr int kBattleLoading = 20399;
constexpr int kStoryLoading = 20400;
constexpr int kStageChangeMask = 20406;

// A file that cannot be read comes back as an empty string, so nothing fails here; the loss shows
// only in whatever uses the content.
std::string SampleFile(const std::filesystem::path& relative)
{
    return Engine::Files::Read(std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / relative).value_or("");
}

/// The sample's two stage loading screens with their script classes and the sample's texts.
class SampleLoadingScreens : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The module needs a HotfixMain besides the screens' own classes; the one appended here
        // has a Start that does nothing.
        folders.WriteModule(SampleFile("hotfix/loading.lua") +
                            "\nlocal Main = Class(\"HotfixMain\")\nMain:Static(\"Start\", 0, function() end)\n");
        folders.WriteTable(CSVText::kSpec, SampleFile("tables/Text.csv"));
        folders.WriteResource("UI/Logo.png", Engine::Files::Read(std::filesystem::path(SKYVAULT_SAMPLE_DIR) /
                                                                 "Resources" / "UI" / "Logo.png")
                                                 .value_or(""));
        folders.WriteResource("UI/ScreenFadePair.prefab", SampleFile("resources/UI/ScreenFadePair.prefab"));
        HotfixMgr::Instance().Init();
        Templates({{kBattleLoading, SampleFile("resources/UI/BattleLoading.prefab")},
                   {kStoryLoading, SampleFile("resources/UI/StoryLoading.prefab")},
                   {kStageChangeMask, SampleFile("resources/UI/SimpleBlackMask.prefab")}});
        MakeUIRoot();
    }

    static std::string Percent(const UIHandler::Ptr& screen)
    {
        // A screen without the tagged text gives a string that matches no expected percentage, so
        // the comparison fails with a readable message instead of dereferencing null.
        const auto text = screen->GetComByTag<Engine::Text>("Percent");
        return text ? text->Content() : "(no text)";
    }
};

TEST_F(SampleLoadingScreens, BothScreensShowTheLoadingPercentageTheyAreSent)
{
    struct Case {
        int percent;
        const char* shown;
        float filled; // the part of the bar drawn filled, from its left end
    };

    for (const int type : {kBattleLoading, kStoryLoading}) {
        const UIHandler::Ptr screen = Open(type);
        ASSERT_NE(screen, nullptr) << type;
        const Engine::Handle<Engine::Node> fill = screen->GetBindObject("Fill");
        ASSERT_TRUE(fill) << type;
        EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.0f) << type << ": the bar starts empty";
        // The steps go to one open screen in turn, so each message must replace the state left by
        // the one before: 70 gives the text with 70% and an x scale of 70 / 100 = 0.7.
        for (const Case& step :
             {Case{0, "载入中 0%", 0.0f}, Case{70, "载入中 70%", 0.7f}, Case{100, "载入中 100%", 1.0f}}) {
            screen->MessageReceive(nullptr, 1, Engine::Value(step.percent));
            EXPECT_EQ(Percent(screen), step.shown) << type;
            EXPECT_NEAR(fill->LocalScale().x, step.filled, 1e-6f) << type << " at " << step.percent;
        }
    }
}

TEST_F(SampleLoadingScreens, TheStoryScreenHidesItsBarUnderTheOpeningAnimation)
{
    const UIHandler::Ptr screen = Open(kStoryLoading);
    ASSERT_NE(screen, nullptr);
    const Engine::Handle<Engine::Node> bar = screen->GetBindObject("Bar");
    ASSERT_TRUE(bar);
    // Message 3 carries a flag, unlike message 1 with its number. Both values are sent to the same
    // screen, so hiding the bar must also be reversible.
    screen->MessageReceive(nullptr, 3, Engine::Value(true));
    EXPECT_FALSE(bar->ActiveSelf());
    screen->MessageReceive(nullptr, 3, Engine::Value(false));
    EXPECT_TRUE(bar->ActiveSelf());
    // The agent's other groups stay bound.
    EXPECT_TRUE(screen->GetBindObject("FadeMask"));
    EXPECT_TRUE(screen->GetBindObject("FadeMaskForAnim"));
}

// The stage change covers the screen with its black mask before the battle's loading screen opens; the loading
// screen fades nothing of its own in, so it must be drawn over the mask or the player sees black while it loads.
TEST_F(SampleLoadingScreens, TheBattleScreenIsDrawnOverTheStageChangeMask)
{
    const UIHandler::Ptr mask = Open(kStageChangeMask);
    ASSERT_NE(mask, nullptr);
    const UIHandler::Ptr loading = Open(kBattleLoading);
    ASSERT_NE(loading, nullptr);
    Frame();
    const auto order = [](const UIHandler::Ptr& screen) {
        return screen->GetUIObject()->GetComponent<Engine::Canvas>()->SortingOrder();
    };
    // Strictly greater: with equal orders the setting would not say which of the two is on top.
    EXPECT_GT(order(loading), order(mask));
}

} // namespace
