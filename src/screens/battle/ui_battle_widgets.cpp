/*
 * Switches the small widgets of the battle HUD between their visual states and turns presses on a
 * hero button into key input. Scene elements are checked before use, so a missing one is skipped
 * or logged. The objective row can delay its active look with a routine whose id it keeps for
 * cancelling. The skill button derives its disable image from two shared values, the SP count and
 * the double-hit flag, so a change to either ends in the same test.
 */
#include "screens/battle/ui_battle_widgets.h"

#include "core/debug.h"
#include "engine/base/html_colour.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "ui/utility/ui_utility.h"
#include "ui/widgets/screen_components.h"

#include <algorithm>

namespace {

constexpr float kDefaultEffectDelay = 0.5f;

glm::vec4 HexColour(const char* text)
{
    return UIUtility::HexToColor(text);
}

void SetActiveWhenBound(Engine::Handle<Engine::Node> node, bool active)
{
    if (node) {
        node->SetActive(active);
    }
}

} // namespace

UIBattleTarget::UIBattleTarget() : mNormalColor(HexColour("#686868")), mActiveColor(HexColour("#D69A36")) {}

void UIBattleTarget::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mTargetText = GetComByTag<Engine::Text>("TargetText");
    mActiveIcon = GetBindObject("ActivICon");
    mActiveBg = GetBindObject("ActiveBg");
    mEffect1 = GetBindObject("Effect1");
    mSecondTxt = GetComByTag<Engine::Text>("SecnodTxt", false);
}

void UIBattleTarget::OnInit()
{
    SetActiveWhenBound(mActiveIcon, false);
    if (mTargetText) {
        mTargetText->SetColor(mNormalColor);
    }
    SetActiveWhenBound(mEffect1, false);
}

void UIBattleTarget::SetText(const std::string& text)
{
    if (mTargetText) {
        mTargetText->SetContent(text);
    }
}

void UIBattleTarget::SetSecondText(const std::string& text)
{
    if (mSecondTxt) {
        mSecondTxt->SetContent(text);
    }
}

void UIBattleTarget::SetData(const std::string& text, const glm::vec4& normalColor, const glm::vec4& activeColor)
{
    SetText(text);
    SetData(normalColor, activeColor);
}

// Only stores the colours: a row already on screen keeps its old text colour until the next
// SetActive call picks one of the two.
void UIBattleTarget::SetData(const glm::vec4& normalColor, const glm::vec4& activeColor)
{
    mNormalColor = normalColor;
    mActiveColor = activeColor;
}

// Applies the look at once and leaves a waiting routine alone; cancelling that routine is the job
// of SetActiveState.
void UIBattleTarget::SetActive(bool active)
{
    SetActiveWhenBound(mActiveIcon, active);
    SetActiveWhenBound(mActiveBg, active);
    if (mTargetText) {
        mTargetText->SetColor(active ? mActiveColor : mNormalColor);
    }
}

void UIBattleTarget::SetActiveState(bool active, float delay)
{
    const float interval = GetConfigKey<float>("effectDelay", kDefaultEffectDelay);
    // A routine still waiting from an earlier call is stopped first, for inactive requests too;
    // otherwise it would turn the row active after this call had decided its state.
    if (mActiveRoutine != 0) {
        StopRoutine(mActiveRoutine);
        mActiveRoutine = 0;
    }
    if (mEffect1 && active) {
        mActiveRoutine = StartRoutine(PlayActiveEffect(delay, interval));
        return;
    }
    SetActive(active);
}

// With a delay of 1 s and an interval of 0.5 s, the effect restarts at 1 s and the row turns
// active at 1.5 s.
Engine::Routine UIBattleTarget::PlayActiveEffect(float delay, float interval)
{
    co_await Engine::WaitSeconds{delay};
    if (mEffect1) {
        // The node may still be active from an earlier run, so it is switched off first to make
        // the activation a real change.
        mEffect1->SetActive(false);
        mEffect1->SetActive(true);
    }
    co_await Engine::WaitSeconds{interval};
    // The id is cleared once the last wait is over, so a later SetActiveState does not try to stop
    // a routine that has done its work.
    mActiveRoutine = 0;
    SetActive(true);
}

void UIBattleChargeSkillItem::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mActivateImage = GetBindObject("ActivateImage");
    mEffectUI3DModel = GetComByTag<UIEffectBind>("EffectUI3DModel");
}

void UIBattleChargeSkillItem::OnInit()
{
    SetActiveWhenBound(mActivateImage, false);
    if (mEffectUI3DModel) {
        // The node is hidden before the effect is played; ShowEffect later switches only the node
        // and does not call PlayEffect again.
        mEffectUI3DModel->GetNode().SetActive(false);
        mEffectUI3DModel->PlayEffect();
    }
}

void UIBattleChargeSkillItem::SetActivateImage(bool active)
{
    SetActiveWhenBound(mActivateImage, active);
}

void UIBattleChargeSkillItem::ShowEffect(bool show)
{
    if (mEffectUI3DModel) {
        mEffectUI3DModel->GetNode().SetActive(show);
    }
}

// Takes the image's current colour as the one to restore after a double hit, so it must run while
// the image is untinted. The type is stored first because SetImageEnable ignores calls for any
// other type.
void UIBattleSkillBehaviour::Init(std::int32_t type)
{
    buttonType = type;
    if (skillImage) {
        normalSkillColor = skillImage->Color();
    } else {
        Debug::LogError("------>UIBattleSkillBehaviour,skillImage == null");
    }
    SetImageEnable(type, DisableImage | TwoHitImage, false);
}

// `flags` is a bit mask, so 3 handles both images. `show` matters only for the double-hit image;
// the disable image is worked out from the state. The double-hit bit goes first because the
// disable test reads the flag it may change.
void UIBattleSkillBehaviour::SetImageEnable(std::int32_t type, std::int32_t flags, bool show)
{
    if (type != buttonType) {
        return;
    }
    if ((flags & TwoHitImage) != 0) {
        SetTwoHitImage(show);
    }
    if ((flags & DisableImage) != 0) {
        SetDisableImage(!isInTwoHit && spCount < 1);
    }
}

void UIBattleSkillBehaviour::SetTwoHitImage(bool show)
{
    if (!twoHitImageObj) {
        Debug::LogError("------>UIBattleSkillBehaviour,twoHitImageObj == null");
        return;
    }
    // The node's own active state decides whether anything changes, so a repeated call leaves the
    // flag, the disable image and the tint as they are.
    if (twoHitImageObj->ActiveSelf() == show) {
        return;
    }
    twoHitImageObj->SetActive(show);
    isInTwoHit = show;
    SetDisableImage(!show && spCount < 1);
    RefreshSkillImage(show);
}

void UIBattleSkillBehaviour::SetDisableImage(bool show)
{
    if (!disableImageObj) {
        Debug::LogError("------>UIBattleSkillBehaviour,disableImageObj == null");
        return;
    }
    if (disableImageObj->ActiveSelf() != show) {
        disableImageObj->SetActive(show);
    }
}

void UIBattleSkillBehaviour::SetSpCount(std::int32_t count)
{
    spCount = count;
    RefreshDisableImage();
}

void UIBattleSkillBehaviour::RefreshDisableImage()
{
    SetDisableImage(spCount < 1 && !isInTwoHit);
}

void UIBattleSkillBehaviour::RefreshSkillImage(bool isTwoHit)
{
    if (!skillImage) {
        Debug::LogError("------>UIBattleSkillBehaviour,skillImage == null");
        return;
    }
    // White stands for the double hit; otherwise the colour captured by Init comes back.
    skillImage->SetColor(isTwoHit ? glm::vec4(1.0f) : normalSkillColor);
}

void UIBattleSPSingle::SetImageFill(std::int32_t sp)
{
    if (!image) {
        Debug::LogError("------>UIBattleSPSingle,image == null");
        return;
    }
    // The subtraction is done in 64 bits so that a large id cannot overflow. With id 2 and 25000
    // SP the value is 5000 and the fill 0.5; 20000 SP or less gives 0, and 30000 or more is capped
    // at 1.
    const std::int64_t value = static_cast<std::int64_t>(sp) - static_cast<std::int64_t>(id) * SPUnit;
    const float fill = value < 1 ? 0.0f : static_cast<float>(value) / static_cast<float>(SPUnit);
    image->SetFillAmount(std::min(fill, 1.0f));
}

void UIBattleHeroItemHandler::OnInit()
{
    heroIcon = GetComByTag<Engine::RawImage>(Tags::HeroIcon);
}

// The handler is kept as a plain pointer without ownership, so it must outlive the button's use of
// it; a null handler makes presses and releases do nothing. The item must already be held by a
// shared pointer, because the delegates are bound through shared_from_this.
void UIBattleHeroItemHandler::InitBindKey(KeyInputHandler* handler, std::int32_t key)
{
    keyInputHandler = handler;
    keyBind = key;
    const auto self = std::static_pointer_cast<UIBattleHeroItemHandler>(shared_from_this());
    RegisterDown(GetUIObject(), PointerEventDelegate::Bind(self, &UIBattleHeroItemHandler::OnButtonDown), true);
    RegisterUp(GetUIObject(), PointerEventDelegate::Bind(self, &UIBattleHeroItemHandler::OnButtonUp), true);
}

void UIBattleHeroItemHandler::OnButtonDown(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/)
{
    if (keyInputHandler != nullptr) {
        keyInputHandler->HandleKeyPress(keyBind, glm::vec3(0.0f), nullptr);
    }
}

void UIBattleHeroItemHandler::OnButtonUp(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/)
{
    if (keyInputHandler != nullptr) {
        keyInputHandler->HandleKeyRelease(keyBind, nullptr);
    }
}
