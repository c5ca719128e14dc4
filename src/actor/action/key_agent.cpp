/*
 * Buffers key presses and releases for one actor and turns each accepted one into an interrupt
 * test. Input enters through SendKeyInput, which passes it on in a local battle, and reaches
 * HandleKeyPress or HandleKeyRelease; these update the key's entry, the movement direction and
 * then the status's interrupts. UpdateKeyStatus must run regularly, because double presses are
 * recognised from the timers it advances, while cooldowns compare against the real-time clock
 * instead.
 */
#include "actor/action/key_agent.h"

#include "actor/action/interrupt_agent.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "battle/battle_timer.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "core/time/jtime.h"
#include "map/path_move_agent.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::int32_t DirectionKey = static_cast<std::int32_t>(J_KEY_BIND::DIRECTION);

const char* KeyName(std::int32_t key)
{
    return key == DirectionKey ? "DIRECTION" : "NONE";
}

} // namespace

void KeyAndAction::PressKey()
{
    _keyPress = true;
    doubleClick = false;
    // Both timers are read before pressTime is reset. Press at 0 s, release at 0.08 s and press at
    // 0.15 s give pressTime 0.15 and releaseTime 0.07, both under 0.2, so the count is 2.
    pressCount = pressTime < DoubleClickTime && releaseTime < DoubleClickTime ? 2 : 1;
    pressTime = 0.0f;
}

void KeyAndAction::ReleaseKey()
{
    _keyPress = false;
    // Must read pressCount before it is cleared below.
    doubleClick = pressCount == 2;
    releaseTime = 0.0f;
    pressCount = 0;
}

bool KeyAndAction::IsInCD() const
{
    // A release zeroes pressCount, so the exemption needs the second press to be still held.
    return nextCDTime > PassTime() && (releaseTime > DoubleClickTime || pressCount != 2);
}

float KeyAndAction::curCDTime() const
{
    return std::max(nextCDTime - PassTime(), 0.0f);
}

float KeyAndAction::curCDInPec() const
{
    // Without a cooldown length the division below would be by zero.
    if (coolDownTime <= 0.0f) {
        return 0.0f;
    }
    // With a cooldown of 4 s ending at 10 s, at 7 s this gives 1 - (7 - 10 + 4) / 4 = 0.75.
    return std::max(1.0f - (PassTime() - nextCDTime + coolDownTime) / coolDownTime, 0.0f);
}

void KeyAndAction::SetKeyInCD()
{
    nextCDTime = PassTime() + coolDownTime;
}

float KeyAndAction::PassTime()
{
    return JTime::RealtimeSinceStartup();
}

std::string KeyAndAction::ToString() const
{
    return fmt::format("active={} press={} pressTime={} releaseTime={} pressCount={} doubleClick={}", _beActive,
                       _keyPress, pressTime, releaseTime, pressCount, doubleClick);
}

void KeyAgent::SetIsCatchKey(bool value)
{
    if (!value) {
        // HandleKeyRelease stops the joystick and tests interrupts only while _isCatchKey is set,
        // so the flag changes last.
        ClearKeyPress(-1);
    }
    _isCatchKey = value;
}

void KeyAgent::UpdateKeyStatus(float deltaTime)
{
    for (KeyAndAction& key : _keyCache) {
        key.pressTime += deltaTime;
        key.releaseTime += deltaTime;
    }
}

bool KeyAgent::SendKeyPress(std::int32_t key, const VInt3& direction)
{
    return SendKeyInput(_owner, true, key, direction.vec3());
}

bool KeyAgent::SendKeyRelease(std::int32_t key)
{
    return SendKeyInput(_owner, false, key, glm::vec3(0.0f));
}

bool KeyAgent::SendKeyInput(BaseActor* owner, bool isPress, std::int32_t keyValue, const glm::vec3& direction)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    if (owner == nullptr || !stage || !stage->CurrentStageData() || !stage->CurrentStageData()->IsLocal) {
        return false;
    }
    if (isPress) {
        HandleKeyPress(keyValue, VInt3(direction));
    } else {
        HandleKeyRelease(keyValue);
    }
    // True means the input was passed on; the handler may still have ignored it, for example
    // during a cooldown.
    return true;
}

void KeyAgent::HandleKeyPress(std::int32_t key, const VInt3& direction)
{
    // A button outside the two-entry table would index past it.
    if (!IsKey(key) || _keyCache[static_cast<std::size_t>(key)].IsInCD()) {
        return;
    }
    if (_owner == nullptr || !_isCatchKey) {
        return;
    }
    // The key entry and direction are updated before the interrupt test, so the test runs on the
    // new input.
    PressKey(key);
    if (key == DirectionKey) {
        if (const std::shared_ptr<StateAgent> state = _owner->AgentState) {
            state->SetDirectionWanted(direction, BattleTimer::Instance().PassTime());
        }
        SetMoveDirectionFromInput(direction);
    }
    ProcessActionInterrupt();
}

void KeyAgent::HandleKeyRelease(std::int32_t key)
{
    if (!IsKey(key) || !_keyCache[static_cast<std::size_t>(key)]._keyPress || _owner == nullptr) {
        return;
    }
    // Runs even with input switched off, so a key cannot stay down after its release.
    ReleaseKey(key);
    if (_isCatchKey) {
        // Tested before the joystick direction is zeroed, so an interrupt still meets the old
        // movement direction.
        ProcessActionInterrupt();
        if (key == DirectionKey) {
            SetMoveDirectionFromInput(VInt3::zero);
        }
    }
}

void KeyAgent::PressKey(std::int32_t key)
{
    if (IsKey(key)) {
        _keyCache[static_cast<std::size_t>(key)].PressKey();
    }
}

void KeyAgent::ReleaseKey(std::int32_t key)
{
    if (IsKey(key)) {
        _keyCache[static_cast<std::size_t>(key)].ReleaseKey();
    }
}

bool KeyAgent::ProcessActionInterrupt()
{
    if (_owner == nullptr || !_owner->AgentState) {
        return false;
    }
    // Copied: a status change inside the test must not free the agent under its call.
    const std::shared_ptr<InterruptAgent> interrupts = _owner->AgentState->GetInterruptAgent();
    return interrupts && interrupts->DoUpdate(0.0f, true);
}

void KeyAgent::SetMoveDirectionFromInput(const VInt3& direction)
{
    if (_owner == nullptr) {
        return;
    }
    if (const std::shared_ptr<PathMoveAgent> pathMove = _owner->AgentPathMove) {
        pathMove->SetJoyStickMoveDir(direction);
    }
}

void KeyAgent::ClearKeyPress(std::int32_t keyIndex)
{
    for (std::int32_t key = 0; key < KeyCount; ++key) {
        if ((keyIndex < 0 || key == keyIndex) && _keyCache[static_cast<std::size_t>(key)]._keyPress) {
            HandleKeyRelease(key);
            // HandleKeyRelease returns early without an owner; this clears the flag in that case
            // too.
            _keyCache[static_cast<std::size_t>(key)]._keyPress = false;
        }
    }
}

void KeyAgent::ClearKeyPress()
{
    for (std::int32_t key = 0; key < KeyCount; ++key) {
        if (_keyCache[static_cast<std::size_t>(key)]._keyPress) {
            // Goes through the local-battle check, so elsewhere the keys stay pressed, unlike with
            // the indexed overload.
            SendKeyRelease(key);
        }
    }
}

bool KeyAgent::keyIsPress(std::int32_t key) const
{
    const KeyAndAction* entry = Key(key);
    if (entry == nullptr || !entry->_keyPress || !entry->_beActive) {
        return false;
    }
    if (entry->nextCDTime > KeyAndAction::PassTime()) {
        // During a cooldown, a held second press counts until 0.2 s after the release before it:
        // true at 0.1 s, false at 0.25 s.
        return entry->releaseTime > KeyAndAction::DoubleClickTime ? false : entry->pressCount == 2;
    }
    return true;
}

void KeyAgent::ClearKeyCD()
{
    for (KeyAndAction& key : _keyCache) {
        key.nextCDTime = 0.0f;
    }
}

std::string KeyAgent::GetKeyCachePrintStr() const
{
    std::string text;
    for (std::int32_t key = 0; key < KeyCount; ++key) {
        text += fmt::format("[KeyCache-{}]{}\n", KeyName(key), _keyCache[static_cast<std::size_t>(key)].ToString());
    }
    return text;
}

const KeyAndAction* KeyAgent::Key(std::int32_t key) const
{
    // Points into this agent's own array, so it must not outlive the agent.
    return IsKey(key) ? &_keyCache[static_cast<std::size_t>(key)] : nullptr;
}
