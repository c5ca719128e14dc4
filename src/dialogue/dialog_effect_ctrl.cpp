/*
 * Starts the effects of the playing line as its percentage grows and undoes those of the line
 * before.
 */
#include "dialogue/dialog_effect_ctrl.h"

namespace GDialog {

void DialogEffectCtrl::InitData(UIDialogGroupHandler* screen,
                                const std::vector<std::shared_ptr<BaseDialogTriggerEvent>>& events)
{
    m_uiDialogGroupHandler = screen;
    m_lastDialogEffects = std::move(m_dialogEffects);
    m_dialogEffects.clear();
    for (const auto& event : events) {
        if (auto effect = std::dynamic_pointer_cast<BaseDialogEffectEvent>(event)) {
            m_dialogEffects.push_back(std::move(effect));
        }
    }
    eventIndex = 0;
    // Recover runs on each effect of the previous line, also on one that never started.
    for (const auto& effect : m_lastDialogEffects) {
        effect->Recover();
    }
}

void DialogEffectCtrl::DoUpdate(std::int32_t percent)
{
    constexpr std::int32_t LastPercent = 100;
    if (percent > LastPercent) {
        return;
    }
    // With events at 20 and 50, a jump to 60 starts the first now and the second on the next
    // update.
    for (std::size_t i = eventIndex; i < m_dialogEffects.size(); ++i) {
        if (m_dialogEffects[i]->TargetTriggerPercentage <= percent) {
            eventIndex += 1;
            curDialogEffect = m_dialogEffects[i];
            curDialogEffect->InitData(m_uiDialogGroupHandler);
            curDialogEffect->Execute({}, {});
            return;
        }
    }
}

} // namespace GDialog
