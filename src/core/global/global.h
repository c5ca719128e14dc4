#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class StageManager;

/// Process-wide values (the main script and camera, the screen size, the running stage) and the host of timed
/// routines, which run on the main script and end with it.
class Global {
public:
    static constexpr int MaxBattleHeroCount = 5;
    static constexpr int Define_Screen_Width = 1334;
    static constexpr float Pixels_Per_Unit = 100.0f;
    static constexpr float DefaultCameraFieldView = 45.0f;
    static constexpr int FirstStageID = 1;
    static constexpr int FirstTimelineID = 901011;
    static constexpr int GAME_SETTING_IS_TEST_PAY = 1;

    /// Reads the device id and the screen size.
    static void Init();

    static Engine::Handle<Engine::Component> MainScript() { return sMainScript; }

    static void SetMainScript(Engine::Handle<Engine::Component> script) { sMainScript = script; }

    static Engine::Handle<Engine::Camera> MainCamera() { return sMainCamera; }

    static void SetMainCamera(Engine::Handle<Engine::Camera> camera) { sMainCamera = camera; }

    static const std::string& DeviceId() { return sDeviceId; }

    static int ScreenWidth() { return sScreenWidth; }

    static int ScreenHeight() { return sScreenHeight; }

    static int ScreenWidthHalf() { return sScreenWidth / 2; }

    static int ScreenHeightHalf() { return sScreenHeight / 2; }

    /// The layout height for the screen: 750 for 16:9 or wider, 950 for 4:3 or taller, in between by the ratio.
    static int Define_Screen_Height() { return LayoutHeightFor(sScreenWidth, sScreenHeight); }

    static int LayoutHeightFor(int width, int height);

    /// Starts the routine on the main script; 0 when there is none (the routine then never runs).
    static Engine::RoutineId StartRoutine(Engine::Routine routine, std::string_view name = {});
    /// Calls `after` once `seconds` of scaled game time have passed, on the main script.
    static Engine::RoutineId StartDelayRoutine(float seconds, std::function<void()> after);
    /// Stops the main script's routines started under the name.
    static void StopRoutine(std::string_view name);
    /// False when there is no main script.
    static bool StopRoutine(Engine::RoutineId id);

    /// Runs at every state exit; nothing needs it yet.
    static void HandleStateTransformlogic() {}

    /// The running stage, or none.
    static const std::shared_ptr<StageManager>& GlobalStageManager() { return sStageManager; }

    /// Set by the stage state when it sets up.
    static void SetBattleInstance(std::shared_ptr<StageManager> stageManager)
    {
        sStageManager = std::move(stageManager);
    }

    /// Ends the running stage and stops every routine of the main script, also those other code started.
    static void CleanBattleInstance();

    /// How `CleanBattleInstance` ends a stage: the stage manager sits above the core, so the application installs
    /// it, once, like the data reload. Without one the stage is only let go.
    using BattleCleanup = void (*)(StageManager& stageManager);

    static void SetBattleCleanup(BattleCleanup cleanup) { sBattleCleanup = cleanup; }

    static bool IsShowRealTimeComment() { return sIsShowRealTimeComment; }

    static void SetIsShowRealTimeComment(bool show) { sIsShowRealTimeComment = show; }

    static void SetServerSetting(int value) { sSetting = value; }

    static bool IsTestPay() { return (sSetting & GAME_SETTING_IS_TEST_PAY) != 0; }

    /// After an update check: drops the cached definitions, every bus listener, the tables and the bundle cache, and
    /// sets the message handler, assets, language and hot-fix module up again, through the reload the application
    /// installed. Without one it logs an error.
    static void LoadData();

    /// The managers that reload sit above the core, so the application says what `LoadData` does. Like the types, it
    /// is installed once and outlives `Reset`.
    static void SetDataReload(std::function<void()> reload) { sDataReload = std::move(reload); }

    /// Back to the values before `Init` (tests and shutdown).
    static void Reset();

private:
    static inline std::function<void()> sDataReload;
    static inline BattleCleanup sBattleCleanup = nullptr;
    static inline Engine::Handle<Engine::Component> sMainScript;
    static inline Engine::Handle<Engine::Camera> sMainCamera;
    static inline std::shared_ptr<StageManager> sStageManager;
    static inline std::string sDeviceId;
    static inline int sScreenWidth = 0;
    static inline int sScreenHeight = 0;
    static inline bool sIsShowRealTimeComment = false;
    static inline int sSetting = 0;
};
