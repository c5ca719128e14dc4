/*
 * Packs a source tree, serves the result from the loopback server and lets the real update client
 * fetch and unpack it, so the writer and the client are checked against each other. The second
 * test feeds the writer a source it must refuse and checks that no output appears.
 */
#include "assets/update/packing/update_writer.h"
#include "update_fixture.h"

#include <sstream>

namespace {

using UpdatePacking = Testing::UpdateFixture;

TEST_F(UpdatePacking, PackedPackagesAndTheirListAreWhatTheClientFetchesAndUnpacks)
{
    const Testing::TempFolder source;
    const auto write = [&source](const std::string& name, const std::string& bytes) {
        Engine::Files::CreateFolders((source / name).parent_path());
        ASSERT_TRUE(Engine::Files::WriteAtomic(source / name, bytes));
    };
    // Each top folder becomes one package and drops out of the entry names:
    // tables/Data/Table/Hero.bytes goes into tables.zip and is unpacked as Data/Table/Hero.bytes.
    write("tables/Data/Table/Hero.bytes", "heroes");
    write("bundles/AssetBundles/ui.abpak", "bundle");
    write("bundles/AssetBundles/BundleTable.json", "[]");
    Hearth::HotUpdate::UpdatePackOptions options;
    options.sourceFolder = source.Path();
    options.outputFolder = folder / "published";
    // Above the fixture's packaged resource version 5, and written to the record as res_version
    // once the update ends.
    options.version = 9;
    options.cdnPath = server.Url("/cdn");
    std::ostringstream errors;
    ASSERT_TRUE(Hearth::HotUpdate::PackUpdate(options, errors)) << errors.str();

    for (const char* name : {"tables.zip", "bundles.zip"}) {
        server.Put(std::string("/cdn/") + name, ReadFile(options.outputFolder / name));
    }
    const std::string list = ReadFile(options.outputFolder / "list.json");
    // The list is captured by value because the server is stopped in TearDown, after this test's
    // locals are gone.
    server.SetList("/list", [list](const std::string&) -> std::optional<std::string> { return list; });
    Driver().Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(ReadFile(UpdateFolder() / "Data/Table/Hero.bytes"), "heroes");
    EXPECT_EQ(ReadFile(UpdateFolder() / "AssetBundles/ui.abpak"), "bundle");
    EXPECT_EQ(ReadFile(User() / "record.txt"), R"({"all_remove_res":"1","app_version":"100","res_version":"9"})");
}

TEST_F(UpdatePacking, ALinkInTheSourceWritesNothing)
{
    const Testing::TempFolder source;
    Engine::Files::CreateFolders(source / "tables");
    std::filesystem::create_symlink("/etc/hostname", source / "tables" / "hostname");
    Hearth::HotUpdate::UpdatePackOptions options;
    options.sourceFolder = source.Path();
    options.outputFolder = folder / "published";
    std::ostringstream errors;
    EXPECT_FALSE(Hearth::HotUpdate::PackUpdate(options, errors));
    EXPECT_NE(errors.str().find("links are not packed"), std::string::npos);
    // Not even the output folder may be left behind by a refused source.
    EXPECT_FALSE(Exists(options.outputFolder));
}

} // namespace
