#pragma once

#include <CLI/CLI.hpp>

#include <functional>

/// Adds "keygen OUT" (a key pair for hot-fix modules: OUT.key, private, readable by its owner only, and OUT.pub,
/// the value for the setup file) and "sign MODULE KEY" (MODULE.sig beside the module). Returns the dispatch: the
/// exit status when one of them was chosen, else -1.
std::function<int()> AddSigningCommands(CLI::App& app);
