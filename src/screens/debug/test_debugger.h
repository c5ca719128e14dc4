#pragma once

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/debug_ui/system_info.h"
#include "screens/debug/immediate_gui_component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TestDebugger {

/// The page the expanded window shows.
enum class DebugType : std::uint8_t { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };

/// The kind of a log message as the debugger receives it.
enum class LogType : std::uint8_t { Log, Warning, Error, Exception, Assert };

/// The debugger's kind of a line of the engine's log.
LogType LogTypeOf(Engine::LogChannel channel);

/// One received log message.
struct LogData {
    /// Local time of arrival, "HH:mm:ss".
    std::string time;
    /// "Info", "Warning", "Error" or "Fatal".
    std::string type;
    std::string message;
    std::string stackTrace;
};

/// "HH:mm:ss" of a calendar time.
std::string ClockText(std::int64_t calendarTicks);

/// The draggable debugger window of non-public builds: a frame-rate button that turns yellow after a warning and red
/// after an error, and, expanded, a log console with filters and pages of memory actions and of system, screen,
/// quality and environment facts. It records every line of the log from the moment it wakes until it is destroyed;
/// lines written on any thread are taken in on the main thread, in order, once a frame and before each drawing.
class Debugger : public ImmediateGuiComponent {
public:
    /// Master switch: when false the component neither records, counts nor draws.
    bool AllowDebugging = true;

    /// Records one message and recolours the frame-rate button. Main thread.
    void LogHandler(const std::string& message, const std::string& stackTrace, LogType type);

    /// Empties the console: no entry, no selection, all counts 0, the button white.
    void Clear();

    /// Opens the window to the screen's width and three quarters of its height, or shrinks it to the button.
    void SetExpansion(bool expanded);

    const std::vector<LogData>& LogInformations() const { return _logInformations; }

    int CurrentLogIndex() const { return _currentLogIndex; }

    /// Selects an entry of the list; -1 selects none.
    void SelectLog(int index);

    int InfoLogCount() const { return _infoLogCount; }

    int WarningLogCount() const { return _warningLogCount; }

    int ErrorLogCount() const { return _errorLogCount; }

    int FatalLogCount() const { return _fatalLogCount; }

    /// Console filters per kind, in the order Info, Warning, Error, Fatal.
    void SetFilters(bool info, bool warning, bool error, bool fatal);

    /// Indices of the entries the console lists under the current filters, in list order.
    const std::vector<int>& VisibleLogs();

    /// The detail pane's text: the selected entry's message and stack trace; empty when none is selected.
    std::string SelectedDetail() const;

    glm::vec4 FpsColor() const { return _fpsColor; }

    int Fps() const { return _fps; }

    bool Expansion() const { return _expansion; }

    const Engine::Rect& WindowRect() const { return _windowRect; }

    DebugType Page() const { return _debugType; }

    void SetPage(DebugType page) { _debugType = page; }

    /// The memory page's collection button: a full collection of the script module's heap.
    static void CollectScriptGarbage();
    /// The screen page's full-screen button: the game's window switches between full screen and a window.
    static void SwitchFullScreen();
    /// The environment page's way into the test tools, which the game's own screens never offer: the level-up
    /// display test, and the test scene loaded beside the running ones.
    static void OpenLevelUpTest();
    static bool OpenTestScene();

    /// The caption of a quality level: its name, " [最低]" at level 0, " [最高]" at the last level.
    static std::string QualityCaption(const std::string& name, int level, int levelCount);

protected:
    void Awake() override;
    void Update() override;
    void DrawGui() override;
    void OnDestroy() override;

private:
    struct Pending {
        std::string message;
        LogType type;
    };

    void TakePending();
    void CountFrame();
    void DrawWindow();
    void DrawShrunk();
    void DrawExpanded();
    void DrawPageButtons();
    void DrawConsole();
    void DrawLogList();
    void DrawMemory();
    void DrawSystem();
    void DrawScreen();
    void DrawQuality();
    void DrawEnvironment();
    bool Shows(const LogData& entry) const;
    /// What the system pages show, read once when first shown.
    const Engine::SystemInfo& Facts();

    DebugType _debugType = DebugType::Console;
    std::vector<LogData> _logInformations;
    int _currentLogIndex = -1;
    int _infoLogCount = 0;
    int _warningLogCount = 0;
    int _errorLogCount = 0;
    int _fatalLogCount = 0;
    bool _showInfoLog = true;
    bool _showWarningLog = true;
    bool _showErrorLog = true;
    bool _showFatalLog = true;
    glm::vec2 _scrollLogView{0.0f};
    glm::vec2 _scrollCurrentLogView{0.0f};
    glm::vec2 _scrollSystemView{0.0f};
    bool _expansion = false;
    Engine::Rect _windowRect{0.0f, 0.0f, 100.0f, 60.0f};
    int _fps = 0;
    glm::vec4 _fpsColor{1.0f};
    int _frameNumber = 0;
    float _lastShowFPSTime = 0.0f;

    // The console lists the filtered entries through this index, kept up as entries arrive, so that a frame
    // draws the visible rows only however long the log grows.
    std::vector<int> mVisible;
    std::size_t mVisibleScanned = 0;
    bool mRectChanged = true;
    std::optional<Engine::SystemInfo> mFacts;
    int mSink = 0;
    bool mSubscribed = false;
    std::shared_ptr<std::mutex> mPendingLock = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<Pending>> mPending = std::make_shared<std::vector<Pending>>();
};

} // namespace TestDebugger
