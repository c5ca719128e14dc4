/*
 * Turns grids drawn as text into files of one byte per cell. PackGrids takes the ".txt" files of a
 * folder in sorted order, has GridBytesFromText check and convert each, and writes the result only
 * when it differs from the file in place. A refused grid is reported with its file name and makes
 * the result false, but the remaining grids are still packed.
 */
#include "assets/packing/grid_packer.h"

#include "engine/base/files.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Hearth::AssetManager {

namespace {

// The cell values the path finder reads (see GameMapRoom::GridPass_*).
std::optional<char> CellByte(char drawn)
{
    // The zero byte is a valid cell, so a character that is no cell must come back as an empty
    // optional and not as 0.
    switch (drawn) {
    case '.':
        return '\0';
    case '#':
        return '\1';
    case '*':
        return '\2';
    default:
        return std::nullopt;
    }
}

// The views point into `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Without this stop at a last line that has no newline, `end + 1` would wrap to 0 and the
        // loop would never end.
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    // Blank lines at the end are dropped; those between rows stay and are refused by the caller.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

bool Fail(std::string* error, std::string why)
{
    if (error != nullptr) {
        *error = std::move(why);
    }
    return false;
}

} // namespace

std::optional<std::string> GridBytesFromText(std::string_view text, std::string* error)
{
    std::string bytes;
    std::size_t width = 0;
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const std::string_view line = lines[number];
        // Skipped lines still count in `number`, so messages give the line as an editor shows it.
        if (line.starts_with(';')) {
            continue;
        }
        if (width == 0) {
            width = line.size();
        }
        // A blank first row leaves `width` at 0 and would match it, hence the separate test for
        // empty.
        if (line.empty() || line.size() != width) {
            Fail(error,
                 fmt::format("line {}: a row of {} cells where the first row has {}", number + 1, line.size(), width));
            return std::nullopt;
        }
        for (std::size_t column = 0; column < line.size(); ++column) {
            const std::optional<char> cell = CellByte(line[column]);
            if (!cell) {
                Fail(error, fmt::format("line {}, column {}: \"{}\" is not a cell (. # *)", number + 1, column + 1,
                                        line[column]));
                return std::nullopt;
            }
            // Rows follow each other without a separator, and the width is not stored: "#." above
            // ".*" gives the bytes 1, 0, 0, 2.
            bytes.push_back(*cell);
        }
    }
    if (bytes.empty()) {
        Fail(error, "no cells");
        return std::nullopt;
    }
    return bytes;
}

bool PackGrids(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
               std::ostream& errors, std::vector<std::filesystem::path>* produced)
{
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            sources.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting fixes the order of messages and of `produced`.
    std::sort(sources.begin(), sources.end());
    bool ok = true;
    for (const std::filesystem::path& source : sources) {
        std::string error;
        const std::optional<std::string> text = Engine::Files::Read(source, &error);
        // `error` carries the reason of whichever step failed, the reading or the conversion.
        const std::optional<std::string> bytes = text ? GridBytesFromText(*text, &error) : std::nullopt;
        if (!bytes) {
            errors << source.string() << ": " << error << '\n';
            ok = false;
            continue;
        }
        const std::filesystem::path target = outputFolder / source.filename().replace_extension(".bytes");
        const std::optional<std::string> old = Engine::Files::Read(target);
        if ((!old || *old != *bytes) && (!Engine::Files::CreateFolders(outputFolder, &error) ||
                                         !Engine::Files::WriteAtomic(target, *bytes, &error))) {
            errors << target.string() << ": " << error << '\n';
            ok = false;
            continue;
        }
        // An unchanged target is listed too, since it still belongs to the output.
        if (produced != nullptr) {
            produced->push_back(target);
        }
    }
    return ok;
}

} // namespace Hearth::AssetManager
