/*
 * Runs a hero's card in battle: its art, level, frame, skill cost and buff row, and its appear,
 * attack, hit, death and revival effects. OnAutoInit binds the nodes, InitData fills them from the
 * owner, and the card art stays hidden until PlayShowEffect. OnUpdate polls the owner for cost and
 * death, while attacks and hits come in as calls. An attack is a coroutine that swaps the card art
 * for a second graphic, loaded on first use, and ends in a tween that swaps back. Tweens are kept
 * as handles so that later effects or closing can stop them.
 */
#include "screens/battle/ui_battle_card.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "battle/combat/battle_skill.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/utility/scene_utility.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/base/number_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "ui/tween/tween_graphic.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"
#include "ui/widgets/ui_image_extens.h"

#include <optional>

namespace {

constexpr float kHitShakeSeconds = 0.5f;
constexpr float kHitShakeStrength = 25.0f;
constexpr std::int32_t kShakeVibrato = 15;
constexpr float kShakeRandomness = 90.0f;
constexpr float kDieShakeSeconds = 0.4f;
constexpr float kDieCameraShakeMs = 800.0f;
constexpr float kDieCameraShakeFrequency = 70.0f;
constexpr float kDieCameraShakeAmplitude = 30.0f;
constexpr std::int32_t kDieCameraShakeType = 320005;

// Turns a grade into an array index and throws std::out_of_range for grades below 0 or beyond the
// show effects. mCardBrokenEffectIdArray is indexed through it as well, so it must be at least as
// long as mCardShowEffectIdArray.
std::size_t GradeIndex(std::int32_t grade)
{
    if (grade < 0 || grade >= static_cast<std::int32_t>(UIBattleCard::mCardShowEffectIdArray.size())) {
        throw std::out_of_range("hero grade " + std::to_string(grade) + " has no card effect");
    }
    return static_cast<std::size_t>(grade);
}

} // namespace

// Gives the border sprite and the name plate sprite. Grades outside 1 to 4 yield two empty names,
// which InitData takes as a sign to keep the sprites the card already has.
std::pair<std::string, std::string> UIBattleCard::FrameSpritesForGrade(std::int32_t grade)
{
    switch (grade) {
    case 1:
    case 2:
        return {"BattleCardFrame_Blue", "com_card_bg02_blue"};
    case 3:
        return {"BattleCardFrame_Purple", "com_card_bg02_purple"};
    case 4:
        return {"BattleCardFrame_Yellow", "com_card_bg02_yellow"};
    default:
        return {};
    }
}

// Rounds up to whole thousands: 0 gives 0, 1 and 1000 give 1, and 1001 gives (1001 + 999) / 1000 =
// 2. Negative values are cut towards zero instead, so -1500 gives -1. The sum is done in 64 bits
// because adding 999 near the int32 maximum would overflow.
std::int32_t UIBattleCard::CostShown(std::int32_t useConsume)
{
    const std::int64_t cost = useConsume;
    return static_cast<std::int32_t>(cost >= 0 ? (cost + 999) / 1000 : cost / 1000);
}

void UIBattleCard::OnInit()
{
    mCanvasGroup = GetUIObject() ? GetUIObject()->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (mCanvasGroup) {
        mCanvasGroup->SetAlpha(0.0f);
    }
    VeltExtension::TrySetActive(DieImage, false);
}

void UIBattleCard::OnAutoInit()
{
    UIHandler::OnAutoInit();
    UI_ActorCardObj = GetBindObject("UI_ActorCardObj");
    if (UI_ActorCardObj) {
        mCardAnimator = UI_ActorCardObj->GetComponent<Engine::Animator>();
        // The animator stays off between card animations: PlayCardAnim switches it on for one
        // state and off again at that state's end.
        if (mCardAnimator) {
            mCardAnimator->SetEnabled(false);
        }
    }
    CardContent = GetBindObject("CardContent");
    BattleShowAnchor = GetBindObject("BattleShowAnchor");
    CardsAppearEffectAnchor = GetBindObject("CardsAppearEffectAnchor");
    CardBg = GetComByTag<Engine::Image>("CardBg", false);
    CardBg_Border = GetComByTag<Engine::Image>("CardBg_Border", false);
    NameBG = GetComByTag<Engine::Image>("NameBG", false);
    SkillCost_txt = GetComByTag<Engine::Text>("SkillCost_txt", false);
    LvTxt = GetComByTag<Engine::Text>("LvTxt", false);
    CounterType = GetComByTag<UIImageExtens>("CounterType", false);
    DieImage = GetBindObject("DieImage");
    ActorCardMask = GetBindObject("ActorCardMask");
    if (IsBindObjectExist("BattleBuffPanel")) {
        BattleBuffPanel = GetUIHandlerByTag("BattleBuffPanel");
    }
}

void UIBattleCard::OnShow()
{
    UIHandler::OnShow();
}

// Tweens started on the shared main tweener do not end with the card, so they are stopped before
// the base class closes it.
void UIBattleCard::OnClose()
{
    KillShake();
    KillGreyTweens();
    moveDownTweener.Kill();
    UIHandler::OnClose();
}

void UIBattleCard::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag != "SelfButton" || mOwnerActor == nullptr) {
        return;
    }
    // Listeners get the actor first and the card's node second. A shared_ptr must own the actor,
    // or shared_from_this throws.
    const EventManager::EventArgs args = {Engine::Value::FromObject(mOwnerActor->shared_from_this()),
                                          Engine::Value(GetUIObject())};
    EventManager::Instance().NotifyEvent(EventDefine::OnClickActorCard, args);
}

// Null without an owner, for an owner whose data is not hero data, or for a hero without a table
// row; callers have to test for it.
std::shared_ptr<CSVHero> UIBattleCard::HeroRow() const
{
    const auto* data = mOwnerActor != nullptr ? dynamic_cast<const BattleHeroData*>(mOwnerActor->Data.get()) : nullptr;
    return data != nullptr ? data->TableData : nullptr;
}

// The owner has to resolve to a hero row, otherwise the card logs an error and hides. A null skill
// is accepted: ShowCost then leaves the cost text as it is.
void UIBattleCard::InitData(BaseActor* owner, std::shared_ptr<BattleSkill> skill)
{
    if (owner == nullptr) {
        Debug::LogError("玩家为空！请检查代码！");
        Hide();
        return;
    }
    mOwnerActor = owner;
    const auto* data = dynamic_cast<const BattleHeroData*>(owner->Data.get());
    const std::shared_ptr<CSVHero> row = data != nullptr ? data->TableData : nullptr;
    if (row == nullptr) {
        Debug::LogError("无法获得角色的数据，请检查！");
        Hide();
        return;
    }
    if (LvTxt) {
        LvTxt->SetContent(std::to_string(data->Level));
    }
    InitPhoto(row->SkeletonAssetId(), row->HeroId());

    mSkillData = std::move(skill);
    ShowCost();

    const auto [frame, namePlate] = FrameSpritesForGrade(row->Grade());
    if (!frame.empty()) {
        UIUtility::SetImage(CardBg_Border, kFrameSpriteAsset, frame, false, 0.0f);
        UIUtility::SetImage(NameBG, kNamePlateSpriteAsset, namePlate, false, 0.0f);
    }

    PlayIdle();
    if (const auto counter = CSVCounterType::GetCounterType(data->CounterType); counter && CounterType) {
        UIUtility::SetImage(CounterType, counter->IconBig(), false, 0.0f, true);
    }
    if (BattleBuffPanel) {
        BattleBuffPanel->SetUIData({Engine::Value::FromObject(owner->shared_from_this())});
        BattleBuffPanel->Show();
    }
    UIUtility::SetImage(CardBg, row->LittleBg(), false, 0.0f, true);
}

void UIBattleCard::InitPhoto(std::int32_t skeletonAssetId, std::int32_t heroId)
{
    if (!CardContent) {
        return;
    }
    // A hero without skeletal card art keeps the card's picture.
    const Engine::Handle<Engine::Node> instance =
        skeletonAssetId > 0 ? Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(skeletonAssetId,
                                                                                                     CardContent, false)
                            : Engine::Handle<Engine::Node>();
    if (instance) {
        mCardSkeletonGraphic = instance->GetComponent<Engine::SkeletonGraphic>();
    }
    if (mCardSkeletonGraphic) {
        UIUtility::SetUpHero(mCardSkeletonGraphic, heroId, static_cast<std::int32_t>(HeroOffsetTypeEnum::BattleCard));
    }
    SetCardArtVisible(false);
    UIManager::Instance().SortUI();
    PlayIdle();
}

void UIBattleCard::SetCardArtVisible(bool visible)
{
    if (mCardSkeletonGraphic) {
        VeltExtension::TrySetActive(mCardSkeletonGraphic->Owner(), visible);
    }
}

void UIBattleCard::PlayIdle()
{
    UIUtility::PlayBattleAnim(mCardSkeletonGraphic, "idle", true);
}

void UIBattleCard::PlayShowEffect()
{
    const std::shared_ptr<CSVHero> row = HeroRow();
    if (mCanvasGroup) {
        mCanvasGroup->SetAlpha(0.0f);
    }
    SetCardArtVisible(true);
    if (GetUIObject()) {
        if (const auto tween = GetUIObject()->GetComponent<TweenUICanvasGroup>()) {
            tween->Play(true);
        }
    }
    if (row && CardsAppearEffectAnchor) {
        UIUtility::CreateUIEffect(mCardShowEffectIdArray[GradeIndex(row->Grade())], CardsAppearEffectAnchor, false);
    }
}

// Stops just the running AttackRoutine. Its dip tween and card animation run on their own and are
// cleared by ResetAttack at the start of the new routine.
void UIBattleCard::OnAttack()
{
    if (attackEnumerator != 0) {
        StopRoutine(attackEnumerator);
    }
    attackEnumerator = 0;
    attackEnumerator = StartRoutine(AttackRoutine());
}

// Undoes an interrupted attack. The position is put back by hand because the dip may have been
// stopped halfway, and AttackRoutine measures the next dip from the current position: without
// this, an attack after an interrupted one would start too low.
void UIBattleCard::ResetAttack()
{
    if (moveDownTweener.IsActive()) {
        moveDownTweener.Kill(false);
        moveDownTweener = {};
        if (mAttackSkeletonGraphic) {
            mAttackSkeletonGraphic->GetNode().SetLocalPosition(attackSkeletonSrcPos);
        }
    }
    if (cardAnimEnumerator != 0) {
        StopRoutine(cardAnimEnumerator);
        cardAnimEnumerator = 0;
    }
}

Engine::Routine UIBattleCard::AttackRoutine()
{
    ResetAttack();
    cardAnimEnumerator = StartRoutine(PlayCardAnim("Attack", {}));
    SetCardArtVisible(false);
    SetAttackShowEnable(true);
    const Engine::Handle<Engine::SkeletonGraphic> art = mAttackSkeletonGraphic;
    if (!art) {
        co_return;
    }
    // The flag is shared because the handler can stay on the graphic after OnAttack stops this
    // routine; a reference to a local would then dangle.
    auto done = std::make_shared<bool>(false);
    art->SetCompletionHandler([done](const std::string& name) {
        if (name == "attack") {
            *done = true;
        }
    });
    // Waiting makes sense only if the animation started: on failure no completion would arrive to
    // end the wait, so the routine goes straight on to the dip.
    if (art->SetAnimation("attack", false)) {
        art->Advance(0.0f);
        co_await Engine::WaitUntil{[done, art] { return *done || !art; }};
    }
    if (!art) {
        co_return;
    }
    const glm::vec3 local = art->GetNode().LocalPosition();
    // The tween can outlast the card, so its callback holds a weak pointer and does nothing once
    // the card is gone. On completion it hides the attack graphic, which also restores its
    // position, and brings the card art back.
    const std::weak_ptr<UIHandler> weakSelf = weak_from_this();
    moveDownTweener = Engine::Tweener::Main()
                          .LocalMove(art->Owner(), local - glm::vec3(0.0f, kAttackDip, 0.0f), kAttackDipSeconds)
                          .OnComplete([weakSelf] {
                              if (const auto self = std::static_pointer_cast<UIBattleCard>(weakSelf.lock())) {
                                  self->SetAttackShowEnable(false);
                                  self->SetCardArtVisible(true);
                              }
                          });
    PlayIdle();
}

// Both parameters are taken by value because a coroutine keeps its own copies; a reference to the
// caller's temporary would dangle after the first suspension.
Engine::Routine UIBattleCard::PlayCardAnim(std::string stateName, std::function<void()> onFinish)
{
    const Engine::Handle<Engine::Animator> animator = mCardAnimator;
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(stateName, 0, 0.0f);
        // Advancing by zero lets the new state become current at once. Otherwise CurrentState
        // could still name the previous state, and the wait below would end immediately.
        animator->Advance(0.0f);
        isPlayCardAnim = true;
        // A state that the controller never leaves would hold the card animation for ever: its end counts too.
        co_await Engine::WaitUntil{[animator, stateName] {
            if (!animator) {
                return true;
            }
            const Engine::AnimatorStateInfo state = animator->CurrentState(0);
            // A one-shot state at normalizedTime 0.6 goes on waiting and at 1.0 ends. A looping
            // one at 3.2 also goes on, until the animator moves to another state.
            return state.name != stateName || (!state.loop && state.normalizedTime >= 1.0f);
        }};
        isPlayCardAnim = false;
        if (animator) {
            animator->SetEnabled(false);
        }
    }
    if (onFinish) {
        onFinish();
    }
}

// The attack graphic is loaded on the first enable and kept for later attacks. If loading fails,
// the handle stays empty and the next enable tries again.
void UIBattleCard::SetAttackShowEnable(bool enable)
{
    if (!mAttackSkeletonGraphic && enable && BattleShowAnchor) {
        if (const auto row = HeroRow()) {
            const Engine::Handle<Engine::Node> instance =
                Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(row->SkeletonAssetId(),
                                                                                       BattleShowAnchor, false);
            if (instance) {
                mAttackSkeletonGraphic = instance->GetComponent<Engine::SkeletonGraphic>();
                if (mAttackSkeletonGraphic) {
                    UIUtility::SetUpHero(mAttackSkeletonGraphic, row->HeroId(),
                                         static_cast<std::int32_t>(HeroOffsetTypeEnum::BattleAttack));
                }
                UIManager::Instance().SortUI();
                if (mAttackSkeletonGraphic) {
                    // The rest position is read after SetUpHero, so that any offset applied there
                    // is part of it; ResetAttack and disabling go back to this value.
                    attackSkeletonSrcPos = mAttackSkeletonGraphic->GetNode().LocalPosition();
                }
            }
        }
    }
    if (!enable && mAttackSkeletonGraphic) {
        mAttackSkeletonGraphic->GetNode().SetLocalPosition(attackSkeletonSrcPos);
    }
    VeltExtension::TrySetActive(BattleShowAnchor, enable);
    if (mAttackSkeletonGraphic) {
        VeltExtension::TrySetActive(mAttackSkeletonGraphic->Owner(), enable);
    }
}

void UIBattleCard::KillShake()
{
    if (shakeTweener.IsActive()) {
        shakeTweener.Kill(true);
    }
    shakeTweener = {};
}

// Callers stop the previous shake through KillShake first: shakeTweener is overwritten here, and a
// lost handle would leave two shakes moving the same node.
void UIBattleCard::Shake(float duration, const glm::vec3& strength, std::int32_t vibrato, float delay)
{
    if (!UI_ActorCardObj) {
        return;
    }
    shakeTweener = Engine::Tweener::Main()
                       .ShakePosition(UI_ActorCardObj, duration, strength, vibrato, kShakeRandomness, true)
                       .SetEase(Engine::Ease::Linear)
                       .SetDelay(delay);
}

void UIBattleCard::OnBeHit()
{
    KillShake();
    // Back to the origin before shaking, so a cut-off shake leaves no offset behind for the new
    // one to start from.
    if (UI_ActorCardObj) {
        UI_ActorCardObj->SetLocalPosition(glm::vec3(0.0f));
    }
    Shake(kHitShakeSeconds, glm::vec3(kHitShakeStrength), kShakeVibrato, 0.0f);
    const Engine::Handle<Engine::SkeletonGraphic> art = mCardSkeletonGraphic;
    if (art && art->SetAnimation("hit", false)) {
        art->SetCompletionHandler([art](const std::string& name) {
            // The name test keeps completions of other animations from restarting idle. This
            // handler sits on the card art, apart from the one AttackRoutine sets on the attack
            // graphic.
            if (name == "hit" && art) {
                art->SetAnimation("idle", true);
            }
        });
    }
}

void UIBattleCard::OnShakeCard(float delay, float duration, float strength, std::int32_t vibrato)
{
    KillShake();
    Shake(duration, glm::vec3(strength), vibrato, delay);
}

void UIBattleCard::ShowMask(bool show)
{
    VeltExtension::TrySetActive(ActorCardMask, show);
}

void UIBattleCard::ShowCost()
{
    if (mSkillData && SkillCost_txt) {
        SkillCost_txt->SetContent(std::to_string(CostShown(mSkillData->useConsume)));
    }
}

void UIBattleCard::OnUpdate()
{
    if (mOwnerActor == nullptr) {
        return;
    }
    // The price rises with each use; a cost shown only at set-up would contradict the skill button.
    ShowCost();
    if (mOwnerActor->IsDie()) {
        VeltExtension::TrySetActive(DieImage, true);
        // mHasDie turns the polled state into single events: the first update with a dead owner
        // freezes the art and plays OnDieShow, later ones skip both, and the first update after a
        // revival does the reverse once.
        if (!mHasDie) {
            mHasDie = true;
            if (mCardSkeletonGraphic) {
                mCardSkeletonGraphic->SetFrozen(true);
            }
            OnDieShow();
        }
        if (CounterType) {
            CounterType->SetIsGray(true);
        }
    } else {
        VeltExtension::TrySetActive(DieImage, false);
        if (mHasDie) {
            mHasDie = false;
            if (mCardSkeletonGraphic) {
                mCardSkeletonGraphic->SetFrozen(false);
            }
            OnRebornShow();
        }
        if (CounterType) {
            CounterType->SetIsGray(false);
        }
    }
}

void UIBattleCard::OnDie()
{
    OnDieShow();
}

void UIBattleCard::OnReborn()
{
    OnRebornShow();
}

void UIBattleCard::OnDieShow()
{
    KillShake();
    if (UI_ActorCardObj) {
        UI_ActorCardObj->SetLocalPosition(glm::vec3(0.0f));
    }
    Shake(kDieShakeSeconds, glm::vec3(kHitShakeStrength, kHitShakeStrength, 0.0f), kShakeVibrato, 0.0f);
    if (const auto row = HeroRow(); row && UI_ActorCardObj) {
        UIUtility::CreateUIEffect(mCardBrokenEffectIdArray[GradeIndex(row->Grade())], UI_ActorCardObj, false);
    }
    if (CameraManager::HasInstance()) {
        CameraManager::Instance().AddCameraShakeEffectData(kDieCameraShakeMs, kDieCameraShakeFrequency,
                                                           kDieCameraShakeAmplitude, kDieCameraShakeType, false);
    }

    KillGreyTweens();
    // Each bound image takes two slots, one for the grey material and one for the colour: CardBg 0
    // and 1, CardBg_Border 2 and 3. If CardBg is missing, the border gets 0 and 1. mGreyTweens
    // therefore needs room for 4.
    std::size_t slot = 0;
    for (const Engine::Handle<Engine::Image>& image : {CardBg, CardBg_Border}) {
        if (!image) {
            continue;
        }
        image->SetMaterial(UIImageExtens::DoGrayTween(true, kGreySeconds, mGreyTweens[slot++]));
        mGreyTweens[slot++] = Engine::Tweener::Main().Colour([image] { return image ? image->Color() : kDeadGrey; },
                                                             [image](const glm::vec4& colour) {
                                                                 if (image) {
                                                                     image->SetColor(colour);
                                                                 }
                                                             },
                                                             kDeadGrey, kGreySeconds);
    }
    const Engine::Handle<Engine::SkeletonGraphic> art = mCardSkeletonGraphic;
    if (art) {
        mArtGreyTween = Engine::Tweener::Main().Float([art] { return art ? art->Grey() : 1.0f; },
                                                      [art](float grey) {
                                                          if (art) {
                                                              art->SetGrey(grey);
                                                          }
                                                      },
                                                      1.0f, kGreySeconds);
        mArtColourTween = Engine::Tweener::Main().Colour([art] { return art ? art->Tint() : kDeadGrey; },
                                                         [art](const glm::vec4& colour) {
                                                             if (art) {
                                                                 art->SetTint(colour);
                                                             }
                                                         },
                                                         kDeadGrey, kGreySeconds);
    }
}

// Runs before the first death fade as well, so it also calls Kill on handles that hold no tween
// yet. Putting the colours back is left to OnRebornShow.
void UIBattleCard::KillGreyTweens()
{
    for (Engine::TweenHandle& tween : mGreyTweens) {
        tween.Kill(false);
        tween = {};
    }
    mArtGreyTween.Kill(false);
    mArtGreyTween = {};
    mArtColourTween.Kill(false);
    mArtColourTween = {};
}

void UIBattleCard::OnRebornShow()
{
    // A revival within the grey fade would otherwise let the tweens turn a living hero grey.
    KillGreyTweens();
    // Resets at once, without a fade, what OnDieShow changed: grey, tint, material and colour.
    // Unfreezing the art is left to OnUpdate.
    if (mCardSkeletonGraphic) {
        mCardSkeletonGraphic->SetGrey(0.0f);
        mCardSkeletonGraphic->SetTint(glm::vec4(1.0f));
    }
    for (const Engine::Handle<Engine::Image>& image : {CardBg, CardBg_Border}) {
        if (image) {
            image->SetMaterial(nullptr);
            image->SetColor(glm::vec4(1.0f));
        }
    }
}

// Moves nothing: it closes the card once the owner is dead or marked destroyed, whereas OnUpdate
// keeps a dead owner's card open in grey.
void UIBattleCard::UpdatePosition()
{
    if (mOwnerActor == nullptr) {
        Debug::LogError("角色为空，请检查代码及配置！");
        return;
    }
    if (mOwnerActor->IsDie() || mOwnerActor->IsDestroy) {
        Close();
    }
}
