/*
 * Runs the bundle packer over small source folders and checks its result through the asset manager
 * rather than by looking into the archives. Each top folder of the source becomes one bundle,
 * while JSON files beside them carry dependencies, keys and resident bundles. The second test
 * feeds in dependency lists that cannot be satisfied and expects a message and no output folder.
 */
#include "asset_fixture.h"
#include "assets/asset_bundle_table.h"

#include <sstream>

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

using BundlePacker = AssetFixture;

TEST_F(BundlePacker, PacksFoldersIntoBundlesTheClientReads)
{
    const auto source = writable / "source";
    Write(source / "ui" / "UI" / "Login.prefab", R"({"name": "Login"})");
    Write(source / "ui" / "UI" / "Logo.png", "png bytes");
    Write(source / "common" / "Common" / "Font.txt", "font");
    Write(source / "town" / "Town.scene", R"({"nodes": []})");
    Write(source / "Dependencies.json", R"({"ui.abpak": ["common.abpak"]})");
    // The key 20001 must match the catalogue row put in below, since the prefab is loaded by that
    // id.
    Write(source / "BundleKeys.json", R"({"20001": "Assets/Res/UI/Login.prefab"})");
    Write(source / "ResidentBundles.json", R"(["common"])");
    std::ostringstream errors;
    ASSERT_TRUE(PackBundles(source, PackagedBundles(), errors)) << errors.str();
    // Added after packing, so this archive does not come from the source folder.
    WriteZip(PackagedBundles() / "40001.abpak", {{"fixed.txt", "fixed"}});

    PutAssets({{20001, "UI", "Login", ".prefab"}});
    Assets().Init();
    EXPECT_EQ(Bundles().GetAllDependencies("ui.abpak"), (std::vector<std::string>{"common.abpak"}));
    // After Init the resident bundle comes first, then 40001.abpak; ui.abpak and town.abpak are
    // not open yet.
    EXPECT_EQ(Bundles().OpenBundleNames(), (std::vector<std::string>{"common.abpak", "40001.abpak"}));
    const auto login = Assets().LoadAsset<PrefabAsset>(20001);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Name(), "Login");
    // The bytes are no real picture, so this shows that the asset is found, not that it can be
    // decoded.
    EXPECT_NE(Assets().LoadAsset<ImageAsset>("UI/Logo", ".png"), nullptr);
    EXPECT_EQ(AssetBundleTable::Instance().GetBundleTableInfo("Town")->abn, "town.abpak");
}

TEST_F(BundlePacker, RefusesUnknownAndCircularDependenciesAndWritesNothing)
{
    const struct {
        const char* dependencies;
        const char* message;
    } cases[] = {
        {R"({"a.abpak": ["nowhere.abpak"]})", "which is no bundle"},
        {R"({"a.abpak": ["b.abpak"], "b.abpak": ["a.abpak"]})", "need each other"},
    };

    for (const auto& c : cases) {
        const auto source = writable / "source";
        // Each case starts from an empty source, so nothing of the case before it takes part.
        std::filesystem::remove_all(source);
        Write(source / "a" / "x.txt", "x");
        Write(source / "b" / "y.txt", "y");
        Write(source / "Dependencies.json", c.dependencies);
        std::ostringstream errors;
        const auto output = writable / "out";
        EXPECT_FALSE(PackBundles(source, output, errors)) << c.dependencies;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        // The output folder is shared by the cases, so this holds only if neither of them creates
        // it.
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

} // namespace
