#pragma once

#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Camera;
class Image;
class RectTransform;
} // namespace Engine

class PopupTouchOnListen;

/// A choice list that drops below its anchor: a column of text or image cells in a frame, a mark on the chosen
/// cell, and one-tap choice through its touch listener. It lives on an instance of the pop-up template; its owner
/// hides or destroys it.
class UIPopup : public Engine::Component {
public:
    enum class EN_CellObjType : std::int32_t { Text = 0, Image = 1 };

    static constexpr std::int32_t kTemplateAssetId = 8000010;
    using ChoiceAction = std::function<void(std::int32_t)>;

    /// An inactive instance of the template under `parent` at `anchoredPos`, holding the values for `Open`; none
    /// when the template does not load.
    static Engine::Handle<UIPopup> CreateUIpopup(Engine::Handle<Engine::Node> parent, glm::vec2 anchoredPos,
                                                 Engine::Handle<Engine::Camera> camera_view,
                                                 Engine::ValueList array_data, glm::vec2 size_popupCell,
                                                 ChoiceAction action_choiceIndex, std::int32_t select_index);

    void Open();
    /// Opens with these values: the first entry decides text or image cells; a missing or empty list, or a first
    /// entry of another kind, does nothing. Copies made by an earlier opening are removed first.
    void OpenControl(Engine::Handle<Engine::Camera> camera, const Engine::ValueList& entries, ChoiceAction action,
                     std::int32_t selectIndex);

    void InitCellObj(const Engine::Value& entry, Engine::Handle<Engine::Node> cell, Engine::Handle<Engine::Node> parent,
                     std::int32_t index);
    /// The highlight frame stays hidden for any index.
    void RefreshChoiceFrame(std::int32_t index);
    /// The mark moves to the cell's height and shows; an index outside the cells hides it.
    void RefreshChoiceIco(std::int32_t index);

    /// The frame's size for the stored cells.
    glm::vec2 FrameSize() const;

    Engine::Handle<Engine::Node> temp_textPopupCell;
    Engine::Handle<Engine::Node> temp_imagePopupCell;
    Engine::Handle<PopupTouchOnListen> touchOn_liten;
    Engine::Handle<Engine::Image> image_frame_bg;
    Engine::Handle<Engine::Image> image_choice_bg;
    Engine::Handle<Engine::Image> image_choice_ico;
    glm::vec2 size_popupCell{150.0f, 50.0f};
    glm::vec2 space_inCell{0.0f, 0.0f};
    float space_frameBgTop = 2.0f;
    float space_frameBgSide = 20.0f;
    EN_CellObjType cellObj_type = EN_CellObjType::Text;
    Engine::Handle<Engine::RectTransform> rect_tr;
    std::vector<Engine::Handle<Engine::RectTransform>> arr_cell_rectTransforms;
    Engine::Handle<Engine::Camera> camera_view;
    Engine::ValueList array_data;
    ChoiceAction action_choiceIndex;
    std::int32_t select_index = -1;

private:
    void RemoveCopies();

    /// The copies made for entries after the first, so that opening again can remove them.
    std::vector<Engine::Handle<Engine::Node>> mCellCopies;
};
