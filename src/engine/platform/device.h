#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Window;

/// The language of the user's system. The game maps these to its display languages.
enum class SystemLanguage : std::uint8_t {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Thai,
    Vietnamese,
    Indonesian,
};

/// The enumerator's name ("ChineseTraditional").
const char* SystemLanguageName(SystemLanguage language);

/// The language of a POSIX locale name such as "zh_TW.UTF-8" or "en_GB@euro". Chinese with the territory TW, HK or
/// MO, or the script "Hant", is traditional; with CN, SG or "Hans", simplified; with neither, plain Chinese. "C",
/// "POSIX" and the unknown give `Unknown`.
SystemLanguage LanguageFromLocale(std::string_view locale);

/// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library picks it.
SystemLanguage SystemLanguageFromEnvironment();

/// A rectangle of the screen in pixels, origin bottom-left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// What `Device` reports. `ReadDesktop` fills it from the system; tests fill it by hand.
struct DeviceFacts {
    glm::ivec2 screenSize{0};
    /// The part of the screen that nothing covers; the whole screen when unset.
    std::optional<ScreenRect> safeArea;
    std::string uniqueId;
    std::string model;
    std::string systemName;
    int systemMemoryMb = 0;
    int graphicsMemoryMb = 0;
    SystemLanguage language = SystemLanguage::Unknown;
    bool halfFloatTargets = false;
    bool packedFloatTargets = false;
};

/// The device the game runs on: screen, identity, memory, language and render-target support.
class Device {
public:
    /// The sleep time-out that keeps the screen on, and the one that follows the system's setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    /// Reported as graphics memory when the driver does not tell it (Mesa does not).
    static constexpr int kDefaultGraphicsMemoryMb = 512;

    explicit Device(DeviceFacts facts);

    /// The device the program runs on, as the program set it at start; facts of an unknown desktop before that.
    static Device& Main();
    static void SetMain(Device device);

    /// Reads this desktop: the screen from the window (headless: its size, no float targets), the id from
    /// `writableFolder` (made there on first use), memory from /proc/meminfo, the language from the environment.
    static Device ReadDesktop(const Window& window, const std::filesystem::path& writableFolder);

    glm::ivec2 ScreenSize() const { return mFacts.screenSize; }

    /// Call on the window's resize notice.
    void SetScreenSize(glm::ivec2 size) { mFacts.screenSize = size; }

    ScreenRect SafeArea() const;

    /// A random id made once per writable folder, never taken from the hardware.
    const std::string& UniqueId() const { return mFacts.uniqueId; }

    const std::string& Model() const { return mFacts.model; }

    const std::string& SystemName() const { return mFacts.systemName; }

    int SystemMemoryMb() const { return mFacts.systemMemoryMb; }

    int GraphicsMemoryMb() const { return mFacts.graphicsMemoryMb; }

    SystemLanguage Language() const { return mFacts.language; }

    /// Whether a half-float colour target can be rendered to.
    bool SupportsHalfFloatTargets() const { return mFacts.halfFloatTargets; }

    /// Whether a packed 11-11-10 float colour target can be rendered to.
    bool SupportsPackedFloatTargets() const { return mFacts.packedFloatTargets; }

    /// Seconds until the screen dims, or `kNeverSleep`, `kSystemSetting`. Kept, but a desktop never dims for it.
    int SleepTimeout() const { return mSleepTimeout; }

    void SetSleepTimeout(int timeout) { mSleepTimeout = timeout; }

private:
    DeviceFacts mFacts;
    int mSleepTimeout = kSystemSetting;
};

/// The id stored as "device_id" in `folder`: read when it is there and well formed, else made from 128 random bits
/// (32 hexadecimal digits) and stored. When it cannot be stored it still serves for this run, after a warning.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder);

/// MemTotal of a /proc/meminfo text, in MB; nothing when the line is missing.
std::optional<int> MemoryTotalMb(std::string_view meminfo);

} // namespace Engine
