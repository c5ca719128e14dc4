/*
 * Shows short messages as rising toasts that push one another up. ShowShortMessage copies the
 * sample item, InitData starts the copy's MoveIn, and OnUpdate then drives it through Wait and
 * MoveOut. The state machine and the stack both steer an item through targetY and isAnim, so
 * whichever wrote last decides where it heads. On arrival the stored callback leads to the next
 * state or back to OnItemFinsh, which drops the item from itemLists.
 */
#include "screens/messages/ui_message_box_muti_shot.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>
#include <stdexcept>

void UIMessageBoxMutiShot::OnAutoInit()
{
    sampleItem = GetUIHandlerByTag<UIMessageBoxMutiShotItem>(TagClass::Item);
    tipParent = GetBindObject(TagClass::PanelTips);
}

void UIMessageBoxMutiShot::ShowShortMessage(const std::string& content)
{
    if (sampleItem == nullptr) {
        return;
    }
    const auto item = sampleItem->CloneUIHandler<UIMessageBoxMutiShotItem>(tipParent);
    if (item == nullptr) {
        return;
    }
    item->Show();
    // The item keeps this callback and the stack keeps the item, so a strong pointer here would
    // form an ownership cycle.
    const std::weak_ptr<UIHandler> weakStack = shared_from_this();
    item->InitData(content, [weakStack](const std::shared_ptr<UIMessageBoxMutiShotItem>& finished) {
        if (const auto stack = std::dynamic_pointer_cast<UIMessageBoxMutiShot>(weakStack.lock())) {
            stack->OnItemFinsh(finished);
        }
    });
    itemLists.push_back(item);
    if (itemLists.size() >= 2) {
        Restack();
    }
}

// Walks from newest to oldest, so a toast's target rests on the summed heights and gaps of those
// below it. With heights of 40 the newest aims at 150, the next at 195 and the one before at 240.
void UIMessageBoxMutiShot::Restack()
{
    float sum = 0.0f;
    for (std::size_t i = itemLists.size(); i-- > 0;) {
        UIMessageBoxMutiShotItem& item = *itemLists[i];
        item.targetY = sum + item.InTargetY;
        // The callback of the last StartAnim stays in place, so a waiting toast that arrives again
        // re-enters Wait with its timer at zero.
        item.isAnim = true;
        const auto rect = item.SelfRectTrans();
        sum += (rect ? rect->Size().y : 0.0f) + SHOT_SPACE;
    }
}

void UIMessageBoxMutiShot::OnItemFinsh(const std::shared_ptr<UIMessageBoxMutiShotItem>& item)
{
    // Keeps the stack alive to the end of this method, even if closing drops its other owners.
    const Ptr self = shared_from_this();
    std::erase(itemLists, item);
    if (item != nullptr && !item->IsClose()) {
        item->Close();
    }
    if (itemLists.empty() && !IsClose()) {
        Close();
    }
}

void UIMessageBoxMutiShotItem::OnAutoInit()
{
    bg = GetComByTag<Engine::Image>(TagClass::bg);
    textContent = GetComByTag<Engine::Text>(TagClass::content);
}

void UIMessageBoxMutiShotItem::InitData(const std::string& content, FinishAction OnFinsh)
{
    SetPosition({0.0f, START_Y_CENTER, 0.0f});
    InTargetY = START_Y_CENTER + IN_TARGET_D;
    OutTagetY = START_Y_CENTER + OUT_TARGET_D;
    curAlpha = START_ALPHA;
    ApplyAlpha();
    if (textContent) {
        textContent->SetContent(content);
    }
    onAllAnimFinsh = std::move(OnFinsh);
    // InTargetY must be set before this call, because MoveIn reads it at once.
    SwitchState(AnimState::MoveIn);
}

void UIMessageBoxMutiShotItem::SwitchState(AnimState state)
{
    curAnimState = state;
    switch (state) {
    case AnimState::Wait:
        waitPassTimer = 0.0f;
        return;
    case AnimState::MoveIn:
        StartAnim(InTargetY, IN_TARGET_ALPHA, [this] { SwitchState(AnimState::Wait); });
        return;
    case AnimState::MoveOut:
        StartAnim(OutTagetY, OUT_TARGET_ALPHA, [this] {
            const auto self = std::static_pointer_cast<UIMessageBoxMutiShotItem>(shared_from_this());
            if (onAllAnimFinsh) {
                onAllAnimFinsh(self);
            }
        });
        return;
    case AnimState::None:
        break;
    }
    // None is not a state to switch to, so it ends here too.
    throw std::out_of_range("state");
}

void UIMessageBoxMutiShotItem::StartAnim(float y, float alpha, std::function<void()> callBack)
{
    targetY = y;
    targetAlpha = alpha;
    animCallBack = std::move(callBack);
    isAnim = true;
}

void UIMessageBoxMutiShotItem::FixPos(float y)
{
    targetY = InTargetY + y;
    isAnim = true;
}

float UIMessageBoxMutiShotItem::MoveToward(float start, float end, float delta)
{
    // Landing exactly on the end avoids swinging around it: 0.95 toward 1 by 0.08 gives 1, not
    // 1.03.
    if (std::abs(end - start) <= delta) {
        return end;
    }
    return start + (end > start ? delta : -delta);
}

float UIMessageBoxMutiShotItem::CurrentY() const
{
    const Engine::Handle<Engine::Node> node = GetUIObject();
    return node ? node->LocalPosition().y : 0.0f;
}

void UIMessageBoxMutiShotItem::OnUpdate()
{
    const float dt = deltaTime;
    if (isAnim) {
        // Movement only goes up. At 60 updates a second one step is 5 units, so the first 50 units
        // take about ten steps, in which alpha gains about 0.83.
        const float y = CurrentY() + MOVE_SPEED * dt;
        SetY(y);
        curAlpha = std::clamp(MoveToward(curAlpha, targetAlpha, ALPHA_SPEED * dt), 0.0f, 1.0f);
        ApplyAlpha();
        if (y >= targetY) {
            // Cleared before the callback runs, so that a callback starting another animation
            // keeps its own isAnim.
            isAnim = false;
            // The action may finish the toast, which closes it and drops this screen's last owner.
            const Ptr self = shared_from_this();
            // The copy stays valid if the callback replaces animCallBack through StartAnim.
            const std::function<void()> callBack = animCallBack;
            if (callBack) {
                callBack();
            }
        }
    }
    if (curAnimState == AnimState::Wait && !IsClose()) {
        waitPassTimer += dt;
        if (waitPassTimer > WAIT_DURATION) {
            SwitchState(AnimState::MoveOut);
        }
    }
}

void UIMessageBoxMutiShotItem::SetY(float y)
{
    if (const Engine::Handle<Engine::Node> node = GetUIObject()) {
        SetPosition({node->LocalPosition().x, y, node->LocalPosition().z});
    }
}

void UIMessageBoxMutiShotItem::SetPosition(const glm::vec3& position)
{
    const Engine::Handle<Engine::Node> node = GetUIObject();
    if (!node) {
        return;
    }
    // A rectangle places its node from its anchored position, so the move goes there too.
    if (const auto rect = node->GetComponent<Engine::RectTransform>()) {
        // Taken before the node moves, since the anchored position is shifted by the difference,
        // not set to the local position.
        const glm::vec3 change = position - node->LocalPosition();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(change.x, change.y));
    }
    node->SetLocalPosition(position);
}

void UIMessageBoxMutiShotItem::ApplyAlpha()
{
    for (const Engine::Handle<Engine::Graphic> graphic :
         {Engine::Handle<Engine::Graphic>(bg), Engine::Handle<Engine::Graphic>(textContent)}) {
        if (graphic) {
            glm::vec4 colour = graphic->Color();
            colour.w = curAlpha;
            graphic->SetColor(colour);
        }
    }
}
