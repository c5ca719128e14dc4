#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Engine {
class Text;
}

/// Writes a report of every fact the engine knows about the device into `text` at start.
class SystemInfoTest : public Engine::Component {
public:
    Engine::Handle<Engine::Text> text;

    /// "total: n items", then one numbered line a fact: "01. name<padded to 50> = value".
    static std::string Report();

protected:
    void Start() override;
};
