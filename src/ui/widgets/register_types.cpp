/*
 * Tells the type registry about the widget components: the name of each type, the engine type it
 * builds on, the fields to expose and the methods that can be called by name. Everything runs from
 * RegisterWidgetTypes, which hands one registry to a set of file-local helpers, grouped by the
 * kind of widget. The strings are independent of the C++ identifiers, so renaming a member leaves
 * its registered name as it was, and a changed string is a changed name for whatever looks it up.
 * State that a component works out at run time is left off its field list, as with the last screen
 * size in UIScale.
 */
#include "ui/widgets/register_types.h"

#include "assets/hotfix/script_callbacks.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "ui/widgets/adaptive_scroll.h"
#include "ui/widgets/gradient_outline.h"
#include "ui/widgets/language_components.h"
#include "ui/widgets/material_animations.h"
#include "ui/widgets/nf_tween_position.h"
#include "ui/widgets/rect_soft_mask.h"
#include "ui/widgets/screen_components.h"
#include "ui/widgets/scroll_components.h"
#include "ui/widgets/slanted_layout_group.h"
#include "ui/widgets/ui_follow_ui_target.h"
#include "ui/widgets/ui_gradient.h"
#include "ui/widgets/ui_image_animation.h"
#include "ui/widgets/ui_image_extens.h"

namespace {

// Called by scripts on the object (`check:AddListenerOnDraging(f)`); the same function is listed once.
void ScriptAddListenerOnDraging(Engine::Handle<NFDragCheck> check, const Engine::Value& listener)
{
    // ToListener turns the script value into the C++ handler type that NFDragCheck stores. The
    // component removes an equal handler before adding, so one entry per function depends on two
    // conversions of the same script function comparing equal. A conversion that gives an empty
    // handler adds nothing, because the component returns early on it.
    check->AddListenerOnDraging(
        ScriptCallbacks::ToListener<Engine::PointerEventData&>(listener, "NFDragCheck.AddListenerOnDraging"));
}

void ScriptAddListenerOnDragEnd(Engine::Handle<NFDragCheck> check, const Engine::Value& listener)
{
    check->AddLIstenerOnDragEnd(
        ScriptCallbacks::ToListener<Engine::PointerEventData&>(listener, "NFDragCheck.AddLIstenerOnDragEnd"));
}

// Holds the enums of the two gradient effects. Those of the scroll and layout widgets are
// registered next to the components they belong to. Each value is tied to a string, so a new
// enumerator needs its own Value line here before it can be found by name.
void RegisterEnums(Engine::TypeRegistry& types)
{
    // This enum sits directly in the UI namespace, outside both effects, and each of them
    // registers a field called color_mode.
    types.AddEnum<UI::GradientColorMode>("UI.GradientColorMode")
        .Value("Override", UI::GradientColorMode::Override)
        .Value("Additive", UI::GradientColorMode::Additive)
        .Value("Multiply", UI::GradientColorMode::Multiply);
    // Nested C++ types are written with dots in place of the double colons, keeping the owning
    // class in the name.
    types.AddEnum<UI::UIGradient::EOrigin>("UI.UIGradient.EOrigin")
        .Value("Bottom", UI::UIGradient::EOrigin::Bottom)
        .Value("Top", UI::UIGradient::EOrigin::Top)
        .Value("Left", UI::UIGradient::EOrigin::Left)
        .Value("Right", UI::UIGradient::EOrigin::Right);
    types.AddEnum<UI::UIGradient::EDirection>("UI.UIGradient.EDirection")
        .Value("Vertical", UI::UIGradient::EDirection::Vertical)
        .Value("Horizontal", UI::UIGradient::EDirection::Horizontal);
    // A separate C++ type from UIGradient's EDirection although the value names match. The owner
    // in the registered name keeps the two apart.
    types.AddEnum<UI::GradientOutline::EDirection>("UI.GradientOutline.EDirection")
        .Value("Vertical", UI::GradientOutline::EDirection::Vertical)
        .Value("Horizontal", UI::GradientOutline::EDirection::Horizontal);
}

void RegisterEffects(Engine::TypeRegistry& types)
{
    // The curve stays at its identity default: curves are not stored in templates.
    types.Add<UI::UIGradient, Engine::MeshModifier>("UI.UIGradient")
        .Field("color_mode", &UI::UIGradient::color_mode)
        .Field("start_color", &UI::UIGradient::start_color)
        .Field("end_color", &UI::UIGradient::end_color)
        .Field("origin", &UI::UIGradient::origin)
        .Field("direction", &UI::UIGradient::direction)
        .Field("use_graphic_alpha", &UI::UIGradient::use_graphic_alpha)
        .Field("graphi_type", &UI::UIGradient::graphi_type)
        .Field("gradientSize", &UI::UIGradient::gradientSize)
        .Field("_size", &UI::UIGradient::_size);
    // Field names follow each class's own spelling, so the alpha switch is useGraphicAlpha here
    // but use_graphic_alpha on UIGradient. Making them uniform would change a registered name.
    types.Add<UI::GradientOutline, Engine::Outline>("UI.GradientOutline")
        .Field("end_color", &UI::GradientOutline::end_color)
        .Field("color_mode", &UI::GradientOutline::color_mode)
        .Field("direction", &UI::GradientOutline::direction)
        .Field("useGraphicAlpha", &UI::GradientOutline::useGraphicAlpha);
}

// The second template argument gives the engine type that a widget extends, here Image or Mask.
// Only what the widget adds is listed, which is why an entry can be a name with no fields.
void RegisterImages(Engine::TypeRegistry& types)
{
    types.Add<UIImageExtens, Engine::Image>("UIImageExtens")
        .Field("_isGray", &UIImageExtens::_isGray)
        .Field("_isPureColor", &UIImageExtens::_isPureColor);
    types.Add<MaskExten, Engine::Mask>("MaskExten").Field("cutOff", &MaskExten::cutOff);
    types.Add<ChildImage, Engine::Image>("ChildImage");
}

void RegisterMasks(Engine::TypeRegistry& types)
{
    types.Add<UI::RectSoftMask2D, Engine::RectMask>("UI.RectSoftMask2D")
        .Field("m_Softness", &UI::RectSoftMask2D::m_Softness);
    // Registered straight on RectMask and not on RectSoftMask2D, so m_Softness has to be listed
    // again with this class's own member pointer. The odd spelling of the two multiplier fields is
    // part of their registered names.
    types.Add<UI::RectSoftMask2D4Edge, Engine::RectMask>("UI.RectSoftMask2D4Edge")
        .Field("m_Softness", &UI::RectSoftMask2D4Edge::m_Softness)
        .Field("mOverrdieMultiplier", &UI::RectSoftMask2D4Edge::mOverrdieMultiplier)
        .Field("mOverrdieMultiplierValue", &UI::RectSoftMask2D4Edge::mOverrdieMultiplierValue);
}

// Covers scroll views, drag helpers and the components that react to size. AdaptiveScroll's enums
// come first, directly ahead of the component that owns them.
void RegisterScrolling(Engine::TypeRegistry& types)
{
    types.AddEnum<UI::AdaptiveScroll::EDirection>("UI.AdaptiveScroll.EDirection")
        .Value("Horizontal", UI::AdaptiveScroll::EDirection::Horizontal)
        .Value("Vertical", UI::AdaptiveScroll::EDirection::Vertical);
    types.AddEnum<UI::AdaptiveScroll::ENeedMask>("UI.AdaptiveScroll.ENeedMask")
        .Value("AutoByDirection", UI::AdaptiveScroll::ENeedMask::AutoByDirection)
        .Value("AutoByContent", UI::AdaptiveScroll::ENeedMask::AutoByContent)
        .Value("Always", UI::AdaptiveScroll::ENeedMask::Always)
        .Value("NotRequired", UI::AdaptiveScroll::ENeedMask::NotRequired);
    types.Add<UI::AdaptiveScroll, Engine::Component>("UI.AdaptiveScroll")
        .Field("m_ScrollSpeed", &UI::AdaptiveScroll::m_ScrollSpeed)
        .Field("m_ScrollAcceleratedSpeed", &UI::AdaptiveScroll::m_ScrollAcceleratedSpeed)
        .Field("m_WaitForBound", &UI::AdaptiveScroll::m_WaitForBound)
        .Field("m_Direction", &UI::AdaptiveScroll::m_Direction)
        .Field("m_NeedMask", &UI::AdaptiveScroll::m_NeedMask)
        .Field("m_Content", &UI::AdaptiveScroll::m_Content);
    // Has no field of its own to set: the layout group it drives is looked up from the content
    // each time the view is enabled.
    types.Add<NFScrollRect, Engine::ScrollRect>("NFScrollRect");
    // This class lives in Tool::UI, a different namespace from the UI one used by the neighbouring
    // widgets, so the prefix must stay in the name. Its drag flags are not exposed as fields.
    types.Add<Tool::UI::UIScrollRect, Engine::ScrollRect>("Tool.UI.UIScrollRect");
    // The field may be left empty: Start then takes the nearest RecyclingList found by searching
    // from the component's node up through its parents.
    types.Add<UIDragLoopScrollView, Engine::Component>("UIDragLoopScrollView")
        .Field("scrollView", &UIDragLoopScrollView::scrollView);
    // StaticMethod takes a free function whose first parameter is the component's handle, which
    // gives room to convert the script value before the member is called. Method, used elsewhere,
    // takes the member function itself.
    types.Add<NFDragCheck, Engine::Component>("NFDragCheck")
        .StaticMethod("AddListenerOnDraging", &ScriptAddListenerOnDraging)
        .StaticMethod("AddLIstenerOnDragEnd", &ScriptAddListenerOnDragEnd);
    // These values feed Resize. The two switches choose which axes follow the target, and an axis
    // that is switched off keeps its size. An mMaxHeight of 0 or less means no upper limit, while
    // mMiniWidth is the lower limit on both axes.
    types.Add<ContentSizeFilterEx, Engine::Component>("ContentSizeFilterEx")
        .Field("m_targetObject", &ContentSizeFilterEx::m_targetObject)
        .Field("m_isWidthControlByTarget", &ContentSizeFilterEx::m_isWidthControlByTarget)
        .Field("m_isHeightControlByTarget", &ContentSizeFilterEx::m_isHeightControlByTarget)
        .Field("m_heightOffset", &ContentSizeFilterEx::m_heightOffset)
        .Field("m_widthOffset", &ContentSizeFilterEx::m_widthOffset)
        .Field("mMiniWidth", &ContentSizeFilterEx::mMiniWidth)
        .Field("mMaxHeight", &ContentSizeFilterEx::mMaxHeight);
    // The callback is a C++ function object set from code, so only the type name is registered.
    types.Add<RectTransformSizeNotifier, Engine::Component>("RectTransformSizeNotifier");
}

void RegisterAnimations(Engine::TypeRegistry& types)
{
    // Play and ResetAndPlay are registered by member pointer, so changing the parameters of either
    // also changes the call offered under that name.
    types.Add<NFTweenPosition, Engine::Component>("NFTweenPosition")
        .Field("mFromValue", &NFTweenPosition::mFromValue)
        .Field("mDelayTime", &NFTweenPosition::mDelayTime)
        .Field("mToValue", &NFTweenPosition::mToValue)
        .Field("mDuration", &NFTweenPosition::mDuration)
        .Field("mSpeed", &NFTweenPosition::mSpeed)
        .Field("mIsIgnoreTimeScale", &NFTweenPosition::mIsIgnoreTimeScale)
        .Method("Play", &NFTweenPosition::Play)
        .Method("ResetAndPlay", &NFTweenPosition::ResetAndPlay);
    types.Add<PropertiesTween, Engine::Component>("PropertiesTween")
        .Field("propertiesName", &PropertiesTween::propertiesName)
        .Field("fromValue", &PropertiesTween::fromValue)
        .Field("toValue", &PropertiesTween::toValue)
        .Field("fadeTime", &PropertiesTween::fadeTime);
    // Similar in shape to PropertiesTween, but with different names: "to" and "time" here,
    // "toValue" and "fadeTime" there. The two sets cannot be swapped.
    types.Add<UIMatTweener, Engine::Component>("UIMatTweener")
        .Field("keyName", &UIMatTweener::keyName)
        .Field("fromValue", &UIMatTweener::fromValue)
        .Field("to", &UIMatTweener::to)
        .Field("time", &UIMatTweener::time);
    types.Add<UIMatProperties, Engine::Component>("UIMatProperties")
        .Field("key", &UIMatProperties::key)
        .Field("value", &UIMatProperties::value);
    types.Add<UVAnimation, Engine::Component>("UVAnimation")
        .Field("pauseTimer", &UVAnimation::pauseTimer)
        .Field("uvDefaultTiling", &UVAnimation::uvDefaultTiling)
        .Field("uvDefaultOffset", &UVAnimation::uvDefaultOffset)
        .Field("uvOffsetSpeed", &UVAnimation::uvOffsetSpeed)
        .Field("matDefaultColor", &UVAnimation::matDefaultColor);
    // The frames are sprites, which templates bind through their image assets, not as stored fields.
    types.Add<UIImageAnimation, Engine::Component>("UIImageAnimation")
        .Field("framerate", &UIImageAnimation::framerate)
        .Field("ignoreTimeScale", &UIImageAnimation::ignoreTimeScale)
        .Field("loop", &UIImageAnimation::loop)
        .Field("matchNativeSize", &UIImageAnimation::matchNativeSize)
        .Method("Play", &UIImageAnimation::Play)
        .Method("Pause", &UIImageAnimation::Pause)
        .Method("ResetToBeginning", &UIImageAnimation::ResetToBeginning);
}

// Gathers the components that serve a whole screen or a single element: following, scaling, music,
// effects, canvases and language. Several of them are implemented in screen_components.cpp, and
// they read their fields at set moments, so a value changed later may have no effect.
void RegisterScreenParts(Engine::TypeRegistry& types)
{
    types.Add<UIFollowUITarget, Engine::Component>("UIFollowUITarget")
        .Field("TargetGameObect", &UIFollowUITarget::TargetGameObect)
        .Field("Offset", &UIFollowUITarget::Offset)
        .Field("OffsetY", &UIFollowUITarget::OffsetY)
        .Field("isAlways", &UIFollowUITarget::isAlways)
        .Field("hideInactive", &UIFollowUITarget::hideInactive)
        .Field("JustOne", &UIFollowUITarget::JustOne)
        .Field("IsAlwaysLeft", &UIFollowUITarget::IsAlwaysLeft)
        .Field("IsAlwaysUp", &UIFollowUITarget::IsAlwaysUp)
        .Method("OnMove", &UIFollowUITarget::OnMove);
    types.Add<SafeAreaAdjusterOffset, Engine::Component>("SafeAreaAdjusterOffset")
        .Field("mOffsetX", &SafeAreaAdjusterOffset::mOffsetX)
        .Method("ApplyAdjuster", &SafeAreaAdjusterOffset::ApplyAdjuster)
        .Method("ResetAdjuster", &SafeAreaAdjusterOffset::ResetAdjuster);
    // All three fields are copied into the sound request in Start. Changing them afterwards does
    // not alter music that is already playing.
    types.Add<UIPlayBGM, Engine::Component>("UIPlayBGM")
        .Field("AssetID", &UIPlayBGM::AssetID)
        .Field("FadeTime", &UIPlayBGM::FadeTime)
        .Field("LoopIntervalTime", &UIPlayBGM::LoopIntervalTime);
    types.Add<UIPointEventTrigger, Engine::Component>("UIPointEventTrigger");
    // Only the design resolution is registered. The screen size kept beside it is a record of the
    // last one applied; filled in beforehand with the real size, it would make DoScale return
    // without scaling.
    types.Add<UIScale, Engine::Component>("UIScale")
        .Field("define_resolution", &UIScale::define_resolution)
        .Method("DoScale", &UIScale::DoScale);
    types.Add<UICanvasColor, Engine::Component>("UICanvasColor").Field("mColor", &UICanvasColor::mColor);
    // Read once in Start, when the material is made, so the value has to be in place before then.
    types.Add<UIChangeRenderQueue, Engine::Component>("UIChangeRenderQueue")
        .Field("renderQueue", &UIChangeRenderQueue::renderQueue);
    // The created node and the isInit flag are left out because Bind sets them. A stored isInit of
    // true would keep the effect from ever being created.
    types.Add<UIEffectBind, Engine::Component>("UIEffectBind")
        .Field("assetId", &UIEffectBind::assetId)
        .Field("animationSpeed", &UIEffectBind::animationSpeed)
        .Field("isAutoLoad", &UIEffectBind::isAutoLoad)
        .Method("PlayEffect", &UIEffectBind::PlayEffect);
    types.Add<ChildCanvas, Engine::Component>("ChildCanvas");
    types.Add<UITextKey, Engine::Component>("UITextKey").Field("key", &UITextKey::key);
    types.Add<UITextLanguageTool, Engine::Component>("UITextLanguageTool").Field("key", &UITextLanguageTool::key);
    types.Add<UIFontLanguageTool, Engine::Component>("UIFontLanguageTool");
    types.Add<UIImageFontLanguageTool, Engine::Component>("UIImageFontLanguageTool");
    types.Add<UIImageLanguageTool, Engine::Component>("UIImageLanguageTool");
}

void RegisterLayouts(Engine::TypeRegistry& types)
{
    // The enums are nested in SlantedLayoutGroup in C++ but registered under NFGridLayoutGroup.
    // The strings therefore do not follow the C++ owner, and deriving them from the class would
    // change the names.
    types.AddEnum<SlantedLayoutGroup::Corner>("NFGridLayoutGroup.Corner")
        .Value("UpperLeft", SlantedLayoutGroup::Corner::UpperLeft)
        .Value("UpperRight", SlantedLayoutGroup::Corner::UpperRight)
        .Value("LowerLeft", SlantedLayoutGroup::Corner::LowerLeft)
        .Value("LowerRight", SlantedLayoutGroup::Corner::LowerRight);
    types.AddEnum<SlantedLayoutGroup::Axis>("NFGridLayoutGroup.Axis")
        .Value("Horizontal", SlantedLayoutGroup::Axis::Horizontal)
        .Value("Vertical", SlantedLayoutGroup::Axis::Vertical);
    types.AddEnum<SlantedLayoutGroup::Constraint>("NFGridLayoutGroup.Constraint")
        .Value("Flexible", SlantedLayoutGroup::Constraint::Flexible)
        .Value("FixedColumnCount", SlantedLayoutGroup::Constraint::FixedColumnCount)
        .Value("FixedRowCount", SlantedLayoutGroup::Constraint::FixedRowCount);
    // Carries the fields shared by the two layouts registered below, which name this type as their
    // base and do not list these fields again.
    types.Add<SlantedLayoutGroup, Engine::LayoutGroup>("SlantedLayoutGroup")
        .Field("m_slantRatio", &SlantedLayoutGroup::m_slantRatio)
        .Field("m_originPosY", &SlantedLayoutGroup::m_originPosY)
        .Field("m_selectOffsetX", &SlantedLayoutGroup::m_selectOffsetX)
        .Field("m_StartCorner", &SlantedLayoutGroup::m_StartCorner)
        .Field("m_Spacing", &SlantedLayoutGroup::m_Spacing);
    types.Add<NFGridLayoutGroup, SlantedLayoutGroup>("NFGridLayoutGroup")
        .Field("m_selectOffsetEffectDuration", &NFGridLayoutGroup::m_selectOffsetEffectDuration)
        .Field("m_StartAxis", &NFGridLayoutGroup::m_StartAxis)
        .Field("m_CellSize", &NFGridLayoutGroup::m_CellSize)
        .Field("m_Constraint", &NFGridLayoutGroup::m_Constraint)
        .Field("m_ConstraintCount", &NFGridLayoutGroup::m_ConstraintCount);
    // The duration is mSelectOffsetEffectDuration here and m_selectOffsetEffectDuration on the
    // grid. They are separate members with separate names.
    types.Add<NFVerticleLayoutGroup, SlantedLayoutGroup>("NFVerticleLayoutGroup")
        .Field("mSelectOffsetEffectDuration", &NFVerticleLayoutGroup::mSelectOffsetEffectDuration);
}

} // namespace

// The one function here visible to other files, since the helpers sit in an unnamed namespace. A
// new helper has no effect until it is called from this list.
void RegisterWidgetTypes(Engine::TypeRegistry& types)
{
    // The gradient enums are registered before RegisterEffects adds the components that go with
    // them.
    RegisterEnums(types);
    RegisterEffects(types);
    RegisterImages(types);
    RegisterMasks(types);
    RegisterLayouts(types);
    RegisterScrolling(types);
    RegisterAnimations(types);
    RegisterScreenParts(types);
}
