#include "screens/debug/immediate_gui_component.h"

#include "engine/debug_ui/debug_gui.h"

void ImmediateGuiComponent::Awake()
{
    Engine::DebugGui::Acquire();
    mHoldsGui = true;
}

void ImmediateGuiComponent::OnGui()
{
    if (Engine::DebugGui::InFrame()) {
        DrawGui();
    }
}

void ImmediateGuiComponent::OnDestroy()
{
    if (mHoldsGui) {
        Engine::DebugGui::Release();
        mHoldsGui = false;
    }
}
