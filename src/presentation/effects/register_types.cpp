/*
 * Describes the effect components to the engine's type registry, giving each a name, a base type
 * and, where needed, its fields and callable methods. Fields and methods are passed as member
 * pointers next to a text name, and the calls are chained on the result of Add. The one entry that
 * needs translation is the life-time callback, which goes through a small free function that turns
 * a script value into a native callback.
 */
#include "presentation/effects/register_types.h"

#include "assets/hotfix/script_callbacks.h"
#include "engine/animation/animator.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/image.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "presentation/effects/broken_effects.h"
#include "presentation/effects/brush_object.h"
#include "presentation/effects/disperse_effects.h"
#include "presentation/effects/effect_define.h"
#include "presentation/effects/effect_events.h"
#include "presentation/effects/effect_scaler.h"
#include "presentation/effects/gorgeous_game_start.h"
#include "presentation/effects/shader_effects.h"
#include "presentation/effects/small_effects.h"
#include "presentation/effects/vfx_controller.h"
#include "presentation/effects/vfx_data.h"

namespace {

/// The hot-fix module hands a function that runs once the template's life is over.
void ScriptSetOnLifeTime(Engine::Handle<VFXData> data, const Engine::Value& callback)
{
    // With an empty handle the call is ignored and the function handed over is dropped.
    if (data) {
        // The assignment replaces a callback set earlier; the two are not chained. The text passed
        // along names the script-side entry point, so keep it in step with the name registered
        // below.
        data->OnLifeTime = ScriptCallbacks::ToCallback<>(callback, "VFXData.SetOnLifeTime");
    }
}

} // namespace

void RegisterEffectTypes(Engine::TypeRegistry& types)
{
    // The compiler checks the member pointer but not the text beside it. Renaming a C++ member
    // therefore leaves the registered name as it was, and a mistyped text still compiles. The
    // field texts here repeat the member names letter for letter, odd spellings included.
    types.Add<EffectDefine, Engine::Component>("EffectDefine")
        .Field("is_not_keep_parent_on_end", &EffectDefine::is_not_keep_parent_on_end);
    // Registered by name and base alone; no field or method of it is described.
    types.Add<VFXController, Engine::Component>("VFXController");
    // SetOnLifeTime is a StaticMethod because its target is a free function that takes the VFXData
    // handle as its first argument. It is also the one registered name that differs from the C++
    // name behind it.
    types.Add<VFXData, Engine::Component>("VFXData")
        .Field("lifeTime", &VFXData::lifeTime)
        .StaticMethod("SetOnLifeTime", &ScriptSetOnLifeTime);
    // No fields are listed: the property name, the values and the length of this effect arrive as
    // arguments of its Play calls.
    types.Add<ShaderPropertyEffect, Engine::Component>("ShaderPropertyEffect");
    // ExecuteEffectSet is bound as a member, so it runs on the controller instance itself, unlike
    // the static entry of VFXData above.
    types.Add<EffectEventController, Engine::Component>("EffectEventController")
        .Field("mEffectDatas", &EffectEventController::mEffectDatas)
        .Method("ExecuteEffectSet", &EffectEventController::ExecuteEffectSet);
    // The type name starts with a small letter, as the class does; particleHomecoming,
    // dispersePixels and dispersePixelsInitiator follow the same pattern.
    types.Add<selfDestroy, Engine::Component>("selfDestroy").Field("delayInSecond", &selfDestroy::delayInSecond);
    types.Add<OffsetAssign, Engine::Component>("OffsetAssign")
        .Field("OffsetX", &OffsetAssign::OffsetX)
        .Field("OffsetY", &OffsetAssign::OffsetY)
        .Field("TextureName", &OffsetAssign::TextureName);
    types.Add<particleHomecoming, Engine::Component>("particleHomecoming")
        .Field("speed", &particleHomecoming::speed)
        .Field("maxSpeed", &particleHomecoming::maxSpeed)
        .Field("homingDelay", &particleHomecoming::homingDelay)
        .Field("teleport", &particleHomecoming::teleport)
        .Field("newPositionVector", &particleHomecoming::newPositionVector)
        .Field("newPositionTransform", &particleHomecoming::newPositionTransform);
    types.Add<ParticleRectMask, Engine::Component>("ParticleRectMask");
    // The cast selects the ShowBroken that takes no parameters. Should the name be overloaded, its
    // plain address would be ambiguous and the line would not compile.
    types.Add<BrokenEffect, Engine::Component>("BrokenEffect")
        .Field("effectAssetID", &BrokenEffect::effectAssetID)
        .Field("effectAssetID2", &BrokenEffect::effectAssetID2)
        .Method("ShowBroken", static_cast<void (BrokenEffect::*)()>(&BrokenEffect::ShowBroken))
        .Method("Reset", &BrokenEffect::Reset);
    // The base named here is BrokenEffect instead of Engine::Component, so only what this type
    // adds is listed. effectAssetID and effectAssetID2 are described once, in the entry of the
    // base.
    types.Add<MapBrokenEffect, BrokenEffect>("MapBrokenEffect")
        .Field("effectAssetID3", &MapBrokenEffect::effectAssetID3)
        .Method("EnableHitBrokenEffect", &MapBrokenEffect::EnableHitBrokenEffect);
    // Also derived from BrokenEffect: ShowBroken and Reset stand in the base entry, and only Shock
    // with its own settings is added.
    types.Add<PartBrokenEffect, BrokenEffect>("PartBrokenEffect")
        .Field("id", &PartBrokenEffect::id)
        .Field("shockCount", &PartBrokenEffect::shockCount)
        .Field("shockPower", &PartBrokenEffect::shockPower)
        .Method("Shock", &PartBrokenEffect::Shock);
    // Only settings are described for this type, with no method beside them.
    types.Add<PhysicsBroken, Engine::Component>("PhysicsBroken")
        .Field("playOnAwake", &PhysicsBroken::playOnAwake)
        .Field("power", &PhysicsBroken::power)
        .Field("range", &PhysicsBroken::range)
        .Field("mode", &PhysicsBroken::mode);
    types.Add<DestroyOnFinish, Engine::Component>("DestroyOnFinish")
        .Field("maxAliveTime", &DestroyOnFinish::maxAliveTime);
    types.Add<dispersePixels, Engine::Component>("dispersePixels")
        .Field("animator", &dispersePixels::animator)
        .Field("disperseParticle", &dispersePixels::disperseParticle)
        .Field("maxParticles", &dispersePixels::maxParticles)
        .Field("pSystemOffset", &dispersePixels::pSystemOffset)
        .Field("isAutoEnable", &dispersePixels::isAutoEnable)
        .Field("fadingMode", &dispersePixels::fadingMode)
        .Field("fadingDelay", &dispersePixels::fadingDelay)
        .Field("fadingDuration", &dispersePixels::fadingDuration)
        .Field("animateAfterFadeIn", &dispersePixels::animateAfterFadeIn);
    types.Add<dispersePixelsInitiator, Engine::Component>("dispersePixelsInitiator")
        .Field("executionInterval", &dispersePixelsInitiator::executionInterval)
        .Field("dispersePixelsObjects", &dispersePixelsInitiator::dispersePixelsObjects);
    // "defualtValue" is spelled the same way in the text and in the member. Correcting the member
    // alone would leave the registered name behind.
    types.Add<DissovleScreenEffect, Engine::Component>("DissovleScreenEffect")
        .Field("defualtValue", &DissovleScreenEffect::defualtValue)
        .Field("FadeTime", &DissovleScreenEffect::FadeTime)
        .Field("isEnable", &DissovleScreenEffect::isEnable);
    // AddNewBrush is the one method registered here; the other entries of this type are fields.
    types.Add<GorgeousGameStart, Engine::Component>("GorgeousGameStart")
        .Field("GrayTexture", &GorgeousGameStart::GrayTexture)
        .Field("brushTexture", &GorgeousGameStart::brushTexture)
        .Field("brushSize", &GorgeousGameStart::brushSize)
        .Field("BrushMaterial", &GorgeousGameStart::BrushMaterial)
        .Field("OverrideSpeed", &GorgeousGameStart::OverrideSpeed)
        .Field("FullRawImage", &GorgeousGameStart::FullRawImage)
        .Method("AddNewBrush", &GorgeousGameStart::AddNewBrush);
    // mGorgeousGameStart is registered like the plain numbers next to it, so the link is part of
    // the described fields.
    types.Add<BrushObject, Engine::Component>("BrushObject")
        .Field("mGorgeousGameStart", &BrushObject::mGorgeousGameStart)
        .Field("span", &BrushObject::span)
        .Field("lifeTime", &BrushObject::lifeTime)
        .Field("maxSpeed", &BrushObject::maxSpeed)
        .Field("minSpeed", &BrushObject::minSpeed);
    types.Add<EffectScaler, Engine::Component>("EffectScaler")
        .Field("particleScale", &EffectScaler::particleScale)
        .Field("playbackSpeedScale", &EffectScaler::playbackSpeedScale);
}
