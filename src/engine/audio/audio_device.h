#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The one sound output of the process. Until `Open` is called, and whenever no device can be opened, it is silent:
/// sources keep time and state as if they played, so the game runs the same without sound.
class AudioDevice {
public:
    enum class Kind : std::uint8_t { Silent, Speakers, Loopback };

    /// Opens the system's default output; without one the game runs silent, which is logged once.
    static bool Open();
    /// Plays nothing (headless runs).
    static void OpenSilent();
    /// An output that plays into memory: `Render` mixes what the sources play into a buffer (for tests).
    static bool OpenLoopback(int sampleRate = 48000);
    /// Releases the output and every sound resource made on it; the device is silent afterwards.
    static void Close();

    static Kind Current();

    /// Whether sounds reach an OpenAL context (speakers or loopback).
    static bool Audible() { return Current() != Kind::Silent; }

    /// Mixes `frames` stereo frames (left, right interleaved) from a loopback device; zeros otherwise.
    static std::vector<float> Render(int frames);

    /// Changes whenever the output is opened or closed, so that resources made on an old one are made again.
    static std::uint64_t Generation();
};

} // namespace Engine
