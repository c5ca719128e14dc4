#pragma once

#include "core/global/singleton.h"
#include "engine/base/handle.h"

#include <cstdint>
#include <memory>

class BaseActor;
class UIHpValue;

namespace Engine {
class Node;
}

/// Whether an HP change was a critical hit.
enum class BloodValueType : std::int32_t { Normal = 0, Crit = 1 };

/// Turns each HP change of a battle into a floating number: damage as a negative number, white or, for a critical
/// hit, yellow; healing as "+" and the amount in the green font. A hero's numbers show at its skill button.
class BloodValueUIManager : public Singleton<BloodValueUIManager> {
public:
    /// Opens the number screen (10008) once; nothing while initialised. Initialised only once the screen exists.
    void Init(Engine::Handle<Engine::Node> uiRoot);

    /// Forgets the initialisation; the screen lives on under the screen manager's rules.
    void Clear() { isInit = false; }

    /// Queues the number of one HP change (`hpValue` signed; 0 shows "0").
    void ShowBloodValueUI(BaseActor* actor, std::int32_t hpValue, bool isEnemy, BloodValueType valueType);

    bool IsInit() const { return isInit; }

    const std::shared_ptr<UIHpValue>& HpValueScreen() const { return _hpValue; }

    /// A place for the numbers' object; nothing sets or reads it.
    Engine::Handle<Engine::Node> hudObj;

private:
    std::shared_ptr<UIHpValue> _hpValue;
    bool isInit = false;
};
