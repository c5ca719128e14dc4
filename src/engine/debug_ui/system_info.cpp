/*
 * Fills a SystemInfo from the engine's device object, the operating system, SDL and, when there is
 * a context, GL. Each helper turns a failed query into empty text or 0, so Read need not handle
 * errors itself. Properties then lists the stored values as text without asking the machine again.
 */
#include "engine/debug_ui/system_info.h"

#include "engine/base/number_text.h"
#include "engine/platform/device.h"
#include "engine/render/render_device.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <thread>

namespace Engine {

namespace {

/// The first "model name" of /proc/cpuinfo.
std::string ProcessorModel()
{
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    constexpr std::string_view key = "model name";
    // A file that could not be opened ends the loop at once, which gives empty text.
    while (std::getline(file, line)) {
        if (line.starts_with(key)) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                return line.substr(line.find_first_not_of(' ', colon + 1));
            }
        }
    }
    return {};
}

std::string HostName()
{
    std::array<char, 256> name{};
    // One byte less than the zero-filled array is offered, so the name stays terminated even if it
    // is cut short.
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

std::string GlText(GLenum which)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text != nullptr ? text : "";
}

float ScreenDpi()
{
    // SDL can answer for a display only once its video part is running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return 0.0f;
    }
    float dpi = 0.0f;
    // Asks for the diagonal density of the first display; the horizontal and vertical values are
    // not wanted.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) {
        return 0.0f;
    }
    return dpi;
}

} // namespace

SystemInfo SystemInfo::Read()
{
    const Device& device = Device::Main();
    SystemInfo info;
    info.operatingSystem = device.SystemName();
    info.systemMemorySize = device.SystemMemoryMb();
    info.processorType = ProcessorModel();
    // The standard library returns 0 here when it cannot tell.
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.graphicsMemorySize = device.GraphicsMemoryMb();
    // GL strings can be read only with a context; otherwise the name, vendor and version stay
    // empty.
    if (RenderDevice::Instance().HasContext()) {
        info.graphicsDeviceName = GlText(GL_RENDERER);
        info.graphicsDeviceVendor = GlText(GL_VENDOR);
        info.graphicsDeviceVersion = GlText(GL_VERSION);
        info.graphicsDeviceType = "OpenGLES3";
    } else {
        info.graphicsDeviceType = "Null";
    }
    info.deviceModel = device.Model();
    info.deviceName = HostName();
    info.deviceType = "Desktop";
    info.deviceUniqueIdentifier = device.UniqueId();
    info.screenDpi = ScreenDpi();
    return info;
}

std::vector<std::pair<std::string, std::string>> SystemInfo::Properties() const
{
    // Written out by hand, so a field added to the struct appears here only once it gets its own
    // pair.
    return {
        {"operatingSystem", operatingSystem},
        {"systemMemorySize", std::to_string(systemMemorySize)},
        {"processorType", processorType},
        {"processorCount", std::to_string(processorCount)},
        {"graphicsDeviceName", graphicsDeviceName},
        {"graphicsDeviceType", graphicsDeviceType},
        {"graphicsMemorySize", std::to_string(graphicsMemorySize)},
        {"graphicsDeviceID", std::to_string(graphicsDeviceID)},
        {"graphicsDeviceVendor", graphicsDeviceVendor},
        {"graphicsDeviceVendorID", std::to_string(graphicsDeviceVendorID)},
        {"graphicsDeviceVersion", graphicsDeviceVersion},
        {"deviceModel", deviceModel},
        {"deviceName", deviceName},
        {"deviceType", deviceType},
        {"deviceUniqueIdentifier", deviceUniqueIdentifier},
        {"screenDpi", ToText(screenDpi)},
    };
}

} // namespace Engine
