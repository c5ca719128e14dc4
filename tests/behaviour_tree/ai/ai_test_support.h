#pragma once

#include "actor/base_actor.h"
#include "battle/combat/combat_fixture.h"
#include "battle/stage_base.h"
#include "behaviour_tree/ai/ai_agent.h"
#include "behaviour_tree/ai/ai_battle.h"
#include "behaviour_tree/script_event/script_event_agent.h"
#include "support/types.h"

#include <map>
#include <memory>
#include <string>

namespace AITesting {

/// A stage with nothing of its own to do: the actor registry and target queries of every stage.
class PlainStage final : public StageBase {
public:
    void CleanData() override {}

    void DoLateUpdate() override {}

    void DoUpdate(float, std::int32_t, float, std::int32_t) override {}
};

/// A root with the given children (JSON objects) and variables.
inline std::string Tree(const std::string& top, const std::string& variables = "")
{
    return R"({"RootNode":{"NodeType":"RootNode","ChildNodes":[)" + top + R"(]},"TreeVariables":[)" + variables + "]}";
}

/// Tree files from memory, counting reads per path; a stage of its own that the nodes see as the running one, in a
/// turn-based battle; status changes recorded, each making the actor attack for the next `attackTicks` queries.
class AITest : public CombatTesting::CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        Testing::EnsureTypesRegistered();
        const auto source = [this](std::string_view path) -> std::optional<std::string> {
            ++reads[std::string(path)];
            const auto found = files.find(std::string(path));
            return found != files.end() ? std::optional<std::string>(found->second) : std::nullopt;
        };
        AIBehaviourTreeMgr::Instance().SetFileSource(source);
        ScriptEventMgr::Instance().SetFileSource(source);
        hooks.currentStage = [this]() -> StageBase* { return current; };
        hooks.hasTurnBased = [] { return true; };
        hooks.changeActionStatus = [this](BaseActor* actor, std::int32_t status, std::int32_t skill) {
            changes.push_back({actor, status, skill});
            attacking[actor] = attackTicks;
        };
        hooks.isAttackAction = [this](const BaseActor* actor) {
            int& left = attacking[actor];
            return left > 0 && left-- > 0;
        };
        Install();
    }

    /// Makes `hooks` the process's hooks.
    void Install() { AIBattle::SetHooks(hooks); }

    void TearDown() override
    {
        AIBattle::SetHooks({});
        CombatTest::TearDown();
    }

    /// A monster of `team` with an AI agent over AI file `aiId` (0 for none) and a script-event agent.
    std::shared_ptr<BattleMonster> Fighter(int team, int aiId = 0, int hp = 1000)
    {
        auto actor = Monster({{EAttributeType::HP, hp}, {EAttributeType::HPMax, 1000}});
        actor->TeamId = team;
        actor->Data->TeamId = team;
        actor->Data->AiId = aiId;
        actor->AgentAI = std::make_shared<AIAgent>(actor.get());
        actor->AgentScriptEvent = std::make_shared<ScriptEventAgent>(actor.get());
        return actor;
    }

    void PutAI(int id, const std::string& json) { files["Data/AI/ai_" + std::to_string(id) + ".json"] = json; }

    void PutScript(int id, const std::string& json)
    {
        files["Data/ScriptEvent/script_event_" + std::to_string(id) + ".json"] = json;
    }

    struct Change {
        BaseActor* actor;
        std::int32_t status;
        std::int32_t skill;
    };

    AIBattleHooks hooks;
    PlainStage stage;
    /// The stage the nodes see.
    StageBase* current = &stage;
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;
    std::vector<Change> changes;
    std::map<const BaseActor*, int> attacking;
    int attackTicks = 1;
};

} // namespace AITesting
