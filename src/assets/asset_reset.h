#pragma once

namespace Hearth::AssetManager {

/// The asset layer's process-wide values as a new process finds them: no catalogue rows, cached file paths or path
/// roots. Its managers belong to the registry of singletons and go with the others. A stopped game calls it, so that
/// a next start reads afresh.
void ResetAssetLayer();

} // namespace Hearth::AssetManager
