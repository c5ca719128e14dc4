/*
 * Shows the buffs of battle actors in two ways: as a row of icons that follows the buff agent's
 * add and remove delegates, and as a detail view that rereads its actor on each update. The icon
 * row moves its items between a sorted active list and an idle queue, cloning a new one when no
 * idle item is usable. Each icon polls the layer count of its own buff. The detail view also
 * writes name and HP, and collects, sorts and refills its entries in one pass.
 */
#include "screens/battle/ui_battle_buff_panel.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/combat/buff.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/rows/combat_tables.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/monster_tables.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "screens/battle/hud_data.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>

namespace {

// Shared filter of the icon row and the detail list: a buff without a table row or icon id appears
// in neither. Callers check the buff itself for null first.
bool HasIcon(const BaseBuff& buff)
{
    return buff.TableData() != nullptr && !buff.TableData()->BuffIconID().empty();
}

} // namespace

// Tested from the outside in, as each pointer may be null: no stage manager or no turn-based stage
// counts as not running.
bool IsTurnBattleRunning()
{
    const auto& stage = Global::GlobalStageManager();
    return stage != nullptr && stage->TurnBased() != nullptr && stage->TurnBased()->IsRunning();
}

void UIBattleBuffItem::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mBuffIcon = GetComByTag<Engine::Image>("BuffIcon");
    mBuffLayerCountText = GetComByTag<Engine::Text>("LayerCountText");
}

void UIBattleBuffItem::OnUpdate()
{
    if (mOwnerBuff != nullptr) {
        UpdateLiveCountText();
    }
}

void UIBattleBuffItem::SetOwner(const std::shared_ptr<BaseBuff>& buff)
{
    if (buff == nullptr) {
        return;
    }
    mOwnerBuff = buff;
    if (buff->TableData() != nullptr) {
        UIUtility::SetImage(mBuffIcon, buff->TableData()->BuffIconID(), false, 0.0f, true);
    }
    UpdateLiveCountText();
}

// mLayerCount caches the count the text was last set for, so an unchanged count costs one
// comparison. Going from 1 to 2 layers shows 2, from 3 to 4 rewrites the text, and from 2 to 1
// hides it.
void UIBattleBuffItem::UpdateLiveCountText()
{
    if (mOwnerBuff == nullptr || mOwnerBuff->LayerCount == mLayerCount) {
        return;
    }
    mLayerCount = mOwnerBuff->LayerCount;
    if (!mBuffLayerCountText) {
        return;
    }
    const bool shown = mLayerCount >= 2;
    mBuffLayerCountText->GetNode().SetActive(shown);
    if (shown) {
        mBuffLayerCountText->SetContent(std::to_string(mLayerCount));
    }
}

void UIBattleBuffPanel::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mBuffItemGrid = GetBindObject("BuffItemGrid");
    mBattleItem = GetUIHandlerByTag<UIBattleBuffItem>("BuffItem");
    mActiveHandleList.reserve(5);
}

// Binds through shared_from_this, so a shared_ptr must already own the panel. OnClose builds the
// delegate again to remove it, which relies on two bindings of the same panel and method comparing
// equal.
UIBattleBuffPanel::BuffDelegate UIBattleBuffPanel::AddHandler()
{
    return BuffDelegate::Bind(std::static_pointer_cast<UIBattleBuffPanel>(shared_from_this()),
                              &UIBattleBuffPanel::OnAddNewBuff);
}

UIBattleBuffPanel::BuffDelegate UIBattleBuffPanel::RemoveHandler()
{
    return BuffDelegate::Bind(std::static_pointer_cast<UIBattleBuffPanel>(shared_from_this()),
                              &UIBattleBuffPanel::OnRemoveBuff);
}

void UIBattleBuffPanel::SetUIData(const Engine::ValueList& data)
{
    UIHandler::SetUIData(data);
    if (data.empty()) {
        return;
    }
    const std::shared_ptr<BattleActor> owner = HudData::ActorOf(data.front());
    mOwner = owner;
    if (owner == nullptr) {
        Debug::LogError("错误的参数，传入的ACTOR为空！请检查代码！");
        return;
    }
    const std::shared_ptr<BuffAgent> agent = owner->AgentBuff;
    if (agent == nullptr) {
        return;
    }
    agent->DelegateOnAddBuff.Clear();
    agent->DelegateOnAddBuff.Add(AddHandler());
    agent->DelegateOnRemoveBuff.Clear();
    agent->DelegateOnRemoveBuff.Add(RemoveHandler());
    // A copy: showing a buff must not disturb the agent's list.
    const BuffAgent::BuffList buffs = agent->GetAllBuffList();
    for (const auto& buff : buffs) {
        OnAddNewBuff(buff);
    }
}

// Takes the oldest idle item first, dropping null or closed ones on the way. A reused item goes
// back under the grid because OnRemoveBuff moved it to the panel's own node. With the queue empty
// the sample is cloned; without a sample the result is null.
std::shared_ptr<UIBattleBuffItem> UIBattleBuffPanel::TakeItem()
{
    while (!mIdleHandlerQueue.empty()) {
        std::shared_ptr<UIBattleBuffItem> item = std::move(mIdleHandlerQueue.front());
        mIdleHandlerQueue.pop_front();
        if (item != nullptr && !item->IsClose()) {
            if (const auto root = item->GetUIObject()) {
                root->SetParent(mBuffItemGrid, false);
            }
            return item;
        }
    }
    return mBattleItem != nullptr ? mBattleItem->CloneUIHandler<UIBattleBuffItem>(mBuffItemGrid) : nullptr;
}

void UIBattleBuffPanel::OnAddNewBuff(const std::shared_ptr<BaseBuff>& buff)
{
    if (buff == nullptr || !HasIcon(*buff) || !buff->IsShowBlood()) {
        return;
    }
    std::shared_ptr<UIBattleBuffItem> item = TakeItem();
    if (item == nullptr) {
        return;
    }
    const std::int32_t priority = buff->SortPriority();
    std::size_t place = mActiveHandleList.size();
    // Finds the first shown buff with a strictly higher priority value, so equal priorities keep
    // their order of arrival. With 1, 3, 3, 5 shown, a new 3 goes to index 3, before the 5; a new
    // 7 finds none and goes to the end.
    for (std::size_t i = 0; i < mActiveHandleList.size(); ++i) {
        const auto& shown = mActiveHandleList[i]->GetBuff();
        if (shown != nullptr && shown->SortPriority() > priority) {
            place = i;
            break;
        }
    }
    mActiveHandleList.insert(mActiveHandleList.begin() + static_cast<std::ptrdiff_t>(place), item);
    // The list index doubles as the sibling index, so idle items must not stay in the grid: they
    // would take up positions and shift the icons.
    if (const auto root = item->GetUIObject()) {
        root->SetSiblingIndex(static_cast<int>(place));
    }
    item->SetOwner(buff);
    item->Show();
}

// Matches by pointer, not by id or priority, and stops at the first hit. A buff that OnAddNewBuff
// filtered out is simply not found.
void UIBattleBuffPanel::OnRemoveBuff(const std::shared_ptr<BaseBuff>& buff)
{
    if (buff == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < mActiveHandleList.size(); ++i) {
        // A copy of the shared_ptr, not a reference: after the erase below, a reference would no
        // longer name this item.
        std::shared_ptr<UIBattleBuffItem> item = mActiveHandleList[i];
        if (item->GetBuff() != buff) {
            continue;
        }
        item->Hide();
        if (const auto root = item->GetUIObject()) {
            root->SetParent(GetUIObject(), false);
        }
        mActiveHandleList.erase(mActiveHandleList.begin() + static_cast<std::ptrdiff_t>(i));
        mIdleHandlerQueue.push_back(std::move(item));
        return;
    }
}

// mOwner is weak, so an actor already gone leaves nothing to unhook. For a living one, the removal
// keeps its agent from calling into a closed panel.
void UIBattleBuffPanel::OnClose()
{
    UIHandler::OnClose();
    const std::shared_ptr<BattleActor> owner = mOwner.lock();
    if (owner != nullptr && owner->AgentBuff != nullptr) {
        owner->AgentBuff->DelegateOnAddBuff.Remove(AddHandler());
        owner->AgentBuff->DelegateOnRemoveBuff.Remove(RemoveHandler());
    }
}

void UIBattleDetialBuffItem::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mBuffIcon = GetComByTag<Engine::Image>("BuffIcon");
    mBuffName = GetComByTag<Engine::Text>("BuffName");
    mBuffCount = GetComByTag<Engine::Text>("BuffCount");
    mBuffLeftTime = GetComByTag<Engine::Text>("BuffLeftTime");
    mBuffInfo = GetComByTag<Engine::Text>("BuffInfo");
}

void UIBattleDetialBuffItem::Refresh(const std::shared_ptr<BaseBuff>& buff)
{
    if (buff == nullptr || buff->TableData() == nullptr) {
        Hide();
        return;
    }
    const CSVBuff& row = *buff->TableData();
    if (mBuffName) {
        mBuffName->SetContent(row.BuffName());
    }
    if (mBuffCount) {
        mBuffCount->SetContent(buff->LayerCount >= 2 ? std::to_string(buff->LayerCount) : std::string());
    }
    if (mBuffLeftTime) {
        // From kPermanentTurns on, the buff counts as permanent: 100 turns left are written as a
        // number, 101 as the permanent text.
        mBuffLeftTime->SetContent(buff->LiveTurnCount < UIBattleDetailInfoPanel::kPermanentTurns
                                      ? Engine::Format("(剩余{0}回合)", buff->LiveTurnCount)
                                      : std::string("永久"));
    }
    UIUtility::SetImage(mBuffIcon, row.BuffIconID(), false, 0.0f, true);
    UIUtility::FormatDescription(row.BuffInfo(), row.BuffInfoNum, mBuffInfo);
}

void UIBattleDetailInfoPanel::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mBuffItemSample = GetUIHandlerByTag<UIBattleDetialBuffItem>("BuffItemSample");
    mBuffItemGrid = GetBindObject("BuffItemGrid");
    mBattleActorName = GetComByTag<Engine::Text>("BattleActorName");
    mActorBloodValue = GetComByTag<Engine::Text>("ActorBlood");
    mActorBloodPercentage = GetComByTag<Engine::Text>("ActorBloodPercentage");
    mScrollRect = GetBindObject("ScrollRect");
}

void UIBattleDetailInfoPanel::OnInit()
{
    IsHideNotUpdate = true;
}

void UIBattleDetailInfoPanel::Refresh(BaseActor* actor)
{
    Refresh(actor != nullptr ? actor->shared_from_this() : nullptr);
}

void UIBattleDetailInfoPanel::Refresh(const std::shared_ptr<BaseActor>& actor)
{
    if (actor == nullptr || actor->IsDie()) {
        Hide();
        return;
    }
    mOwnerActor = actor;
    std::string name;
    bool named = false;
    // The data is tried as a hero first, then as a monster. If neither has a table row, the name
    // text is left untouched, while HP and buffs are refreshed all the same.
    if (const auto hero = std::dynamic_pointer_cast<BattleHeroData>(actor->Data); hero && hero->TableData) {
        name = hero->TableData->Name();
        named = true;
    } else if (const auto monster = std::dynamic_pointer_cast<BattleMonsterData>(actor->Data);
               monster && monster->TableData) {
        name = monster->TableData->MonsterName();
        named = true;
    }
    if (named && mBattleActorName) {
        mBattleActorName->SetContent(name);
    }
    UpdateHP();
    UpdateForBuff();
}

void UIBattleDetailInfoPanel::UpdateHP()
{
    if (mOwnerActor == nullptr || mOwnerActor->Data == nullptr) {
        return;
    }
    const std::int32_t hp = mOwnerActor->Data->GetAttributeValue(EAttributeType::HP);
    const std::int32_t hpMax = mOwnerActor->Data->GetAttributeValue(EAttributeType::HPMax);
    if (mActorBloodValue) {
        mActorBloodValue->SetContent(Engine::Format("{0}/{1}", hp, hpMax));
    }
    // Both values become float before dividing, as integer division would give 0 for positive HP
    // below the maximum. With 45 of 150 the result is 0.3 * 100, so 30 is shown.
    if (mActorBloodPercentage) {
        // A zero maximum shows 0 % rather than a division by zero.
        const float percent = hpMax != 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) * 100.0f : 0.0f;
        mActorBloodPercentage->SetContent(Engine::Format("({0:00}%)", percent));
    }
}

void UIBattleDetailInfoPanel::UpdateForBuff()
{
    if (mOwnerActor == nullptr) {
        Hide();
        return;
    }
    mBuffList.clear();
    const std::shared_ptr<BuffAgent> agent = mOwnerActor->AgentBuff;
    if (agent != nullptr) {
        for (const auto& buff : agent->GetAllBuffList()) {
            if (buff != nullptr && HasIcon(*buff) && buff->IsShowDetailInfo()) {
                mBuffList.push_back(buff);
            }
        }
        HudData::InsertionSort(mBuffList,
                               [](const auto& a, const auto& b) { return a->SortPriority() < b->SortPriority(); });
    }
    // With nothing to list, the scroll area is hidden and the fill skipped, so mBuffItemList still
    // holds its old entries; ShownBuffs tells what is current.
    if (mBuffList.empty()) {
        if (mScrollRect) {
            mScrollRect->SetActive(false);
        }
        return;
    }
    if (mScrollRect) {
        mScrollRect->SetActive(true);
    }
    UIUtility::FillListWithCloneForUIHandler<UIBattleDetialBuffItem>(
        mBuffItemSample, mBuffItemGrid, static_cast<std::int32_t>(mBuffList.size()), mBuffItemList,
        [this](std::int32_t i, const std::shared_ptr<UIBattleDetialBuffItem>& entry) {
            entry->Refresh(mBuffList[static_cast<std::size_t>(i)]);
        },
        {});
}

void UIBattleDetailInfoPanel::OnUpdate()
{
    // The panel shares ownership of its actor, so the pointer does not turn null when the actor
    // dies; death has to be asked for.
    if (!IsTurnBattleRunning() || mOwnerActor == nullptr || mOwnerActor->IsDie()) {
        Hide();
        return;
    }
    UpdateHP();
    UpdateForBuff();
}
