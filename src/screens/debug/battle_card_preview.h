#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <vector>

class BaseActor;
class UICardStage;

namespace Engine {
class Button;
class Text;
} // namespace Engine

/// The battle card stage preview: opens the card stage screen with one level-1 hero per table id of `HeroIds`, and
/// wires buttons that play the attack and be-hit shows, kill and revive the selected hero's card, play the stage's
/// show effect and step the selection left and right (wrapping). The label shows the selection from 1.
class BattleCardPreview : public Engine::Component {
public:
    /// The screen id of the card stage.
    static constexpr std::int32_t CardStageScreen = 20408;
    /// The card stage's show events.
    static constexpr std::int32_t AttackShowEvent = 0;
    static constexpr std::int32_t BeHitShowEvent = 2;

    std::int64_t fightId = 0;
    std::shared_ptr<UICardStage> mBattUiHandler;
    std::vector<std::shared_ptr<BaseActor>> heroList;
    std::vector<std::int32_t> HeroIds;
    int curControlIndex = 0;
    Engine::Handle<Engine::Button> attackBtn;
    Engine::Handle<Engine::Button> BeHitBtn;
    Engine::Handle<Engine::Button> DeadBtn;
    Engine::Handle<Engine::Button> OnRebornBtn;
    Engine::Handle<Engine::Button> OnShowButton;
    Engine::Handle<Engine::Button> leftAr;
    Engine::Handle<Engine::Button> RightAr;
    Engine::Handle<Engine::Text> controlId_Txt;

    /// A level-1 hero of team 0 made from the hero tables, with the next unique id, appended to the list.
    void CreateHero(std::int32_t heroId);

    void Attack();
    void BeHit();
    void Die();
    void Reborn();
    void ShowEffect();
    /// The next hero, from the last back to the first; nothing with no hero.
    void Next();
    /// The previous hero, from the first on to the last; nothing with no hero.
    void Previous();

protected:
    void Start() override;
    void Update() override;

private:
    void WireButtons();
    void ShowIndex();
    BaseActor* Selected() const;
};
