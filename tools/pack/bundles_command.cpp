/*
 * Registers the bundles command, whose callback packs the source folder under the output folder's
 * record and turns failure into exit status 1.
 */
#include "bundles_command.h"

#include "assets/packing/bundle_writer.h"
#include "recorded_output.h"

#include <iostream>
#include <memory>

void AddBundlesCommand(CLI::App& app)
{
    // The callback runs during parsing, after this function has returned, so the option strings
    // are shared with it; plain locals would be gone by then.
    auto source = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    CLI::App* bundles =
        app.add_subcommand("bundles", "a folder of bundle folders into bundles, their table and manifest");
    bundles->add_option("source", *source, "Folder with one folder per bundle")
        ->required()
        ->check(CLI::ExistingDirectory);
    bundles->add_option("output", *output, "Folder that receives the bundles")->required();
    bundles->callback([source, output] {
        if (!PackRecorded(*output, [&](std::vector<std::filesystem::path>& produced) {
                return Hearth::AssetManager::PackBundles(*source, *output, std::cerr, &produced);
            })) {
            throw CLI::RuntimeError(1);
        }
    });
}
