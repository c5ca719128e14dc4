/*
 * Registers the hero row classes under CSV-prefixed script names: the HeroStar bind yields the
 * type CSVHeroStar, whose lookup is called GetHeroStar.
 */
#include "data/tables/bindings/row_binding.h"
#include "data/tables/rows/hero_tables.h"

void TableBinding::RegisterHeroTables(Engine::TypeRegistry& types)
{
    SKYVAULT_BIND_ROW(Hero, SKYVAULT_HERO_COLUMNS)
    SKYVAULT_BIND_ROW(HeroAwake, SKYVAULT_HERO_AWAKE_COLUMNS)
    SKYVAULT_BIND_ROW(HeroLevel, SKYVAULT_HERO_LEVEL_COLUMNS)
    SKYVAULT_BIND_ROW(HeroLife, SKYVAULT_HERO_LIFE_COLUMNS)
    SKYVAULT_BIND_ROW(HeroOffset, SKYVAULT_HERO_OFFSET_COLUMNS)
    SKYVAULT_BIND_ROW(HeroStar, SKYVAULT_HERO_STAR_COLUMNS)
}
