/*
 * Positions a floating element next to a target in the root canvas's coordinates, and separately
 * shifts an element sideways from a remembered position. For the floating element, Start finds the
 * root and measures the target, and OnMove then measures the element, picks a side by the room
 * left and limits the result to the screen. The sideways shift always works from the recorded
 * origin, so the recording has to come before any shift.
 */
#include "ui/widgets/ui_follow_ui_target.h"

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <cmath>

glm::vec3 UIFollowUITarget::ScreenSize() const
{
    glm::vec3 size{static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), 0.0f};
    // The canvas size is preferred because OnMove compares it with positions in the root's local
    // units, which can differ from pixels.
    if (uiRootObject) {
        if (const auto rect = uiRootObject->GetComponent<Engine::RectTransform>()) {
            size = glm::vec3(rect->SizeDelta(), 0.0f);
        }
    }
    return size;
}

void UIFollowUITarget::Start()
{
    const Engine::Handle<Engine::RectTransform> root = UIManager::Instance().RootCanvasTrans();
    uiRootObject = root ? root->Owner() : Engine::Handle<Engine::Node>();
    if (!uiRootObject || !TargetGameObect) {
        return;
    }
    // The target is measured only here. OnMove measures the element again but reuses this size, so
    // a target that resizes later needs TargeB refreshed.
    TargeB = WidgetBounds(*TargetGameObect);
    OnMove();
}

void UIFollowUITarget::LateUpdate()
{
    if (JustOne) {
        OnMove();
        JustOne = false;
    }
    if (isAlways) {
        OnMove();
    }
}

Engine::Bounds UIFollowUITarget::WidgetBounds(const Engine::Node& node) const
{
    return UIUtility::CalculateRelativeWidgetBounds(node.Self(), !hideInactive);
}

void UIFollowUITarget::OnMove()
{
    if (!Owner() || !TargetGameObect || !uiRootObject) {
        return;
    }
    Engine::Node& self = GetNode();
    B = WidgetBounds(self);
    const glm::vec3 sS = B.size;
    const glm::vec3 sT = TargeB.size;
    const glm::vec3 S = ScreenSize();
    // The limits below run from -S/2 to S/2, which takes the root's local origin to be the centre
    // of the screen.
    const glm::vec3 target = uiRootObject->InverseTransformPoint(TargetGameObect->Position());
    const float px = target.x;
    const float py = target.y;
    if (IsAlwaysLeft) {
        // Rounded up to a half unit or more beyond the true half: a width of 200 gives 201 / 2 =
        // 100.5.
        const float halfWidth = std::ceil(sS.x + 0.5f) / 2.0f;
        // Takes the right side while the element fits there, otherwise the left. With a screen
        // 1920 wide, a target of 100 and an element of 200, px 300 ends at 550, below 960, and
        // goes right; px 800 ends at 1050 and goes left.
        const float x =
            px + sT.x / 2.0f + sS.x < S.x / 2.0f ? px + sT.x / 2.0f + halfWidth : px - sT.x / 2.0f - halfWidth;
        glm::vec3 position{std::ceil(x - Offset), py + OffsetY, 0.0f};
        if (py > S.y / 2.0f - sS.y / 2.0f) {
            position.y = OffsetY + S.y / 2.0f - sS.y / 2.0f;
        }
        if (py < sS.y / 2.0f - S.y / 2.0f) {
            position.y = OffsetY + sS.y / 2.0f - S.y / 2.0f;
        }
        // The coordinates are relative to the root, so the element's parent must line up with the
        // root for it to land beside the target.
        self.SetLocalPosition(position);
        return;
    }
    const float halfHeight = std::ceil(sS.y + 0.5f) / 2.0f;
    float y = 0.0f;
    // Goes above when there is room or when forced, even past the top edge. On a screen 1080 high,
    // py 100 with a target of 80 and an element of 200 reaches 340, below 540, so y becomes
    // ceil(240.5) = 241.
    if (py + sT.y / 2.0f + sS.y < S.y / 2.0f || IsAlwaysUp) {
        y = std::ceil(Offset + py + sT.y / 2.0f + halfHeight);
        isUP = true;
    } else {
        y = std::ceil(py - sT.y / 2.0f - halfHeight - Offset);
        isUP = false;
    }
    glm::vec3 position{px, y, 0.0f};
    // Keeps the side edges on screen: 1920 wide with an element of 400 limits x to 760.
    if (px > S.x / 2.0f - sS.x / 2.0f) {
        position = {S.x / 2.0f - sS.x / 2.0f, position.y + OffsetY, 0.0f};
    }
    if (px < sS.x / 2.0f - S.x / 2.0f) {
        position = {sS.x / 2.0f - S.x / 2.0f, position.y + OffsetY, 0.0f};
    }
    self.SetLocalPosition(position);
}

Engine::Handle<Engine::RectTransform> SafeAreaAdjusterOffset::SelfRect()
{
    // Looked up on first use and again for as long as none has been found.
    if (!mSelfRect && Owner()) {
        mSelfRect = GetNode().GetComponent<Engine::RectTransform>();
    }
    return mSelfRect;
}

void SafeAreaAdjusterOffset::ApplyAdjuster(int /*targetType*/)
{
    const auto rect = SelfRect();
    if (!rect) {
        return;
    }
    if (!mHasRecordOriginPos) {
        RecordOriginPos();
    }
    // Both coordinates come from the record, so a move made since then is undone. An origin of 30
    // with an offset of 44 gives 74 however often this runs.
    rect->SetAnchoredPosition({mOriginPos.x + mOffsetX, mOriginPos.y});
}

void SafeAreaAdjusterOffset::ResetAdjuster()
{
    if (const auto rect = SelfRect()) {
        rect->SetAnchoredPosition({mOriginPos.x, mOriginPos.y});
    }
}

void SafeAreaAdjusterOffset::RecordOriginPos()
{
    if (mHasRecordOriginPos) {
        return;
    }
    mHasRecordOriginPos = true;
    if (const auto rect = SelfRect()) {
        mOriginPos = glm::vec3(rect->AnchoredPosition(), 0.0f);
    }
}
