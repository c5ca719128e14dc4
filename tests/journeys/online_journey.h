#pragma once

#include "engine/base/files.h"
#include "net/offline/local_server_fight_manager.h"
#include "protocol/FightRoom.pb.h"
#include "support/stand_in_server.h"
#include "support/temp_folder.h"
#include "support/update_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace Testing {

/// A stage's fight as the stand-in opens it: set up from the sample's tables, as the offline server would, for the
/// stand-in's player in a room of its own. A walked story map needs a `local` fight: only there does the hero heed
/// the player's keys.
inline std::string StandInFight(std::int32_t stageId, std::int64_t roomId, bool local = false)
{
    const std::shared_ptr<Proto::FightData> fight = LocalServerFightManager::Instance().CreateBattleData(stageId);
    if (!fight) {
        ADD_FAILURE() << "the sample has no stage " << stageId;
        return {};
    }
    fight->set_islocal(local);
    fight->set_serverroomid(roomId);
    for (Proto::FightPlayer& player : *fight->mutable_players()) {
        player.set_playerid(StandInServer::kPlayerId);
    }
    return fight->SerializeAsString();
}

/// What an online journey plays against: the login and game server stand-in, an update server, and the packed
/// sample with its setup switched to online play with hot update, pointed at them. The update list has nothing new
/// until `SetList` says otherwise. The player's account is `kAccount` with `kPassword`.
class OnlineWorld {
public:
    static constexpr const char* kAccount = "wanderer";
    static constexpr const char* kPassword = "pw-Qx7-lantern";

    /// The real time a waited frame lasts at least, so that the servers' threads answer as a player waits.
    static constexpr std::chrono::microseconds kFramePause{1000};

    using ListReply = std::function<std::optional<std::string>(const std::string& query)>;

    /// `publicAttributes` are added to the setup's `Public` element.
    explicit OnlineWorld(const std::string& publicAttributes = {})
    {
        updates.SetList("/list", [this](const std::string& query) { return Reply(query); });
        server.SetUpdateAddresses(updates.Url("/list"), updates.Url("/cdn"));
        MakeContent(publicAttributes);
    }

    ~OnlineWorld() { updates.Stop(); }

    OnlineWorld(const OnlineWorld&) = delete;
    OnlineWorld& operator=(const OnlineWorld&) = delete;

    const std::filesystem::path& Content() const { return mContent.Path(); }

    void SetList(ListReply reply)
    {
        const std::lock_guard lock(mMutex);
        mList = std::move(reply);
    }

    StandInServer server{kAccount, kPassword};
    UpdateServer updates;

private:
    std::optional<std::string> Reply(const std::string& query)
    {
        ListReply reply;
        {
            const std::lock_guard lock(mMutex);
            reply = mList;
        }
        return reply ? reply(query) : std::optional<std::string>(R"({"result":0})");
    }

    /// The packed sample, shared by links, under a setup of its own.
    void MakeContent(const std::string& publicAttributes)
    {
        const std::filesystem::path sample = SKYVAULT_SAMPLE_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(sample)) {
            const std::filesystem::path link = mContent / entry.path().filename();
            if (entry.path().filename() == "setup.xml") {
                continue;
            }
            if (entry.is_directory()) {
                std::filesystem::create_directory_symlink(entry.path(), link);
            } else {
                std::filesystem::create_symlink(entry.path(), link);
            }
        }
        std::string setup = Engine::Files::Read(sample / "setup.xml").value_or("");
        Replace(setup, R"(local="true")", R"(local="false")");
        Replace(setup, R"(hotUpdateMode="false")", R"(hotUpdateMode="true" )" + publicAttributes);
        Replace(setup, R"(ip="127.0.0.1" port="7001")",
                R"(ip="127.0.0.1" port=")" + std::to_string(server.Port()) + R"(")");
        EXPECT_TRUE(Engine::Files::WriteAtomic(mContent / "setup.xml", setup));
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        const auto at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the sample's setup has no " << from;
            return;
        }
        text.replace(at, from.size(), to);
    }

    TempFolder mContent;
    std::mutex mMutex;
    ListReply mList;
};

} // namespace Testing
