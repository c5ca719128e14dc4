#include "net/message_dispatch.h"

#include "app/states/stage_state.h"
#include "assets/update/hu_manager.h"
#include "battle/battle_result_data.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/params/key_params.h"
#include "core/state/state_manager.h"
#include "core/state/state_transform.h"
#include "core/time/jtime.h"
#include "data/player/user_player.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/base/clock.h"
#include "net/client_send_message.h"
#include "net/funnel/morvel_log_record.h"
#include "net/msg_handler.h"
#include "net/service.h"
#include "protocol/Account.pb.h"
#include "protocol/Barrage.pb.h"
#include "protocol/Chapter.pb.h"
#include "protocol/Common.pb.h"
#include "protocol/EquipDup.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Mail.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/RedPoint.pb.h"
#include "protocol/Stage.pb.h"
#include "protocol/message_id.h"
#include "timeline/stage_drama.h"
#include "ui/message_manager.h"
#include "ui/ui_helper.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using Hearth::StateDefine;

using Hearth::StateTransform;
using Protocol::MessageId;

namespace {

constexpr std::int32_t Id(MessageId id)
{
    return static_cast<std::int32_t>(id);
}

std::string IdName(std::int32_t id)
{
    const auto name = Protocol::MessageIdName(id);
    return name ? std::string(*name) : std::to_string(id);
}

void Announce(std::int32_t eventId, Engine::Value argument)
{
    const EventManager::EventArgs args{std::move(argument)};
    EventManager::Instance().NotifyEvent(eventId, args);
}

template <typename T>
void AnnounceMessage(std::int32_t eventId, const std::shared_ptr<T>& message)
{
    Announce(eventId, Engine::Value::FromObject(std::shared_ptr<const T>(message)));
}

/// A message as scripts can read it: they reach a message's fields only through the message base type.
Engine::Value ScriptMessage(std::shared_ptr<google::protobuf::Message> message)
{
    return Engine::Value::FromObject(std::move(message));
}

/// Announces a message to the script module, which alone listens for it.
void AnnounceToScripts(std::int32_t eventId, std::shared_ptr<google::protobuf::Message> message)
{
    Announce(eventId, ScriptMessage(std::move(message)));
}

/// The handler of a message class: parses once and hands the message on; no body gives nothing to do.
template <typename T, typename F>
OnHandleOneMessage Parsed(F body)
{
    return [body](CNetRecvMsg& message) {
        if (auto parsed = message.DeSerializeProtocol<T>()) {
            body(*parsed, parsed);
        }
    };
}

UserPlayer* PlayerOrNull()
{
    return UserPlayer::MyUserPlayer().get();
}

} // namespace

CClientHandleMessage::CClientHandleMessage()
{
    RegisterBuiltInHandlers();
}

void CClientHandleMessage::ClientHandleMessage(CNetRecvMsg& message)
{
    Service& service = Service::Instance();
    if (message.MessageId == Id(MessageId::GameCommonResult) ||
        (message.MessageId == service.WaitingCmdCode() && message.UniqueId() == service.WaitingUniqueid())) {
        service.CloseWaiting();
    }
    if (message.MessageId < 0) {
        return;
    }
    Debug::LogWarning("收到协议 msgId :{},{}", message.MessageId, IdName(message.MessageId));

    // Copies, because a handler or callback may register, replace or remove handlers while it runs.
    const auto found = mHandleMap.find(message.MessageId);
    const OnHandleOneMessage handler = found != mHandleMap.end() ? found->second : OnHandleOneMessage{};

    bool handled = false;
    if (message.UniqueId() >= 1) {
        const auto pending = mHandlerCallBackMap.find(message.UniqueId());
        if (pending != mHandlerCallBackMap.end()) {
            // Taken out before it runs: the callback may send a request that reuses the map.
            MsgCallBackArgs args = std::move(pending->second);
            mHandlerCallBackMap.erase(pending);
            if (args.cmdId == message.MessageId) {
                handled = true;
                try {
                    if (args.callBack) {
                        args.callBack(message);
                    }
                } catch (const std::exception& error) {
                    Debug::LogError("处理网络回调时报错 : 具体请看堆栈 msgId : {}", args.cmdId);
                    Debug::LogException(error);
                }
            }
        }
    }
    if (handled) {
        return;
    }
    if (handler) {
        handler(message);
        return;
    }
    Debug::LogWarning(" ######### 收到未处理的消息: msgID = {}", message.MessageId);
}

void CClientHandleMessage::AddMsgCallBack(std::int32_t cmdId, std::int32_t uniqueId, OnHandleOneMessage callBack)
{
    if (mHandlerCallBackMap.contains(uniqueId)) {
        Debug::LogError("添加协议回调失败，不可能存在统一个 uniqueId");
        return;
    }
    mHandlerCallBackMap.emplace(
        uniqueId, MsgCallBackArgs{cmdId, uniqueId, Engine::Clock::Main().RealTimeSinceStartup(), std::move(callBack)});
}

void CClientHandleMessage::RemoveMsgCallBack(std::int32_t uniqueId)
{
    const auto found = mHandlerCallBackMap.find(uniqueId);
    if (found == mHandlerCallBackMap.end()) {
        return;
    }
    const std::int32_t cmdId = found->second.cmdId;
    mHandlerCallBackMap.erase(found);
    Debug::LogWarning("移除回调 ,Cmd :{}: RequestUniqueId {}", cmdId, uniqueId);
}

void CClientHandleMessage::CheckCallBackValidate()
{
    checkCallBackTimer += Engine::Clock::Main().DeltaTime();
    if (checkCallBackTimer <= CheckCallBackTimeSpan) {
        return;
    }
    checkCallBackTimer = 0.0f;
    const auto now = Engine::Clock::Main().RealTimeSinceStartup();
    std::vector<std::int32_t> expired;
    for (const auto& [uniqueId, args] : mHandlerCallBackMap) {
        if (now - args.RegisiterTime > MsgCallBackArgs::LifeTime) {
            expired.push_back(uniqueId);
        }
    }
    std::sort(expired.begin(), expired.end());
    for (const std::int32_t uniqueId : expired) {
        Debug::LogErrorFormat("协议 {0},后长时间没有收到返回，自动移除CallBack, 请检查",
                              mHandlerCallBackMap.at(uniqueId).cmdId);
        mHandlerCallBackMap.erase(uniqueId);
    }
}

void CClientHandleMessage::RegisterHandlerMessages(
    const std::vector<std::pair<std::int32_t, OnHandleOneMessage>>& handles)
{
    for (const auto& [cmdId, handle] : handles) {
        RegisterHandlerMessage(cmdId, handle);
    }
}

void CClientHandleMessage::RegisterHandlerMessage(std::int32_t cmdId, OnHandleOneMessage handle)
{
    if (mHandleMap.contains(cmdId)) {
        Debug::LogWarning("重复注册协议 CmdId : {},覆盖原有CMDID", cmdId);
    }
    mHandleMap[cmdId] = std::move(handle);
}

void CClientHandleMessage::EnterBattleRoom(const Proto::FightData* fightData)
{
    const std::shared_ptr<StageData> built = StageData::CreateBattleData(fightData, false);
    if (built == nullptr) {
        Debug::LogError("HandleFightRoomStartNotify() ERROR, battleData is null!");
        return;
    }
    const Proto::FightData& fight = *fightData;
    Hearth::StageState::SetStageData(built);
    const std::shared_ptr<StageData>& stageData = Hearth::StageState::StaticStageData();
    if (stageData == nullptr) {
        Debug::LogError("EnterBattleScene() ERROR, battleData还没有创建！");
        return;
    }
    UserPlayer* player = PlayerOrNull();
    if (player != nullptr) {
        StageDataManager& stages = player->GetStageDataManager();
        if (fight.stageid() == stages.GetFurthestStageID()) {
            stages.SetSelectStageID(-1);
        } else {
            player->GetChapterDataManager().SetSelectChapterID(stages.GetChapterIDByStageID(fight.stageid())[0]);
            stages.SetSelectStageID(fight.stageid());
        }
    }
    MorvelLogRecord::EnterBattleRoom(fight.stageid());
    using Transform = Hearth::StateTransform::TransformType;
    const bool opening = stageData->StageId == 1 && player != nullptr && !player->HasLookOpenAnim();
    const Transform type = opening ? Transform::OpenAnim : Transform::FadeInOut;
    if (stageData->SceneAssetID > 0) {
        Hearth::StateTransform::Instance().TransformStateWithID(Hearth::StateDefine::STATE_STAGE,
                                                                stageData->SceneAssetID, nullptr, type, true);
        return;
    }
    const std::shared_ptr<CSVStage> row = CSVStage::GetStage(stageData->StageId);
    if (!row) {
        Debug::LogError("错误的数据，请检查！");
        return;
    }
    auto params = KeyParams::Get();
    params->Set("FadeTextureId", Engine::Value(row->BackgroundImageID()));
    Hearth::StateTransform::Instance().TransformState(Hearth::StateDefine::STATE_STAGE, Transform::EnterBattle, true,
                                                      params);
}

void CClientHandleMessage::RegisterBuiltInHandlers()
{
    mHandleMap[Id(MessageId::LoginHeartbeat)] = Parsed<Proto::S2CLoginHeartBeat>(
        [](const Proto::S2CLoginHeartBeat& reply, auto&) { JTime::UpdateServerTime(reply.time()); });
    mHandleMap[Id(MessageId::GamePlayerHeartbeat)] =
        Parsed<Proto::S2CHeartBeat>([](const Proto::S2CHeartBeat& reply, auto&) {
            JTime::UpdateServerTime(reply.time());
            MsgHandler::Instance().EndConnCheck();
        });
    mHandleMap[Id(MessageId::GameCommonResult)] =
        Parsed<Proto::S2CCommontMsg>([this](const Proto::S2CCommontMsg& reply, auto&) {
            Debug::LogWarning("###收到消息 -通用结果 messageId = {}", reply.result());
            MessageManager::Instance().ShowMessage(reply.result());
            RemoveMsgCallBack(reply.requestuniqueid());
        });
    mHandleMap[Id(MessageId::GameCommonGm)] = [](CNetRecvMsg&) {};
    mHandleMap[Id(MessageId::GameCommonPushResUpdate)] = Parsed<Proto::S2CResUpdate>([](const Proto::S2CResUpdate& push,
                                                                                        auto&) {
        Debug::LogWarning("###收到消息 - 游戏中资源更新推送 status={},isForeground={}", push.status(),
                          push.isforeground());
        if (push.status() != 0 || !push.isforeground()) {
            return;
        }
        if (Hearth::HotUpdate::HUManager::Instance().CheckAndStart(true) && Global::GlobalStageManager() != nullptr) {
            CClientSendMessage::SendLeaveStage();
        }
    });
    mHandleMap[Id(MessageId::GamePlayerLogout)] =
        Parsed<Proto::S2CPlayerLogout>([](const Proto::S2CPlayerLogout& reply, auto&) {
            Service::Instance().Close();
            const auto toLogin = [] {
                StateTransform::Instance().TransformState(StateDefine::STATE_LOGIN,
                                                          StateTransform::TransformType::FadeInOut, true, nullptr);
            };
            if (reply.messagid() < 1) {
                toLogin();
            } else {
                MessageManager::Instance().ShowMessage(reply.messagid(), toLogin);
            }
            Debug::LogWarning("###收到消息 -玩家登出 messageId = {}", reply.messagid());
        });
    mHandleMap[Id(MessageId::GamePlayerUpdate)] =
        Parsed<Proto::S2CUpdatePlayerAttr>([](const Proto::S2CUpdatePlayerAttr& reply, auto&) {
            UserPlayer* player = PlayerOrNull();
            if (player == nullptr) {
                Debug::LogError("玩家信息更新 MyUserPlayer == null");
                return;
            }
            player->UpdateAttribute(UserPlayer::SortedAttributes(reply.updateattrs()));
        });
    mHandleMap[Id(MessageId::GamePlayerUpdatePhysical)] =
        Parsed<Proto::S2CUpdatePhysical>([](const Proto::S2CUpdatePhysical& reply, auto&) {
            if (UserPlayer* player = PlayerOrNull()) {
                player->OnHandleEnergyUpdate(reply.physical(), reply.time());
            }
            Debug::LogWarning("###收到消息 - 更新体力刷新回调, Physical={}", reply.physical());
        });
    mHandleMap[Id(MessageId::GamePlayerGuide)] =
        Parsed<Proto::S2CUpdateGuide>([](const Proto::S2CUpdateGuide& reply, auto&) {
            if (UserPlayer* player = PlayerOrNull()) {
                player->UpdatePlayerGuideStatus(reply.guide());
            }
            Debug::LogWarning("###收到消息 - 更新新手引导, Guide={}", reply.guide());
        });
    mHandleMap[Id(MessageId::GamePlayerUpdateExtrastatus)] =
        Parsed<Proto::S2CUpdatePlayerExtraStatus>([](const Proto::S2CUpdatePlayerExtraStatus& reply, auto&) {
            if (UserPlayer* player = PlayerOrNull()) {
                player->UpdateExtraStatus(reply.status());
            }
            Debug::LogWarning("###收到消息 - 更新玩家额外状态, Status={}", reply.status());
        });
    mHandleMap[Id(MessageId::FightStageNotice)] = [](CNetRecvMsg& message) {
        const auto notice = message.DeSerializeProtocol<Proto::S2CStageStartNotice>();
        if (!notice) {
            Debug::LogError("收到进入战斗的消息，但是战斗数据为空！请检查！");
            return;
        }
        // An absent set-up reads as an empty one: only the presence test tells the two apart.
        EnterBattleRoom(notice->has_fightdata() ? &notice->fightdata() : nullptr);
    };
    mHandleMap[Id(MessageId::FightStageEndClient)] = Parsed<Proto::S2CStageEndUpload>(
        [](const Proto::S2CStageEndUpload&, const std::shared_ptr<Proto::S2CStageEndUpload>& reply) {
            Debug::LogWarning("###收到消息 - 战斗结算请求回应");
            AnnounceMessage(EventDefine::BattleResultSendResponse, reply);
        });
    mHandleMap[Id(MessageId::FightStageResult)] =
        Parsed<Proto::S2CStageEnd>([](const Proto::S2CStageEnd& reply, auto&) {
            Debug::LogWarning("###收到消息 -战斗结束 IsWin = {},roomId={}", reply.iswin(), reply.roomid());
            AnnounceMessage(EventDefine::BattleResult, BattleResultData::CreateBattleResultData(&reply));
        });
    mHandleMap[Id(MessageId::FightStageLeave)] = [](CNetRecvMsg&) {
        Debug::LogWarning("###收到消息 - 离开关卡");
        CClientSendMessage::SendSceneRefresh();
    };
    mHandleMap[Id(MessageId::GameStageList)] = Parsed<Proto::S2CStageList>([](const Proto::S2CStageList& reply, auto&) {
        if (UserPlayer* player = PlayerOrNull()) {
            player->GetStageDataManager().RefreshAllData(reply.stages());
        }
    });
    mHandleMap[Id(MessageId::GameStageUpdate)] =
        Parsed<Proto::S2CStageUpdate>([](const Proto::S2CStageUpdate& reply, auto&) {
            UserPlayer* player = PlayerOrNull();
            if (player != nullptr) {
                player->GetStageDataManager().RefreshSingleData(reply.has_stage() ? &reply.stage() : nullptr, true);
            }
        });
    mHandleMap[Id(MessageId::GameChapterInfo)] =
        Parsed<Proto::S2CChapterInfo>([](const Proto::S2CChapterInfo& reply, auto&) {
            if (UserPlayer* player = PlayerOrNull()) {
                player->GetChapterDataManager().RefreshAllData(reply.chapters());
            }
            EventManager::Instance().NotifyEvent(EventDefine::OnAllChapterInfoRefresh);
        });
    mHandleMap[Id(MessageId::GameChapterUpdate)] =
        Parsed<Proto::S2CChapterUpdate>([](const Proto::S2CChapterUpdate& reply, auto&) {
            UserPlayer* player = PlayerOrNull();
            if (player != nullptr) {
                player->GetChapterDataManager().RefreshSingleData(reply.has_chapter() ? &reply.chapter() : nullptr,
                                                                  true);
            }
        });
    mHandleMap[Id(MessageId::GameChapterAwardObtain)] =
        Parsed<Proto::S2CObtainAward>([](const Proto::S2CObtainAward& reply, auto&) {
            if (!reply.has_chapter()) {
                Debug::LogError("S2CObtainAward without chapter");
                return;
            }
            if (UserPlayer* player = PlayerOrNull()) {
                player->GetChapterDataManager().RefreshSingleData(&reply.chapter(), false);
            }
            Announce(EventDefine::OnGetChapterStarRewardEnd, reply.chapter().chapterid());
        });
    mHandleMap[Id(MessageId::GameChapterCommentOpen)] =
        Parsed<Proto::S2COpenComment>([](const Proto::S2COpenComment& reply, auto&) {
            const auto script = [](const Proto::Comment& comment) {
                return ScriptMessage(std::make_shared<Proto::Comment>(comment));
            };
            const auto list = [&](const auto& comments) {
                Engine::ValueList values;
                for (const Proto::Comment& comment : comments) {
                    values.push_back(script(comment));
                }
                return Engine::Value(std::move(values));
            };
            const Engine::Value mine = reply.has_mycomment() ? script(reply.mycomment()) : Engine::Value();
            UIHelper::ShowUIChapterComment(mine, list(reply.newcomments()), list(reply.hotcomments()));
        });
    mHandleMap[Id(MessageId::GameChapterCommentCommit)] =
        Parsed<Proto::S2CCommitComment>([](const Proto::S2CCommitComment& reply, auto&) {
            Debug::Log("收到协议-OnHandleGameChapterCommentCommit");
            Announce(EventDefine::OnPlayerChapterCommitReply,
                     reply.has_mycomment() ? ScriptMessage(std::make_shared<Proto::Comment>(reply.mycomment()))
                                           : Engine::Value());
        });
    mHandleMap[Id(MessageId::GameChapterCommentLike)] = [](CNetRecvMsg&) {
        Debug::Log("收到消息 OnHandleGameChapterCommentLike");
    };
    mHandleMap[Id(MessageId::GameChapterCommentUnlike)] = [](CNetRecvMsg&) {
        Debug::Log("收到消息 OnHandleGameChapterCommentUnlike");
    };
    mHandleMap[Id(MessageId::GameBarrageGet)] =
        Parsed<Proto::S2CBarrageGet>([](const Proto::S2CBarrageGet& reply, auto&) {
            // A late reply for a stage that has been left is dropped.
            const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
            StageDrama* drama = stage != nullptr ? stage->GetStageDrama() : nullptr;
            if (drama == nullptr || stage->CurrentStageData() == nullptr ||
                stage->CurrentStageData()->StageId != reply.stageid()) {
                return;
            }
            drama->SetHasLoadRealTimeComment(true);
            std::vector<const Proto::BarrageInfo*> comments;
            comments.reserve(static_cast<std::size_t>(reply.barrages_size()));
            for (const Proto::BarrageInfo& comment : reply.barrages()) {
                comments.push_back(&comment);
            }
            drama->AddRealTimeCommentData(reply.plot(), comments);
        });
    mHandleMap[Id(MessageId::GameBarrageSend)] =
        Parsed<Proto::S2CBarrageSend>([](const Proto::S2CBarrageSend& reply, auto&) {
            Debug::Log("收到消息 OnHandleRealTimeCommentSend!");
            if (!reply.has_barrage()) {
                Debug::LogError("S2CBarrageSend without barrage");
                return;
            }
            const EventManager::EventArgs args{reply.barrage().relativetime(), reply.barrage().content()};
            EventManager::Instance().NotifyEvent(EventDefine::OnPlayerSubmitRealTimeComment, args);
        });
    mHandleMap[Id(MessageId::GameEquipdupEventResult)] = Parsed<Proto::S2CEventResult>(
        [](const Proto::S2CEventResult&, const std::shared_ptr<Proto::S2CEventResult>& reply) {
            AnnounceToScripts(EventDefine::EquipGameUpdate, reply);
        });
    mHandleMap[Id(MessageId::GameMailUpdate)] = Parsed<Proto::S2CMailUpdate>(
        [](const Proto::S2CMailUpdate&, const std::shared_ptr<Proto::S2CMailUpdate>& reply) {
            AnnounceToScripts(EventDefine::OnGameMailUpdate, reply);
        });
    mHandleMap[Id(MessageId::GameRedpointUpdate)] = [](CNetRecvMsg& message) {
        const auto push = message.DeSerializeProtocol<Proto::S2CRedPointUpdate>();
        if (!push) {
            Debug::LogError("错误：解析服务器发送的红点信息失败");
            return;
        }
        if (UserPlayer* player = PlayerOrNull()) {
            player->OnPushReadpointUpdate(push->redpointstatus());
        }
    };
}
