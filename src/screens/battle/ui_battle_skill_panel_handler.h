#pragma once

#include "engine/base/handle.h"
#include "engine/base/signal.h"
#include "ui/ui_handler.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class BaseActor;
class BattleUserPlayer;
class KeyInputHandler;
class UIBattleActorItemHandler;

namespace Engine {
class Node;
}

/// The skill panel (tag "SkillPanel" of the battle HUD): one `UIBattleActorItemHandler` per hero of the player's
/// team, made from the template item "ActorButton" and five clones of it. It follows the player's SP and passes the
/// items' skill-info requests up to the HUD.
class UIBattleSkillPanelHandler : public UIHandler {
public:
    ~UIBattleSkillPanelHandler() override;

    /// Hands pointer-up and -down requests of the items ("ShowSkillInfo", "HideSkillInfo") to the HUD.
    void SetUIData(const Engine::ValueList& data) override;
    void OnInit() override;
    /// Stops following the player's SP.
    void OnClose() override;

    /// Keeps the stage's key input handler (not owned) and wires the items' buttons.
    void Init(KeyInputHandler* handler);
    /// Item i shows hero i of the user's team (cloning more items when needed); the rest are hidden.
    void SetUser(const std::shared_ptr<BattleUserPlayer>& user);
    /// Hands the user's SP to every item.
    void OnSpChange();
    void AttackShowEvent(BaseActor* actor, std::int32_t id, bool isShow, std::int32_t aType);
    /// World position of the actor's item; zero without one.
    glm::vec3 GetSkillUIPos(BaseActor* actor) const;
    void OnTurnBattleSkillStart();
    void OnTurnBattleSkillEnd();
    void RefreshButtonSkillUI();
    void OnTurnBattleSelectTargetStart();
    void OnTurnBattleSelectTargetEnd();
    void DestroyAttackShowSceneNode();

    void SetActor(BaseActor* hero) { mBattleHero = hero; }

    /// The items in order; item i shows hero i.
    const std::vector<std::shared_ptr<UIBattleActorItemHandler>>& ActorButtonList() const { return mActorButtonList; }

private:
    std::shared_ptr<UIBattleActorItemHandler> FindItem(BaseActor* actor) const;
    std::shared_ptr<UIBattleActorItemHandler> CloneItem();
    void ReleaseUser();

    std::shared_ptr<UIBattleActorItemHandler> m_sampleActorButton;
    std::vector<std::shared_ptr<UIBattleActorItemHandler>> mActorButtonList;
    KeyInputHandler* mKeyInputHandler = nullptr;
    std::shared_ptr<BattleUserPlayer> mUser;
    Engine::Signal<>::Slot mSpChangeSlot;
    BaseActor* mBattleHero = nullptr;
    Engine::Handle<Engine::Node> mAttackShowSceneNode;
};
