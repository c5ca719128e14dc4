/*
 * Builds a clickable list of stages and sends the chosen one to the server. OnInit collects the
 * tagged objects and the grid's measures, then CreateItems clones one entry per valid row and
 * gives it a delegate back to OnValueChange. A click runs from the entry's OnClick to
 * OnValueChange, which stores the id and resets the other entries. The tagged button and
 * OnEnterStageBtn both end in EnterInEditor, which works from that stored id.
 */
#include "screens/stage/ui_mission_hander.h"

#include "core/debug.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "net/client_send_message.h"
#include "ui/input/ui_event_listener.h"

void UISelectStageItem::Init(const std::shared_ptr<CSVStage>& stage, SelectAction onSelect)
{
    if (!stage) {
        return;
    }
    stageId = stage->StageId();
    action = std::move(onSelect);
    if (text) {
        text->SetContent(stage->StageName());
    }
    ChangeClickImage(false);
    const Engine::Handle<UIEventListener> listener = UIEventListener::Get(Owner());
    if (listener) {
        listener->onPointerClick.Add(
            UIEventListener::PointerEventDelegate::Bind(SelfAs<UISelectStageItem>(), &UISelectStageItem::OnClick));
    }
}

void UISelectStageItem::ChangeClickImage(bool selected)
{
    if (normalBg) {
        normalBg->SetActive(!selected);
    }
    if (selectBg) {
        selectBg->SetActive(selected);
    }
}

void UISelectStageItem::OnClick(Engine::Handle<Engine::Node> /*node*/, Engine::PointerEventData* /*data*/)
{
    // The entry sets its own look here because the list's OnValueChange skips the entry whose id
    // was clicked.
    ChangeClickImage(true);
    action(stageId);
}

void UIMissionHander::OnInit()
{
    scrollItem = GetBindObject("Button");
    // This node is only the pattern for the clones, so it stays hidden; CreateItems activates each
    // clone itself.
    if (scrollItem) {
        scrollItem->SetActive(false);
    }
    scrollRect = GetComByTag<Engine::ScrollRect>("ScrollRect");
    itemParent = GetBindObject("Grid");
    enterStageBtn = GetComByTag<Engine::Button>("EnterStage");
    m_selectStageID = 0;
    itemList.clear();
    Engine::Handle<Engine::RectTransform> gridRect;
    if (itemParent) {
        gridRect = itemParent->GetComponent<Engine::RectTransform>();
    }
    // Must be read before CreateItems, which resizes the grid: the starting height serves there as
    // the minimum size and as the reference for the shift.
    gridStartSize = gridRect ? gridRect->SizeDelta() : glm::vec2(0.0f);
    closeBtn = GetComByTag<Engine::Button>("Close");
    if (closeBtn) {
        closeBtn->GetNode().SetActive(true);
    }
    const Engine::Handle<Engine::GridLayoutGroup> grid =
        itemParent ? itemParent->GetComponent<Engine::GridLayoutGroup>() : Engine::Handle<Engine::GridLayoutGroup>();
    // Height of one list row, cell plus gap; 0 without a grid layout, in which case the grid keeps
    // its starting height.
    singleHeight = grid ? grid->cellSize.y + grid->spacing.y : 0.0f;
    CreateItems();
}

void UIMissionHander::CreateItems()
{
    if (!scrollItem || !itemParent) {
        return;
    }
    const auto rows = CSVStage::GetAllDic(true);
    if (rows) {
        for (const auto& [key, stage] : *rows) {
            if (!stage || !stage->IsValid()) {
                continue;
            }
            const Engine::Handle<Engine::Node> instance = Engine::Clone(scrollItem, itemParent, false);
            if (!instance) {
                continue;
            }
            instance->SetLocalScale(glm::vec3(1.0f));
            instance->SetLocalPosition(glm::vec3(0.0f));
            instance->SetActive(true);
            const Engine::Handle<UISelectStageItem> item = instance->GetComponent<UISelectStageItem>();
            if (item) {
                // The delegate is bound through shared_from_this, so the screen must already be
                // owned by a shared pointer when the list is built.
                item->Init(stage, UISelectStageItem::SelectAction::Bind(
                                      std::static_pointer_cast<UIMissionHander>(shared_from_this()),
                                      &UIMissionHander::OnValueChange));
                itemList.push_back(item);
            }
        }
    }
    const Engine::Handle<Engine::RectTransform> gridRect = itemParent->GetComponent<Engine::RectTransform>();
    if (!gridRect) {
        return;
    }
    // Counts one grid row per entry. With a cell of 90, spacing of 10, 12 entries and a starting
    // height of 400, height is 1200, the grid grows to 1200 and its y becomes (400 - 1200) / 2 =
    // -400.
    const float height = singleHeight * static_cast<float>(itemList.size());
    gridRect->SetSizeDelta(glm::vec2(gridStartSize.x, std::max(height, gridStartSize.y)));
    itemParent->SetLocalPosition(glm::vec3(0.0f, (gridStartSize.y - height) / 2.0f, 0.0f));
}

void UIMissionHander::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    if (!node) {
        Debug::LogError("UIMissionHander.OnClick() ERROR, gameObj is null!");
        return;
    }
    Debug::Log("UIMissionHander.OnClick() gameObj={}", node->Name());
    if (tag == "Close") {
        Close();
    } else if (tag == "EnterStage") {
        EnterInEditor();
    }
}

void UIMissionHander::SetUIData(const Engine::ValueList& /*data*/)
{
    Debug::Log("UIHandler.SetUIData() ====> type = {}", SelfUIType());
}

void UIMissionHander::OnEnterStageBtn()
{
    EnterInEditor();
}

void UIMissionHander::OnValueChange(std::int32_t stageId)
{
    m_selectStageID = stageId;
    for (const Engine::Handle<UISelectStageItem>& item : itemList) {
        if (item && item->ID() != stageId) {
            item->ChangeClickImage(false);
        }
    }
}

void UIMissionHander::EnterInEditor()
{
    // OnInit sets the id to 0, so entering before a click on an entry sends nothing.
    if (m_selectStageID <= 0) {
        return;
    }
    if (!CSVStage::GetStage(m_selectStageID)) {
        Debug::LogError("无法获得Stage数据，ID是：{}", m_selectStageID);
        return;
    }
    CClientSendMessage::SendEnterBattleRoom(m_selectStageID);
}
