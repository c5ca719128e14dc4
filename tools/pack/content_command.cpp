/*
 * Registers the content command, which hands a game's source folder and optional extra resource
 * folders to the content packer. Unlike the bundles and update commands, it calls its packer
 * directly and not through PackRecorded.
 */
#include "content_command.h"

#include "assets/packing/content_packer.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

void AddContentCommand(CLI::App& app)
{
    auto source = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    auto extraResources = std::make_shared<std::vector<std::string>>();
    CLI::App* content = app.add_subcommand(
        "content",
        "a game's source folder (setup.xml, tables/, grids/, resources/, hotfix/, bundles/) into a packed folder");
    content->add_option("source", *source, "The game's source folder")->required()->check(CLI::ExistingDirectory);
    content->add_option("output", *output, "Folder that receives the packed game")->required();
    content->add_option("--resources", *extraResources, "More resource folders (generated art), copied as they are")
        ->check(CLI::ExistingDirectory);
    content->callback([source, output, extraResources] {
        // Built here because the option values are filled in only by parsing. Without --resources
        // the list is empty.
        const std::vector<std::filesystem::path> extras(extraResources->begin(), extraResources->end());
        if (!Hearth::AssetManager::PackContent(*source, *output, extras, std::cerr)) {
            // Leaves the parse with status 1, which CLI11_PARSE in main returns to the shell.
            throw CLI::RuntimeError(1);
        }
    });
}
