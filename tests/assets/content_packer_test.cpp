/*
 * Packs a small game source together with a folder of generated art and checks that packing again
 * into the same output is exact and careful. A second pack must give what a pack into an empty
 * folder gives, must leave unchanged files untouched, and must delete just what an earlier pack
 * wrote. The tests share one source builder; Snapshot turns an output folder into a map of names
 * and contents so that two folders can be compared in one step.
 */
#include "assets/bundle_archive.h"
#include "assets/packing/content_packer.h"
#include "engine/base/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Hearth::AssetManager::PackContent;

// Creates the parent folders first, so callers can name a file at any depth. It replaces a file
// that exists already, which the failed-pack test uses to spoil a table and mend it again.
void Put(const fs::path& file, const std::string& text)
{
    ASSERT_TRUE(Engine::Files::CreateFolders(file.parent_path()));
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, text));
}

// A small game source with something of every kind the packer turns into files, and a folder of generated art.
void WriteSource(const fs::path& source, const fs::path& art)
{
    Put(source / "setup.xml", "<Setup/>");
    Put(source / "tables" / "Role.csv", "RoleID,Name\n1,Alice\n");
    Put(source / "tables" / "Text.csv", "ID,Text\n1,a\n");
    Put(source / "grids" / "map_1_p.txt", "..\n.#\n");
    Put(source / "grids" / "map_2_p.txt", "#.\n..\n");
    Put(source / "resources" / "UI" / "Logo.png", "logo");
    Put(source / "resources" / "Scenes" / "Town.scene", R"({"nodes": []})");
    Put(source / "resources" / "Data" / "AI" / "ai_1.json", "{}");
    Put(source / "hotfix" / "main.lua", "local a = 1\n");
    Put(source / "hotfix" / "town.lua", "local b = 2\n");
    Put(source / "bundles" / "ui" / "UI" / "Login.prefab", R"({"name": "Login"})");
    Put(source / "bundles" / "fx" / "Effects" / "Slash.prefab", R"({"name": "Slash"})");
    Put(source / "bundles" / "ResidentBundles.json", R"(["ui"])");
    Put(art / "UI" / "Icons" / "HeroKnight.png", "knight");
    Put(art / "UI" / "Icons" / "HeroMage.png", "mage");
    Put(art / "Models" / "Knight.glb", "glb");
    // A record of this name inside the art folder describes that folder itself. It has to stay out
    // of the packed Resources, which a test below checks.
    Put(art / ".written-files", "Models/Knight.glb\n");
}

// Every file below the folder with its bytes; an archive by its entries.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // A file that cannot be read still gets an entry, so it shows up in a comparison instead
        // of dropping out of it.
        std::string bytes = Engine::Files::Read(entry.path()).value_or("unreadable");
        // Zip archives begin with the letters PK. Their headers can hold time stamps, so two
        // archives with the same contents may still differ byte by byte; names and contents of the
        // entries are compared instead.
        if (bytes.starts_with("PK")) {
            const auto archive = Hearth::AssetManager::BundleArchive::Open(entry.path());
            bytes = "archive:";
            // An archive that does not open adds no entries and leaves just "archive:", which
            // differs from an archive that has some.
            for (const std::string& name : archive != nullptr ? archive->EntryNames() : std::vector<std::string>{}) {
                bytes += " " + name + "=" + archive->Read(name).value_or("?");
            }
        }
        // Names are relative to the folder and use forward slashes, so the snapshots of "again"
        // and "fresh" have the same keys.
        files[entry.path().lexically_relative(folder).generic_string()] = bytes;
    }
    return files;
}

// Expects no error text even when the pack succeeds, so it suits packs that should go through. A
// test that wants a failure calls PackContent directly.
bool Pack(const fs::path& source, const fs::path& art, const fs::path& output)
{
    std::ostringstream errors;
    const bool packed = PackContent(source, output, {art}, errors);
    EXPECT_EQ(errors.str(), "");
    return packed;
}

TEST(ContentPacker, APackAfterSourcesChangeEqualsAFreshPack)
{
    // Each case changes the sources between two packs. Removing, renaming and adding are all
    // covered, because a packer that merely overwrites would pass the additions and still leave
    // stale files behind.
    const struct {
        const char* change;
        std::function<void(const fs::path& source, const fs::path& art)> apply;
    } cases[] = {
        {"a table removed", [](const fs::path& s, const fs::path&) { fs::remove(s / "tables" / "Text.csv"); }},
        {"a grid renamed",
         [](const fs::path& s, const fs::path&) {
             // A rename is a removal and an addition in one: what was packed from map_2_p must go
             // while the result of map_3_p appears.
             fs::rename(s / "grids" / "map_2_p.txt", s / "grids" / "map_3_p.txt");
         }},
        {"a resource given another suffix",
         [](const fs::path& s, const fs::path&) {
             // The stem stays the same and just the suffix changes, so Logo.png must not remain
             // beside Logo.jpg.
             fs::rename(s / "resources" / "UI" / "Logo.png", s / "resources" / "UI" / "Logo.jpg");
         }},
        {"the last file of a folder removed",
         [](const fs::path& s, const fs::path&) { fs::remove_all(s / "resources" / "Data"); }},
        {"an icon of the atlas removed",
         [](const fs::path&, const fs::path& a) { fs::remove(a / "UI" / "Icons" / "HeroMage.png"); }},
        {"a script removed", [](const fs::path& s, const fs::path&) { fs::remove(s / "hotfix" / "town.lua"); }},
        {"every script removed", [](const fs::path& s, const fs::path&) { fs::remove_all(s / "hotfix"); }},
        {"a bundle removed", [](const fs::path& s, const fs::path&) { fs::remove_all(s / "bundles" / "fx"); }},
        {"the resident bundles removed",
         [](const fs::path& s, const fs::path&) { fs::remove(s / "bundles" / "ResidentBundles.json"); }},
        {"sources added",
         [](const fs::path& s, const fs::path& a) {
             Put(s / "grids" / "map_4_p.txt", "..\n..\n");
             Put(s / "resources" / "UI" / "Banner.png", "banner");
             Put(a / "UI" / "Icons" / "HeroMonk.png", "monk");
             Put(s / "bundles" / "town" / "Town2.scene", R"({"nodes": []})");
         }},
    };

    for (const auto& c : cases) {
        // Created inside the loop, so every case gets a new source, art and output folder.
        Testing::TempFolder folder;
        WriteSource(folder / "source", folder / "art");
        // Fills "again" from the unchanged sources. After the change the same folder is packed
        // once more, while "fresh" sees the changed sources alone; a leftover in "again" then
        // appears as an extra key in its snapshot.
        ASSERT_TRUE(Pack(folder / "source", folder / "art", folder / "again")) << c.change;
        c.apply(folder / "source", folder / "art");
        ASSERT_TRUE(Pack(folder / "source", folder / "art", folder / "again")) << c.change;
        ASSERT_TRUE(Pack(folder / "source", folder / "art", folder / "fresh")) << c.change;
        EXPECT_EQ(Snapshot(folder / "again"), Snapshot(folder / "fresh")) << c.change;
    }
}

TEST(ContentPacker, APackOfUnchangedSourcesWritesNothing)
{
    Testing::TempFolder folder;
    WriteSource(folder / "source", folder / "art");
    ASSERT_TRUE(Pack(folder / "source", folder / "art", folder / "output"));
    // Every packed file dated well back: a file the next pack writes again is dated now.
    const fs::file_time_type past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& entry : fs::recursive_directory_iterator(folder / "output")) {
        if (entry.is_regular_file()) {
            fs::last_write_time(entry.path(), past);
        }
    }
    ASSERT_TRUE(Pack(folder / "source", folder / "art", folder / "output"));
    // The walk covers files that the second pack might have added as well; those would carry a
    // current time and fail the comparison too.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "output")) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(fs::last_write_time(entry.path()), past)
                << entry.path().lexically_relative(folder / "output").string();
        }
    }
}

TEST(ContentPacker, RemovesOnlyWhatItWroteAndNothingAfterAFailedPack)
{
    Testing::TempFolder folder;
    const fs::path source = folder / "source";
    const fs::path art = folder / "art";
    const fs::path output = folder / "output";
    WriteSource(source, art);
    ASSERT_TRUE(Pack(source, art, output));
    EXPECT_FALSE(fs::exists(output / "Resources" / ".written-files")) << "the art's record is no resource";
    // A player's own files beside the packed ones, one in a folder whose packed files all go.
    Put(output / "notes.txt", "mine");
    Put(output / "Resources" / "Data" / "AI" / "ai_9.json", "mine");
    Put(output / "Resources" / "Mods" / "Extra.png", "mine");

    fs::remove_all(source / "resources" / "Data");
    fs::remove(art / "UI" / "Icons" / "HeroMage.png");
    // Two rows now share the RoleID 1, which makes the pack fail. Sources were removed just
    // before, so a packer that cleaned up before it had succeeded would lose their packed files.
    Put(source / "tables" / "Role.csv", "RoleID,Name\n1,Alice\n1,Bob\n");
    // PackContent is called directly here because the Pack helper treats any error text as a test
    // failure.
    std::ostringstream errors;
    EXPECT_FALSE(PackContent(source, output, {art}, errors));
    // The sources of these two files are gone, but a failed pack must leave the earlier output
    // whole.
    EXPECT_TRUE(fs::exists(output / "Resources" / "UI" / "Icons" / "HeroMage.png"));
    EXPECT_TRUE(fs::exists(output / "Resources" / "Data" / "AI" / "ai_1.json"));

    // Once the pack goes through, what the failed one kept is gone as well.
    Put(source / "tables" / "Role.csv", "RoleID,Name\n1,Alice\n");
    ASSERT_TRUE(Pack(source, art, output));
    EXPECT_FALSE(fs::exists(output / "Resources" / "UI" / "Icons" / "HeroMage.png"));
    EXPECT_FALSE(fs::exists(output / "Resources" / "Data" / "AI" / "ai_1.json"));
    EXPECT_EQ(Engine::Files::Read(output / "notes.txt"), "mine");
    EXPECT_EQ(Engine::Files::Read(output / "Resources" / "Data" / "AI" / "ai_9.json"), "mine");
    EXPECT_EQ(Engine::Files::Read(output / "Resources" / "Mods" / "Extra.png"), "mine");

    // A packed folder replaced by a link to a folder of the player's is not reached through.
    Put(folder / "theirs" / "Logo.png", "theirs");
    fs::remove_all(output / "Resources" / "UI");
    fs::create_directory_symlink(folder / "theirs", output / "Resources" / "UI");
    // Logo.png was packed earlier and has no source any more, so the next pack wants to remove it.
    // Following the link, that path would lead to theirs/Logo.png.
    fs::remove(source / "resources" / "UI" / "Logo.png");
    // With the art's UI folder gone as well, the sources hold nothing that has to be written below
    // the linked folder.
    fs::remove_all(art / "UI");
    ASSERT_TRUE(Pack(source, art, output));
    EXPECT_EQ(Engine::Files::Read(folder / "theirs" / "Logo.png"), "theirs");
}

} // namespace
