/*
 * Shows a short text over a scene object for a set time. The controller counts frame time and
 * decides when the bubble ends; the screen keeps itself over the target on each of its updates.
 * InitByContent opens a screen or reuses the open one, hands it the text and starts the count,
 * Step ends the bubble when the time is up, and DialogEnd closes the screen before it calls the
 * finish delegate.
 */
#include "dialogue/bubble_dialog.h"

#include "core/debug.h"
#include "data/tables/rows/story_tables.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "ui/input/screen_point.h"
#include "ui/ui_manager.h"

namespace {

/// A bubble's height offset is authored in hundredths of a world unit.
constexpr float OffsetUnit = 0.01f;

} // namespace

// --- screen ---

void UIBubbleDialog::OnInit()
{
    m_content = GetComByTag<Engine::Text>(mTags::Content, false);
    m_self = GetUIObject();
    if (m_self) {
        m_rectTrans = m_self->GetComponent<Engine::RectTransform>();
    }
}

void UIBubbleDialog::OnUpdate()
{
    UpdatePosition();
}

void UIBubbleDialog::StartDialogContent(const std::string& text, Engine::Handle<Engine::Node> target, float x, float y)
{
    if (m_content) {
        m_content->SetContent(text);
    }
    // An authored y of 150 gives 1.5 world units.
    m_offset.y = y * OffsetUnit;
    m_target = target;
    m_offset.x = x;
    // Placed at once, so the bubble does not wait for the next OnUpdate at its old position.
    UpdatePosition();
}

void UIBubbleDialog::UpdatePosition()
{
    if (!m_target) {
        Debug::LogError("目标不明确请检查！");
        return;
    }
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera || !m_rectTrans || !m_self) {
        return;
    }
    // The raised point goes from world to screen through the main camera, then from screen back to
    // a world point on the bubble's rectangle.
    const glm::vec3 head = m_target->Position() + glm::vec3(0.0f, m_offset.y, 0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(head);
    if (const auto world = m_rectTrans->ScreenPointToWorldPoint({screen.x, screen.y}, ScreenPointCamera())) {
        m_self->SetPosition(*world);
    }
}

// --- controller ---

bool BubbleDialogController::Init(std::int32_t dialogId, std::int32_t timeMs, const FinishDelegate& finish, float x,
                                  float y)
{
    const auto row = CSVDialog::GetDialog(dialogId);
    if (row == nullptr) {
        Debug::LogError("尝试获得对话数据，但是对话数据为空！ID是：{}", dialogId);
        return false;
    }
    return InitByContent(row->StrDialog(), timeMs, finish, x, y);
}

bool BubbleDialogController::InitByContent(const std::string& text, std::int32_t timeMs, const FinishDelegate& finish,
                                           float x, float y)
{
    if (text.empty()) {
        Debug::LogError("尝试显示冒泡对话，但是冒泡内容为空！");
        return false;
    }
    SetEnabled(true);
    m_existTime = timeMs;
    if (m_targetUIHandler == nullptr || m_targetUIHandler->IsClose()) {
        m_targetUIHandler = nullptr;
        // The callback tests this handle, so a controller that is gone by then is not touched.
        const Engine::Handle<BubbleDialogController> self(this);
        UIManager::Instance().CreateAndShowUI(
            static_cast<eUIType>(UIBubbleDialog::ScreenId), [self](const UIHandler::Ptr& screen) {
                if (self) {
                    self->m_targetUIHandler = std::dynamic_pointer_cast<UIBubbleDialog>(screen);
                }
            });
    }
    m_funcOnFinish = finish;
    m_isShowing = true;
    if (m_targetUIHandler != nullptr) {
        m_targetUIHandler->StartDialogContent(text, GetNode().Self(), x, y);
    }
    m_currenTime = 0;
    // Step counts the current frame at once, so with timeMs of 0 or less the bubble ends, and
    // finish runs, before this returns true.
    Step();
    return true;
}

void BubbleDialogController::Update()
{
    Step();
}

void BubbleDialogController::Step()
{
    // Whole milliseconds are added: a frame of 0.0169 s counts as 16.
    m_currenTime += static_cast<std::int32_t>(Engine::World::Instance().GetClock().DeltaTime() * 1000.0f);
    if (m_currenTime >= m_existTime) {
        DialogEnd();
    }
}

void BubbleDialogController::DialogEnd()
{
    SetEnabled(false);
    // The member is emptied before Close, so a second DialogEnd finds no screen and, with
    // m_isShowing false, makes no second call.
    if (const std::shared_ptr<UIBubbleDialog> bubble = std::exchange(m_targetUIHandler, nullptr)) {
        if (!bubble->IsClose()) {
            bubble->Close();
        }
    }
    if (!std::exchange(m_isShowing, false)) {
        return;
    }
    // Taken first: the delegate may start the next bubble on this controller.
    const FinishDelegate finish = std::exchange(m_funcOnFinish, {});
    if (finish) {
        const EventManager::EventArgs none;
        finish(&none);
    }
}

void BubbleDialogController::OnDestroy()
{
    DialogEnd();
}
