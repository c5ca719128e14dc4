#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "app/register_types.h"
#include "assets/asset_manager.h"
#include "battle/combat/battle_skill.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/skill_table.h"
#include "engine/base/clock.h"
#include "engine/base/type_registry.h"
#include "engine/platform/folders.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "protocol/Fight.pb.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "support/allocation_count.h"
#include "support/content_folder.h"
#include "ui/ui_manager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

/// The packed sample's battle HUD for a team of five, shown as the battle shows it once the turns run, over a UI
/// camera and root canvas of their own. No GL: the frame's CPU work only.
class HudScene {
public:
    HudScene()
    {
        Skyvault::RegisterTypes(Engine::TypeRegistry::Instance());
        Engine::Screen::SetSize(1334, 750);
        mWritable = std::filesystem::temp_directory_path() / ("skyvault-bench-hud-" + std::to_string(::getpid()));
        Engine::Folders::Configure(Engine::Folders::DefaultContent(), mWritable);
        Hearth::AssetManager::AssetManager::Instance().Init();

        Bench::MakeUIRoot();

        UIManager::Instance().CreateUI(
            eUIType::Battle, nullptr,
            [this](const UIHandler::Ptr& made) { hud = std::dynamic_pointer_cast<UIMainBattleHandler>(made); }, true,
            {});
        if (!hud) {
            return;
        }
        Proto::FightPlayer record;
        record.set_playerid(1);
        user = std::make_shared<BattleUserPlayer>(&record);
        BattleUserPlayer::MaxSp = 5000;
        for (int i = 0; i < 5; ++i) {
            user->AddHero(Hero(i));
        }
        hud->SetUser(user);
        hud->SetStageTurnBasedUIPanelActive(true);
        hud->SetUICanvasGroupAlpha(1.0f);
        hud->SetTurnCountText(1, 3, 1);
        hud->PlayCardStageShow();
    }

    ~HudScene()
    {
        hud.reset();
        user.reset();
        UIManager::DestroyInstance();
        Engine::World::Reset();
        actors.clear();
        Hearth::AssetManager::AssetManager::DestroyInstance();
        Engine::Folders::Configure(std::nullopt, std::nullopt);
        std::filesystem::remove_all(mWritable);
    }

    HudScene(const HudScene&) = delete;
    HudScene& operator=(const HudScene&) = delete;

    std::shared_ptr<UIMainBattleHandler> hud;
    std::shared_ptr<BattleUserPlayer> user;

private:
    BaseActor* Hero(int index)
    {
        auto data = std::make_shared<BattleHeroData>(index + 1, 1);
        data->TableData = std::make_shared<CSVHero>();
        data->TableData->SetHeroId(100 + index);
        data->TableData->SetGrade(1 + index % 4);
        data->Level = 10 + index;
        std::shared_ptr<BaseActor> actor = ActorFactory::Instance().CreateActorRoot(data);
        actor->ActorType = EActorType::Hero;
        auto row = std::make_shared<CSVSkill>();
        row->SetUseType(static_cast<std::int32_t>(e_type_skill_use_type::SP));
        auto skill = std::make_shared<BattleSkill>(row, 1);
        skill->useConsume = 1000 * (index + 1);
        actor->AgentSkill = std::make_shared<PlayerSkillAgent>(static_cast<BattleActor*>(actor.get()));
        actor->AgentSkill->ActiveSkill = skill;
        actors.push_back(actor);
        return actor.get();
    }

    std::filesystem::path mWritable;
    std::vector<std::shared_ptr<BaseActor>> actors;
};

// One frame of the battle HUD of five heroes: the screens' updates and late updates, then the engine's frame (tweens,
// layout, meshes), with nothing drawn. With `state.range(0)` set, the SP changes in every frame, as it does in the
// frames of a turn's SP gain, so that its texts are laid out again.
void BattleHudFrame(benchmark::State& state)
{
    HudScene scene;
    if (!scene.hud) {
        state.SkipWithError("the packed sample has no battle HUD");
        return;
    }
    Engine::Clock::Main().SetInjectedFrameTime(1.0 / 60.0);
    UIManager& manager = UIManager::Instance();
    for (int i = 0; i < 120; ++i) {
        manager.Update(1.0f / 60.0f);
        manager.LateUpdate(1.0f / 60.0f);
        Engine::World::Instance().RunFrame();
    }
    const std::uint64_t before = Bench::AllocationCount();
    std::int32_t sp = 0;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            sp = (sp + 100) % 5000;
            scene.user->SetSpValue(sp);
        }
        manager.Update(1.0f / 60.0f);
        manager.LateUpdate(1.0f / 60.0f);
        Engine::World::Instance().RunFrame();
    }
    Bench::ReportAllocations(state, before, "allocs/frame");
    Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
}

BENCHMARK(BattleHudFrame)->ArgName("spChanges")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
