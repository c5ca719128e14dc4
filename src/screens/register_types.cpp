/*
 * Fills one type registry with the screens: it adds the update screen itself, then passes the same
 * registry to one function per screen group. A screen group added later needs its own call here,
 * or this function leaves its types unregistered.
 */
#include "screens/register_types.h"

#include "engine/base/type_registry.h"
#include "screens/barrage/register_types.h"
#include "screens/battle/register_hud_part_types.h"
#include "screens/battle/register_types.h"
#include "screens/debug/register_types.h"
#include "screens/messages/register_types.h"
#include "screens/player/register_types.h"
#include "screens/stage/register_types.h"
#include "screens/update/ui_resource_update.h"

void RegisterScreenTypes(Engine::TypeRegistry& types)
{
    types.Add<UIResourceUpdate, UIHandler>("UIResourceUpdate");
    RegisterBattleScreenTypes(types);
    RegisterMessageScreenTypes(types);
    RegisterHudPartTypes(types);
    RegisterStageScreenTypes(types);
    RegisterBarrageScreenTypes(types);
    RegisterPlayerScreenTypes(types);
    RegisterDebugScreenTypes(types);
}
