/*
 * Runs a guide step that has the player click one UI button, by laying a copy of that button on
 * the guide screen. OnEnter raises the mask and makes a new Touches record; Execute then waits for
 * the screen (step 0), waits for the button and places the copy (step 1), and keeps the copy on
 * the button (step 2). Clicks and message box answers arrive through callbacks that set flags in
 * the record, which Execute reads on its next call. OnExit takes down what the step put up.
 */
#include "screens/guide/gan_click_ui_button.h"

#include "assets/asset_manager.h"
#include "core/debug.h"
#include "core/xml/xml_tool.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "ui/guide/guide_manager.h"
#include "ui/guide/ui_guide.h"
#include "ui/input/ui_event_listener.h"
#include "ui/message_manager.h"
#include "ui/ui_manager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr int kSkipBoxPriority = 999;
const char* const kFollowGuideToast = "请按照指引操作";

// A node without a parent counts as having a parent of scale 1, so Follow can multiply and divide
// by the result without a special case.
glm::vec3 ParentScale(const Engine::Node& node)
{
    const Engine::Handle<Engine::Node> parent = node.Parent();
    return parent ? parent->LossyScale() : glm::vec3(1.0f);
}

// A missing vector is zero, and that includes EffectScale, so a record with an effect has to give
// its scale.
glm::vec3 Vector(pugi::xml_node root, std::string_view name)
{
    return XMLTool::GetVector3Attribute(root, name, glm::vec3(0.0f));
}

} // namespace

void GANClickUIButtonData::AutoLoad(pugi::xml_node root)
{
    BTActionNodeData::AutoLoad(root);
    TargetUIType = XMLTool::GetIntAttribute(root, "TargetUIType", 0);
    WaitTime = XMLTool::GetFloatAttribute(root, "WaitTime", 0.0f);
    ButtonTag = XMLTool::GetStringAttribute(root, "ButtonTag", "");
    mIsButtonCloneTween = XMLTool::GetBoolAttribute(root, "mIsButtonCloneTween", false);
    mButtonCloneTweenDuration = XMLTool::GetFloatAttribute(root, "mButtonCloneTweenDuration", 0.0f);
    mHideTargetSceneNode = XMLTool::GetBoolAttribute(root, "mHideTargetSceneNode", false);
    Alpha = XMLTool::GetFloatAttribute(root, "Alpha", 0.0f);
    isTween = XMLTool::GetBoolAttribute(root, "isTween", false);
    duration = XMLTool::GetFloatAttribute(root, "duration", 0.0f);
    EffectId = XMLTool::GetIntAttribute(root, "EffectId", 0);
    EffectOffset = Vector(root, "EffectOffset");
    EffectRot = Vector(root, "EffectRot");
    EffectScale = Vector(root, "EffectScale");
    TipId = XMLTool::GetIntAttribute(root, "TipId", 0);
    mTipStartTime = XMLTool::GetFloatAttribute(root, "mTipStartTime", 0.0f);
    mShowNuvo = XMLTool::GetBoolAttribute(root, "mShowNuvo", false);
    mWriter = XMLTool::GetBoolAttribute(root, "mWriter", false);
    mWriterSpeed = XMLTool::GetFloatAttribute(root, "mWriterSpeed", 0.0f);
    TipOffset = Vector(root, "TipOffset");
    mRegisterUIEvent = XMLTool::GetBoolAttribute(root, "mRegisterUIEvent", false);
    mProhibitTime = XMLTool::GetFloatAttribute(root, "mProhibitTime", 0.0f);
    mContinueTime = XMLTool::GetFloatAttribute(root, "mContinueTime", 0.0f);
}

void GANClickUIButtonData::AutoClone(RWXmlBase& clone) const
{
    // A clone of another type is left as it is. The whole record is copied, including the continue
    // and prohibit times as they stand, which may already have been counted down by a run.
    if (auto* to = dynamic_cast<GANClickUIButtonData*>(&clone)) {
        *to = *this;
    }
}

void GANClickUIButton::SetData()
{
    BTActionNode::SetData();
    // This is a plain pointer into the record held by m_baseNodeData and is valid only as long as
    // that record. It is null when the record has another type, which the methods using it have to
    // allow for.
    nodeData = dynamic_cast<GANClickUIButtonData*>(m_baseNodeData.get());
}

void GANClickUIButton::OnEnter(void* context)
{
    BTActionNode::OnEnter(context);
    step = 0;
    // Replacing the record cuts off callbacks left from an earlier run: they hold the old one
    // weakly and find it gone.
    mTouches = std::make_shared<Touches>();
    mTimeoutUIHandler.reset();
    timeoutTimer = 0.0f;
    stepWaitTimer = 0.0f;
    if (const std::shared_ptr<UIGuide> guide = GuideManager::Instance().GuideUIHandler()) {
        // A barely visible mask stops the screens below from taking touches from this frame on.
        guide->SetMaskActive(true, 0.01f, false, 0.0f);
        std::weak_ptr<Touches> touches = mTouches;
        // The prohibit time runs down inside the record, so the touch reads it there.
        const std::weak_ptr<BaseNodeData> record = nodeData != nullptr ? m_baseNodeData : nullptr;
        // Without relays on the copy there is no button click to wait for, so a touch on the mask
        // itself completes the step.
        const bool touchAnywhere = nodeData != nullptr && !nodeData->mRegisterUIEvent;
        guide->AddClickMasking(this, [touches, record, touchAnywhere] {
            const std::shared_ptr<Touches> live = touches.lock();
            if (live == nullptr) {
                return;
            }
            if (touchAnywhere) {
                const std::shared_ptr<BaseNodeData> data = record.lock();
                const auto* click = dynamic_cast<const GANClickUIButtonData*>(data.get());
                // A touch within the prohibit time is dropped altogether and does not count as a
                // wrong click either. That time runs down only in step 2, so touches made while
                // the screen or button is awaited are dropped too.
                if (click != nullptr && click->mProhibitTime > 0.0f) {
                    return;
                }
            }
            ++live->wrongClickCount;
            // In touch-anywhere mode this is set as well, but Execute looks at isClickCallBack
            // first and ends the step before any toast or skip box.
            live->wrongClickCheck =
                live->wrongClickCount >= kWrongClicksBeforeSkip ? WrongClickType::Skip : WrongClickType::FollowGuide;
            if (touchAnywhere) {
                live->isClickCallBack = true;
            }
        });
    }
}

// Failure is returned only when the player chose to skip, and that is checked before a click. A
// missing guide screen, record, target screen or button ends the step with Success instead, the
// last two after a wait, so the step cannot hang on them.
ActionResult GANClickUIButton::Execute(float seconds, std::int32_t, void*)
{
    Touches& touches = *mTouches;
    if (touches.isSkip) {
        GuideManager::Instance().EndCurrentRunningGuide();
        return ActionResult::Failure;
    }
    if (touches.isClickCallBack) {
        return ActionResult::Success;
    }
    const std::shared_ptr<UIGuide> guide = GuideManager::Instance().GuideUIHandler();
    if (guide == nullptr || nodeData == nullptr) {
        return ActionResult::Success;
    }
    // The flag is tested too because an answered box may already be destroyed, leaving the pointer
    // expired. While the box is open and unanswered the call returns here, so the timeout, the
    // waits and the following of the button all pause.
    if (!mTimeoutUIHandler.expired() || touches.boxAnswered) {
        const std::shared_ptr<UIHandler> box = mTimeoutUIHandler.lock();
        // A box closed from outside, by a state change for instance, counts as Cancel.
        if (box != nullptr && !box->IsClose() && !touches.boxAnswered) {
            return ActionResult::Running;
        }
        mTimeoutUIHandler.reset();
        touches.boxAnswered = false;
    }

    timeoutTimer += seconds;
    if (timeoutTimer >= TIMEOUT_TIME || touches.wrongClickCheck == WrongClickType::Skip) {
        timeoutTimer = 0.0f;
        // Timer and count start again, so after Cancel it takes another full timeout or another
        // full run of wrong clicks to bring the box back.
        touches.wrongClickCount = 0;
        touches.wrongClickCheck = WrongClickType::None;
        OfferSkip();
    } else if (touches.wrongClickCheck == WrongClickType::FollowGuide) {
        // Only the pending mark is cleared, not the count, so further wrong clicks still add up
        // towards the skip box. Several clicks between two calls give a single toast.
        touches.wrongClickCheck = WrongClickType::None;
        ShowToast();
    }

    if (step == 0) {
        const UIHandler::Ptr screen = UIManager::Instance().GetUI(static_cast<eUIType>(nodeData->TargetUIType));
        if (screen == nullptr) {
            stepWaitTimer += seconds;
            // With a WaitTime of 0 a screen that is not open ends the step on the first call.
            return stepWaitTimer >= nodeData->WaitTime ? ActionResult::Success : ActionResult::Running;
        }
        mTargetUI = screen;
        // The timer is cleared so that the button gets its own full wait. The steps are separate
        // tests rather than a chain, so a screen and button that are both ready are handled in one
        // call.
        stepWaitTimer = 0.0f;
        step = 1;
    }
    if (step == 1) {
        const std::shared_ptr<UIHandler> screen = mTargetUI.lock();
        mTargetButtonSceneNode = GuideManager::Instance().GetUIBindObject(screen, nodeData->ButtonTag);
        if (!mTargetButtonSceneNode) {
            stepWaitTimer += seconds;
            return stepWaitTimer >= kButtonWaitTime ? ActionResult::Success : ActionResult::Running;
        }
        if (!PlaceCopy(screen)) {
            return ActionResult::Success;
        }
        step = 2;
    }
    // With relays the player must click the copy, so neither time applies. Otherwise a continue
    // time of 2.0 ends the step on the fourth call when calls come 0.5 s apart, and one that
    // starts at 0 sets no automatic end.
    if (!nodeData->mRegisterUIEvent) {
        // Both count down in the record itself: a second run of the node starts from what the first left.
        if (nodeData->mContinueTime > 0.0f) {
            nodeData->mContinueTime -= seconds;
            if (nodeData->mContinueTime <= 0.0f) {
                return ActionResult::Success;
            }
        }
        if (nodeData->mProhibitTime > 0.0f) {
            nodeData->mProhibitTime -= seconds;
        }
    }
    Follow();
    return ActionResult::Running;
}

// Relies on Execute having just checked the guide screen, the record and the button. It returns
// false only when the copy could not be made.
bool GANClickUIButton::PlaceCopy(const std::shared_ptr<UIHandler>&)
{
    const std::shared_ptr<UIGuide> guide = GuideManager::Instance().GuideUIHandler();
    const GANClickUIButtonData& data = *nodeData;
    Engine::Node& button = *mTargetButtonSceneNode;
    if (data.TipId > 0) {
        guide->SetContentText(true, data.TipId, data.mShowNuvo, data.mWriter, data.mWriterSpeed, data.mTipStartTime);
        guide->SetContentTextPosition(button.Position(), data.TipOffset);
    }
    mCloneButtonSceneNode = Engine::Clone(mTargetButtonSceneNode, guide->CloneButtonSceneNodeParent());
    if (!mCloneButtonSceneNode) {
        Debug::LogError("执行指引出错！mCloneButtonSceneNode == null");
        return false;
    }
    // The copy has a different parent from the button, so its place is set in world terms rather
    // than taken over from the button's local values.
    mCloneButtonSceneNode->SetPosition(button.Position());
    mCloneButtonSceneNode->SetRotation(button.Rotation());
    if (data.mIsButtonCloneTween) {
        guide->PlayCloneObjectTween(data.mButtonCloneTweenDuration);
    }
    const Engine::Handle<Engine::Node> holder = guide->ClickEffect();
    if (data.EffectId > 0 && holder) {
        mEffectSceneNode =
            Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(data.EffectId, holder, true);
        if (mEffectSceneNode) {
            mEffectSceneNode->SetLocalPosition(data.EffectOffset);
            mEffectSceneNode->SetLocalEulerAngles(data.EffectRot);
            mEffectSceneNode->SetLocalScale(data.EffectScale);
        }
    }
    if (holder) {
        // This reads the copy's local position, so it has to come after the copy has been moved
        // onto the button.
        holder->SetLocalPosition(mCloneButtonSceneNode->LocalPosition());
        holder->SetActive(true);
    }
    // The button is made transparent, not inactive, and only after cloning, so the copy does not
    // take over the zero alpha.
    if (data.mHideTargetSceneNode) {
        mCanvasGroup = button.AddComponent<Engine::CanvasGroup>();
        mCanvasGroup->SetAlpha(0.0f);
    }
    // Replaces the barely visible mask from OnEnter with the one the record asks for.
    GuideManager::Instance().SetMaskActive(true, data.Alpha, data.isTween, data.duration);
    if (data.mRegisterUIEvent) {
        AttachRelays();
    } else {
        GuideManager::Instance().SetTopMaskActive(true);
    }
    UIManager::Instance().SortUI();
    return true;
}

void GANClickUIButton::AttachRelays()
{
    if (!mCloneButtonSceneNode || !mTargetButtonSceneNode) {
        return;
    }
    const Engine::Handle<UIEventListener> relay = UIEventListener::Get(mCloneButtonSceneNode);
    // Handlers already on the copy's listener are dropped, so a touch runs just the relays
    // connected below. These capture the target handle and the weak record, not the node itself.
    relay->onPointerDown.Clear();
    relay->onPointerClick.Clear();
    relay->onDisable.Clear();
    const Engine::Handle<Engine::Node> target = mTargetButtonSceneNode;
    const std::weak_ptr<Touches> touches = mTouches;
    relay->onPointerDown.Connect([target](Engine::Handle<Engine::Node>, Engine::PointerEventData* data) {
        if (!target || data == nullptr) {
            return;
        }
        if (const auto listener = target->GetComponent<UIEventListener>()) {
            listener->OnPointerDown(*data);
        }
    });
    // The click goes to the real button first and then to its listener. The step is marked as done
    // even if the target no longer exists, so it cannot be left waiting for a button that is gone.
    relay->onPointerClick.Connect([target, touches](Engine::Handle<Engine::Node>, Engine::PointerEventData* data) {
        if (target && data != nullptr) {
            if (const auto button = target->GetComponent<Engine::Button>()) {
                button->OnPointerClick(*data);
            }
            // The button's click may have closed the screen and the button with it.
            if (target) {
                if (const auto listener = target->GetComponent<UIEventListener>()) {
                    listener->OnPointerClick(*data);
                }
            }
        }
        if (const auto live = touches.lock()) {
            live->isClickCallBack = true;
        }
    });
    // A disabled copy counts as clicked. When the real button goes inactive, Follow deactivates
    // the copy, this sets the flag, and the next Execute returns Success.
    relay->onDisable.Connect([touches] {
        if (const auto live = touches.lock()) {
            live->isClickCallBack = true;
        }
    });
}

void GANClickUIButton::Follow()
{
    if (!mCloneButtonSceneNode || !mTargetButtonSceneNode) {
        return;
    }
    Engine::Node& copy = *mCloneButtonSceneNode;
    const Engine::Node& button = *mTargetButtonSceneNode;
    // Gives the copy the button's size on screen under a different parent. With a button parent of
    // scale 2, a button scale of 1.5 and a copy parent of 0.5, the local scale becomes 2 * 1.5 /
    // 0.5 = 6, and 6 * 0.5 is again 3.
    copy.SetLocalScale(ParentScale(button) * button.LocalScale() / ParentScale(copy));
    const auto buttonRect = button.GetComponent<Engine::RectTransform>();
    const auto copyRect = copy.GetComponent<Engine::RectTransform>();
    if (buttonRect && copyRect) {
        copyRect->SetSizeDelta(buttonRect->SizeDelta());
    }
    if (!nodeData->mHideTargetSceneNode) {
        copy.SetActive(button.ActiveInHierarchy());
    }
    // Repeated on each call in step 2, so a button that moves or is animated takes its copy and
    // the click effect along.
    copy.SetPosition(button.Position());
    copy.SetRotation(button.Rotation());
    if (const std::shared_ptr<UIGuide> guide = GuideManager::Instance().GuideUIHandler()) {
        if (const Engine::Handle<Engine::Node> holder = guide->ClickEffect()) {
            holder->SetLocalPosition(copy.LocalPosition());
        }
    }
}

void GANClickUIButton::OfferSkip()
{
    const std::weak_ptr<Touches> touches = mTouches;
    MessageManager::Instance().ShowMessageBox(
        "跳过引导", "是否跳过当前指引？", "跳过",
        [touches] {
            if (const auto live = touches.lock()) {
                live->isSkip = true;
                // Skip sets both flags: this one lets Execute get past the open box, while isSkip
                // makes it end the guide. Cancel sets this one alone, and the step goes on.
                live->boxAnswered = true;
            }
        },
        "取消",
        [touches] {
            if (const auto live = touches.lock()) {
                live->boxAnswered = true;
            }
        });
    // The box is looked up only after it has been shown. If none is found the pointer stays empty
    // and Execute carries on without pausing.
    const UIHandler::Ptr box = UIManager::Instance().GetUI(eUIType::MessageBox);
    if (box != nullptr) {
        box->SetPriority(kSkipBoxPriority);
        mTimeoutUIHandler = box;
    }
}

void GANClickUIButton::ShowToast() const
{
    MessageManager::Instance().ShowMultiShotMessage(kFollowGuideToast);
    if (const UIHandler::Ptr toast = UIManager::Instance().GetUI(eUIType::UIMessageBoxMutiShot)) {
        toast->SetPriority(kSkipBoxPriority);
        UIManager::Instance().SetUIToTop(toast);
    }
}

void GANClickUIButton::OnExit(void* context)
{
    step = 0;
    // This must come before the copy is destroyed and the box closed: their callbacks then find
    // the old record gone and cannot mark a click or an answer in the new one.
    mTouches = std::make_shared<Touches>();
    mTargetUI.reset();
    // The group was added to the screen's own button, not to the copy, so it has to be removed
    // separately. If the button has already gone, only the handles are cleared.
    if (mTargetButtonSceneNode && nodeData != nullptr && nodeData->mHideTargetSceneNode && mCanvasGroup) {
        mCanvasGroup->SetAlpha(0.0f);
        Engine::Destroy(Engine::Handle<Engine::Component>(mCanvasGroup));
    }
    mCanvasGroup = {};
    mTargetButtonSceneNode = {};
    if (mEffectSceneNode) {
        Hearth::AssetManager::AssetManager::Instance().RecycleSceneNode(mEffectSceneNode);
    }
    mEffectSceneNode = {};
    if (mCloneButtonSceneNode) {
        Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(mCloneButtonSceneNode);
    }
    mCloneButtonSceneNode = {};
    // A skip box still open when the step ends is closed with it, since its answer would no longer
    // reach a live record.
    if (const std::shared_ptr<UIHandler> box = mTimeoutUIHandler.lock()) {
        box->Close();
    }
    mTimeoutUIHandler.reset();
    if (const std::shared_ptr<UIGuide> guide = GuideManager::Instance().GuideUIHandler()) {
        guide->Stop();
    }
    BTActionNode::OnExit(context);
}
