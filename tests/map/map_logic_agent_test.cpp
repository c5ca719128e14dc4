/*
 * Loads sets of map behaviour trees from JSON, runs them through the agent and writes them back.
 * Loading by id asks a replaceable file source, which the fixture points at an in-memory map while
 * noting each path requested; loading from text takes the JSON directly. The agent is handed a
 * loaded set and steps its trees on DoUpdate, which the tests observe by counting log lines.
 * Saving is checked by loading the written text again.
 */
#include "behaviour_tree/json/tree_test_support.h"
#include "core/files/file_util.h"
#include "map/map_logic_agent.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

/// A tree whose root logs `message` at each run.
std::string LoggingTree(const std::string& message)
{
    // The message goes into the JSON unescaped, so it must hold no quotes or backslashes.
    return R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[{"NodeType":"LogAction","logMessage":{"Name":"",)"
           R"("Type":"String_Variable","Value":")" +
           message + R"("}}]},"TreeVariables":[]})";
}

// The tree is inserted as raw JSON, which lets a test pass one without a root. Des follows from
// the id: 5 gives "tree 5".
std::string Record(int id, const std::string& tree, bool enabled = false)
{
    return R"({"Id":)" + std::to_string(id) + R"(,"GroupId":3,"IsEnable":)" + (enabled ? "true" : "false") +
           R"(,"Des":"tree )" + std::to_string(id) + R"(","BehaviourTree":)" + tree + "}";
}

class MapEventFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The JSON names its nodes by type, so the types have to be registered before a set is
        // loaded.
        Testing::EnsureTreeTypesRegistered();
        // A path is noted even when nothing is found, so the tests can tell a failed read from no
        // read. An absent file is nullopt, which differs from an empty one.
        MapRoomLogicEventData::SetFileSource([this](std::string_view path) -> std::optional<std::string> {
            reads.emplace_back(path);
            const auto found = files.find(std::string(path));
            return found != files.end() ? std::optional<std::string>(found->second) : std::nullopt;
        });
    }

    // The source captures this fixture, so it must be removed before the fixture is gone.
    void TearDown() override { MapRoomLogicEventData::SetFileSource(nullptr); }

    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

} // namespace

TEST_F(MapEventFiles, AnIdBelowOneIsAnEmptySetAndAMissingOrMalformedFileIsNone)
{
    // Ids below one yield a non-null empty set without asking the source; null is kept for a set
    // that could not be loaded.
    for (const int id : {0, -4}) {
        const auto empty = MapRoomLogicEventData::LoadData(id);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->MapBehaviourTrees().empty());
    }
    EXPECT_TRUE(reads.empty());

    EXPECT_EQ(MapRoomLogicEventData::LoadData(12), nullptr);
    EXPECT_EQ(reads, (std::vector<std::string>{"Data/MapEvent/map_event_12.json"}));

    // The rows go from text that does not parse to a wrong root, a wrong field type and a single
    // bad tree, which is enough to refuse the whole set. Each row has its own log text, so a count
    // of 1 is not raised by earlier rows.
    const struct {
        const char* text;
        const char* log;
    } malformed[] = {
        {R"({"id": 12, )", "不是有效的JSON"},
        {"[1, 2]", "不是JSON对象"},
        {R"({"id": 12, "_MapBehaviourTrees": 5})", "不是数组"},
        {R"({"_MapBehaviourTrees": [{"Id": 1, "BehaviourTree": {"RootNode": {"NodeType": "SequenceNode"}}}]})",
         "has no \"RootNode\" of type RootNode"},
    };

    for (const auto& c : malformed) {
        files["Data/MapEvent/map_event_12.json"] = c.text;
        Testing::LogWatch::Current().Expect(c.log);
        EXPECT_EQ(MapRoomLogicEventData::LoadData(12), nullptr) << c.text;
        EXPECT_EQ(Testing::LogWatch::Current().Count(c.log), 1) << c.text;
    }
}

TEST_F(MapEventFiles, TheAgentRunsEveryTreeEachStepAndFindsTheFirstOfAnId)
{
    // Two records share id 5 and therefore also Des, so IsEnable tells which one the lookup
    // returned: false means the first.
    files["Data/MapEvent/map_event_7.json"] =
        R"({"id":7,"Des":"two trees","_MapBehaviourTrees":[)" + Record(5, LoggingTree("first five")) + "," +
        Record(5, LoggingTree("second five"), true) + "," + Record(6, R"({"TreeVariables":[]})") + "]}";
    const auto data = MapRoomLogicEventData::LoadData(7);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 7);
    EXPECT_EQ(data->Des, "two trees");
    ASSERT_EQ(data->MapBehaviourTrees().size(), 3u);
    EXPECT_EQ(data->MapBehaviourTrees()[0]->GroupId, 3);

    MapLogicAgent agent;
    agent.InitData(data);
    ASSERT_NE(agent.GetMapBehaviourTree(5), nullptr);
    EXPECT_EQ(agent.GetMapBehaviourTree(5)->Des, "tree 5");
    EXPECT_FALSE(agent.GetMapBehaviourTree(5)->IsEnable);
    EXPECT_EQ(agent.GetMapBehaviourTree(8), nullptr);

    // Two steps and two lines per message show that a tree which has finished runs again on the
    // next step.
    agent.DoUpdate(0.05f);
    agent.DoUpdate(0.05f);
    // Disabled or not, both run; the record without a tree runs nothing.
    EXPECT_EQ(Testing::LogWatch::Current().Count("first five", Engine::LogChannel::Info), 2);
    EXPECT_EQ(Testing::LogWatch::Current().Count("second five", Engine::LogChannel::Info), 2);
}

TEST(MapLogicAgent, EventPointsReadZeroUntilSet)
{
    MapLogicAgent agent;
    EXPECT_EQ(agent.GetMapEventPoint(7), 0);
    agent.SetMapEventPoint(7, 3);
    EXPECT_EQ(agent.GetMapEventPoint(7), 3);
    agent.SetMapEventPoint(7, -9);
    EXPECT_EQ(agent.GetMapEventPoint(7), -9);
    EXPECT_EQ(agent.GetMapEventPoint(8), 0);
    // No InitData was called, so this steps an agent that has no set.
    agent.DoUpdate(0.05f);
}

TEST_F(MapEventFiles, SavingWritesIdThenDesThenTheTreesAndReadsBack)
{
    // The keys are out of order and one is unknown, so the order and content of the written text
    // must come from the writer.
    const std::string source =
        R"({"_MapBehaviourTrees":[)" + Record(4, LoggingTree("saved")) + R"(],"Des":"saved set","id":31,"extra":1})";
    const auto data = MapRoomLogicEventData::LoadData(std::string_view(source), "set");
    ASSERT_NE(data, nullptr);
    const std::string written = data->ToJson();
    const auto idAt = written.find("\"id\"");
    const auto desAt = written.find("\"Des\"");
    const auto treesAt = written.find("\"_MapBehaviourTrees\"");
    ASSERT_NE(idAt, std::string::npos);
    // A missing key gives npos, the largest value, so a missing "Des" fails the next comparison.
    // The search is case-sensitive, so "Id" in a record is not taken for "id".
    EXPECT_LT(idAt, desAt);
    EXPECT_LT(desAt, treesAt);
    EXPECT_EQ(written.find("extra"), std::string::npos);

    const auto again = MapRoomLogicEventData::LoadData(std::string_view(written), "written");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->id, 31);
    ASSERT_EQ(again->MapBehaviourTrees().size(), 1u);
    EXPECT_EQ(again->MapBehaviourTrees()[0]->Id, 4);
    EXPECT_EQ(again->MapBehaviourTrees()[0]->Des, "tree 4");
}

TEST_F(MapEventFiles, SavesToAFileThatReadsBackAndReportsAFailedWrite)
{
    // The text starts with a UTF-8 byte order mark, which the loader has to accept.
    const std::string source = "\xEF\xBB\xBF"
                               R"({"id":2,"Des":"saved","_MapBehaviourTrees":[)" +
                               Record(4, LoggingTree("saved")) + "]}";
    const auto data = MapRoomLogicEventData::LoadData(std::string_view(source), "set");
    ASSERT_NE(data, nullptr);
    Testing::TempFolder folder;
    const auto path = folder.Path() / "map_event_2.json";
    ASSERT_TRUE(data->SaveToFile(path));
    // The fixture's source stands in for the disk, so the written file is copied into its map
    // before loading by id.
    files["Data/MapEvent/map_event_2.json"] = *Hearth::FileUtil::ReadAllText(path);
    const auto again = MapRoomLogicEventData::LoadData(2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Des, "saved");
    ASSERT_EQ(again->MapBehaviourTrees().size(), 1u);

    Testing::LogWatch::Current().Expect("行为树保存失败");
    Testing::LogWatch::Current().Expect("WriteAllText Exception");
    // The path is the folder itself, so the write fails; SaveToFile reports that by returning
    // false.
    EXPECT_FALSE(data->SaveToFile(folder.Path()));
}
