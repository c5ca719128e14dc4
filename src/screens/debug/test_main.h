#pragma once

#include "screens/debug/immediate_gui_component.h"

#include <cstdint>
#include <string>

namespace Engine {
class Toggle;
}

/// The render feature switches of the test panel: real-time reflection, distortion and HDR, each a copy of the
/// template toggle under `configToggleContent`, starting from the setting's value and writing it when flipped.
class TestUIPanel : public Engine::Component {
public:
    Engine::Handle<Engine::Toggle> toggle;
    Engine::Handle<Engine::Node> configToggleContent;

protected:
    void Start() override;
};

/// The test scenes' tool bar: Escape shows or hides a row of buttons that open the render feature panel, lock the
/// frame rate, edit a push id and time, and show or hide the node "UIRootCanvas". The panel is made at start from
/// the packaged template "UI/Template/UI_TestPanel" under the screens' root canvas, hidden.
class TestMain : public ImmediateGuiComponent {
public:
    /// The packaged template of the panel.
    static constexpr const char* PanelPath = "UI/Template/UI_TestPanel";
    /// The scene that holds the test components.
    static constexpr const char* TestSceneName = "TestScene";

    /// Loads the test scene beside the running ones; false when it is loaded already or cannot be.
    static bool OpenTestScene();

    Engine::Handle<TestUIPanel> TestUiPanel;
    bool mIsLock = true;
    bool IsShow = false;
    std::int32_t pushId = 0;
    std::int32_t pushTime = 0;
    std::string pushId_txt;
    std::string pushTime_txt = "5";

    void SetTargetFrame(bool locked) { mIsLock = locked; }

    /// Shows or hides the panel.
    void SwitchPanel();
    /// Takes the two texts as the push id and time where they are integers.
    void ReadPushTexts();
    /// Logs the engine's texture mip limit.
    void GetQualitySetting() const;
    /// Logs, as errors, what lies below the controlled actor: the floor a ray from 50 above it meets, the ground
    /// height, and the collider of the node "SceneObj_Scene02FloorCollider_fbx".
    void GetGroundY() const;

protected:
    void Start() override;
    void Update() override;
    void DrawGui() override;
};
