/*
 * Runs Connection against a loopback server and checks how received bytes are cut, in what order
 * frames leave, and how often each kind of ending is reported. Probe owns the connection, supplies
 * its cutter and counts its callbacks. Callbacks can arrive on the network thread, so the tests
 * poll with WaitFor, and the probe keeps its results in atomics or behind a mutex. Where something
 * must not happen, a short sleep gives it time to show itself before the count is read.
 */
#include "net/connection.h"
#include "net/net_fixture.h"
#include "net/net_thread.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using State = Connection::State;

// Polls about every millisecond until `done` holds and gives up after five seconds, so a hang
// becomes a failed assertion. The steady clock keeps the limit independent of changes to the
// system time.
bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// A connection whose cutter takes whole records of `recordSize` bytes and keeps them, with its callbacks counted.
struct Probe {
    explicit Probe(std::size_t recordSize)
    {
        // The lambdas hold a bare `this`, so the probe must neither move nor die while a callback
        // can still run. The deleted copies and the destructor's wait see to that.
        connection = Connection::Create([this, recordSize](std::span<const std::uint8_t> data) {
            const std::lock_guard lock(mutex);
            ++cuts;
            // Integer division rounds down to whole records: 15 bytes with 12-byte records give
            // 12, and the other 3 are left for a later call. A record size of 0 takes nothing and
            // is tested first, as it cannot be divided by.
            const std::size_t whole = recordSize == 0 ? 0 : data.size() / recordSize * recordSize;
            records.insert(records.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole));
            // The return value tells the connection how many bytes were used up; the rest has to
            // be offered again together with what arrives next.
            return whole;
        });
        connection->SetConnectedCallback([this](bool result) { (result ? connected : failed)++; });
        connection->SetDisconnectedCallback([this](State state) {
            // The state is stored before the count goes up, so a test that has seen `disconnects`
            // rise also reads the state that belongs to it.
            lastState = state;
            ++disconnects;
        });
    }

    /// The owner's close, then a wait for the network thread, so that no completion still running reaches the probe.
    ~Probe()
    {
        connection->Close();
        std::promise<void> drained;
        asio::post(NetThread::Instance().Context(), [&drained] { drained.set_value(); });
        drained.get_future().wait();
    }

    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Returns a copy made under the lock, since the cutter may be appending on the network thread.
    std::vector<std::uint8_t> Records()
    {
        const std::lock_guard lock(mutex);
        return records;
    }

    std::shared_ptr<Connection> connection;
    std::mutex mutex;
    std::vector<std::uint8_t> records;
    int cuts = 0;
    std::atomic<int> connected{0};
    std::atomic<int> failed{0};
    std::atomic<int> disconnects{0};
    std::atomic<State> lastState{State::Initialized};
};

class ConnectionTest : public Testing::NetFixture {};

TEST_F(ConnectionTest, BytesReachTheCutterWholeOrAfterTheirRestHasArrived)
{
    struct Case {
        std::size_t split;
        std::size_t recordSize;
    };

    // Three 12-byte frames in one write; then cut in pieces of 5 bytes, so one record spans three receives.
    for (const Case& c : {Case{0, 12}, Case{5, 12}, Case{1, 7}}) {
        Testing::LoopbackServer server;
        server.SetSplit(c.split);
        Probe probe(c.recordSize);
        probe.connection->Connect("127.0.0.1", server.Port());
        // Both ends are awaited because SendRaw needs a connection the server has already
        // accepted.
        ASSERT_TRUE(WaitFor([&] { return probe.connected == 1 && server.Accepted() == 1; }));
        EXPECT_EQ(probe.connection->ConnectState(), State::Connected);

        std::vector<std::uint8_t> sent;
        for (std::int32_t id = 1; id <= 3; ++id) {
            const auto frame = Testing::MakeFrame(20305, id);
            sent.insert(sent.end(), frame.begin(), frame.end());
        }
        server.SendRaw(sent);
        // Three frames make 36 bytes. Records of 12 take all of them; records of 7 take 35, and
        // the last byte stays behind uncut.
        const std::size_t whole = sent.size() / c.recordSize * c.recordSize;
        ASSERT_TRUE(WaitFor([&] { return probe.Records().size() == whole; })) << "split " << c.split;
        EXPECT_EQ(probe.Records(), std::vector<std::uint8_t>(sent.begin(), sent.begin() + whole));
        // Only the unsplit write has a predictable number of cuts. With split sends, TCP may join
        // pieces, so the count depends on timing.
        if (c.split == 0) {
            EXPECT_EQ(probe.cuts, 1);
        }
        probe.connection->Close();
    }
}

TEST_F(ConnectionTest, FramesLeaveInTheOrderTheyWereAccepted)
{
    Testing::LoopbackServer server;
    // The server answers with an empty list, so nothing but the client's own frames is on the
    // connection.
    server.SetResponder([](const Testing::ServerFrame&) { return std::vector<std::vector<std::uint8_t>>{}; });
    Probe probe(12);
    probe.connection->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(WaitFor([&] { return probe.connected == 1; }));
    // A large body first, so that the two behind it queue while it is in flight.
    ASSERT_TRUE(probe.connection->Send(Testing::MakeFrame(100, 1, std::vector<std::uint8_t>(60'000, 7))));
    ASSERT_TRUE(probe.connection->Send(Testing::MakeFrame(101, 2)));
    ASSERT_TRUE(probe.connection->Send(Testing::MakeFrame(102, 3, {1, 2, 3})));
    ASSERT_TRUE(server.WaitForFrames(3));
    const auto frames = server.Received();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].msgId, 100);
    EXPECT_EQ(frames[0].body.size(), 60'000u);
    EXPECT_EQ(frames[1].msgId, 101);
    EXPECT_EQ(frames[2].msgId, 102);
    EXPECT_EQ(frames[2].body, (std::vector<std::uint8_t>{1, 2, 3}));
    probe.connection->Close();
    // Once closed, the connection refuses a frame through its return value.
    EXPECT_FALSE(probe.connection->Send(Testing::MakeFrame(103, 4)));
}

TEST_F(ConnectionTest, TheEndOfAConnectionIsReportedOnceWithItsState)
{
    Testing::LogWatch::Current().Expect("recv 0 bytes from peer", Engine::LogChannel::Warning);
    Testing::LogWatch::Current().Expect("OnReceive exception", Engine::LogChannel::Warning);

    struct Case {
        const char* what;
        std::size_t recordSize;
        bool dropByPeer;
        State expected;
    };

    // Each row ends the connection another way, and the two endings have to be told apart by their
    // state.
    const Case cases[] = {
        {"the peer closes", 12, true, State::DisconRecvErr1},
        // A cutter that never consumes lets the buffer fill without a whole frame.
        {"the buffer fills", 0, false, State::DisconRecvErr2},
    };
    for (const Case& c : cases) {
        Testing::LoopbackServer server;
        Probe probe(c.recordSize);
        probe.connection->Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(WaitFor([&] { return probe.connected == 1 && server.Accepted() == 1; })) << c.what;
        if (c.dropByPeer) {
            server.DropClients();
        } else {
            // More than a full buffer is sent, and with a record size of 0 none of it is ever
            // consumed.
            server.SendRaw(std::vector<std::uint8_t>(Connection::MAX_BUFFER_SIZE + 100, 0));
        }
        ASSERT_TRUE(WaitFor([&] { return probe.disconnects > 0; })) << c.what;
        // Waiting for the first report is not enough to show that there is just one; a second gets
        // 20 ms to turn up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(probe.disconnects, 1) << c.what;
        EXPECT_EQ(probe.lastState, c.expected) << c.what;
        EXPECT_EQ(probe.connection->ConnectState(), c.expected) << c.what;
        EXPECT_FALSE(probe.connection->Send(Testing::MakeFrame(1, 1))) << c.what;
    }
}

// Closing is the owner's own act, so neither callback runs, even when the peer drops the line
// afterwards. The state stays Close and does not turn into a receive error.
TEST_F(ConnectionTest, AfterCloseNothingIsReported)
{
    Testing::LoopbackServer server;
    Probe probe(12);
    probe.connection->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(WaitFor([&] { return probe.connected == 1 && server.Accepted() == 1; }));
    probe.connection->Close();
    server.DropClients();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(probe.disconnects, 0);
    EXPECT_EQ(probe.failed, 0);
    EXPECT_EQ(probe.connection->ConnectState(), State::Close);
}

TEST_F(ConnectionTest, ASecondConnectOnTheSameAttemptIsRefused)
{
    Testing::LogWatch::Current().Expect("m_connect is not null");
    Testing::LoopbackServer server;
    Probe probe(12);
    // The network thread is held until both calls are made, so that the first connect is still pending at the second.
    std::promise<void> release;
    // Connect has to return without help from the network thread here; if it waited for that
    // thread, the release below would never be reached.
    asio::post(NetThread::Instance().Context(), [held = release.get_future()] { held.wait(); });
    probe.connection->Connect("127.0.0.1", server.Port());
    probe.connection->Connect("127.0.0.1", server.Port());
    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return probe.connected == 1; }));
    // The client's connect can complete before the server's thread has taken the connection.
    ASSERT_TRUE(server.WaitForAccepted(1));
    // A second connection, had one been started, would have time to show in the counts below.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Testing::LogWatch::Current().Count("m_connect is not null"), 1);
    EXPECT_EQ(probe.connected, 1);
    EXPECT_EQ(server.Accepted(), 1);
    probe.connection->Close();
}

TEST_F(ConnectionTest, AFailedConnectReportsFalseOnce)
{
    Testing::LogWatch::Current().Expect("connect Error");
    Testing::LogWatch::Current().Expect("Connect Callback Error");
    // A server is started only to be given a free port and is gone at the end of the block, so a
    // connect to that port is refused.
    int refusedPort = 0;
    {
        const Testing::LoopbackServer gone;
        refusedPort = gone.Port();
    }

    const struct {
        std::string host;
        int port;
        bool reportedAtOnce;
    } cases[] = {{"no-such-host.invalid", 1, true}, {"127.0.0.1", refusedPort, false}};

    // The two failures take different paths. A name under .invalid never resolves, and that is
    // reported inside Connect; the refused port is reported later, so it has to be awaited.
    for (const auto& [host, port, reportedAtOnce] : cases) {
        Probe probe(12);
        probe.connection->Connect(host, port);
        if (reportedAtOnce) {
            EXPECT_EQ(probe.failed, 1) << "a name without an address is reported before Connect returns";
        }
        ASSERT_TRUE(WaitFor([&] { return probe.failed == 1; })) << host;
        EXPECT_EQ(probe.connection->ConnectState(), State::ConnectFailed) << host;
        // Nine seconds pass on the main clock, yet the time-out check must not report the same
        // failure a second time.
        Engine::Clock::Main().Advance(9.0);
        Engine::Clock::Main().StartFrame();
        EXPECT_FALSE(probe.connection->TimeOutCheck()) << "a failed connect is no longer timed: " << host;
        EXPECT_EQ(probe.failed, 1) << host;
        EXPECT_EQ(probe.connected, 0) << host;
    }
}

} // namespace
