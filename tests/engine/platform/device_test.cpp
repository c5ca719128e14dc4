/*
 * Checks how the engine reads facts about the machine it runs on: the language, the amount of
 * memory, a lasting device id and the desktop's screen. The parsing tests walk tables of inputs
 * through functions that take text or environment variables, so they give the same answer on each
 * machine. The id test works in a temporary folder and calls the loader repeatedly, because what
 * matters is which calls agree. The last test builds a whole device from a headless window and
 * compares it with the same loader and constants.
 */
#include "engine/base/files.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "support/log_watch.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using Engine::SystemLanguage;

TEST(Device, LanguageFromLocaleNames)
{
    // A script name outweighs the region: zh-Hant-CN is Traditional although CN alone gives
    // Simplified. Case, the encoding after the dot and a suffix such as @euro do not change the
    // result. A bare zh stays the general Chinese, and "in" is the older code for Indonesian.
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh_CN@Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"ZH_cn.utf8", SystemLanguage::ChineseSimplified},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"de_DE.UTF-8", SystemLanguage::German},
        {"in_ID", SystemLanguage::Indonesian},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::LanguageFromLocale(c.locale), c.language)
            << c.locale << " gave " << Engine::SystemLanguageName(Engine::LanguageFromLocale(c.locale));
    }
}

TEST(Device, LanguageFollowsTheCLibrarysOrderOfVariables)
{
    // All three start out unset, so the locale of the machine running the tests cannot decide a
    // case.
    Testing::ScopedVariable all("LC_ALL", nullptr);
    Testing::ScopedVariable messages("LC_MESSAGES", nullptr);
    Testing::ScopedVariable lang("LANG", nullptr);

    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value counts as unset: in
    // the second case the empty LC_ALL is passed over and zh_TW from LC_MESSAGES wins over en_US.
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage language;
    } cases[] = {
        {"ja_JP", "en_US", "zh_TW", SystemLanguage::Japanese},
        {"", "zh_TW", "en_US", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };

    for (const auto& c : cases) {
        all.Set(c.all);
        messages.Set(c.messages);
        lang.Set(c.lang);
        // Streaming a null const char* is undefined behaviour, so an unset variable is printed as
        // a word.
        EXPECT_EQ(Engine::SystemLanguageFromEnvironment(), c.language) << (c.lang != nullptr ? c.lang : "unset");
    }
}

TEST(Device, MemoryTotalFromMeminfo)
{
    // The kilobytes are divided by 1024 and rounded down: 2560000 / 1024 is exactly 2500, while
    // one kilobyte less gives 2499. The line may stand anywhere in the text and needs no newline
    // at its end. A missing line or one without a number gives no value rather than zero.
    const struct {
        const char* text;
        std::optional<int> megabytes;
    } cases[] = {
        {"MemTotal:       16318852 kB\nMemFree:         1234 kB\n", 15936},
        {"MemFree: 1 kB\nMemTotal: 2560000 kB", 2500},
        {"MemTotal: 2559999 kB\n", 2499},
        {"MemTotal: lots\n", std::nullopt},
        {"MemFree: 1 kB\n", std::nullopt},
        {"", std::nullopt},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::MemoryTotalMb(c.text), c.megabytes) << c.text;
    }
}

TEST(Device, TheIdIsMadeOnceAndKept)
{
    Testing::TempFolder folder;
    const std::string id = Engine::LoadOrCreateDeviceId(folder / "user");
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // The same folder gives the same id again, while another folder gets one of its own.
    EXPECT_EQ(Engine::LoadOrCreateDeviceId(folder / "user"), id);
    EXPECT_NE(Engine::LoadOrCreateDeviceId(folder / "other"), id);

    // Text that is no valid id is replaced by a new id, which is then kept like the first. One
    // warning in total shows that the later load found a well formed file.
    ASSERT_TRUE(Engine::Files::WriteAtomic(folder / "user" / "device_id", "not an id"));
    const std::string replaced = Engine::LoadOrCreateDeviceId(folder / "user");
    EXPECT_NE(replaced, id);
    EXPECT_EQ(Engine::LoadOrCreateDeviceId(folder / "user"), replaced);
    EXPECT_EQ(Testing::LogWatch::Current().Count("not well formed", Engine::LogChannel::Warning), 1);
}

TEST(Device, AHeadlessDesktopReportsItsScreenAndNoFloatTargets)
{
    Testing::TempFolder folder;
    auto window = Engine::Window::Open({.size = {1334, 750}, .headless = true});
    Engine::Device device = Engine::Device::ReadDesktop(*window, folder.Path());
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(1334, 750));
    EXPECT_EQ(device.SafeArea(), (Engine::ScreenRect{0, 0, 1334, 750}));
    // The device takes its id from the folder it was given, so loading from that folder directly
    // must find the same one.
    EXPECT_EQ(device.UniqueId(), Engine::LoadOrCreateDeviceId(folder.Path()));
    EXPECT_GT(device.SystemMemoryMb(), 0);
    EXPECT_EQ(device.GraphicsMemoryMb(), Engine::Device::kDefaultGraphicsMemoryMb);
    EXPECT_FALSE(device.SupportsHalfFloatTargets());
    EXPECT_FALSE(device.SupportsPackedFloatTargets());
    EXPECT_FALSE(device.Model().empty());
    EXPECT_FALSE(device.SystemName().empty());

    // The safe area follows the new size; one left at 1334 by 750 would reach beyond the screen.
    device.SetScreenSize({800, 600});
    EXPECT_EQ(device.SafeArea(), (Engine::ScreenRect{0, 0, 800, 600}));
    EXPECT_EQ(device.SleepTimeout(), Engine::Device::kSystemSetting);
    device.SetSleepTimeout(Engine::Device::kNeverSleep);
    EXPECT_EQ(device.SleepTimeout(), Engine::Device::kNeverSleep);
}

} // namespace
