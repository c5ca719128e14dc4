/*
 * Shows one dialogue line and keeps it open for a forced time. OnInit pauses the running stage,
 * StartDialogByID sets the text and the stay time, OnUpdate counts that time and then reveals the
 * close button, and OnClose gives the stage back.
 */
#include "dialogue/ui_full_screen_dialog.h"

#include "core/debug.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_events.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "timeline/stage_drama.h"

#include <utility>

void UIFullScreenDialog::OnInit()
{
    m_closeBtn = GetBindObject(mTags::CloseBtn);
    m_content = GetComByTag<Engine::Text>(mTags::Content, false);
    if (m_closeBtn) {
        m_closeBtn->SetActive(false);
    }
    // The flag is set only if a stage was there to pause, so OnClose does not resume one this
    // screen left alone.
    if (StageDrama* stage = GDialog::RunningStoryStage()) {
        stage->PauseAll(true, false);
        mPausedStage = true;
    }
}

bool UIFullScreenDialog::StartDialogByID(std::int32_t dialogId, std::function<void()> endCallback,
                                         std::int32_t forceStayMs)
{
    const auto row = CSVDialog::GetDialog(dialogId);
    if (row == nullptr) {
        Debug::LogError("无法获得对话数据，ID是：{}", dialogId);
        Close();
        return false;
    }
    if (m_content) {
        m_content->SetContent(row->StrDialog());
    }
    m_endCallback = std::move(endCallback);
    m_forceStayTime = forceStayMs;
    return true;
}

void UIFullScreenDialog::OnUpdate()
{
    // Seconds become whole milliseconds: with a forced stay of 1500 and frames of 0.5 s the count
    // goes 500, 1000, 1500, and the third update shows the button. A stay of 0 shows it on the
    // first.
    if (m_currentStayTime < m_forceStayTime) {
        m_currentStayTime += static_cast<std::int32_t>(deltaTime * 1000.0f);
    }
    if (m_closeBtn && !m_closeBtn->ActiveSelf() && IsCanClose()) {
        m_closeBtn->SetActive(true);
    }
}

void UIFullScreenDialog::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == mTags::CloseBtn && IsCanClose()) {
        Close();
    }
}

void UIFullScreenDialog::OnClose()
{
    UIHandler::OnClose();
    // Emptied before the call, so a callback that leads back here cannot run twice.
    if (std::function<void()> end = std::exchange(m_endCallback, {})) {
        end();
    }
    if (std::exchange(mPausedStage, false)) {
        if (StageDrama* stage = GDialog::RunningStoryStage()) {
            stage->PauseAll(false, false);
        }
    }
}
