/*
 * Binds the asset, sound, guide and similar row classes; a listed column that the row class lacks
 * fails to compile, because columns are bound through member pointers.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/presentation_tables.h"

void TableBinding::RegisterPresentationTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(ActorParts, SKYVAULT_ACTOR_PARTS_COLUMNS)
    SKYVAULT_BIND_ROW(Assets, SKYVAULT_ASSETS_COLUMNS)
    SKYVAULT_BIND_ROW(FootSteps, SKYVAULT_FOOT_STEPS_COLUMNS)
    SKYVAULT_BIND_ROW(Guide, SKYVAULT_GUIDE_COLUMNS)
    SKYVAULT_BIND_ROW(LoadingTips, SKYVAULT_LOADING_TIPS_COLUMNS)
    SKYVAULT_BIND_ROW(Sound, SKYVAULT_SOUND_COLUMNS)
}
