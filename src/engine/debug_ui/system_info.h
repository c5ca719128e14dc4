#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// The engine's own version, as the debug pages show it.
inline constexpr std::string_view EngineVersion = "0.1";

/// What the machine the program runs on reports about itself, read once when asked: operating system, memory,
/// processor, graphics, device and screen. Unknown facts read as empty text or 0. Main thread (it asks the GL
/// context, when there is one).
struct SystemInfo {
    std::string operatingSystem;
    int systemMemorySize = 0;
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceType;
    int graphicsMemorySize = 0;
    int graphicsDeviceID = 0;
    std::string graphicsDeviceVendor;
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    std::string deviceUniqueIdentifier;
    float screenDpi = 0.0f;

    static SystemInfo Read();

    /// Every fact by its name, in declaration order, the values as text.
    std::vector<std::pair<std::string, std::string>> Properties() const;
};

} // namespace Engine
