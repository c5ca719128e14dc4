// Writes the sample game's generated art: figures and the arena as glTF models, and its sounds as WAV files.

#include "arena.h"
#include "engine/base/files.h"
#include "figures.h"
#include "glb_writer.h"
#include "sounds.h"

#include <filesystem>
#include <iostream>

namespace {

bool Put(const std::filesystem::path& file, const std::string& bytes)
{
    if (const auto old = Engine::Files::Read(file); old && *old == bytes) {
        return true;
    }
    std::string error;
    if (!Engine::Files::CreateFolders(file.parent_path(), &error) || !Engine::Files::WriteAtomic(file, bytes, &error)) {
        std::cerr << file.string() << ": " << error << '\n';
        return false;
    }
    return true;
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
    bool ok = true;
    for (const ArtGen::FigureStyle& style : ArtGen::SampleCast()) {
        ok = Put(output / "Models" / (style.name + ".glb"), ArtGen::WriteGlb(ArtGen::MakeFigure(style))) && ok;
    }
    ok = Put(output / "Models" / "Arena.glb", ArtGen::WriteGlb(ArtGen::MakeArena())) && ok;
    for (const ArtGen::Sound& sound : ArtGen::SampleSounds()) {
        ok = Put(output / "Sounds" / (sound.name + ".wav"), sound.wav) && ok;
    }
    return ok ? 0 : 1;
}
