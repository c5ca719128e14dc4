/*
 * Runs play and stop sound nodes from small JSON trees and compares the calls they make with
 * expected text. The fixture installs a sink whose callbacks each append a line to mCalls, and Run
 * wraps a node's JSON in a root, ticks the tree once and hands back that node's result. The sink
 * is set globally, so SetUp and TearDown must stay paired.
 */
#include "behaviour_tree/json/bt_json_convert.h"
#include "behaviour_tree/json/sound_nodes.h"
#include "support/log_watch.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QuillBehaviorTree;

namespace {

class SoundNodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTreeTypesRegistered();
        TreeSoundSink sink;
        // Tags each callback with its slot name, so a request sent to the wrong slot shows as a
        // wrong prefix. std::to_string writes floats with six decimals, hence 1.000000 in the
        // expected texts.
        const auto record = [this](const char* call) {
            return [this, call](const TreeSoundRequest& r) {
                mCalls.push_back(std::string(call) + " " + std::to_string(r.id) + " loop " + std::to_string(r.loop) +
                                 " force " + std::to_string(r.force) + " in " + std::to_string(r.fadeInTime) + " out " +
                                 std::to_string(r.fadeOutTime) + " vol " + std::to_string(r.volume));
            };
        };
        sink.playBgm = record("bgm");
        sink.playSe = record("se");
        sink.playLoopSe = record("loopse");
        sink.stopBgm = [this](float fade) { mCalls.push_back("stopbgm " + std::to_string(fade)); };
        sink.stopAllSe = [this](float fade) { mCalls.push_back("stopse " + std::to_string(fade)); };
        SetTreeSoundSink(sink);
    }

    // The callbacks capture this, so they must be replaced before the fixture is destroyed.
    void TearDown() override { SetTreeSoundSink({}); }

    ActionResult Run(const std::string& node)
    {
        auto tree =
            BTJsonConvert::Deserialize(R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[)" + node + "]}}", "s.json");
        tree->InitData();
        tree->RunNode(0.0f, {});
        return tree->RootNode->ChildNodes().front()->ExcuteResult();
    }

    std::vector<std::string> mCalls;
};

TEST_F(SoundNodesTest, RequestsGoToTheRightCall)
{
    struct Case {
        const char* node;
        const char* call;
    };

    // Fields left out of the JSON show the nodes' defaults: id 6 names neither soundType nor
    // playType and still arrives as a plain se call.
    const Case cases[] = {
        {R"({"NodeType":"QBTAPlaySound","id":12,"soundType":1,"playType":0})",
         "bgm 12 loop 0 force 1 in 1.000000 out 3.000000 vol 1.000000"},
        {R"({"NodeType":"QBTAPlaySound","id":5,"soundType":0,"playType":1})",
         "loopse 5 loop 1 force 0 in 0.000000 out 1.000000 vol 1.000000"},
        {R"({"NodeType":"QBTAPlaySound","id":6})", "se 6 loop 0 force 0 in 0.000000 out 1.000000 vol 1.000000"},
        {R"({"NodeType":"QBTAStopSound","soundType":1})", "stopbgm 1.000000"},
        {R"({"NodeType":"QBTAStopSound"})", "stopse 1.000000"},
    };
    for (const Case& c : cases) {
        // One fixture serves all rows, and the whole vector is compared, so earlier calls must go
        // first.
        mCalls.clear();
        EXPECT_EQ(Run(c.node), ActionResult::Success) << c.node;
        EXPECT_EQ(mCalls, std::vector<std::string>{c.call}) << c.node;
    }
}

TEST_F(SoundNodesTest, AnUnknownSoundTypeIsLoggedAndFails)
{
    Testing::LogWatch::Current().Expect("QBTAPlaySound has no sound type 7");
    EXPECT_EQ(Run(R"({"NodeType":"QBTAPlaySound","soundType":7})"), ActionResult::Failure);
    EXPECT_TRUE(mCalls.empty());
}

} // namespace
