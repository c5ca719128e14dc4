#pragma once

#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSVStage;

namespace Engine {
class Button;
class Graphic;
class ScrollRect;
class Text;
} // namespace Engine

/// One entry of the stage list: the stage's name over two backgrounds, one for each look. A click takes the
/// selected look and hands the stage id to the list.
class UISelectStageItem : public Engine::Component {
public:
    using SelectAction = Engine::Delegate<void(std::int32_t)>;

    /// Shows the row's name in the unselected look and listens for clicks on the entry; nothing without a row.
    void Init(const std::shared_ptr<CSVStage>& stage, SelectAction onSelect);
    /// `selectBg` shows when selected, `normalBg` otherwise.
    void ChangeClickImage(bool selected);

    std::int32_t ID() const { return stageId; }

    Engine::Handle<Engine::Text> text;
    Engine::Handle<Engine::Node> normalBg;
    Engine::Handle<Engine::Node> selectBg;

private:
    void OnClick(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data);

    std::int32_t stageId = 0;
    SelectAction action;
};

/// The stage list (screen 10012): every valid row of the stage table as an entry; the enter button asks the game
/// server to enter the selected stage.
class UIMissionHander : public UIHandler {
public:
    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
    void SetUIData(const Engine::ValueList& data) override;

    /// Enters the selected stage; for binding in a template.
    void OnEnterStageBtn();
    /// Remembers the stage and puts every other entry in the unselected look.
    void OnValueChange(std::int32_t stageId);

    std::int32_t SelectedStageId() const { return m_selectStageID; }

    const std::vector<Engine::Handle<UISelectStageItem>>& Items() const { return itemList; }

private:
    void CreateItems();
    void EnterInEditor();

    Engine::Handle<Engine::ScrollRect> scrollRect;
    Engine::Handle<Engine::Node> itemParent;
    Engine::Handle<Engine::Node> scrollItem;
    Engine::Handle<Engine::Button> enterStageBtn;
    Engine::Handle<Engine::Button> closeBtn;
    std::int32_t m_selectStageID = 0;
    std::vector<Engine::Handle<UISelectStageItem>> itemList;
    glm::vec2 gridStartSize{0.0f};
    float singleHeight = 0.0f;
};
