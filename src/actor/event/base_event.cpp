/*
 * Creates action events from a type number or a class name and supplies the loading, running and
 * copying that event classes build on. A number indexes a table of maker functions built at
 * compile time; a name is first turned into its type and then takes the same route, so both ways
 * give an event with its type set. The caller gets an empty event and fills it through `Load`,
 * whose overrides call the base version for the shared fields. The attribute helpers at the end
 * give those overrides one way to read XML values with a fallback.
 */
#include "actor/event/base_event.h"

#include "actor/event/attack_events.h"
#include "actor/event/effect_events.h"
#include "actor/event/state_events.h"
#include "actor/motion/movement_events.h"
#include "core/debug.h"
#include "core/xml/xml_tool.h"

#include <array>
#include <utility>

namespace {

using ActionCommon::eEventType;

// Gives every event class a creation function of the same signature, so that plain function
// pointers can sit in one table. The shared pointer is made for the real class and then converted,
// so destruction and shared self-references work for that class.
template <typename TEvent>
std::shared_ptr<BaseEvent> Make()
{
    return std::make_shared<TEvent>();
}

using Maker = std::shared_ptr<BaseEvent> (*)();

// The highest type value the table can hold. A new type above it needs this raised, or its entry
// falls outside the array, which the compiler rejects because the table is a constant expression.
constexpr std::int32_t kLastType = 53;

// One entry per type value; an empty entry makes no event.
constexpr std::array<Maker, kLastType + 1> MakeMakers()
{
    // The braces set all entries to null, and a null entry is what marks a value as having no
    // event class.
    std::array<Maker, kLastType + 1> makers{};
    // The enum value itself is the index, so the order of the calls below does not matter. Two
    // entries with the same value would leave just the later one.
    const auto set = [&makers](eEventType type, Maker maker) { makers[static_cast<std::size_t>(type)] = maker; };
    set(eEventType::CustomVariable, &Make<CustomVarEvent>);
    set(eEventType::AttackDefine, &Make<AttackEvent>);
    set(eEventType::Effect, &Make<PlayEffectEvent>);
    set(eEventType::Sound, &Make<PlaySoundEvent>);
    set(eEventType::DestoryEffect, &Make<DestroyEffectEvent>);
    set(eEventType::MoveSpeed, &Make<VelocityEvent>);
    set(eEventType::MoveAcceleration, &Make<VelocityAccelerationEvent>);
    set(eEventType::MoveToSkillTarget, &Make<MoveToTargetEvent>);
    set(eEventType::GravityAcceleration, &Make<GravityEvent>);
    set(eEventType::TurnToTarget, &Make<TurnToTargetEvent>);
    set(eEventType::TurnToGlobal, &Make<TurnToWorldDirEvent>);
    set(eEventType::TurnSelfDir, &Make<TurnToSelfDirEvent>);
    set(eEventType::DecayForce, &Make<ForceRushEvent>);
    set(eEventType::SetForceRateEvent, &Make<SetForceRateEvent>);
    set(eEventType::ResetSpeedEvent, &Make<ResetSpeedEvent>);
    set(eEventType::SpeedToDecayForce, &Make<SpeedToDecayForceEvent>);
    set(eEventType::SpeedToDecayForceY, &Make<SpeedToDecayForceYEvent>);
    set(eEventType::TurnFollowRocker, &Make<TurnToJoyStickEvent>);
    set(eEventType::SetTargetInSector, &Make<SetTargetInSectorEvent>);
    set(eEventType::SetActorAttribute, &Make<SetActorAttributeEvent>);
    set(eEventType::ChangeAnimationGroup, &Make<ChangeAnimationGroupEvent>);
    set(eEventType::DieDestroy, &Make<DieDestroyEvent>);
    set(eEventType::PlayerInputSwitch, &Make<PlayerInputSwitchEvent>);
    set(eEventType::RevertAction, &Make<RevertActionEvent>);
    set(eEventType::CameraShake, &Make<CameraShakeEvent>);
    set(eEventType::SummonEvent, &Make<SummonEvent>);
    set(eEventType::DeadEffectEvent, &Make<DeadEffectEvent>);
    set(eEventType::RoleStealthEvent, &Make<RoleStealthEvent>);
    set(eEventType::SetBuffEvent, &Make<SetBuffEvent>);
    set(eEventType::CameraMotionBlurtEvent, &Make<CameraMotionBlurtEvent>);
    set(eEventType::BulletFogEvent, &Make<BulletFogEvent>);
    set(eEventType::SetBattleTimeScaleEvent, &Make<SetBattleTimeScaleEvent>);
    set(eEventType::SetActorAISearchEvent, &Make<SetActorAISearchEvent>);
    set(eEventType::ChangeCameraParamsEvent, &Make<ChangeCameraParamsEvent>);
    set(eEventType::CameraResetDefaultParamsEvent, &Make<CameraResetDefaultParamsEvent>);
    set(eEventType::AttackShowEvent, &Make<AttackShowEvent>);
    set(eEventType::AttackUIShowEvent, &Make<AttackUIEvent>);
    set(eEventType::DispersePixedEffectEvent, &Make<DispersePixedEffectEvent>);
    set(eEventType::RandomSound, &Make<PlayRandomSoundEvent>);
    return makers;
}

// Built at compile time, so the table is ready even for code that creates events during static
// initialisation.
constexpr std::array<Maker, kLastType + 1> kMakers = MakeMakers();

// The class name of each event class, for data that names its event by class.
constexpr std::pair<std::string_view, eEventType> kClassNames[] = {
    {"CustomVarEvent", eEventType::CustomVariable},
    {"AttackEvent", eEventType::AttackDefine},
    {"PlayEffectEvent", eEventType::Effect},
    {"PlaySoundEvent", eEventType::Sound},
    {"DestroyEffectEvent", eEventType::DestoryEffect},
    {"VelocityEvent", eEventType::MoveSpeed},
    {"VelocityAccelerationEvent", eEventType::MoveAcceleration},
    {"MoveToTargetEvent", eEventType::MoveToSkillTarget},
    {"GravityEvent", eEventType::GravityAcceleration},
    {"TurnToTargetEvent", eEventType::TurnToTarget},
    {"TurnToWorldDirEvent", eEventType::TurnToGlobal},
    {"TurnToSelfDirEvent", eEventType::TurnSelfDir},
    {"ForceRushEvent", eEventType::DecayForce},
    {"SetForceRateEvent", eEventType::SetForceRateEvent},
    {"ResetSpeedEvent", eEventType::ResetSpeedEvent},
    {"SpeedToDecayForceEvent", eEventType::SpeedToDecayForce},
    {"SpeedToDecayForceYEvent", eEventType::SpeedToDecayForceY},
    {"TurnToJoyStickEvent", eEventType::TurnFollowRocker},
    {"SetTargetInSectorEvent", eEventType::SetTargetInSector},
    {"SetActorAttributeEvent", eEventType::SetActorAttribute},
    {"ChangeAnimationGroupEvent", eEventType::ChangeAnimationGroup},
    {"DieDestroyEvent", eEventType::DieDestroy},
    {"PlayerInputSwitchEvent", eEventType::PlayerInputSwitch},
    {"RevertActionEvent", eEventType::RevertAction},
    {"CameraShakeEvent", eEventType::CameraShake},
    {"SummonEvent", eEventType::SummonEvent},
    {"DeadEffectEvent", eEventType::DeadEffectEvent},
    {"RoleStealthEvent", eEventType::RoleStealthEvent},
    {"SetBuffEvent", eEventType::SetBuffEvent},
    {"CameraMotionBlurtEvent", eEventType::CameraMotionBlurtEvent},
    {"BulletFogEvent", eEventType::BulletFogEvent},
    {"SetBattleTimeScaleEvent", eEventType::SetBattleTimeScaleEvent},
    {"SetActorAISearchEvent", eEventType::SetActorAISearchEvent},
    {"ChangeCameraParamsEvent", eEventType::ChangeCameraParamsEvent},
    {"CameraResetDefaultParamsEvent", eEventType::CameraResetDefaultParamsEvent},
    {"AttackShowEvent", eEventType::AttackShowEvent},
    {"AttackUIEvent", eEventType::AttackUIShowEvent},
    {"DispersePixedEffectEvent", eEventType::DispersePixedEffectEvent},
    {"PlayRandomSoundEvent", eEventType::RandomSound},
};

} // namespace

// Looks up the maker for `type` and returns a fresh event with default settings. A value out of
// range or without a maker gives null and a warning, so callers must check the result.
std::shared_ptr<BaseEvent> BaseEvent::GetEventFromType(std::int32_t type)
{
    // The range test has to come before the cast: -1 as a `size_t` would be a huge index. Valid
    // values run from 0 to 53.
    const Maker maker = (type >= 0 && type <= kLastType) ? kMakers[static_cast<std::size_t>(type)] : nullptr;
    if (maker == nullptr) {
        Debug::LogWarning("事件类型未定义：" + std::to_string(type));
        return nullptr;
    }
    std::shared_ptr<BaseEvent> event = maker();
    // The maker knows just the class, so the type is stored here. A later `Load` replaces it with
    // the element's own `type` attribute.
    event->type = static_cast<ActionCommon::eEventType>(type);
    return event;
}

// Scans the name table for an exact, case-sensitive match and creates the event through its type.
// "AttackUIEvent", for example, leads to `AttackUIShowEvent` and from there to the maker of that
// class. An unknown name gives null without a warning. A new event class needs an entry in both
// tables to be reachable by name.
std::shared_ptr<BaseEvent> BaseEvent::GetEventFromClassName(std::string_view className)
{
    for (const auto& [name, type] : kClassNames) {
        if (name == className) {
            return GetEventFromType(static_cast<std::int32_t>(type));
        }
    }
    return nullptr;
}

// Reads the fields shared by all events. The trigger time is stored under the attribute name
// `percent`, so data must use that name and not the field's.
void BaseEvent::Load(pugi::xml_node element)
{
    type = static_cast<ActionCommon::eEventType>(EventAttributes::Int(element, "type"));
    triggerPecTime = EventAttributes::Int(element, "percent");
    index = EventAttributes::Int(element, "index");
}

// The default event does nothing and reports success, so a class without an override never counts
// as failed.
bool BaseEvent::Execute(BaseActor* /*owner*/, const std::shared_ptr<BattleSkill>& /*skill*/)
{
    return true;
}

// Copies the type and the trigger time; `index` keeps the value this event already had. Overrides
// call this first and add their own fields just when it returns true, as it fails on a null
// source.
bool BaseEvent::Clone(const BaseEvent* from)
{
    if (from == nullptr) {
        return false;
    }
    type = from->type;
    triggerPecTime = from->triggerPecTime;
    return true;
}

namespace EventAttributes {

std::int32_t Int(pugi::xml_node element, std::string_view name, std::int32_t defaultValue)
{
    return XMLTool::GetIntAttribute(element, name, defaultValue);
}

// Reads a flag stored as a number, where 1 alone means true. With a fallback of true, a missing
// attribute gives true, "1" gives true, and "0" or "2" gives false.
bool Flag1(pugi::xml_node element, std::string_view name, bool defaultValue)
{
    // Presence is tested separately because the fallback applies just to a missing attribute; one
    // that is there is judged by its value alone.
    if (!XMLTool::HasAttribute(element, name)) {
        return defaultValue;
    }
    return XMLTool::GetIntAttribute(element, name, 0) == 1;
}

// Leaves the accepted spellings of true and false to the XML tool, unlike `Flag1`, so the two are
// not interchangeable for the same data.
bool Flag(pugi::xml_node element, std::string_view name, bool defaultValue)
{
    return XMLTool::GetBoolAttribute(element, name, defaultValue);
}

float Float(pugi::xml_node element, std::string_view name, float defaultValue)
{
    return XMLTool::GetFloatAttribute(element, name, defaultValue);
}

// Reads three components from a single attribute; events use it for offsets and for rotation
// angles, and any unit conversion is left to the event.
glm::vec3 Vector(pugi::xml_node element, std::string_view name, glm::vec3 defaultValue)
{
    return XMLTool::GetVector3Attribute(element, name, defaultValue);
}

} // namespace EventAttributes
