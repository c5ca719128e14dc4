/*
 * Checks the two lookups that turn an id into a place on disk: the asset catalogue, filled from
 * the `Assets` table, and the bundle table, read from BundleTable.json. Both are process-wide and
 * keep what they have loaded, so the tests change the source first and then force a load or clear
 * the path cache. Entries that point outside their folder have to be treated as missing.
 */
#include "asset_fixture.h"
#include "assets/asset_bundle_table.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

using AssetCatalogue = AssetFixture;

TEST_F(AssetCatalogue, RowsGiveTheirPaths)
{
    PutAssets(
        {{1001, "Model_Hero", "H1001", ".x"}, {1002, "", "Solo", ".png"}, {1003, "A_B_C", "Name_Kept", ".prefab"}});
    AssetInfo::Load(false);

    const struct {
        int id;
        const char *folder, *resources, *asset;
    } cases[] = {
        {1001, "Model/Hero", "Model/Hero/H1001", "Assets/Res/Model/Hero/H1001.x"},
        {1002, "", "/Solo", "Assets/Res//Solo.png"},
        {1003, "A/B/C", "A/B/C/Name_Kept", "Assets/Res/A/B/C/Name_Kept.prefab"},
    };

    for (const auto& c : cases) {
        const auto info = AssetInfo::GetAssetInfo(c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->folderPath(), c.folder);
        EXPECT_EQ(info->resourcesPath(), c.resources);
        EXPECT_EQ(info->assetPath(), c.asset);
    }
    EXPECT_EQ(AssetInfo::GetAssetInfo(1001)->ToString(), "id=1001, assetPath=Assets/Res/Model/Hero/H1001.x");
    EXPECT_EQ(AssetInfo::GetAssetInfos_Suffix(".png").size(), 1u);
}

TEST_F(AssetCatalogue, AFilledCatalogueStaysUntilAForcedLoad)
{
    PutAssets({{7, "A", "First", ".txt"}});
    AssetInfo::Load(false);
    PutAssets({{7, "B", "Second", ".txt"}, {8, "B", "Other", ".txt"}});
    // Drops the table's rows but not the catalogue built from them, so the plain load that follows
    // still answers "First".
    CSVAssets::UnLoad(true);
    AssetInfo::Load(false);
    EXPECT_EQ(AssetInfo::GetAssetInfo(7)->assetName(), "First");
    AssetInfo::Load(true);
    EXPECT_EQ(AssetInfo::GetAssetInfo(7)->assetName(), "Second");
    EXPECT_NE(AssetInfo::GetAssetInfo(8), nullptr);

    Testing::LogWatch::Current().Expect("找不到资源ID = 9");
    EXPECT_EQ(AssetInfo::GetAssetInfo(9), nullptr);
}

TEST_F(AssetCatalogue, FoldersAndNamesThatLeaveTheContentAreMissing)
{
    Testing::LogWatch::Current().Expect("leaves the content folder");
    Testing::LogWatch::Current().Expect("找不到资源ID");
    // A folder climbs out once its "_" are read as "/" (".._x" is "../x"); a leading "_" stays inside.
    PutAssets({{1, "Model", "Fine", ".x"},
               {2, "..", "Up", ".x"},
               {3, "Model", "../Up", ".x"},
               {4, "Model", "/abs", ".x"},
               {5, ".._.._etc", "Up", ".x"},
               {6, "Model_.._..", "Up", ".x"},
               {7, "_Model", "Inside", ".x"},
               {8, "Model_Hero", "Kept", ".x"}});
    AssetInfo::Load(false);
    EXPECT_NE(AssetInfo::GetAssetInfo(1), nullptr);
    EXPECT_NE(AssetInfo::GetAssetInfo(7), nullptr);
    EXPECT_NE(AssetInfo::GetAssetInfo(8), nullptr);
    for (int id : {2, 3, 4, 5, 6}) {
        EXPECT_EQ(AssetInfo::GetAssetInfo(id), nullptr) << id;
    }
    // One message for each refused row, 2 to 6. In row 6, "Model_.._.." goes one folder down and
    // two up.
    EXPECT_EQ(Testing::LogWatch::Current().Count("leaves the content folder"), 5);
}

TEST_F(AssetCatalogue, TheBundleTableReadsKeysAsTextAndKeepsTheFirst)
{
    Testing::LogWatch::Current().Expect("=====has the same key!!!==40001");
    Testing::LogWatch::Current().Expect("names a bundle outside the bundle folder");
    // The file begins with a UTF-8 byte order mark, which the reader has to skip. The number 40001
    // and the text "40001" are the same key, and the first row wins.
    Write(PackagedBundles() / "BundleTable.json", "\xEF\xBB\xBF"
                                                  R"([{"id": 40001, "path": "a.prefab", "abn": "one.abpak"},
              {"id": "40001", "path": "b.prefab", "abn": "two.abpak"},
              {"id": "Scene1", "path": "Scene1.scene", "abn": "scene.abpak"},
              {"id": "bad1", "path": "x", "abn": "../evil.abpak"},
              {"id": "bad2", "path": "x", "abn": "/abs.abpak"},
              {"id": "bad3", "path": "x", "abn": "sub/inner.abpak"}])");
    auto& table = AssetBundleTable::Instance();
    ASSERT_TRUE(table.Init());
    EXPECT_EQ(table.GetAssetNameByID("40001"), "a.prefab");
    EXPECT_EQ(table.GetBundleTableInfo("Scene1")->abn, "scene.abpak");
    EXPECT_EQ(table.GetAssetNameWithoutExtensionByID("Scene1"), "Scene1");
    for (const char* key : {"bad1", "bad2", "bad3", "unknown"}) {
        EXPECT_EQ(table.GetBundleTableInfo(key), nullptr) << key;
    }
    EXPECT_EQ(Testing::LogWatch::Current().Count("names a bundle outside the bundle folder"), 3);
}

// A table that cannot be found throws, while one that is found but empty or malformed makes Init
// return false.
TEST_F(AssetCatalogue, ABundleTableThatDoesNotReadIsRefused)
{
    auto& table = AssetBundleTable::Instance();
    EXPECT_THROW(table.Init(), std::runtime_error);

    Write(PackagedBundles() / "BundleTable.json", "");
    // The file exists by now, but the earlier miss is remembered until FilePath::Clear, so Init
    // still throws.
    EXPECT_THROW(table.Init(), std::runtime_error);
    FilePath::Clear();
    EXPECT_FALSE(table.Init());
    EXPECT_FALSE(table.IsInit());

    Testing::LogWatch::Current().Expect("InItBundleTable datas is null, path == BundleTable.json");
    Write(PackagedBundles() / "BundleTable.json", "{not json");
    FilePath::Clear();
    EXPECT_FALSE(table.Init());

    // The packaged table is still malformed, so success shows that the update folder is looked in
    // first.
    Write(UpdateBundles() / "BundleTable.json", R"([{"id": 1, "path": "p", "abn": "u.abpak"}])");
    FilePath::Clear();
    EXPECT_TRUE(table.Init());
    EXPECT_EQ(table.GetBundleTableInfo("1")->abn, "u.abpak");
}

} // namespace
