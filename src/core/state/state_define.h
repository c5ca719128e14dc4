#pragma once

#include <cstdint>
#include <string_view>

namespace Hearth {

/// The game states. 7 and 10 bracket the in-game states and are never registered.
enum class StateDefine : std::int32_t {
    STATE_NONE = 0,
    STATE_DEBUG_CONFIG = 1,
    STATE_LOGO = 2,
    STATE_CHECK = 3,
    STATE_LOGIN = 4,
    STATE_SELECT_ROLE = 5,
    STATE_CREATE_ROLE = 6,
    TAG_GAME_STATE_START = 7,
    STATE_WORLD = 8,
    STATE_STAGE = 9,
    TAG_GAME_START_END = 10,
};

/// The enumerator's name, or the number for a value outside the list.
std::string_view StateName(StateDefine state);

} // namespace Hearth
