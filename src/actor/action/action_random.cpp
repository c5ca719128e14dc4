/*
 * Routes draws to a replaceable source, or to the battle random source when none is set.
 */
#include "actor/action/action_random.h"

#include "battle/battle_random.h"

#include <utility>

namespace ActionRandom {

namespace {

Source& CurrentSource()
{
    static Source source;
    return source;
}

} // namespace

std::int32_t Random(std::int32_t start, std::int32_t end)
{
    // The 64-bit difference cannot overflow; such ranges consume no draw.
    if (std::int64_t(end) - start <= 1) {
        return start;
    }
    if (const Source& source = CurrentSource()) {
        return source(start, end);
    }
    return BattleRandom::Random(start, end);
}

void SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

} // namespace ActionRandom
