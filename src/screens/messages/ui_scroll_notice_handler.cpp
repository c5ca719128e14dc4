/*
 * Scrolls queued notices across a banner one at a time, with system notices displacing common
 * ones. SetUIData queues a notice and starts it if nothing is showing; OnUpdate moves the label
 * and calls SetNotice when it reaches mEndPos. The notice on screen has already left the queue, so
 * removing common notices takes two steps: ClearCommonData for the queue and CurrentIsCommon for
 * the one showing.
 */
#include "screens/messages/ui_scroll_notice_handler.h"

#include "core/event/event_define.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <optional>

void UIScrollNoticeHandler::OnInit()
{
    SetDontDestroyOnStateTransform(true);
    const auto self = std::static_pointer_cast<UIScrollNoticeHandler>(shared_from_this());
    AddEventListener(static_cast<std::int32_t>(EventDefine::StateChange),
                     EventManager::EventDelegate::Bind(self, &UIScrollNoticeHandler::OnStateChange));
}

void UIScrollNoticeHandler::OnAutoInit()
{
    if (const Engine::Handle<Engine::Node> bg = GetBindObject("SPR_Bg")) {
        SPR_Bg = bg->GetComponent<Engine::RectTransform>();
    }
    if (const Engine::Handle<Engine::Node> label = GetBindObject("LAB_Text")) {
        LAB_Text = label->GetComponent<Engine::Text>();
    }
}

void UIScrollNoticeHandler::SetUIData(const Engine::ValueList& data)
{
    const std::string text = data.at(0).Get<std::string>();
    // Scripts hand their integers over as numbers.
    const Engine::Value& kindValue = data.at(1);
    const std::optional<double> number = kindValue.Number();
    const auto kind = static_cast<ScrollNoticeType>(number.has_value() ? static_cast<std::int32_t>(*number)
                                                                       : kindValue.Get<std::int32_t>());
    if (!text.empty()) {
        // Queued before the clearing below, so SetNotice finds this notice and does not close the
        // screen. With common A showing and common B queued, a system notice removes B and
        // replaces A at once.
        mScrollNoticeDataList.push_back({kind, text});
        if (kind == ScrollNoticeType::System) {
            ClearCommonData();
            if (CurrentIsCommon()) {
                SetNotice();
            }
        }
    }
    if (!mScrollNoticeData.has_value() && !IsClose()) {
        SetNotice();
    }
}

void UIScrollNoticeHandler::SetNotice()
{
    if (mScrollNoticeDataList.empty()) {
        // An update or state change can come here again after closing, since mScrollNoticeData
        // still holds the last notice.
        if (!IsClose()) {
            Close();
        }
        return;
    }
    mScrollNoticeData = mScrollNoticeDataList.front();
    mScrollNoticeDataList.pop_front();
    std::string text = mScrollNoticeData->mText;
    // Line breaks are dropped, not replaced by spaces, and only in this copy.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (!LAB_Text) {
        return;
    }
    LAB_Text->SetContent(text);
    SetLabelX(0.0f);
    const float background = SPR_Bg ? SPR_Bg->Size().x : 0.0f;
    // The preferred width has to be read after the new text is set. A banner of 600 and a text of
    // 200 end at -800, eight seconds at the default speed.
    mEndPos = 0.0f - (background + LAB_Text->PreferredWidth());
}

void UIScrollNoticeHandler::OnUpdate()
{
    if (!LAB_Text || !mScrollNoticeData.has_value()) {
        return;
    }
    const float x = LAB_Text->GetNode().LocalPosition().x - mSpeed * deltaTime;
    SetLabelX(x);
    if (x <= mEndPos) {
        SetNotice();
    }
}

void UIScrollNoticeHandler::ClearCommonData()
{
    // Runs backwards, because erasing an entry shifts the later ones down by one.
    for (std::size_t i = mScrollNoticeDataList.size(); i-- > 0;) {
        if (mScrollNoticeDataList[i].mType == ScrollNoticeType::Common) {
            mScrollNoticeDataList.erase(mScrollNoticeDataList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void UIScrollNoticeHandler::OnStateChange(const EventManager::EventArgs* /*args*/)
{
    ClearCommonData();
    if (CurrentIsCommon()) {
        // If the clearing emptied the queue, this closes the screen.
        SetNotice();
    }
}

bool UIScrollNoticeHandler::CurrentIsCommon() const
{
    return mScrollNoticeData.has_value() && mScrollNoticeData->mType == ScrollNoticeType::Common;
}

// Needs LAB_Text to be set; both callers test it first.
void UIScrollNoticeHandler::SetLabelX(float x)
{
    Engine::Node& label = LAB_Text->GetNode();
    mTempPos = label.LocalPosition();
    const float change = x - mTempPos.x;
    // The label's rectangle places it from its anchored position.
    if (const auto rect = label.GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(change, 0.0f));
    }
    mTempPos.x = x;
    label.SetLocalPosition(mTempPos);
}
