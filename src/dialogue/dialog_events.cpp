/*
 * Carries out the events that a dialogue triggers, from screen flashes and role movement to team,
 * flow and attribute changes. A factory makes the event from its type number, InitData gives an
 * effect its screen or role, and Execute in the base class decides whether OnExecute runs.
 * Arguments come as a positional list of variants, and their order is a contract with the caller.
 * Timed effects run on a tween held in the event, and Recover brings the image or the role's
 * materials back to their plain state.
 */
#include "dialogue/dialog_events.h"

#include "actor/actor_types.h"
#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/dialog_role_ctrl.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "map/map_room_data.h"
#include "timeline/stage_drama.h"
#include "ui/message_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GDialog {

namespace {

// Gives the pointer at a position of the list, or null when the position is past the end or the
// variant holds another type. The type must match exactly: an actor passed as BaseActor* is found
// as BaseActor, not as BattleActor, hence the dynamic_cast in the team event.
template <typename T>
T* ArgAs(const DialogEventArgs& args, std::size_t index)
{
    if (index >= args.size()) {
        return nullptr;
    }
    T* const* held = std::get_if<T*>(&args[index]);
    return held != nullptr ? *held : nullptr;
}

BaseActor* ControlledActor()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage != nullptr ? stage->ControlActor() : nullptr;
}

std::int32_t SaturatingInt(double value)
{
    // Both limits are exact in double, so the clamped value fits the cast: 3000000000 becomes
    // 2147483647.
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// The share of a value that a percentage amount names, truncated toward zero in single precision.
std::int32_t PercentOf(std::int32_t value, std::int32_t percent)
{
    // 50 percent of 255 is 127.5, which gives 127; for -255 it gives -127.
    const float share = static_cast<float>(value) * (static_cast<float>(percent) * 0.01f);
    return SaturatingInt(std::trunc(static_cast<double>(share)));
}

std::vector<Engine::Handle<Engine::Renderer>> RenderersUnder(DialogRoleCtrl* role)
{
    if (role == nullptr) {
        return {};
    }
    return role->GetNode().GetComponentsInChildren<Engine::Renderer>(true);
}

} // namespace

// An active event runs once; while it is inactive, the call is dropped and the new callback is not
// stored. A failed condition leaves the event active, so it can be tried again later, and shows
// the mention text if there is one.
void BaseDialogEvent::Execute(DialogCallback callback, const DialogEventArgs& args)
{
    if (!IsActive) {
        return;
    }
    callBack = std::move(callback);
    if (IsMatchCondition(args)) {
        // Cleared before OnExecute, so a nested Execute is ignored and an OnExecute that calls
        // SetActive, as the role move does, leaves the event ready for its next run.
        IsActive = false;
        OnExecute(args);
        return;
    }
    const std::string mention = ConditionNotMatchMention(args);
    if (!mention.empty()) {
        MessageManager::Instance().ShowMultiShotMessage(mention);
    }
}

void BaseDialogEvent::NotifyEnd()
{
    if (callBack) {
        // A callback may run this event again, which replaces the stored one.
        const DialogCallback callback = callBack;
        callback();
    }
}

// --- white flash ---

void DialogWhiteEffectEvent::InitData(UIDialogGroupHandler* handler)
{
    BaseDialogEffectEvent::InitData(handler);
    // Without a handler the image is empty, and OnExecute then reports the end at once instead of
    // flashing.
    mImage = handler != nullptr ? handler->GetComByTag<Engine::Image>(UIDialogGroupHandler::mTags::WhiteEffect, false)
                                : Engine::Handle<Engine::Image>{};
}

// The alpha of the given colour is dropped, as the flash drives alpha itself.
void DialogWhiteEffectEvent::SetColor(const glm::vec4& color)
{
    Color_r = color.x;
    Color_g = color.y;
    Color_b = color.z;
}

void DialogWhiteEffectEvent::OnExecute(const DialogEventArgs& /*args*/)
{
    if (!mImage) {
        Debug::LogError("WhiteEffect == Null");
        NotifyEnd();
        return;
    }
    mTween.Kill();
    mImage->GetNode().SetActive(true);
    mImage->SetColor(Color());
    const Engine::Handle<Engine::Image> image = mImage;
    const glm::vec3 rgb{Color_r, Color_g, Color_b};
    const float seconds = static_cast<float>(duration) / 1000.0f;
    float alpha = 0.0f;
    // The getter returns its own copy of alpha, so the start value is 0 whatever is on screen. The
    // ease number is clamped into the enum before the cast: one above the range becomes
    // InOutFlash, a negative one 0.
    mTween =
        Engine::Tweener::Main()
            .Float([alpha]() { return alpha; },
                   [image, rgb](float value) {
                       if (image) {
                           image->SetColor({rgb, value});
                       }
                   },
                   1.0f, seconds)
            .SetEase(static_cast<Engine::Ease>(std::clamp(easeType, 0, static_cast<int>(Engine::Ease::InOutFlash))))
            .SetLoops(1, Engine::LoopType::Yoyo)
            .OnComplete([this, image]() {
                // Hidden before NotifyEnd, whose callback may run the event again and show the
                // image anew.
                if (image) {
                    image->GetNode().SetActive(false);
                }
                NotifyEnd();
            });
}

// DialogEffectCtrl calls this when the next line starts, also for a flash that never ran, so the
// image may be empty. The tween is stopped first so that it cannot set the alpha again after the
// reset.
void DialogWhiteEffectEvent::Recover()
{
    mTween.Kill();
    Debug::Log("WhiteEffect Recover");
    if (mImage) {
        mImage->GetNode().SetActive(false);
        mImage->SetColor(Color());
    }
}

// --- map and team ---

void DialogTriggerForChangeTeamID::OnExecute(const DialogEventArgs& args)
{
    // Team changes act on the running story stage alone; without one the event does nothing.
    StageDrama* stage = RunningStoryStage();
    if (stage == nullptr) {
        return;
    }
    switch (OperationType) {
    case OperationTyeEnum::ToEventOwner: {
        if (args.empty()) {
            Debug::LogError("传入数据出错，请检查！");
            return;
        }
        // Null comes out both for a missing or differently typed argument and for an actor that is
        // not a BattleActor.
        auto* owner = dynamic_cast<BattleActor*>(ArgAs<BaseActor>(args, 0));
        if (owner == nullptr) {
            Debug::LogError("传入的事件拥有者为空，无法设置其队伍ID！");
            return;
        }
        owner->SetTeamId(TeamID);
        return;
    }
    case OperationTyeEnum::ToMapSpecificID:
        // There is no break after a hit: each actor whose map data carries the id changes team.
        // Objects without map data are passed over.
        for (BaseActor* object : stage->GetAllObjects()) {
            auto* actor = dynamic_cast<BattleActor*>(object);
            if (actor != nullptr && actor->MapData() != nullptr && actor->MapData()->XMLID() == TargetID) {
                actor->SetTeamId(TeamID);
            }
        }
        return;
    case OperationTyeEnum::ToMapSpecificGropuID:
        for (BaseActor* object : stage->GetAllBattleActorByGroupID(TargetID)) {
            if (auto* actor = dynamic_cast<BattleActor*>(object)) {
                actor->SetTeamId(TeamID);
            }
        }
        return;
    }
}

// --- flow ---

void DialogTriggerContinue::OnExecute(const DialogEventArgs& args)
{
    if (args.empty()) {
        Debug::LogError("尝试继续对话，但是传入的数据为空！");
        return;
    }
    if (UIDialogGroupHandler* screen = ArgAs<UIDialogGroupHandler>(args, 0)) {
        screen->BeginNextDialog(true);
    }
}

void DialogTriggerJumpDialogGroup::OnExecute(const DialogEventArgs& args)
{
    // Order of the arguments: the screen, two actors, then the finish callback. A shorter list is
    // ignored.
    constexpr std::size_t ChoiceArgumentCount = 4;
    if (args.size() < ChoiceArgumentCount) {
        return;
    }
    UIDialogGroupHandler* screen = ArgAs<UIDialogGroupHandler>(args, 0);
    if (screen == nullptr) {
        return;
    }
    // The callback is held by value, not as a pointer, so ArgAs cannot read it. Without one the
    // new group gets an empty callback; the actors may be null as well.
    const DialogCallback* finish = std::get_if<DialogCallback>(&args[3]);
    const std::shared_ptr<DialogGroup> group = DialogGroupManager::Instance().GetDialogGroupByID(GroupID);
    if (group != nullptr) {
        screen->BeginDialogGroup(ArgAs<BaseActor>(args, 1), ArgAs<BaseActor>(args, 2), group,
                                 finish != nullptr ? *finish : DialogCallback{}, true, true);
    }
}

// --- attributes ---

std::optional<std::int32_t> DialogTriggerEventForAttributeChange::ChangedValue(ValueOperationTypeEnum operation,
                                                                               TargetValueTypeEnum valueType,
                                                                               std::int32_t value, std::int32_t amount)
{
    // For value 200 and amount 50, Count gives 50 for DirectChange, 250 for Add and 150 for Sub;
    // Percentage gives 100, 300 and 100, its share being taken from the current value. An unknown
    // kind or operation gives nullopt.
    const bool count = valueType == TargetValueTypeEnum::Count;
    if (!count && valueType != TargetValueTypeEnum::Percentage) {
        Debug::LogError("错误的类型：{}", static_cast<std::int32_t>(valueType));
        return std::nullopt;
    }
    // The sum is made in double and clamped afterwards, so 2147483647 plus 1 stays at 2147483647
    // instead of overflowing.
    const double v = value;
    switch (operation) {
    case ValueOperationTypeEnum::DirectChange:
        return count ? amount : PercentOf(value, amount);
    case ValueOperationTypeEnum::Add:
        return SaturatingInt(v + (count ? amount : PercentOf(value, amount)));
    case ValueOperationTypeEnum::Sub:
        return SaturatingInt(v - (count ? amount : PercentOf(value, amount)));
    }
    Debug::LogError("枚举类型没有对应的操作数值：{}", static_cast<std::int32_t>(operation));
    return std::nullopt;
}

// Refuses when no actor is controlled. DirectChange and Add have no other condition; Sub can also
// be refused for lack of the attribute.
bool DialogTriggerEventForAttributeChange::IsMatchCondition(const DialogEventArgs& /*args*/) const
{
    BaseActor* controlled = ControlledActor();
    if (controlled == nullptr) {
        return false;
    }
    switch (TargetOperation) {
    case ValueOperationTypeEnum::DirectChange:
    case ValueOperationTypeEnum::Add:
        return true;
    case ValueOperationTypeEnum::Sub:
        if (TargetValueType == TargetValueTypeEnum::Percentage) {
            return true;
        }
        if (TargetValueType == TargetValueTypeEnum::Count) {
            const std::int32_t have = controlled->GetAttribute(static_cast<EAttributeType>(TargetAttribute));
            // The comparison is strict: with 100 left, a cost of 99 passes and 100 is refused, so
            // a count never takes HPAttribute to 0. Other attributes are checked only with
            // IsNeedMoreThanHave set.
            if (TargetAttribute == HPAttribute || IsNeedMoreThanHave) {
                return TargetValueNum < have;
            }
            return true;
        }
        Debug::LogError("错误的目标数值类型：{}", static_cast<std::int32_t>(TargetValueType));
        return false;
    }
    Debug::LogError("错误的类型，没有对应的操作，类型是：{}", static_cast<std::int32_t>(TargetOperation));
    return false;
}

// Only Sub gives a text, which Execute shows; an empty string keeps a refused DirectChange or Add
// silent.
std::string DialogTriggerEventForAttributeChange::ConditionNotMatchMention(const DialogEventArgs& /*args*/) const
{
    switch (TargetOperation) {
    case ValueOperationTypeEnum::DirectChange:
    case ValueOperationTypeEnum::Add:
        return {};
    case ValueOperationTypeEnum::Sub:
        return "当前条件未能满足，真可惜！";
    }
    Debug::LogError("无效的类型：{}", static_cast<std::int32_t>(TargetOperation));
    return {};
}

void DialogTriggerEventForAttributeChange::OnExecute(const DialogEventArgs& /*args*/)
{
    BaseActor* hero = ControlledActor();
    if (hero == nullptr) {
        return;
    }
    const auto attribute = static_cast<EAttributeType>(TargetAttribute);
    // An operation without a rule leaves the attribute alone rather than zeroing it.
    if (const std::optional<std::int32_t> changed =
            ChangedValue(TargetOperation, TargetValueType, hero->GetAttribute(attribute), TargetValueNum)) {
        hero->SetAttribute(attribute, *changed);
    }
}

// --- role effects ---

void DialogRolePosTranslate::Execute(const glm::vec3& position, ModelPosType anchor, std::int32_t /*unusedDuration*/,
                                     bool teleport, bool resetToAnchor, DialogCallback callback)
{
    // OnExecute reads the fields and not its arguments, so they are filled before the base Execute
    // runs. The move's time comes from duraion, not from the unused parameter.
    posX = position.x;
    posY = position.y;
    posZ = position.z;
    modelPosType = anchor;
    mIsTeleport = teleport;
    mIsResetToAnchor = resetToAnchor;
    BaseDialogEvent::Execute(std::move(callback), {});
}

void DialogRolePosTranslate::OnExecute(const DialogEventArgs& /*args*/)
{
    mTween.Kill();
    if (actor != nullptr) {
        actor->SetModelPosType(modelPosType, mIsResetToAnchor);
        const glm::vec3 target{posX, posY, posZ};
        if (mIsTeleport) {
            actor->GetNode().SetLocalPosition(target);
        } else {
            mTween = Engine::Tweener::Main()
                         .LocalMove(actor->Owner(), target, static_cast<float>(duraion) / 1000.0f)
                         .OnComplete([this]() {
                             // Emptied before NotifyEnd: its callback may start the next move,
                             // whose tween must not be wiped afterwards.
                             mTween = {};
                             NotifyEnd();
                         });
        }
    }
    // One move object serves every placement of its role.
    SetActive();
}

void DialogRoleFadeEffect::InitData(DialogRoleCtrl* role)
{
    BaseDialogRoleEffect::InitData(role);
    mRenderers = RenderersUnder(role);
    mIsInit = true;
}

void DialogRoleFadeEffect::SetValue(float alpha)
{
    for (const auto& renderer : mRenderers) {
        if (!renderer) {
            continue;
        }
        if (const std::shared_ptr<Engine::Material> material = renderer->OwnMaterial()) {
            // Both alphas change together, so the outline does not stay visible on a faded role.
            material->SetFloat("_MainAlpha", alpha);
            material->SetFloat("_Outline_Alpha", alpha);
        }
    }
}

void DialogRoleFadeEffect::OnExecute(const DialogEventArgs& /*args*/)
{
    if (!mIsInit) {
        return;
    }
    // Showing runs from 0 to 1 and hiding from 1 to 0, as the end value is 1 minus the start.
    const float from = isShow ? 0.0f : 1.0f;
    mTween.Kill();
    // Shared because the getter and the setter both use it after this method has returned.
    auto value = std::make_shared<float>(from);
    mTween = Engine::Tweener::Main()
                 .Float([value]() { return *value; },
                        [this, value](float x) {
                            *value = x;
                            SetValue(x);
                        },
                        1.0f - from, static_cast<float>(enterTime) / 1000.0f)
                 .OnComplete([this]() { NotifyEnd(); });
}

// Just a hiding fade is undone; a finished show already ends at 1.
void DialogRoleFadeEffect::Recover()
{
    if (!isShow) {
        SetValue(1.0f);
    }
}

void DialogRoleDarkEffect::InitData(DialogRoleCtrl* role)
{
    BaseDialogRoleEffect::InitData(role);
    mRenderers = RenderersUnder(role);
}

void DialogRoleDarkEffect::SetMainColor(const glm::vec4& color)
{
    for (const auto& renderer : mRenderers) {
        if (!renderer) {
            continue;
        }
        if (const std::shared_ptr<Engine::Material> material = renderer->OwnMaterial()) {
            material->SetColor("_MainColor", color);
        }
    }
}

void DialogRoleDarkEffect::OnExecute(const DialogEventArgs& /*args*/)
{
    SetMainColor(DarkColor);
}

// White is written as the undimmed colour; the colour before the effect is not kept.
void DialogRoleDarkEffect::Recover()
{
    SetMainColor(glm::vec4{1.0f});
}

// --- factories ---

std::shared_ptr<BaseDialogTriggerEvent> TriggerDialogEventFactory::GetDialogTriggerInstance(std::int32_t type)
{
    // An unknown number matches no case, is logged and gives null, so callers must test the
    // result.
    switch (static_cast<DialogTriggerEventTypeEnum>(type)) {
    case DialogTriggerEventTypeEnum::WhiteEffect:
        return std::make_shared<DialogWhiteEffectEvent>();
    case DialogTriggerEventTypeEnum::CustomMapIDValue:
        return std::make_shared<DialogTriggerChangeCustomIDValue>();
    case DialogTriggerEventTypeEnum::ChangeOwnerTeamID:
        return std::make_shared<DialogTriggerForChangeTeamID>();
    case DialogTriggerEventTypeEnum::Continue:
        return std::make_shared<DialogTriggerContinue>();
    case DialogTriggerEventTypeEnum::JumpDialog:
        return std::make_shared<DialogTriggerJumpDialogGroup>();
    case DialogTriggerEventTypeEnum::AttributeChange:
        return std::make_shared<DialogTriggerEventForAttributeChange>();
    }
    Debug::LogError("枚举没有对应的生成函数，枚举是：{}", type);
    return nullptr;
}

// Unlike the trigger factory, this one gives null for an unknown number without a log.
std::shared_ptr<BaseDialogRoleEffect> RoleEffectFactory::GetRoleEffect(std::int32_t type)
{
    switch (type) {
    case 1:
        return std::make_shared<DialogRolePosTranslate>();
    case 2:
        return std::make_shared<DialogRoleFadeEffect>();
    case 3:
        return std::make_shared<DialogRoleDarkEffect>();
    default:
        return nullptr;
    }
}

// Null without a stage manager or a story drama. The pointer is not owned, and it is looked up on
// each call rather than kept.
StageDrama* RunningStoryStage()
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    return stage != nullptr ? stage->GetStageDrama() : nullptr;
}

} // namespace GDialog
