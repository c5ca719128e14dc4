#pragma once

#include "engine/scene/component.h"

#include <string>

/// The receiving end of the publisher SDK's replies: the platform side calls `SDKtoGameMessage` by name on the
/// persistent object that carries `Main`, and the reply goes on to the active bridge.
class CallbackManager : public Engine::Component {
public:
    /// One reply of the SDK, a JSON text.
    void SDKtoGameMessage(std::string message);
};
