#pragma once

#include "battle/battle_types.h"
#include "core/math/vint3.h"

#include <array>
#include <cstdint>
#include <string>

class BaseActor;

/// One virtual key: whether it is down, seconds since its last press and release, its press count and double click.
struct KeyAndAction {
    static constexpr float ClickTime = 0.2f;
    static constexpr float DoubleClickTime = 0.2f;

    void PressKey();
    void ReleaseKey();

    /// A running cooldown, unless a double press released at most 0.2 s ago.
    bool IsInCD() const;
    float curCDTime() const;
    /// The share of the cooldown still to run, 0..1.
    float curCDInPec() const;
    void SetKeyInCD();
    /// Real seconds since start-up.
    static float PassTime();

    bool Pressing() const { return pressTime > ClickTime; }

    bool IsClick() const { return pressTime <= ClickTime; }

    std::string ToString() const;

    bool _beActive = true;
    bool _keyPress = false;
    std::int32_t _curPriority = -1;
    std::int32_t _orgPriority = 0;
    // Ten seconds make the first press of a key a single press.
    float pressTime = 10.0f;
    float releaseTime = 10.0f;
    float coolDownTime = 0.0f;
    float nextCDTime = 0.0f;
    bool doubleClick = false;
    std::int32_t pressCount = 0;
};

/// The per-actor buffer of virtual keys through which player input reaches the action state machine. It records
/// presses and releases, steers joystick movement from the direction key, and after every press and release asks
/// the interrupt agent to test the current status's key interrupts. Keys outside the table are ignored.
class KeyAgent {
public:
    static constexpr std::int32_t JOYSTICK_RELEASE = -1;
    static constexpr std::int32_t KeyCount = static_cast<std::int32_t>(J_KEY_BIND::MAX);

    explicit KeyAgent(BaseActor* owner) : _owner(owner) {}

    bool IsCatchKey() const { return _isCatchKey; }

    /// Switching input off releases every pressed key first, while input is still on.
    void SetIsCatchKey(bool value);

    /// Advances every key's press and release timers.
    void UpdateKeyStatus(float deltaTime);

    /// Input of the stage's key handler: accepted only in a local battle. The direction is in thousandths.
    bool SendKeyPress(std::int32_t key, const VInt3& direction);
    bool SendKeyRelease(std::int32_t key);
    bool SendKeyInput(BaseActor* owner, bool isPress, std::int32_t keyValue, const glm::vec3& direction);

    void HandleKeyPress(std::int32_t key, const VInt3& direction);
    void HandleKeyRelease(std::int32_t key);
    void PressKey(std::int32_t key);
    void ReleaseKey(std::int32_t key);
    /// Tests the current status's key interrupts; true when one fired.
    bool ProcessActionInterrupt();
    void SetMoveDirectionFromInput(const VInt3& direction);

    /// Releases one pressed key, or every pressed key for a negative index.
    void ClearKeyPress(std::int32_t keyIndex);
    /// Sends a release for every pressed key.
    void ClearKeyPress();

    bool keyIsPress(std::int32_t key) const;
    void ClearKeyCD();
    std::string GetKeyCachePrintStr() const;

    /// The entry of a key, or none outside the table.
    const KeyAndAction* Key(std::int32_t key) const;

private:
    static bool IsKey(std::int32_t key) { return key >= 0 && key < KeyCount; }

    std::array<KeyAndAction, KeyCount> _keyCache{};
    BaseActor* _owner = nullptr;
    bool _isCatchKey = true;
};
