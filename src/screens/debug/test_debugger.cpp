/*
 * Runs an in-game debug window that collects log lines, measures the frame rate and offers pages
 * of device facts and actions. Log lines arrive on whatever thread writes them and wait in a
 * locked queue until Update or DrawGui moves them into the log list, where they are counted and
 * coloured. DrawWindow then shows either a small frame-rate button or the expanded view with the
 * chosen page. The console page works on indices into the log list, so the list, the selection and
 * the filtered view have to be reset together. AllowDebugging gates waking, updating, drawing and
 * the handling of log lines.
 */
#include "screens/debug/test_debugger.h"

#include "assets/asset_manager.h"
#include "assets/hotfix/hotfix_mgr.h"
#include "core/settings/setting_manager.h"
#include "engine/base/clock.h"
#include "engine/debug_ui/debug_gui.h"
#include "engine/debug_ui/system_info.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "presentation/render/quality_settings_manager.h"
#include "screens/debug/test_main.h"
#include "screens/debug/ui_test.h"
#include "ui/ui_manager.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>

namespace TestDebugger {

namespace {

constexpr float kMeasureSeconds = 1.0f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Only the width and height are used; a shrinking window keeps its position.
constexpr Engine::Rect kShrunkRect{0.0f, 0.0f, 100.0f, 60.0f};
constexpr float kExpandedHeightShare = 0.75f;
constexpr float kButtonHeight = 30.0f;
const ImVec2 kFpsButtonSize{80.0f, kButtonHeight};
constexpr float kLogListHeight = 165.0f;
constexpr float kLogDetailHeight = 200.0f;

// The order must follow the values of DebugType, because DrawPageButtons casts the index of a name
// straight to a page.
constexpr std::array<const char*, 6> kPageNames{"Console", "Memory", "System", "Screen", "Quality", "Environment"};

// The debugger's quality levels are the texture levels of the quality settings (1 to 3), from quarter size to full.
constexpr std::array<const char*, 3> kQualityNames{"Low", "Medium", "High"};

ImVec4 ToImGui(const glm::vec4& colour)
{
    return {colour.x, colour.y, colour.z, colour.w};
}

// Shows and EntryColour compare against these exact strings, so a changed word here has to change
// there too. Exceptions share "Error" with plain errors.
const char* KindName(LogType type)
{
    switch (type) {
    case LogType::Assert:
        return "Fatal";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Info";
    case LogType::Error:
    case LogType::Exception:
        return "Error";
    }
    return "Error";
}

glm::vec4 EntryColour(const LogData& entry)
{
    if (entry.type == "Fatal" || entry.type == "Error") {
        return kRed;
    }
    if (entry.type == "Warning") {
        return kYellow;
    }
    return kWhite;
}

/// The text level of quality: 0 quarter, 1 half, 2 full size, from the device's mip limit.
int CurrentQualityLevel()
{
    const int mipLimit = Engine::RenderDevice::Instance().MipLimit();
    // A higher mip limit means smaller textures, so the scale is reversed: limit 0 gives level 2,
    // 1 gives 1, 2 gives 0, and anything larger is held at 0.
    return std::clamp(static_cast<int>(kQualityNames.size()) - 1 - mipLimit, 0,
                      static_cast<int>(kQualityNames.size()) - 1);
}

// Levels count from 0 here but from 1 in the quality settings, so level 1 is passed on as 2. The
// clamp lets callers step past either end: -1 sets the lowest level again and 3 the highest.
void SetQualityLevel(int level)
{
    level = std::clamp(level, 0, static_cast<int>(kQualityNames.size()) - 1);
    QualitySettingsManager::Instance().SetTextureQuality(level + 1);
}

void Label(const std::string& text)
{
    ImGui::TextUnformatted(text.c_str());
}

} // namespace

// No channel maps to Assert, so lines that come through the sink never raise the fatal count.
LogType LogTypeOf(Engine::LogChannel channel)
{
    switch (channel) {
    case Engine::LogChannel::Info:
        return LogType::Log;
    case Engine::LogChannel::Warning:
        return LogType::Warning;
    case Engine::LogChannel::Error:
        return LogType::Error;
    case Engine::LogChannel::Exception:
        return LogType::Exception;
    }
    return LogType::Error;
}

// The remainder drops whole days and leaves the time of day: 90061 seconds become 3661, printed as
// "01:01:01".
std::string ClockText(std::int64_t calendarTicks)
{
    constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
    const std::int64_t seconds = (calendarTicks / Engine::Clock::TicksPerSecond) % secondsPerDay;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void Debugger::Awake()
{
    // With debugging off at this point no sink is added and the base class's Awake is not run;
    // switching the flag on later does not subscribe.
    if (!AllowDebugging) {
        return;
    }
    // Sinks run on the writing thread under the log's lock: they only queue, and the main thread takes the queue
    // in, stamping each line with the time it arrives there.
    mSink = Engine::Log::AddSink([lock = mPendingLock, pending = mPending](const Engine::LogEntry& entry) {
        // The callback holds the lock and the queue themselves instead of this component, and
        // queues a string of its own so that the text outlasts the call.
        const std::scoped_lock guard(*lock);
        pending->push_back({std::string(entry.text), LogTypeOf(entry.channel)});
    });
    mSubscribed = true;
    ImmediateGuiComponent::Awake();
}

void Debugger::OnDestroy()
{
    // Goes by mSubscribed and not by AllowDebugging, so the sink is removed even if the flag was
    // switched off after waking.
    if (mSubscribed) {
        Engine::Log::RemoveSink(mSink);
        mSubscribed = false;
    }
    ImmediateGuiComponent::OnDestroy();
}

void Debugger::TakePending()
{
    std::vector<Pending> taken;
    {
        const std::scoped_lock guard(*mPendingLock);
        // Swapping keeps the lock short: writers wait only for the exchange, not for the
        // formatting in LogHandler. A line logged while the taken ones are handled lands in the
        // emptied queue and is picked up by the next call.
        taken.swap(*mPending);
    }
    for (const Pending& line : taken) {
        LogHandler(line.message, {}, line.type);
    }
}

// Entries are only ever appended here, which keeps the indices in mVisible and _currentLogIndex
// valid until Clear. The sink path passes an empty stack trace.
void Debugger::LogHandler(const std::string& message, const std::string& stackTrace, LogType type)
{
    if (!AllowDebugging) {
        return;
    }
    switch (type) {
    case LogType::Assert:
        ++_fatalLogCount;
        break;
    case LogType::Warning:
        ++_warningLogCount;
        break;
    case LogType::Log:
        ++_infoLogCount;
        break;
    case LogType::Error:
    case LogType::Exception:
        ++_errorLogCount;
        break;
    }
    _logInformations.push_back(
        {ClockText(Engine::World::Instance().GetClock().LocalNow()), KindName(type), message, stackTrace});
    // The error check comes second so that red wins over yellow when both counts are above zero.
    // The colour does not fall back by itself; Clear restores white.
    if (_warningLogCount > 0) {
        _fpsColor = kYellow;
    }
    if (_errorLogCount > 0) {
        _fpsColor = kRed;
    }
}

// The selection and the visible list are indices into the log list. Left as they were, they would
// point past the end of the emptied list, and DrawLogList would read from there.
void Debugger::Clear()
{
    _logInformations.clear();
    _currentLogIndex = -1;
    _infoLogCount = 0;
    _warningLogCount = 0;
    _errorLogCount = 0;
    _fatalLogCount = 0;
    _fpsColor = kWhite;
    mVisible.clear();
    mVisibleScanned = 0;
}

// Expanded, the window takes the full screen width and three quarters of its height: 1920 x 1080
// gives 1920 x 810. The position is kept in both directions, and mRectChanged makes the next
// DrawWindow apply it.
void Debugger::SetExpansion(bool expanded)
{
    _expansion = expanded;
    if (expanded) {
        const auto width = static_cast<float>(Engine::Screen::Width());
        const auto height = static_cast<float>(Engine::Screen::Height()) * kExpandedHeightShare;
        _windowRect = {_windowRect.x, _windowRect.y, width, height};
    } else {
        _windowRect = {_windowRect.x, _windowRect.y, kShrunkRect.width, kShrunkRect.height};
    }
    mRectChanged = true;
}

// An index outside the list clears the selection, with -1 standing for none.
void Debugger::SelectLog(int index)
{
    _currentLogIndex = index >= 0 && index < static_cast<int>(_logInformations.size()) ? index : -1;
}

void Debugger::SetFilters(bool info, bool warning, bool error, bool fatal)
{
    // DrawConsole calls this every frame. Without the early return each call would throw the
    // visible list away and force a scan of the whole log.
    if (info == _showInfoLog && warning == _showWarningLog && error == _showErrorLog && fatal == _showFatalLog) {
        return;
    }
    _showInfoLog = info;
    _showWarningLog = warning;
    _showErrorLog = error;
    _showFatalLog = fatal;
    mVisible.clear();
    mVisibleScanned = 0;
}

bool Debugger::Shows(const LogData& entry) const
{
    if (entry.type == "Info") {
        return _showInfoLog;
    }
    if (entry.type == "Warning") {
        return _showWarningLog;
    }
    if (entry.type == "Fatal") {
        return _showFatalLog;
    }
    // Takes in "Error" and any other text, in line with KindName's fallback.
    return _showErrorLog;
}

// Scans only entries added since the last call. For Info, Warning, Info with warnings hidden it
// yields 0 and 2 and remembers 3 as the next entry to look at. SetFilters and Clear restart the
// scan from 0.
const std::vector<int>& Debugger::VisibleLogs()
{
    for (; mVisibleScanned < _logInformations.size(); ++mVisibleScanned) {
        if (Shows(_logInformations[mVisibleScanned])) {
            mVisible.push_back(static_cast<int>(mVisibleScanned));
        }
    }
    return mVisible;
}

std::string Debugger::SelectedDetail() const
{
    if (_currentLogIndex < 0 || _currentLogIndex >= static_cast<int>(_logInformations.size())) {
        return {};
    }
    const LogData& entry = _logInformations[static_cast<std::size_t>(_currentLogIndex)];
    return entry.message + "\r\n\r\n" + entry.stackTrace;
}

std::string Debugger::QualityCaption(const std::string& name, int level, int levelCount)
{
    // Level 0 is the lowest even when it is also the last.
    if (level == 0) {
        return name + " [最低]";
    }
    // With three levels, 2 is marked as the highest and 1 keeps its bare name.
    if (level == levelCount - 1) {
        return name + " [最高]";
    }
    return name;
}

void Debugger::Update()
{
    if (!AllowDebugging) {
        return;
    }
    TakePending();
    CountFrame();
}

void Debugger::CountFrame()
{
    ++_frameNumber;
    const auto now = static_cast<float>(Engine::World::Instance().GetClock().RealTimeSinceStartup());
    const float elapsed = now - _lastShowFPSTime;
    // The division is reached only after at least a full second, so elapsed is never zero there.
    // 61 frames in 1.01 seconds give 60.4, kept as 60.
    if (elapsed >= kMeasureSeconds) {
        _fps = static_cast<int>(static_cast<float>(_frameNumber) / elapsed);
        _frameNumber = 0;
        _lastShowFPSTime = now;
    }
}

void Debugger::DrawGui()
{
    if (!AllowDebugging) {
        return;
    }
    // Taken in again here so that lines logged after Update still show in this drawing pass.
    TakePending();
    DrawWindow();
}

void Debugger::DrawWindow()
{
    // The position is forced only in the frame after a change of size. Forcing it every frame
    // would pin the window and undo the user's dragging.
    const ImGuiCond placement = mRectChanged ? ImGuiCond_Always : ImGuiCond_FirstUseEver;
    ImGui::SetNextWindowPos({_windowRect.x, _windowRect.y}, placement);
    ImGui::SetNextWindowSize({_windowRect.width, _windowRect.height}, ImGuiCond_Always);
    // Cleared before the contents are drawn: a button in them may call SetExpansion, and the flag
    // it sets has to last until the next frame.
    mRectChanged = false;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4.0f, 4.0f});
    // The title bar is the drag strip; the window moves by it alone.
    ImGui::GetIO().ConfigWindowsMoveFromTitleBarOnly = true;
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings;
    // ImGui takes the window's identity from the part after "###", so the visible title can change
    // without making a new window.
    if (ImGui::Begin("DEBUGGER###debugger0", nullptr, flags)) {
        if (_expansion) {
            DrawExpanded();
        } else {
            DrawShrunk();
        }
    }
    // Reads back where the user dragged the window, so that SetExpansion works from the current
    // position. End follows outside the if because ImGui requires it whatever Begin returned.
    const ImVec2 position = ImGui::GetWindowPos();
    _windowRect.x = position.x;
    _windowRect.y = position.y;
    ImGui::End();
    ImGui::PopStyleVar();
}

void Debugger::DrawShrunk()
{
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(_fpsColor));
    const bool pressed = ImGui::Button(fmt::format("FPS:{}", _fps).c_str(), kFpsButtonSize);
    ImGui::PopStyleColor();
    if (pressed) {
        SetExpansion(true);
    }
}

void Debugger::DrawExpanded()
{
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(_fpsColor));
    const bool shrink = ImGui::Button(fmt::format("FPS:{}", _fps).c_str(), {0.0f, kButtonHeight});
    ImGui::PopStyleColor();
    if (shrink) {
        SetExpansion(false);
        // The page is skipped in this frame, since the rectangle already has the small size.
        return;
    }
    DrawPageButtons();
    switch (_debugType) {
    case DebugType::Console:
        DrawConsole();
        break;
    case DebugType::Memory:
        DrawMemory();
        break;
    case DebugType::System:
        DrawSystem();
        break;
    case DebugType::Screen:
        DrawScreen();
        break;
    case DebugType::Quality:
        DrawQuality();
        break;
    case DebugType::Environment:
        DrawEnvironment();
        break;
    }
}

void Debugger::DrawPageButtons()
{
    for (std::size_t i = 0; i < kPageNames.size(); ++i) {
        const auto page = static_cast<DebugType>(i);
        // The first SameLine puts the page buttons on the row of the frame-rate button, so this
        // has to be called right after it.
        ImGui::SameLine();
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(page == _debugType ? kWhite : kGrey));
        if (ImGui::Button(kPageNames[i], {0.0f, kButtonHeight})) {
            _debugType = page;
        }
        // Pops unconditionally, and a press that changes _debugType between push and pop does not
        // unbalance the style stack. The switch in DrawExpanded runs afterwards and shows the new
        // page in the same frame.
        ImGui::PopStyleColor();
    }
}

void Debugger::DrawConsole()
{
    if (ImGui::Button("Clear")) {
        Clear();
    }
    // The checkboxes edit copies, so SetFilters can compare them with the stored filters and
    // notice a change.
    bool info = _showInfoLog;
    bool warning = _showWarningLog;
    bool error = _showErrorLog;
    bool fatal = _showFatalLog;
    const auto filter = [](const std::string& caption, bool& on) {
        ImGui::SameLine();
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(on ? kWhite : kGrey));
        ImGui::Checkbox(caption.c_str(), &on);
        ImGui::PopStyleColor();
    };
    // The count in the caption changes while logging goes on; the fixed "###" part keeps the
    // checkbox the same widget for ImGui.
    filter(fmt::format("Info [{}]###info", _infoLogCount), info);
    filter(fmt::format("Warning [{}]###warning", _warningLogCount), warning);
    filter(fmt::format("Error [{}]###error", _errorLogCount), error);
    filter(fmt::format("Fatal [{}]###fatal", _fatalLogCount), fatal);
    SetFilters(info, warning, error, fatal);
    DrawLogList();
    ImGui::BeginChild("log detail", {0.0f, kLogDetailHeight}, true);
    const std::string detail = SelectedDetail();
    if (!detail.empty()) {
        // The message goes in as an argument, not as the format, so a percent sign in a log line
        // is printed as it is.
        ImGui::TextWrapped("%s", detail.c_str());
    }
    _scrollCurrentLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void Debugger::DrawLogList()
{
    ImGui::BeginChild("log list", {0.0f, kLogListHeight}, true);
    const std::vector<int>& visible = VisibleLogs();
    // Only the rows in view are laid out: a frame costs the same for a hundred lines as for a hundred thousand.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(visible.size()));
    while (clipper.Step()) {
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
            const int index = visible[static_cast<std::size_t>(row)];
            const LogData& entry = _logInformations[static_cast<std::size_t>(index)];
            // The rows share the label "##select", so the log index tells them apart. Unlike the
            // row number, it stays with its entry when a filter changes.
            ImGui::PushID(index);
            bool selected = index == _currentLogIndex;
            // Only ticking moves the selection, which leaves one row selected at most. Clicking
            // the selected row again leaves it selected.
            if (ImGui::Checkbox("##select", &selected) && selected) {
                _currentLogIndex = index;
            }
            ImGui::SameLine();
            ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(EntryColour(entry)));
            ImGui::Text("[%s] [%s] %s", entry.type.c_str(), entry.time.c_str(), entry.message.c_str());
            ImGui::PopStyleColor();
            ImGui::PopID();
        }
    }
    _scrollLogView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void Debugger::DrawMemory()
{
    Label("Memory Information");
    ImGui::BeginChild("memory box", {0.0f, kButtonHeight}, true);
    ImGui::EndChild();
    if (ImGui::Button("清空缓存池", {0.0f, kButtonHeight})) {
        Hearth::AssetManager::AssetManager::Instance().DoExitScene();
    }
    if (ImGui::Button("卸载未使用的资源", {0.0f, kButtonHeight})) {
        // Assets are shared and go when their last user lets go; what stays unused is the pool of render targets.
        Engine::RenderTexture::ClearPool();
    }
    if (ImGui::Button("使用GC垃圾回收", {0.0f, kButtonHeight})) {
        CollectScriptGarbage();
    }
    if (ImGui::Button("重新加载Lua模块", {0.0f, kButtonHeight})) {
        HotfixMgr::Instance().Init();
    }
}

void Debugger::DrawSystem()
{
    Label("System Information");
    // A height of zero lets the box take the rest of the window.
    ImGui::BeginChild("system box", {0.0f, 0.0f}, true);
    const Engine::SystemInfo& info = Facts();
    Label("操作系统：" + info.operatingSystem);
    Label(fmt::format("系统内存：{}MB", info.systemMemorySize));
    Label("处理器：" + info.processorType);
    Label(fmt::format("处理器数量：{}", info.processorCount));
    Label("显卡：" + info.graphicsDeviceName);
    Label("显卡类型：" + info.graphicsDeviceType);
    Label(fmt::format("显存：{}MB", info.graphicsMemorySize));
    Label(fmt::format("显卡标识：{}", info.graphicsDeviceID));
    Label("显卡供应商：" + info.graphicsDeviceVendor);
    Label(fmt::format("显卡供应商标识码：{}", info.graphicsDeviceVendorID));
    Label("设备模式：" + info.deviceModel);
    Label("设备名称：" + info.deviceName);
    Label("设备类型：" + info.deviceType);
    Label("设备标识：" + info.deviceUniqueIdentifier);
    _scrollSystemView = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

// The device is queried once, on first use, and the result is kept for the System and Screen
// pages, which would otherwise query it in every frame they are drawn.
const Engine::SystemInfo& Debugger::Facts()
{
    if (!mFacts) {
        mFacts = Engine::SystemInfo::Read();
    }
    return *mFacts;
}

void Debugger::DrawScreen()
{
    Label("Screen Information");
    ImGui::BeginChild("screen box", {0.0f, 2.0f * kButtonHeight}, true);
    Label(fmt::format("DPI：{}", Facts().screenDpi));
    // Read live, unlike the cached DPI, so the line follows a switch to or from full screen.
    Label(fmt::format("分辨率：{} x {}", Engine::Screen::Width(), Engine::Screen::Height()));
    ImGui::EndChild();
    if (ImGui::Button("全屏", {0.0f, kButtonHeight})) {
        SwitchFullScreen();
    }
}

void Debugger::CollectScriptGarbage()
{
    HotfixMgr::Instance().CollectGarbage();
}

void Debugger::SwitchFullScreen()
{
    // The resolution stays what it is; the window's drawable size, and with it the screen's, follows the switch.
    if (Engine::Window* window = Engine::Window::Main()) {
        window->SetFullscreen(!window->Fullscreen());
    }
}

void Debugger::DrawQuality()
{
    Label("Quality Information");
    // Read before the buttons, so a press shows in the caption from the next frame on.
    const int level = CurrentQualityLevel();
    const int count = static_cast<int>(kQualityNames.size());
    ImGui::BeginChild("quality box", {0.0f, kButtonHeight}, true);
    Label("图形质量：" + QualityCaption(kQualityNames[static_cast<std::size_t>(level)], level, count));
    ImGui::EndChild();
    if (ImGui::Button("降低一级图形质量", {0.0f, kButtonHeight})) {
        SetQualityLevel(level - 1);
    }
    if (ImGui::Button("提升一级图形质量", {0.0f, kButtonHeight})) {
        SetQualityLevel(level + 1);
    }
}

void Debugger::DrawEnvironment()
{
    const SettingManager& settings = SettingManager::Instance();
    Label("Environment Information");
    // Room for the four labels plus the padding of 4 pixels above and below that DrawWindow sets.
    ImGui::BeginChild("environment box", {0.0f, 4.0f * ImGui::GetTextLineHeightWithSpacing() + 8.0f}, true);
    Label("项目名称：Skyvault");
    // The display version is optional and leaves a blank before the brackets when absent.
    Label(fmt::format("项目版本：{} ({})", settings.ShowVersion().value_or(""), settings.GameVersion()));
    Label(fmt::format("Velt版本：{}", Engine::EngineVersion));
    Label("公司名称：Skyvault");
    ImGui::EndChild();
    if (ImGui::Button("退出程序", {0.0f, kButtonHeight})) {
        Engine::World::Instance().RequestQuit();
    }
    if (ImGui::Button("等级显示测试", {0.0f, kButtonHeight})) {
        OpenLevelUpTest();
    }
    ImGui::SameLine();
    if (ImGui::Button("测试场景", {0.0f, kButtonHeight})) {
        OpenTestScene();
    }
}

void Debugger::OpenLevelUpTest()
{
    UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(UITest::ScreenId));
}

// Returns TestMain's result to the caller; the button on the environment page ignores it.
bool Debugger::OpenTestScene()
{
    return TestMain::OpenTestScene();
}

} // namespace TestDebugger
