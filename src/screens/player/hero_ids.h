#pragma once

#include "engine/base/value.h"

#include <cstdint>
#include <optional>
#include <vector>

/// Hero ids in screen data: whole numbers of either width (scripts hand 64-bit ones), and with `acceptText` also
/// texts holding one. Anything else, or a number beyond 32 bits, is none.
std::optional<std::int32_t> ReadHeroId(const Engine::Value& value, bool acceptText);
/// Every element of a list as a hero id; none when the value is no list or any element is no id.
std::optional<std::vector<std::int32_t>> ReadHeroIds(const Engine::Value& value, bool acceptText);
