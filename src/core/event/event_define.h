/*
 * Names the integer event ids that EventManager takes as keys, and pairs each with its name in
 * kAll. The bus looks up an id by its exact value in a hash map, so blocks of neighbouring numbers
 * carry no meaning for delivery. Two constants with the same value would share one listener list,
 * and the compiler would accept that, so a new id needs a number not used below. The struct holds
 * no state: its members are compile-time constants, and the kAll rows take their values from the
 * constants above them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// The ids of the event bus. Any integer may be announced; these are the ones the game uses.
/// `OnChangeSceneMaskCoverd` is 2168, not 2618: its announcer and its listener both use the constant.
struct EventDefine {
    // The lowest id in use; no constant is 0. An array with fewer rows than its stated size fills
    // the remainder with an empty name and id 0, so a padded row in kAll could not be mistaken for
    // one of these ids.
    static constexpr std::int32_t showUDPDelay = 1;
    static constexpr std::int32_t TestEvent = 2;
    // Numbering jumps from 2 to 100, and the ids between have no name here. Changing a number also
    // changes its kAll row, because the row refers to the constant, but a caller that passes the
    // bare integer would not follow.
    static constexpr std::int32_t uiShow = 100;
    static constexpr std::int32_t uiHide = 101;
    static constexpr std::int32_t uiClose = 102;
    // Starts with capitals, unlike the three ids before it. Its text in kAll has the same
    // spelling, and string_view comparison is case-sensitive, so a lookup by name must match it
    // exactly.
    static constexpr std::int32_t UIReShowFromBattle = 103;
    static constexpr std::int32_t OnActorMaterialChange = 300;
    static constexpr std::int32_t OnActorShadowActiveChange = 301;
    // The shared prefix links nothing: announcing 1000 calls neither the listeners of 1001 nor
    // those of 1002. A listener that wants all three registers three times and is removed three
    // times.
    static constexpr std::int32_t StateChange = 1000;
    static constexpr std::int32_t StateChangeStart = 1001;
    static constexpr std::int32_t StateChangeEnd = 1002;
    // Follows 1002 directly, so the ids before it have no room to grow. The numbers 1000 to 1011
    // are all taken; the next free one is 1012.
    static constexpr std::int32_t OnHotUpdateStateChange = 1003;
    static constexpr std::int32_t OnHotUpdateProgressChange = 1004;
    static constexpr std::int32_t OnHotUpdateDownloading = 1005;
    static constexpr std::int32_t OnHotUpdateShowErrorTips = 1006;
    static constexpr std::int32_t OnHotUpdateAskResUpdate = 1007;
    static constexpr std::int32_t ServerListResult = 1008;
    static constexpr std::int32_t ServerAreaResult = 1009;
    static constexpr std::int32_t OnTwistSettingChange = 1010;
    static constexpr std::int32_t OnUIEnterIdChange = 1011;
    // The numbers 2002 to 2004 are unnamed, then 2005 to 2010 run without a gap.
    static constexpr std::int32_t OnConnectLoginServerSuccess = 2001;
    static constexpr std::int32_t OnLoginGateSuccess = 2005;
    // A separate key from 2005, so code that waits for either outcome must register for both.
    // Removal also works on one id at a time, because the bus searches just the list of the id it
    // is given.
    static constexpr std::int32_t OnLoginGateFailed = 2006;
    static constexpr std::int32_t OnPlayEnterGameEffect = 2007;
    static constexpr std::int32_t OnLoginGameServerSuccess = 2008;
    static constexpr std::int32_t OnLoginRefreshServerList = 2009;
    static constexpr std::int32_t OnMoSDKLogout = 2010;
    static constexpr std::int32_t OnGameMailUpdate = 2101;
    // The next higher value in use is 2168, which is declared much further down, so 2103 to 2167
    // are free.
    static constexpr std::int32_t OnPushAnnouncement = 2102;
    // This id and the three PlayerInfo_ ids after it are four independent keys. The bus does not
    // announce 2201 when 2202 is announced, or the reverse; an announcer that wants both makes two
    // calls.
    static constexpr std::int32_t UserPlayerInfoUpdate = 2201;
    static constexpr std::int32_t PlayerInfo_NameChange = 2202;
    static constexpr std::int32_t PlayerInfo_SexChange = 2203;
    static constexpr std::int32_t PlayerInfo_SignChange = 2204;
    static constexpr std::int32_t UserPlayerUpgrade = 2205;
    static constexpr std::int32_t UserPlayerExtraStatusChange = 2206;
    // Leaves 2207 to 2253 unnamed. Together with 2255 it forms a pair, and the numbering then
    // moves on to 2301.
    static constexpr std::int32_t RefreshNewRedUpdatePush = 2254;
    static constexpr std::int32_t HeroRedPointChange = 2255;
    static constexpr std::int32_t HeroUpdate = 2301;
    static constexpr std::int32_t HeroList = 2302;
    static constexpr std::int32_t HeroAdd = 2303;
    static constexpr std::int32_t HeroUpLv = 2304;
    static constexpr std::int32_t HeroUpStar = 2305;
    static constexpr std::int32_t HeroUpAwake = 2306;
    static constexpr std::int32_t HeroSelectRoll = 2310;
    // Numbered among ids whose names begin with Hero, while EquipUpdate is 2502 and
    // EquipDupEventUpdate is 3201. A range test on the number therefore cannot pick out the Equip
    // names.
    static constexpr std::int32_t EquipUpLv = 2311;
    static constexpr std::int32_t HeroLifeUpdate = 2320;
    static constexpr std::int32_t HeroLifeRead = 2321;
    // Its name is also the beginning of BattleResultReGet (2406) and BattleResultSendResponse
    // (2409), so a text search for it in logs finds all three. Compare the whole name or the id.
    static constexpr std::int32_t BattleResult = 2401;
    static constexpr std::int32_t ResurgenceAsk = 2402;
    static constexpr std::int32_t ResurgenceResult = 2403;
    static constexpr std::int32_t FightRoomLoadPercent = 2404;
    static constexpr std::int32_t BattleStart = 2405;
    static constexpr std::int32_t BattleResultReGet = 2406;
    static constexpr std::int32_t BattleFrameDataReconnect = 2407;
    static constexpr std::int32_t BattleManagerStart = 2408;
    static constexpr std::int32_t BattleResultSendResponse = 2409;
    static constexpr std::int32_t OnBattleEndUIOpen = 2410;
    static constexpr std::int32_t OnLoadBattleHero = 2411;
    static constexpr std::int32_t OnBattleLoadEnd = 2412;
    static constexpr std::int32_t OnTurnBasedStageReadyToStart = 2413;
    // Ends a run without gaps from 2401; 2415 is the next free number here.
    static constexpr std::int32_t OnTurnBasedStageReadyToEnd = 2414;
    static constexpr std::int32_t ItemUpdate = 2501;
    static constexpr std::int32_t EquipUpdate = 2502;
    static constexpr std::int32_t EquipGameUpdate = 2503;
    // The 4000 block is declared before 2601, so declaration order is not numeric order. As kAll
    // keeps declaration order, finding a row by id needs a linear scan; a binary search would
    // assume an order the table does not have.
    static constexpr std::int32_t OnBulletCreateEnd = 4001;
    // This block has gaps: 13 of the 28 numbers from 4001 to 4028 have a name. A loop that counts
    // through the range would meet ids such as 4002 and 4004 that stand for nothing here, so walk
    // kAll instead.
    static constexpr std::int32_t OnPlayerEnterInteractRange = 4003;
    static constexpr std::int32_t OnPlayerExitInteractRange = 4005;
    static constexpr std::int32_t OnInteractTriggerFinish = 4008;
    static constexpr std::int32_t OnPlayerTryActiveInteract = 4009;
    static constexpr std::int32_t OnInteractTriggerAllOver = 4010;
    static constexpr std::int32_t OnPlayerInterruptActive = 4011;
    static constexpr std::int32_t StartFindPathToInteract = 4016;
    static constexpr std::int32_t OnPlayerManuallyMove = 4017;
    static constexpr std::int32_t PlayerChangeTarget = 4019;
    // Differs from OnPlayerTryActiveInteract (4009) by one word but has its own listener list. The
    // same callback may be registered under both, since the bus looks for duplicates within one
    // id.
    static constexpr std::int32_t OnPlayerDoActiveInteract = 4021;
    static constexpr std::int32_t ChangeInteractButtonVisible = 4023;
    static constexpr std::int32_t ChooseNewCustomer = 4028;
    static constexpr std::int32_t OnUpdateSingleStageData = 2601;
    static constexpr std::int32_t OnIsAutoPlayPlotChange = 2602;
    static constexpr std::int32_t OnAllChapterInfoRefresh = 2603;
    // Announcing 2603 does not reach listeners of 2604. A listener interested in both needs two
    // registrations.
    static constexpr std::int32_t OnSingleChapterInfoRefresh = 2604;
    static constexpr std::int32_t OnGetChapterStarRewardEnd = 2605;
    // Easily confused with OnUpdateSingleStageData, which is 2601; a listener on one is not called
    // for the other.
    static constexpr std::int32_t OnUpdateStageData = 2606;
    static constexpr std::int32_t OnClickActorCard = 2607;
    static constexpr std::int32_t OnShowBossDetailInfo = 2608;
    static constexpr std::int32_t OnCloseBossSkillPanel = 2609;
    static constexpr std::int32_t OnTimelineActorShow = 2610;
    static constexpr std::int32_t OnTimelineActorHide = 2611;
    static constexpr std::int32_t OnTimelineSpeedChange = 2612;
    static constexpr std::int32_t OnDramaAwardShow = 2613;
    static constexpr std::int32_t OnTimelineJumpDialog = 2614;
    static constexpr std::int32_t OnPlayerSubmitRealTimeComment = 2615;
    static constexpr std::int32_t OnChangeSceneStart = 2616;
    static constexpr std::int32_t OnChangeSceneStartFadeOut = 2617;
    // The value lies between OnPushAnnouncement (2102) and UserPlayerInfoUpdate (2201) and equals
    // no other constant. A range test from 2616 to 2619 does not include it, so compare with the
    // constant itself.
    static constexpr std::int32_t OnChangeSceneMaskCoverd = 2168;
    static constexpr std::int32_t OnChangeSceneFinished = 2619;
    static constexpr std::int32_t OnPlayerChapterCommitReply = 2620;
    static constexpr std::int32_t OnTimelineCameraMoveStart = 2621;
    static constexpr std::int32_t OnTimelineCameraMoveEnd = 2622;
    static constexpr std::int32_t OnTimelineChangeScene = 2623;
    static constexpr std::int32_t OnTimelineDragClose = 2624;
    static constexpr std::int32_t OnTimelineDragStart = 2625;
    // Written with a capital L, unlike the other Timeline names, and the kAll text agrees. A
    // case-sensitive search for Timeline passes over it.
    static constexpr std::int32_t OnTimeLineSceneHide = 2626;
    static constexpr std::int32_t OnTimelinePause = 2627;
    static constexpr std::int32_t OnTimelineContinue = 2628;
    // From here to the end each id stands alone in its hundred: 3001, 3101, 3201 and 3301.
    static constexpr std::int32_t OnRecruitEnd = 3001;
    static constexpr std::int32_t OnBuyShopSuccess = 3101;
    static constexpr std::int32_t EquipDupEventUpdate = 3201;
    // A new id needs three edits: the constant, its row in kAll and the array size, now 109. A row
    // too many for the size does not compile, but a constant without a row does, and is then
    // absent from the table.
    static constexpr std::int32_t OnModifyTeamCard = 3301;

    /// Every id with its name, in the order they are defined (for logs and scripts).
    static constexpr std::array<std::pair<std::string_view, std::int32_t>, 109> kAll{{
        {"showUDPDelay", showUDPDelay},
        {"TestEvent", TestEvent},
        {"uiShow", uiShow},
        {"uiHide", uiHide},
        {"uiClose", uiClose},
        {"UIReShowFromBattle", UIReShowFromBattle},
        {"OnActorMaterialChange", OnActorMaterialChange},
        {"OnActorShadowActiveChange", OnActorShadowActiveChange},
        {"StateChange", StateChange},
        {"StateChangeStart", StateChangeStart},
        {"StateChangeEnd", StateChangeEnd},
        {"OnHotUpdateStateChange", OnHotUpdateStateChange},
        {"OnHotUpdateProgressChange", OnHotUpdateProgressChange},
        {"OnHotUpdateDownloading", OnHotUpdateDownloading},
        {"OnHotUpdateShowErrorTips", OnHotUpdateShowErrorTips},
        {"OnHotUpdateAskResUpdate", OnHotUpdateAskResUpdate},
        {"ServerListResult", ServerListResult},
        {"ServerAreaResult", ServerAreaResult},
        {"OnTwistSettingChange", OnTwistSettingChange},
        {"OnUIEnterIdChange", OnUIEnterIdChange},
        {"OnConnectLoginServerSuccess", OnConnectLoginServerSuccess},
        {"OnLoginGateSuccess", OnLoginGateSuccess},
        {"OnLoginGateFailed", OnLoginGateFailed},
        {"OnPlayEnterGameEffect", OnPlayEnterGameEffect},
        {"OnLoginGameServerSuccess", OnLoginGameServerSuccess},
        {"OnLoginRefreshServerList", OnLoginRefreshServerList},
        {"OnMoSDKLogout", OnMoSDKLogout},
        {"OnGameMailUpdate", OnGameMailUpdate},
        {"OnPushAnnouncement", OnPushAnnouncement},
        {"UserPlayerInfoUpdate", UserPlayerInfoUpdate},
        {"PlayerInfo_NameChange", PlayerInfo_NameChange},
        {"PlayerInfo_SexChange", PlayerInfo_SexChange},
        {"PlayerInfo_SignChange", PlayerInfo_SignChange},
        {"UserPlayerUpgrade", UserPlayerUpgrade},
        {"UserPlayerExtraStatusChange", UserPlayerExtraStatusChange},
        {"RefreshNewRedUpdatePush", RefreshNewRedUpdatePush},
        {"HeroRedPointChange", HeroRedPointChange},
        {"HeroUpdate", HeroUpdate},
        {"HeroList", HeroList},
        {"HeroAdd", HeroAdd},
        {"HeroUpLv", HeroUpLv},
        {"HeroUpStar", HeroUpStar},
        {"HeroUpAwake", HeroUpAwake},
        {"HeroSelectRoll", HeroSelectRoll},
        {"EquipUpLv", EquipUpLv},
        {"HeroLifeUpdate", HeroLifeUpdate},
        {"HeroLifeRead", HeroLifeRead},
        {"BattleResult", BattleResult},
        {"ResurgenceAsk", ResurgenceAsk},
        {"ResurgenceResult", ResurgenceResult},
        {"FightRoomLoadPercent", FightRoomLoadPercent},
        {"BattleStart", BattleStart},
        {"BattleResultReGet", BattleResultReGet},
        {"BattleFrameDataReconnect", BattleFrameDataReconnect},
        {"BattleManagerStart", BattleManagerStart},
        {"BattleResultSendResponse", BattleResultSendResponse},
        {"OnBattleEndUIOpen", OnBattleEndUIOpen},
        {"OnLoadBattleHero", OnLoadBattleHero},
        {"OnBattleLoadEnd", OnBattleLoadEnd},
        {"OnTurnBasedStageReadyToStart", OnTurnBasedStageReadyToStart},
        {"OnTurnBasedStageReadyToEnd", OnTurnBasedStageReadyToEnd},
        {"ItemUpdate", ItemUpdate},
        {"EquipUpdate", EquipUpdate},
        {"EquipGameUpdate", EquipGameUpdate},
        {"OnBulletCreateEnd", OnBulletCreateEnd},
        {"OnPlayerEnterInteractRange", OnPlayerEnterInteractRange},
        {"OnPlayerExitInteractRange", OnPlayerExitInteractRange},
        {"OnInteractTriggerFinish", OnInteractTriggerFinish},
        {"OnPlayerTryActiveInteract", OnPlayerTryActiveInteract},
        {"OnInteractTriggerAllOver", OnInteractTriggerAllOver},
        {"OnPlayerInterruptActive", OnPlayerInterruptActive},
        {"StartFindPathToInteract", StartFindPathToInteract},
        {"OnPlayerManuallyMove", OnPlayerManuallyMove},
        {"PlayerChangeTarget", PlayerChangeTarget},
        {"OnPlayerDoActiveInteract", OnPlayerDoActiveInteract},
        {"ChangeInteractButtonVisible", ChangeInteractButtonVisible},
        {"ChooseNewCustomer", ChooseNewCustomer},
        {"OnUpdateSingleStageData", OnUpdateSingleStageData},
        {"OnIsAutoPlayPlotChange", OnIsAutoPlayPlotChange},
        {"OnAllChapterInfoRefresh", OnAllChapterInfoRefresh},
        {"OnSingleChapterInfoRefresh", OnSingleChapterInfoRefresh},
        {"OnGetChapterStarRewardEnd", OnGetChapterStarRewardEnd},
        {"OnUpdateStageData", OnUpdateStageData},
        {"OnClickActorCard", OnClickActorCard},
        {"OnShowBossDetailInfo", OnShowBossDetailInfo},
        {"OnCloseBossSkillPanel", OnCloseBossSkillPanel},
        {"OnTimelineActorShow", OnTimelineActorShow},
        {"OnTimelineActorHide", OnTimelineActorHide},
        {"OnTimelineSpeedChange", OnTimelineSpeedChange},
        {"OnDramaAwardShow", OnDramaAwardShow},
        {"OnTimelineJumpDialog", OnTimelineJumpDialog},
        {"OnPlayerSubmitRealTimeComment", OnPlayerSubmitRealTimeComment},
        {"OnChangeSceneStart", OnChangeSceneStart},
        {"OnChangeSceneStartFadeOut", OnChangeSceneStartFadeOut},
        {"OnChangeSceneMaskCoverd", OnChangeSceneMaskCoverd},
        {"OnChangeSceneFinished", OnChangeSceneFinished},
        {"OnPlayerChapterCommitReply", OnPlayerChapterCommitReply},
        {"OnTimelineCameraMoveStart", OnTimelineCameraMoveStart},
        {"OnTimelineCameraMoveEnd", OnTimelineCameraMoveEnd},
        {"OnTimelineChangeScene", OnTimelineChangeScene},
        {"OnTimelineDragClose", OnTimelineDragClose},
        {"OnTimelineDragStart", OnTimelineDragStart},
        {"OnTimeLineSceneHide", OnTimeLineSceneHide},
        {"OnTimelinePause", OnTimelinePause},
        {"OnTimelineContinue", OnTimelineContinue},
        {"OnRecruitEnd", OnRecruitEnd},
        {"OnBuyShopSuccess", OnBuyShopSuccess},
        {"EquipDupEventUpdate", EquipDupEventUpdate},
        {"OnModifyTeamCard", OnModifyTeamCard},
    }};
};
