/*
 * Checks where the engine looks for its content and keeps its user data, and the registry of texts
 * built into the program. Both are reached through static functions and hold state for the whole
 * process, so tests must put back what they change: the folder overrides are cleared again and the
 * registry is emptied before and after use.
 */
#include "engine/platform/builtin_resources.h"
#include "engine/platform/folders.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using Testing::ScopedVariable;

TEST(Folders, TheWritableFolderFollowsTheBaseDirectoryRules)
{
    // A fixed home makes the fallback path predictable on each machine.
    ScopedVariable home("HOME", "/home/player");

    // An absolute XDG_DATA_HOME is used as it is. Unset, empty and relative values all fall back
    // to .local/share under the home folder.
    const struct {
        const char* dataHome;
        const char* folder;
    } cases[] = {
        {"/data/xdg", "/data/xdg/skyvault"},
        {nullptr, "/home/player/.local/share/skyvault"},
        {"", "/home/player/.local/share/skyvault"},
        {"relative/dir", "/home/player/.local/share/skyvault"},
    };

    for (const auto& c : cases) {
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Engine::Folders::DefaultWritable(), std::filesystem::path(c.folder))
            << (c.dataHome != nullptr ? c.dataHome : "unset");
        // With no override configured, this is the default, worked out afresh for each value of
        // the variable.
        EXPECT_EQ(Engine::Folders::Writable(), std::filesystem::path(c.folder));
    }
}

TEST(Folders, OptionsOverrideTheDefaultsAndTheWritableFolderIsMadeOnDemand)
{
    Testing::TempFolder folder;
    Engine::Folders::Configure(folder / "content", folder / "user" / "data");
    EXPECT_EQ(Engine::Folders::Content(), folder / "content");
    EXPECT_EQ(Engine::Folders::Writable(), folder / "user" / "data");
    // Neither "user" nor "data" exists yet, so both levels have to be created.
    EXPECT_TRUE(Engine::Folders::EnsureWritable());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "user" / "data"));

    // Passing no value removes an override. Without this the later tests would still point into
    // the temporary folder.
    Engine::Folders::Configure(std::nullopt, std::nullopt);
    EXPECT_EQ(Engine::Folders::Content(), Engine::Folders::DefaultContent());
    EXPECT_EQ(Engine::Folders::Content().filename(), "sample");
}

TEST(BuiltinResources, AnEmptyTextIsNotAMissingOne)
{
    Engine::BuiltinResources::Clear();
    Engine::BuiltinResources::Register("setup", "<Root/>");
    Engine::BuiltinResources::Register("blank", "");
    EXPECT_EQ(Engine::BuiltinResources::Find("setup"), "<Root/>");
    EXPECT_EQ(Engine::BuiltinResources::Find("blank"), "");
    // Names are case sensitive, and an unknown one gives no value, which differs from the empty
    // text found for "blank".
    EXPECT_EQ(Engine::BuiltinResources::Find("Setup"), std::nullopt);
    Engine::BuiltinResources::Register("setup", "<Other/>");
    EXPECT_EQ(Engine::BuiltinResources::Find("setup"), "<Other/>");
    Engine::BuiltinResources::Clear();
    EXPECT_EQ(Engine::BuiltinResources::Find("setup"), std::nullopt);
}

} // namespace
