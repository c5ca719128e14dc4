#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/action/state_agent.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/event/base_event.h"
#include "battle/stage_base.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/ai/ai_battle.h"
#include "behaviour_tree/register_types.h"
#include "core/debug.h"
#include "core/global/velt_define.h"
#include "core/xml/xml_parser.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/allocation_count.h"
#include "support/tree_types.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t kRoleId = 41;
constexpr std::int32_t kGroupId = 1;
constexpr std::int32_t kAiId = 4101;
constexpr std::int32_t kAttackStatus = 2001;

// A fighter's action group as the sample's roles have them: an idle that links to itself, an attack that steps
// forward and back, stops and links to idle, and a hit reaction. Each status has its hurt box. The attack does not turn
// to its target (nothing in a battle sets the look target it turns to), plays no sound and launches no bullet: those
// are the sound manager's and the emitters' costs, not the actors'.
constexpr std::string_view kRole = R"(<root id="41" name="Fighter">
  <animatorGroup name="Fighter">
    <basicDefinition>
      <mainDefin actorID="1" defaultStaID="1000" deadthStaID="1100" victoryStatusId="1000" failStatusId="1000"/>
      <mainFrame radius="45" height="200"/>
      <standAttribute><attackType HitBack="1200"/><brokenType/></standAttribute>
      <groundAttribute><attackType HitBack="1200"/><brokenType/></groundAttribute>
      <skyAttribute><attackType HitBack="1200"/><brokenType/></skyAttribute>
    </basicDefinition>
    <status id="1000" name="idle" animationClip="idle" animatorStatus="0" animationTime="2000"
      defaultLinkStatus="1000" statusAtrribute="3">
      <hurt_boxs Id="0" type="0" isUse="1" x="0" y="100" z="0" length="90" width="90" height="200"/>
    </status>
    <status id="1200" name="knock back" animationClip="hurt" animatorStatus="3" animationTime="400"
      defaultLinkStatus="1000">
      <hurt_boxs Id="0" type="0" isUse="1" x="0" y="100" z="0" length="90" width="90" height="200"/>
    </status>
    <status id="2001" name="attack" animationClip="attack" animatorStatus="2" animationTime="800"
      defaultLinkStatus="1000">
      <event type="5" percent="20" index="1" horSpeed="0,0,300"/>
      <event type="5" percent="50" index="2" horSpeed="0,0,-300"/>
      <event type="16" percent="80" index="3" IsResetSpeedXZ="1"/>
      <hurt_boxs Id="0" type="0" isUse="1" x="0" y="100" z="0" length="90" width="90" height="200"/>
    </status>
    <status id="1100" name="death" animationClip="hurt" animatorStatus="3" animationTime="1200"
      defaultLinkStatus="0" statusAtrribute="20"/>
  </animatorGroup>
</root>)";

// The sample's plain fighter AI: pick a foe, attack it, end the turn; with no foe, end the turn.
constexpr std::string_view kAi = R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[{"NodeType":"SelectorNode",
  "ChildNodes":[{"NodeType":"SequenceNode","ChildNodes":[
    {"NodeType":"AIConSelectTarget","selectAITargetType":1,"selectCampType":0},
    {"NodeType":"AIActionUseBaseAttack","StatusId":2001,"SkillId":-1},
    {"NodeType":"AIActionSetTurnEnd"}]},
  {"NodeType":"AIActionSetTurnEnd"}]}]},"TreeVariables":[]})";

/// A stage that only holds the actors and answers the target queries, as every stage does.
class HoldingStage final : public StageBase {
public:
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

std::shared_ptr<Engine::Clip> LoopClip(std::string name)
{
    Engine::ClipTrack track;
    track.path = "Bone";
    track.property = Engine::ClipProperty::Position;
    track.components = 3;
    track.times = {0.0f, 1.0f};
    track.values = {0, 0, 0, 0, 1, 0};
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = std::move(name);
    clip->length = 1.0f;
    clip->loop = true;
    clip->channels = {track};
    return clip;
}

std::shared_ptr<Engine::AnimatorController> FighterController()
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorLayer layer{"Base", 1.0f, {}, "idle"};
    for (const char* state : {"idle", "attack", "hurt"}) {
        controller->clips.push_back(LoopClip(state));
        layer.states.push_back({state, state});
    }
    controller->layers = {layer};
    return controller;
}

/// Hands the turn on within one side: the actor whose turn ended stands idle with its AI paused, the next one acts.
class TurnRing {
public:
    TurnRing(std::vector<BaseActor*> side, std::size_t acting) : mSide(std::move(side)), mActing(acting)
    {
        for (std::size_t i = 0; i < mSide.size(); ++i) {
            SetActing(*mSide[i], i < mActing);
        }
        mNext = mActing % mSide.size();
    }

    void PassEndedTurns()
    {
        for (std::size_t i = 0; i < mActing; ++i) {
            BaseActor* actor = mSide[(mFirst + i) % mSide.size()];
            if (actor->IsTurnRunning()) {
                continue;
            }
            if (mActing == mSide.size()) {
                SetActing(*actor, true);
                continue;
            }
            SetActing(*actor, false);
            SetActing(*mSide[mNext], true);
            mFirst = (mFirst + 1) % mSide.size();
            mNext = (mNext + 1) % mSide.size();
        }
    }

private:
    static void SetActing(BaseActor& actor, bool acting)
    {
        actor.SetIsTurnRunning(acting);
        actor.AgentAI->SetAIPause(!acting);
    }

    std::vector<BaseActor*> mSide;
    std::size_t mActing;
    std::size_t mFirst = 0;
    std::size_t mNext = 0;
};

// One 50 ms logic step of N actors as a turn-based battle steps them: half heroes and half monsters, each with an
// animated model, the role's action file and the AI tree above. M actors of each side act at once (1 as the battle
// has it; all of them for the worst case): they select a foe, play the attack with its events and end their turn,
// which passes to the next of their side. The others stand idle with their AI paused. Actors step last to first, as
// a stage runs them; the figure is the mean over the turns.
void ActorLogicStep(benchmark::State& state)
{
    Bench::EnsureTreeTypes();
    Engine::Layers::Define(9, "Floor");
    Engine::Layers::Define(10, "Player");
    Engine::Layers::Define(11, "NPC");
    VeltDefine::DestroyInstance();
    ActionManager::DestroyInstance();
    FlyEmitterManager::DestroyInstance();
    AIBehaviourTreeMgr::DestroyInstance();

    XMLParser parser;
    parser.Parse(kRole);
    auto role = std::make_shared<DataActionRole>();
    role->Load(parser.Root(), &BaseEvent::GetEventFromType);
    ActionManager::Instance().AddActionRole(ActionManager::GetRoleActionId(kRoleId, kGroupId), role);
    FlyEmitterManager::Instance().Load(std::string_view("<root/>"),
                                       FlyEmitterManager::GetRoleEmitterId(kRoleId, kGroupId));
    const std::string aiPath = "Data/AI/ai_" + std::to_string(kAiId) + ".json";
    AIBehaviourTreeMgr::Instance().SetFileSource([aiPath](std::string_view path) -> std::optional<std::string> {
        return path == aiPath ? std::optional<std::string>(kAi) : std::nullopt;
    });
    auto stage = std::make_unique<HoldingStage>();
    AIBattleHooks hooks;
    hooks.currentStage = [&stage]() -> StageBase* { return stage.get(); };
    hooks.hasTurnBased = [] { return true; };
    AIBattle::SetHooks(hooks);

    // The battle ground under both lines, on the floor layer the ground rays look for.
    auto floor = Engine::Node::Create("Floor");
    floor->SetLayer(9);
    floor->SetPosition(glm::vec3(4.5f, -0.5f, 0.0f));
    floor->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(40.0f, 1.0f, 40.0f));
    const auto controller = FighterController();
    const auto count = static_cast<int>(state.range(0));
    std::vector<BaseActor*> heroes;
    std::vector<BaseActor*> monsters;
    for (int i = 0; i < count; ++i) {
        const bool hero = i % 2 == 0;
        const std::int32_t team = hero ? 1 : 2;
        std::shared_ptr<ActorDataBase> data;
        if (hero) {
            data = std::make_shared<BattleHeroData>(i + 1, team);
        } else {
            data = std::make_shared<BattleMonsterData>(i + 1, team);
        }
        data->DirectSetAttribute(EAttributeType::HPMax, 1000);
        data->DirectSetAttribute(EAttributeType::HP, 1000);
        data->ActionRoleId = kRoleId;
        data->ActionRoleGroupId = kGroupId;
        data->AiId = kAiId;
        auto actor = ActorFactory::Instance().CreateActorRoot(data);
        auto model = Engine::Node::Create("Model");
        Engine::Node::Create("Bone", model);
        model->AddComponent<Engine::Animator>()->SetController(controller);
        actor->SetModelSceneNode(model);
        actor->SetPosition(VInt3((i % 10) * 1000, 0, hero ? -3000 : 3000));
        (hero ? heroes : monsters).push_back(actor.get());
        stage->AddActor(std::move(actor));
    }
    const auto acting = static_cast<std::size_t>(state.range(1));
    TurnRing heroTurns(heroes, acting);
    TurnRing monsterTurns(monsters, acting);
    const ActorList& actors = stage->GetAllObjects();
    const auto step = [&] {
        for (std::size_t i = actors.size(); i-- > 0;) {
            actors[i]->DoUpdate(0.05f, 50, 0.05f, 50, false, false);
        }
        heroTurns.PassEndedTurns();
        monsterTurns.PassEndedTurns();
    };
    // A first round of turns settles the pools and lists that grow on first use.
    for (int i = 0; i < 40 * 20; ++i) {
        step();
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    Bench::ReportAllocations(state, allocationsBefore, "allocs/step");
    // How many actors play their attack in a step, counted after the timing.
    constexpr int kCountedSteps = 400;
    std::int64_t attacking = 0;
    for (int i = 0; i < kCountedSteps; ++i) {
        step();
        attacking += std::count_if(actors.begin(), actors.end(), [](const BaseActor* actor) {
            const auto& action = actor->AgentState->CurAction();
            return action != nullptr && action->id == kAttackStatus;
        });
    }
    state.counters["attacking"] = static_cast<double>(attacking) / kCountedSteps;
    stage.reset();
    AIBattle::SetHooks({});
    AIBehaviourTreeMgr::DestroyInstance();
    FlyEmitterManager::DestroyInstance();
    ActionManager::DestroyInstance();
    Engine::World::Reset();
    Engine::Layers::Reset();
    VeltDefine::DestroyInstance();
}

} // namespace

BENCHMARK(ActorLogicStep)->Args({80, 1})->Args({80, 40})->Unit(benchmark::kMicrosecond);
