/*
 * Measures the frame rate over short stretches of real time and draws it as a coloured label on
 * ImGui's foreground list. Update counts frames and rebuilds the text, and DrawGui only paints the
 * last result. ShowUDPDelay supplies the optional second line.
 */
#include "screens/debug/show_fps.h"

#include "engine/base/clock.h"
#include "engine/debug_ui/debug_gui.h"
#include "engine/scene/world.h"

#include <fmt/format.h>
#include <imgui.h>

namespace {

constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Both limits are exclusive: 26 is green, 25 yellow, 16 yellow and 15 red.
constexpr int kGoodAbove = 25;
constexpr int kFairAbove = 15;
constexpr Engine::Rect kUdpDelayRect{5.0f, 50.0f, 1000.0f, 300.0f};

float RealTime()
{
    return static_cast<float>(Engine::World::Instance().GetClock().RealTimeSinceStartup());
}

ImU32 Packed(const glm::vec4& colour)
{
    return ImGui::ColorConvertFloat4ToU32({colour.x, colour.y, colour.z, colour.w});
}

} // namespace

glm::vec4 ShowFPS::LabelColour(int fps)
{
    if (fps > kGoodAbove) {
        return kGreen;
    }
    if (fps > kFairAbove) {
        return kYellow;
    }
    return kRed;
}

// An empty list changes nothing, and a single element leaves the old text in place. A first
// element that is not a bool hides the line; a second that is not a string is shown in its
// ToString form.
void ShowFPS::ShowUDPDelay(const Engine::ValueList& args)
{
    if (!args.empty()) {
        isShowUDPDelay = args[0].TryGet<bool>().value_or(false);
    }
    if (args.size() > 1) {
        udpDelayText = args[1].TryGet<std::string>().value_or(args[1].ToString());
    }
}

void ShowFPS::Start()
{
    // Starts the first stretch now, so time before this component started does not lower its first
    // result.
    lastFrame = RealTime();
}

void ShowFPS::Update()
{
    ++mFramer;
    const float now = RealTime();
    const float elapsed = now - lastFrame;
    if (elapsed > FrameInternal) {
        // The cast truncates: 31 frames in 0.51 seconds give 60.8, shown as 60.
        fps = static_cast<int>(static_cast<float>(mFramer) / elapsed);
        mFramer = 0;
        lastFrame = now;
        m_fpsStr = fmt::format("FPS : {}", fps);
    }
}

void ShowFPS::DrawGui()
{
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 origin{m_fpsRec.x + m_fpsStyle.marginLeft, m_fpsRec.y + m_fpsStyle.marginTop};
    // With the default style the text starts at (10, 10) and is cut at x 85 and y 45.
    const ImVec4 clip{m_fpsRec.x, m_fpsRec.y, m_fpsRec.x + m_fpsRec.width - m_fpsStyle.marginRight,
                      m_fpsRec.y + m_fpsRec.height - m_fpsStyle.marginBottom};
    const ImU32 colour = Packed(LabelColour(fps));
    draw->AddText(Engine::DebugGui::LargeFont(), m_fpsStyle.fontSize, origin, colour, m_fpsStr.c_str(), nullptr, 0.0f,
                  &clip);
    if (m_fpsStyle.bold) {
        // The overlay font has no bold face: a second pass a pixel to the right thickens the strokes.
        draw->AddText(Engine::DebugGui::LargeFont(), m_fpsStyle.fontSize, {origin.x + 1.0f, origin.y}, colour,
                      m_fpsStr.c_str(), nullptr, 0.0f, &clip);
    }
    if (isShowUDPDelay) {
        const ImVec4 delayClip{kUdpDelayRect.x, kUdpDelayRect.y, kUdpDelayRect.x + kUdpDelayRect.width,
                               kUdpDelayRect.y + kUdpDelayRect.height};
        draw->AddText(Engine::DebugGui::TextFont(), Engine::DebugGui::TextFontSize, {kUdpDelayRect.x, kUdpDelayRect.y},
                      Packed(LabelColour(fps)), udpDelayText.c_str(), nullptr, kUdpDelayRect.width, &delayClip);
    }
}
