/*
 * Packs a source folder into zip bundles and the JSON tables that describe them. PackBundles has
 * ReadSource load the folder into memory, then builds the key table and the full dependency lists
 * from it, noting refusals on the way. Only when these checks pass does it create the output
 * folder and write, the bundles first and the manifest and table after them. The writers compare
 * bytes with the file in place, so unchanged output is not replaced. Sorted maps hold the input,
 * which keeps the order of rows and archive entries the same from run to run.
 */
#include "assets/packing/bundle_writer.h"

#include "assets/asset_bundle_manager.h"
#include "assets/asset_path_define.h"
#include "engine/base/files.h"
#include "engine/base/json.h"

#include <zip.h>

#include <ctime>
#include <set>
#include <vector>

namespace Hearth::AssetManager {

namespace {

// Every entry is stamped with one fixed time, so that an archive's bytes follow from its entries alone. Early in
// 1980, the first year a zip can hold, yet on or after its first day in every time zone.
constexpr std::time_t EntryTime = 315'705'600;

// The source folder in memory. `bundles` maps a bundle's file name to its entries (path to bytes),
// `dependencies` holds the direct needs as written, `extraKeys` maps a key to an asset path, and
// `resident` is the raw text of its file, unset when that could not be read.
struct Source {
    std::map<std::string, std::map<std::string, std::string>> bundles;
    std::map<std::string, std::vector<std::string>> dependencies;
    std::map<std::string, std::string> extraKeys;
    std::optional<std::string> resident;
};

std::optional<Engine::Value> ReadJson(const std::filesystem::path& path, std::ostream& errors)
{
    // A file that cannot be read gives no value and no message, since the JSON files beside the
    // sub-folders are optional.
    const auto text = Engine::Files::Read(path);
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    auto value = Engine::ParseJson(*text, &error);
    if (!value) {
        errors << path.generic_string() << ": " << error << '\n';
    }
    return value;
}

bool ReadSource(const std::filesystem::path& folder, Source& source, std::ostream& errors)
{
    bool ok = true;
    for (const std::filesystem::path& entry : Engine::Files::List(folder)) {
        std::error_code error;
        // is_directory follows links, so the second test is what keeps a linked folder from
        // becoming a bundle.
        if (std::filesystem::is_directory(entry, error) && !std::filesystem::is_symlink(entry, error)) {
            // A folder "ui" holding "icons/a.png" becomes the bundle "ui.abpak" with the entry
            // "icons/a.png".
            auto& entries =
                source.bundles[entry.filename().string() + std::string(AssetBundleManager::BUNDLE_EXTENSION)];
            // The call stands left of `&&` so that it runs even after an earlier folder failed,
            // and one run reports the refusals of all folders.
            ok = ReadPackFolder(entry, entry, entries, errors) && ok;
        }
    }
    if (auto data = ReadJson(folder / "Dependencies.json", errors)) {
        const Engine::ValueMap* map = data->Map();
        if (map == nullptr) {
            errors << "Dependencies.json: not a map of bundle names\n";
            return false;
        }
        for (const auto& [name, list] : *map) {
            // The name gets its entry even when its value is no list, so PackBundles still checks
            // that it is a bundle.
            auto& direct = source.dependencies[name];
            if (const Engine::ValueList* items = list.List()) {
                for (const Engine::Value& item : *items) {
                    direct.push_back(item.ToString());
                }
            }
        }
    }
    if (auto data = ReadJson(folder / "BundleKeys.json", errors)) {
        const Engine::ValueMap* map = data->Map();
        if (map == nullptr) {
            errors << "BundleKeys.json: not a map of keys to asset paths\n";
            return false;
        }
        for (const auto& [key, path] : *map) {
            source.extraKeys[key] = path.ToString();
        }
    }
    source.resident = Engine::Files::Read(folder / AssetPathDefine::residentBundleTableName);
    return ok;
}

bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes, std::string* error)
{
    // An unreadable or absent file reads as an empty optional, which equals no string, so it gets
    // written.
    return Engine::Files::Read(path) == bytes || Engine::Files::WriteAtomic(path, bytes, error);
}

/// Every bundle the given one needs, directly or not, in the order first met; a cycle or an unknown name refuses.
bool AllDependencies(const Source& source, const std::string& bundle, std::vector<std::string>& out,
                     std::set<std::string>& walking, std::ostream& errors)
{
    const auto found = source.dependencies.find(bundle);
    if (found == source.dependencies.end()) {
        return true;
    }
    // `walking` holds the chain from the starting bundle down to this one, not every bundle seen.
    // If a needs b and c, and both need d, then d is off the chain again when c is visited, so
    // this is no cycle and d is listed once.
    walking.insert(bundle);
    for (const std::string& dependency : found->second) {
        if (!source.bundles.contains(dependency)) {
            errors << "Dependencies.json: " << bundle << " needs " << dependency << ", which is no bundle\n";
            return false;
        }
        // This test must come before the look into `out`. With a needing b, b needing c and c
        // needing b, b is already in `out` when c names it, and the cycle would otherwise be
        // passed over as a known dependency.
        if (walking.contains(dependency)) {
            errors << "Dependencies.json: " << bundle << " and " << dependency << " need each other\n";
            return false;
        }
        if (std::find(out.begin(), out.end(), dependency) == out.end()) {
            // Added before its own dependencies: if a needs b and c, and b needs d, the list for a
            // is b, d, c.
            out.push_back(dependency);
            if (!AllDependencies(source, dependency, out, walking, errors)) {
                return false;
            }
        }
    }
    walking.erase(bundle);
    return true;
}

} // namespace

bool ReadPackFolder(const std::filesystem::path& root, const std::filesystem::path& folder,
                    std::map<std::string, std::string>& entries, std::ostream& errors)
{
    bool ok = true;
    for (const std::filesystem::path& entry : Engine::Files::List(folder)) {
        std::error_code error;
        // Links are tested first because is_directory follows them, and a link to a folder above
        // would make the recursion run in circles.
        if (std::filesystem::is_symlink(entry, error)) {
            errors << entry.generic_string() << ": links are not packed\n";
            ok = false;
        } else if (std::filesystem::is_directory(entry, error)) {
            ok = ReadPackFolder(root, entry, entries, errors) && ok;
        } else if (auto bytes = Engine::Files::Read(entry)) {
            // Names are taken from `root`, which the recursion passes on unchanged, and use "/" on
            // every platform.
            entries.emplace(entry.lexically_relative(root).generic_string(), std::move(*bytes));
        } else {
            errors << entry.generic_string() << ": cannot be read\n";
            ok = false;
        }
    }
    return ok;
}

bool WriteBundle(const std::filesystem::path& path, const std::map<std::string, std::string>& entries,
                 std::string* error)
{
    // The temporary file lies beside the target, so the rename stays within one folder. One left
    // by an interrupted run is removed first.
    const std::filesystem::path temporary = path.string() + ".temp";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    int code = 0;
    zip_t* zip = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) {
        if (error != nullptr) {
            *error = "cannot create " + temporary.generic_string();
        }
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        // With the last argument 0, libzip neither copies nor frees the bytes. It reads them in
        // zip_close, so `entries` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source != nullptr ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), EntryTime, 0) != 0) {
            // zip_file_add takes over the source only when it succeeds; after a failed add it is
            // still ours to free. If only setting the time failed, the archive owns it and
            // zip_discard frees it.
            if (source != nullptr && index < 0) {
                zip_source_free(source);
            }
            // The message is taken before zip_discard, because its text belongs to the archive.
            if (error != nullptr) {
                *error = std::string("cannot add ") + name + ": " + zip_strerror(zip);
            }
            zip_discard(zip);
            return false;
        }
    }
    // The archive is really written here, so a full disk shows up now and not while adding. A
    // failed close leaves the handle open, hence the zip_discard below.
    if (zip_close(zip) != 0) {
        if (error != nullptr) {
            *error = std::string("cannot write ") + temporary.generic_string() + ": " + zip_strerror(zip);
        }
        zip_discard(zip);
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    // The same entries make the same bytes, and then the file in place stays as it is, time included.
    if (const auto made = Engine::Files::Read(temporary); made && Engine::Files::Read(path) == made) {
        std::filesystem::remove(temporary, ignored);
        return true;
    }
    std::filesystem::rename(temporary, path, ignored);
    // The rename sets or clears `ignored` itself, so results of the earlier removals play no part
    // here.
    if (ignored) {
        if (error != nullptr) {
            *error = "cannot rename to " + path.generic_string();
        }
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool PackBundles(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
                 std::ostream& errors, std::vector<std::filesystem::path>* produced)
{
    Source source;
    if (!ReadSource(sourceFolder, source, errors)) {
        return false;
    }
    Engine::ValueList table;
    // Asset path to its entry and bundle, for resolving the keys of "BundleKeys.json" below.
    std::map<std::string, std::pair<std::string, std::string>> byAssetPath;
    std::set<std::string> keys;
    bool ok = true;
    auto addRow = [&](const std::string& key, const std::string& entry, const std::string& bundle) {
        // Asset paths, scene names and extra keys share one key space, so a clash between any two
        // of them is refused. The run goes on, to report further clashes as well.
        if (!keys.insert(key).second) {
            errors << "the key " << key << " names two assets\n";
            ok = false;
            return;
        }
        Engine::ValueMap row;
        row.Set("id", key);
        row.Set("path", entry);
        row.Set("abn", bundle);
        table.emplace_back(std::move(row));
    };
    for (const auto& [bundle, entries] : source.bundles) {
        for (const auto& [entry, bytes] : entries) {
            const std::string assetPath = std::string(AssetPathDefine::resFolder) + entry;
            // A path held by two bundles overwrites its first holder here, but addRow refuses the
            // repeated key, so such a table is never written.
            byAssetPath[assetPath] = {entry, bundle};
            addRow(assetPath, entry, bundle);
            if (entry.ends_with(".scene")) {
                // For "maps/Town.scene" in the folder "world" this adds the key "Town" beside
                // "Assets/Res/maps/Town.scene", both leading to "maps/Town.scene" in
                // "world.abpak". Scenes need names unique across all bundles, whatever their
                // folder.
                addRow(std::filesystem::path(entry).stem().string(), entry, bundle);
            }
        }
    }
    // Runs after the loop above because an extra key may name an asset of any bundle.
    for (const auto& [key, assetPath] : source.extraKeys) {
        const auto found = byAssetPath.find(assetPath);
        if (found == byAssetPath.end()) {
            errors << "BundleKeys.json: " << key << " names " << assetPath << ", which no bundle holds\n";
            ok = false;
            continue;
        }
        addRow(key, found->second.first, found->second.second);
    }
    Engine::ValueMap manifest;
    for (const auto& [bundle, entries] : source.bundles) {
        // List and chain start afresh for each bundle. One that needs nothing still gets a row,
        // with an empty list.
        std::vector<std::string> all;
        std::set<std::string> walking;
        ok = AllDependencies(source, bundle, all, walking, errors) && ok;
        Engine::ValueList list(all.begin(), all.end());
        manifest.Set(bundle, Engine::Value(std::move(list)));
    }
    // The walk above starts only from bundles that exist, so a row for an unknown bundle would go
    // unnoticed without this loop.
    for (const auto& [bundle, direct] : source.dependencies) {
        if (!source.bundles.contains(bundle)) {
            errors << "Dependencies.json: " << bundle << " is no bundle\n";
            ok = false;
        }
    }
    // Up to here nothing has touched the output folder, so a refused source leaves it as it was.
    if (!ok) {
        return false;
    }
    std::string error;
    if (!Engine::Files::CreateFolders(outputFolder, &error)) {
        errors << outputFolder.generic_string() << ": " << error << '\n';
        return false;
    }
    for (const auto& [bundle, entries] : source.bundles) {
        if (!WriteBundle(outputFolder / bundle, entries, &error)) {
            errors << error << '\n';
            return false;
        }
    }
    const std::map<std::string, std::string> manifestEntries{
        {std::string(AssetBundleManager::ManifestObjectName),
         Engine::ToJson(Engine::Value(std::move(manifest)), true)}};
    // The chain stops at the first failure, so `error` holds the reason of that one.
    if (!WriteBundle(outputFolder / AssetBundleManager::ManifestBundleName, manifestEntries, &error) ||
        !WriteIfChanged(outputFolder / AssetPathDefine::bundleTableFileName,
                        Engine::ToJson(Engine::Value(std::move(table)), true), &error) ||
        (source.resident &&
         !WriteIfChanged(outputFolder / AssetPathDefine::residentBundleTableName, *source.resident, &error))) {
        errors << error << '\n';
        return false;
    }
    // Filled only once everything is in place, and with unchanged files too: PackContent removes
    // earlier output that is no longer listed.
    if (produced != nullptr) {
        for (const auto& [bundle, entries] : source.bundles) {
            produced->push_back(outputFolder / bundle);
        }
        produced->push_back(outputFolder / AssetBundleManager::ManifestBundleName);
        produced->push_back(outputFolder / AssetPathDefine::bundleTableFileName);
        if (source.resident) {
            produced->push_back(outputFolder / AssetPathDefine::residentBundleTableName);
        }
    }
    return true;
}

} // namespace Hearth::AssetManager
