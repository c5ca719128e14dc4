#pragma once

#include "engine/base/handle.h"
#include "engine/tween/tweener.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class BaseActor;
class StageDrama;
class UIDialogGroupHandler;

namespace Engine {
class Image;
class Renderer;
} // namespace Engine

namespace GDialog {

/// The story stage of the running stage manager, or none.
StageDrama* RunningStoryStage();

class DialogGroup;
class DialogRoleCtrl;

using DialogCallback = std::function<void()>;
/// One argument handed to an event: an actor, the dialogue screen, or the screen's finish callback.
using DialogEventArg = std::variant<BaseActor*, UIDialogGroupHandler*, DialogCallback>;
using DialogEventArgs = std::vector<DialogEventArg>;

/// A one-shot action carried by a dialogue group: it runs at most once until re-armed with `SetActive`.
class BaseDialogEvent {
public:
    virtual ~BaseDialogEvent() = default;

    /// Runs the event when it is still active and its condition holds; a failed condition shows its mention and
    /// keeps the event active for a later try.
    void Execute(DialogCallback callback, const DialogEventArgs& args);

    void SetActive() { IsActive = true; }

    /// Undoes the visible effect.
    virtual void Recover() {}

    /// Reports that the visible effect is over.
    virtual void NotifyEnd();

    virtual bool IsMatchCondition(const DialogEventArgs& /*args*/) const { return true; }

    virtual std::string ConditionNotMatchMention(const DialogEventArgs& /*args*/) const { return {}; }

    DialogCallback callBack;
    /// The group the event was read with; it owns the event.
    DialogGroup* BelongToDialog = nullptr;
    bool IsActive = true;

protected:
    virtual void OnExecute(const DialogEventArgs& args) = 0;
};

enum class DialogTriggerEventTypeEnum : std::int32_t {
    WhiteEffect = 1,
    CustomMapIDValue = 2,
    ChangeOwnerTeamID = 3,
    Continue = 4,
    JumpDialog = 5,
    AttributeChange = 6,
};

/// An event that fires while a line plays (from a percentage of its time), when a choice is taken, or after a group.
class BaseDialogTriggerEvent : public BaseDialogEvent {
public:
    virtual DialogTriggerEventTypeEnum GetEventType() const = 0;

    DialogTriggerEventTypeEnum EventType() const { return GetEventType(); }

    std::int32_t TargetTriggerPercentage = 0;
    bool IsDrawPercent = true;
};

/// A trigger event that shows something on the dialogue screen; scheduled by `DialogEffectCtrl`.
class BaseDialogEffectEvent : public BaseDialogTriggerEvent {
public:
    virtual void InitData(UIDialogGroupHandler* handler) { uiDialogGroupHandler = handler; }

    UIDialogGroupHandler* uiDialogGroupHandler = nullptr;
};

/// A rise of a coloured full-screen image over the screen's "WhiteEffect" image.
class DialogWhiteEffectEvent final : public BaseDialogEffectEvent {
public:
    // The running tween reports to this event, so it goes with it.
    ~DialogWhiteEffectEvent() override { mTween.Kill(); }

    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::WhiteEffect; }

    void InitData(UIDialogGroupHandler* handler) override;
    void Recover() override;

    /// The flash colour with alpha 0.
    glm::vec4 Color() const { return {Color_r, Color_g, Color_b, 0.0f}; }

    void SetColor(const glm::vec4& color);

    float Color_r = 1.0f;
    float Color_g = 1.0f;
    float Color_b = 1.0f;
    std::int32_t duration = 800;
    std::int32_t loopTimes = 1;
    std::int32_t easeType = 1;

protected:
    void OnExecute(const DialogEventArgs& args) override;

private:
    Engine::TweenHandle mTween;
    Engine::Handle<Engine::Image> mImage;
};

/// Changes a custom map value; the map keeps no such values, so it is only used up.
class DialogTriggerChangeCustomIDValue final : public BaseDialogTriggerEvent {
public:
    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::CustomMapIDValue; }

    std::int32_t MapEventID = 0;
    std::int32_t MapEventValue = 0;

protected:
    void OnExecute(const DialogEventArgs& /*args*/) override {}
};

enum class OperationTyeEnum : std::int32_t { ToEventOwner = 0, ToMapSpecificID = 1, ToMapSpecificGropuID = 2 };

/// Moves actors of the story stage to another team: the actor handed first, the map object of an id, or a group.
class DialogTriggerForChangeTeamID final : public BaseDialogTriggerEvent {
public:
    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::ChangeOwnerTeamID; }

    OperationTyeEnum OperationType = OperationTyeEnum::ToEventOwner;
    std::int32_t TeamID = 0;
    std::int32_t TargetID = 0;

protected:
    void OnExecute(const DialogEventArgs& args) override;
};

/// Moves the dialogue screen handed first to its next entry.
class DialogTriggerContinue final : public BaseDialogTriggerEvent {
public:
    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::Continue; }

protected:
    void OnExecute(const DialogEventArgs& args) override;
};

/// Appends another group to the dialogue screen handed with a choice's four arguments.
class DialogTriggerJumpDialogGroup final : public BaseDialogTriggerEvent {
public:
    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::JumpDialog; }

    std::int32_t GroupID = 0;

protected:
    void OnExecute(const DialogEventArgs& args) override;
};

enum class ValueOperationTypeEnum : std::int32_t { DirectChange = 0, Add = 1, Sub = 2 };
enum class TargetValueTypeEnum : std::int32_t { Count = 0, Percentage = 1 };

/// Sets, raises or lowers an attribute of the controlled hero by a count or a percentage of its value.
class DialogTriggerEventForAttributeChange final : public BaseDialogTriggerEvent {
public:
    static constexpr std::int32_t HPAttribute = 1010;

    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::AttributeChange; }

    bool IsMatchCondition(const DialogEventArgs& args) const override;
    std::string ConditionNotMatchMention(const DialogEventArgs& args) const override;

    /// The attribute value after the change, or none for an operation or value type without a rule.
    static std::optional<std::int32_t> ChangedValue(ValueOperationTypeEnum operation, TargetValueTypeEnum valueType,
                                                    std::int32_t value, std::int32_t amount);

    std::int32_t TargetAttribute = HPAttribute;
    ValueOperationTypeEnum TargetOperation = ValueOperationTypeEnum::DirectChange;
    TargetValueTypeEnum TargetValueType = TargetValueTypeEnum::Count;
    std::int32_t TargetValueNum = 0;
    bool IsNeedMoreThanHave = true;

protected:
    void OnExecute(const DialogEventArgs& args) override;
};

enum class ModelPosType : std::int32_t { Left = 0, Mid = 1, Right = 2 };

/// An effect on a role's model: a move, a fade or a darkening.
class BaseDialogRoleEffect : public BaseDialogEvent {
public:
    virtual std::int32_t roleEffectType() const = 0;

    virtual void InitData(DialogRoleCtrl* role) { actor = role; }

    DialogRoleCtrl* actor = nullptr;
};

/// Moves the role under an anchor to a local position, at once or over time; it re-arms itself, so one object
/// serves every placement of a role.
class DialogRolePosTranslate final : public BaseDialogRoleEffect {
public:
    ~DialogRolePosTranslate() override { mTween.Kill(); }

    std::int32_t roleEffectType() const override { return 1; }

    /// Keeps the target and runs the move.
    void Execute(const glm::vec3& position, ModelPosType anchor, std::int32_t unusedDuration, bool teleport,
                 bool resetToAnchor, DialogCallback callback);

    float posX = 0.0f;
    float posY = 0.0f;
    float posZ = 0.0f;
    ModelPosType modelPosType = ModelPosType::Left;
    std::int32_t duraion = 800;

protected:
    void OnExecute(const DialogEventArgs& args) override;

private:
    Engine::TweenHandle mTween;
    bool mIsTeleport = false;
    bool mIsResetToAnchor = true;
};

/// Fades the role's renderers in or out through their alpha.
class DialogRoleFadeEffect final : public BaseDialogRoleEffect {
public:
    ~DialogRoleFadeEffect() override { mTween.Kill(); }

    std::int32_t roleEffectType() const override { return 2; }

    void InitData(DialogRoleCtrl* role) override;
    void Recover() override;
    /// Writes the alpha to every kept renderer.
    void SetValue(float alpha);

    bool isShow = false;
    std::int32_t enterTime = 800;

protected:
    void OnExecute(const DialogEventArgs& args) override;

private:
    std::vector<Engine::Handle<Engine::Renderer>> mRenderers;
    Engine::TweenHandle mTween;
    bool mIsInit = false;
};

/// Tints the role's renderers grey; it reports no end.
class DialogRoleDarkEffect final : public BaseDialogRoleEffect {
public:
    static constexpr glm::vec4 DarkColor{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};

    std::int32_t roleEffectType() const override { return 3; }

    void InitData(DialogRoleCtrl* role) override;
    void Recover() override;

protected:
    void OnExecute(const DialogEventArgs& args) override;

private:
    void SetMainColor(const glm::vec4& color);

    std::vector<Engine::Handle<Engine::Renderer>> mRenderers;
};

/// Makes trigger events by their stored type.
class TriggerDialogEventFactory {
public:
    /// A new event with its defaults for types 1 to 6; any other type is logged and gives null.
    static std::shared_ptr<BaseDialogTriggerEvent> GetDialogTriggerInstance(std::int32_t type);
};

/// Makes role effects by their stored type.
class RoleEffectFactory {
public:
    /// A new move (1), fade (2) or dark effect (3); null for any other type.
    static std::shared_ptr<BaseDialogRoleEffect> GetRoleEffect(std::int32_t type);
};

} // namespace GDialog
