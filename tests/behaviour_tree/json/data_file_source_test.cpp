/*
 * Checks that a written resource path reads back unchanged through the tree data source, and that
 * a path without a file gives an empty optional and a warning.
 */
#include "behaviour_tree/json/bt_json_convert.h"
#include "support/game_folders.h"

#include <gtest/gtest.h>

TEST(TreeDataFileSource, ReadsPackagedTreeFilesThroughTheDataFileReader)
{
    Testing::GameFolders folders;
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
    folders.WriteResource("Data/AI/1.json", R"({"NodeType": "RootNode"})");
    const auto source = QuillBehaviorTree::DataFileSource();
    EXPECT_EQ(source("Data/AI/1.json"), R"({"NodeType": "RootNode"})");
    EXPECT_EQ(source("Data/AI/2.json"), std::nullopt);
}
