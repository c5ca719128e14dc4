#pragma once

#include <CLI/CLI.hpp>

/// Adds "bundles SRC OUT": a source folder into zip bundles with their table and manifest.
void AddBundlesCommand(CLI::App& app);
