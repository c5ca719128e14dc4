/*
 * Checks the typewriter effect by reading the vertex alphas of a text's mesh, and checks the
 * helper that rewrites the alpha inside colour tags. The fixture pins the clock to 0.1 seconds a
 * frame, so the length of a reveal can be counted in frames. A test builds a text on an inactive
 * node, sets the writer up, activates the node, calls BeginAnimation and then steps the world. The
 * finish signal and the quad alphas tell how far the reveal has come.
 */
#include "engine/base/clock.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "screen_fixture.h"
#include "ui/gradual_type_writer.h"

#include <algorithm>

namespace {

class TypeWriter : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        MakeUIRoot();
        // The main clock outlives the test, so the frame time set here and the time scale a test
        // may change are both put back in TearDown.
        Engine::Clock::Main().SetInjectedFrameTime(0.1);
    }

    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        Engine::Clock::Main().SetTimeScale(1.0f);
        ScreenTest::TearDown();
    }

    /// A text of `content` with a typewriter (inactive until the test sets it up and activates it).
    Engine::Handle<UI::GradualTypeWriter> Writer(const std::string& content, float width = 1200.0f)
    {
        const auto node = Engine::Node::Create("Tip", rootCanvas->Owner());
        node->SetActive(false);
        node->AddComponent<Engine::RectTransform>()->SetSizeDelta({width, 400});
        text = node->AddComponent<Engine::Text>();
        text->SetFontSize(24);
        text->SetContent(content);
        return node->AddComponent<UI::GradualTypeWriter>();
    }

    static void Step() { Engine::World::Instance().RunFrame(); }

    /// The alphas of the first vertex of each glyph quad.
    std::vector<int> QuadAlphas() const
    {
        std::vector<int> alphas;
        const auto& vertices = text->Mesh().Vertices();
        // A glyph quad has four vertices, so a step of 4 takes one from each: 20 glyphs make 80
        // vertices and 20 alphas.
        for (std::size_t i = 0; i < vertices.size(); i += 4) {
            alphas.push_back(vertices[i].color.w);
        }
        return alphas;
    }

    Engine::Handle<Engine::Text> text;
};

TEST_F(TypeWriter, VisibleCharactersLeaveTagsOut)
{
    // Characters are counted, not bytes, and a "<" that opens no tag counts as text: "a < b" is
    // two letters, two spaces and the sign, so 5.
    const struct {
        std::string text;
        int count;
    } cases[] = {{"<color=#ff0000>ab</color>c", 3}, {"天空", 2}, {"a < b", 5}, {"<b>x</b><i></i>", 1}};

    for (const auto& c : cases) {
        EXPECT_EQ(UI::GradualTypeWriter::CountWithoutTags(c.text), c.count) << c.text;
    }
}

TEST_F(TypeWriter, FortyCharactersRevealInTwoSecondsAndReportOnceAFrameLater)
{
    const auto writer = Writer(std::string(40, 'x'));
    int finished = 0;
    writer->OnAnimationFinish().Connect([&] { ++finished; });
    writer->GetNode().SetActive(true);
    writer->BeginAnimation();
    Step();
    EXPECT_EQ(QuadAlphas().back(), 0) << "the end of the text is hidden at first";
    // Two seconds at 0.1 a frame are 20 frames. The step above is already counted, and the signal
    // comes a frame after the last glyph, hence 21, with one frame of slack for rounding.
    int frames = 1;
    while (finished == 0 && frames < 40) {
        Step();
        ++frames;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 22);
    const auto alphas = QuadAlphas();
    EXPECT_TRUE(std::all_of(alphas.begin(), alphas.end(), [](int a) { return a == 255; }));
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(TypeWriter, AHardEdgeKeepsOrHidesEachGlyphWhole)
{
    const auto writer = Writer(std::string(20, 'x'));
    writer->SetFadeAreaDistance(0.0f);
    writer->GetNode().SetActive(true);
    writer->BeginAnimation();
    // At 0.05 seconds a character, 20 glyphs need a full second. Six frames cover 0.6 at most, so
    // the edge is still inside the text.
    for (int i = 0; i < 6; ++i) {
        Step();
    }
    const auto alphas = QuadAlphas();
    ASSERT_EQ(alphas.size(), 20u);
    EXPECT_TRUE(std::all_of(alphas.begin(), alphas.end(), [](int a) { return a == 0 || a == 255; }));
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_EQ(alphas.back(), 0);
}

TEST_F(TypeWriter, ARevealOfNoLengthShowsTheWholeTextAtOnce)
{
    const auto writer = Writer(std::string(30, 'x'));
    writer->SetSecondPerCharacter(0.0f);
    int finished = 0;
    writer->OnAnimationFinish().Connect([&] { ++finished; });
    writer->GetNode().SetActive(true);
    writer->BeginAnimation();
    Step();
    Step();
    const auto alphas = QuadAlphas();
    ASSERT_FALSE(alphas.empty());
    EXPECT_TRUE(std::all_of(alphas.begin(), alphas.end(), [](int a) { return a == 255; }));
    EXPECT_EQ(finished, 0) << "no reveal ran";
}

TEST_F(TypeWriter, TheRevealRunsWhileTheGameIsPaused)
{
    const auto writer = Writer(std::string(10, 'x'));
    int finished = 0;
    writer->OnAnimationFinish().Connect([&] { ++finished; });
    // Scaled time stands still at 0, so the signal can only come if the reveal runs on unscaled
    // time. Ten glyphs need about 5 frames, well within the 10 allowed.
    Engine::Clock::Main().SetTimeScale(0.0f);
    writer->GetNode().SetActive(true);
    writer->BeginAnimation();
    for (int i = 0; i < 10 && finished == 0; ++i) {
        Step();
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(TypeWriter, ColourTagsTakeTheTextsAlpha)
{
    // The alpha is cut down, not rounded: 0.5 * 255 = 127.5 gives 7f. An alpha already in the tag
    // is replaced, and tags without six valid hex digits stay as they are.
    const struct {
        std::string in, out;
    } cases[] = {
        {"<color=#FF0000>a</color>", "<color=#FF00007f>a</color>"},
        {"<COLOR=#ff000080>b</color>", "<COLOR=#ff00007f>b</color>"},
        {"<color=#f00>c</color>", "<color=#f00>c</color>"},
        {"<color=#zz0000>d", "<color=#zz0000>d"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(RichTextAlphaUpdater::WithAlpha(c.in, 0.5f), c.out) << c.in;
    }
    EXPECT_EQ(RichTextAlphaUpdater::WithAlpha("<color=#000000>", 2.0f), "<color=#000000ff>");

    const auto node = Engine::Node::Create("Label", rootCanvas->Owner());
    node->AddComponent<Engine::RectTransform>();
    const auto label = node->AddComponent<Engine::Text>();
    label->SetContent("<color=#00FF00>go</color>");
    node->AddComponent<RichTextAlphaUpdater>();
    label->SetColor({1, 1, 1, 0.25f});
    EXPECT_EQ(label->Content(), "<color=#00FF003f>go</color>");
}

} // namespace
