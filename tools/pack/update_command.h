#pragma once

#include <CLI/CLI.hpp>

/// Adds "update SRC OUT --version N --cdn URL": a folder of package folders into update packages and their list.
void AddUpdateCommand(CLI::App& app);
