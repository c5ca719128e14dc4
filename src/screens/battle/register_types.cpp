/*
 * Describes the battle HUD's main screens, cards, skill panels and target selection to the type
 * registry, along with the enum that names the HUD pieces to show or hide. Everything happens in
 * one function that fills the registry it is given and keeps no state.
 */
#include "screens/battle/register_types.h"

#include "engine/base/type_registry.h"
#include "screens/battle/ui_battle_actor_item_handler.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_skill_panel_handler.h"
#include "screens/battle/ui_battle_skill_show_handler.h"
#include "screens/battle/ui_card_stage.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "screens/battle/ui_select_target_handler.h"

void RegisterBattleScreenTypes(Engine::TypeRegistry& types)
{
    // Each value is paired with its name by hand, so a new ShowHideType entry stays unknown by
    // name until it is added here.
    types.AddEnum<ShowHideType>("ShowHideType")
        .Value("Joystick", ShowHideType::Joystick)
        .Value("Attack", ShowHideType::Attack)
        .Value("Skill", ShowHideType::Skill)
        .Value("Roll", ShowHideType::Roll)
        .Value("PlayerHP", ShowHideType::PlayerHP)
        .Value("PlayerDP", ShowHideType::PlayerDP)
        .Value("TargetHP", ShowHideType::TargetHP)
        .Value("CardPanel", ShowHideType::CardPanel)
        .Value("PlayerSP", ShowHideType::PlayerSP)
        .Value("PlayerHeadIcon", ShowHideType::PlayerHeadIcon)
        .Value("QuitButton", ShowHideType::QuitButton)
        .Value("Countdown", ShowHideType::Countdown)
        .Value("TurnCount", ShowHideType::TurnCount)
        .Value("CardStage", ShowHideType::CardStage)
        .Value("RoundZone", ShowHideType::RoundZone)
        .Value("All", ShowHideType::All);
    // The handlers are registered by name and base alone, with no fields or methods.
    types.Add<UIMainBattleHandler, UIHandler>("UIMainBattleHandler");
    types.Add<UIBattleSkillShowHandler, UIHandler>("UIBattleSkillShowHandler");
    types.Add<UICardStage, UIHandler>("UICardStage");
    types.Add<UIBattleCard, UIHandler>("UIBattleCard");
    types.Add<UIBattleSkillPanelHandler, UIHandler>("UIBattleSkillPanelHandler");
    types.Add<UIBattleActorItemHandler, UIHandler>("UIBattleActorItemHandler");
    types.Add<UISelectTargetHandler, UIHandler>("UISelectTargetHandler");
    types.Add<UISelectTargetItemHandler, UIHandler>("UISelectTargetItemHandler");
    // These last two derive from Engine::Component directly, not from UIHandler, and the base
    // given here has to match the class.
    types.Add<UIEmissviePanel, Engine::Component>("UIEmissviePanel");
    types.Add<EmissiveBulletCom, Engine::Component>("EmissiveBulletCom");
}
