/*
 * Exercises the store that keeps named ints, floats and texts in a JSON file. Values change in
 * memory first and reach the disk with Save, so the tests open a second store on the same path to
 * see what was really written. Much of the rest is about not losing the player's data: a damaged
 * file is moved aside, an unreadable one is left alone and a failed save can be repeated. The
 * expected log messages are announced before the step that causes them.
 */
#include "engine/base/files.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::PreferenceStore;

TEST(PreferenceStore, ValuesSurviveASaveAndANewStore)
{
    Testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    const float infinity = std::numeric_limits<float>::infinity();
    {
        // The inner scope ends this store before the next one opens, so the values below can come
        // only from the file.
        PreferenceStore store(file);
        store.SetInt("SoundSetting", 5);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("SEVolume", 0.1f);
        store.SetFloat("negativeZero", -0.0f);
        // JSON has no number for infinity or NaN, so these two check that the store still brings
        // them back.
        store.SetFloat("infinite", -infinity);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetText("username", "玩家 \"one\"\n");
        store.SetText("empty", "");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.Int("SoundSetting"), 5);
    EXPECT_EQ(store.Int("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.Int("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.Float("SEVolume"), 0.1f);
    // Minus zero compares equal to plain zero, so the sign bit is checked instead. The default of
    // 1 is positive, so a lost value would fail here too.
    EXPECT_TRUE(std::signbit(store.Float("negativeZero", 1.0f)));
    EXPECT_EQ(store.Float("infinite"), -infinity);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store.Float("nan")));
    EXPECT_EQ(store.Text("username"), "玩家 \"one\"\n");
    EXPECT_TRUE(store.Has("empty"));
    // An empty text is a stored value, so the fallback is not used.
    EXPECT_EQ(store.Text("empty", "fallback"), "");
}

TEST(PreferenceStore, AReadOfAnotherTypeGivesTheDefault)
{
    Testing::TempFolder folder;
    PreferenceStore store(folder / "preferences.json");
    store.SetInt("a", 7);
    store.SetFloat("b", 2.5f);
    store.SetText("c", "12");
    // Nothing is converted: the int 7 is not read as a float, 2.5 is not cut down to an int and
    // the text "12" is not parsed.
    EXPECT_EQ(store.Float("a", -1.0f), -1.0f);
    EXPECT_EQ(store.Text("a", "none"), "none");
    EXPECT_EQ(store.Int("b", -1), -1);
    EXPECT_EQ(store.Int("c", -1), -1);
    EXPECT_EQ(store.Int("missing", 3), 3);
    EXPECT_TRUE(store.Has("a") && store.Has("b") && store.Has("c"));
    EXPECT_FALSE(store.Has("missing"));

    // Setting another type replaces the value and its type.
    store.SetFloat("a", 0.5f);
    EXPECT_EQ(store.Int("a", -1), -1);
    EXPECT_EQ(store.Float("a"), 0.5f);
}

TEST(PreferenceStore, DeletionsAreSavedToo)
{
    Testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        PreferenceStore store(file);
        store.SetInt("kept", 1);
        store.SetInt("dropped", 2);
        ASSERT_TRUE(store.Save());
        store.Delete("dropped");
        // Deleting a name that does not exist is harmless, and the save after it still succeeds.
        store.Delete("never there");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.Has("kept"));
        EXPECT_FALSE(store.Has("dropped"));
        // The emptied store has to be saved like any other change, or the next store would still
        // find "kept".
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_FALSE(PreferenceStore(file).Has("kept"));
}

TEST(PreferenceStore, NothingIsWrittenBeforeASave)
{
    Testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    PreferenceStore store(file);
    store.SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(PreferenceStore, ADamagedFileIsSetAsideAndNeverOverwritten)
{
    // One wrong entry makes the whole file count as damaged. 2147483648 is one more than the
    // largest 32-bit int and -2147483649 one less than the smallest, so neither may be cut to fit.
    // An empty file is damaged as well, unlike a missing one, which simply gives an empty store.
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"not JSON", "{\"int\": {\"a\": 1"},
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"a section that is not an object", "{\"int\": 3}"},
        {"a text where an int belongs", "{\"int\": {\"a\": \"1\"}}"},
        {"an int beyond 32 bits", "{\"int\": {\"a\": 2147483648}}"},
        {"an int below 32 bits", "{\"int\": {\"a\": -2147483649}}"},
        {"a fraction where an int belongs", "{\"int\": {\"a\": 1.5}}"},
        {"a number where a text belongs", "{\"text\": {\"a\": 1}}"},
        {"a word where a float belongs", "{\"float\": {\"a\": \"loud\"}}"},
        {"one key with two types", "{\"int\": {\"a\": 1}, \"text\": {\"a\": \"x\"}}"},
    };

    for (const auto& c : cases) {
        // Each case gets a new folder. In a shared one, the second damaged file would be set aside
        // under a numbered name.
        Testing::TempFolder folder;
        const auto file = folder / "preferences.json";
        const auto aside = folder / "preferences.json.damaged";
        ASSERT_TRUE(Engine::Files::WriteAtomic(file, c.content));
        Testing::LogWatch::Current().Expect("preferences.json is damaged");

        PreferenceStore store(file);
        EXPECT_FALSE(store.Has("a")) << c.name;
        // The message names the path the file was moved to, so that its content can be found
        // again.
        EXPECT_EQ(Testing::LogWatch::Current().Count(aside.string()), 1) << c.name;
        // The file is moved, not copied, which leaves the path free for the next save.
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save()) << c.name;
        // The save made a new file and left the damaged content unchanged, byte for byte.
        EXPECT_EQ(Engine::Files::Read(aside), c.content) << c.name;
        EXPECT_EQ(PreferenceStore(file).Int("fresh"), 1) << c.name;
    }
}

TEST(PreferenceStore, ASecondDamagedFileDoesNotReplaceTheFirst)
{
    Testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    Testing::LogWatch::Current().Expect("preferences.json is damaged");
    // Opening a store is what moves a damaged file aside.
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "first"));
    // The braces matter: with parentheses this statement would declare a variable called file
    // instead of opening a store.
    PreferenceStore{file}; // NOLINT(bugprone-unused-raii)
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "second"));
    PreferenceStore{file}; // NOLINT(bugprone-unused-raii)
    EXPECT_EQ(Engine::Files::Read(folder / "preferences.json.damaged"), "first");
    // The name with .damaged is taken by then, so the second file gets a number and both contents
    // survive.
    EXPECT_EQ(Engine::Files::Read(folder / "preferences.json.damaged.2"), "second");
}

TEST(PreferenceStore, AFailedSaveKeepsTheValuesAndTriesAgain)
{
    Testing::TempFolder folder;
    // A file where the store's folder should be makes the save fail until it goes.
    const auto blocker = folder / "user";
    ASSERT_TRUE(Engine::Files::WriteAtomic(blocker, "not a folder"));
    Testing::LogWatch::Current().Expect("Cannot save the preferences");
    PreferenceStore store(blocker / "preferences.json");
    store.SetText("name", "kept");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.Text("name"), "kept");

    std::filesystem::remove(blocker);
    // Nothing was set since the failed save, so the store must still know that it has something to
    // write.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(blocker / "preferences.json").Text("name"), "kept");
}

TEST(PreferenceStore, AFileThatCannotBeReadIsNotWrittenOver)
{
    Testing::TempFolder folder;
    const auto file = folder / "preferences.json";
    // A folder at the file's path exists but cannot be read as a file. The inner folder shows
    // afterwards that nothing was cleared away.
    std::filesystem::create_directories(file / "inside");
    Testing::LogWatch::Current().Expect("Cannot read the preference file");
    Testing::LogWatch::Current().Expect("Preferences are not saved");
    PreferenceStore store(file);
    store.SetInt("a", 1);
    // Both saves fail, since writing could destroy content the store never saw, but the reason is
    // logged just once.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Testing::LogWatch::Current().Count("Preferences are not saved"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
}

TEST(PreferenceStore, TheSharedStoreLivesInTheWritableFolder)
{
    Testing::TempFolder folder;
    Engine::Folders::Configure(std::nullopt, folder / "user");
    // The shared store keeps the path it was opened with, so it must be dropped after the folders
    // change for the next use to open in the new place.
    PreferenceStore::ResetShared();
    PreferenceStore::Shared().SetInt("PlayerSetting", 3);
    EXPECT_TRUE(PreferenceStore::Shared().Save());
    // Dropping the store once more makes the next read come from the file, not from memory.
    PreferenceStore::ResetShared();
    EXPECT_EQ(PreferenceStore::Shared().Int("PlayerSetting"), 3);
    EXPECT_EQ(PreferenceStore::Shared().File(), folder / "user" / "preferences.json");
    // Leaves no shared store and no folder override behind that still point into the temporary
    // folder.
    PreferenceStore::ResetShared();
    Engine::Folders::Configure(std::nullopt, std::nullopt);
}

} // namespace
