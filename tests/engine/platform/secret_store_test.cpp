/*
 * Checks the store for passwords in its two forms: one in memory for tests and one that talks to
 * the desktop's secret service. In both, a call only queues work, and its callback runs later from
 * Poll on the caller's side. The tests therefore collect results in local variables and poll until
 * they arrive. Those that need a real service are started by name from wrapper tests, each with a
 * private keyring, and are skipped otherwise. Destroying a store drops its callbacks but must
 * still finish the writes.
 */
#include "engine/platform/secret_store.h"
#include "support/log_watch.h"
#include "support/private_keyring.h"
#include "support/scoped_variable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace {

using Engine::MemorySecretStore;
using Engine::SecretStore;

// Nothing listens at this address, so a connection to the bus fails.
constexpr const char* kNoBus = "unix:path=/nonexistent/skyvault-bus";

TEST(SecretStore, TheFakeDeliversOnTheNextPollInOrder)
{
    MemorySecretStore store;
    std::vector<std::string> events;
    store.Store("skyvault", "alice", "pw1", [&](bool ok) { events.push_back(ok ? "stored" : "not stored"); });
    store.Lookup("skyvault", "alice", [&](std::optional<std::string> s) { events.push_back(s.value_or("none")); });
    store.Lookup("skyvault", "bob", [&](std::optional<std::string> s) { events.push_back(s.value_or("none")); });
    // No callback may run from inside the call that queued it; three requests are waiting instead.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.Pending(), 3u);

    store.Poll();
    // The first lookup already sees the password queued before it, because requests take effect in
    // the order they were made.
    EXPECT_EQ(events, (std::vector<std::string>{"stored", "pw1", "none"}));

    events.clear();
    // An empty callback is allowed for callers that do not need the result.
    store.Store("skyvault", "alice", "pw2", {});
    // Nothing was stored under "other", and removing it still reports success. Alice's password
    // under "skyvault" is untouched, so both names together identify an entry.
    store.Remove("other", "alice", [&](bool ok) { events.push_back(ok ? "removed" : "kept"); });
    store.Lookup("skyvault", "alice", [&](std::optional<std::string> s) { events.push_back(s.value_or("none")); });
    store.Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"removed", "pw2"}));
}

TEST(SecretStore, TheFakeWithoutAServiceRemembersNothing)
{
    MemorySecretStore store;
    store.Store("skyvault", "alice", "pw", {});
    store.SetAvailable(false);
    std::vector<std::string> events;
    store.Store("skyvault", "bob", "pw", [&](bool ok) { events.push_back(ok ? "stored" : "not stored"); });
    store.Lookup("skyvault", "alice", [&](std::optional<std::string> s) { events.push_back(s.value_or("none")); });
    store.Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"not stored", "none"}));
    // Alice's password, stored while the service was there, is still held although the lookup
    // could not reach it. Bob's was not added.
    EXPECT_EQ(store.Secrets().size(), 1u);
}

// Polls as a frame loop would, for at most a few seconds, until `done`.
template <typename Done>
bool PollUntil(SecretStore& store, Done done)
{
    // The condition is checked before each poll, so one that is already met costs no wait. 1000
    // turns of 10 milliseconds put the limit at about ten seconds; after that the caller gets
    // false and decides what it means.
    for (int frame = 0; frame < 1000 && !done(); ++frame) {
        store.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(SecretStore, TheDesktopFormWithoutAServiceRemembersNothingAndWarnsOnce)
{
    // No session bus at this address: as on a desktop without a secret service.
    Testing::ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    auto store = SecretStore::CreateDesktop();
    std::optional<bool> stored;
    // The outer optional tells whether the callback has run, the inner one whether a password was
    // found. One level could not tell "no answer yet" from "nothing stored".
    std::optional<std::optional<std::string>> found;
    store->Store("skyvault-test", "alice", "secret", [&](bool ok) { stored = ok; });
    store->Lookup("skyvault-test", "alice", [&](std::optional<std::string> s) { found = std::move(s); });
    EXPECT_FALSE(stored.has_value());
    ASSERT_TRUE(PollUntil(*store, [&] { return stored && found; }));
    EXPECT_FALSE(*stored);
    EXPECT_EQ(*found, std::nullopt);
    // Two requests failed, yet the player's log gets a single warning.
    EXPECT_EQ(Testing::LogWatch::Current().Count("secret service is unavailable", Engine::LogChannel::Warning), 1);
}

TEST(SecretStore, DestroyingTheDesktopFormDropsPendingCallbacks)
{
    Testing::ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    // Declared outside the scope of the store, so that a callback running during its destruction
    // would still write to a living variable.
    bool called = false;
    {
        auto store = SecretStore::CreateDesktop();
        // Poll is never called, so all twenty lookups are still undelivered when the store is
        // destroyed.
        for (int i = 0; i < 20; ++i) {
            store->Lookup("skyvault-test", "alice", [&](std::optional<std::string>) { called = true; });
        }
    }
    EXPECT_FALSE(called);
}

TEST(SecretStore, AKeyringKeepsAPasswordUntilRemoved)
{
    // The text must match the suite and name of the test further down, so renaming one means
    // changing the other.
    Testing::RunWithPrivateKeyring("SecretStore.RealServiceKeepsAPasswordUntilRemoved");
}

TEST(SecretStore, AKeyringReceivesWhatWasStoredJustBeforeTheStoreWent)
{
    Testing::RunWithPrivateKeyring("SecretStore.RealServiceReceivesWritesMadeJustBeforeTheStoreGoes");
}

} // namespace

// The tests named RealService need a running, unlocked secret service; the ones above run each of them in a
// process with a keyring of its own.
TEST(SecretStore, RealServiceKeepsAPasswordUntilRemoved)
{
    // In an ordinary run there is no private keyring, and the test must not write its entries into
    // the one on the user's desktop.
    if (!Testing::HasPrivateKeyring()) {
        GTEST_SKIP() << "Runs inside SecretStore.AKeyringKeepsAPasswordUntilRemoved";
    }
    auto store = SecretStore::CreateDesktop();
    const auto lookup = [&] {
        std::optional<std::optional<std::string>> found;
        store->Lookup("skyvault-test", "alice", [&](std::optional<std::string> s) { found = std::move(s); });
        EXPECT_TRUE(PollUntil(*store, [&] { return found.has_value(); }));
        // A lookup that never answered also ends up as no value here; the expectation above is
        // what reports the timeout.
        return found.value_or(std::nullopt);
    };
    std::optional<bool> stored;
    store->Store("skyvault-test", "alice", "first", {});
    // The second password replaces the first for the same account. Waiting for this callback is
    // enough, as the earlier store was queued before it. The ü checks that text beyond ASCII
    // survives.
    store->Store("skyvault-test", "alice", "s3cret ü", [&](bool ok) { stored = ok; });
    ASSERT_TRUE(PollUntil(*store, [&] { return stored.has_value(); }));
    ASSERT_TRUE(*stored);
    EXPECT_EQ(lookup(), "s3cret ü");

    // Another store object (a later run) finds it too.
    store = SecretStore::CreateDesktop();
    EXPECT_EQ(lookup(), "s3cret ü");

    std::optional<bool> removed;
    store->Remove("skyvault-test", "alice", [&](bool ok) { removed = ok; });
    ASSERT_TRUE(PollUntil(*store, [&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);
    // After the removal the lookup still answers, but with no password.
    EXPECT_EQ(lookup(), std::nullopt);
}

// A login just before the game quits must still reach the keyring; lookups nobody waits for any more are dropped.
TEST(SecretStore, RealServiceReceivesWritesMadeJustBeforeTheStoreGoes)
{
    if (!Testing::HasPrivateKeyring()) {
        GTEST_SKIP() << "Runs inside SecretStore.AKeyringReceivesWhatWasStoredJustBeforeTheStoreWent";
    }
    bool called = false;
    {
        auto store = SecretStore::CreateDesktop();
        // Bob is stored twice and carol is stored and then removed, so the final state is right
        // only if the pending writes are carried out in order. Nothing polls before the scope
        // ends, which leaves that work to the store's destruction.
        store->Store("skyvault-test", "bob", "old", {});
        store->Store("skyvault-test", "carol", "carol-pw", {});
        store->Lookup("skyvault-test", "bob", [&](std::optional<std::string>) { called = true; });
        store->Store("skyvault-test", "bob", "bob-pw", [&](bool) { called = true; });
        store->Remove("skyvault-test", "carol", {});
        store->Store("skyvault-test", "dave", "dave-pw", {});
    }
    EXPECT_FALSE(called) << "no callback runs after the store has gone";

    // A new store has no memory of the old one, so its answers show what really reached the
    // keyring.
    auto store = SecretStore::CreateDesktop();
    std::map<std::string, std::optional<std::string>> found;
    for (const char* account : {"bob", "carol", "dave"}) {
        // The account is captured by value, since the callback runs in the polling below, when the
        // loop variable no longer exists.
        store->Lookup("skyvault-test", account,
                      [&found, account](std::optional<std::string> s) { found[account] = s; });
    }
    // An answer without a password also adds an entry, so a size of 3 means that all the accounts
    // were answered. This has to come first: reading found["carol"] would itself create an empty
    // entry and hide a missing answer.
    ASSERT_TRUE(PollUntil(*store, [&] { return found.size() == 3; }));
    EXPECT_EQ(found["bob"], "bob-pw");
    EXPECT_EQ(found["carol"], std::nullopt);
    EXPECT_EQ(found["dave"], "dave-pw");
}
