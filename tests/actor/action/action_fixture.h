#pragma once

#include "actor/action/action_manager.h"
#include "actor/action/action_random.h"
#include "actor/actor_data.h"
#include "actor/actor_factory.h"
#include "actor/base_actor.h"
#include "actor/event/base_event.h"
#include "app/game.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/scene/world.h"
#include "support/game_folders.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ActionTesting {

/// An event that records its index in the fixture's log when it fires.
class RecordingEvent : public BaseEvent {
public:
    explicit RecordingEvent(std::vector<std::int32_t>& fired) : mFired(fired) {}

    bool Execute(BaseActor* /*owner*/, const std::shared_ptr<BattleSkill>& /*skill*/) override
    {
        mFired.push_back(index);
        return true;
    }

    using BaseEvent::Clone;

    std::shared_ptr<BaseEvent> Clone() const override { return std::make_shared<RecordingEvent>(*this); }

private:
    std::vector<std::int32_t>& mFired;
};

/// Packaged action files, a scripted battle random source and actors made by the factory. Event type 2 makes a
/// recording event; every other type makes none.
class ActionTest : public testing::Test {
protected:
    static constexpr std::int32_t RoleId = 12;
    static constexpr std::int32_t GroupId = 3;

    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        folders.Connect();
        ActionManager::Instance().SetEventFactory([this](std::int32_t type) -> std::shared_ptr<BaseEvent> {
            if (type == 2) {
                return std::make_shared<RecordingEvent>(fired);
            }
            return nullptr;
        });
        ActionRandom::SetSource([this](std::int32_t start, std::int32_t end) {
            draws.emplace_back(start, end);
            EXPECT_FALSE(rolls.empty()) << "an unscripted draw in [" << start << ", " << end << ")";
            if (rolls.empty()) {
                return start;
            }
            const std::int32_t roll = rolls.front();
            rolls.pop_front();
            return roll;
        });
    }

    void TearDown() override
    {
        ActionRandom::SetSource(nullptr);
        Skyvault::StopGame();
    }

    /// Writes the packaged action file of an action key.
    void WriteAction(std::int32_t actionKey, const std::string& xml)
    {
        folders.WriteResource(ActionManager::RoleActionPath(actionKey), xml);
        // A group change also loads the group's emitter definitions, keyed alike; these actors have none.
        folders.WriteResource("Data/RoleAction/emitter_" + std::to_string(actionKey) + ".xml", "<root/>");
    }

    /// A group of role 12 with id 3 holding `statuses`; Default is 1000.
    void WriteGroup(const std::string& statuses, const std::string& mainDefin = "")
    {
        WriteAction(ActionManager::GetRoleActionId(RoleId, GroupId),
                    "<role id=\"12\"><animatorGroup name=\"test\"><basicDefinition>"
                    "<mainDefin actorID=\"3\" defaultStaID=\"1000\" " +
                        mainDefin +
                        "/><standAttribute><brokenType/></standAttribute><groundAttribute><brokenType/></"
                        "groundAttribute><skyAttribute><brokenType/></skyAttribute></basicDefinition>"
                        "<status id=\"1000\" animationTime=\"1000\"/>" +
                        statuses + "</animatorGroup></role>");
    }

    /// A hero of role 12, group 3, entering `statusId`; the data-file reader's warning is expected.
    std::shared_ptr<BaseActor> MakeActor(std::int32_t statusId)
    {
        Testing::LogWatch::Current().Expect("热更目录下没有这个文件", Engine::LogChannel::Warning);
        auto data = std::make_shared<BattleHeroData>(7, 1);
        data->ActionRoleId = RoleId;
        data->ActionRoleGroupId = GroupId;
        data->ActionRoleStateId = statusId;
        return ActorFactory::Instance().CreateActorRoot(data);
    }

    /// One logic step of `ms` through the actor.
    static void Step(BaseActor& actor, std::int32_t ms)
    {
        const float seconds = static_cast<float>(ms) * 0.001f;
        actor.DoUpdate(seconds, ms, seconds, ms, false, false);
    }

    Testing::GameFolders folders;
    std::vector<std::int32_t> fired;
    std::deque<std::int32_t> rolls;
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;
};

} // namespace ActionTesting
