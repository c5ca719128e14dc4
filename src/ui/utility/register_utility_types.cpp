/*
 * Publishes the UI helpers, the message manager and several UI components and screens to the
 * script type registry. RegisterUIUtilityTypes is the entry point: it registers the UIUtility
 * functions first, then the component and screen classes, then MessageManager. Script values reach
 * C++ through the small functions above it, which turn script callbacks into message actions,
 * accept an asset either as an id or as text, and unwrap an optional result. Other UIUtility
 * functions are registered by direct pointer. Nothing here keeps state; the message functions look
 * up the manager's instance on each call.
 */
#include "ui/utility/register_utility_types.h"

#include "assets/hotfix/script_callbacks.h"
#include "core/language/script_format_args.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/base/type_registry.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "ui/gradual_type_writer.h"
#include "ui/message_manager.h"
#include "ui/ui_3d_model.h"
#include "ui/ui_tab_button_helper.h"
#include "ui/ui_transition_fade.h"
#include "ui/utility/ui_utility.h"

#include <optional>

namespace {

// An empty tag type: it gives the script class an entry of its own, and since the methods
// registered on it are free functions it needs no data.
struct MessageManagerScript {};

// The ShowMessage forms are separate functions, one per argument count, because a pointer to a C++
// function does not carry default arguments.
void ScriptShowMessage(std::int32_t messageId)
{
    MessageManager::Instance().ShowMessage(messageId);
}

// Turns a script callback into the action the message manager takes. `call` is the script-side
// method name, so it should match the name under which the calling function is registered below.
MessageManager::Action ScriptAction(const Engine::Value& action, std::string_view call)
{
    return ScriptCallbacks::ToCallback<>(action, call);
}

void ScriptShowMessageWithOk(std::int32_t messageId, const Engine::Value& onClickOk)
{
    MessageManager::Instance().ShowMessage(messageId, ScriptAction(onClickOk, "ShowMessage"));
}

void ScriptShowMessageWithCancel(std::int32_t messageId, const Engine::Value& onClickOk, const Engine::Value& onCancel)
{
    // Both callbacks are converted before the manager is called, so if a conversion throws, no
    // message has been requested yet.
    MessageManager::Instance().ShowMessage(messageId, ScriptAction(onClickOk, "ShowMessage"),
                                           ScriptAction(onCancel, "ShowMessage"));
}

/// The row's content formatted with `formatParams`, a list of plain values.
void ScriptShowFormattedMessage(std::int32_t messageId, const Engine::Value& onClickOk, const Engine::Value& onCancel,
                                const Engine::ValueList& formatParams)
{
    MessageManager::Instance().ShowMessage(messageId, ScriptAction(onClickOk, "ShowMessage"),
                                           ScriptAction(onCancel, "ShowMessage"), ScriptFormatArgs(formatParams));
}

void ScriptShowMessageBox(std::string title, std::string content, std::string okText, const Engine::Value& onOk)
{
    MessageManager::Instance().ShowMessageBox(title, content, okText, ScriptAction(onOk, "ShowMessageBox"));
}

void ScriptShowTwoButtonBox(std::string title, std::string content, std::string okText, const Engine::Value& onOk,
                            std::string cancelText, const Engine::Value& onCancel)
{
    MessageManager::Instance().ShowMessageBox(title, content, okText, ScriptAction(onOk, "ShowMessageBox"), cancelText,
                                              ScriptAction(onCancel, "ShowMessageBox"));
}

/// The two-button box as a child screen of `parent`, on its template's layer.
void ScriptShowChildMessageBox(const UIHandler::Ptr& parent, std::string title, std::string content, std::string okText,
                               const Engine::Value& onOk, std::string cancelText, const Engine::Value& onCancel)
{
    MessageManager::Instance().ShowMessageBox(parent, title, content, okText, ScriptAction(onOk, "ShowMessageBox"),
                                              cancelText, ScriptAction(onCancel, "ShowMessageBox"));
}

void ScriptShowTopMessageBox(std::int32_t messageId, const Engine::Value& onOk)
{
    MessageManager::Instance().ShowTopMessageBox(messageId, ScriptAction(onOk, "ShowTopMessageBox"));
}

void ScriptShowCommonDescribe(std::string title, std::string content, Engine::Handle<Engine::Node> target, float offset,
                              bool isAlways)
{
    MessageManager::Instance().ShowCommonDescribe(title, content, target, offset, isAlways);
}

void ScriptShowNetWorkError(std::int32_t errorId)
{
    MessageManager::Instance().ShowNetWorkError(errorId);
}

/// A toast of a free text, or of a Message row's content when given the row's id.
void ScriptShowMultiShotMessage(const Engine::Value& textOrId)
{
    // The id is tried first; only a value that does not read as a 32-bit integer is tried as text.
    if (const auto id = textOrId.TryGet<std::int32_t>()) {
        MessageManager::Instance().ShowMultiShotMessage(*id);
        return;
    }
    const auto text = textOrId.TryGet<std::string>();
    if (!text) {
        // A value that is neither is refused with its kind in the message, so a wrong script
        // argument shows up at the call.
        throw Engine::BadValueAccess(std::string("ShowMultiShotMessage takes a text or a message id, given ") +
                                     Engine::Value::KindName(textOrId.GetKind()));
    }
    MessageManager::Instance().ShowMultiShotMessage(*text);
}

void ScriptShowScrollNotice(std::string text, std::int32_t kind)
{
    MessageManager::Instance().ShowScrollNotice(text, kind);
}

void ScriptShowLoadingBox()
{
    MessageManager::Instance().ShowLoadingBox();
}

void ScriptCloseLoadingBox()
{
    MessageManager::Instance().CloseLoadingBox();
}

struct UIUtilityScript {};

/// Scripts hand their integers over as numbers.
std::optional<std::int32_t> WholeNumber(const Engine::Value& value)
{
    // An exact integer is tried first, then the floating kinds, whose fraction is cut towards
    // zero: 12.0 gives 12, and so does 12.9. The casts rely on the number fitting in 32 bits.
    // Anything else gives no value, which the image functions below turn into id 0.
    if (const auto whole = value.TryGet<std::int32_t>()) {
        return whole;
    }
    if (const auto number = value.TryGet<double>()) {
        return static_cast<std::int32_t>(*number);
    }
    if (const auto number = value.TryGet<float>()) {
        return static_cast<std::int32_t>(*number);
    }
    return std::nullopt;
}

/// The id and the text forms under one name: an asset given as text is "id" or "id,sprite".
bool ScriptSetImage(Engine::Handle<Engine::Image> image, Engine::Value asset, bool isNativeSize, float maxSize,
                    bool isShowWarning)
{
    // Text is tried before numbers, so "12,3" goes whole to the text overload of SetImage, while
    // the number 12.0 goes to the id overload as 12. Taking the text apart is left to UIUtility.
    if (const auto text = asset.TryGet<std::string>()) {
        return UIUtility::SetImage(image, *text, isNativeSize, maxSize, isShowWarning);
    }
    // A value that is neither text nor a number is passed on as id 0 rather than refused, unlike
    // in ScriptShowMultiShotMessage.
    return UIUtility::SetImage(image, WholeNumber(asset).value_or(0), isNativeSize, maxSize, isShowWarning);
}

void ScriptSetComImage(UIHandler::Ptr handler, std::string tag, Engine::Value asset, bool isSafeLog)
{
    // The same choice between text and id as in ScriptSetImage, for an image addressed by handler
    // and tag.
    if (const auto text = asset.TryGet<std::string>()) {
        UIUtility::SetCom_Image(handler, tag, *text, isSafeLog);
        return;
    }
    UIUtility::SetCom_Image(handler, tag, WholeNumber(asset).value_or(0), isSafeLog);
}

std::string ScriptGetDropRewardStr(std::string dropStr)
{
    // The optional result is flattened, so a script gets a string either way and cannot tell no
    // result from an empty one.
    return UIUtility::GetDropRewardStr(dropStr).value_or("");
}

/// What the player typed into the field on the object; empty without one.
std::string ScriptGetInputText(Engine::Handle<Engine::Node> node)
{
    // A null node and a node without an input field both end as a null handle, so the one test
    // below covers them.
    const Engine::Handle<Engine::InputField> field =
        node ? node->GetComponent<Engine::InputField>() : Engine::Handle<Engine::InputField>();
    return field ? field->Value() : std::string();
}

/// Puts `text` into the field on the object, as if typed; nothing without a field.
void ScriptSetInputText(Engine::Handle<Engine::Node> node, std::string text)
{
    if (const Engine::Handle<Engine::InputField> field =
            node ? node->GetComponent<Engine::InputField>() : Engine::Handle<Engine::InputField>()) {
        field->SetValue(text);
    }
}

void ScriptSetObjActive(Engine::Handle<Engine::Node> node, bool flag)
{
    UIUtility::SetObjActive(node, flag);
}

void ScriptSetUIFollowUITarget(Engine::Handle<Engine::Node> node, Engine::Handle<Engine::Node> target, float offset,
                               bool isAlways)
{
    UIUtility::SetUIFollowUITarget(node, target, offset, isAlways);
}

Engine::Handle<Engine::Node> ScriptCreateUIEffect(std::int32_t effectId, Engine::Handle<Engine::Node> parent,
                                                  bool isCache)
{
    return UIUtility::CreateUIEffect(effectId, parent, isCache);
}

// The strings are the names scripts use. Where UIUtility's own function is given by pointer, its
// signature is the script's signature too, so changing its parameters changes what scripts must
// pass. The Script functions stand in between for the rest, and there the C++ side can change
// without the scripts noticing.
void RegisterUtilityScript(Engine::TypeRegistry& types)
{
    types.Add<UIUtilityScript>("UIUtility")
        .StaticMethod("SetImage", &ScriptSetImage)
        .StaticMethod("SetRawImage", &UIUtility::SetRawImage)
        .StaticMethod("ResetTransform", &UIUtility::ResetTransform)
        .StaticMethod("ForceRebuildLayoutImmediate", &UIUtility::ForceRebuildLayoutImmediate)
        .StaticMethod("SetCom_Image", &ScriptSetComImage)
        .StaticMethod("SetCom_Active", &UIUtility::SetCom_Active)
        .StaticMethod("SetCom_Text", &UIUtility::SetCom_Text)
        .StaticMethod("GetSceneNodeTag", &UIUtility::GetSceneNodeTag)
        .StaticMethod("SetText", &UIUtility::SetText)
        .StaticMethod("GetInputText", &ScriptGetInputText)
        .StaticMethod("SetInputText", &ScriptSetInputText)
        .StaticMethod("SetObjActive", &ScriptSetObjActive)
        .StaticMethod("GetActive", &UIUtility::GetActive)
        .StaticMethod("Check4x3", &UIUtility::Check4x3)
        .StaticMethod("GetUIWidth", &UIUtility::GetUIWidth)
        .StaticMethod("GetUIHeight", &UIUtility::GetUIHeight)
        .StaticMethod("SetRectFullScreen", &UIUtility::SetRectFullScreen)
        .StaticMethod("HexToColor", &UIUtility::HexToColor)
        .StaticMethod("WrapStrColor", &UIUtility::WrapStrColor)
        .StaticMethod("FormatDescription", &UIUtility::FormatDescription)
        .StaticMethod("GetDropRewardStr", &ScriptGetDropRewardStr)
        .StaticMethod("SetUIFollowUITarget", &ScriptSetUIFollowUITarget)
        .StaticMethod("GetUIFollowUITargetInUpOrDown", &UIUtility::GetUIFollowUITargetInUpOrDown)
        .StaticMethod("CreateUIEffect", &ScriptCreateUIEffect)
        .StaticMethod("SetClickEffectPanel", &UIUtility::SetClickEffectPanel)
        .StaticMethod("SetUI3DModelByAssetID", &UIUtility::SetUI3DModelByAssetID)
        .StaticMethod("PlayAnimationAtUI3DModel", &UIUtility::PlayAnimationAtUI3DModel)
        .StaticMethod("PlayAnim", &UIUtility::PlayAnim)
        .StaticMethod("PlayBattleAnim", &UIUtility::PlayBattleAnim)
        .StaticMethod("SetUpHero", &UIUtility::SetUpHero)
        .StaticMethod("BindHeroVFXToSkeleton", &UIUtility::BindHeroVFXToSkeleton)
        .StaticMethod("BindVFXToSkeleton", &UIUtility::BindVFXToSkeleton);
}

} // namespace

void RegisterUIUtilityTypes(Engine::TypeRegistry& types)
{
    RegisterUtilityScript(types);
    types.Add<UI3DModel, Engine::Component>("UI3DModel")
        .Method("Refresh", &UI3DModel::Refresh)
        .Method("UpdateRenderQueue", &UI3DModel::UpdateRenderQueue);
    // The five handles are exposed as fields, so scripts can set them; UITabButtonHelper reads
    // them afresh in each update and follows such a change on its next one.
    types.Add<UITabButtonHelper, Engine::Component>("UITabButtonHelper")
        .Field("target_button", &UITabButtonHelper::target_button)
        .Field("normal_node", &UITabButtonHelper::normal_node)
        .Field("normal_image", &UITabButtonHelper::normal_image)
        .Field("disable_node", &UITabButtonHelper::disable_node)
        .Field("disable_image", &UITabButtonHelper::disable_image);
    types.Add<UI::GradualTypeWriter, Engine::MeshModifier>("GradualTypeWriter")
        .Field("m_SecondPerCharacter", &UI::GradualTypeWriter::m_SecondPerCharacter)
        .Field("m_FadeAreaDistance", &UI::GradualTypeWriter::m_FadeAreaDistance)
        .Field("m_IgnoreTimeScale", &UI::GradualTypeWriter::m_IgnoreTimeScale)
        .Field("m_StartAnimOnEnable", &UI::GradualTypeWriter::m_StartAnimOnEnable)
        .Method("BeginAnimation", &UI::GradualTypeWriter::BeginAnimation)
        .Method("StopAnimation", &UI::GradualTypeWriter::StopAnimation)
        .Method("PauseAnimation", &UI::GradualTypeWriter::PauseAnimation)
        .Method("ContinueAnimation", &UI::GradualTypeWriter::ContinueAnimation);
    types.Add<RichTextAlphaUpdater, Engine::Component>("RichTextAlphaUpdater").Field("Txt", &RichTextAlphaUpdater::Txt);
    // Registered by type only: FadeIn and FadeOut are not exposed on this entry.
    types.Add<UITransitionFade, UIHandler>("UITransitionFade");
    // A script can start a fade with OnFadeIn or OnFadeOut, then poll IsPlayOver; both starts
    // reset that flag to false. SetIsPlayOver changes the flag alone and does not stop a running
    // fade.
    types.Add<UIBlackMask, UIHandler>("UIBlackMask")
        .Method("OnFadeIn", &UIBlackMask::OnFadeIn)
        .Method("OnFadeOut", &UIBlackMask::OnFadeOut)
        .Method("IsPlayOver", &UIBlackMask::IsPlayOver)
        .Method("SetIsPlayOver", &UIBlackMask::SetIsPlayOver);
    // OnFinish is not exposed: it is the tween's listener and ignores calls made for another
    // tweener.
    types.Add<UICurtain, UIHandler>("UICurtain").Method("SetAlpha", &UICurtain::SetAlpha);
    // The overloads under one name differ in their number of parameters: ShowMessage has forms
    // with 1, 2, 3 and 4, ShowMessageBox with 4, 6 and 7. The names given to ScriptAction above
    // repeat the ones registered here, so rename both together.
    types.Add<MessageManagerScript>("MessageManager")
        .SingletonAccessor("Instance")
        .StaticMethod("ShowMessage", &ScriptShowMessage)
        .StaticMethod("ShowMessage", &ScriptShowMessageWithOk)
        .StaticMethod("ShowMessage", &ScriptShowMessageWithCancel)
        .StaticMethod("ShowMessage", &ScriptShowFormattedMessage)
        .StaticMethod("ShowMessageBox", &ScriptShowMessageBox)
        .StaticMethod("ShowMessageBox", &ScriptShowTwoButtonBox)
        .StaticMethod("ShowMessageBox", &ScriptShowChildMessageBox)
        .StaticMethod("ShowTopMessageBox", &ScriptShowTopMessageBox)
        .StaticMethod("ShowCommonDescribe", &ScriptShowCommonDescribe)
        .StaticMethod("ShowNetWorkError", &ScriptShowNetWorkError)
        .StaticMethod("ShowMultiShotMessage", &ScriptShowMultiShotMessage)
        .StaticMethod("ShowScrollNotice", &ScriptShowScrollNotice)
        .StaticMethod("ShowLoadingBox", &ScriptShowLoadingBox)
        .StaticMethod("CloseLoadingBox", &ScriptCloseLoadingBox);
}
