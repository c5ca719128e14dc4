#pragma once

#include "core/event/event_manager.h"
#include "engine/base/handle.h"
#include "ui/message_manager.h"
#include "ui/ui_handler.h"

#include <glm/vec3.hpp>

#include <deque>
#include <optional>
#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

/// One queued scrolling notice.
struct ScrollNoticeData {
    ScrollNoticeType mType = ScrollNoticeType::Common;
    std::string mText;
};

/// The scrolling notice (screen type 10020): notices scroll leftwards one after another at 100 units a second,
/// each over the banner's width plus its own. Common notices go at a state change and when a system notice
/// arrives; the screen outlives state changes and closes when its queue runs dry.
class UIScrollNoticeHandler : public UIHandler {
public:
    static constexpr float kSpeed = 100.0f;

    void OnInit() override;
    void OnAutoInit() override;
    void OnUpdate() override;
    /// [0] the text, [1] the kind as an integer; an empty text queues nothing.
    void SetUIData(const Engine::ValueList& data) override;

    /// Starts the next queued notice, or closes the screen when none is left.
    void SetNotice();
    void ClearCommonData();
    void OnStateChange(const EventManager::EventArgs* args);

    const std::optional<ScrollNoticeData>& CurrentNotice() const { return mScrollNoticeData; }

    const std::deque<ScrollNoticeData>& Queue() const { return mScrollNoticeDataList; }

    Engine::Handle<Engine::RectTransform> SPR_Bg;
    Engine::Handle<Engine::Text> LAB_Text;
    float mSpeed = kSpeed;
    float mEndPos = 0.0f;

private:
    bool CurrentIsCommon() const;
    void SetLabelX(float x);

    std::optional<ScrollNoticeData> mScrollNoticeData;
    std::deque<ScrollNoticeData> mScrollNoticeDataList;
    glm::vec3 mTempPos{0.0f};
};
