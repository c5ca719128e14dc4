#pragma once

#include "glb_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ArtGen {

/// What a figure holds in its right hand.
enum class Weapon { None, Sword, Staff, Spear, Mace, Club, Fists };
/// What it wears on its head.
enum class Headwear { None, Helmet, PointedHat, Hood, Horns, Ears, Crown };

/// The look of one figure: proportions, palette and gear. Figures share one rig, so every clip fits every figure.
struct FigureStyle {
    std::string name;
    float scale = 1.0f; ///< overall size (1 is a grown hero, about 1.8 units tall)
    float bulk = 1.0f;  ///< width of torso and limbs
    float limbLength = 1.0f;
    std::uint32_t skin = 0xE8B796;
    std::uint32_t body = 0x3A6EA5; ///< tunic, armour or robe
    std::uint32_t trim = 0xE0C060; ///< belt, collar, bands
    std::uint32_t legs = 0x2E3A4F;
    std::uint32_t boots = 0x4A3526;
    std::uint32_t gear = 0xC8CCD4;   ///< weapon and headwear metal
    std::uint32_t accent = 0xE04040; ///< gems, plumes, eyes
    Weapon weapon = Weapon::Sword;
    Headwear head = Headwear::None;
    bool shield = false;
    bool robe = false; ///< a flared skirt over the legs
    bool cape = false;
    bool blob = false; ///< a slime: one rounded body, no limbs
    /// A separate "Face" mesh with eyelids and a mouth that blend shapes move: EYE_blk closes the eyes, MTH_a,
    /// MTH_o, MTH_u, MTH_i and MTH_e shape the mouth for speech.
    bool face = false;
};

/// The figure as a skinned model with the clips "idle", "run", "attack", "skill", "hurt" and "death".
ModelData MakeFigure(const FigureStyle& style);

/// The sample game's cast: heroes, monsters, the boss and the story's speaking elder.
std::vector<FigureStyle> SampleCast();

} // namespace ArtGen
