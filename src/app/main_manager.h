#pragma once

#include <cstdint>

/// The order in which the managers start once and are stepped in every frame. `Main` forwards the engine's calls
/// here. The frame's elapsed milliseconds come from the engine's scaled game time, so a paused engine passes 0.
class MainManager {
public:
    /// Initialises every manager in order and requests the logo; false when the settings cannot be read.
    static bool Start();
    /// After a failed start: the program is asked to quit with exit code 1.
    static void FailStart();

    static void Update();
    static void LateUpdate();
    static void FixedUpdate();
    static void OnGUI();
    /// `paused` is true when the application goes to the background.
    static void OnPause(bool paused);
    static void OnApplicationQuit();
    static void OnDestroy();

    /// Whether start-up has completed.
    static bool HasStart() { return mHasStart; }

    static void SetHasStart(bool started) { mHasStart = started; }

    /// 0, or 1 after a failed start.
    static int ExitCode() { return sExitCode; }

    /// The engine's game time in whole milliseconds: seconds scaled by the time scale, times 1000 in single
    /// precision, truncated.
    static std::int64_t GameTimeMilliseconds();

    /// The elapsed milliseconds of the last frame routine.
    static std::int32_t LastElapsedMilliseconds() { return sLastElapsed; }

    /// Start with the debug server selection instead of the logo (the program's `--debug-config`).
    static void SetStartWithDebugConfig(bool debugConfig) { sStartWithDebugConfig = debugConfig; }

    /// Back to not started (tests and shutdown).
    static void Reset();

private:
    static inline std::int64_t last_frame_time = 0;
    static inline bool mHasStart = false;
    static inline int sExitCode = 0;
    static inline std::int32_t sLastElapsed = 0;
    static inline bool sStartWithDebugConfig = false;
};
