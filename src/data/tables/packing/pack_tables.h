#pragma once

#include <filesystem>
#include <ostream>

/// Converts every "NAME.csv" of `sourceFolder` into "NAME.bytes" in `outputFolder`, NAME being a table of the
/// game. Each refusal is reported on `errors` as file:line:column; a refused file writes nothing. Returns whether
/// every file was converted.
bool PackTables(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
                std::ostream& errors);
