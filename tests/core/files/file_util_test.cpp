/*
 * Runs the file helpers on real files in a temporary folder made for each test and reads the
 * results back through ReadAllText. The helpers report failure by returning false or an empty
 * optional instead of throwing, and they log it, so each provoked failure is announced to the log
 * watch first.
 */
#include "core/files/file_util.h"
#include "engine/base/files.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(FileUtil, ReadsWritesAndAppendsCreatingFolders)
{
    const Testing::TempFolder folder;
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "missing.txt"), std::nullopt);

    EXPECT_TRUE(Hearth::FileUtil::WriteAllText(folder / "a/b/version.json", "{\"res_version\":3}"));
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "a/b/version.json"), "{\"res_version\":3}");
    // The new text is shorter than the old one, so any remainder of the old content would show in
    // the next check.
    EXPECT_TRUE(Hearth::FileUtil::WriteAllText(folder / "a/b/version.json", "短"));
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "a/b/version.json"), "短");

    // The first call creates the folders and the file, the second appends. Each line brings its
    // own line break, so the file ends with one.
    EXPECT_TRUE(Hearth::FileUtil::WriteTxtLine(folder / "new/dir/unzip.txt", "first"));
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "new/dir/unzip.txt"), "first\n");
    EXPECT_TRUE(Hearth::FileUtil::WriteTxtLine(folder / "new/dir/unzip.txt", "second"));
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "new/dir/unzip.txt"), "first\nsecond\n");
}

TEST(FileUtil, FailuresAreLoggedAndReported)
{
    const Testing::TempFolder folder;
    // "plain" is a file, so no folder of that name can be made for "plain/inside.txt" and both
    // writers must fail.
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "plain", "x"));
    auto& log = Testing::LogWatch::Current();
    log.Expect("WriteAllText Exception");
    EXPECT_FALSE(Hearth::FileUtil::WriteAllText(folder / "plain/inside.txt", "y"));
    log.Expect("WriteTxtLine Exception");
    EXPECT_FALSE(Hearth::FileUtil::WriteTxtLine(folder / "plain/inside.txt", "y"));
    log.Expect("ReadAllText Exception");
    // Reading a folder gives the same empty result as a missing file, but it is logged as an
    // error.
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder.Path()), std::nullopt);
    EXPECT_EQ(log.Count("ReadAllText Exception"), 1);
}

TEST(FileUtil, CopyDirectoryCopiesFilesThenSubFolders)
{
    const Testing::TempFolder folder;
    ASSERT_TRUE(Hearth::FileUtil::WriteAllText(folder / "from/one.txt", "1"));
    ASSERT_TRUE(Hearth::FileUtil::WriteAllText(folder / "from/sub/two.txt", "2"));
    ASSERT_TRUE(Hearth::FileUtil::WriteAllText(folder / "from/sub/deeper/three.txt", "3"));
    // The target already holds a file of the same name, so the copy has to overwrite it and work
    // inside an existing folder. "sub" and "deeper" are not there yet and must be created on the
    // way down.
    ASSERT_TRUE(Hearth::FileUtil::WriteAllText(folder / "to/one.txt", "old"));

    EXPECT_TRUE(GUtility::CopyDirectory(folder / "from", folder / "to"));
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "to/one.txt"), "1");
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "to/sub/two.txt"), "2");
    EXPECT_EQ(Hearth::FileUtil::ReadAllText(folder / "to/sub/deeper/three.txt"), "3");
}

} // namespace
