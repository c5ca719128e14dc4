/*
 * Checks ZipUtil in both directions, files out of packages and packages out of files. Functions
 * that write to disk return an error text, empty on success, while those that return bytes give
 * nullopt on failure. The unpacking tests build their packages with the fixture's bundle writer;
 * the packing tests mostly read back what ZipUtil itself packed. Expected log lines are announced
 * before the calls that cause them.
 */
#include "assets/encrypt_tool.h"
#include "assets/update/zip_util.h"
#include "update_fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using ZipUnpack = Testing::UpdateFixture;

TEST_F(ZipUnpack, WritesEntriesUnderTheTargetAndRefusesNamesThatLeaveIt)
{
    const std::filesystem::path target = User() / "out";
    // The leading slash of "/rooted.txt" is dropped, so the entry lands under the target and not
    // at the root of the disk.
    const std::string good = ZipBytes({{"a/b/c.txt", "deep"}, {"/rooted.txt", "slash dropped"}, {"top.txt", "top"}});
    EXPECT_EQ(Hearth::ZipUtil::UnZipFileByBytes(good, target), "");
    EXPECT_EQ(ReadFile(target / "a/b/c.txt"), "deep");
    EXPECT_EQ(ReadFile(target / "rooted.txt"), "slash dropped");
    EXPECT_EQ(ReadFile(target / "top.txt"), "top");

    Testing::LogWatch::Current().Expect("Unzip failed");
    // Three ways out of the target: a plain parent step, a path that goes down one folder and up
    // two, and a backslash used as separator. The target is User()/out, so each would end at
    // User()/up.txt.
    for (const char* name : {"../up.txt", "a/../../up.txt", "..\\up.txt"}) {
        // The harmless entry shares the package with the bad name to show that the refusal covers
        // the whole package, not one entry.
        const std::string hostile = ZipBytes({{"first.txt", "x"}, {name, "escaped"}});
        const std::string error = Hearth::ZipUtil::UnZipFileByBytes(hostile, target);
        EXPECT_TRUE(error.starts_with("(") && error.ends_with(")")) << name << ": " << error;
        EXPECT_FALSE(Exists(User() / "up.txt")) << name;
        EXPECT_FALSE(Exists(target / "first.txt")) << name << ": nothing of a hostile package is written";
    }
}

TEST_F(ZipUnpack, ReportsMissingAndBrokenPackagesAndLeavesNoTemporaryFile)
{
    Testing::LogWatch::Current().Expect("压缩文件");
    Testing::LogWatch::Current().Expect("Unzip failed");
    EXPECT_EQ(Hearth::ZipUtil::UnZipFile("", User()), "(ZipFilePath is Null)");
    EXPECT_EQ(Hearth::ZipUtil::UnZipFile(User() / "none.zip", User()),
              "(Not find the file:" + (User() / "none.zip").string() + ")");
    // Empty bytes have an error text of their own, without the parentheses the path errors carry.
    EXPECT_EQ(Hearth::ZipUtil::UnZipFileByBytes("", User()), "bytes为空");

    // An archive cut short: its central directory is gone.
    const std::string whole = ZipBytes({{"big.txt", std::string(100000, 'x')}});
    Engine::Files::WriteAtomic(User() / "cut.zip", whole.substr(0, whole.size() - 30));
    EXPECT_NE(Hearth::ZipUtil::UnZipFile(User() / "cut.zip", User() / "cut"), "");
    // Only the names are checked here: whatever the failed unpacking leaves in the folder, none of
    // it may be a .temp file.
    for (const auto& file : Engine::Files::List(User() / "cut")) {
        EXPECT_FALSE(file.string().ends_with(".temp")) << file;
    }

    // No target folder: a folder beside the package, named after it.
    Engine::Files::WriteAtomic(User() / "pack.zip", ZipBytes({{"x.txt", "beside"}}));
    EXPECT_EQ(Hearth::ZipUtil::UnZipFile(User() / "pack.zip", ""), "");
    EXPECT_EQ(ReadFile(User() / "pack/x.txt"), "beside");
}

} // namespace

namespace {

using ZipPack = Testing::UpdateFixture;

TEST_F(ZipPack, PackagesAFolderTreeLeavingOutEditorFilesAndReadsPackagesBack)
{
    const std::filesystem::path source = User() / "source";
    // Three of the five are left out: one by its .meta suffix, one by its name .DS_Store, and one
    // because it lies in a .svn folder. That leaves a/c.txt and b.txt.
    const std::vector<std::pair<std::string, std::string>> files = {{"b.txt", "bee"},
                                                                    {"a/c.txt", "sea"},
                                                                    {"a/c.txt.meta", "editor"},
                                                                    {".DS_Store", "finder"},
                                                                    {".svn/d.txt", "vcs"}};
    for (const auto& [name, bytes] : files) {
        Engine::Files::CreateFolders((source / name).parent_path());
        ASSERT_TRUE(Engine::Files::WriteAtomic(source / name, bytes));
    }

    ASSERT_EQ(Hearth::ZipUtil::ZipDir(source, User() / "tree.zip"), "");
    // The package's temporary file must be gone once packing has succeeded.
    EXPECT_FALSE(Exists(User() / "tree.zip.temp"));
    ASSERT_EQ(Hearth::ZipUtil::UnZipFile(User() / "tree.zip", User() / "tree"), "");
    std::vector<std::string> unpacked;
    for (auto walk = std::filesystem::recursive_directory_iterator(User() / "tree");
         walk != std::filesystem::recursive_directory_iterator(); ++walk) {
        if (walk->is_regular_file()) {
            // Relative names with forward slashes compare the same on every platform.
            unpacked.push_back(walk->path().lexically_relative(User() / "tree").generic_string());
        }
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(unpacked.begin(), unpacked.end());
    EXPECT_EQ(unpacked, (std::vector<std::string>{"a/c.txt", "b.txt"}));
    const auto package = Hearth::ZipUtil::LoadBytes(User() / "tree.zip");
    ASSERT_TRUE(package.has_value());
    // a/c.txt comes before b.txt, so "sea" is followed by "bee".
    EXPECT_EQ(Hearth::ZipUtil::UnZip(*package), "seabee") << "the entries one after the other, in entry order";

    // The last argument turns on the cipher, with the entry's name as the second input to Encrypt.
    // Unpacking does not undo it, so the file on disk still holds the ciphered bytes.
    ASSERT_EQ(Hearth::ZipUtil::ZipDir(source, User() / "ciphered.zip", true), "");
    ASSERT_EQ(Hearth::ZipUtil::UnZipFile(User() / "ciphered.zip", User() / "ciphered"), "");
    EXPECT_EQ(ReadFile(User() / "ciphered/b.txt"), Hearth::EncryptTool::Encrypt("bee", "b.txt"));

    ASSERT_EQ(Hearth::ZipUtil::Zip("one buffer", "only.txt", User() / "one.zip"), "");
    EXPECT_EQ(Hearth::ZipUtil::UnZip(*Hearth::ZipUtil::LoadBytes(User() / "one.zip")), "one buffer");
}

TEST_F(ZipPack, RefusesFilesOutsideTheFolderAndBytesThatHoldNoPackage)
{
    ASSERT_TRUE(Engine::Files::WriteAtomic(User() / "outside.txt", "x"));
    Engine::Files::CreateFolders(User() / "source");
    Testing::LogWatch::Current().Expect("Zip failed");
    // The listed file is not below the folder the entry names are relative to, so the call fails
    // and leaves no package.
    const std::string error =
        Hearth::ZipUtil::CreateZipFiles(User() / "source", {User() / "outside.txt"}, User() / "out.zip");
    EXPECT_TRUE(error.starts_with("(") && error.ends_with(")")) << error;
    EXPECT_FALSE(Exists(User() / "out.zip"));

    Testing::LogWatch::Current().Expect("Unzip failed");
    // nullopt marks the failure, which keeps it apart from a package whose content is empty.
    EXPECT_EQ(Hearth::ZipUtil::UnZip("no package"), std::nullopt);
    EXPECT_EQ(Hearth::ZipUtil::LoadBytes(User() / "none.bin"), std::nullopt);
}

} // namespace
