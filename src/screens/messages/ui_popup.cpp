/*
 * Builds a drop-down list from a template, lays out its cells and connects taps to the owner's
 * action. CreateUIpopup stores the values on a hidden instance, and Open passes them to
 * OpenControl, which does the whole layout. OpenControl sizes the frame, fills the cells through
 * InitCellObj, places the mark and then hands the touch area to the listener.
 * arr_cell_rectTransforms links the steps: InitCellObj fills it and RefreshChoiceIco reads the
 * mark's height from it.
 */
#include "screens/messages/ui_popup.h"

#include "assets/asset_manager.h"
#include "core/global/global.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "ui/input/pointer_relays.h"
#include "ui/utility/ui_utility.h"

#include <fmt/format.h>

namespace {

// A missing component gives an empty handle, so callers need to test only the result.
Engine::Handle<Engine::RectTransform> RectOf(Engine::Handle<Engine::Component> component)
{
    return component ? component->GetNode().GetComponent<Engine::RectTransform>()
                     : Engine::Handle<Engine::RectTransform>();
}

} // namespace

Engine::Handle<UIPopup> UIPopup::CreateUIpopup(Engine::Handle<Engine::Node> parent, glm::vec2 anchoredPos,
                                               Engine::Handle<Engine::Camera> camera_view, Engine::ValueList array_data,
                                               glm::vec2 size_popupCell, ChoiceAction action_choiceIndex,
                                               std::int32_t select_index)
{
    const Engine::Handle<Engine::Node> instance =
        Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(kTemplateAssetId, false);
    if (!instance) {
        return {};
    }
    const auto popup = instance->GetComponent<UIPopup>();
    if (!popup) {
        Debug::LogError("UIPopup: template {} has no UIPopup", kTemplateAssetId);
        // The instance has not been handed to a caller yet, so it is destroyed here instead of
        // being left in the scene.
        Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(instance);
        return {};
    }
    instance->SetParent(parent, false);
    if (const auto rect = instance->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(anchoredPos);
        rect->SetSizeDelta(glm::vec2(0.0f));
    }
    instance->SetLocalScale(glm::vec3(1.0f));
    popup->camera_view = camera_view;
    popup->array_data = std::move(array_data);
    popup->size_popupCell = size_popupCell;
    popup->action_choiceIndex = std::move(action_choiceIndex);
    popup->select_index = select_index;
    // Stays hidden until OpenControl switches the node on.
    instance->SetActive(false);
    return popup;
}

void UIPopup::Open()
{
    // array_data goes in by reference, so inside OpenControl the entries are the member itself and
    // storing them assigns it to itself. The action is passed as a copy.
    OpenControl(camera_view, array_data, action_choiceIndex, select_index);
}

// The width is one cell plus both side margins, the height all cells plus the margins above and
// below. Three cells of 150 by 50 with the default margins give 190 by 154.
glm::vec2 UIPopup::FrameSize() const
{
    const auto count = static_cast<float>(array_data.size());
    return {size_popupCell.x + 2.0f * space_frameBgSide, count * size_popupCell.y + 2.0f * space_frameBgTop};
}

void UIPopup::OpenControl(Engine::Handle<Engine::Camera> camera, const Engine::ValueList& entries, ChoiceAction action,
                          std::int32_t selectIndex)
{
    if (entries.empty()) {
        return;
    }
    // The first entry's kind holds for the whole list: InitCellObj reads every entry as that kind,
    // so a list must not mix text and images.
    const Engine::Value& first = entries.front();
    if (first.Is<std::string>()) {
        cellObj_type = EN_CellObjType::Text;
    } else if (first.TryGet<std::shared_ptr<Engine::Sprite>>().has_value()) {
        cellObj_type = EN_CellObjType::Image;
    } else {
        return;
    }
    // A rejected list has returned by now, so it leaves the stored values and the node's
    // visibility as they were.
    camera_view = camera;
    array_data = entries;
    action_choiceIndex = std::move(action);
    select_index = selectIndex;
    GetNode().SetActive(true);
    if (!rect_tr) {
        rect_tr = GetNode().GetComponent<Engine::RectTransform>();
    }

    const glm::vec2 cell = size_popupCell;
    const glm::vec2 frame = FrameSize();
    // Half the height below the anchor, so that the frame hangs down from it: a height of 154
    // gives -77.
    const glm::vec2 centre(0.0f, -frame.y / 2.0f);
    if (const auto frameRect = RectOf(image_frame_bg)) {
        frameRect->SetSizeDelta(frame);
        frameRect->SetAnchoredPosition(centre);
    }
    if (touchOn_liten) {
        if (const auto touchRect = RectOf(touchOn_liten)) {
            touchRect->SetAnchoredPosition(centre);
        }
        if (const auto box = touchOn_liten->GetNode().GetComponent<Engine::BoxCollider>()) {
            box->SetSize({frame.x / 100.0f, frame.y / 100.0f, box->Size().z});
        }
    }
    if (const auto icoRect = RectOf(image_choice_ico)) {
        // A cell 50 high gives a side of 30, and in a frame 190 wide x becomes 80, which puts the
        // mark's right side at the frame's edge. RefreshChoiceIco later sets the height and keeps
        // this x.
        const float side = cell.y - 20.0f;
        icoRect->SetSizeDelta({side, side});
        icoRect->SetAnchoredPosition({(frame.x - side) / 2.0f, 0.0f});
    }

    // Copies of an earlier opening would stay on screen as stale cells outside the new frame and touch area.
    RemoveCopies();
    // Must be sized before the cells are filled, since InitCellObj stores a rectangle only at an
    // index that fits.
    arr_cell_rectTransforms.assign(entries.size(), {});
    const Engine::Handle<Engine::Node> cellTemplate =
        cellObj_type == EN_CellObjType::Text ? temp_textPopupCell : temp_imagePopupCell;
    const Engine::Handle<Engine::Node> cellParent =
        cellTemplate ? cellTemplate->Parent() : Engine::Handle<Engine::Node>();
    if (cellTemplate) {
        cellTemplate->SetActive(true);
        // The template itself serves as cell 0, so only the later entries need copies. A copy
        // starts out with the first entry's content, which InitCellObj then replaces.
        InitCellObj(entries[0], cellTemplate, cellParent, 0);
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const Engine::Handle<Engine::Node> copy = UIUtility::CloneNode(cellTemplate, cellParent);
            mCellCopies.push_back(copy);
            InitCellObj(entries[i], copy, cellParent, static_cast<std::int32_t>(i));
        }
    }
    RefreshChoiceFrame(select_index);
    // Has to follow the cell loop, because the mark takes its height from the rectangles stored
    // there.
    RefreshChoiceIco(select_index);

    if (!touchOn_liten) {
        return;
    }
    glm::vec3 viewport(0.0f);
    if (camera_view) {
        viewport = camera_view->WorldToViewportPoint(GetNode().Position());
    }
    // Left, bottom, width and height of the cells on the screen. With the anchor at (400, 300) and
    // three cells of 150 by 50, the area starts at (305, 148) and measures 190 by 150, so it ends
    // 2 below the anchor.
    const glm::vec4 area{viewport.x * static_cast<float>(Global::Define_Screen_Width) - frame.x / 2.0f,
                         viewport.y * static_cast<float>(Global::Define_Screen_Height()) - frame.y + 2.0f, frame.x,
                         static_cast<float>(entries.size()) * cell.y};
    // The callbacks hold a handle and test it, since a touch may arrive after the pop-up is gone.
    const Engine::Handle<UIPopup> self(this);
    touchOn_liten->OpenTouchCheck(
        camera_view, area, static_cast<std::int32_t>(entries.size()),
        [self](std::int32_t index) {
            if (self) {
                self->RefreshChoiceFrame(index);
            }
        },
        [self](std::int32_t index) {
            if (!self) {
                return;
            }
            self->RefreshChoiceIco(index);
            // A local copy keeps the action alive while it runs, even if it opens the pop-up again
            // with another action or destroys it.
            if (const ChoiceAction choice = self->action_choiceIndex) {
                choice(index);
            }
        },
        select_index);
}

// The template is not in mCellCopies, so it survives for the next opening. Copies that are already
// gone are skipped.
void UIPopup::RemoveCopies()
{
    auto& assets = Hearth::AssetManager::AssetManager::Instance();
    for (const Engine::Handle<Engine::Node>& copy : mCellCopies) {
        if (copy) {
            assets.DestroySceneNode(copy);
        }
    }
    mCellCopies.clear();
}

void UIPopup::InitCellObj(const Engine::Value& entry, Engine::Handle<Engine::Node> cell,
                          Engine::Handle<Engine::Node> parent, std::int32_t index)
{
    if (index < 0 || !cell) {
        return;
    }
    Engine::Handle<Engine::Node> content;
    if (cellObj_type == EN_CellObjType::Image) {
        content = cell->Find("image_cell");
        if (content) {
            if (const auto image = content->GetComponent<Engine::Image>()) {
                image->SetSprite(entry.Get<std::shared_ptr<Engine::Sprite>>());
                image->SetNativeSize();
            }
        }
    } else {
        content = cell->Find("text_cell");
        if (content) {
            if (const auto text = content->GetComponent<Engine::Text>()) {
                text->SetContent(entry.Get<std::string>());
            }
        }
    }
    cell->SetName(fmt::format("cell_{}", index));
    if (content) {
        if (const auto contentRect = content->GetComponent<Engine::RectTransform>()) {
            contentRect->SetAnchoredPosition(glm::vec2(0.0f));
        }
    }
    cell->SetParent(parent, false);
    cell->SetSiblingIndex(index + 1);
    cell->SetLocalScale(glm::vec3(1.0f));
    const float h = size_popupCell.y;
    if (const auto rect = cell->GetComponent<Engine::RectTransform>()) {
        // Cells are placed by their centres below a margin of 2: at a height of 50 they sit at
        // -27, -77 and -127.
        rect->SetAnchoredPosition({0.0f, -2.0f - static_cast<float>(index) * h - h / 2.0f});
        // This method is public, so an index beyond the current list may come in; such a cell is
        // placed but not recorded.
        if (static_cast<std::size_t>(index) < arr_cell_rectTransforms.size()) {
            arr_cell_rectTransforms[static_cast<std::size_t>(index)] = rect;
        }
    }
}

void UIPopup::RefreshChoiceFrame(std::int32_t /*index*/)
{
    UIUtility::SetObjActive(Engine::Handle<Engine::Component>(image_choice_bg), false);
}

void UIPopup::RefreshChoiceIco(std::int32_t index)
{
    if (!image_choice_ico) {
        return;
    }
    // A cell without a rectangle leaves its slot empty, which hides the mark just as an index of
    // -1 does.
    if (index < 0 || static_cast<std::size_t>(index) >= arr_cell_rectTransforms.size() ||
        !arr_cell_rectTransforms[static_cast<std::size_t>(index)]) {
        UIUtility::SetObjActive(Engine::Handle<Engine::Component>(image_choice_ico), false);
        return;
    }
    if (const auto icoRect = RectOf(image_choice_ico)) {
        const float y = arr_cell_rectTransforms[static_cast<std::size_t>(index)]->AnchoredPosition().y;
        icoRect->SetAnchoredPosition({icoRect->AnchoredPosition().x, y});
    }
    UIUtility::SetObjActive(Engine::Handle<Engine::Component>(image_choice_ico), true);
}
