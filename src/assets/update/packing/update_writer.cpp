/*
 * Packs each sub-folder of a source folder into a zip file and describes the results in list.json.
 * The work has two stages: first the folders are read into memory and their faults reported, then,
 * only if there were none, the packages are written one by one and the list last. The list
 * therefore names only packages that were written and read back.
 */
#include "assets/update/packing/update_writer.h"

#include "assets/packing/bundle_writer.h"
#include "assets/update/md5_tool.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/value.h"

#include <map>
#include <system_error>

namespace Hearth::HotUpdate {
namespace {

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

bool PackUpdate(const UpdatePackOptions& options, std::ostream& errors, std::vector<std::filesystem::path>* produced)
{
    // Entries by package name. The sorted map fixes the order of the packages in list.json,
    // whatever order the folder listing has.
    std::map<std::string, std::map<std::string, std::string>> packages;
    bool ok = true;
    for (const std::filesystem::path& folder : Engine::Files::List(options.sourceFolder)) {
        std::error_code error;
        // is_directory follows links, so a link to a folder needs the second test.
        if (!std::filesystem::is_directory(folder, error) || std::filesystem::is_symlink(folder, error)) {
            continue;
        }
        const std::string name = folder.filename().string();
        if (!IsPlainName(name)) {
            errors << folder.generic_string() << ": not a package name\n";
            ok = false;
            continue;
        }
        // The read stands before `ok` so that it still runs after an earlier fault, and one run
        // reports the faults of all folders.
        ok = AssetManager::ReadPackFolder(folder, folder, packages[name], errors) && ok;
    }
    if (!ok) {
        return false;
    }
    std::string error;
    if (!Engine::Files::CreateFolders(options.outputFolder, &error)) {
        errors << options.outputFolder.generic_string() << ": " << error << '\n';
        return false;
    }
    Engine::ValueList datas;
    std::int64_t total = 0;
    for (const auto& [name, entries] : packages) {
        const std::filesystem::path path = options.outputFolder / (name + ".zip");
        if (!AssetManager::WriteBundle(path, entries, &error)) {
            errors << path.generic_string() << ": " << error << '\n';
            return false;
        }
        // Size and digest are taken from the file on disk, so they describe the finished zip and
        // not the entries in memory.
        const std::optional<std::string> bytes = Engine::Files::Read(path);
        const std::optional<std::string> digest = bytes ? MD5Tool::GetMD5(*bytes) : std::nullopt;
        if (!digest) {
            errors << path.generic_string() << ": cannot be read back\n";
            return false;
        }
        // Packages of 300 and 500 bytes give the list a length of 800.
        total += static_cast<std::int64_t>(bytes->size());
        Engine::ValueMap entry;
        entry.Set("filePath", name + ".zip");
        entry.Set("resType", name);
        entry.Set("md5Str", *digest);
        entry.Set("length", static_cast<std::int64_t>(bytes->size()));
        datas.emplace_back(std::move(entry));
    }
    Engine::ValueMap list;
    list.Set("result", 2);
    list.Set("version", options.version);
    list.Set("length", total);
    list.Set("clientPakeageUrl", options.clientPackageUrl);
    list.Set("cdnPath", options.cdnPath);
    list.Set("updateType", options.updateType);
    list.Set("datas", Engine::Value(std::move(datas)));
    if (!Engine::Files::WriteAtomic(options.outputFolder / "list.json",
                                    Engine::ToJson(Engine::Value(std::move(list)), true), &error)) {
        errors << "list.json: " << error << '\n';
        return false;
    }
    // Reached only once list.json is written, so a failed run leaves the caller's vector
    // untouched.
    if (produced != nullptr) {
        for (const auto& [name, entries] : packages) {
            produced->push_back(options.outputFolder / (name + ".zip"));
        }
        produced->push_back(options.outputFolder / "list.json");
    }
    return true;
}

} // namespace Hearth::HotUpdate
