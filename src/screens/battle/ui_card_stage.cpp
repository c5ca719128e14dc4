/*
 * Builds one card per actor and passes attack, hit, shake, mask and appear requests on to the
 * cards. InitData fills a list of actor and card pairs that the other methods search or walk, so
 * it has to run after OnInit has bound the parent node and before any request can have an effect.
 * The appear effect runs as a routine over its own copy of that list.
 */
#include "screens/battle/ui_card_stage.h"

#include "actor/base_actor.h"
#include "actor/event/attack_events.h"
#include "battle/combat/battle_skill.h"
#include "core/debug.h"
#include "core/utility/g_utility.h"
#include "screens/battle/ui_battle_card.h"

#include <stdexcept>

void UICardStage::OnInit()
{
    mCardGridContent = GetBindObject("CardGridContent");
}

void UICardStage::InitData(const std::shared_ptr<BattleUserPlayer>& user)
{
    if (user) {
        InitData(std::vector<BaseActor*>(user->BattleHeroList.begin(), user->BattleHeroList.end()));
    }
}

// Pairs are appended and earlier ones stay. A null actor still gets a card, with no skill.
void UICardStage::InitData(const std::vector<BaseActor*>& actors)
{
    for (BaseActor* actor : actors) {
        const UIHandler::Ptr made = AddUIItem(UIBattleCard::kScreenType, mCardGridContent);
        if (made == nullptr) {
            continue;
        }
        const auto card = std::dynamic_pointer_cast<UIBattleCard>(made);
        // A screen that could not be made is skipped above, but one of the wrong class is a setup
        // error and throws.
        if (card == nullptr) {
            throw std::bad_cast();
        }
        const std::shared_ptr<PlayerSkillAgent> agent = actor != nullptr ? actor->AgentSkill : nullptr;
        // The data is set before Show; an actor without a skill agent passes a null skill.
        card->InitData(actor, agent ? agent->ActiveSkill : nullptr);
        mUIBattleCardDic.emplace_back(actor, card);
        card->Show();
    }
}

std::shared_ptr<UIBattleCard> UICardStage::GetUIBattleCard(BaseActor* actor) const
{
    for (const auto& [owner, card] : mUIBattleCardDic) {
        if (owner == actor) {
            return card;
        }
    }
    return nullptr;
}

void UICardStage::OnEvent(BaseActor* actor, std::int32_t aType)
{
    using Type = ActionCommon::eAttackShowEventType;
    // The range is tested before the card lookup, so a bad type throws even for an actor without a
    // card. The test relies on Attack and Common being the lowest and highest values.
    if (aType < static_cast<std::int32_t>(Type::Attack) || aType > static_cast<std::int32_t>(Type::Common)) {
        throw std::out_of_range("atype");
    }
    const std::shared_ptr<UIBattleCard> card = GetUIBattleCard(actor);
    if (card == nullptr) {
        return;
    }
    switch (static_cast<Type>(aType)) {
    case Type::Attack:
        card->OnAttack();
        break;
    case Type::BeHit:
        card->OnBeHit();
        break;
    case Type::Skill:
    case Type::Common:
        break;
    }
}

void UICardStage::OnShakeCard(BaseActor* actor, float delay, float duration, float strength, std::int32_t vibrato)
{
    if (const std::shared_ptr<UIBattleCard> card = GetUIBattleCard(actor)) {
        card->OnShakeCard(delay, duration, strength, vibrato);
    }
}

void UICardStage::PlayShowEffect()
{
    StartRoutine(RandomShowCards());
}

Engine::Routine UICardStage::RandomShowCards()
{
    // The copied shared pointers keep the cards alive across the waits and let entries be erased
    // without touching the stage's own list.
    std::vector<std::shared_ptr<UIBattleCard>> cards;
    for (const auto& entry : mUIBattleCardDic) {
        cards.push_back(entry.second);
    }
    // With four cards the first draw picks index 0 to 2, with two it can only pick 0, and with one
    // it takes the card left. A closed card is not played but still uses up its 0.05 s turn.
    while (!cards.empty()) {
        // The upper bound is excluded, so the last card of the list is always shown last.
        const auto index = static_cast<std::size_t>(GUtility::Random(0, static_cast<std::int32_t>(cards.size()) - 1));
        if (cards[index] && !cards[index]->IsClose()) {
            cards[index]->PlayShowEffect();
        }
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
        co_await Engine::WaitSeconds{kAppearInterval};
    }
}

void UICardStage::ShowMask(bool show)
{
    // No null test is needed here, since InitData stores a pair only after the card has been made
    // and cast.
    for (const auto& entry : mUIBattleCardDic) {
        entry.second->ShowMask(show);
    }
}
