/*
 * Makes the tweens, animation groups, buttons and framework tweeners usable from scripts, by
 * registering their names, fields, properties and methods with the engine's type registry. Most
 * members are bound by direct member pointers; small adapter functions stand in where a script
 * function must become a C++ call-back, an overload must be picked or a tweener handle must be
 * returned for chaining. A call from a script therefore goes through the registry to a member or
 * an adapter, and from there to the component or to the `TweenManager` singleton. The adapters
 * keep no state of their own. `RegisterUiTweenTypes` is the entry point and runs the groups of
 * registrations in a fixed order, enums and base types ahead of the types that use them.
 */
#include "ui/tween/register_types.h"

#include "assets/hotfix/script_callbacks.h"
#include "engine/base/type_registry.h"
#include "engine/scene/rect_transform.h"
#include "ui/tween/framework_tweeners.h"
#include "ui/tween/tween_graphic.h"
#include "ui/tween/tween_layout.h"
#include "ui/tween/tween_mesh.h"
#include "ui/tween/tween_path.h"
#include "ui/tween/tween_transform.h"
#include "ui/tween/tweener.h"
#include "ui/tween/ui_animation_group.h"
#include "ui/widgets/nf_button.h"
#include "ui/widgets/page_turn.h"
#include "ui/widgets/panel_scale_adapter.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace {

// Listener calls for scripts. Each is a static method that takes the object first, which scripts call on the object
// (`button:AddOnPress(f)`); the same script function is the same listener, so adding it again keeps it once.

void ScriptAddOnFinished(Engine::Handle<Tweener> tween, const Engine::Value& listener)
{
    // The template argument is the parameter list the listener is called with, here the tweener
    // itself, and must agree with what `Tweener::AddOnFinished` accepts. The text names the
    // script-side call the function came from.
    tween->AddOnFinished(ScriptCallbacks::ToListener<Tweener&>(listener, "Tweener.AddOnFinished"));
}

// Removal keeps no record of earlier listeners: it converts the script function again and relies
// on the result being equal to the listener made when it was added. The conversion must therefore
// use the same argument list as `ScriptAddOnFinished`; a change to one has to be made to the
// other.
void ScriptRemoveOnFinished(Engine::Handle<Tweener> tween, const Engine::Value& listener)
{
    tween->RemoveOnFinished(ScriptCallbacks::ToListener<Tweener&>(listener, "Tweener.RemoveOnFinished"));
}

/// A group's `on_finish` as scripts reach it: the event itself, to add listeners to and remove them from.
struct GroupFinishEvent {
    // Refers to the group instead of holding its listeners, so an add, remove or clear made
    // through this object acts on the group's own `on_finish`.
    Engine::Handle<UIAnimationGroup> group;
};

// The getter behind the `on_finish` property. Each read builds a new event object, so two reads
// give two objects that lead to the same group: a listener added through the first can be removed
// through the second. Scripts should not compare these objects to find out whether two groups are
// the same.
Engine::Value GroupFinishEventOf(const UIAnimationGroup& group)
{
    // `GroupFinishEvent` is an aggregate without a constructor, and `std::make_shared` initialises
    // with parentheses, which aggregates accept from C++20 on. The `shared_ptr` made here is also
    // the form in which the listener functions below take the event as their first argument.
    return Engine::Value::FromObject(std::make_shared<GroupFinishEvent>(group.SelfAs<UIAnimationGroup>()));
}

/// Scripts cannot replace the event, only listen to it.
void KeepGroupFinishEvent(UIAnimationGroup&, const Engine::Value&) {}

// Scripts reach this as `group.on_finish:AddListener(f)`: reading the property yields the event
// object, which then arrives here as the first argument. The listener is called with the group, so
// one script function can serve several groups and still tell which of them finished.
void ScriptAddGroupListener(std::shared_ptr<GroupFinishEvent> event, const Engine::Value& listener)
{
    const auto slot = ScriptCallbacks::ToListener<UIAnimationGroup&>(listener, "on_finish.AddListener");
    event->group->on_finish.Add(slot);
}

// Works like `ScriptRemoveOnFinished`: the script function is converted afresh and matched by
// equality, so the `UIAnimationGroup&` argument list has to stay the same as in
// `ScriptAddGroupListener`. The text differs between the two because it only names the call.
void ScriptRemoveGroupListener(std::shared_ptr<GroupFinishEvent> event, const Engine::Value& listener)
{
    event->group->on_finish.Remove(
        ScriptCallbacks::ToListener<UIAnimationGroup&>(listener, "on_finish.RemoveListener"));
}

// Clears the group's one listener list, the same one C++ code adds to through `on_finish`, so a
// script that calls this does not drop just its own listeners.
void ScriptRemoveAllGroupListeners(std::shared_ptr<GroupFinishEvent> event)
{
    event->group->on_finish.Clear();
}

// One adapter for all the button events. `Add` is a template argument, not a parameter, so each
// instantiation is an ordinary function whose address can be registered. `Args` cannot be deduced,
// since it appears in no parameter; each registration spells it out, and it must match the
// listener type of the chosen `Add` function. For example, `AddOnPress` needs `PointerEventData*,
// NFButton&, bool`, while `AddOnPointerDown` needs `PointerEventData&, NFButton&`.
template <auto Add, typename... Args>
void ScriptAddButtonListener(Engine::Handle<NFButton> button, const Engine::Value& listener)
{
    ((*button).*Add)(ScriptCallbacks::ToListener<Args...>(listener, "NFButton listener"));
}

// Gives the event object its script methods. They are static methods because they are free
// functions that take the event first, not members of `GroupFinishEvent`. `RegisterGroups` hands
// over only the address of the getter, so an event object is first built when the property is
// read, not while the group type is being described.
void RegisterScriptListeners(Engine::TypeRegistry& types)
{
    types.Add<GroupFinishEvent>("UIAnimationGroup.FinishEvent")
        .StaticMethod("AddListener", &ScriptAddGroupListener)
        .StaticMethod("RemoveListener", &ScriptRemoveGroupListener)
        .StaticMethod("RemoveAllListeners", &ScriptRemoveAllGroupListeners);
}

void RegisterEnums(Engine::TypeRegistry& types)
{
    auto eases = types.AddEnum<EaseType>("Tween.EaseType");
    // The position in this array is the enum value, so the order must be that of the enumerators
    // of `EaseType`; the compiler does not check it. Counting from zero, `none` is 0, `easeInQuad`
    // is 1, `linear` is 22 and `punch` is 33. A name put in the middle would shift every name
    // after it to another curve, so a new enumerator needs its name at the matching place.
    const char* const names[] = {
        "none",           "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",
        "easeInOutCubic", "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",
        "easeInOutQuint", "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",
        "easeInOutExpo",  "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",
        "easeInBounce",   "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack",
        "easeInElastic",  "easeOutElastic", "easeInOutElastic", "punch",
    };
    // The bound comes from the array itself, 34 names giving values 0 to 33, so a name added to
    // the list is registered without a change here. The cast to `int` keeps the comparison between
    // signed numbers, as `std::size` returns an unsigned one.
    for (int value = 0; value < static_cast<int>(std::size(names)); ++value) {
        eases.Value(names[value], static_cast<EaseType>(value));
    }
    // From here on each name is paired with its enumerator, so unlike the eases above, the order
    // of the lines has no effect on the values. `LoopStyle` and `Tweener::Style` list the same
    // three names but are separate C++ types, so each is registered under its own script name.
    types.AddEnum<LoopStyle>("Tween.LoopStyle")
        .Value("Once", LoopStyle::Once)
        .Value("Loop", LoopStyle::Loop)
        .Value("PingPong", LoopStyle::PingPong);
    types.AddEnum<Tweener::Style>("Tweener.Style")
        .Value("Once", Tweener::Style::Once)
        .Value("Loop", Tweener::Style::Loop)
        .Value("PingPong", Tweener::Style::PingPong);
    types.AddEnum<Tweener::DoWhenRecycleInit>("Tweener.DoWhenRecycleInit")
        .Value("ResetAndPlay", Tweener::DoWhenRecycleInit::ResetAndPlay)
        .Value("ResetOnly", Tweener::DoWhenRecycleInit::ResetOnly)
        .Value("Nothing", Tweener::DoWhenRecycleInit::Nothing);
    types.AddEnum<EIgnoreXYZ>("AnimationOrTween.EIgnoreXYZ")
        .Value("None", EIgnoreXYZ::None)
        .Value("X", EIgnoreXYZ::X)
        .Value("Y", EIgnoreXYZ::Y)
        .Value("Z", EIgnoreXYZ::Z);
    types.AddEnum<EIgnoreLRTB>("AnimationOrTween.EIgnoreLRTB")
        .Value("None", EIgnoreLRTB::None)
        .Value("Left", EIgnoreLRTB::Left)
        .Value("Right", EIgnoreLRTB::Right)
        .Value("Top", EIgnoreLRTB::Top)
        .Value("Bottom", EIgnoreLRTB::Bottom);
    // The registered name is independent of the C++ one: this enum stands at namespace scope in
    // C++ but appears to scripts as nested in `TweenValueSourceLayoutElement`. Renaming the C++
    // type leaves scripts alone, whereas changing the string changes what they must write.
    types.AddEnum<LayoutValueType>("TweenValueSourceLayoutElement.ValueType")
        .Value("MinWidth", LayoutValueType::MinWidth)
        .Value("MinHeight", LayoutValueType::MinHeight)
        .Value("PreferredWidth", LayoutValueType::PreferredWidth)
        .Value("PreferredHeight", LayoutValueType::PreferredHeight)
        .Value("FlexibleWidth", LayoutValueType::FlexibleWidth)
        .Value("FlexibleHeight", LayoutValueType::FlexibleHeight);
    types.AddEnum<TweenValueSourceLayoutElement::ValueOp>("TweenValueSourceLayoutElement.ValueOp")
        .Value("None", TweenValueSourceLayoutElement::ValueOp::None)
        .Value("Negation", TweenValueSourceLayoutElement::ValueOp::Negation);
}

// Registers the base that the tween components below name as their parent, so the playing
// controls, timing fields and finish listeners are described once here and not again for each
// tween.
void RegisterTweener(Engine::TypeRegistry& types)
{
    // A plain value type with no base, described before `Tweener` because the keys of
    // `animationCurve` are made of it.
    types.Add<TweenCurveKey>("TweenCurveKey")
        .Field("time", &TweenCurveKey::time)
        .Field("value", &TweenCurveKey::value)
        .Field("inTangent", &TweenCurveKey::inTangent)
        .Field("outTangent", &TweenCurveKey::outTangent);
    // A `Field` is bound to the data member itself, while a `Property` goes through a getter and a
    // setter; `animationCurve` does so to pass the curve as keys. `ResetToBeginning` is
    // overloaded, so its address alone would be ambiguous, and the cast selects the form without
    // arguments. The two listener functions are static because they first have to convert a script
    // function.
    types.Add<Tweener, Engine::Component>("Tweener")
        .Field("method", &Tweener::method)
        .Field("style", &Tweener::style)
        .Property("animationCurve", &Tweener::CurveKeys, &Tweener::SetCurveKeys)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("delay", &Tweener::delay)
        .Field("duration", &Tweener::duration)
        .Field("tweenGroup", &Tweener::tweenGroup)
        .Field("do_when_recycle_init", &Tweener::do_when_recycle_init)
        .Property("mIsUpdateWhileNotActiveInHierarchy", &Tweener::IsUpdateWhileNotActiveInHierarchy,
                  &Tweener::SetIsUpdateWhileNotActiveInHierarchy)
        .Property("mResetStartWhenDisable", &Tweener::ResetStartWhenDisable, &Tweener::SetResetStartWhenDisable)
        .Property("mIsResetAndPlayOnEnable", &Tweener::IsResetAndPlayOnEnable, &Tweener::SetIsResetAndPlayOnEnable)
        .Method("PlayForward", &Tweener::PlayForward)
        .Method("PlayReverse", &Tweener::PlayReverse)
        .Method("Play", &Tweener::Play)
        .Method("PlayAbsolute", &Tweener::PlayAbsolute)
        .Method("Toggle", &Tweener::Toggle)
        .Method("ResetToBeginning", static_cast<void (Tweener::*)()>(&Tweener::ResetToBeginning))
        .Method("RemoveAllOnFinished", &Tweener::RemoveAllOnFinished)
        .StaticMethod("AddOnFinished", &ScriptAddOnFinished)
        .StaticMethod("RemoveOnFinished", &ScriptRemoveOnFinished);
}

/// A `Tween<V>` subclass with its from/to pair.
template <typename T, typename V>
Engine::TypeBuilder<T> AddTween(Engine::TypeRegistry& types, const char* name)
{
    // `V` is given explicitly because `from` and `to` may be inherited: `&T::from` then has the
    // type of a pointer to a member of the base class, not of `T`. The word `template` is required
    // since the builder's type depends on `T`. The builder is returned so that callers can chain
    // the fields that only their tween has.
    auto builder = types.Add<T, Tweener>(name);
    builder.template Field<V>("from", &T::from).template Field<V>("to", &T::to);
    return builder;
}

// Tweens whose `from` and `to` fit `AddTween` go through it, with the value type as its second
// argument; the others are added directly and list their fields by hand. Both ways name `Tweener`
// as the parent, so the playing methods come with it.
void RegisterComponents(Engine::TypeRegistry& types)
{
    AddTween<TweenUIAlpha, float>(types, "TweenUIAlpha")
        .Field("includeChildren", &TweenUIAlpha::includeChildren)
        .Field("isCanvasGroup", &TweenUIAlpha::isCanvasGroup);
    types.Add<TweenUICanvasGroup, Tweener>("TweenUICanvasGroup")
        .Field("from", &TweenUICanvasGroup::from)
        .Field("to", &TweenUICanvasGroup::to)
        .Property("IsEffectOver", &TweenUICanvasGroup::IsEffectOver, &TweenUICanvasGroup::SetIsEffectOver);
    AddTween<TweenUIColor, glm::vec4>(types, "TweenUIColor").Field("includeChildren", &TweenUIColor::includeChildren);
    types.Add<TweenUIImageFillAmount, Tweener>("TweenUIImageFillAmount")
        .Field("from", &TweenUIImageFillAmount::from)
        .Field("to", &TweenUIImageFillAmount::to);
    AddTween<TweenUISlider, float>(types, "TweenUISlider").Field("NeedCarry", &TweenUISlider::NeedCarry);
    AddTween<TweenUIText, float>(types, "TweenUIText")
        .Field("format", &TweenUIText::format)
        .Field("digits", &TweenUIText::digits)
        .Field("isTime", &TweenUIText::isTime);
    AddTween<TweenUILayoutElement, float>(types, "TweenUILayoutElement")
        .Field("tweenType", &TweenUILayoutElement::tweenType);
    // The parent is `Engine::Component` and not `Tweener`: this component supplies values to
    // tweens, as the `value_source_` fields below show, and has no play methods for scripts to
    // call.
    types.Add<TweenValueSourceLayoutElement, Engine::Component>("TweenValueSourceLayoutElement")
        .Field("source", &TweenValueSourceLayoutElement::source)
        .Field("value_type", &TweenValueSourceLayoutElement::value_type)
        .Field("value_op", &TweenValueSourceLayoutElement::value_op)
        .Field("default_value", &TweenValueSourceLayoutElement::default_value);
    // Registered ahead of `TweenUILayoutGroupPadding`, which uses this struct as the type of its
    // `from` and `to`.
    types.Add<TweenPadding>("TweenPadding")
        .Field("left", &TweenPadding::left)
        .Field("right", &TweenPadding::right)
        .Field("top", &TweenPadding::top)
        .Field("bottom", &TweenPadding::bottom);
    // Besides the `from` and `to` pair there is one value source for each end of each side, so
    // four sides give eight fields. `TweenUIPosition` below follows the same pattern with three
    // axes and six fields. A field left out here would still work in C++ but could not be reached
    // by name.
    AddTween<TweenUILayoutGroupPadding, TweenPadding>(types, "TweenUILayoutGroupPadding")
        .Field("ignore", &TweenUILayoutGroupPadding::ignore)
        .Field("value_source_from_left", &TweenUILayoutGroupPadding::value_source_from_left)
        .Field("value_source_to_left", &TweenUILayoutGroupPadding::value_source_to_left)
        .Field("value_source_from_right", &TweenUILayoutGroupPadding::value_source_from_right)
        .Field("value_source_to_right", &TweenUILayoutGroupPadding::value_source_to_right)
        .Field("value_source_from_top", &TweenUILayoutGroupPadding::value_source_from_top)
        .Field("value_source_to_top", &TweenUILayoutGroupPadding::value_source_to_top)
        .Field("value_source_from_bottom", &TweenUILayoutGroupPadding::value_source_from_bottom)
        .Field("value_source_to_bottom", &TweenUILayoutGroupPadding::value_source_to_bottom)
        .Field("layout_group", &TweenUILayoutGroupPadding::layout_group);
    AddTween<TweenUISizeDelta, glm::vec2>(types, "TweenUISizeDelta");
    AddTween<TweenUIPosition, glm::vec3>(types, "TweenUIPosition")
        .Field("ignore", &TweenUIPosition::ignore)
        .Field("value_source_from_x", &TweenUIPosition::value_source_from_x)
        .Field("value_source_to_x", &TweenUIPosition::value_source_to_x)
        .Field("value_source_from_y", &TweenUIPosition::value_source_from_y)
        .Field("value_source_to_y", &TweenUIPosition::value_source_to_y)
        .Field("value_source_from_z", &TweenUIPosition::value_source_from_z)
        .Field("value_source_to_z", &TweenUIPosition::value_source_to_z);
    AddTween<TweenUIRotation, glm::vec3>(types, "TweenUIRotation").Field("ignore", &TweenUIRotation::ignore);
    AddTween<TweenUIScale, glm::vec3>(types, "TweenUIScale").Field("ignore", &TweenUIScale::ignore);
    // These three have nothing beyond the pair of `glm::vec3` ends, so the builder that `AddTween`
    // returns is simply dropped; the registration has already been made by then.
    AddTween<TweenPosition, glm::vec3>(types, "TweenPosition");
    AddTween<TweenRotation, glm::vec3>(types, "TweenRotation");
    AddTween<TweenScale, glm::vec3>(types, "TweenScale");
    // This tween and `TweenBezierPosition` expose a `path` in place of `from` and `to`, so
    // `AddTween` does not fit them. `TweenPathPosition` has a path and the pair as well.
    types.Add<TweenUIBezierPosition, Tweener>("TweenUIBezierPosition")
        .Field("ignore", &TweenUIBezierPosition::ignore)
        .Field("path", &TweenUIBezierPosition::path);
    types.Add<TweenBezierPosition, Tweener>("TweenBezierPosition")
        .Field("target", &TweenBezierPosition::target)
        .Field("path", &TweenBezierPosition::path)
        .Field("isWorld", &TweenBezierPosition::isWorld);
    types.Add<TweenPathPosition, Tweener>("TweenPathPosition")
        .Field("target", &TweenPathPosition::target)
        .Field("path", &TweenPathPosition::path)
        .Field("isWorld", &TweenPathPosition::isWorld)
        .Field("from", &TweenPathPosition::from)
        .Field("to", &TweenPathPosition::to);
    types.Add<TweenUV, Tweener>("TweenUV").Field("from", &TweenUV::from).Field("to", &TweenUV::to);
    // All three values are properties, so a write from a script runs the setter of `TweenTexture`
    // and does not change a member behind its back.
    types.Add<TweenTexture, Tweener>("TweenTexture")
        .Property("X", &TweenTexture::X, &TweenTexture::SetX)
        .Property("Y", &TweenTexture::Y, &TweenTexture::SetY)
        .Property("PieceCount", &TweenTexture::PieceCount, &TweenTexture::SetPieceCount);
    types.Add<TweenColor, Tweener>("TweenColor").Field("from", &TweenColor::from).Field("to", &TweenColor::to);
}

// Describes the animation group after the enums and the take type that its fields and properties
// use.
void RegisterGroups(Engine::TypeRegistry& types)
{
    types.AddEnum<EnableCondition>("AnimationOrTween.EnableCondition")
        .Value("DoNothing", EnableCondition::DoNothing)
        .Value("EnableThenPlay", EnableCondition::EnableThenPlay)
        .Value("IgnoreDisabledState", EnableCondition::IgnoreDisabledState);
    types.AddEnum<DisableCondition>("AnimationOrTween.DisableCondition")
        .Value("DisableAfterReverse", DisableCondition::DisableAfterReverse)
        .Value("DoNotDisable", DisableCondition::DoNotDisable)
        .Value("DisableAfterForward", DisableCondition::DisableAfterForward);
    types.AddEnum<UITweenTake::EPlayTargetType>("UITweenTake.EPlayTargetType")
        .Value("Tweens", UITweenTake::EPlayTargetType::Tweens)
        .Value("AnimGroup", UITweenTake::EPlayTargetType::AnimGroup);
    types.AddEnum<UIAnimationGroup::eTrigger>("UIAnimationGroup.eTrigger")
        .Value("OnWake", UIAnimationGroup::eTrigger::OnWake)
        .Value("OnTrigger", UIAnimationGroup::eTrigger::OnTrigger);
    types.AddEnum<UIAnimationGroup::eDelay>("UIAnimationGroup.eDelay")
        .Value("None", UIAnimationGroup::eDelay::None)
        .Value("FixForward", UIAnimationGroup::eDelay::FixForward)
        .Value("FixReverse", UIAnimationGroup::eDelay::FixReverse)
        .Value("Fix", UIAnimationGroup::eDelay::Fix)
        .Value("FreeForward", UIAnimationGroup::eDelay::FreeForward)
        .Value("FreeReverse", UIAnimationGroup::eDelay::FreeReverse)
        .Value("Free", UIAnimationGroup::eDelay::Free);
    // A take is a plain value with no parent. No target is among its fields; the targets travel
    // separately, through the group's `tween_take_targets` property, next to `tween_takes`. Code
    // that fills a group from data has to supply both.
    types.Add<UITweenTake>("UITweenTake")
        .Field("forward_delay", &UITweenTake::forward_delay)
        .Field("reverse_delay", &UITweenTake::reverse_delay)
        .Field("is_include_child", &UITweenTake::is_include_child)
        .Field("play_target_type", &UITweenTake::play_target_type);
    // The cast on `PlayAbsolute` picks the overload that takes a `bool`, which could not be chosen
    // from the name alone. The takes and their targets are properties, so setting either runs the
    // group's own code, while the plain fields are written directly.
    types.Add<UIAnimationGroup, Engine::Component>("UIAnimationGroup")
        .Field("trigger", &UIAnimationGroup::trigger)
        .Field("forwardGroup", &UIAnimationGroup::forwardGroup)
        .Field("reverseGroup", &UIAnimationGroup::reverseGroup)
        .Field("resetOnPlay", &UIAnimationGroup::resetOnPlay)
        .Field("ifDisabledOnPlay", &UIAnimationGroup::ifDisabledOnPlay)
        .Field("disableWhenFinished", &UIAnimationGroup::disableWhenFinished)
        .Property("tween_takes", &UIAnimationGroup::StoredTakes, &UIAnimationGroup::SetStoredTakes)
        .Property("tween_take_targets", &UIAnimationGroup::TakeTargets, &UIAnimationGroup::SetTakeTargets)
        .Field("fix_forward_delay", &UIAnimationGroup::fix_forward_delay)
        .Field("fix_reverse_delay", &UIAnimationGroup::fix_reverse_delay)
        .Field("delay_type", &UIAnimationGroup::delay_type)
        .Method("PlayForward", &UIAnimationGroup::PlayForward)
        .Method("PlayReverse", &UIAnimationGroup::PlayReverse)
        .Method("PlayAbsolute", static_cast<void (UIAnimationGroup::*)(bool)>(&UIAnimationGroup::PlayAbsolute))
        .Method("ToggleAbsolute", &UIAnimationGroup::ToggleAbsolute)
        .Method("Pause", &UIAnimationGroup::Pause)
        .Method("Stop", &UIAnimationGroup::Stop)
        .Method("Init", &UIAnimationGroup::Init)
        // Read by scripts as an event object; a template or a copy carries nothing in it.
        .Property("on_finish", &GroupFinishEventOf, &KeepGroupFinishEvent);
}

// The button and two further components. The strings are what scripts look members up by, and here
// they are spelled exactly as the C++ members are, so a changed spelling would have to be made in
// the scripts that use it too.
void RegisterButton(Engine::TypeRegistry& types)
{
    // Options go through getter and setter pairs. The listener functions use
    // `ScriptAddButtonListener` with the argument types written out; the press event alone passes
    // its event data by pointer and adds a `bool`, so its listeners receive three arguments where
    // the others receive two.
    types.Add<NFButton, Engine::Button>("NFButton")
        .Property("mScaleTo", &NFButton::ScaleTo, &NFButton::SetScaleTo)
        .Property("mScaleFrom", &NFButton::ScaleFrom, &NFButton::SetScaleFrom)
        .Property("mEffectDuration", &NFButton::EffectDuration, &NFButton::SetEffectDuration)
        .Property("mUseClickSound", &NFButton::UseClickSound, &NFButton::SetUseClickSound)
        .Property("mClickSoundAssetID", &NFButton::ClickSoundAssetID, &NFButton::SetClickSoundAssetID)
        .Property("mIsEffectOnlyOnce", &NFButton::IsEffectOnlyOnce, &NFButton::SetIsEffectOnlyOnce)
        .Property("mIsIgnoreTimeScale", &NFButton::IsIgnoreTimeScale, &NFButton::SetIsIgnoreTimeScale)
        .Property("mIsCanclePressWhenPointerExit", &NFButton::IsCanclePressWhenPointerExit,
                  &NFButton::SetIsCanclePressWhenPointerExit)
        .Method("SetPressHoldTime", &NFButton::SetPressHoldTime)
        .StaticMethod("AddOnPress",
                      &ScriptAddButtonListener<&NFButton::AddOnPress, Engine::PointerEventData*, NFButton&, bool>)
        .StaticMethod("AddOnPointerEnter",
                      &ScriptAddButtonListener<&NFButton::AddOnPointerEnter, Engine::PointerEventData&, NFButton&>)
        .StaticMethod("AddOnPointerExit",
                      &ScriptAddButtonListener<&NFButton::AddOnPointerExit, Engine::PointerEventData&, NFButton&>)
        .StaticMethod("AddOnPointerDown",
                      &ScriptAddButtonListener<&NFButton::AddOnPointerDown, Engine::PointerEventData&, NFButton&>)
        .StaticMethod("AddOnPoinwerUp",
                      &ScriptAddButtonListener<&NFButton::AddOnPoinwerUp, Engine::PointerEventData&, NFButton&>);
    types.AddEnum<UIPauseTest::Direction>("UIPauseTest.Direction")
        .Value("Bottom", UIPauseTest::Direction::Bottom)
        .Value("Top", UIPauseTest::Direction::Top);
    types.Add<UIPauseTest, Engine::Component>("UIPauseTest")
        .Field("cam", &UIPauseTest::cam)
        .Field("ClipMask", &UIPauseTest::ClipMask)
        .Field("ImageA", &UIPauseTest::ImageA)
        .Field("ImageB", &UIPauseTest::ImageB)
        .Field("ImageC", &UIPauseTest::ImageC)
        .Field("ShadowLeft", &UIPauseTest::ShadowLeft)
        .Field("ShadowRight", &UIPauseTest::ShadowRight)
        .Field("dragDiretion", &UIPauseTest::dragDiretion);
    types.Add<PanelScaleAdpater, Engine::Component>("PanelScaleAdpater")
        .Field("cam", &PanelScaleAdpater::cam)
        .Field("srcFov", &PanelScaleAdpater::srcFov)
        .Field("workSrceen", &PanelScaleAdpater::workSrceen)
        .Field("Z", &PanelScaleAdpater::Z);
}

// The framework tweeners as scripts reach them: the facade through its singleton accessor, and the value tweener's
// chainable setters on the tweener (`tweener:SetOverCallBack(f):Open()`). Script functions become the call-backs.

struct TweenManagerScript {};

using Hearth::EN_TransformTweenerType;
using Hearth::EN_TweenerPlayMode;
using Hearth::TweenManager;
using TransformTweenerHandle = Engine::Handle<Hearth::TransformTweener>;
using ValueTweenerHandle = Engine::Handle<Hearth::ValueTweener>;

// Fixes the argument list of finish call-backs, none, in one place for the facade and the value
// tweener. `call` is the script-side name of the function that was given the call-back.
std::function<void()> FinishCallback(const Engine::Value& callback, std::string_view call)
{
    return ScriptCallbacks::ToCallback<>(callback, call);
}

// The counterpart for value changes: the script function receives the new value as its one `float`
// argument.
Hearth::ValueTweener::EventValueChange ValueCallback(const Engine::Value& callback, std::string_view call)
{
    return ScriptCallbacks::ToCallback<float>(callback, call);
}

// The facade overloads `ChangeTransform`, so this and the next function have names of their own
// and can be registered without casts. The arguments keep the order of the C++ call; only the
// call-back changes type. The result can be an empty handle, for instance for a duration of 0, so
// scripts should check it before using the tweener.
TransformTweenerHandle ScriptChangeTransformFull(EN_TransformTweenerType type, EN_TweenerPlayMode mode,
                                                 Engine::Handle<Engine::Node> transform, glm::vec3 target,
                                                 float duration, const Engine::Value& callback, std::int32_t limit,
                                                 float startDelay, float stayTime, bool ignoreTimeScale,
                                                 bool clearSameType, bool restoreStart, glm::vec3 change)
{
    return TweenManager::Instance().ChangeTransform(
        type, mode, transform, target, duration, FinishCallback(callback, "TweenManager.ChangeTransform"), limit,
        startDelay, stayTime, ignoreTimeScale, clearSameType, restoreStart, change);
}

// The short form takes seven arguments where the full one takes thirteen, and its second argument
// is the transform instead of the play mode. The call-back also comes last here, not in the
// middle.
TransformTweenerHandle ScriptChangeTransform(EN_TransformTweenerType type, Engine::Handle<Engine::Node> transform,
                                             glm::vec3 target, float duration, float startDelay, float stayTime,
                                             const Engine::Value& callback)
{
    return TweenManager::Instance().ChangeTransform(type, transform, target, duration, startDelay, stayTime,
                                                    FinishCallback(callback, "TweenManager.ChangeTransform"));
}

void ScriptResetTransTweener(bool clear, bool restoreStart, EN_TransformTweenerType type,
                             Engine::Handle<Engine::Node> transform)
{
    TweenManager::Instance().ResetTransTweener(clear, restoreStart, type, transform);
}

void ScriptChangeRectTransformPos(Engine::Handle<Engine::RectTransform> rect, glm::vec2 start, glm::vec2 end,
                                  float time, float startDelay, const Engine::Value& callback)
{
    TweenManager::Instance().ChangeRectTransformPos(rect, start, end, time, startDelay,
                                                    FinishCallback(callback, "TweenManager.ChangeRectTransformPos"));
}

// The tweener comes back unopened, so nothing moves until the script calls `Open` on it; in
// between it can still set a play mode, a limit or a finish call-back. `ScriptClipScale` is used
// in the same way.
ValueTweenerHandle ScriptChangeScale(Engine::Handle<Engine::Node> transform, glm::vec3 startScale, glm::vec3 endScale,
                                     float duration, float startDelay, float stayTime)
{
    return TweenManager::Instance().ChangeScale(transform, startScale, endScale, duration, startDelay, stayTime);
}

ValueTweenerHandle ScriptClipScale(Engine::Handle<Engine::Node> transform, float duration, float startDelay,
                                   float stayTime)
{
    return TweenManager::Instance().ClipScale(transform, duration, startDelay, stayTime);
}

// The three ways to create a value tweener share one script name and differ in their number of
// arguments: five here, six with a speed and an acceleration, three for the plain run from 0 to 1.
// The third argument is the end value here but the speed in the six-argument form, so leaving one
// out changes the meaning of the rest.
ValueTweenerHandle ScriptCreateValueTweenerBetween(Engine::Handle<Engine::Node> transform, float start, float end,
                                                   float duration, const Engine::Value& onChange)
{
    return TweenManager::Instance().CreateValueTweener(transform, start, end, duration,
                                                       ValueCallback(onChange, "TweenManager.CreateValueTweener"));
}

ValueTweenerHandle ScriptCreateValueTweenerBySpeed(Engine::Handle<Engine::Node> transform, float start, float speed,
                                                   float acceleration, float duration, const Engine::Value& onChange)
{
    return TweenManager::Instance().CreateValueTweener(transform, start, speed, acceleration, duration,
                                                       ValueCallback(onChange, "TweenManager.CreateValueTweener"));
}

ValueTweenerHandle ScriptCreateValueTweener(Engine::Handle<Engine::Node> transform, float duration,
                                            const Engine::Value& onChange)
{
    return TweenManager::Instance().CreateValueTweener(transform, duration,
                                                       ValueCallback(onChange, "TweenManager.CreateValueTweener"));
}

// The facade has a second overload that takes a component and looks up its owner. Declaring the
// parameter as a node handle settles on the node version, so scripts pass the node.
void ScriptKillValueTweener(Engine::Handle<Engine::Node> transform)
{
    TweenManager::Instance().KillValueTweener(transform);
}

/// A chainable setter of the value tweener, for scripts: the tweener comes back (none stays none).
template <auto Setter, typename Arg>
ValueTweenerHandle ScriptSetOption(ValueTweenerHandle tweener, Arg value)
{
    // The creating functions return an empty handle when there is nothing to animate, and this
    // check lets such a handle pass through a chain of setters without being followed.
    if (tweener) {
        ((*tweener).*Setter)(value);
    }
    // The C++ setter returns a reference to the tweener, which is dropped; scripts work with
    // handles, so the handle they passed in is what continues the chain.
    return tweener;
}

// Kept apart from `ScriptSetOption` because that template passes its argument on unchanged, while
// a script function has to be converted first. The conversion sits inside the check, so for an
// empty handle the call-back is not even looked at.
ValueTweenerHandle ScriptSetOverCallBack(ValueTweenerHandle tweener, const Engine::Value& callback)
{
    if (tweener) {
        tweener->SetOverCallBack(FinishCallback(callback, "ValueTweener.SetOverCallBack"));
    }
    return tweener;
}

// Unlike the setters above it returns nothing, as `ValueTweener::SetProperty` does, so it ends a
// chain: a script calls it as a statement of its own and then calls `Open` on the tweener it kept.
void ScriptSetValueProperty(ValueTweenerHandle tweener, float start, float speed, float acceleration, float duration,
                            const Engine::Value& onChange)
{
    if (tweener) {
        tweener->SetProperty(start, speed, acceleration, duration, ValueCallback(onChange, "ValueTweener.SetProperty"));
    }
}

// Registers the two enums, then `BaseTweener` before the two classes that name it as their parent,
// and the facade last, since its functions take and return the types above it.
void RegisterFrameworkTweeners(Engine::TypeRegistry& types)
{
    types.AddEnum<Hearth::EN_TweenerPlayMode>("Hearth.EN_TweenerPlayMode")
        .Value("Once", Hearth::EN_TweenerPlayMode::Once)
        .Value("Loop", Hearth::EN_TweenerPlayMode::Loop)
        .Value("PingPong", Hearth::EN_TweenerPlayMode::PingPong)
        .Value("LimitNumberLoop", Hearth::EN_TweenerPlayMode::LimitNumberLoop)
        .Value("LimitNumberPingPong", Hearth::EN_TweenerPlayMode::LimitNumberPingPong);
    types.AddEnum<Hearth::EN_TransformTweenerType>("Hearth.EN_TransformTweenerType")
        .Value("None", Hearth::EN_TransformTweenerType::None)
        .Value("LocalPosition", Hearth::EN_TransformTweenerType::LocalPosition)
        .Value("Position", Hearth::EN_TransformTweenerType::Position)
        .Value("LocalRotation", Hearth::EN_TransformTweenerType::LocalRotation)
        .Value("Rotation", Hearth::EN_TransformTweenerType::Rotation)
        .Value("Scale", Hearth::EN_TransformTweenerType::Scale);
    // Only the direction and the playing flag are exposed from the base. Play mode, times and
    // limit reach a value tweener through its setters, and a transform tween through the arguments
    // of `ChangeTransform`.
    types.Add<Hearth::BaseTweener, Engine::Component>("Hearth.BaseTweener")
        .Field("is_plus", &Hearth::BaseTweener::is_plus)
        .Field("is_playing", &Hearth::BaseTweener::is_playing);
    types.Add<Hearth::TransformTweener, Hearth::BaseTweener>("Hearth.TransformTweener")
        .Method("Destroy", &Hearth::TransformTweener::Destroy);
    // Functions that take an option are static adapters so that they can return the handle; `Open`
    // and `Kill` need no conversion and are bound as members. `Open` plays with the options stored
    // on the tweener, so a script sets them first, as in `tweener:SetLimitNumber(3):Open()`.
    types.Add<Hearth::ValueTweener, Hearth::BaseTweener>("Hearth.ValueTweener")
        .StaticMethod("SetOverCallBack", &ScriptSetOverCallBack)
        .StaticMethod("SetTweenerPlayMode",
                      &ScriptSetOption<&Hearth::ValueTweener::SetTweenerPlayMode, EN_TweenerPlayMode>)
        .StaticMethod("SetStartDelayTime", &ScriptSetOption<&Hearth::ValueTweener::SetStartDelayTime, float>)
        .StaticMethod("SetLimitNumber", &ScriptSetOption<&Hearth::ValueTweener::SetLimitNumber, std::int32_t>)
        .StaticMethod("SetOverDelayTime", &ScriptSetOption<&Hearth::ValueTweener::SetOverDelayTime, float>)
        .StaticMethod("SetIgnoreTimeScale", &ScriptSetOption<&Hearth::ValueTweener::SetIgnoreTimeScale, bool>)
        .StaticMethod("SetProperty", &ScriptSetValueProperty)
        .Method("Open", &Hearth::ValueTweener::Open)
        .Method("Kill", &Hearth::ValueTweener::Kill);
    // The empty struct only gives the registry a type to attach the name to; the adapters below
    // take no manager object and fetch `TweenManager::Instance()` themselves. Names registered
    // more than once are overloads that differ in argument count, seven or thirteen for
    // `ChangeTransform` and three, five or six for `CreateValueTweener`. A further overload should
    // keep its count distinct.
    types.Add<TweenManagerScript>("Hearth.TweenManager")
        .SingletonAccessor("Instance")
        .StaticMethod("ChangeTransform", &ScriptChangeTransformFull)
        .StaticMethod("ChangeTransform", &ScriptChangeTransform)
        .StaticMethod("ResetTransTweener", &ScriptResetTransTweener)
        .StaticMethod("ChangeRectTransformPos", &ScriptChangeRectTransformPos)
        .StaticMethod("ChangeScale", &ScriptChangeScale)
        .StaticMethod("ClipScale", &ScriptClipScale)
        .StaticMethod("CreateValueTweener", &ScriptCreateValueTweenerBetween)
        .StaticMethod("CreateValueTweener", &ScriptCreateValueTweenerBySpeed)
        .StaticMethod("CreateValueTweener", &ScriptCreateValueTweener)
        .StaticMethod("KillValueTweener", &ScriptKillValueTweener);
}

} // namespace

// Keep enums and `Tweener` ahead of the components: `Tweener` has fields of the enum types, and
// the tweens in `RegisterComponents` name it as their parent. A new tween type belongs in
// `RegisterComponents`, and a new group of registrations needs its call here, as the functions
// above are local to this source and nothing else can run them.
void RegisterUiTweenTypes(Engine::TypeRegistry& types)
{
    RegisterEnums(types);
    RegisterTweener(types);
    RegisterComponents(types);
    RegisterGroups(types);
    RegisterButton(types);
    RegisterFrameworkTweeners(types);
    RegisterScriptListeners(types);
}
