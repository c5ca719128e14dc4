#include "ui/register_utility_types.h"

#include "engine/base/type_registry.h"
#include "ui/message_manager.h"
#include "ui/ui_3d_model.h"

namespace {

struct MessageManagerScript {};

void ScriptShowMessage(std::int32_t messageId)
{
    MessageManager::Instance().ShowMessage(messageId);
}

void ScriptShowMultiShotMessage(std::string text)
{
    MessageManager::Instance().ShowMultiShotMessage(text);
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

} // namespace

void RegisterUIUtilityTypes(Engine::TypeRegistry& types)
{
    types.Add<UI3DModel, Engine::Component>("UI3DModel")
        .Method("Refresh", &UI3DModel::Refresh)
        .Method("UpdateRenderQueue", &UI3DModel::UpdateRenderQueue);
    types.Add<MessageManagerScript>("MessageManager")
        .StaticMethod("ShowMessage", &ScriptShowMessage)
        .StaticMethod("ShowMultiShotMessage", &ScriptShowMultiShotMessage)
        .StaticMethod("ShowScrollNotice", &ScriptShowScrollNotice)
        .StaticMethod("ShowLoadingBox", &ScriptShowLoadingBox)
        .StaticMethod("CloseLoadingBox", &ScriptCloseLoadingBox);
}
