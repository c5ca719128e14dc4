#pragma once

#include "behaviour_tree/xml/xml_bt_node.h"
#include "engine/base/handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class Node;
} // namespace Engine

class UIHandler;

/// The record of a button-click step; a missing attribute reads 0, false, empty or (0, 0, 0), not the starting value
/// given here.
class GANClickUIButtonData : public BTActionNodeData {
public:
    void AutoLoad(pugi::xml_node root) override;
    void AutoClone(RWXmlBase& clone) const override;

    std::int32_t TargetUIType = 0;
    float WaitTime = 2.0f;
    std::string ButtonTag;
    bool mIsButtonCloneTween = false;
    float mButtonCloneTweenDuration = 0.0f;
    bool mHideTargetSceneNode = false;
    float Alpha = 0.5f;
    bool isTween = true;
    float duration = 0.35f;
    std::int32_t EffectId = 330008;
    glm::vec3 EffectOffset{0.0f};
    glm::vec3 EffectRot{0.0f};
    glm::vec3 EffectScale{1.0f};
    std::int32_t TipId = 0;
    float mTipStartTime = 0.0f;
    bool mShowNuvo = false;
    bool mWriter = false;
    float mWriterSpeed = 0.1f;
    glm::vec3 TipOffset{150.0f, 60.0f, 0.0f};
    bool mRegisterUIEvent = true;
    float mProhibitTime = 0.0f;
    float mContinueTime = 0.0f;
};

/// Makes the player press one button: waits for its screen and the button, lifts a copy of it above the guide's mask,
/// points at it, and passes the press on to the real button. Wrong touches toast; the fifth, or 180 s without the
/// press, offer to skip the guide. A screen or button that never shows passes the step.
class GANClickUIButton : public BTActionNode {
public:
    enum class WrongClickType : std::int32_t { None = 0, FollowGuide = 1, Skip = 2 };

    static constexpr float TIMEOUT_TIME = 180.0f;
    static constexpr float kButtonWaitTime = 2.0f;
    static constexpr int kWrongClicksBeforeSkip = 5;

    const char* ClassName() const override { return "GANClickUIButton"; }

    void SetData() override;
    void OnEnter(void* context) override;
    ActionResult Execute(float seconds, std::int32_t milliseconds, void* context) override;
    void OnExit(void* context) override;

    int Step() const { return step; }

    Engine::Handle<Engine::Node> CloneButton() const { return mCloneButtonSceneNode; }

    /// What touches and the skip box have told the step; held by the callbacks weakly, so one that comes late to a
    /// finished step does nothing.
    struct Touches {
        bool isClickCallBack = false;
        bool isSkip = false;
        bool boxAnswered = false;
        int wrongClickCount = 0;
        WrongClickType wrongClickCheck = WrongClickType::None;
    };

private:
    void OnClickMask();
    void OfferSkip();
    void ShowToast() const;
    bool PlaceCopy(const std::shared_ptr<UIHandler>& screen);
    void AttachRelays();
    void Follow();

    GANClickUIButtonData* nodeData = nullptr;
    int step = 0;
    std::weak_ptr<UIHandler> mTargetUI;
    Engine::Handle<Engine::Node> mTargetButtonSceneNode;
    Engine::Handle<Engine::Node> mCloneButtonSceneNode;
    Engine::Handle<Engine::Node> mEffectSceneNode;
    Engine::Handle<Engine::CanvasGroup> mCanvasGroup;
    std::shared_ptr<Touches> mTouches = std::make_shared<Touches>();
    std::weak_ptr<UIHandler> mTimeoutUIHandler;
    float timeoutTimer = 0.0f;
    float stepWaitTimer = 0.0f;
};
