/*
 * Fills a TypeRegistry with the canvas types: the string name of each, its base type, and the
 * members that can be reached by name. RegisterCanvasTypes is the one entry point and runs four
 * helpers, for enumerations, graphics, layout and controls. Within a helper a base type is added
 * before the types derived from it, and a derived type lists just the members it adds. Field binds
 * a name straight to a data member, while Property binds it to a getter and a setter, so a write
 * by that name goes through the setter. The code keeps no state of its own; the results are all in
 * the registry passed in.
 */
#include "engine/canvas/register_canvas_types.h"

#include "engine/base/type_registry.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/canvas_expand.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/joystick.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

// Pairs each enumerator with a string. The string is written out separately from the enumerator,
// so renaming one in C++ leaves the registered name as it was, and a new enumerator has no name
// until a Value line is added for it. InputContent is added in RegisterControls instead, next to
// InputField.
void RegisterEnums(TypeRegistry& types)
{
    types.AddEnum<CanvasRenderMode>("CanvasRenderMode")
        .Value("ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera);
    types.AddEnum<ScaleMode>("ScaleMode")
        .Value("ConstantPixelSize", ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize);
    types.AddEnum<TextAnchor>("TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    types.AddEnum<ImageType>("ImageType")
        .Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled);
    types.AddEnum<FillMethod>("FillMethod")
        .Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial360", FillMethod::Radial360);
    types.AddEnum<GridCorner>("GridCorner")
        .Value("UpperLeft", GridCorner::UpperLeft)
        .Value("UpperRight", GridCorner::UpperRight)
        .Value("LowerLeft", GridCorner::LowerLeft)
        .Value("LowerRight", GridCorner::LowerRight);
    types.AddEnum<GridAxis>("GridAxis").Value("Horizontal", GridAxis::Horizontal).Value("Vertical", GridAxis::Vertical);
    types.AddEnum<GridConstraint>("GridConstraint")
        .Value("Flexible", GridConstraint::Flexible)
        .Value("FixedColumnCount", GridConstraint::FixedColumnCount)
        .Value("FixedRowCount", GridConstraint::FixedRowCount);
    // These choose how ScrollRect treats the edges of its content: Unrestricted applies no
    // correction, Elastic lets a drag pull past the edge and then springs back, and Clamped stops
    // at the edge.
    types.AddEnum<MovementType>("MovementType")
        .Value("Unrestricted", MovementType::Unrestricted)
        .Value("Elastic", MovementType::Elastic)
        .Value("Clamped", MovementType::Clamped);
    types.AddEnum<SliderDirection>("SliderDirection")
        .Value("LeftToRight", SliderDirection::LeftToRight)
        .Value("RightToLeft", SliderDirection::RightToLeft)
        .Value("BottomToTop", SliderDirection::BottomToTop)
        .Value("TopToBottom", SliderDirection::TopToBottom);
}

// Graphic comes before RaycastTarget, Image, RawImage and Text, and MeshModifier before Outline,
// because the second template argument of Add names the base. A new graphic belongs after the
// Graphic entry.
void RegisterGraphics(TypeRegistry& types)
{
    // The two sorting members go through accessors, while `renderMode` and `worldCamera` are bound
    // directly, so setting those two by name runs no Canvas method.
    types.Add<Canvas, Component>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
        .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder);
    // Added with no members, so the entry gives just the name and the base; the same holds for
    // CanvasExpand, RaycastTarget, MeshModifier and RectMask.
    types.Add<CanvasRenderer, Renderer>("CanvasRenderer");
    types.Add<CanvasScaler, Component>("CanvasScaler")
        .Field("scaleMode", &CanvasScaler::scaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    types.Add<CanvasExpand, Component>("CanvasExpand");
    types.Add<CanvasGroup, Component>("CanvasGroup")
        .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // `color` and `raycastTarget` are described once here; the graphics below name Graphic as
    // their base and do not list them again.
    types.Add<Graphic, Component>("Graphic")
        .Property("color", &Graphic::Color, &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::raycastTarget);
    types.Add<RaycastTarget, Graphic>("RaycastTarget");
    // The registered name and the accessor often differ: "sprite" reads SpriteImage, "imageType"
    // reads Type and "fillMethod" reads Method. The last three entries are plain fields, so
    // writing them by name runs no setter, unlike the five before them.
    types.Add<Image, Graphic>("Image")
        .Property("sprite", &Image::SpriteImage, &Image::SetSprite)
        .Property("imageType", &Image::Type, &Image::SetType)
        .Property("fillMethod", &Image::Method, &Image::SetFillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect);
    types.Add<RawImage, Graphic>("RawImage").Property("texture", &RawImage::Texture, &RawImage::SetTexture);
    // All seven members are properties, so a change made by name takes the same path as one made
    // in code through the setters. The name "text" stands for Content and SetContent.
    types.Add<Text, Graphic>("Text")
        .Property("text", &Text::Content, &Text::SetContent)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
        .Property("richText", &Text::RichText, &Text::SetRichText)
        .Property("alignment", &Text::Alignment, &Text::SetAlignment)
        .Property("wrap", &Text::Wrap, &Text::SetWrap)
        .Property("truncate", &Text::Truncate, &Text::SetTruncate);
    types.Add<MeshModifier, Component>("MeshModifier");
    types.Add<Outline, MeshModifier>("Outline")
        .Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance);
    types.Add<RectMask, Component>("RectMask");
    types.Add<Mask, Component>("Mask").Property("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic);
}

void RegisterLayout(TypeRegistry& types)
{
    // All eight members are plain data, so a write by name changes the value and does nothing
    // more.
    types.Add<LayoutElement, Component>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
    // `childAlignment` sits on the common base, so the row, column and grid groups below do not
    // list it.
    types.Add<LayoutGroup, Component>("LayoutGroup").Field("childAlignment", &LayoutGroup::childAlignment);
    // Holds the six members that the horizontal and vertical groups share. Those two are added
    // after it with no members of their own, so a setting meant for both belongs here.
    types.Add<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    types.Add<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    types.Add<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    // Derives from LayoutGroup directly, so its `spacing` is a separate member from the one of the
    // same name in HorizontalOrVerticalLayoutGroup, and changing one entry does not affect the
    // other.
    types.Add<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// PointerEventData is added without a base because it is a plain class, not a component. Its two
// raycast results are left out of the list, so a listener that gets the map sees the nodes
// involved but not `pointerCurrentRaycast` or `pointerPressRaycast`. A member added to the class
// reaches scripts only once it has a Field line here.
void RegisterControls(TypeRegistry& types)
{
    // Handed to script listeners as a map of these fields.
    types.Add<PointerEventData>("PointerEventData")
        .Field("pointerId", &PointerEventData::pointerId)
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("scrollDelta", &PointerEventData::scrollDelta)
        .Field("dragging", &PointerEventData::dragging)
        .Field("eligibleForClick", &PointerEventData::eligibleForClick)
        .Field("useDragThreshold", &PointerEventData::useDragThreshold)
        .Field("pointerEnter", &PointerEventData::pointerEnter)
        .Field("pointerPress", &PointerEventData::pointerPress)
        .Field("rawPointerPress", &PointerEventData::rawPointerPress)
        .Field("pointerClick", &PointerEventData::pointerClick)
        .Field("pointerDrag", &PointerEventData::pointerDrag)
        .Field("hovered", &PointerEventData::hovered);
    types.Add<EventSystem, Component>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    types.Add<GraphicRaycaster, Component>("GraphicRaycaster");
    // The base of Button, Toggle, Slider, InputField and Dropdown, so it has to stay above them.
    // `interactable` goes through its setter, unlike the member of the same name in CanvasGroup,
    // which is bound directly.
    types.Add<Selectable, Component>("Selectable")
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
    types.Add<Button, Selectable>("Button");
    types.Add<Toggle, Selectable>("Toggle").Field("graphic", &Toggle::graphic);
    types.Add<ToggleGroup, Component>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    types.Add<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers);
    // Lists the settings but none of the running state: the velocity, the drag flag and the drag's
    // start points are not reachable by name. `elasticity` is the smoothing time of the spring
    // back, `decelerationRate` the share of the speed left after one second, and
    // `scrollSensitivity` the factor applied to wheel movement. An empty `viewport` makes the
    // component's own rectangle the view.
    types.Add<ScrollRect, Component>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // Only the row geometry is described. `makeCell`, `fillCell` and the number of rows are not,
    // so code has to assign the two functions and then call SetCount before any row appears.
    types.Add<RecyclingList, ScrollRect>("RecyclingList")
        .Field("cellSize", &RecyclingList::cellSize)
        .Field("spacing", &RecyclingList::spacing);
    types.Add<Joystick, Component>("Joystick").Field("handle", &Joystick::handle).Field("radius", &Joystick::radius);
    types.Add<TouchPad, Component>("TouchPad");
    // The one enumeration added outside RegisterEnums; it stands just above InputField, which
    // lists `contentType`.
    types.AddEnum<InputContent>("InputContent")
        .Value("Standard", InputContent::Standard)
        .Value("Password", InputContent::Password)
        .Value("IntegerNumber", InputContent::IntegerNumber);
    // "text" is bound to Value and SetValue, so a text set by name goes through the setter, while
    // `characterLimit` and `contentType` are written directly.
    types.Add<InputField, Selectable>("InputField")
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("caret", &InputField::caret)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Property("text", &InputField::Value, &InputField::SetValue);
    types.Add<Dropdown, Selectable>("Dropdown")
        .Field("listTemplate", &Dropdown::listTemplate)
        .Field("captionText", &Dropdown::captionText);
    types.Add<DropdownItem, Component>("DropdownItem");
}

} // namespace

// The enumerations go first, ahead of the components. The other three helpers do not depend on one
// another for base types: each base they name is either added earlier in the same helper or is
// Component or Renderer, which are not added here.
void RegisterCanvasTypes(TypeRegistry& types)
{
    RegisterEnums(types);
    RegisterGraphics(types);
    RegisterLayout(types);
    RegisterControls(types);
}

} // namespace Engine
