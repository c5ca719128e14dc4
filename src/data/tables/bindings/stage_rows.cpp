/*
 * Binds the chapter and stage row classes; what a script writes into a cached stage row lands in
 * the script's copy, not in the game's row.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/stage_tables.h"

void TableBinding::RegisterStageTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Chapter, SKYVAULT_CHAPTER_COLUMNS)
    SKYVAULT_BIND_ROW(Stage, SKYVAULT_STAGE_COLUMNS)
    SKYVAULT_BIND_ROW(StageHero, SKYVAULT_STAGE_HERO_COLUMNS)
    SKYVAULT_BIND_ROW(StageTarget, SKYVAULT_STAGE_TARGET_COLUMNS)
    SKYVAULT_BIND_ROW(StageTurnBased, SKYVAULT_STAGE_TURN_BASED_COLUMNS)
}
