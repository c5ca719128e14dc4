#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::AssetManager {

/// Turns a passability grid drawn as text into the bytes a map's "_p.bytes" file holds: one byte a cell, row after
/// row, the first line being row 0. "." is a cell that can be walked (0), "#" one that is blocked (1) and "*" a
/// super block that bullets cannot pass either (2). Lines that start with ";" are comments, trailing blank lines are
/// ignored and every row must be as wide as the first. Anything else gives none, with the line and column in
/// `error`.
std::optional<std::string> GridBytesFromText(std::string_view text, std::string* error = nullptr);

/// Packs every "NAME.txt" of `sourceFolder` into "NAME.bytes" of `outputFolder`, writing only files whose bytes
/// changed. Each refusal is reported on `errors` with the file's name, and each grid packed is added to `produced`,
/// when given; returns whether all were written.
bool PackGrids(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
               std::ostream& errors, std::vector<std::filesystem::path>* produced = nullptr);

} // namespace Hearth::AssetManager
