#pragma once

namespace Hearth::AssetManager {

/// The asset layer as a new process finds it: no pooled instances, open bundles, loaded resources, cached assets,
/// catalogue rows, cached file paths or path roots. A stopped game calls it, so that a next start loads afresh.
void ResetAssetLayer();

} // namespace Hearth::AssetManager
