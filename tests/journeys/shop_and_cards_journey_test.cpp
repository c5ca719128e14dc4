#include "data/player/user_player.h"
#include "journeys/journey.h"

#include <string>
#include <vector>

namespace {

using Testing::Journey;

/// The shown texts that read `label`, each as the node that carries it.
std::vector<Engine::Handle<Engine::Node>> NodesReading(std::string_view label)
{
    std::vector<Engine::Handle<Engine::Node>> nodes;
    for (const auto& text : Testing::ShownTexts()) {
        if (text->Content() == label) {
            nodes.push_back(text->GetNode().Self());
        }
    }
    return nodes;
}

/// What the sibling `sibling` of the shown text reading `label` says: the count beside a good's name, the level
/// beside a hero's. Empty when the label is not shown once.
std::string SiblingText(std::string_view label, std::string_view sibling)
{
    const auto nodes = NodesReading(label);
    if (nodes.size() != 1) {
        ADD_FAILURE() << label << " is shown " << nodes.size() << " times";
        return "";
    }
    const Engine::Handle<Engine::Node> other = nodes.front()->Parent()->Find(sibling);
    if (!other) {
        ADD_FAILURE() << label << " has no " << sibling << " beside it";
        return "";
    }
    return other->GetComponent<Engine::Text>()->Content();
}

/// The town's shop and hero cards, as a player opens them: what each shows is what the client holds about the
/// player, and each closes again.
class ShopAndCardsJourney : public Journey {};

TEST_F(ShopAndCardsJourney, TheTownOpensTheShopAndTheHeroCards)
{
    ASSERT_TRUE(EnterTown());

    ASSERT_TRUE(Tap("Shop"));
    // The offline profile has no shop open, and no shop messages exist to buy with.
    ASSERT_TRUE(WaitFor([] { return FindText("The shop is not open yet").has_value(); }, "the shop"));
    EXPECT_TRUE(FindText("Nothing is for sale yet").has_value());
    const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
    ASSERT_NE(player, nullptr);

    const struct {
        const char* name;
        int count;
    } goods[] = {{"Gold", player->GoldCount()},
                 {"Diamonds", player->Diamond()},
                 {"Energy", player->Energy()},
                 // The offline server keeps no items.
                 {"Experience potion", 0},
                 {"Awakening stone", 0}};

    for (const auto& good : goods) {
        EXPECT_EQ(SiblingText(good.name, "Count"), "Owned: " + std::to_string(good.count)) << good.name;
    }
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(WaitFor([] { return !FindText("The shop is not open yet").has_value(); }, "the shop closing"));

    ASSERT_TRUE(Tap("Cards"));
    ASSERT_TRUE(WaitFor([] { return FindText("My heroes").has_value(); }, "the hero cards"));
    // The offline server's heroes are every hero of the table, at level 1 with one star.
    for (const char* hero : {"Knight", "Mage", "Ranger", "Cleric"}) {
        EXPECT_EQ(SiblingText(hero, "Level"), "Level 1") << hero;
        EXPECT_EQ(SiblingText(hero, "Star"), "★") << hero;
    }
    EXPECT_FALSE(FindText("No heroes yet").has_value());
    ASSERT_TRUE(Tap("Close"));
    ASSERT_TRUE(WaitFor([] { return !FindText("My heroes").has_value(); }, "the hero cards closing"));
    EXPECT_TRUE(FindText("Battle").has_value()) << "back in the town";
}

} // namespace
