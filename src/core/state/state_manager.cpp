/*
 * Holds the registered states and forwards calls to the active one. During a transition the order
 * is DoStateExit, which records the state being left, then SetActiveState, then the level and
 * start calls, which pass that record on as the previous state. Most forwarding methods copy the
 * shared pointer first, so a state that unregisters or replaces itself during a call lives until
 * the call returns. The update passes also ask StateTransform whether a transition runs, and are
 * dropped while one does.
 */
#include "core/state/state_manager.h"

#include "core/debug.h"
#include "core/global/global.h"
#include "core/state/state_transform.h"

#include <algorithm>
#include <string>

namespace Hearth {

std::string_view StateName(StateDefine state)
{
    switch (state) {
    case StateDefine::STATE_NONE:
        return "STATE_NONE";
    case StateDefine::STATE_DEBUG_CONFIG:
        return "STATE_DEBUG_CONFIG";
    case StateDefine::STATE_LOGO:
        return "STATE_LOGO";
    case StateDefine::STATE_CHECK:
        return "STATE_CHECK";
    case StateDefine::STATE_LOGIN:
        return "STATE_LOGIN";
    case StateDefine::STATE_SELECT_ROLE:
        return "STATE_SELECT_ROLE";
    case StateDefine::STATE_CREATE_ROLE:
        return "STATE_CREATE_ROLE";
    case StateDefine::TAG_GAME_STATE_START:
        return "TAG_GAME_STATE_START";
    case StateDefine::STATE_WORLD:
        return "STATE_WORLD";
    case StateDefine::STATE_STAGE:
        return "STATE_STAGE";
    case StateDefine::TAG_GAME_START_END:
        return "TAG_GAME_START_END";
    }
    // The returned view points into this buffer, so it holds until the next unlisted value is
    // named on the same thread. Per-thread storage keeps two threads from overwriting each other's
    // text.
    static thread_local std::string number;
    number = std::to_string(static_cast<std::int32_t>(state));
    return number;
}

void StateManager::SetStateMaker(StateDefine type, StateMaker make)
{
    const auto found =
        std::find_if(sMakers.begin(), sMakers.end(), [type](const auto& entry) { return entry.first == type; });
    if (found != sMakers.end()) {
        // Replacing in place keeps the entry's position, and with it the order in which Init makes
        // the states.
        found->second = make;
    } else {
        sMakers.emplace_back(type, make);
    }
}

void StateManager::Init()
{
    if (sMakers.empty()) {
        Debug::LogError("StateManager::Init: the application installed no game states");
    }
    for (const auto& [type, make] : sMakers) {
        // A maker that returns null leaves its id unregistered, because Register ignores it.
        Register(type, make());
    }
}

void StateManager::Register(StateDefine type, std::shared_ptr<IState> state)
{
    if (static_cast<std::int32_t>(type) <= 0 || state == nullptr) {
        return;
    }
    // If the id is the active one, activeState keeps the old object until the next SetActiveState.
    stateList[type] = std::move(state);
}

void StateManager::UnRegister(StateDefine type)
{
    if (static_cast<std::int32_t>(type) > 0) {
        stateList.erase(type);
    }
}

bool StateManager::IsHasState(StateDefine type) const
{
    return stateList.contains(type);
}

// The pointer is borrowed: the manager keeps ownership, so don't store it past an UnRegister or
// Clear.
IState* StateManager::GetState(StateDefine type) const
{
    const auto found = stateList.find(type);
    return found != stateList.end() ? found->second.get() : nullptr;
}

bool StateManager::IsGameState()
{
    const auto current = static_cast<std::int32_t>(Instance().m_curStateType);
    // Both bounds are exclusive: 8 and 9 pass, while the markers 7 and 10 do not.
    return current > static_cast<std::int32_t>(StateDefine::TAG_GAME_STATE_START) &&
           current < static_cast<std::int32_t>(StateDefine::TAG_GAME_START_END);
}

void StateManager::SetActiveState(StateDefine type)
{
    const auto found = stateList.find(type);
    if (found == stateList.end()) {
        return;
    }
    activeState = found->second;
    m_curStateType = type;
}

void StateManager::Clear()
{
    // The installed makers are not touched, so Init can fill the list again.
    stateList.clear();
    activeState = nullptr;
    preStateType = StateDefine::STATE_NONE;
    m_curStateType = StateDefine::STATE_NONE;
}

void StateManager::ClearActiveState()
{
    // The exit has to come first: it needs the active state and copies m_curStateType into
    // preStateType before both are reset.
    DoStateExit(StateDefine::STATE_NONE);
    activeState = nullptr;
    m_curStateType = StateDefine::STATE_NONE;
}

void StateManager::DoStateExit(StateDefine nextType)
{
    // Leaving STATE_LOGIN (4) for STATE_WORLD (8) stores 4 here; after SetActiveState the current
    // type is 8, and DoLevelBefore and DoStart still receive 4.
    preStateType = m_curStateType;
    // Held while it runs: the exit may unregister its own state.
    if (const auto state = activeState) {
        state->DoExit(nextType);
    }
    Global::HandleStateTransformlogic();
}

void StateManager::DoLevelBefore(const Engine::Value* objParam)
{
    if (const auto state = activeState) {
        state->DoLevelBefore(preStateType, objParam);
    }
}

void StateManager::DoStateUpdateLoad()
{
    if (const auto state = activeState) {
        state->DoUpdateLoad();
    }
}

void StateManager::DoLevelAfter()
{
    const auto state = activeState;
    if (state == nullptr) {
        Debug::LogError("当前没有激活的状态，无法调用 DoLevelAfter");
        return;
    }
    state->DoLevelAfter();
    // Runs on the same held object, even if DoLevelAfter changed the active state.
    state->DoBeforeStart();
}

void StateManager::DoBeforeStart()
{
    if (activeState == nullptr) {
        Debug::LogError("当前没有激活的状态，无法调用 DoBeforeStart");
    }
}

void StateManager::DoStateStart()
{
    if (const auto state = activeState) {
        state->DoStart(preStateType);
    }
}

void StateManager::Update(std::int32_t deltaTime)
{
    if (const auto state = activeState; state != nullptr && !StateTransform::IsTransform()) {
        state->DoUpdate(deltaTime);
    }
}

void StateManager::LateUpdate()
{
    if (const auto state = activeState; state != nullptr && !StateTransform::IsTransform()) {
        state->DoLateUpdate();
    }
}

void StateManager::FixedUpdate()
{
    if (const auto state = activeState; state != nullptr && !StateTransform::IsTransform()) {
        state->DoFixedUpdate();
    }
}

void StateManager::OnGUI()
{
    if (const auto state = activeState) {
        state->DoGUI();
    }
}

} // namespace Hearth
