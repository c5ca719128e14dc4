/*
 * Copies a stage-end message into a result that owns its data, so the result can outlive the
 * message.
 */
#include "battle/battle_result_data.h"

#include "protocol/Common.pb.h"
#include "protocol/FightRoom.pb.h"

std::shared_ptr<BattleResultData> BattleResultData::CreateBattleResultData(const Proto::S2CStageEnd* message)
{
    if (message == nullptr) {
        return nullptr;
    }
    auto result = std::make_shared<BattleResultData>();
    result->roomId = message->roomid();
    result->BattleType = static_cast<EStageType>(message->fighttype());
    result->IsWin = message->iswin();
    result->mPlayerExp = message->playerexp();
    // The ordered map sorts heroes by id; a protobuf map has no fixed iteration order.
    for (const auto& [heroId, exp] : message->herpexps()) {
        result->mHeroExpMap[heroId] = exp;
    }
    for (const Proto::Award& award : message->awards()) {
        // Copied, so the stored pointer does not refer into the message.
        result->battleAwardItems.push_back(std::make_shared<Proto::Award>(award));
    }
    return result;
}

BattleResultData::BattleResultData() = default;

BattleResultData::~BattleResultData() = default;
