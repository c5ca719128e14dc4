#include "engine/platform/secret_store.h"

#include "engine/base/log.h"

#include <libsecret/secret.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

const SecretSchema* PasswordSchema()
{
    static const SecretSchema schema = {
        "org.skyvault.Password",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &schema;
}

// How long a store that goes waits for the writes still queued; a quit should not wait on a keyring's prompt.
constexpr std::chrono::seconds WriteGrace{3};

// Wipes a copy of a secret once it has been handed on.
void Wipe(std::string& secret)
{
    if (!secret.empty()) {
        ::explicit_bzero(secret.data(), secret.size());
    }
    secret.clear();
}

/// Runs libsecret's blocking calls one at a time on a worker thread and hands each result back through `Poll`.
class DesktopSecretStore final : public SecretStore {
public:
    DesktopSecretStore() : mCancellable(g_cancellable_new()), mWorker([this] { Work(); }) {}

    ~DesktopSecretStore() override
    {
        std::unique_lock lock(mMutex);
        mStopping = true;
        // Nobody waits for an answer any more, but a password stored just before the game quits must still arrive.
        std::erase_if(mJobs, [](const Job& job) { return !job.writes; });
        mWake.notify_all();
        if (!mDrained.wait_for(lock, WriteGrace, [this] { return mWorkerDone; })) {
            // A call that waits on the service (a locked keyring asking for its password) gives up now.
            g_cancellable_cancel(mCancellable);
        }
        lock.unlock();
        mWorker.join();
        g_object_unref(mCancellable);
    }

    void Store(std::string service, std::string account, std::string secret, Done done) override
    {
        Write([this, service = std::move(service), account = std::move(account), secret = std::move(secret),
               done = std::move(done)]() mutable -> std::function<void()> {
            const std::string label = "Skyvault password of " + account + " for " + service;
            GError* error = nullptr;
            const bool stored = secret_password_store_sync(PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                           secret.c_str(), mCancellable, &error, "service",
                                                           service.c_str(), "account", account.c_str(), nullptr);
            Wipe(secret);
            Report(error);
            return [done = std::move(done), stored] {
                if (done) {
                    done(stored);
                }
            };
        });
    }

    void Lookup(std::string service, std::string account, Found found) override
    {
        Read([this, service = std::move(service), account = std::move(account),
              found = std::move(found)]() mutable -> std::function<void()> {
            GError* error = nullptr;
            gchar* secret = secret_password_lookup_sync(PasswordSchema(), mCancellable, &error, "service",
                                                        service.c_str(), "account", account.c_str(), nullptr);
            Report(error);
            std::optional<std::string> result;
            if (secret != nullptr) {
                result = std::string(secret);
                secret_password_free(secret);
            }
            return [found = std::move(found), result = std::move(result)]() mutable {
                // The receiver gets its own copy, so that this one can be wiped.
                if (found) {
                    found(result);
                }
                if (result) {
                    Wipe(*result);
                }
            };
        });
    }

    void Remove(std::string service, std::string account, Done done) override
    {
        Write([this, service = std::move(service), account = std::move(account),
               done = std::move(done)]() mutable -> std::function<void()> {
            GError* error = nullptr;
            // False without an error means there was nothing to remove, which is what was asked.
            secret_password_clear_sync(PasswordSchema(), mCancellable, &error, "service", service.c_str(), "account",
                                       account.c_str(), nullptr);
            const bool removed = error == nullptr;
            Report(error);
            return [done = std::move(done), removed] {
                if (done) {
                    done(removed);
                }
            };
        });
    }

    void Poll() override
    {
        std::deque<std::function<void()>> finished;
        {
            std::lock_guard lock(mMutex);
            finished.swap(mFinished);
        }
        for (auto& deliver : finished) {
            deliver();
        }
    }

private:
    // Runs on the worker and gives what is to run on the polling thread.
    using Call = std::function<std::function<void()>()>;

    struct Job {
        bool writes; // Stores and removals are carried out even while the store goes.
        Call call;
    };

    void Write(Call call) { Enqueue(true, std::move(call)); }

    void Read(Call call) { Enqueue(false, std::move(call)); }

    void Enqueue(bool writes, Call call)
    {
        {
            std::lock_guard lock(mMutex);
            mJobs.push_back({writes, std::move(call)});
        }
        mWake.notify_one();
    }

    void Work()
    {
        std::unique_lock lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            if (mJobs.empty()) {
                break;
            }
            Job job = std::move(mJobs.front());
            mJobs.pop_front();
            lock.unlock();
            std::function<void()> deliver = job.call();
            lock.lock();
            if (!mStopping) {
                mFinished.push_back(std::move(deliver));
            }
        }
        mWorkerDone = true;
        mDrained.notify_all();
    }

    // Runs on the worker. A desktop without a secret service is common, so it is said once, as a warning.
    void Report(GError* error)
    {
        if (error == nullptr) {
            return;
        }
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && !mWarned.exchange(true)) {
            Log::Warning("Passwords are not remembered: the secret service is unavailable ({})", error->message);
        }
        g_error_free(error);
    }

    GCancellable* mCancellable;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDrained;
    std::deque<Job> mJobs;
    std::deque<std::function<void()>> mFinished;
    bool mStopping = false;
    bool mWorkerDone = false;
    std::atomic<bool> mWarned{false};
    // Last, so that everything the worker touches exists before it starts.
    std::thread mWorker;
};

} // namespace

std::unique_ptr<SecretStore> SecretStore::CreateDesktop()
{
    return std::make_unique<DesktopSecretStore>();
}

void MemorySecretStore::Store(std::string service, std::string account, std::string secret, Done done)
{
    const bool stored = mAvailable;
    if (stored) {
        mSecrets[{std::move(service), std::move(account)}] = std::move(secret);
    }
    mPending.push_back([done = std::move(done), stored] {
        if (done) {
            done(stored);
        }
    });
}

void MemorySecretStore::Lookup(std::string service, std::string account, Found found)
{
    std::optional<std::string> result;
    if (mAvailable) {
        const auto it = mSecrets.find({std::move(service), std::move(account)});
        if (it != mSecrets.end()) {
            result = it->second;
        }
    }
    mPending.push_back([found = std::move(found), result = std::move(result)]() mutable {
        if (found) {
            found(std::move(result));
        }
    });
}

void MemorySecretStore::Remove(std::string service, std::string account, Done done)
{
    const bool removed = mAvailable;
    if (removed) {
        mSecrets.erase({std::move(service), std::move(account)});
    }
    mPending.push_back([done = std::move(done), removed] {
        if (done) {
            done(removed);
        }
    });
}

void MemorySecretStore::Poll()
{
    // Calls made by a callback wait for the next poll, as they would on the desktop.
    std::deque<std::function<void()>> ready;
    ready.swap(mPending);
    for (auto& deliver : ready) {
        deliver();
    }
}

} // namespace Engine
