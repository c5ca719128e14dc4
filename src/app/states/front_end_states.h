#pragma once

#include "core/state/i_state.h"

namespace Hearth {

/// A state whose operations do nothing but report its set-up done once its scene is in place.
class SceneOnlyState : public IState {
public:
    void DoLevelBefore(StateDefine, const Engine::Value*) override {}

    void DoUpdateLoad() override {}

    /// Reports the set-up done, so `DoUpdateLoad` never runs.
    void DoLevelAfter() override;

    void DoBeforeStart() override {}

    bool DoStart(StateDefine) override { return true; }

    void DoFixedUpdate() override {}

    void DoUpdate(std::int32_t) override {}

    void DoLateUpdate() override {}

    void DoGUI() override {}

    bool DoExit(StateDefine) override { return true; }
};

/// The logo: moves on to the update check as soon as it starts.
class LogoState final : public SceneOnlyState {
public:
    bool DoStart(StateDefine preType) override;
};

/// The update check: shows the update screen, runs the hot update each frame, then reloads the data caches and the
/// script module once and moves on to the login.
class CheckState final : public SceneOnlyState {
public:
    void DoLevelAfter() override;
    bool DoStart(StateDefine preType) override;
    void DoUpdate(std::int32_t deltaTime) override;

private:
    void DoOneAction();

    bool do_one_action = false;
};

/// The login: drops any tutorial guide and shows the login screen.
class LoginState final : public SceneOnlyState {
public:
    void DoLevelBefore(StateDefine preType, const Engine::Value* objParam) override;
    bool DoStart(StateDefine preType) override;
};

class SelectRoleState final : public SceneOnlyState {};

class CreateRoleState final : public SceneOnlyState {};

/// The debug server selection: shows its screen, which moves on to the logo.
class DebugConfigState final : public SceneOnlyState {
public:
    bool DoStart(StateDefine preType) override;
};

/// The main town: the camera starts at the origin, the main screen opens before any pending jump code.
class WorldState final : public SceneOnlyState {
public:
    void DoLevelBefore(StateDefine preType, const Engine::Value* objParam) override;
    void DoLevelAfter() override;
    bool DoStart(StateDefine preType) override;
};

} // namespace Hearth
