/*
 * Registers the player screens with the engine's type registry, tying each C++ class to a text
 * name and its base class. The chained calls do the same for the methods, static methods and
 * fields that are to be reached by name. Most entries are UI handlers; the help-text type is a
 * plain component and exposes a field instead of methods.
 */
#include "screens/player/register_types.h"

#include "engine/base/type_registry.h"
#include "screens/player/ui_change_player.h"
#include "screens/player/ui_game_start_anim_confirm.h"
#include "screens/player/ui_get_new_hero.h"
#include "screens/player/ui_hero_head.h"
#include "screens/player/ui_new_customer.h"
#include "screens/player/ui_player_info.h"
#include "screens/player/ui_system_information.h"

void RegisterPlayerScreenTypes(Engine::TypeRegistry& types)
{
    // The strings are independent of the C++ identifiers: renaming a method here changes nothing
    // for text lookups as long as its string stays the same.
    types.Add<UIHeroHead, UIHandler>("UIHeroHead")
        .Method("RefreshAll", &UIHeroHead::RefreshAll)
        .Method("SetStaticData", &UIHeroHead::SetStaticData)
        .Method("SetLevelText", &UIHeroHead::SetLevelText)
        .Method("SetAddedExp", &UIHeroHead::SetAddedExp)
        .Method("IsCanPlayEffect", &UIHeroHead::IsCanPlayEffect)
        .Method("SetIsCanPlayEffect", &UIHeroHead::SetIsCanPlayEffect);
    types.Add<UIPlayerInfo, UIHandler>("UIPlayerInfo")
        .StaticMethod("ShowPlayerInfo", &UIPlayerInfo::ShowPlayerInfo)
        .Method("UpdateData", &UIPlayerInfo::UpdateData)
        .Method("UpdateCustomInfo", &UIPlayerInfo::UpdateCustomInfo);
    types.Add<UIGetNewHero, UIHandler>("UIGetNewHero");
    types.Add<UIChangePlayerName, UIHandler>("UIChangePlayerName").StaticMethod("ShowUI", &UIChangePlayerName::ShowUI);
    types.Add<UIChangePlayerIcon, UIHandler>("UIChangePlayerIcon");
    types.Add<UIGameStartAnimConfirm, UIHandler>("UIGameStartAnimConfirm")
        .Method("BlockClickButton", &UIGameStartAnimConfirm::BlockClickButton);
    types.Add<UINewCustomer, UIHandler>("UINewCustomer").Method("AddNewPeople", &UINewCustomer::AddNewPeople);
    types.Add<UINewCustomerItem, UIHandler>("UINewCustomerItem");
    // This entry's base is Engine::Component, not UIHandler, so it has none of the screen
    // handler's calls.
    types.Add<UISystemInformation, Engine::Component>("UISystemInformation")
        .Field("SystemInformationId", &UISystemInformation::SystemInformationId);
}
