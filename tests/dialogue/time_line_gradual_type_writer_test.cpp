/*
 * Checks a typewriter effect that reveals a text by raising the alpha of its glyph corners, read
 * back from the text's mesh. The fixture builds a text with the effect under the UI root and
 * counts the finish event. The effect runs in one of two ways: by itself from the frame time, or
 * moved only by the fraction that a timeline clip passes in. After a change a frame is run before
 * the mesh is read. The last test needs no scene and calls the line helpers on hand-made vertices.
 */
#include "dialogue/time_line_gradual_type_writer.h"
#include "engine/base/clock.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds one text at a time: `text` refers to the latest one, while `finished` goes on counting
// across writers until a test resets it.
class TimelineTypeWriter : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        MakeUIRoot();
        Engine::Clock::Main().SetInjectedFrameTime(0.1);
    }

    void TearDown() override
    {
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        ScreenTest::TearDown();
    }

    /// A text of `content` with the typewriter, which starts revealing when it is enabled.
    Engine::Handle<TimeLineGradualTypeWriter> Writer(const std::string& content, float width = 1200.0f)
    {
        const auto node = Engine::Node::Create("Line", rootCanvas->Owner());
        // The node stays inactive while it is put together, so the reveal cannot start before the
        // test has set the mode and speed and activates it.
        node->SetActive(false);
        node->AddComponent<Engine::RectTransform>()->SetSizeDelta({width, 400});
        text = node->AddComponent<Engine::Text>();
        text->SetFontSize(24);
        text->SetContent(content);
        const auto writer = node->AddComponent<TimeLineGradualTypeWriter>();
        writer->SetStartAnimOnEnable(true);
        writer->OnAnimationFinish().Connect([this] { ++finished; });
        return writer;
    }

    static void Step() { Engine::World::Instance().RunFrame(); }

    /// The alpha of each corner of each glyph.
    std::vector<int> Alphas() const
    {
        std::vector<int> alphas;
        for (const auto& vertex : text->Mesh().Vertices()) {
            // The w component holds the alpha. A character gives four entries, so character n
            // starts at entry 4 * n.
            alphas.push_back(vertex.color.w);
        }
        return alphas;
    }

    static bool All(const std::vector<int>& alphas, int value)
    {
        // An empty list counts as a failure; `std::all_of` alone would accept a text that had no
        // mesh at all.
        return !alphas.empty() && std::all_of(alphas.begin(), alphas.end(), [&](int a) { return a == value; });
    }

    Engine::Handle<Engine::Text> text;
    int finished = 0;
};

} // namespace

TEST_F(TimelineTypeWriter, ASelfDrivenRevealTakesTwoSecondsWhateverTheTextAndFinishesOnce)
{
    // At their own speeds these texts would take 0.2 s, 3 s and 12 s, so the equal result shows
    // that neither length nor speed sets the duration.
    const struct {
        std::size_t length;
        float secondsPerCharacter;
    } cases[] = {{4, 0.05f}, {60, 0.05f}, {12, 1.0f}};

    for (const auto& c : cases) {
        const auto writer = Writer(std::string(c.length, 'x'));
        writer->SetSecondPerCharacter(c.secondsPerCharacter);
        finished = 0;
        writer->GetNode().SetActive(true);
        int frames = 0;
        while (finished == 0 && frames < 40) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, 20) << c.length << " characters: 20 frames of 0.1 s reach 2 s";
        EXPECT_TRUE(writer->IsFinish());
        EXPECT_TRUE(All(Alphas(), 255));
        for (int i = 0; i < 5; ++i) {
            Step();
        }
        EXPECT_EQ(finished, 1) << "a finished reveal raises nothing more";
        // Removes this case's text before the next one is built under the same canvas.
        Engine::DestroyNow(writer->Owner());
    }
}

TEST_F(TimelineTypeWriter, TheFractionSetsHowMuchShows)
{
    const auto writer = Writer("abcdefghij");
    writer->SetIsPlayInTimeLine(true);
    writer->GetNode().SetActive(true);
    Step();
    EXPECT_TRUE(All(Alphas(), 0)) << "at 0 every character is transparent";
    // Two more frames pass without a new fraction; a self-driven reveal would have begun to show
    // by now.
    Step();
    Step();
    EXPECT_TRUE(All(Alphas(), 0)) << "the clip alone moves a timeline reveal";

    writer->UpdateMeshByPercentage(0.5f);
    Step();
    const std::vector<int> half = Alphas();
    // Ten characters with four corners each.
    ASSERT_EQ(half.size(), 40u);
    EXPECT_EQ(half.front(), 255) << "the left half shows";
    EXPECT_EQ(half.back(), 0) << "the right end does not";
    EXPECT_EQ(finished, 0);

    writer->UpdateMeshByPercentage(1.0f);
    Step();
    EXPECT_TRUE(All(Alphas(), 255)) << "at 1 every character shows";
    EXPECT_EQ(finished, 1);
}

TEST_F(TimelineTypeWriter, TwoLinesRevealOneAfterTheOther)
{
    const auto writer = Writer("abcdef\nghijkl");
    writer->SetIsPlayInTimeLine(true);
    writer->GetNode().SetActive(true);
    Step();
    // Past half the summed width the first line is whole and the second has begun from its left end.
    writer->UpdateMeshByPercentage(0.7f);
    Step();
    const std::vector<int> alphas = Alphas();
    // The line break has a quad of its own: 6 + 1 + 6 = 13 characters. The second line therefore
    // starts at character 7, entry 28.
    ASSERT_EQ(alphas.size(), 13u * 4u);
    const std::vector<int> first(alphas.begin(), alphas.begin() + 6 * 4);
    EXPECT_TRUE(All(first, 255));
    // With lines of equal width, 0.7 of the sum is 1.4 widths: the whole first line and 0.4 of the
    // second.
    EXPECT_EQ(alphas[7 * 4], 255) << "the second line's first character shows";
    EXPECT_EQ(alphas.back(), 0) << "the second line's last character does not yet";
}

TEST_F(TimelineTypeWriter, AFinishedRevealStaysWholeAndRaisesNothing)
{
    const auto writer = Writer("abcdefghij");
    writer->SetIsPlayInTimeLine(true);
    writer->GetNode().SetActive(true);
    // Marking the reveal finished by hand makes the later fraction of 0.3 ineffective and, unlike
    // reaching 1, raises no event.
    writer->SetIsFinish(true);
    writer->UpdateMeshByPercentage(0.3f);
    Step();
    EXPECT_TRUE(All(Alphas(), 255));
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(writer->CurrentDistance(), 1.0f);

    // Enabled again with a new text, as a later chunk of a line is: the text shows whole at once.
    writer->SetEnabled(false);
    text->SetContent("klmnop");
    // The finished mark outlasts disabling, so enabling does not restart the reveal although the
    // writer is set to start then.
    writer->SetEnabled(true);
    Step();
    EXPECT_TRUE(All(Alphas(), 255));
    EXPECT_EQ(finished, 0);
}

TEST(TimelineTypeWriterLines, LineEndsAndBoundsFollowTheLinesFirstCharacters)
{
    // Three characters on two lines: the first two from x 0 to 20 and 10 to 30, the third from 5 to 8.
    std::vector<Engine::UiVertex> vertices(12);
    const float xs[] = {0, 20, 20, 0, 10, 30, 30, 10, 5, 8, 8, 5};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position.x = xs[i];
    }
    std::vector<Engine::TextLine> lines(2);
    lines[1].startCharIdx = 2;

    // A line ends one character before the next line's start, here 2 - 1 = 1. The last line ends
    // with the mesh, 12 / 4 - 1 = 2, and a negative line gives -1.
    EXPECT_EQ(TimeLineGradualTypeWriter::GetLineCharEndIndex(0, lines, vertices), 1);
    EXPECT_EQ(TimeLineGradualTypeWriter::GetLineCharEndIndex(1, lines, vertices), 2) << "the last line ends the mesh";
    EXPECT_EQ(TimeLineGradualTypeWriter::GetLineCharEndIndex(-1, lines, vertices), -1);

    using Range = std::pair<float, float>;
    // The first argument is a vertex index, the second the last character, included: 0 and 1 cover
    // vertices 0 to 7, hence 0 to 30. A start at the mesh's end, as in the last check, gives 0 and
    // 0.
    EXPECT_EQ(TimeLineGradualTypeWriter::FindLineMinMaxX(0, 1, vertices), (Range{0.0f, 30.0f}));
    EXPECT_EQ(TimeLineGradualTypeWriter::FindLineMinMaxX(8, 2, vertices), (Range{5.0f, 8.0f}));
    EXPECT_EQ(TimeLineGradualTypeWriter::FindLineMinMaxX(8, 9, vertices), (Range{5.0f, 8.0f})) << "stops at the mesh";
    EXPECT_EQ(TimeLineGradualTypeWriter::FindLineMinMaxX(12, 2, vertices), (Range{0.0f, 0.0f}));
}
