#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/tween/tweener.h"
#include "ui/ui_handler.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BaseActor;
class BattleSkill;
class CSVHero;
class UIImageExtens;

namespace Engine {
class Animator;
class CanvasGroup;
class Image;
class Node;
class SkeletonGraphic;
class Text;
} // namespace Engine

/// One hero's card on the card stage (screen 20409): portrait art, level, active-skill cost, counter type and buff
/// row. It dips and plays the attack art for an attack, shakes and plays the hit animation for a hit, shakes when the
/// hit resolution asks, breaks and greys when the hero dies and recovers when it revives. A tap raises 2607.
class UIBattleCard : public UIHandler {
public:
    static constexpr std::int32_t kScreenType = 20409;
    /// Broken-card and appear effects by hero grade (index 0 has none).
    static constexpr std::array<std::int32_t, 5> mCardBrokenEffectIdArray = {0, 402211, 402211, 402212, 402213};
    static constexpr std::array<std::int32_t, 5> mCardShowEffectIdArray = {0, 402221, 402221, 402222, 402223};
    static constexpr std::int32_t kFrameSpriteAsset = 40014;
    static constexpr std::int32_t kNamePlateSpriteAsset = 40001;
    /// The colour a dead hero's card fades to.
    static constexpr glm::vec4 kDeadGrey{0.5686275f, 0.5686275f, 0.5686275f, 1.0f};
    static constexpr float kGreySeconds = 2.0f;
    /// How far the attack art sinks after its animation, in HUD units, and how fast.
    static constexpr float kAttackDip = 80.0f;
    static constexpr float kAttackDipSeconds = 0.1f;

    /// The frame sprite and the name plate sprite for a grade; empty names leave the template's.
    static std::pair<std::string, std::string> FrameSpritesForGrade(std::int32_t grade);
    /// The number a card shows for an active skill's cost: stored thousandths, rounded up.
    static std::int32_t CostShown(std::int32_t useConsume);

    void OnInit() override;
    void OnAutoInit() override;
    void OnShow() override;
    void OnUpdate() override;
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Sets the card up for a hero and its active skill; a missing owner or hero data is logged and hides the card.
    void InitData(BaseActor* owner, std::shared_ptr<BattleSkill> skill);

    /// The card body, which moves and shakes.
    Engine::Handle<Engine::Node> CardTransform() const { return UI_ActorCardObj; }

    /// The card fades in with its art and the appear effect of the hero's grade.
    void PlayShowEffect();
    /// Restarts the attack show: the card animation, the attack art's animation and its dip.
    void OnAttack();
    /// Shakes the card from its rest position and plays the art's hit animation.
    void OnBeHit();
    /// Shakes the card as the hit resolution asks, from where it stands.
    void OnShakeCard(float delay, float duration, float strength, std::int32_t vibrato);
    void ShowMask(bool show);
    /// The death and revival shows, played directly.
    void OnDie();
    void OnReborn();
    /// Closes the card once its actor is dead or destroyed.
    void UpdatePosition();

    BaseActor* OwnerActor() const { return mOwnerActor; }

    const std::shared_ptr<BattleSkill>& SkillData() const { return mSkillData; }

    bool HasDie() const { return mHasDie; }

    bool IsPlayCardAnim() const { return isPlayCardAnim; }

private:
    std::shared_ptr<CSVHero> HeroRow() const;
    void InitPhoto(std::int32_t skeletonAssetId, std::int32_t heroId);
    void ShowCost();
    void PlayIdle();
    void ResetAttack();
    Engine::Routine AttackRoutine();
    Engine::Routine PlayCardAnim(std::string stateName, std::function<void()> onFinish);
    void SetAttackShowEnable(bool enable);
    void KillShake();
    void Shake(float duration, const glm::vec3& strength, std::int32_t vibrato, float delay);
    void OnDieShow();
    void OnRebornShow();
    void KillGreyTweens();
    void SetCardArtVisible(bool visible);

    BaseActor* mOwnerActor = nullptr;
    std::shared_ptr<BattleSkill> mSkillData;
    bool mHasDie = false;
    Engine::RoutineId attackEnumerator = 0;
    Engine::RoutineId cardAnimEnumerator = 0;
    Engine::TweenHandle moveDownTweener;
    Engine::TweenHandle shakeTweener;
    std::array<Engine::TweenHandle, 4> mGreyTweens;
    Engine::TweenHandle mArtGreyTween;
    Engine::TweenHandle mArtColourTween;
    bool isPlayCardAnim = false;
    glm::vec3 attackSkeletonSrcPos{0.0f};
    Engine::Handle<Engine::SkeletonGraphic> mCardSkeletonGraphic;
    Engine::Handle<Engine::SkeletonGraphic> mAttackSkeletonGraphic;

    Engine::Handle<Engine::Node> UI_ActorCardObj;
    Engine::Handle<Engine::Animator> mCardAnimator;
    Engine::Handle<Engine::Node> CardContent;
    Engine::Handle<Engine::Node> BattleShowAnchor;
    Engine::Handle<Engine::Node> CardsAppearEffectAnchor;
    Engine::Handle<Engine::Image> CardBg;
    Engine::Handle<Engine::Image> CardBg_Border;
    Engine::Handle<Engine::Image> NameBG;
    Engine::Handle<Engine::Text> SkillCost_txt;
    Engine::Handle<Engine::Text> LvTxt;
    Engine::Handle<UIImageExtens> CounterType;
    Engine::Handle<Engine::Node> DieImage;
    Engine::Handle<Engine::Node> ActorCardMask;
    UIHandler::Ptr BattleBuffPanel;
    Engine::Handle<Engine::CanvasGroup> mCanvasGroup;
};
