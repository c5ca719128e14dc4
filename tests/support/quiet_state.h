#pragma once

#include "core/state/i_state.h"

namespace Testing {

/// A game state that does nothing, so that a test can stand in any state without its scenes.
class QuietState final : public Hearth::IState {
public:
    void DoLevelBefore(Hearth::StateDefine, const Engine::Value*) override {}

    void DoUpdateLoad() override {}

    void DoLevelAfter() override {}

    void DoBeforeStart() override {}

    bool DoStart(Hearth::StateDefine) override { return true; }

    void DoFixedUpdate() override {}

    void DoUpdate(std::int32_t) override {}

    void DoLateUpdate() override {}

    void DoGUI() override {}

    bool DoExit(Hearth::StateDefine) override { return true; }
};

} // namespace Testing
