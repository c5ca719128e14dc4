#pragma once

#include "glb_writer.h"

namespace ArtGen {

/// The battle arena: a stone floor ringed by pillars on a grassy plain with rocks and trees, and far mountains. Its
/// floor's top is at height 0; the battle stands on a circle of about 9 units.
ModelData MakeArena();

} // namespace ArtGen
