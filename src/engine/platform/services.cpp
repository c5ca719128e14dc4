/*
 * Holds the desktop side of crash reporting, web pages and network state, together with fakes that
 * record their calls. Both web views pass an address through the same check before they act, so
 * the fake refuses what the desktop one refuses. The network state is read from the system's
 * interface list, then judged by a separate function that works on plain data and so needs no real
 * network.
 */
#include "engine/platform/services.h"

#include "engine/base/log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace Engine {
namespace {

// Only `text` is folded to lower case, so `prefix` must be given in lower case. Folding covers
// just A to Z and does not depend on the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void DesktopCrashReporter::Init(std::string_view appId)
{
    Log::Info("Crash reporting is off on the desktop (app id {})", appId);
}

void FakeCrashReporter::SetDebugMode(bool on)
{
    calls.push_back(std::string("SetDebugMode ") + (on ? "true" : "false"));
}

void FakeCrashReporter::Init(std::string_view appId)
{
    calls.push_back("Init " + std::string(appId));
}

void FakeCrashReporter::SetUserId(std::string_view userId)
{
    calls.push_back("SetUserId " + std::string(userId));
}

void FakeCrashReporter::SetCatchUnhandledErrors(bool on)
{
    calls.push_back(std::string("SetCatchUnhandledErrors ") + (on ? "true" : "false"));
}

bool IsWebUrl(std::string_view url)
{
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    for (const char c : url) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and would be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    const std::string_view rest = url.substr(schemeLength);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed IPv6 host contains colons, so it ends at its bracket: "[::1]:80" gives "[::1]".
    // With no closing bracket, `npos + 1` wraps to 0, the host is empty and the address is
    // refused.
    const std::string_view host =
        authority.substr(0, authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':'));
    return !host.empty();
}

DesktopWebView::DesktopWebView(std::string opener) : mOpener(std::move(opener)) {}

bool DesktopWebView::Open(std::string_view url)
{
    // The address never reaches a shell, and a refused one is not echoed: it may carry a session token.
    if (!IsWebUrl(url)) {
        Log::Error("The web view opens only http and https addresses");
        return false;
    }
    // The copy gives the null-terminated, writable text that the argument array needs; a view
    // promises neither.
    std::string address(url);
    char* arguments[] = {mOpener.data(), address.data(), nullptr};
    pid_t child = 0;
    // `posix_spawnp` looks the opener up in PATH and returns the error number itself, so `errno`
    // is not consulted.
    const int failure = ::posix_spawnp(&child, mOpener.c_str(), nullptr, nullptr, arguments, environ);
    if (failure != 0) {
        Log::Error("Cannot start {} to show a web page: {}", mOpener, std::strerror(failure));
        return false;
    }
    // The opener hands the page to the browser and ends; reaping it keeps no zombie behind.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so only that error repeats
        // it. The thread captures just the process id and may outlive the web view.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool FakeWebView::Open(std::string_view url)
{
    if (!IsWebUrl(url)) {
        Log::Error("The web view opens only http and https addresses");
        return false;
    }
    opened.emplace_back(url);
    return true;
}

const char* ReachabilityName(Reachability reachability)
{
    switch (reachability) {
    case Reachability::NotReachable:
        return "NotReachable";
    case Reachability::ViaCarrier:
        return "ViaCarrier";
    case Reachability::ViaLocalAreaNetwork:
        return "ViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// One entry that passes all four tests is enough. The carrier result is never given here, and an
// empty list means not reachable.
Reachability ReachabilityOf(const std::vector<InterfaceState>& interfaces)
{
    for (const InterfaceState& state : interfaces) {
        if (state.up && state.running && !state.loopback && state.hasAddress) {
            return Reachability::ViaLocalAreaNetwork;
        }
    }
    return Reachability::NotReachable;
}

Reachability DesktopNetworkReachability::Current() const
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return Reachability::NotReachable;
    }
    // getifaddrs gives one entry per address, so an interface appears once for each of its addresses.
    std::vector<InterfaceState> interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An entry may come without an address, so the pointer is tested before its family is
        // read. Only IPv4 and IPv6 count as having an address.
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        interfaces.push_back({entry->ifa_name != nullptr ? entry->ifa_name : "", (entry->ifa_flags & IFF_UP) != 0,
                              (entry->ifa_flags & IFF_RUNNING) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0,
                              family == AF_INET || family == AF_INET6});
    }
    ::freeifaddrs(list);
    return ReachabilityOf(interfaces);
}

} // namespace Engine
