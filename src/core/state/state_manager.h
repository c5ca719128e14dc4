#pragma once

#include "core/global/singleton.h"
#include "core/state/i_state.h"
#include "core/state/state_define.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Hearth {

/// Keeps the registered game states by id and the active one, and hands the main loop's passes to it. It never
/// changes state by itself: the transition calls the operations below in their order.
class StateManager : public Singleton<StateManager> {
public:
    using StateDefine = Hearth::StateDefine;

    /// Makes a new object of one game state.
    using StateMaker = std::shared_ptr<IState> (*)();

    /// Which class plays the state is the application's to say: it installs one maker per id, once, like the types;
    /// a second maker under the id replaces the first. The makers outlive every manager.
    static void SetStateMaker(StateDefine type, StateMaker make);

    /// Registers one object of each game state, made by the installed makers in the order they were installed.
    void Init();
    /// Ignored unless the id is above 0 and a state is given; replaces any state under the id.
    void Register(StateDefine type, std::shared_ptr<IState> state);
    void UnRegister(StateDefine type);
    bool IsHasState(StateDefine type) const;
    IState* GetState(StateDefine type) const;

    StateDefine GetCurrentState() const { return m_curStateType; }

    StateDefine PreviousState() const { return preStateType; }

    IState* ActiveState() const { return activeState.get(); }

    /// True in the main town and in a stage.
    static bool IsGameState();

    /// An unregistered id changes nothing.
    void SetActiveState(StateDefine type);
    /// Forgets every state without running any exit.
    void Clear();
    /// Exits the active state towards none; the registrations stay.
    void ClearActiveState();

    // Driven by the transition.
    void DoStateExit(StateDefine nextType);
    void DoLevelBefore(const Engine::Value* objParam);
    void DoStateUpdateLoad();
    void DoLevelAfter();
    /// Only checks that a state is active.
    void DoBeforeStart();
    void DoStateStart();

    // Driven by the main loop; the first three skip while a transition runs.
    void Update(std::int32_t deltaTime);
    void LateUpdate();
    void FixedUpdate();
    void OnGUI();

private:
    friend class Singleton<StateManager>;

    StateManager() = default;

    static inline std::vector<std::pair<StateDefine, StateMaker>> sMakers;

    std::shared_ptr<IState> activeState;
    std::map<StateDefine, std::shared_ptr<IState>> stateList;
    StateDefine preStateType = StateDefine::STATE_NONE;
    StateDefine m_curStateType = StateDefine::STATE_NONE;
};

} // namespace Hearth
