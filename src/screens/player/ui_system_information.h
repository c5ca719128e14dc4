#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Engine {
class Node;
class PointerEventData;
} // namespace Engine

/// Placed on a template element: a click on it opens the description tip of a `SystemInformation` row beside it.
class UISystemInformation : public Engine::Component {
public:
    /// The row to show; below 1 means none.
    std::int32_t SystemInformationId = 0;

    /// Opens the tip of the row, when there is one.
    void OnClick(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);

protected:
    void Start() override;
};
