// Writes the sample game's generated art: figures and the arena as glTF models, and its sounds as WAV files.

#include "arena.h"
#include "engine/base/files.h"
#include "engine/base/output_record.h"
#include "figures.h"
#include "glb_writer.h"
#include "sounds.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Leaves a file alone when its bytes already match, so an unchanged file keeps its modification
// time. The path joins `produced` either way, because the list has to name what belongs to this
// run and not just what changed; a failed write is left off it.
bool Put(const std::filesystem::path& file, const std::string& bytes, std::vector<std::filesystem::path>& produced)
{
    if (const auto old = Engine::Files::Read(file); !old || *old != bytes) {
        std::string error;
        if (!Engine::Files::CreateFolders(file.parent_path(), &error) ||
            !Engine::Files::WriteAtomic(file, bytes, &error)) {
            std::cerr << file.string() << ": " << error << '\n';
            return false;
        }
    }
    produced.push_back(file);
    return true;
}

bool WriteArt(const std::filesystem::path& output, std::vector<std::filesystem::path>& produced)
{
    bool ok = true;
    for (const ArtGen::FigureStyle& style : ArtGen::SampleCast()) {
        // Put stands to the left of && so that it runs even after an earlier failure. With the
        // operands swapped, one failed file would stop all later ones from being written.
        ok =
            Put(output / "Models" / (style.name + ".glb"), ArtGen::WriteGlb(ArtGen::MakeFigure(style)), produced) && ok;
    }
    ok = Put(output / "Models" / "Arena.glb", ArtGen::WriteGlb(ArtGen::MakeArena()), produced) && ok;
    for (const ArtGen::Sound& sound : ArtGen::SampleSounds()) {
        ok = Put(output / "Sounds" / (sound.name + ".wav"), sound.wav, produced) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: skyvault-artgen OUTPUT\n"
                     "  writes OUTPUT/Models/NAME.glb and OUTPUT/Sounds/NAME.wav\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    // A figure or sound taken out of the cast leaves no file behind to be packed.
    std::string error;
    const bool ok = Engine::Files::WriteRecorded(
        output, [&](std::vector<std::filesystem::path>& produced) { return WriteArt(output, produced); }, &error);
    // Put prints its own failures, so this text can be empty although the run failed. The exit
    // status therefore follows `ok` and not `error`.
    if (!error.empty()) {
        std::cerr << error << '\n';
    }
    return ok ? 0 : 1;
}
