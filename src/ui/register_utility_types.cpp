/*
 * Describes the interface's helper components, its fade, mask and curtain screens, and a script
 * version of `MessageManager`. The components and screens are bound by member pointers, whereas
 * the message calls go through free functions that forward to the manager singleton. Those
 * functions offer scripts a narrower choice than C++ code has, without callbacks or format
 * parameters.
 */
#include "ui/register_utility_types.h"

#include "engine/base/type_registry.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "ui/gradual_type_writer.h"
#include "ui/message_manager.h"
#include "ui/ui_3d_model.h"
#include "ui/ui_tab_button_helper.h"
#include "ui/ui_transition_fade.h"

namespace {

// An empty type that holds the script name "MessageManager"; the manager itself is reached through
// its singleton.
struct MessageManagerScript {};

// Only the id gets through. With no format parameters the row's content is shown unformatted, and
// with no actions the script does not learn which button was pressed.
void ScriptShowMessage(std::int32_t messageId)
{
    MessageManager::Instance().ShowMessage(messageId);
}

// The manager also has an overload that takes a row id. The string parameter selects the one for
// free text, so "301015" would be shown as those six characters and not looked up.
void ScriptShowMultiShotMessage(std::string text)
{
    MessageManager::Instance().ShowMultiShotMessage(text);
}

// `kind` is a number of `ScrollNoticeType`: 0 for a common notice, 1 for a system one. It is
// passed on unchecked.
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

} // namespace

void RegisterUIUtilityTypes(Engine::TypeRegistry& types)
{
    types.Add<UI3DModel, Engine::Component>("UI3DModel")
        .Method("Refresh", &UI3DModel::Refresh)
        .Method("UpdateRenderQueue", &UI3DModel::UpdateRenderQueue);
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
    // The screens from here on name `UIHandler` as their base, which `RegisterUITypes` describes.
    types.Add<UITransitionFade, UIHandler>("UITransitionFade");
    types.Add<UIBlackMask, UIHandler>("UIBlackMask")
        .Method("OnFadeIn", &UIBlackMask::OnFadeIn)
        .Method("OnFadeOut", &UIBlackMask::OnFadeOut)
        .Method("IsPlayOver", &UIBlackMask::IsPlayOver)
        .Method("SetIsPlayOver", &UIBlackMask::SetIsPlayOver);
    types.Add<UICurtain, UIHandler>("UICurtain").Method("SetAlpha", &UICurtain::SetAlpha);
    types.Add<MessageManagerScript>("MessageManager")
        .StaticMethod("ShowMessage", &ScriptShowMessage)
        .StaticMethod("ShowMultiShotMessage", &ScriptShowMultiShotMessage)
        .StaticMethod("ShowScrollNotice", &ScriptShowScrollNotice)
        .StaticMethod("ShowLoadingBox", &ScriptShowLoadingBox)
        .StaticMethod("CloseLoadingBox", &ScriptCloseLoadingBox);
}
