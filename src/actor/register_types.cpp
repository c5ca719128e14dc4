/*
 * Describes the actor classes to the type registry, giving each listed field and method the name
 * scripts use for it. A few members go through small free functions instead: each takes the object
 * as its first argument and is added with `StaticMethod`, which lets a script's plain integer
 * become an `EAttributeType`. The motion types go into the same registry at the end.
 */
#include "actor/register_types.h"

#include "actor/actor_controller.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "actor/motion/register_types.h"
#include "data/tables/rows/hero_tables.h"
#include "engine/base/type_registry.h"

#include <cstdint>

namespace {

// Scripts name attributes by their ids (`EAttributeType`: HP 1010, Atk 2000 ...).

std::int32_t ActorAttribute(std::shared_ptr<BaseActor> actor, std::int32_t id)
{
    // The cast has no range check: 2000 arrives as Atk, and a number that names no attribute is
    // left for `GetAttribute` to answer. `actor` must not be null.
    return actor->GetAttribute(static_cast<EAttributeType>(id));
}

std::int32_t DataAttribute(std::shared_ptr<ActorDataBase> data, std::int32_t id)
{
    return data->GetAttributeValue(static_cast<EAttributeType>(id));
}

std::int32_t DataBaseAttribute(std::shared_ptr<ActorDataBase> data, std::int32_t id)
{
    return data->GetBaseAttributeValue(static_cast<EAttributeType>(id));
}

/// The actor's data, read-only for scripts: the actor's agents hold on to it.
std::shared_ptr<ActorDataBase> ActorData(std::shared_ptr<BaseActor> actor)
{
    // Hands out another shared owner of the same object, not a copy, so a script that keeps it
    // sees later changes.
    return actor->Data;
}

} // namespace

void RegisterActorTypes(Engine::TypeRegistry& types)
{
    types.Add<ActorController, Engine::Component>("ActorController");
    types.Add<BaseObject>("BaseObject")
        .Field("UniqueId", &BaseObject::UniqueId)
        .Field("TeamId", &BaseObject::TeamId)
        .Field("IsDestroy", &BaseObject::IsDestroy);
    types.Add<BaseActor, BaseObject>("BaseActor")
        .StaticMethod("Data", &ActorData)
        .Method("HP", &BaseActor::HP)
        .Method("MaxHP", &BaseActor::MaxHP)
        .Method("IsDie", &BaseActor::IsDie)
        .Method("IsVisible", &BaseActor::IsVisible)
        .Method("SetIsVisible", &BaseActor::SetIsVisible)
        .Method("SetPause", &BaseActor::SetPause)
        .Method("StopMove", &BaseActor::StopMove)
        .StaticMethod("GetAttribute", &ActorAttribute);
    types.Add<ActorDataBase>("ActorDataBase")
        .Field("Name", &ActorDataBase::Name)
        .Field("UniqueId", &ActorDataBase::UniqueId)
        .Field("TableId", &ActorDataBase::TableId)
        .Field("PlayerId", &ActorDataBase::PlayerId)
        .Field("TeamId", &ActorDataBase::TeamId)
        .Field("ModelId", &ActorDataBase::ModelId)
        .Field("Level", &ActorDataBase::Level)
        .Field("CounterType", &ActorDataBase::CounterType)
        .Field("RoleId", &ActorDataBase::RoleId)
        .StaticMethod("GetAttributeValue", &DataAttribute)
        .StaticMethod("GetBaseAttributeValue", &DataBaseAttribute);
    // `ActorDataBase` is named as the base, so just the field this class adds is listed.
    types.Add<BattleHeroData, ActorDataBase>("BattleHeroData").Field("TableData", &BattleHeroData::TableData);
    RegisterMotionTypes(types);
}
