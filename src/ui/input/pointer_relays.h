#pragma once

#include "assets/hotfix/code_jump.h"
#include "engine/base/handle.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>

namespace Engine {
class Camera;
}

/// Turns one tap on an open choice pop-up into a touched cell and a chosen cell. The cells stack from the top of
/// `touchCheck_area` (x, y, width, height in reference-screen units).
class PopupTouchOnListen : public Engine::Component {
public:
    using IndexAction = std::function<void(std::int32_t)>;

    void OpenTouchCheck(Engine::Handle<Engine::Camera> camera, const glm::vec4& touchArea, std::int32_t cellCount,
                        IndexAction changeChoice, IndexAction choiceIndex, std::int32_t selectIndex);
    /// Drops the choice action and closes the check; the change action stays.
    void CloseTouchCheck();
    /// The cell under a screen position becomes the touched cell (-1 outside); a change runs the change action.
    void DealTouchPosMove(const glm::vec3& screenPosition);
    /// Chooses the touched cell.
    void DealTouchClick(const glm::vec3& screenPosition);
    /// The per-frame poll: one finger in its first frame taps.
    void CheckInput();

    /// The cell of a point in reference-screen units, or -1.
    std::int32_t CellAt(float x, float y) const;

    Engine::Handle<Engine::Camera> camera_view;
    IndexAction action_choiceIndex;
    IndexAction action_chagngeChoice;
    bool is_openTouchCheck = false;
    glm::vec4 touchCheck_area{0.0f};
    std::int32_t area_cell_count = 0;
    std::int32_t last_select_index = -1;

protected:
    void Update() override { CheckInput(); }
};

/// An invisible graphic that only catches pointer rays over its rectangle; it draws no geometry.
class RayCastArea : public Engine::Graphic {
protected:
    void FillMesh(Engine::MeshBuilder& mesh) override;
};

/// Opens a game system's screen, through the hot-fix module's jump code, when its object is clicked.
class SceneNodeClickEvent : public Engine::Component, public Engine::PointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& data) override;

    e_type_System system = e_type_System::none;
};
