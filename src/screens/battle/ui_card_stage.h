#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class BaseActor;
class BattleUserPlayer;
class UIBattleCard;

namespace Engine {
class Node;
}

/// The card stage (screen 20408, an inner screen of the battle HUD): one `UIBattleCard` per hero of the player's
/// team, in team order, under "CardGridContent". The HUD forwards the battle's card calls to it.
class UICardStage : public UIHandler {
public:
    static constexpr std::int32_t kScreenType = 20408;
    /// Delay between two cards of the stage's appear routine.
    static constexpr float kAppearInterval = 0.05f;

    void OnInit() override;

    /// One card for each hero of the user's team.
    void InitData(const std::shared_ptr<BattleUserPlayer>& user);
    /// One card for each actor, in order; an actor for which no card can be made is skipped.
    void InitData(const std::vector<BaseActor*>& actors);
    /// The actor's card, or none.
    std::shared_ptr<UIBattleCard> GetUIBattleCard(BaseActor* actor) const;
    /// An attack (0) or hit (2) of the actor animates its card; skill (1) and common (3) shows do nothing. Any other
    /// type throws `std::out_of_range` naming "atype". Actors without a card are ignored.
    void OnEvent(BaseActor* actor, std::int32_t aType);
    void OnShakeCard(BaseActor* actor, float delay, float duration, float strength, std::int32_t vibrato);
    /// Shows the cards one by one in random order, 0.05 s apart; the last card of the list always comes last.
    void PlayShowEffect();
    /// Masks or unmasks every card for a target choice.
    void ShowMask(bool show);

    /// The cards in team order.
    const std::vector<std::pair<BaseActor*, std::shared_ptr<UIBattleCard>>>& Cards() const { return mUIBattleCardDic; }

private:
    Engine::Routine RandomShowCards();

    std::vector<std::pair<BaseActor*, std::shared_ptr<UIBattleCard>>> mUIBattleCardDic;
    Engine::Handle<Engine::Node> mCardGridContent;
};
