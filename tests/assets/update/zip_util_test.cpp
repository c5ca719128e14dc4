#include "assets/update/zip_util.h"
#include "update_fixture.h"

namespace {

using ZipUnpack = Testing::UpdateFixture;

TEST_F(ZipUnpack, WritesEntriesUnderTheTargetAndRefusesNamesThatLeaveIt)
{
    const std::filesystem::path target = User() / "out";
    const std::string good = ZipBytes({{"a/b/c.txt", "deep"}, {"/rooted.txt", "slash dropped"}, {"top.txt", "top"}});
    EXPECT_EQ(Hearth::ZipUtil::UnZipFileByBytes(good, target), "");
    EXPECT_EQ(ReadFile(target / "a/b/c.txt"), "deep");
    EXPECT_EQ(ReadFile(target / "rooted.txt"), "slash dropped");
    EXPECT_EQ(ReadFile(target / "top.txt"), "top");

    Testing::LogWatch::Current().Expect("Unzip failed");
    for (const char* name : {"../up.txt", "a/../../up.txt", "..\\up.txt"}) {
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
    EXPECT_EQ(Hearth::ZipUtil::UnZipFileByBytes("", User()), "bytes为空");

    // An archive cut short: its central directory is gone.
    const std::string whole = ZipBytes({{"big.txt", std::string(100000, 'x')}});
    Engine::Files::WriteAtomic(User() / "cut.zip", whole.substr(0, whole.size() - 30));
    EXPECT_NE(Hearth::ZipUtil::UnZipFile(User() / "cut.zip", User() / "cut"), "");
    for (const auto& file : Engine::Files::List(User() / "cut")) {
        EXPECT_FALSE(file.string().ends_with(".temp")) << file;
    }

    // No target folder: a folder beside the package, named after it.
    Engine::Files::WriteAtomic(User() / "pack.zip", ZipBytes({{"x.txt", "beside"}}));
    EXPECT_EQ(Hearth::ZipUtil::UnZipFile(User() / "pack.zip", ""), "");
    EXPECT_EQ(ReadFile(User() / "pack/x.txt"), "beside");
}

} // namespace
