// The sample module's data managers, as the client reaches them: the guide's conditions ask the module through the
// data bridge, and the module answers from what the server sent it and what the client holds about the player.

#include "assets/hotfix/data_mgr.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "behaviour_tree/xml/xml_bt_node.h"
#include "data/player/user_player.h"
#include "journeys/journey.h"
#include "net/offline/local_net.h"
#include "protocol/Hero.pb.h"
#include "protocol/Item.pb.h"
#include "protocol/message_id.h"

#include <memory>
#include <string>

namespace {

using Protocol::MessageId;

constexpr std::int64_t kGrantedHero = 9001;

/// The real game on the packed sample, in the town; the test plays the offline server's part to push changes.
class SampleDataManagers : public Testing::Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        ASSERT_TRUE(EnterTown());
    }

    void Push(MessageId id, std::shared_ptr<google::protobuf::Message> message)
    {
        LocalNet::Instance().ReciveMessage(static_cast<std::int32_t>(id), 0, std::move(message));
        application.Frame();
    }

    void PushHero(std::int32_t level, std::int32_t star)
    {
        auto update = std::make_shared<Proto::S2CUpdateHero>();
        Proto::Hero& hero = *update->add_heros();
        hero.set_herouniqueid(kGrantedHero);
        hero.set_heroid(102);
        (*hero.mutable_commonattrs())[22] = level;
        (*hero.mutable_commonattrs())[23] = star;
        Push(MessageId::GameHeroUpdate, update);
    }

    void PushItem(std::int32_t itemId, std::int32_t count)
    {
        auto update = std::make_shared<Proto::S2CItemUpdate>();
        Proto::Item& item = *update->add_items();
        item.set_itemid(itemId);
        item.set_num(count);
        Push(MessageId::GameItemUpdate, update);
    }

    static ActionResult Run(const std::string& xml)
    {
        const auto node = std::dynamic_pointer_cast<BTNode>(LoadXmlTree("<tree>" + xml + "</tree>", "case"));
        if (node == nullptr) {
            ADD_FAILURE() << "no node in " << xml;
            return ActionResult::None;
        }
        return node->RunNode(0.0f, 0, nullptr);
    }
};

TEST_F(SampleDataManagers, AGuideConditionCountsTheCurrenciesAndItemsThePlayerHolds)
{
    // A currency is the player's attribute, as the server's attribute update sets it; an item comes from the item
    // pushes, and a count of 0 takes it away.
    UserPlayer::MyUserPlayer()->UpdateAttribute({{UserPlayer::Gold, 250}});
    PushItem(201, 3);
    PushItem(202, 5);
    PushItem(202, 0);

    // Comparison 2 is equality, 3 at least, 1 below.
    const struct {
        const char* xml;
        ActionResult result;
    } cases[] = {
        {R"(<node type="GCNCheckItem" ItemId="1" comparisonType="2" value="250"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckItem" ItemId="1" comparisonType="1" value="250"/>)", ActionResult::Failure},
        {R"(<node type="GCNCheckItem" ItemId="201" comparisonType="3" value="3"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckItem" ItemId="201" comparisonType="3" value="4"/>)", ActionResult::Failure},
        {R"(<node type="GCNCheckItem" ItemId="202" comparisonType="2" value="0"/>)", ActionResult::Success},
        // Diamonds are an attribute the offline profile does not have.
        {R"(<node type="GCNCheckItem" ItemId="2" comparisonType="2" value="0"/>)", ActionResult::Success},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(Run(c.xml)), static_cast<int>(c.result)) << c.xml;
    }
    EXPECT_EQ(DataMgr::Instance().GetItemCount(201), 3);
}

TEST_F(SampleDataManagers, HeroLevelsAndStarsFollowTheServersHeroPushes)
{
    EXPECT_EQ(DataMgr::Instance().GetHeroLevel(kGrantedHero), 0) << "a hero the player does not have";
    PushHero(12, 3);
    EXPECT_EQ(DataMgr::Instance().GetHeroLevel(kGrantedHero), 12);
    EXPECT_EQ(DataMgr::Instance().GetHeroStar(kGrantedHero), 3);
    PushHero(13, 4);
    EXPECT_EQ(DataMgr::Instance().GetHeroLevel(kGrantedHero), 13);
    EXPECT_EQ(DataMgr::Instance().GetHeroStar(kGrantedHero), 4);

    auto removal = std::make_shared<Proto::S2CDeleteHero>();
    removal->add_herouniqueids(kGrantedHero);
    Push(MessageId::GameHeroDelete, removal);
    EXPECT_EQ(DataMgr::Instance().GetHeroLevel(kGrantedHero), 0);
    EXPECT_EQ(DataMgr::Instance().GetHeroStar(kGrantedHero), 0);
}

} // namespace
