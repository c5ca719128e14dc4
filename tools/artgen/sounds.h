#pragma once

#include <string>
#include <vector>

namespace ArtGen {

/// A synthesised sound: its file name (without ".wav") and its 16-bit mono WAV bytes.
struct Sound {
    std::string name;
    std::string wav;
};

/// The sample game's sounds: a music loop for town and one for battle, hits, slashes, spells, a heal, a death, a
/// button click, and the victory and defeat stings.
std::vector<Sound> SampleSounds();

} // namespace ArtGen
