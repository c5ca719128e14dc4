#pragma once

#include "engine/base/geometry.h"
#include "engine/base/value.h"
#include "screens/debug/immediate_gui_component.h"

#include <glm/vec4.hpp>

#include <string>

/// The frame-rate label of non-public builds, drawn over everything at the top-left corner: "FPS : n", measured
/// every half second of real time, green above 25, yellow above 15 and red at 15 or below. It can also show a line
/// about the network's delay beneath.
class ShowFPS : public ImmediateGuiComponent {
public:
    /// Real seconds between two measurements.
    static constexpr float FrameInternal = 0.5f;

    /// The label's colour at a frame rate.
    static glm::vec4 LabelColour(int fps);

    /// Shows or hides the delay line: the list's first element (a bool) switches it, its second (a text) is shown.
    void ShowUDPDelay(const Engine::ValueList& args);

    int Fps() const { return fps; }

    const std::string& FpsText() const { return m_fpsStr; }

    bool IsShowingUdpDelay() const { return isShowUDPDelay; }

    const std::string& UdpDelayText() const { return udpDelayText; }

protected:
    void Start() override;
    void Update() override;
    void DrawGui() override;

private:
    /// How the label is drawn: its pixel size, weight and inner margins.
    struct LabelStyle {
        float fontSize = 24.0f;
        bool bold = true;
        float marginLeft = 5.0f;
        float marginRight = 0.0f;
        float marginTop = 5.0f;
        float marginBottom = 0.0f;
    };

    int fps = 0;
    int mFramer = 0;
    float lastFrame = 0.0f;
    std::string m_fpsStr;
    Engine::Rect m_fpsRec{5.0f, 5.0f, 80.0f, 40.0f};
    LabelStyle m_fpsStyle;
    bool isShowUDPDelay = false;
    std::string udpDelayText;
};
