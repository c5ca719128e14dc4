#pragma once

#include "dialogue/dialog_events.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace GDialog {

/// Schedules the effect events of the line playing: at most one starts per update, in list order, once the line
/// reaches its percentage; the previous line's effects are recovered when the next line starts.
class DialogEffectCtrl {
public:
    void InitData(UIDialogGroupHandler* screen, const std::vector<std::shared_ptr<BaseDialogTriggerEvent>>& events);
    void DoUpdate(std::int32_t percent);

private:
    std::vector<std::shared_ptr<BaseDialogEffectEvent>> m_dialogEffects;
    std::vector<std::shared_ptr<BaseDialogEffectEvent>> m_lastDialogEffects;
    UIDialogGroupHandler* m_uiDialogGroupHandler = nullptr;
    std::size_t eventIndex = 0;
    std::shared_ptr<BaseDialogEffectEvent> curDialogEffect;
};

} // namespace GDialog
