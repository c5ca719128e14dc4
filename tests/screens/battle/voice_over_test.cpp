/*
 * Tests battle captions in two parts: the markup that gives characters random sizes, and the
 * screen that shows captions on a timetable. The markup tests call a static function with their
 * own random generator and need no screen. The screen tests write a small caption table and a
 * template, open the screen, start it with a list of ids and step time by hand. Times in the table
 * are in milliseconds, while the tests step in seconds.
 */
#include "data/tables/rows/story_tables.h"
#include "engine/base/random.h"
#include "engine/canvas/text.h"
#include "screens/battle/ui_battle_voice_over.h"
#include "screens/hud_fixture.h"

#include <regex>

namespace {

constexpr int kVoiceOver = 22148;

TEST(VoiceOverMarkup, RandomSizesWrapEachCharacterInPlace)
{
    // The fixed seed makes runs repeatable, but the checks rely on the size range and not on
    // particular draws.
    Engine::Random random(7);
    // Groups 1 and 3 catch the sizes, groups 2 and 4 the characters. The prefix and suffix of the
    // match then show that the text around the markup is untouched.
    const std::regex wrapped("<size=(\\d+)>(.)</size><size=(\\d+)>(.)</size>");
    const std::string one = UIBattleVoiceOver::ExpandRandomSize("go <RandomSize=20,24>AB</RandomSize>!", random);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(one, match, wrapped)) << one;
    EXPECT_EQ(match.prefix().str(), "go ");
    EXPECT_EQ(match.suffix().str(), "!");
    EXPECT_EQ(match[2].str() + match[4].str(), "AB");
    for (const int group : {1, 3}) {
        const int size = std::stoi(match[group].str());
        // The lower bound can be drawn and the upper cannot: for 20,24 the sizes run from 20 to
        // 23.
        EXPECT_GE(size, 20);
        EXPECT_LT(size, 24);
    }

    // Equal bounds leave one possible size, which makes the expected text exact. Markup with a
    // missing number, or with a line break inside, is returned unchanged.
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"<RandomSize=5,5>a</RandomSize> and <RandomSize=6,6>bc</RandomSize>",
         "<size=5>a</size> and <size=6>b</size><size=6>c</size>"},
        // A character outside the basic plane stays whole.
        {"<RandomSize=9,9>\xF0\x9F\x98\x80</RandomSize>", "<size=9>\xF0\x9F\x98\x80</size>"},
        {"<RandomSize=,3>x</RandomSize>", "<RandomSize=,3>x</RandomSize>"},
        {"<RandomSize=1,2>a\nb</RandomSize>", "<RandomSize=1,2>a\nb</RandomSize>"},
        {"plain", "plain"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(UIBattleVoiceOver::ExpandRandomSize(c.text, random), c.expanded) << c.text;
    }
}

class VoiceOverTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        // The base here is the fixture from the Testing namespace, not the HudTesting one, so the
        // table, the template and the UI root are set up below before a screen is opened.
        HudTest::SetUp();
        // The first caption runs from 0 to 1.5 s. The second starts at 1 s and ends at 2.5 s, so
        // the two overlap for half a second. Its position has a single number where the first has
        // two.
        folders.WriteTable(CSVBattleVoiceOver::kSpec, Csv(CSVBattleVoiceOver::kSpec, {{{"TableID", "1"},
                                                                                       {"Content", "First"},
                                                                                       {"ExistTime", "1500"},
                                                                                       {"DelayTime", "0"},
                                                                                       {"Position", "40|-20"}},
                                                                                      {{"TableID", "2"},
                                                                                       {"Content", "Second"},
                                                                                       {"ExistTime", "1500"},
                                                                                       {"DelayTime", "1000"},
                                                                                       {"Position", "40"}}}));
        const std::string children = "[" + Node("Sample", R"(, {"type": "Text"})") + "]";
        Templates(
            {{kVoiceOver, Screen("VoiceOver", "UIBattleVoiceOver",
                                 R"(, "bindObjectList": [{"tag": "ContentSample", "path": "Sample"}])", children)}});
        MakeUIRoot();
        // The template binds no node to this tag, so the failed lookup is announced in advance.
        Testing::LogWatch::Current().Expect("Get Obj Error Failed  Tags = HudBlText");
    }

    // The screen takes a command word followed by one list holding the caption ids.
    std::shared_ptr<UIBattleVoiceOver> OpenCaptions(const Engine::ValueList& ids)
    {
        auto screen = std::dynamic_pointer_cast<UIBattleVoiceOver>(Open(kVoiceOver));
        screen->SetUIData({Engine::Value(std::string("Init")), Engine::Value(ids)});
        return screen;
    }
};

TEST_F(VoiceOverTest, CaptionsShowAfterTheirDelayAndTheScreenClosesAfterTheLast)
{
    const auto screen = OpenCaptions({Engine::Value(1), Engine::Value(2), Engine::Value(1)});
    ASSERT_EQ(screen->CaptionCount(), 2u) << "an id listed twice is taken once";
    const float dt = 0.05f;
    Step(dt);
    // Held by reference, so the later checks read the caption's current state and not a copy from
    // its first frame.
    const auto& first = screen->Caption(0);
    ASSERT_TRUE(first.HasPlay);
    ASSERT_TRUE(first.TargetText);
    EXPECT_EQ(first.TargetText->Content(), "First");
    EXPECT_EQ(first.TargetText->GetNode().LocalPosition(), glm::vec3(40.0f, -20.0f, 0.0f));
    EXPECT_FALSE(screen->Caption(1).HasPlay);

    Seconds(1.0f, dt);
    ASSERT_TRUE(screen->Caption(1).HasPlay);
    EXPECT_EQ(screen->Caption(1).TargetText->GetNode().LocalPosition(), glm::vec3(0.0f))
        << "a position of one entry is ignored";
    const float grown = first.TargetText->GetNode().LocalScale().x;
    EXPECT_GT(grown, 0.7f);
    EXPECT_LT(grown, 1.4f) << "growing from 0.7 to 1.4 over its 1.5 s";

    // The checks fall at about 1.05, 1.6, 2.5 and 2.7 s of caption time. At 1.6 s the first
    // caption is over and the second is not, so one counts as played although both have started.
    Seconds(0.55f, dt);
    EXPECT_EQ(screen->PlayedCount(), 1) << "the first ends at about 1.5 s";
    EXPECT_FALSE(screen->IsClose());
    Seconds(0.9f, dt);
    EXPECT_FALSE(screen->IsClose());
    Seconds(0.2f, dt);
    EXPECT_TRUE(screen->IsClose()) << "after the second, at about 2.5 s";
}

TEST_F(VoiceOverTest, WrongDataIsLoggedAndLeavesTheScreenOpen)
{
    const auto screen = std::dynamic_pointer_cast<UIBattleVoiceOver>(Open(kVoiceOver));
    Testing::LogWatch::Current().Expect("参数的长度不正确，请检查代码");
    // The command is known but its list of ids is missing.
    screen->SetUIData({Engine::Value(std::string("Init"))});
    Testing::LogWatch::Current().Expect("指令没有响应，请检查，指令是：Play");
    screen->SetUIData({Engine::Value(std::string("Play")), Engine::Value(1)});
    Testing::LogWatch::Current().Expect("无法获得 BattleVoiceOver 的数据，请检查代码，");
    Testing::LogWatch::Current().Expect("BattleVoiceOver 表 key 9 出错了");
    // The table has no row 9. The id is reported and skipped, so no caption is made.
    screen->SetUIData({Engine::Value(std::string("Init")), Engine::Value(Engine::ValueList{Engine::Value(9)})});
    EXPECT_EQ(screen->CaptionCount(), 0u);
    // Waits longer than the 2.5 s after which the valid captions end. Having no captions must not
    // be taken for having finished them, so the screen stays open.
    Seconds(3.0f, 0.1f);
    EXPECT_FALSE(screen->IsClose());
}

} // namespace
