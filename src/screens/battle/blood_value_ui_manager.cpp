#include "screens/battle/blood_value_ui_manager.h"

#include "actor/base_actor.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "engine/base/html_colour.h"
#include "screens/battle/ui_hp_value.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <fmt/format.h>

#include <cstdlib>

namespace {

const glm::vec4 kCritColour = UIUtility::HexToColor("#FFD800DC");
const glm::vec4 kWhite{1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

} // namespace

void BloodValueUIManager::Init(Engine::Handle<Engine::Node> /*uiRoot*/)
{
    if (isInit) {
        return;
    }
    // A screen of an earlier stage is never reused: without a new one the numbers have nowhere to go.
    _hpValue.reset();
    UIManager::Instance().CreateAndShowUI(eUIType::HpValue, [](const UIHandler::Ptr& screen) {
        BloodValueUIManager::Instance()._hpValue = std::dynamic_pointer_cast<UIHpValue>(screen);
    });
    // A failed creation leaves the manager uninitialised, so that the next battle screen tries again.
    isInit = _hpValue != nullptr;
}

void BloodValueUIManager::ShowBloodValueUI(BaseActor* actor, std::int32_t hpValue, bool /*isEnemy*/,
                                           BloodValueType valueType)
{
    if (actor == nullptr || _hpValue == nullptr) {
        Debug::LogError("BloodValueUIManager------>,ShowBloodValueUI,actor or hudText == null!");
        return;
    }
    glm::vec3 anchor(0.0f);
    bool isHero = false;
    if (actor->ActorType == EActorType::Hero) {
        // The world position of the hero's skill item on the battle screen (zero without a skill panel).
        if (const std::shared_ptr<StageManager> stage = Global::GlobalStageManager(); stage && stage->BattleUI()) {
            anchor = stage->BattleUI()->GetSkillUIPos(actor);
        }
        isHero = true;
    }
    std::string text;
    glm::vec4 colour = kWhite;
    HUDTextType kind = HUDTextType::Normal;
    if (hpValue < 1) {
        text = fmt::format_int(hpValue).str();
        if (valueType == BloodValueType::Crit) {
            colour = kCritColour;
        }
    } else {
        text = "+" + fmt::format_int(static_cast<std::int64_t>(std::abs(static_cast<std::int64_t>(hpValue)))).str();
        colour = kGreen;
        kind = HUDTextType::Green;
    }
    _hpValue->NewText(actor->UniqueId, text, actor->TransformAgent, colour, kw_Guidance::Up, isHero, anchor, false,
                      kind, 0.0f);
}
