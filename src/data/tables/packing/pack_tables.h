#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

/// Converts every "NAME.csv" of `sourceFolder` into "NAME.bytes" in `outputFolder`, NAME being a table of the
/// game, writing only files whose bytes changed. Each refusal is reported on `errors` as file:line:column; a refused
/// file writes nothing. Each table converted is added to `produced`, when given. Returns whether every file was
/// converted.
bool PackTables(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder,
                std::ostream& errors, std::vector<std::filesystem::path>* produced = nullptr);
