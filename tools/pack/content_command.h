#pragma once

#include <CLI/CLI.hpp>

/// Adds "content SRC OUT": a whole game source folder (setup file, tables, resources, script module, bundles) into
/// the packed folder the client reads.
void AddContentCommand(CLI::App& app);
