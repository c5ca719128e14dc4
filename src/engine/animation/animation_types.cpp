/*
 * Describes the animation data and components to a type registry, by name, so that they can be
 * reached without their C++ declarations. Plain data is registered as fields, while values that
 * need work on change go through a getter and setter pair. Types held by value are registered
 * before the types that hold them: states before layers, tracks and events before clips, aim bones
 * before the aim chain. The small functions at the top adapt the skeleton graphic for scripts.
 */
#include "engine/animation/animation_types.h"

#include "engine/animation/aim_ik.h"
#include "engine/animation/animator.h"
#include "engine/animation/bone_dynamics.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/base/type_registry.h"
#include "engine/scene/node.h"

#include <string>

namespace Engine {

namespace {

// Scripts call these on the graphic (`graphic:SetAnimation("idle", true)`); a graphic that is gone answers false.
bool HasSkeletonAnimation(Handle<SkeletonGraphic> graphic, std::string name)
{
    return graphic && graphic->HasAnimation(name);
}

// The handle is tested before it is used, and `&&` stops there, so a graphic that is gone is never
// dereferenced.
bool SetSkeletonAnimation(Handle<SkeletonGraphic> graphic, std::string name, bool loop)
{
    return graphic && graphic->SetAnimation(name, loop);
}

// A graphic that is gone gives an empty name, since a string result cannot answer false.
std::string CurrentSkeletonAnimation(Handle<SkeletonGraphic> graphic)
{
    return graphic ? graphic->CurrentAnimation() : std::string();
}

// Has no result, so a call on a graphic that is gone is silently ignored.
void AdvanceSkeleton(Handle<SkeletonGraphic> graphic, float seconds)
{
    if (graphic) {
        graphic->Advance(seconds);
    }
}

} // namespace

// A component names `Component` as its base in the second template argument; the plain data types
// have no base.
void RegisterAnimationTypes(TypeRegistry& types)
{
    // `clip` and `speedParameter` are names, not references. The animator looks both up when it
    // enters the state, so renaming a clip or parameter means changing these strings too.
    types.Add<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter);
    // If `defaultState` matches no state, the animator starts the layer with the first one in
    // `states`.
    types.Add<AnimatorLayer>("AnimatorLayer")
        .Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("states", &AnimatorLayer::states)
        .Field("defaultState", &AnimatorLayer::defaultState);
    // `value` is the starting value: an animator copies the parameters when it is given the
    // controller, so later edits here do not reach it.
    types.Add<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("value", &AnimatorParameter::value);
    types.Add<AnimatorController>("AnimatorController")
        .Field("name", &AnimatorController::name)
        .Field("layers", &AnimatorController::layers)
        .Field("parameters", &AnimatorController::parameters);
    // The controller goes through its setter because a change also has to reload the parameters,
    // drop the bindings and restart the layers.
    types.Add<Animator, Component>("Animator")
        .Property("controller", &Animator::SharedController, &Animator::SetController)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Property("speed", &Animator::Speed, &Animator::SetSpeed);
    types.AddEnum<ClipProperty>("ClipProperty")
        .Value("Position", ClipProperty::Position)
        .Value("Rotation", ClipProperty::Rotation)
        .Value("Scale", ClipProperty::Scale)
        .Value("BlendShapeWeights", ClipProperty::BlendShapeWeights)
        .Value("Float", ClipProperty::Float);
    types.AddEnum<CurveInterpolation>("CurveInterpolation")
        .Value("Step", CurveInterpolation::Step)
        .Value("Linear", CurveInterpolation::Linear)
        .Value("CubicSpline", CurveInterpolation::CubicSpline);
    types.Add<ClipTrack>("ClipTrack")
        .Field("path", &ClipTrack::path)
        .Field("property", &ClipTrack::property)
        .Field("field", &ClipTrack::field)
        .Field("interpolation", &ClipTrack::interpolation)
        .Field("components", &ClipTrack::components)
        .Field("times", &ClipTrack::times)
        .Field("values", &ClipTrack::values);
    // `function` is the name the animator compares with its registered handlers, and `time` is
    // measured in seconds from the start of the clip.
    types.Add<ClipEvent>("ClipEvent")
        .Field("time", &ClipEvent::time)
        .Field("function", &ClipEvent::function)
        .Field("text", &ClipEvent::text)
        .Field("number", &ClipEvent::number)
        .Field("integer", &ClipEvent::integer);
    types.Add<Clip>("Clip")
        .Field("name", &Clip::name)
        .Field("length", &Clip::length)
        .Field("frameRate", &Clip::frameRate)
        .Field("loop", &Clip::loop)
        .Field("channels", &Clip::channels)
        .Field("events", &Clip::events);
    types.Add<ClipPlayer, Component>("ClipPlayer")
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .Property("clips", &ClipPlayer::Clips, &ClipPlayer::SetClips);
    // The four methods are free functions taking the handle first, which matches a script's colon
    // call, where the object is passed as the first argument.
    types.Add<SkeletonGraphic, Component>("SkeletonGraphic")
        .Property("tint", &SkeletonGraphic::Tint, &SkeletonGraphic::SetTint)
        .Property("grey", &SkeletonGraphic::Grey, &SkeletonGraphic::SetGrey)
        .Property("frozen", &SkeletonGraphic::Frozen, &SkeletonGraphic::SetFrozen)
        .StaticMethod("HasAnimation", &HasSkeletonAnimation)
        .StaticMethod("SetAnimation", &SetSkeletonAnimation)
        .StaticMethod("CurrentAnimation", &CurrentSkeletonAnimation)
        .StaticMethod("Advance", &AdvanceSkeleton);
    types.Add<AimIKBone>("AimIKBone").Field("node", &AimIKBone::node).Field("weight", &AimIKBone::weight);
    // Plain fields are enough because `Solve` reads them afresh on each call. The root is not
    // among them; it is set through `Initiate`.
    types.Add<AimIK, Component>("AimIK")
        .Field("aimTransform", &AimIK::aimTransform)
        .Field("target", &AimIK::target)
        .Field("axis", &AimIK::axis)
        .Field("bones", &AimIK::bones)
        .Field("weight", &AimIK::weight)
        .Field("iterations", &AimIK::iterations);
    types.Add<BoneDynamics, Component>("BoneDynamics")
        .Field("root", &BoneDynamics::root)
        .Field("damping", &BoneDynamics::damping)
        .Field("elasticity", &BoneDynamics::elasticity)
        .Field("gravity", &BoneDynamics::gravity)
        .Field("distantDisable", &BoneDynamics::distantDisable)
        .Field("referenceObject", &BoneDynamics::referenceObject)
        .Field("distanceToObject", &BoneDynamics::distanceToObject);
    types.Add<BoneFollower, Component>("BoneFollower")
        .Field("skeleton", &BoneFollower::skeleton)
        .Field("boneName", &BoneFollower::boneName)
        .Field("followRotation", &BoneFollower::followRotation);
}

} // namespace Engine
