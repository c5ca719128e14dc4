#pragma once

#include "core/event/event_manager.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "ui/ui_handler.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Node;
class RectTransform;
class Text;
} // namespace Engine

/// The bubble screen over an object's head: its text, kept over the followed object raised by an offset.
class UIBubbleDialog : public UIHandler {
public:
    static constexpr std::int32_t ScreenId = 20501;

    struct mTags {
        static constexpr const char* Content = "Content";
    };

    void OnInit() override;
    void OnUpdate() override;
    /// Shows `text` over `target`, `y` hundredths of a world unit above it; `x` is kept but moves nothing.
    void StartDialogContent(const std::string& text, Engine::Handle<Engine::Node> target, float x, float y);
    /// The bubble over the followed object's raised position, as the main camera sees it.
    void UpdatePosition();

    glm::vec2 Offset() const { return m_offset; }

private:
    Engine::Handle<Engine::Text> m_content;
    Engine::Handle<Engine::Node> m_target;
    glm::vec2 m_offset{0.0f};
    Engine::Handle<Engine::RectTransform> m_rectTrans;
    Engine::Handle<Engine::Node> m_self;
};

/// A timed bubble over its object: it shows a `Dialog` line (or a given text) in a bubble screen, closes it after
/// its time of scaled frames and calls the finish delegate once per bubble, also when the object goes first.
class BubbleDialogController : public Engine::Component {
public:
    using FinishDelegate = EventManager::EventDelegate;

    /// The text of the `Dialog` row `dialogId`; without the row it logs, calls `finish` once and gives false.
    bool Init(std::int32_t dialogId, std::int32_t timeMs, const FinishDelegate& finish, float x, float y);
    /// Shows `text` for `timeMs`; an empty text logs, calls `finish` once and gives false.
    bool InitByContent(const std::string& text, std::int32_t timeMs, const FinishDelegate& finish, float x, float y);
    /// Ends the bubble: its screen closes and the finish delegate is called (once per bubble).
    void DialogEnd();

    const std::shared_ptr<UIBubbleDialog>& Bubble() const { return m_targetUIHandler; }

    std::int32_t ElapsedMs() const { return m_currenTime; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Step();

    std::shared_ptr<UIBubbleDialog> m_targetUIHandler;
    std::int32_t m_existTime = 0;
    std::int32_t m_currenTime = 0;
    FinishDelegate m_funcOnFinish;
    // Between the start of a bubble and its end: the end's call is made once.
    bool m_isShowing = false;
};
