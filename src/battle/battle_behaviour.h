#pragma once

#include "engine/scene/component.h"

/// The component on the "[BattleManager]" object that hosts the stage's routines; it has no behaviour of its own.
class BattleBehaviour final : public Engine::Component {};
