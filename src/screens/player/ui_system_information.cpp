/*
 * Turns a click on the owner node into a description tip: Start hooks OnClick to the node's
 * listener, and OnClick looks the row up afresh each time, so SystemInformationId may still change
 * after Start.
 */
#include "screens/player/ui_system_information.h"

#include "data/tables/rows/system_tables.h"
#include "engine/scene/node.h"
#include "ui/input/ui_event_listener.h"
#include "ui/message_manager.h"

void UISystemInformation::Start()
{
    if (const Engine::Handle<UIEventListener> listener = UIEventListener::Get(Owner())) {
        listener->onPointerClick.Add(
            UIEventListener::PointerEventDelegate::Bind(SelfAs<UISystemInformation>(), &UISystemInformation::OnClick));
    }
}

void UISystemInformation::OnClick(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/)
{
    if (SystemInformationId < 1) {
        return;
    }
    const auto row = CSVSystemInformation::GetSystemInformation(SystemInformationId);
    // An id of 1 or more can still have no row; nothing opens then.
    if (row == nullptr) {
        return;
    }
    MessageManager::Instance().ShowCommonDescribe(row->Title(), row->Description(), Owner(), 0.0f, false);
}
