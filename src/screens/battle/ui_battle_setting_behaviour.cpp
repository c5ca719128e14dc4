/*
 * Keeps five battle setting toggles in step with what they control. Start first sets the HDR
 * toggle from the graphics tier and the reflection toggle from DataManager, then attaches one
 * handler per toggle. From there each handler passes its toggle's new state on to the engine, to
 * DataManager or to a field of the component.
 */
#include "screens/battle/ui_battle_setting_behaviour.h"

#include "core/preferences/data_manager.h"
#include "engine/canvas/selectable.h"
#include "engine/render/shader.h"
#include "presentation/render/quality_settings_manager.h"

namespace {

using ToggleDelegate = Engine::Delegate<void(bool)>;

// A toggle whose handle is empty is skipped, so a layout may leave some of them out.
void Listen(Engine::Handle<Engine::Toggle> toggle, const ToggleDelegate& handler)
{
    if (toggle) {
        toggle->onValueChanged.Add(handler);
    }
}

} // namespace

void UIBattleSettingBehaviour::Start()
{
    // Any tier other than Tier1 counts as on, while OnHdrChange selects Tier2 when it switches on.
    hdr = Engine::CurrentGraphicsTier() != Engine::GraphicsTier::Tier1;
    if (hdrToggle) {
        hdrToggle->SetIsOn(hdr, false);
    }
    if (QualitySettingsManager::HasInstance() && reflectToggle) {
        reflectToggle->SetIsOn(DataManager::Instance().RealTimeRelectionSetting(), false);
    }
    // The handlers go on only after the initial states are set, so filling in the toggles cannot
    // write settings back.
    const auto self = SelfAs<UIBattleSettingBehaviour>();
    Listen(hdrToggle, ToggleDelegate::Bind(self, &UIBattleSettingBehaviour::OnHdrChange));
    Listen(antiAliasingToggle, ToggleDelegate::Bind(self, &UIBattleSettingBehaviour::OnAntiAliasingChange));
    Listen(bloomToggle, ToggleDelegate::Bind(self, &UIBattleSettingBehaviour::OnBloomChange));
    Listen(twistToggle, ToggleDelegate::Bind(self, &UIBattleSettingBehaviour::OnTwistChange));
    Listen(reflectToggle, ToggleDelegate::Bind(self, &UIBattleSettingBehaviour::OnReflectChange));
}

void UIBattleSettingBehaviour::OnHdrChange(bool on)
{
    if (on == hdr) {
        return;
    }
    hdr = on;
    Engine::SetGraphicsTier(on ? Engine::GraphicsTier::Tier2 : Engine::GraphicsTier::Tier1);
}

void UIBattleSettingBehaviour::OnAntiAliasingChange(bool on)
{
    antiAliasing = on;
}

void UIBattleSettingBehaviour::OnBloomChange(bool on)
{
    bloom = on;
}

void UIBattleSettingBehaviour::OnTwistChange(bool on)
{
    DataManager::Instance().SetTwistSetting(on);
}

void UIBattleSettingBehaviour::OnReflectChange(bool on)
{
    if (QualitySettingsManager::HasInstance()) {
        DataManager::Instance().SetRealTimeRelectionSetting(on);
    }
}
