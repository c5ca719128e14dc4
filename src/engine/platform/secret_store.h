#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

/// Passwords kept by the system's protected storage, by service and account, never in a file of ours.
///
/// Every call returns at once; its result reaches the callback on a later `Poll` on the calling thread, so a slow,
/// locked or missing service never holds up a frame. Callbacks run in the order the calls were made. Destroying
/// the store drops the callbacks still pending without running them, so one that captures a raw pointer is safe
/// only while the store lives; the stores and removals already asked for are still carried out.
class SecretStore {
public:
    using Done = std::function<void(bool succeeded)>;
    using Found = std::function<void(std::optional<std::string> secret)>;

    virtual ~SecretStore() = default;

    /// Stores or replaces the secret. `done` (may be empty) learns whether it was stored.
    virtual void Store(std::string service, std::string account, std::string secret, Done done) = 0;
    /// Finds the secret; nothing when none is stored or the service cannot be reached.
    virtual void Lookup(std::string service, std::string account, Found found) = 0;
    /// Removes the secret; succeeded is true also when there was none.
    virtual void Remove(std::string service, std::string account, Done done) = 0;

    /// Runs the callbacks of the calls that have finished. Call it once a frame.
    virtual void Poll() = 0;

    /// The desktop's secret service (through libsecret, on a worker thread). With no service running nothing is
    /// remembered: stores fail and lookups find nothing, after one warning in the log. Its destruction waits a few
    /// seconds at most for the stores and removals still queued, then cancels them.
    static std::unique_ptr<SecretStore> CreateDesktop();
};

/// A store in memory for tests, with the same deferred delivery: results arrive on the next `Poll`.
class MemorySecretStore : public SecretStore {
public:
    void Store(std::string service, std::string account, std::string secret, Done done) override;
    void Lookup(std::string service, std::string account, Found found) override;
    void Remove(std::string service, std::string account, Done done) override;
    void Poll() override;

    /// While unavailable, the store behaves like a desktop without a secret service.
    void SetAvailable(bool available) { mAvailable = available; }

    /// The secrets held now, by service and account (applied as each call is made).
    const std::map<std::pair<std::string, std::string>, std::string>& Secrets() const { return mSecrets; }

    /// Calls made whose callbacks have not run yet.
    std::size_t Pending() const { return mPending.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> mSecrets;
    std::deque<std::function<void()>> mPending;
    bool mAvailable = true;
};

} // namespace Engine
