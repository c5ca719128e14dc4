/*
 * Runs the card stage outside a battle, with buttons standing in for the events a fight would
 * send. Start prepares the settings and the UI manager, opens the screen, creates the heroes,
 * hands them to the stage and only then connects the buttons. The actions share one index into the
 * hero list, which the arrow buttons move and the label shows. The component owns the heroes,
 * while the stage is given raw pointers to them.
 */
#include "screens/debug/battle_card_preview.h"

#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "core/global/velt_define.h"
#include "engine/base/clock.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/scene/world.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_card_stage.h"
#include "ui/ui_manager.h"

#include <string>

namespace {

constexpr std::int32_t kHeroTeam = 0;
constexpr std::int32_t kHeroLevel = 1;

} // namespace

void BattleCardPreview::Start()
{
    VeltDefine::Instance().Init();
    UIManager::Instance().Init();
    // The callbacks capture a handle instead of this and test it before use, so a call that comes
    // after the component has gone does nothing.
    const auto self = SelfAs<BattleCardPreview>();
    UIManager::Instance().CreateAndShowUI(static_cast<eUIType>(CardStageScreen), [self](const UIHandler::Ptr& made) {
        if (BattleCardPreview* preview = self.Get()) {
            preview->mBattUiHandler = std::dynamic_pointer_cast<UICardStage>(made);
        }
    });
    for (const std::int32_t heroId : HeroIds) {
        CreateHero(heroId);
    }
    // The heroes reach the stage only if the creation callback has stored it by now.
    if (mBattUiHandler != nullptr) {
        std::vector<BaseActor*> actors;
        for (const auto& hero : heroList) {
            actors.push_back(hero.get());
        }
        mBattUiHandler->InitData(actors);
    }
    WireButtons();
    ShowIndex();
}

void BattleCardPreview::CreateHero(std::int32_t heroId)
{
    // The first hero gets id 0 and the next gets 1. The id is spent even when the factory then
    // returns no actor.
    auto data = std::make_shared<BattleHeroData>(fightId++, kHeroTeam);
    data->InitHeroData(heroId, kHeroLevel);
    std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActorRoot(data);
    // A failed hero is left out, so heroList can be shorter than HeroIds, and the selection counts
    // positions in heroList.
    if (actor == nullptr) {
        return;
    }
    actor->ActorType = EActorType::Hero;
    heroList.push_back(std::move(actor));
}

void BattleCardPreview::WireButtons()
{
    const auto self = SelfAs<BattleCardPreview>();
    // A button handle that is not set is skipped, so the preview also works with only some of its
    // buttons.
    const auto wire = [&self](const Engine::Handle<Engine::Button>& button, void (BattleCardPreview::*action)()) {
        if (button) {
            button->onClick.Connect([self, action] {
                if (BattleCardPreview* preview = self.Get()) {
                    (preview->*action)();
                }
            });
        }
    };
    wire(attackBtn, &BattleCardPreview::Attack);
    wire(BeHitBtn, &BattleCardPreview::BeHit);
    wire(DeadBtn, &BattleCardPreview::Die);
    wire(OnRebornBtn, &BattleCardPreview::Reborn);
    wire(OnShowButton, &BattleCardPreview::ShowEffect);
    wire(leftAr, &BattleCardPreview::Previous);
    wire(RightAr, &BattleCardPreview::Next);
}

BaseActor* BattleCardPreview::Selected() const
{
    // This also covers the empty list, where index 0 is already not below the size.
    if (curControlIndex < 0 || curControlIndex >= static_cast<int>(heroList.size())) {
        return nullptr;
    }
    return heroList[static_cast<std::size_t>(curControlIndex)].get();
}

void BattleCardPreview::Attack()
{
    if (mBattUiHandler != nullptr && Selected() != nullptr) {
        mBattUiHandler->OnEvent(Selected(), AttackShowEvent);
    }
}

void BattleCardPreview::BeHit()
{
    if (mBattUiHandler != nullptr && Selected() != nullptr) {
        mBattUiHandler->OnEvent(Selected(), BeHitShowEvent);
    }
}

void BattleCardPreview::Die()
{
    if (mBattUiHandler == nullptr) {
        return;
    }
    // Acts on the card directly instead of sending the stage an event; nothing is called on the
    // actor itself.
    if (const auto card = mBattUiHandler->GetUIBattleCard(Selected())) {
        card->OnDie();
    }
}

void BattleCardPreview::Reborn()
{
    if (mBattUiHandler == nullptr) {
        return;
    }
    if (const auto card = mBattUiHandler->GetUIBattleCard(Selected())) {
        card->OnReborn();
    }
}

void BattleCardPreview::ShowEffect()
{
    if (mBattUiHandler != nullptr) {
        mBattUiHandler->PlayShowEffect();
    }
}

void BattleCardPreview::Next()
{
    if (heroList.empty()) {
        return;
    }
    curControlIndex = (curControlIndex + 1) % static_cast<int>(heroList.size());
    ShowIndex();
}

void BattleCardPreview::Previous()
{
    if (heroList.empty()) {
        return;
    }
    const int count = static_cast<int>(heroList.size());
    // Adding the count first keeps the left side from going negative, since % in C++ keeps the
    // sign of the dividend. With three heroes, index 0 gives (0 - 1 + 3) % 3 = 2, where -1 % 3
    // would give -1.
    curControlIndex = (curControlIndex - 1 + count) % count;
    ShowIndex();
}

void BattleCardPreview::ShowIndex()
{
    if (controlId_Txt) {
        controlId_Txt->SetContent(std::to_string(curControlIndex + 1));
    }
}

void BattleCardPreview::Update()
{
    // Passes the frame time on to the UI manager, which this component also initialised.
    UIManager::Instance().Update(Engine::World::Instance().GetClock().DeltaTime());
}
