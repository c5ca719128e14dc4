#include "content_command.h"

#include "assets/packing/bundle_writer.h"
#include "assets/packing/grid_packer.h"
#include "data/tables/packing/pack_tables.h"
#include "engine/base/files.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes only what changed, so that the client's file times (and a running game's update checks) stay put.
bool WriteIfChanged(const fs::path& path, const std::string& bytes)
{
    if (const auto old = Engine::Files::Read(path); old && *old == bytes) {
        return true;
    }
    std::string error;
    if (!Engine::Files::CreateFolders(path.parent_path(), &error) || !Engine::Files::WriteAtomic(path, bytes, &error)) {
        std::cerr << path.string() << ": " << error << '\n';
        return false;
    }
    return true;
}

bool CopyFile(const fs::path& from, const fs::path& to)
{
    std::string error;
    const auto bytes = Engine::Files::Read(from, &error);
    if (!bytes) {
        std::cerr << from.string() << ": " << error << '\n';
        return false;
    }
    return WriteIfChanged(to, *bytes);
}

// Every file below `folder`, in a fixed order.
std::vector<fs::path> FilesBelow(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The module is one chunk; each source file becomes a block of its own, so that its locals stay its own while the
// classes it declares are seen by the others. Each block opens with a line naming its file, so that a line number
// of the module leads back to the source.
bool PackModule(const fs::path& source, const fs::path& output)
{
    const std::vector<fs::path> files = FilesBelow(source);
    if (files.empty()) {
        return true;
    }
    std::string module;
    for (const fs::path& file : files) {
        if (file.extension() != ".lua") {
            continue;
        }
        const auto text = Engine::Files::Read(file);
        if (!text) {
            std::cerr << file.string() << ": cannot be read\n";
            return false;
        }
        module += "do -- " + fs::relative(file, source).generic_string() + "\n" + *text;
        if (!text->empty() && text->back() != '\n') {
            module += '\n';
        }
        module += "end\n";
    }
    return WriteIfChanged(output / "Resources" / "Data" / "HotfixCode" / "Hotfix_dll.bytes", module);
}

bool PackContent(const fs::path& source, const fs::path& output, const std::vector<std::string>& extraResources)
{
    bool ok = CopyFile(source / "setup.xml", output / "setup.xml");
    if (fs::is_directory(source / "tables")) {
        ok = PackTables(source / "tables", output / "Resources" / "Data" / "Table", std::cerr) && ok;
    }
    if (fs::is_directory(source / "grids")) {
        ok = Hearth::AssetManager::PackGrids(source / "grids", output / "Resources" / "Data" / "mapData", std::cerr) &&
             ok;
    }
    const fs::path resources = source / "resources";
    for (const fs::path& file : FilesBelow(resources)) {
        ok = CopyFile(file, output / "Resources" / fs::relative(file, resources)) && ok;
    }
    for (const std::string& extra : extraResources) {
        for (const fs::path& file : FilesBelow(extra)) {
            ok = CopyFile(file, output / "Resources" / fs::relative(file, extra)) && ok;
        }
    }
    ok = PackModule(source / "hotfix", output) && ok;
    // Without bundle sources the client still gets its (empty) manifest and bundle table.
    ok = Hearth::AssetManager::PackBundles(source / "bundles", output / "AssetBundles", std::cerr) && ok;
    return ok;
}

} // namespace

void AddContentCommand(CLI::App& app)
{
    auto source = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    auto extraResources = std::make_shared<std::vector<std::string>>();
    CLI::App* content = app.add_subcommand(
        "content",
        "a game's source folder (setup.xml, tables/, grids/, resources/, hotfix/, bundles/) into a packed folder");
    content->add_option("source", *source, "The game's source folder")->required()->check(CLI::ExistingDirectory);
    content->add_option("output", *output, "Folder that receives the packed game")->required();
    content->add_option("--resources", *extraResources, "More resource folders (generated art), copied as they are")
        ->check(CLI::ExistingDirectory);
    content->callback([source, output, extraResources] {
        if (!PackContent(*source, *output, *extraResources)) {
            throw CLI::RuntimeError(1);
        }
    });
}
