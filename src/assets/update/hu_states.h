#pragma once

#include "assets/update/hu_down_list.h"
#include "assets/update/hu_manager.h"
#include "assets/update/hu_un_zip_list.h"
#include "engine/base/value.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Hearth::HotUpdate {

// Each step tells the update screen what happens through its static `outState`, which `HUUIMessage::Setup`
// installs; a step shows nothing itself. `GetState` is the step's sub-state; the ones the worker thread sets are
// atomics. A callback handed to the screen or a list holds its step weakly, so that one answered after a new run
// changes nothing; a worker action holds its step until it ends, and stops once the run is cancelled.

/// Step 1: empties the update folder when the build demands it, and unpacks the packaged data package when the
/// application is new.
class HUClientResState final : public HUBaseState {
public:
    enum class OutState : std::int32_t { Enter, UnZipDataBegin, UnZipDataIng, UnZipDataFinish, UnZipDataFail, Finish };
    enum class State : std::int32_t {
        RemoveClientRes,
        Check,
        HandlRes,
        None,
        HanelResing,
        HandleFinish,
        NoDataZip,
        Finish
    };

    static constexpr std::int32_t UN_ZIP_RETRY = 2;
    static inline std::function<void(OutState)> outState;

    explicit HUClientResState(HUManager& manager) : huMar(manager) {}

    void Enter() override;
    bool Excute() override;

    State GetState() const { return state.load(); }

private:
    bool Step();
    void Unzip();
    void RecordPackagedVersions();

    HUManager& huMar;
    std::atomic<State> state{State::RemoveClientRes};
    std::filesystem::path dataZipPath;
    std::shared_ptr<HUUnOneZip> oneZip;
    std::atomic<std::int32_t> accError{0};
    CancelFlag cancel;
};

/// Step 2: gets the addresses of the resource and content servers from the login server's check reply.
class HUGetUrlState final : public HUBaseState {
public:
    enum class OutState : std::int32_t { Enter, NoNetWork, Connet, Request, showAnn, Finish, ConnectFail, RequestFail };
    enum class State : std::int32_t { Connect, None, RequestNotice, ShowAnnouncement, Finish };

    /// The answer to an address request.
    struct RequestBackInfo {
        bool isSucess = false;
        std::string resUrl;
        std::string cndUrl;
    };

    static constexpr std::int32_t TYR_COUNT = 10;
    /// Seconds between two counted address requests while no answer is in.
    static constexpr double RequestSpacingSeconds = 1.0;
    using Callback = std::function<void(const Engine::Value&)>;
    static inline std::function<void(OutState, Callback)> outState;

    explicit HUGetUrlState(HUManager& manager) : huMar(manager) {}

    void Enter() override;
    bool Excute() override;

    State GetState() const { return state; }

    /// Address requests counted against the limit so far: one a second while no answer is in.
    std::int32_t RequestCount() const { return tryRequestCount; }

private:
    bool Connection();
    bool AddressRequest();
    bool Announcement();

    HUManager& huMar;
    State state = State::Connect;
    std::int32_t m_tryCount = 0;
    std::int32_t tryRequestCount = 0;
    double lastRequestTime = 0.0;
};

/// Step 3: asks the resource server for the update list and fills the driver's download and unzip lists.
class HURequestListState final : public HUBaseState {
public:
    enum class OutState : std::int32_t { Enter, RequestResServer, Finish, RequestReturnFail, RequestFail };
    enum class State : std::int32_t { RequestList, None, Finish };

    static constexpr std::int32_t ERROR_COUNT = 2;
    /// Server failures allow one request more than network failures.
    static constexpr std::int32_t ServerErrorCount = 3;
    static inline std::function<void(OutState)> outState;

    explicit HURequestListState(HUManager& manager) : huMar(manager) {}

    void Enter() override;
    bool Excute() override;

    State GetState() const { return state; }

    /// The update-list address of the recorded version.
    std::string RequestUrl() const;

private:
    enum class ReplyOutcome { Done, ServerFailure, Refused };

    static Engine::Routine Request(std::shared_ptr<HURequestListState> self, CancelFlag cancel);
    void OnNetworkFailure(const std::string& error);
    void OnServerFailure(std::int32_t result);
    ReplyOutcome ReadReply(const std::string& body, std::int32_t& result);
    bool ReadList(const Engine::Value& reply);
    void ReadUnzipRecord();
    void StartRequest();

    HUManager& huMar;
    State state = State::RequestList;
    std::vector<std::string> unzip_success_list;
    std::int32_t errorCount = 0;
};

/// Step 4: when the update list offers a new application package, fetches and unpacks the version notice and keeps
/// offering the package; the update does not go on.
class HUNewAppDownState final : public HUBaseState {
public:
    enum class OutState : std::int32_t {
        Enter,
        CheckVersion,
        BeginDownNotice,
        Downloading,
        DownNoticeFinish,
        BeginUnZipNotice,
        UnZipIng,
        UnZipNoticeFinish,
        ShowVersion,
        Finish,
        DownIOError,
        DownError,
        UnZipError
    };
    enum class State : std::int32_t {
        None,
        CheckNewVersion,
        Download,
        Downloading,
        DownFinish,
        UnZips,
        UnZipsing,
        UnZipsFinish,
        ShowVersion,
        Finish
    };

    static inline std::function<void(OutState)> outState;

    explicit HUNewAppDownState(HUManager& manager) : huMar(manager) {}

    void Enter() override;
    bool Excute() override;

    State GetState() const { return state.load(); }

private:
    bool Step();

    HUManager& huMar;
    std::atomic<State> state{State::None};
    std::shared_ptr<HUDownList> downList;
    std::shared_ptr<HUUnZipList> unZipList;
};

/// Step 5: asks before a large download over carrier data, downloads the packages, unpacks them into the update
/// folder and records the new resource version.
class HUResUpdateState final : public HUBaseState {
public:
    enum class OutState : std::int32_t {
        Enter,
        Check,
        AskForDown,
        BeginDown,
        DownLoading,
        DownFinish,
        BeginUnZip,
        UnZipIng,
        UnZipFinish,
        Finish,
        DownIOError,
        DownMD5Error,
        DownError,
        UnZipError
    };
    enum class State : std::int32_t {
        None,
        Check,
        DownZips,
        DownLoading,
        DownFinish,
        AskForDown,
        DownContinue,
        UnZips,
        UnZipsing,
        UnZipFinish,
        Finish
    };

    static inline std::function<void(OutState, const Engine::Value&, std::function<void()>)> outState;

    explicit HUResUpdateState(HUManager& manager) : huMar(manager) {}

    void Enter() override;
    bool Excute() override;

    State GetState() const { return state.load(); }

private:
    bool Step();
    void Signal(OutState event, const Engine::Value& object = {}, std::function<void()> callback = {});

    HUManager& huMar;
    std::atomic<State> state{State::None};
    std::shared_ptr<HUDownList> downList;
    std::shared_ptr<HUUnZipList> unZipList;
};

} // namespace Hearth::HotUpdate
