#include "engine/canvas/text.h"
#include "journeys/journey.h"
#include "journeys/online_journey.h"
#include "support/log_watch.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Testing::Journey;
using Testing::OnlineWorld;
using Testing::StandInServer;

constexpr std::string_view kGateInfo = "Goblins hold the gate of the ruins. Drive them out.";
constexpr std::string_view kHallInfo = "Deep in the ruins the stone golem has woken.";
constexpr std::string_view kNoComment = "You have not commented on this chapter yet.";
constexpr int kBoardScreen = 10014;

/// The first shown text that passes `matches`, or none.
Engine::Handle<Engine::Text> ShownText(const std::function<bool(const std::string&)>& matches)
{
    for (const auto& text : Testing::ShownTexts()) {
        if (matches(text->Content())) {
            return text;
        }
    }
    return {};
}

/// The label of the first like button on the board ("Like 12" or "Liked 13"), or none.
std::optional<std::string> FirstLikeLabel()
{
    const auto text = ShownText(
        [](const std::string& content) { return content.starts_with("Like ") || content.starts_with("Liked "); });
    return text ? std::optional<std::string>(text->Content()) : std::nullopt;
}

int CountOf(const std::string& likeLabel)
{
    return std::stoi(likeLabel.substr(likeLabel.find(' ') + 1));
}

/// The content of the board's text bound under `tag`.
std::string BoundText(const UIHandler& board, const std::string& tag)
{
    const Engine::Handle<Engine::Node> node = board.GetBindObject(tag);
    const auto text = node ? node->GetComponent<Engine::Text>() : Engine::Handle<Engine::Text>();
    return text ? text->Content() : std::string();
}

std::size_t Characters(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

int ShownLikeButtons()
{
    int count = 0;
    for (const auto& text : Testing::ShownTexts()) {
        count += text->Content().starts_with("Like ") || text->Content().starts_with("Liked ") ? 1 : 0;
    }
    return count;
}

class ChapterJourney : public Journey {
protected:
    /// Taps the board's own Close: the chapter's lies under the board.
    bool CloseTheBoard()
    {
        const UIHandler::Ptr board = UIManager::Instance().GetUI(static_cast<eUIType>(kBoardScreen));
        if (board == nullptr || !board->GetUIObject()) {
            ADD_FAILURE() << "no board to close";
            return false;
        }
        for (const auto& text : board->GetUIObject()->GetComponentsInChildren<Engine::Text>()) {
            if (text->Content() == "Close") {
                return TapAt(Testing::CentreOf(*text->GetNode().GetComponent<Engine::RectTransform>()));
            }
        }
        ADD_FAILURE() << "the board has no Close";
        return false;
    }

    /// From the town, the chapter screen by its button, showing the sample's one chapter.
    bool OpenTheChapter()
    {
        return Tap("Chapters") && WaitFor([] { return FindText("Border Ruins").has_value(); }, "the chapter screen");
    }

    /// From the chapter screen, its comment board.
    bool OpenTheBoard()
    {
        return Tap("Comments") && WaitFor([] { return FindText("Chapter comments").has_value(); }, "the board");
    }
};

// The town's chapter button opens the chapter with its stages in order of play, the first one marked with its
// description; a tap marks another, and Enter enters the marked stage through the offline server. The stage list
// stays the town's other way in.
TEST_F(ChapterJourney, TheChapterScreenListsItsStagesAndEntersTheMarkedOne)
{
    ASSERT_TRUE(EnterTown());
    EXPECT_TRUE(FindText("Battle").has_value()) << "the stage list's button stays";
    ASSERT_TRUE(OpenTheChapter());
    EXPECT_TRUE(FindText("Chapter 1 of 1").has_value());
    for (const char* stage : {"Ruin Gate", "Hall of the Guardian", "Camp", "The Elder's Trial", "Golem's Den"}) {
        EXPECT_TRUE(FindText(stage).has_value()) << stage;
    }
    EXPECT_TRUE(FindText(kGateInfo).has_value()) << "the first stage is marked";
    EXPECT_FALSE(FindText("<").has_value()) << "one chapter: no way to another";

    ASSERT_TRUE(Tap("Hall of the Guardian"));
    ASSERT_TRUE(WaitFor([] { return FindText(kHallInfo).has_value(); }, "the marked stage's description", 1.0f));
    EXPECT_FALSE(FindText(kGateInfo).has_value());
    ASSERT_TRUE(Tap("Enter"));
    EXPECT_EQ(Testing::LogWatch::Current().Count("【发送消息 - 进入关卡】 stageId = 2", Engine::LogChannel::Info), 1);
    EXPECT_TRUE(WaitForState(Hearth::StateDefine::STATE_STAGE, 60.0f));
}

// The chapter's board, offline: no comment of the player's own, three of the newest and three of the most liked of
// the offline server's made-up ones, no writing (that server keeps nothing). A like counts one up on the button and
// a second tap takes it back; the board closes back to the chapter.
TEST_F(ChapterJourney, TheOfflineBoardShowsCommentsThatThePlayerLikes)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(OpenTheChapter());
    ASSERT_TRUE(OpenTheBoard());
    EXPECT_TRUE(FindText(kNoComment).has_value());
    EXPECT_TRUE(FindText("Newest").has_value());
    EXPECT_TRUE(FindText("Most liked").has_value());
    EXPECT_EQ(ShownLikeButtons(), 6);
    EXPECT_FALSE(FindText("Post").has_value()) << "nothing to write to offline";

    // The most liked come first, and a long comment shows its first whole sentences, marked as cut, in its two lines.
    const UIHandler::Ptr board = UIManager::Instance().GetUI(static_cast<eUIType>(kBoardScreen));
    ASSERT_NE(board, nullptr);
    int fewest = std::numeric_limits<int>::max();
    for (const std::string row : {"hot1", "hot2", "hot3"}) {
        const int likes = CountOf(BoundText(*board, row + "Likes"));
        EXPECT_LE(likes, fewest) << row;
        fewest = likes;
    }
    for (const std::string row : {"new1", "new2", "new3", "hot1", "hot2", "hot3"}) {
        const std::string text = BoundText(*board, row + "Text");
        EXPECT_LE(Characters(text), 44U) << text;
        EXPECT_TRUE(text.ends_with("！") || text.ends_with("！…")) << text;
    }

    const std::optional<std::string> before = FirstLikeLabel();
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(before->starts_with("Like "));
    const int likes = CountOf(*before);
    ASSERT_TRUE(Tap(*before));
    ASSERT_TRUE(WaitFor([&] { return FindText("Liked " + std::to_string(likes + 1)).has_value(); }, "the like", 1.0f));
    ASSERT_TRUE(Tap("Liked " + std::to_string(likes + 1)));
    EXPECT_TRUE(WaitFor([&] { return FindText(*before).has_value(); }, "the like taken back", 1.0f));

    ASSERT_TRUE(CloseTheBoard());
    EXPECT_TRUE(WaitFor([] { return !FindText("Chapter comments").has_value(); }, "the board to close", 2.0f));
    EXPECT_TRUE(FindText("Border Ruins").has_value()) << "back on the chapter";
}

// Online the board is the game server's: a stranger's comment shows as written, its marks as plain text; the player
// likes it, rates the chapter, writes a comment and posts it, and the server's stored copy shows as the player's own.
TEST_F(ChapterJourney, OnlineThePlayerLikesAndPostsOnTheServersBoard)
{
    OnlineWorld online;
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));
    ASSERT_TRUE(OpenTheChapter());
    ASSERT_TRUE(OpenTheBoard());
    EXPECT_EQ(online.server.Count(20604), 1);
    EXPECT_TRUE(FindText(kNoComment).has_value());
    for (const char* written : {StandInServer::kStrangerName, StandInServer::kStrangerComment}) {
        const auto text = ShownText([written](const std::string& content) { return content == written; });
        ASSERT_TRUE(text) << written;
        EXPECT_FALSE(text->RichText()) << "a stranger's marks are not obeyed: " << written;
    }

    ASSERT_TRUE(Tap("Like 7"));
    EXPECT_TRUE(
        WaitFor([] { return FindText("Liked 8").has_value() && !FindText("Like 7").has_value(); }, "the like", 1.0f))
        << "the same comment is liked on both lists";
    EXPECT_TRUE(WaitForServer([&] { return online.server.Count(20606) == 1; }, "the like request", 5.0f));

    ASSERT_TRUE(Tap("★★★★★"));
    ASSERT_TRUE(Tap("★☆☆☆☆"));
    ASSERT_TRUE(Tap("★★☆☆☆"));
    ASSERT_TRUE(Tap("Write your comment"));
    ASSERT_TRUE(Type("Short, but the golem is fun."));
    ASSERT_TRUE(Tap("Post"));
    ASSERT_TRUE(WaitFor([] { return FindText("Short, but the golem is fun.").has_value() && !FindText(kNoComment); },
                        "the player's comment as stored", 10.0f));
    int rated = 0;
    for (const auto& text : Testing::ShownTexts()) {
        rated += text->Content() == "★★★☆☆" ? 1 : 0;
    }
    EXPECT_EQ(rated, 2) << "the rating on its button and beside the player's comment";
    EXPECT_EQ(online.server.Count(20605), 1);
    application.Stop();
}

} // namespace
