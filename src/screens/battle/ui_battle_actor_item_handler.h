#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>

class BaseActor;
class BattleSkill;
class NFButton;
class UIImageExtens;

namespace Engine {
class Animation;
class Image;
class Node;
class PointerEventData;
class Text;
} // namespace Engine

/// One hero's item in the skill panel: its active-skill button with icon, cost, cooldown mask, ready frame and glow
/// and ban mask, and a small HP bar with a trailing damage bar and a low-HP warning. A tap on a ready button asks the
/// battle for the skill; a hold of 0.8 s shows the skill's description instead.
class UIBattleActorItemHandler : public UIHandler {
public:
    static constexpr float kTargetPressTime = 0.8f;
    /// How fast the trailing damage bar falls, in fill per second.
    static constexpr float kBloodEffectSpeed = 0.3f;
    static constexpr float kDefaultLowHp = 0.3f;
    static constexpr const char* kLowHpColour = "#249A34FF";

    void OnInit() override;
    void OnAutoInit() override;
    void OnUpdate() override;

    /// Sets the item up for a hero and its active skill; a missing one is logged and hides the item.
    void InitData(BaseActor* actor, std::shared_ptr<BattleSkill> skill);

    BaseActor* OwnerActor() const { return m_actor; }

    const std::shared_ptr<BattleSkill>& SkillData() const { return mSkillData; }

    /// The button's object, or empty without a button.
    Engine::Handle<Engine::Node> ButtonSceneNode() const;

    bool IsCostEnough() const { return mIsCostEnough; }

    /// Also makes the button interactable or not.
    void SetIsCostEnough(bool enough);
    /// For a skill paid in SP: whether `sp` covers its cost.
    void RefreshPlayerSp(std::int32_t sp);
    /// For a skill paid in HP: whether `hp` covers its cost in ten-thousandths.
    void RefreshPlayerHp(std::int32_t hp);
    /// Stops the ready glow; the clean-up when the battle is over.
    void CleanWhenBattleOver();
    /// Registers the button's pointer handlers.
    void InitBindKey(std::int32_t key);
    void EventRegister(bool add);

    void AttackShowEvent(BaseActor* /*actor*/, std::int32_t /*id*/, bool /*isShow*/, std::int32_t /*aType*/) {}

    void RefreshUI() {}

    void SetIsOnSkill(bool onSkill) { isOnSkill = onSkill; }

    bool IsOnSkill() const { return isOnSkill; }

    void ShowBloodMask(bool show);

    bool HasShowSkillInfo() const { return mHasShowSkillInfo; }

    /// Pointer handlers of the skill button.
    void OnSkillButtonDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    void OnSkillButtonUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);
    void OnSkillButtonClick(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);

private:
    bool IsReady(std::int32_t sp) const;
    void UpdateBlood(float dt);
    void UpdateCooldown();
    void UpdateReadiness();
    void UpdatePress(float dt);
    void UpdateButton(bool ready);
    void StartGlow();
    void StopGlow();
    Engine::Routine ShowActiveFx();

    BaseActor* m_actor = nullptr;
    std::shared_ptr<BattleSkill> mSkillData;
    bool mIsCostEnough = false;
    bool mIsPressSkillButton = false;
    float mSkillButtonPressTime = 0.0f;
    float mTargetPressTime = kTargetPressTime;
    bool mHasShowSkillInfo = false;
    float mTargetProgress = 1.0f;
    bool mIsPlayingBloodEffect = false;
    float mBloodEffectSpeed = kBloodEffectSpeed;
    bool hasShowFxActive = false;
    Engine::RoutineId mShowActiveFX = 0;
    bool mHasClean = false;
    bool isOnSkill = false;
    bool mReady = false;

    Engine::Handle<NFButton> ButtonSkill;
    Engine::Handle<Engine::Image> SkillIconImage;
    Engine::Handle<UIImageExtens> SkillIcon;
    Engine::Handle<Engine::Image> CDMask;
    Engine::Handle<Engine::Node> FXU_Shine02_pre;
    Engine::Handle<Engine::Node> SkillActiveZone;
    Engine::Handle<Engine::Node> BanActiveSkillMask;
    Engine::Handle<Engine::Text> CostValue;
    Engine::Handle<Engine::Node> BloodZone;
    Engine::Handle<Engine::Image> BloodProgress;
    Engine::Handle<UIImageExtens> BloodProgressExtens;
    Engine::Handle<Engine::Image> SecondBlood;
    Engine::Handle<Engine::Node> LowHpEffect;
    Engine::Handle<Engine::Node> BloodMask;
    Engine::Handle<Engine::Node> DieImage;
};
