/*
 * Checks address opening, network reachability and crash reporting through their desktop or fake
 * forms. The address rule is tested first as a table, then through openers that must refuse other
 * schemes. Refusals and failed starts show up in the shared log watch, where each expected message
 * is announced before the call that logs it.
 */
#include "engine/platform/services.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::InterfaceState;
using Engine::Reachability;

TEST(WebView, OnlyWebAddressesAreOpened)
{
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.com/help?q=1#top", true},
        {"HTTP://example.com", true},
        {"http://user@host:8080/path", true},
        {"http://[::1]:8080/", true},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://[::1/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.com", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--new-window", false},
        {"http://example.com/\x7f", false},
        {"", false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::IsWebUrl(c.url), c.accepted) << c.url;
    }
}

TEST(WebView, TheDesktopFormStartsTheOpenerWithoutAShell)
{
    // "true" ends at once whatever its arguments, so nothing is shown; a shell would have run the second command.
    Engine::DesktopWebView opener("true");
    // In a shell ${IFS} stands for white space, so this address could carry a second command
    // without holding a space itself.
    EXPECT_TRUE(opener.Open("https://example.com/;touch${IFS}/tmp/skyvault-web-view-shell"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/skyvault-web-view-shell"));

    Testing::LogWatch::Current().Expect("only http and https");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // The refusal is logged without repeating the address.
    EXPECT_EQ(Testing::LogWatch::Current().Count("/etc/passwd"), 0);

    Testing::LogWatch::Current().Expect("Cannot start skyvault-no-such-opener");
    Engine::DesktopWebView missing("skyvault-no-such-opener");
    // The address is acceptable here, so the false result comes from the program that cannot be
    // started.
    EXPECT_FALSE(missing.Open("https://example.com/"));
}

TEST(WebView, TheFakeKeepsWhatItWasAskedToOpen)
{
    Engine::FakeWebView view;
    Testing::LogWatch::Current().Expect("only http and https");
    EXPECT_TRUE(view.Open("https://example.com/a"));
    EXPECT_FALSE(view.Open("ftp://example.com/"));
    EXPECT_EQ(view.opened, std::vector<std::string>{"https://example.com/a"});
}

TEST(NetworkReachability, ANonLoopbackInterfaceThatIsUpWithAnAddressIsALocalNetwork)
{
    // After the name the flags read: up, carrier, loopback, has an address. noCarrier and
    // noAddress each lack a single condition, so neither can be dropped unnoticed.
    const InterfaceState loopback{"lo", true, true, true, true};
    const InterfaceState ethernet{"eth0", true, true, false, true};
    const InterfaceState down{"eth1", false, false, false, true};
    const InterfaceState noCarrier{"wlan0", true, false, false, true};
    const InterfaceState noAddress{"eth2", true, true, false, false};

    const struct {
        const char* name;
        std::vector<InterfaceState> interfaces;
        Reachability reachability;
    } cases[] = {
        {"none", {}, Reachability::NotReachable},
        {"loopback only", {loopback}, Reachability::NotReachable},
        {"down, no carrier, no address", {loopback, down, noCarrier, noAddress}, Reachability::NotReachable},
        {"ethernet", {loopback, down, ethernet}, Reachability::ViaLocalAreaNetwork},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ReachabilityOf(c.interfaces), c.reachability) << c.name;
    }
}

TEST(CrashReporter, TheDesktopFormSaysItIsOff)
{
    Engine::DesktopCrashReporter reporter;
    reporter.SetDebugMode(false);
    reporter.Init("app-1");
    reporter.SetUserId("device");
    reporter.SetCatchUnhandledErrors(true);
    // Four calls must leave exactly one notice.
    EXPECT_EQ(Testing::LogWatch::Current().Count("Crash reporting is off", Engine::LogChannel::Info), 1);
}

} // namespace
