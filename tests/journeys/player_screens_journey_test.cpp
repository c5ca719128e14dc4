#include "assets/hotfix/hotfix_mgr.h"
#include "engine/base/files.h"
#include "engine/platform/window.h"
#include "journeys/journey.h"
#include "net/offline/local_net.h"
#include "protocol/Hero.pb.h"
#include "protocol/message_id.h"
#include "support/log_watch.h"

#include <cstdint>
#include <memory>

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

/// The town's profile and party screens, as a player opens them; `picture` runs at each screen to show.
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

        // Heroes shows the party and closes again: nothing holds the player to a choice.
        ASSERT_TRUE(Tap("Heroes"));
        ASSERT_TRUE(WaitFor([] { return FindText("My heroes").has_value(); }, "the party"));
        for (const char* hero : {"Knight", "Mage", "Ranger", "Cleric"}) {
            EXPECT_TRUE(FindText(hero).has_value()) << hero;
        }
        EXPECT_FALSE(FindText("Choose a companion").has_value());
        picture("party");
        ASSERT_TRUE(Tap("Close"));
        ASSERT_TRUE(WaitFor([] { return !FindText("My heroes").has_value(); }, "the party closing"));
        EXPECT_TRUE(FindText("Heroes").has_value()) << "back in the town";
    }

    /// Opens the companion row as a guide step or another screen offers it, with the four heroes, and picks the card
    /// at `index`; the row closes with the choice.
    void ChooseCompanion(int index)
    {
        ASSERT_TRUE(UIManager::Instance().CreateAndShowUI(eUIType::UI_NewCustomer));
        const UIHandler::Ptr row = UIManager::Instance().GetUI(eUIType::UI_NewCustomer);
        ASSERT_NE(row, nullptr);
        row->SetUIData({Engine::Value("AddNewCustomerList"),
                        Engine::Value(Engine::ValueList{Engine::Value(101), Engine::Value(102), Engine::Value(103),
                                                        Engine::Value(104)})});
        ASSERT_TRUE(WaitFor([] { return FindText("Choose a companion").has_value(); }, "the companion row"));
        std::optional<glm::vec2> card;
        const std::string name = "Player_" + std::to_string(index);
        ASSERT_TRUE(WaitFor([&] { return (card = FindButton(name)).has_value(); }, "the cards"));
        // A hand reaches the card a frame after the eye saw it, by when the row that has just opened is sorted.
        ASSERT_TRUE(application.Frame());
        ASSERT_TRUE((card = FindButton(name)).has_value());
        ASSERT_TRUE(TapAt(*card));
        ASSERT_TRUE(WaitFor([] { return !FindText("Choose a companion").has_value(); }, "the row closing"));
        EXPECT_EQ(Testing::LogWatch::Current().Count("ui已经被关闭了", Engine::LogChannel::Warning), 0)
            << "one tap chooses once and closes the row once";
    }

    /// The unique id of the party's hero `heroId` as the module's hero data holds it; 0 when he is not there.
    static std::int64_t PartyMember(std::int32_t heroId)
    {
        HotfixMgr& module = HotfixMgr::Instance();
        const Engine::Value data = module.CallStatciMethod("HFDataMgr", "get_Instance", 0, nullptr);
        const Engine::Value heroes = module.CallMethod("HFDataMgr", "get_HeroData", 0, data, nullptr);
        const Engine::Value party = module.CallMethod("HeroDataMgr", "Heroes", 0, heroes, nullptr);
        for (const Engine::Value& member : party.List() != nullptr ? *party.List() : Engine::ValueList{}) {
            const Engine::ValueMap* hero = member.Map();
            const Engine::Value* id = hero != nullptr ? hero->Find("heroId") : nullptr;
            const Engine::Value* uniqueId = hero != nullptr ? hero->Find("uniqueId") : nullptr;
            if (id != nullptr && uniqueId != nullptr && id->TryGet<std::int32_t>() == heroId) {
                const auto small = uniqueId->TryGet<std::int32_t>();
                return small ? *small : uniqueId->TryGet<std::int64_t>().value_or(0);
            }
        }
        return 0;
    }
};

TEST_F(PlayerScreensJourney, TheTownOpensTheProfileAndTheParty)
{
    Walk([](const std::string&) {});
}

// A companion already in the party is no new hero; once the server has taken him from the party, choosing him
// brings him as new.
TEST_F(PlayerScreensJourney, AChosenCompanionIsAnnouncedAsNewOnlyWhenNotInTheParty)
{
    ASSERT_TRUE(EnterTown());
    const std::int64_t knight = PartyMember(101);
    ASSERT_NE(knight, 0) << "the offline party holds every hero of the table";

    ChooseCompanion(0);
    for (int frame = 0; frame < 30; ++frame) {
        application.Frame();
    }
    EXPECT_FALSE(FindText("New heroes").has_value()) << "the knight is in the party already";

    auto gone = std::make_shared<Proto::S2CDeleteHero>();
    gone->add_herouniqueids(knight);
    LocalNet::Instance().ReciveMessage(static_cast<std::int32_t>(Protocol::MessageId::GameHeroDelete), 0, gone);
    application.Frame();
    ASSERT_EQ(PartyMember(101), 0);

    ChooseCompanion(0);
    ASSERT_TRUE(WaitFor([] { return FindText("New heroes").has_value(); }, "the new hero"));
    EXPECT_TRUE(FindText("Knight").has_value());
    EXPECT_FALSE(FindText("+0").has_value()) << "a hero just met shows no experience gain";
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
