/*
 * Sets up a current player profile over tables built in memory, and records what the profile does.
 * SetUp drives the clock, initialises the message handler, takes the service offline, and then
 * makes the player and installs it as the current one. Tests first put the table rows they need
 * and then act on the player. Requests land in sent and watched announcements in events, both as
 * bare ids in order of arrival.
 */
#pragma once

#include "core/event/event_manager.h"
#include "data/player/user_player.h"
#include "data/tables/rows/setting_tables.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/table_fixture.h"
#include "net/msg_handler.h"
#include "net/service.h"

#include <vector>

namespace Testing {

/// A current profile over tables served from memory, with requests caught by an offline transport.
class PlayerFixture : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // Time stands still from here until a test advances the clock, so expected times can be
        // compared exactly.
        Engine::Clock::Main().SetDriven(0.0);
        MsgHandler::Instance().Init();
        Service::Instance().SetOffline([this](std::int32_t msgId, std::int32_t,
                                              std::shared_ptr<google::protobuf::Message>) { sent.push_back(msgId); });
        player = std::make_shared<UserPlayer>();
        UserPlayer::SetMyUserPlayer(player);
    }

    /// Records the announcements of the ids, in order.
    void Watch(std::initializer_list<std::int32_t> ids)
    {
        // Each closure holds its own copy of the id, since the loop variable is gone when the
        // event arrives. Ids that are not listed leave no trace in events.
        for (const std::int32_t id : ids) {
            EventManager::Instance().AddEventListener(
                id, EventManager::EventDelegate::FromClosure(
                        [this, id](const EventManager::EventArgs*) { events.push_back(id); }));
        }
    }

    void PutChapters(const std::vector<std::pair<int, std::vector<std::int32_t>>>& chapters)
    {
        std::vector<std::vector<CellValue>> rows;
        for (const auto& [id, stages] : chapters) {
            // Columns not named here keep their empty value, so a test sets just what it depends
            // on.
            auto row = EmptyRow(CSVChapter::kSpec);
            row[int(ECSVChapter::ChapterID)] = id;
            row[int(ECSVChapter::StageList)] = stages;
            rows.push_back(std::move(row));
        }
        PutRows(CSVChapter::kSpec, rows);
    }

    void PutLevels(const std::vector<std::pair<int, int>>& levelVitality)
    {
        std::vector<std::vector<CellValue>> rows;
        for (const auto& [level, vitality] : levelVitality) {
            auto row = EmptyRow(CSVPlayerLevel::kSpec);
            row[int(ECSVPlayerLevel::PlayLv)] = level;
            row[int(ECSVPlayerLevel::Vitality)] = vitality;
            rows.push_back(std::move(row));
        }
        PutRows(CSVPlayerLevel::kSpec, rows);
    }

    void PutSetting(int id, int value)
    {
        auto row = EmptyRow(CSVSetting::kSpec);
        row[int(ECSVSetting::SettingId)] = id;
        row[int(ECSVSetting::Value)] = value;
        // The table holds this single row, so one call gives one setting.
        PutRows(CSVSetting::kSpec, {row});
    }

    std::shared_ptr<UserPlayer> player;
    std::vector<std::int32_t> sent;
    std::vector<std::int32_t> events;
};

} // namespace Testing
