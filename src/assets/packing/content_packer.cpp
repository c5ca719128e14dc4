#include "assets/packing/content_packer.h"

#include "assets/packing/bundle_writer.h"
#include "assets/packing/grid_packer.h"
#include "data/tables/packing/pack_tables.h"
#include "engine/base/files.h"
#include "engine/base/output_record.h"

#include <algorithm>
#include <string>

namespace Hearth::AssetManager {
namespace {

namespace fs = std::filesystem;

// One pack into one output folder: what it wrote or found up to date goes into `produced`.
class ContentPack {
public:
    ContentPack(fs::path output, std::ostream& errors, std::vector<fs::path>& produced)
        : mOutput(std::move(output)), mErrors(errors), mProduced(produced)
    {}

    bool Run(const fs::path& source, const std::vector<fs::path>& extraResources)
    {
        bool ok = CopyFile(source / "setup.xml", mOutput / "setup.xml");
        if (fs::is_directory(source / "tables")) {
            ok = PackTables(source / "tables", mOutput / "Resources" / "Data" / "Table", mErrors, &mProduced) && ok;
        }
        if (fs::is_directory(source / "grids")) {
            ok = PackGrids(source / "grids", mOutput / "Resources" / "Data" / "mapData", mErrors, &mProduced) && ok;
        }
        ok = CopyFolder(source / "resources") && ok;
        for (const fs::path& extra : extraResources) {
            ok = CopyFolder(extra) && ok;
        }
        ok = PackModule(source / "hotfix") && ok;
        // Without bundle sources the client still gets its (empty) manifest and bundle table.
        ok = PackBundles(source / "bundles", mOutput / "AssetBundles", mErrors, &mProduced) && ok;
        return ok;
    }

private:
    // Writes only what changed, so that the client's file times (and a running game's update checks) stay put.
    bool WriteIfChanged(const fs::path& path, const std::string& bytes)
    {
        if (const auto old = Engine::Files::Read(path); !old || *old != bytes) {
            std::string error;
            if (!Engine::Files::CreateFolders(path.parent_path(), &error) ||
                !Engine::Files::WriteAtomic(path, bytes, &error)) {
                mErrors << path.string() << ": " << error << '\n';
                return false;
            }
        }
        mProduced.push_back(path);
        return true;
    }

    bool CopyFile(const fs::path& from, const fs::path& to)
    {
        std::string error;
        const auto bytes = Engine::Files::Read(from, &error);
        if (!bytes) {
            mErrors << from.string() << ": " << error << '\n';
            return false;
        }
        return WriteIfChanged(to, *bytes);
    }

    // The files below `folder` go into "Resources/" as they lie.
    bool CopyFolder(const fs::path& folder)
    {
        bool ok = true;
        for (const fs::path& file : FilesBelow(folder)) {
            ok = CopyFile(file, mOutput / "Resources" / fs::relative(file, folder)) && ok;
        }
        return ok;
    }

    // The module is one chunk; each source file becomes a block of its own, so that its locals stay its own while
    // the classes it declares are seen by the others. Each block opens with a line naming its file, so that a line
    // number of the module leads back to the source.
    bool PackModule(const fs::path& source)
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
                mErrors << file.string() << ": cannot be read\n";
                return false;
            }
            module += "do -- " + fs::relative(file, source).generic_string() + "\n" + *text;
            if (!text->empty() && text->back() != '\n') {
                module += '\n';
            }
            module += "end\n";
        }
        return WriteIfChanged(mOutput / "Resources" / "Data" / "HotfixCode" / "Hotfix_dll.bytes", module);
    }

    // Every file below `folder`, in a fixed order. The record of a generated folder's writer is not content.
    static std::vector<fs::path> FilesBelow(const fs::path& folder)
    {
        std::vector<fs::path> files;
        if (!fs::is_directory(folder)) {
            return files;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() != Engine::Files::OutputRecordName) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path mOutput;
    std::ostream& mErrors;
    std::vector<fs::path>& mProduced;
};

} // namespace

bool PackContent(const fs::path& source, const fs::path& output, const std::vector<fs::path>& extraResources,
                 std::ostream& errors)
{
    std::string error;
    const bool packed = Engine::Files::WriteRecorded(
        output,
        [&](std::vector<fs::path>& produced) {
            return ContentPack(output, errors, produced).Run(source, extraResources);
        },
        &error);
    if (!error.empty()) {
        errors << error << '\n';
    }
    return packed;
}

} // namespace Hearth::AssetManager
