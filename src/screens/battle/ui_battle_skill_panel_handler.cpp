/*
 * Manages the row of hero items on the skill panel and relays battle events to them. OnInit fills
 * mActorButtonList from the template item and its clones, Init gives the items a key binding, and
 * SetUser pairs them by index with the user's heroes and subscribes to that user's SP message.
 * After that, turn, target and SP events fan out over the whole list, while attack shows and
 * position queries first look up the item by its actor.
 */
#include "screens/battle/ui_battle_skill_panel_handler.h"

#include "actor/base_actor.h"
#include "assets/asset_manager.h"
#include "battle/battle_types.h"
#include "battle/combat/battle_skill.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "engine/scene/node.h"
#include "screens/battle/ui_battle_actor_item_handler.h"

UIBattleSkillPanelHandler::~UIBattleSkillPanelHandler() = default;

// Only the two skill-info commands travel up, with the whole value list unchanged; an empty list,
// a first value that is not a string or another command is dropped without a log.
void UIBattleSkillPanelHandler::SetUIData(const Engine::ValueList& data)
{
    if (data.empty()) {
        return;
    }
    const auto command = data[0].TryGet<std::string>();
    if (!command || (*command != "ShowSkillInfo" && *command != "HideSkillInfo")) {
        return;
    }
    if (const UIHandler::Ptr parent = ParentHandler()) {
        parent->SetUIData(data);
    }
}

void UIBattleSkillPanelHandler::OnInit()
{
    if (IsBindObjectExist("ActorButton")) {
        m_sampleActorButton = GetUIHandlerByTag<UIBattleActorItemHandler>("ActorButton");
    }
    if (!m_sampleActorButton) {
        return;
    }
    // The template itself is item 0 and its clones follow, so with a limit of 5 and no failed
    // clone the list holds 6 items.
    mActorButtonList.push_back(m_sampleActorButton);
    for (int i = 0; i < Global::MaxBattleHeroCount; ++i) {
        CloneItem();
    }
}

// Appends the new item to mActorButtonList as well as returning it, so callers must not add it
// again. A failed clone is logged and never enters the list, which lets the loops over the list
// call items without a null check.
std::shared_ptr<UIBattleActorItemHandler> UIBattleSkillPanelHandler::CloneItem()
{
    std::shared_ptr<UIBattleActorItemHandler> item =
        m_sampleActorButton ? m_sampleActorButton->CloneUIHandler<UIBattleActorItemHandler>(GetUIObject()) : nullptr;
    if (item == nullptr) {
        Debug::LogError("无法复制UIHANDLER，请检查代码！");
        return nullptr;
    }
    // Clones made before Init are bound by its loop; those made later, when SetUser needs more
    // items, get the same binding here.
    if (mKeyInputHandler != nullptr) {
        item->InitBindKey(static_cast<std::int32_t>(J_KEY_BIND::NONE));
    }
    mActorButtonList.push_back(item);
    return item;
}

void UIBattleSkillPanelHandler::OnClose()
{
    ReleaseUser();
    UIHandler::OnClose();
}

void UIBattleSkillPanelHandler::Init(KeyInputHandler* handler)
{
    mKeyInputHandler = handler;
    for (const auto& item : mActorButtonList) {
        item->InitBindKey(static_cast<std::int32_t>(J_KEY_BIND::NONE));
    }
}

void UIBattleSkillPanelHandler::SetUser(const std::shared_ptr<BattleUserPlayer>& user)
{
    // The old user must be released before mUser is overwritten, because ReleaseUser removes the
    // slot from whichever user mUser holds.
    ReleaseUser();
    mUser = user;
    if (!mUser) {
        return;
    }
    const ActorList& heroes = mUser->BattleHeroList;
    // CloneItem appends, so a hero past the end of the list gets the item at its own index: with 6
    // items, hero 6 receives the new item 6. If cloning fails, that hero is left without an item.
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        std::shared_ptr<UIBattleActorItemHandler> item =
            i < mActorButtonList.size() ? mActorButtonList[i] : CloneItem();
        if (!item) {
            continue;
        }
        BaseActor* const hero = heroes[i];
        // An empty hero slot or a hero without a skill agent still gets its item, with a null
        // skill passed to InitData.
        const std::shared_ptr<PlayerSkillAgent> agent = hero != nullptr ? hero->AgentSkill : nullptr;
        item->InitData(hero, agent ? agent->ActiveSkill : nullptr);
        item->Show();
    }
    for (std::size_t i = heroes.size(); i < mActorButtonList.size(); ++i) {
        mActorButtonList[i]->Hide();
    }
    // The slot is kept in a member because ReleaseUser needs the same one to unsubscribe. Binding
    // through shared_from_this requires the panel to be owned by a shared_ptr.
    mSpChangeSlot =
        Engine::Delegate<void()>::Bind(std::static_pointer_cast<UIBattleSkillPanelHandler>(shared_from_this()),
                                       &UIBattleSkillPanelHandler::OnSpChange);
    mUser->SpChangeMessage.Add(mSpChangeSlot);
}

void UIBattleSkillPanelHandler::ReleaseUser()
{
    if (mUser) {
        mUser->SpChangeMessage.Remove(mSpChangeSlot);
    }
    mSpChangeSlot = {};
}

void UIBattleSkillPanelHandler::OnSpChange()
{
    if (!mUser) {
        return;
    }
    const std::int32_t sp = mUser->Sp();
    for (const auto& item : mActorButtonList) {
        item->RefreshPlayerSp(sp);
    }
}

// Returns the first item whose owner is the actor. Callers turn a null actor away beforehand,
// since it would match an item that has no owner.
std::shared_ptr<UIBattleActorItemHandler> UIBattleSkillPanelHandler::FindItem(BaseActor* actor) const
{
    for (const auto& item : mActorButtonList) {
        if (item->OwnerActor() == actor) {
            return item;
        }
    }
    return nullptr;
}

void UIBattleSkillPanelHandler::AttackShowEvent(BaseActor* actor, std::int32_t id, bool isShow, std::int32_t aType)
{
    const auto item = actor != nullptr ? FindItem(actor) : nullptr;
    if (item == nullptr) {
        Debug::LogError("调用技能出错！请检查！");
        return;
    }
    item->AttackShowEvent(actor, id, isShow, aType);
}

glm::vec3 UIBattleSkillPanelHandler::GetSkillUIPos(BaseActor* actor) const
{
    const auto item = actor != nullptr ? FindItem(actor) : nullptr;
    return item && item->GetUIObject() ? item->GetUIObject()->Position() : glm::vec3(0.0f);
}

void UIBattleSkillPanelHandler::OnTurnBattleSkillStart()
{
    for (const auto& item : mActorButtonList) {
        item->SetIsOnSkill(true);
    }
}

void UIBattleSkillPanelHandler::OnTurnBattleSkillEnd()
{
    for (const auto& item : mActorButtonList) {
        item->SetIsOnSkill(false);
    }
}

void UIBattleSkillPanelHandler::RefreshButtonSkillUI()
{
    for (const auto& item : mActorButtonList) {
        item->RefreshUI();
    }
}

void UIBattleSkillPanelHandler::OnTurnBattleSelectTargetStart()
{
    for (const auto& item : mActorButtonList) {
        item->ShowBloodMask(true);
    }
}

void UIBattleSkillPanelHandler::OnTurnBattleSelectTargetEnd()
{
    for (const auto& item : mActorButtonList) {
        item->ShowBloodMask(false);
    }
}

// Emptying the handle afterwards makes a repeated call harmless.
void UIBattleSkillPanelHandler::DestroyAttackShowSceneNode()
{
    if (mAttackShowSceneNode) {
        Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(mAttackShowSceneNode);
    }
    mAttackShowSceneNode = {};
}
