#pragma once

namespace Skyvault {

/// Sends the behaviour trees' sound requests to the sound manager (the trees sit below it and cannot call it).
void ConnectTreeSounds();

/// Undoes `ConnectTreeSounds` (for tests).
void DisconnectTreeSounds();

} // namespace Skyvault
