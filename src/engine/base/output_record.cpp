#include "engine/base/output_record.h"

#include "engine/base/files.h"
#include "engine/base/safe_join.h"

#include <optional>
#include <set>
#include <system_error>

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

std::set<std::string> ReadRecord(const fs::path& file)
{
    std::set<std::string> names;
    const std::optional<std::string> text = Read(file);
    if (!text) {
        return names;
    }
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (const std::string_view line = rest.substr(0, end); !line.empty()) {
            names.emplace(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return names;
}

std::string RecordText(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        text += name + '\n';
    }
    return text;
}

// A produced file's line in the record: its path below the folder. A path outside the folder, or one that a line
// cannot hold, is not recorded, and so never removed either.
std::optional<std::string> RecordedName(const fs::path& folder, const fs::path& file)
{
    const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == ".." || *relative.begin() == ".") {
        return std::nullopt;
    }
    std::string name = relative.generic_string();
    if (name == OutputRecordName || name.find_first_of("\n\r") != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

// True when no folder between `folder` and the file `name` is a link: removing through one would reach files that
// lie elsewhere and were never produced here.
bool ReachedWithoutLinks(const fs::path& folder, const fs::path& name)
{
    fs::path walked = folder;
    std::error_code error;
    for (const fs::path& part : name.parent_path()) {
        walked /= part;
        if (fs::is_symlink(walked, error)) {
            return false;
        }
    }
    return true;
}

bool RemoveNoLongerProduced(const fs::path& folder, const std::string& name, std::string* error)
{
    const std::optional<fs::path> path = SafeJoin(folder, name);
    if (!path || !ReachedWithoutLinks(folder, name)) {
        return true;
    }
    std::error_code code;
    if (fs::is_regular_file(fs::symlink_status(*path, code))) {
        fs::remove(*path, code);
        if (code) {
            if (error != nullptr) {
                *error = "cannot remove " + path->string() + ", which is no longer produced: " + code.message();
            }
            return false;
        }
    }
    for (fs::path parent = fs::path(name).parent_path(); !parent.empty(); parent = parent.parent_path()) {
        const fs::path below = folder / parent;
        if (fs::is_symlink(below, code) || !fs::is_directory(below, code) || !fs::is_empty(below, code)) {
            break;
        }
        fs::remove(below, code);
    }
    return true;
}

} // namespace

bool WriteRecorded(const fs::path& folder, const std::function<bool(std::vector<fs::path>& produced)>& write,
                   std::string* error)
{
    const fs::path recordPath = folder / OutputRecordName;
    const std::set<std::string> last = ReadRecord(recordPath);
    std::vector<fs::path> files;
    const bool written = write(files);

    std::set<std::string> record;
    for (const fs::path& file : files) {
        if (std::optional<std::string> name = RecordedName(folder, file)) {
            record.insert(std::move(*name));
        }
    }
    bool ok = written;
    for (const std::string& name : last) {
        if (record.contains(name)) {
            continue;
        }
        // A file left in place, by a failed run or one that could not be removed, stays recorded for the next run.
        if (!written || !RemoveNoLongerProduced(folder, name, error)) {
            record.insert(name);
            ok = false;
        }
    }
    if (record == last) {
        return ok;
    }
    if (record.empty()) {
        std::error_code code;
        fs::remove(recordPath, code);
        return ok;
    }
    if (!CreateFolders(folder, error) || !WriteAtomic(recordPath, RecordText(record), error)) {
        return false;
    }
    return ok;
}

} // namespace Engine::Files
