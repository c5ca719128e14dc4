/*
 * Registers the update command, which gathers its settings in one options object and packs the
 * update under the output folder's record. Parsing writes some settings straight into that object,
 * while the two folders pass through strings first.
 */
#include "update_command.h"

#include "assets/update/packing/update_writer.h"
#include "recorded_output.h"

#include <iostream>
#include <memory>

void AddUpdateCommand(CLI::App& app)
{
    // The callback holds shares of these three objects, which keeps them alive until parsing runs
    // it.
    auto options = std::make_shared<Hearth::HotUpdate::UpdatePackOptions>();
    auto source = std::make_shared<std::string>();
    auto output = std::make_shared<std::string>();
    CLI::App* update =
        app.add_subcommand("update", "a folder of package folders into update packages and the update list");
    update->add_option("source", *source, "Folder with one folder per package")
        ->required()
        ->check(CLI::ExistingDirectory);
    update->add_option("output", *output, "Folder that receives the packages and list.json")->required();
    update->add_option("--version", options->version, "The resource version the packages bring")->required();
    update->add_option("--cdn", options->cdnPath, "Base address of the packages (http or https)")->required();
    // This option and the next may be left out, in which case the field keeps the value
    // UpdatePackOptions starts with.
    update->add_option("--app-url", options->clientPackageUrl, "Address of a new application package");
    update->add_option("--update-type", options->updateType, "0 no new package, 1 forced, 2 optional")
        ->check(CLI::Range(0, 2));
    update->callback([options, source, output] {
        // The folders are copied before PackRecorded runs, since PackUpdate gets its paths only
        // through the options.
        options->sourceFolder = *source;
        options->outputFolder = *output;
        if (!PackRecorded(*output, [&](std::vector<std::filesystem::path>& produced) {
                return Hearth::HotUpdate::PackUpdate(*options, std::cerr, &produced);
            })) {
            throw CLI::RuntimeError(1);
        }
    });
}
