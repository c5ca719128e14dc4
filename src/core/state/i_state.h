#pragma once

#include "core/state/state_define.h"
#include "engine/base/value.h"

#include <cstdint>

namespace Hearth {

/// A game state. The transition calls `DoLevelBefore` when the state becomes active, `DoLevelAfter` and
/// `DoBeforeStart` once its scene is in place, `DoUpdateLoad` each frame until it reports its set-up done, and
/// `DoStart` when the transition is over; `DoExit` when it is left. The frame passes reach it only while no
/// transition runs, the GUI pass always.
class IState {
public:
    virtual ~IState() = default;

    /// `objParam` is null: no request passes one.
    virtual void DoLevelBefore(StateDefine preType, const Engine::Value* objParam) = 0;
    virtual void DoUpdateLoad() = 0;
    virtual void DoLevelAfter() = 0;
    virtual void DoBeforeStart() = 0;
    virtual bool DoStart(StateDefine preType) = 0;
    virtual void DoFixedUpdate() = 0;
    /// `deltaTime` is the frame's elapsed milliseconds of scaled game time.
    virtual void DoUpdate(std::int32_t deltaTime) = 0;
    virtual void DoLateUpdate() = 0;
    virtual void DoGUI() = 0;
    virtual bool DoExit(StateDefine nextType) = 0;
};

} // namespace Hearth
