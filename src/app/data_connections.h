#pragma once

namespace Skyvault {

/// Connects the core's language and quality records to the data tables they read: the core sits below the tables
/// and cannot reach them itself.
void ConnectGameData();

/// Undoes `ConnectGameData` (for tests).
void DisconnectGameData();

} // namespace Skyvault
