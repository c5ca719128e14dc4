#pragma once

#include "ui/ui_handler.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Node;
class Text;
} // namespace Engine

/// A `Dialog` line over the whole screen that pauses the story stage while open and can be closed once its forced
/// stay time has passed; closing calls the end callback once.
class UIFullScreenDialog : public UIHandler {
public:
    static constexpr std::int32_t ScreenId = static_cast<std::int32_t>(eUIType::FullScreenDialog);

    struct mTags {
        static constexpr const char* CloseBtn = "CloseBtn";
        static constexpr const char* Content = "Content";
    };

    void OnInit() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Shows the line; without its row it logs, calls `endCallback` once, closes and gives false.
    bool StartDialogByID(std::int32_t dialogId, std::function<void()> endCallback, std::int32_t forceStayMs);

    bool IsCanClose() const { return m_currentStayTime >= m_forceStayTime; }

private:
    Engine::Handle<Engine::Node> m_closeBtn;
    Engine::Handle<Engine::Text> m_content;
    std::function<void()> m_endCallback;
    std::int32_t m_forceStayTime = 0;
    std::int32_t m_currentStayTime = 0;
    // The stage pause this screen holds, given back once.
    bool mPausedStage = false;
};
