/*
 * Follows a data file name through the places it may be read from: the update folder first, then a
 * bundle by its key, then the packaged Resources. The fixture puts Hero.bytes in a bundle and
 * Monster.bytes in Resources, and the tests add update copies as they need them. Answers about
 * whether a path exists are cached, so a file written after a lookup is seen only once
 * FilePath::Clear has run. The last test reads the asset catalogue itself along the same way.
 */
#include "asset_fixture.h"
#include "assets/encrypt_tool.h"
#include "core/settings/setting_manager.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

class DataFileReader : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        PutAssets({{1, "Misc", "Placeholder", ".txt"}});
        WriteTables(PackagedBundles(), {{"data.abpak", {}}},
                    {{"Assets/Res/Data/Table/Hero.bytes", "Data/Table/Hero.bytes", "data.abpak"}});
        WriteZip(PackagedBundles() / "data.abpak", {{"Data/Table/Hero.bytes", "packaged hero"}});
        // Monster.bytes is listed in no bundle table, so a load that finds it has gone past the
        // bundles.
        Write(content / "Resources" / "Data" / "Table" / "Monster.bytes", "resource monster");
        Assets().Init();
    }

    std::filesystem::path UpdateData() const { return writable / "http_res" / "Data"; }
};

TEST_F(DataFileReader, AnEncipheredUpdateCopyWinsAndANewFileShowsAfterClear)
{
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件：", Engine::LogChannel::Warning);
    Hearth::GameSetting::encrypt = true;
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), "packaged hero");

    Write(UpdateData() / "Table" / "Hero.bytes", Hearth::EncryptTool::Encrypt("update hero", ""));
    // The first load cached that no update copy exists, so the file just written stays unseen
    // until the cache is cleared.
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), "packaged hero");
    FilePath::Clear();
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), "update hero");

    Hearth::GameSetting::encrypt = false;
    // With the setting off, the same update copy comes back as stored, still enciphered.
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), Hearth::EncryptTool::Encrypt("update hero", ""));
    Write(UpdateData() / "Table" / "Empty.bytes", "");
    FilePath::Clear();
    // An empty file counts as found: the result is an empty string, not nullopt.
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Empty.bytes"), "");
}

TEST_F(DataFileReader, FallsBackToTheBundleKeyThenThePackagedResource)
{
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件：", Engine::LogChannel::Warning);
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), "packaged hero");
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Monster.bytes"), "resource monster");
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Missing.bytes"), std::nullopt);
    EXPECT_EQ(Assets().LoadFileData(""), std::nullopt);
    // Four loads give three warnings, one for each named file that has no update copy; the empty
    // name adds none.
    EXPECT_EQ(Testing::LogWatch::Current().Count("热更目录下没有这个文件：", Engine::LogChannel::Warning), 3);
}

TEST_F(DataFileReader, AFileCachedPresentButGoneCountsAsAbsent)
{
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件：", Engine::LogChannel::Warning);
    Write(UpdateData() / "Table" / "Hero.bytes", "update hero");
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), "update hero");
    std::filesystem::remove(UpdateData() / "Table" / "Hero.bytes");
    // The removal went past the cache, which still answers true. The load therefore has to cope
    // with a failed read and go on to the bundle.
    EXPECT_TRUE(FilePath::Exists(UpdateData() / "Table" / "Hero.bytes"));
    EXPECT_EQ(Assets().LoadFileData("Data/Table/Hero.bytes"), "packaged hero");
}

TEST_F(DataFileReader, TheExistenceCacheIsKeyedByTheWholePath)
{
    // Paths that a 32-bit hash could merge must still get answers of their own.
    Write(writable / "a" / "one.txt", "1");
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(FilePath::Exists(writable / "a" / ("none" + std::to_string(i) + ".txt")));
    }
    EXPECT_TRUE(FilePath::Exists(writable / "a" / "one.txt"));
    // The same file spelled with a "." segment must be found too.
    EXPECT_TRUE(FilePath::Exists(writable / "a" / "." / "one.txt"));
}

TEST_F(DataFileReader, NamesThatLeaveTheDataFolderReadNothing)
{
    // Placed one level above http_res. From there "Data/../../secret.bytes" goes into Data, back
    // out and up once more, so it would reach this very file if it were followed.
    Write(writable / "secret.bytes", "secret");
    Testing::LogWatch::Current().Expect("Refused data file name");
    for (const char* name :
         {"Data/../../secret.bytes", "../secret.bytes", "/etc/passwd", "Data/Table/../../../x", "Data/", "Data//"}) {
        EXPECT_EQ(Assets().LoadFileData(name), std::nullopt) << name;
    }
    // Six names, six refusals: each one is logged, including "Data/" and "Data//", which name no
    // file.
    EXPECT_EQ(Testing::LogWatch::Current().Count("Refused data file name"), 6);
}

} // namespace

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

using TableReading = AssetFixture;

TEST_F(TableReading, TheCatalogueTableIsReadThroughTheDataFileReader)
{
    Testing::LogWatch::Current().Expect("热更目录下没有这个文件：", Engine::LogChannel::Warning);
    PutAssets({{3, "Misc", "Packaged", ".txt"}});
    // Copied out, because the next PutAssets call puts its own table under the same key.
    const std::vector<std::uint8_t> packaged = files.at(CSVHelper::Combine("Assets.bytes"));
    PutAssets({{4, "Misc", "Updated", ".txt"}});
    const std::vector<std::uint8_t> updated = files.at(CSVHelper::Combine("Assets.bytes"));
    // Takes away the in-memory tables, so the catalogue has to come from the files written below.
    CSVHelper::SetByteSource(nullptr);
    Write(content / "Resources" / "Data" / "Table" / "Assets.bytes", std::string(packaged.begin(), packaged.end()));
    WriteTables(PackagedBundles(), {}, {});

    Assets().Init();
    EXPECT_NE(AssetInfo::GetAssetInfo(3), nullptr);

    Write(writable / "http_res" / "Data" / "Table" / "Assets.bytes", std::string(updated.begin(), updated.end()));
    // The old state is held in three places: the cached path answers, the parsed table and the
    // asset infos built from it. They are renewed in that order, since each step reads from the
    // one before.
    FilePath::Clear();
    CSVAssets::UnLoad(true);
    AssetInfo::Load(true);
    EXPECT_NE(AssetInfo::GetAssetInfo(4), nullptr);
}

} // namespace
