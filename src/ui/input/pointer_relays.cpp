/*
 * Polls touches for an open choice pop-up and turns a new single-finger tap into a cell index. The
 * tap first updates the touched cell, which may run the change action, and then runs the choice
 * action on that cell. Opening the check supplies the area, the actions and the starting index
 * that the later steps share. A ray-catching graphic and a click-to-jump component stand apart
 * from this flow.
 */
#include "ui/input/pointer_relays.h"

#include "core/global/global.h"
#include "engine/canvas/mesh_builder.h"
#include "engine/platform/input.h"
#include "engine/scene/camera.h"

#include <cmath>

void PopupTouchOnListen::OpenTouchCheck(Engine::Handle<Engine::Camera> camera, const glm::vec4& touchArea,
                                        std::int32_t cellCount, IndexAction changeChoice, IndexAction choiceIndex,
                                        std::int32_t selectIndex)
{
    camera_view = camera;
    touchCheck_area = touchArea;
    area_cell_count = cellCount;
    action_chagngeChoice = std::move(changeChoice);
    action_choiceIndex = std::move(choiceIndex);
    // Seeding the index means that a tap on the cell already selected skips the change action but
    // still chooses it.
    last_select_index = selectIndex;
    is_openTouchCheck = true;
}

void PopupTouchOnListen::CloseTouchCheck()
{
    action_choiceIndex = nullptr;
    is_openTouchCheck = false;
}

void PopupTouchOnListen::CheckInput()
{
    if (!is_openTouchCheck) {
        return;
    }
    const auto& touches = Engine::Input::Main().Touches();
    // Finger 0 is the mouse, which the pop-up ignores.
    std::size_t fingers = 0;
    const Engine::Touch* first = nullptr;
    for (const Engine::Touch& touch : touches) {
        if (touch.fingerId != 0) {
            ++fingers;
            first = first != nullptr ? first : &touch;
        }
    }
    // The count is tested first because `first` is null when no finger qualifies. Requiring the
    // Began phase stops a held finger from choosing again on every frame.
    if (fingers != 1 || first->phase != Engine::TouchPhase::Began) {
        return;
    }
    const glm::vec3 position(first->position, 0.0f);
    // The move must precede the click, which takes its cell from last_select_index and ignores the
    // position.
    DealTouchPosMove(position);
    DealTouchClick(position);
}

std::int32_t PopupTouchOnListen::CellAt(float x, float y) const
{
    const glm::vec4& area = touchCheck_area;
    if (area_cell_count <= 0 || x < area.x || x > area.x + area.z || y < area.y || y > area.y + area.w) {
        return -1;
    }
    // Rows are counted upwards from the bottom and then flipped. With 4 cells, y = 100 and height
    // 200, a point at 110 gives row 0 and cell 3, while 290 gives row 3 and cell 0. The exact top
    // edge, 300, gives row 4 and so -1.
    const float cellHeight = area.w / static_cast<float>(area_cell_count);
    const float rows = (y - area.y) / cellHeight;
    // An area of zero height divides zero by zero here, and the result must not reach the integer
    // cast.
    if (!std::isfinite(rows)) {
        return -1;
    }
    return area_cell_count - static_cast<std::int32_t>(std::trunc(rows)) - 1;
}

void PopupTouchOnListen::DealTouchPosMove(const glm::vec3& screenPosition)
{
    glm::vec2 viewport(0.0f);
    if (const Engine::Camera* camera = camera_view.Get()) {
        const glm::vec4 rect = camera->PixelRect();
        if (rect.z > 0.0f && rect.w > 0.0f) {
            // Pixels become a fraction of the camera's rectangle, then reference units: with a
            // left edge of 100 and a width of 800, a touch at 500 gives 0.5, half the reference
            // width.
            viewport = (glm::vec2(screenPosition) - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w);
        }
    }
    const float x = viewport.x * static_cast<float>(Global::Define_Screen_Width);
    const float y = viewport.y * static_cast<float>(Global::Define_Screen_Height());
    const std::int32_t index = CellAt(x, y);
    if (index != last_select_index) {
        if (action_chagngeChoice) {
            action_chagngeChoice(index);
        }
        // Stored after the action runs, so an action that reads this field still sees the previous
        // cell.
        last_select_index = index;
    }
}

void PopupTouchOnListen::DealTouchClick(const glm::vec3& /*screenPosition*/)
{
    if (last_select_index >= 0 && action_choiceIndex) {
        // Copied: the choice may close the pop-up and drop the action.
        const IndexAction choose = action_choiceIndex;
        choose(last_select_index);
    }
}

void RayCastArea::FillMesh(Engine::MeshBuilder& mesh)
{
    mesh.Clear();
}

void SceneNodeClickEvent::OnPointerClick(Engine::PointerEventData& /*data*/)
{
    CodeJump::Instance().Jump(system, {}, {});
}
