#pragma once

#include <string>

namespace Testing {

/// True in a run that `RunWithPrivateKeyring` started: a secret service is running and its keyring is unlocked.
/// Tests that need one skip without it.
bool HasPrivateKeyring();

/// Runs the test `name` ("Suite.Name") of this program again, in a process with a session bus of its own and a
/// keyring daemon unlocked in an empty home, so that the user's own keyring is never touched. The calling test skips
/// where the bus or the daemon is not installed or the daemon cannot start, and fails, showing the run's output,
/// when `name` does not pass there.
void RunWithPrivateKeyring(const std::string& name);

} // namespace Testing
