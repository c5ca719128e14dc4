/*
 * Builds the packing tool's command line and runs the one subcommand chosen. The bundles, content
 * and update commands do their work in callbacks while the arguments are parsed. The signing,
 * tables and grids commands only record their options then, and main dispatches them afterwards.
 */
#include "assets/packing/grid_packer.h"
#include "bundles_command.h"
#include "content_command.h"
#include "data/tables/packing/pack_tables.h"
#include "module_signing.h"
#include "recorded_output.h"
#include "update_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app{"Turns the game's text sources into the files the client reads."};
    app.require_subcommand(1);

    std::string tableSource;
    std::string tableOutput;
    CLI::App* tables = app.add_subcommand("tables", "CSV tables with a header row into binary tables");
    tables->add_option("source", tableSource, "Folder of NAME.csv files")->required()->check(CLI::ExistingDirectory);
    tables->add_option("output", tableOutput, "Folder that receives NAME.bytes")->required();

    std::string gridSource;
    std::string gridOutput;
    CLI::App* grids = app.add_subcommand("grids", "passability grids drawn as text into map grid files");
    grids->add_option("source", gridSource, "Folder of NAME.txt grids")->required()->check(CLI::ExistingDirectory);
    grids->add_option("output", gridOutput, "Folder that receives NAME.bytes")->required();

    const auto runSigning = AddSigningCommands(app);
    AddBundlesCommand(app);
    AddContentCommand(app);
    AddUpdateCommand(app);

    // Returns from main on a bad argument, a help request or a callback's RuntimeError, so the
    // code below sees only a successful parse.
    CLI11_PARSE(app, argc, argv);

    // Needs the finished parse, as it asks which subcommand was chosen. -1 means neither signing
    // command was, while 0 is a success and must also end the run here.
    if (const int status = runSigning(); status >= 0) {
        return status;
    }

    if (tables->parsed()) {
        return PackRecorded(tableOutput,
                            [&](std::vector<std::filesystem::path>& produced) {
                                return PackTables(tableSource, tableOutput, std::cerr, &produced);
                            })
                   ? 0
                   : 1;
    }
    if (grids->parsed()) {
        return PackRecorded(gridOutput,
                            [&](std::vector<std::filesystem::path>& produced) {
                                return Hearth::AssetManager::PackGrids(gridSource, gridOutput, std::cerr, &produced);
                            })
                   ? 0
                   : 1;
    }
    // Reached after a command whose callback has already succeeded.
    return 0;
}
