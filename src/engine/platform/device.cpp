/*
 * Gathers facts about the machine into a `DeviceFacts` and keeps one `Device` for the whole
 * process. `ReadDesktop` combines the window's size and graphics information with text from /proc,
 * /sys and /etc, the locale variables and an id file in the writable folder. The helpers turn such
 * text into values, and a source that cannot be read leaves an empty, zero or default value
 * behind. The process-wide `Device` has no lock, so `SetMain` must not overlap with its use on
 * other threads.
 */
#include "engine/platform/device.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/window.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

namespace Engine {
namespace {

Device& MainDevice()
{
    // Built on first use with empty facts, so `Main` has something to return before `SetMain`
    // runs.
    static Device device{DeviceFacts{}};
    return device;
}

} // namespace

Device& Device::Main()
{
    return MainDevice();
}

void Device::SetMain(Device device)
{
    // Assigns into the same object, so references obtained earlier from `Main` stay valid and show
    // the new facts.
    MainDevice() = std::move(device);
}

namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr std::size_t kDeviceIdDigits = 32;

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Codes are lower case because `SplitLocale` lowers the parts they are compared with. "in" is the
// old ISO 639 code for Indonesian, still met beside "id".
constexpr std::array kLanguageCodes{
    LanguageCode{"zh", SystemLanguage::Chinese},    LanguageCode{"en", SystemLanguage::English},
    LanguageCode{"ja", SystemLanguage::Japanese},   LanguageCode{"ko", SystemLanguage::Korean},
    LanguageCode{"fr", SystemLanguage::French},     LanguageCode{"de", SystemLanguage::German},
    LanguageCode{"es", SystemLanguage::Spanish},    LanguageCode{"it", SystemLanguage::Italian},
    LanguageCode{"pt", SystemLanguage::Portuguese}, LanguageCode{"ru", SystemLanguage::Russian},
    LanguageCode{"th", SystemLanguage::Thai},       LanguageCode{"vi", SystemLanguage::Vietnamese},
    LanguageCode{"id", SystemLanguage::Indonesian}, LanguageCode{"in", SystemLanguage::Indonesian},
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for a negative value, which a
    // plain char holding a non-ASCII byte may be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Returns the lower-case parts with the language first and a modifier last: "zh_TW.UTF-8@Hant"
// gives "zh", "tw", "hant". The list has at least one part, which `LanguageFromLocale` and
// `ChineseVariant` depend on.
std::vector<std::string> SplitLocale(std::string_view locale)
{
    // The code set and the modifier say nothing of the language, except a script given as the modifier.
    std::string modifier;
    if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
        modifier = Lower(locale.substr(at + 1));
        locale = locale.substr(0, at);
    }
    // Without a dot, find gives npos and substr keeps the whole text.
    locale = locale.substr(0, locale.find('.'));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= so that an empty locale still yields one empty part. For "zh_TW" (size 5)
    // start goes 0, 3, 6: the last part ends at 5, and the step past it ends the loop.
    while (start <= locale.size()) {
        const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    if (!modifier.empty()) {
        parts.push_back(modifier);
    }
    return parts;
}

// A script says more than a territory: "zh_CN@Hant" is traditional Chinese.
SystemLanguage ChineseVariant(const std::vector<std::string>& parts)
{
    // Skips the first part, the language itself, so only scripts, territories and modifiers are
    // matched. begin() + 1 needs a list that is not empty.
    const auto has = [&](std::initializer_list<std::string_view> names) {
        return std::any_of(parts.begin() + 1, parts.end(), [&](const std::string& part) {
            return std::find(names.begin(), names.end(), part) != names.end();
        });
    };
    // Both scripts are tested before any territory, so "zh_Hans_HK" is simplified although HK
    // alone would make it traditional.
    if (has({"hant"})) {
        return SystemLanguage::ChineseTraditional;
    }
    if (has({"hans"})) {
        return SystemLanguage::ChineseSimplified;
    }
    if (has({"tw", "hk", "mo"})) {
        return SystemLanguage::ChineseTraditional;
    }
    if (has({"cn", "sg"})) {
        return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

// The first line without surrounding blanks; empty both for a file that cannot be read and for a
// blank line, which `DesktopModel` treats alike.
std::string FirstLine(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Files::Read(file);
    if (!text) {
        return {};
    }
    return std::string(Trim(std::string_view(*text).substr(0, text->find('\n'))));
}

std::string OsReleaseName()
{
    const std::optional<std::string> text = Files::Read("/etc/os-release");
    if (!text) {
        return {};
    }
    constexpr std::string_view key = "PRETTY_NAME=";
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        // Steps over the line and its newline. The last line may have no newline, and then
        // line.size() + 1 is one more than what is left; remove_prefix must not go past the end,
        // hence the min.
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        if (line.starts_with(key)) {
            std::string_view value = Trim(line.substr(key.size()));
            // The size test keeps a value that is a single quote character from counting as both
            // its opening and closing quote. Quotes are removed only as a matching pair.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return {};
}

std::string DesktopModel()
{
    const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    if (product.empty()) {
        return "Linux PC";
    }
    // Some product names already begin with the vendor: "Acme" with "Acme 100" stays "Acme 100",
    // while "Acme" with "Model 5" becomes "Acme Model 5".
    return vendor.empty() || product.starts_with(vendor) ? product : vendor + " " + product;
}

std::string DesktopSystemName()
{
    utsname names{};
    std::string kernel = "Linux";
    // If uname fails, the kernel part stays the plain "Linux" set above.
    if (::uname(&names) == 0) {
        kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
    }
    const std::string distribution = OsReleaseName();
    return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

// Accepts exactly the form `RandomDeviceId` produces. Upper-case digits are refused, so a change
// to either function must keep the two in step, or stored ids would be replaced at the next start.
bool IsDeviceId(std::string_view text)
{
    return text.size() == kDeviceIdDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string RandomDeviceId()
{
    std::random_device source;
    std::string id;
    constexpr std::string_view digits = "0123456789abcdef";
    while (id.size() < kDeviceIdDigits) {
        // One draw supplies 32 bits, taken four at a time from the low end, which makes 8 digits;
        // four draws fill the 32. The inner length test stops at the exact size even if the digit
        // count stops being a multiple of 8.
        unsigned bits = source();
        for (int nibble = 0; nibble < 8 && id.size() < kDeviceIdDigits; ++nibble, bits >>= 4) {
            id.push_back(digits[bits & 0xF]);
        }
    }
    return id;
}

} // namespace

const char* SystemLanguageName(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Unknown:
        return "Unknown";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Thai:
        return "Thai";
    case SystemLanguage::Vietnamese:
        return "Vietnamese";
    case SystemLanguage::Indonesian:
        return "Indonesian";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new language is not handled.
    return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale)
{
    const std::vector<std::string> parts = SplitLocale(Trim(locale));
    // Safe to take without a check because `SplitLocale` never returns an empty list. "C" arrives
    // as "c" and an empty locale as "", and neither is in the table.
    const std::string& code = parts.front();
    const auto it = std::find_if(kLanguageCodes.begin(), kLanguageCodes.end(),
                                 [&](const LanguageCode& entry) { return entry.code == code; });
    if (it == kLanguageCodes.end()) {
        return SystemLanguage::Unknown;
    }
    return it->language == SystemLanguage::Chinese ? ChineseVariant(parts) : it->language;
}

SystemLanguage SystemLanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            // The first variable with a value decides even if its language is unknown: LC_ALL=C
            // with LANG=fr_FR.UTF-8 gives `Unknown`, not French.
            return LanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

Device::Device(DeviceFacts facts) : mFacts(std::move(facts)) {}

Device Device::ReadDesktop(const Window& window, const std::filesystem::path& writableFolder)
{
    DeviceFacts facts;
    facts.screenSize = window.DrawableSize();
    facts.uniqueId = LoadOrCreateDeviceId(writableFolder);
    facts.model = DesktopModel();
    facts.systemName = DesktopSystemName();
    // An unreadable file becomes an empty text, for which `MemoryTotalMb` finds nothing, so
    // unknown memory is reported as 0.
    facts.systemMemoryMb = MemoryTotalMb(Files::Read("/proc/meminfo").value_or("")).value_or(0);
    facts.language = SystemLanguageFromEnvironment();
    // Set before the graphics test so that a window without graphics information still reports the
    // default.
    facts.graphicsMemoryMb = kDefaultGraphicsMemoryMb;
    if (const GraphicsInfo* graphics = window.Graphics()) {
        facts.graphicsMemoryMb = graphics->memoryMb.value_or(kDefaultGraphicsMemoryMb);
        // ES 3.0 renders to neither format without one of these.
        const bool colorBufferFloat = graphics->HasExtension("GL_EXT_color_buffer_float");
        facts.halfFloatTargets = colorBufferFloat || graphics->HasExtension("GL_EXT_color_buffer_half_float");
        facts.packedFloatTargets = colorBufferFloat || graphics->HasExtension("GL_APPLE_color_buffer_packed_float");
    }
    return Device(std::move(facts));
}

// The fallback is computed from the current size at each call, so it follows `SetScreenSize`. An
// explicit safe area does not: it stays as given after a resize.
ScreenRect Device::SafeArea() const
{
    if (mFacts.safeArea) {
        return *mFacts.safeArea;
    }
    return {0.0f, 0.0f, static_cast<float>(mFacts.screenSize.x), static_cast<float>(mFacts.screenSize.y)};
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / kDeviceIdFile;
    if (const std::optional<std::string> stored = Files::Read(file)) {
        // The file is written with a final newline, which has to go before the exact length test.
        const std::string_view id = Trim(*stored);
        if (IsDeviceId(id)) {
            return std::string(id);
        }
        // Only a file that was read but holds something else gets here; a file that could not be
        // read leads to a new id without this warning.
        Log::Warning("The device id in {} is not well formed; a new one is made", file.string());
    }
    std::string id = RandomDeviceId();
    std::string error;
    // The folder must exist before the file is written, and the || skips the write when making the
    // folder fails, so `error` tells of the step that went wrong.
    if (!Files::CreateFolders(folder, &error) || !Files::WriteAtomic(file, id + "\n", &error)) {
        Log::Warning("The device id is not kept for the next run: {}", error);
    }
    return id;
}

std::optional<int> MemoryTotalMb(std::string_view meminfo)
{
    constexpr std::string_view key = "MemTotal:";
    while (!meminfo.empty()) {
        const std::string_view line = meminfo.substr(0, meminfo.find('\n'));
        meminfo.remove_prefix(std::min(meminfo.size(), line.size() + 1));
        if (!line.starts_with(key)) {
            continue;
        }
        // std::from_chars does not skip leading blanks, so the padding after the key is trimmed
        // first. Parsing then stops by itself at the blank before "kB".
        const std::string_view number = Trim(line.substr(key.size()));
        std::int64_t kilobytes = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), kilobytes);
        // Text without digits, a number too large for 64 bits and a negative one all give nothing;
        // later lines are not tried.
        if (error != std::errc() || end == number.data() || kilobytes < 0) {
            return std::nullopt;
        }
        // The file counts in kB, and the division rounds down: 16384256 gives 16000. The result is
        // capped at the largest int before the cast.
        return static_cast<int>(std::min<std::int64_t>(kilobytes / 1024, std::numeric_limits<int>::max()));
    }
    return std::nullopt;
}

} // namespace Engine
