#pragma once

/// The overlays of non-public builds: when the settings are not public and ask for them ("showFPS", "isDebugger"),
/// the frame-rate label and then the debugger are added to the node of the main script, and live as long as it.
/// Nothing is added to a node that has them already, or when there is no main script.
void InstallDebugOverlays();
