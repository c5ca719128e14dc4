#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Reports crashes to a crash-reporting service. The calls are made once at start, in the order the game makes them.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetDebugMode(bool on) = 0;
    virtual void Init(std::string_view appId) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetCatchUnhandledErrors(bool on) = 0;
};

/// The desktop has no crash-reporting service: `Init` says so in the log, the rest does nothing.
class DesktopCrashReporter final : public CrashReporter {
public:
    void SetDebugMode(bool) override {}

    void Init(std::string_view appId) override;

    void SetUserId(std::string_view) override {}

    void SetCatchUnhandledErrors(bool) override {}
};

/// Records every call, as "SetDebugMode false", "Init abc", "SetUserId 42", "SetCatchUnhandledErrors true".
class FakeCrashReporter final : public CrashReporter {
public:
    void SetDebugMode(bool on) override;
    void Init(std::string_view appId) override;
    void SetUserId(std::string_view userId) override;
    void SetCatchUnhandledErrors(bool on) override;

    std::vector<std::string> calls;
};

/// True for an absolute http or https address with a host and no blanks or control characters, the only kind that
/// is handed to a browser.
bool IsWebUrl(std::string_view url);

/// Shows web pages (customer service, notices).
class WebView {
public:
    virtual ~WebView() = default;
    /// Opens the address; false, after an error in the log, when it is not a web address or cannot be shown.
    virtual bool Open(std::string_view url) = 0;
};

/// Opens the address in the user's browser through `xdg-open`, started directly (no shell) with the address as its
/// one argument.
class DesktopWebView final : public WebView {
public:
    /// `opener` is the program started, found on PATH.
    explicit DesktopWebView(std::string opener = "xdg-open");
    bool Open(std::string_view url) override;

private:
    std::string mOpener;
};

/// Keeps the addresses it was asked to open; refuses what `IsWebUrl` refuses.
class FakeWebView final : public WebView {
public:
    bool Open(std::string_view url) override;

    std::vector<std::string> opened;
};

/// The device's gyroscope: rotation rate in radians a second about the device's axes, and its attitude.
class Gyroscope {
public:
    virtual ~Gyroscope() = default;
    virtual bool Available() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;
    virtual glm::vec3 RotationRate() const = 0;
    virtual glm::quat Attitude() const = 0;
};

/// A desktop has none: never available, never enabled, no rotation.
class DesktopGyroscope final : public Gyroscope {
public:
    bool Available() const override { return false; }

    void SetEnabled(bool) override {}

    bool Enabled() const override { return false; }

    glm::vec3 RotationRate() const override { return glm::vec3(0.0f); }

    glm::quat Attitude() const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
};

/// A gyroscope whose readings the test sets.
class FakeGyroscope final : public Gyroscope {
public:
    bool Available() const override { return available; }

    void SetEnabled(bool on) override { enabled = on && available; }

    bool Enabled() const override { return enabled; }

    glm::vec3 RotationRate() const override { return rotationRate; }

    glm::quat Attitude() const override { return attitude; }

    bool available = true;
    bool enabled = false;
    glm::vec3 rotationRate{0.0f};
    glm::quat attitude{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class Reachability : std::uint8_t { NotReachable, ViaCarrier, ViaLocalAreaNetwork };

const char* ReachabilityName(Reachability reachability);

/// How the device reaches the network now.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual Reachability Current() const = 0;
};

/// One network interface as the system reports it.
struct InterfaceState {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
};

/// A desktop reaches the network over a local area network when an interface other than the loopback is up,
/// running and has an IPv4 or IPv6 address; it never uses a carrier.
Reachability ReachabilityOf(const std::vector<InterfaceState>& interfaces);

/// Reads the interfaces each time it is asked.
class DesktopNetworkReachability final : public NetworkReachability {
public:
    Reachability Current() const override;
};

class FakeNetworkReachability final : public NetworkReachability {
public:
    Reachability Current() const override { return reachability; }

    Reachability reachability = Reachability::ViaLocalAreaNetwork;
};

} // namespace Engine
