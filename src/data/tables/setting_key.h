/*
 * Names the row ids of the Text, Message and Setting tables and declares the two methods that read
 * Setting rows. The structs have only static members, so callers use them through the struct name
 * and need no object. An id is a plain int, and the same number can stand in more than one struct,
 * so it has meaning only together with its own table. A SettingKey id goes to one of the read
 * methods, while Text and Message ids have no lookup here. Each number must match the table data;
 * changing it on one side alone makes the lookup find another row or none.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/// Ids of the rows of the Text table.
struct TextKey {
    // 100001 is also SettingKey::PlayerMaxLevel. As GetSettingValue takes any int,
    // GetSettingValue(TextKey::server_status_full) would compile and look up the setting for the
    // player's maximum level.
    static constexpr int server_status_full = 100001;
    static constexpr int server_status_busy = 100002;
    static constexpr int server_status_idle = 100003;
    static constexpr int server_status_free = 100004;
    static constexpr int server_status_maintenance = 100005;
    static constexpr int login_server_is_none = 100006;
    // MessageKey has ConnectFailCheckNetwork with the number 301015, and only the case of the
    // first letter differs. The same holds for connectTimeoutNetwork, 100008 against 301016, and
    // networkError, 100010 against 301019. Keep the struct name in view when copying one of these.
    static constexpr int connectFailCheckNetwork = 100007;
    static constexpr int connectTimeoutNetwork = 100008;
    static constexpr int networkInterrupt = 100009;
    static constexpr int networkError = 100010;
    static constexpr int confirmQuitBattle = 100011;
    static constexpr int restart = 100012;
    static constexpr int returned = 100013;
    static constexpr int recommend = 100014;
    static constexpr int server = 100015;
    static constexpr int lastLogin = 100016;
    static constexpr int UI_Yes = 100017;
    static constexpr int UI_Tip = 100018;
    static constexpr int UI_enSure = 100019;
    static constexpr int UI_cancel = 100020;
    static constexpr int AutoBattleLockTip = 100021;
    static constexpr int UI_Request_Timeout = 100022;
    static constexpr int UI_Goto = 100023;
    static constexpr int UI_DefaultContactInfo = 100024;
    // QuitGame, 100029, is a row of its own, so a new wording for one does not reach the other.
    static constexpr int UI_ExitGame = 100025;
    static constexpr int UI_Agree = 100026;
    static constexpr int UI_Reject = 100027;
    static constexpr int Retry = 100028;
    static constexpr int QuitGame = 100029;
    static constexpr int BindingSuccess = 100030;
    static constexpr int GameInitFailure = 100031;
    // Text_Lv, 100047, is a separate row; choose by the text in the table, since the names hardly
    // tell them apart.
    static constexpr int LevelStr = 100032;
    static constexpr int ByteStr = 100033;
    // BPSStr below has this number too. A new text for row 100034 therefore shows in both uses,
    // and a switch cannot have a case for each name, because equal case labels do not compile.
    static constexpr int KibibyteStr = 100034;
    static constexpr int MebibyteStr = 100035;
    static constexpr int GigabyteStr = 100036;
    // The Text table gives the speed unit the id of the kibibyte unit.
    static constexpr int BPSStr = 100034;
    // The list goes from 100036 to 100038 here, as BPSStr stands between them with 100034. An id
    // can thus not be worked out from the position of its line.
    static constexpr int Loginging = 100038;
    static constexpr int Battle_ResultDataError = 100039;
    static constexpr int Battle_ReconnectTip = 100040;
    static constexpr int WatchFight_battle_not_start = 100041;
    static constexpr int WatchFight_battle_over = 100042;
    static constexpr int WatchFight_wait_players = 100043;
    static constexpr int WatchFight_entering = 100044;
    static constexpr int Text_Network_Time_Out = 100045;
    static constexpr int Text_Network_Waiting = 100046;
    static constexpr int Text_Lv = 100047;
    static constexpr int UI_Time_Now = 100048;
    static constexpr int UI_Time_Minute = 100049;
    static constexpr int UI_Time_Hour = 100050;
    static constexpr int UI_Time_Day = 100051;
    static constexpr int UI_Time_YMD = 100052;
    static constexpr int UI_Time_DH = 100053;
    static constexpr int UI_Time_HM = 100054;
    // 100055 and 100056 have no names here. That does not prove that the Text table lacks such
    // rows, so look there before using either number for a new text.
    static constexpr int Text_Login = 100057;
    static constexpr int Text_Account = 100058;
    static constexpr int Text_Password = 100059;
    static constexpr int Text_CurChannel = 100060;
    // ResUpdate_GameVersion, 101013, is another row; the two texts are changed separately.
    static constexpr int Text_GameVersion = 100061;
    static constexpr int Text_ResourceVersion = 100062;
    // One letter separates this id from UI_Time_Minute, 100049. UI_Time_Hours and UI_Time_Hour are
    // 100064 and 100050, UI_Time_Days and UI_Time_Day are 100065 and 100051. Either spelling
    // compiles, so a slip shows only as the wrong text on screen.
    static constexpr int UI_Time_Minutes = 100063;
    static constexpr int UI_Time_Hours = 100064;
    static constexpr int UI_Time_Days = 100065;
    static constexpr int UI_Time_Seconds = 100066;
    // MessageKey::DiamondNotEnough, 101006, belongs to the Message table and cannot take the place
    // of this id.
    static constexpr int UI_Store_DiamondNoEnough = 100067;
    static constexpr int UI_Store_NoEnoughTitle = 100068;
    static constexpr int UI_Store_energyNoEnough = 100069;
    static constexpr int UI_Store_NoEnough = 100070;
    // The numbers from here to 101017 overlap with MessageKey. For example, 101004 is
    // ResUpdate_UnZipError_Again in the Text table but CurrencyNotEnough in the Message table, and
    // 101005 and 101006 are taken twice in the same way.
    static constexpr int ResUpdate_NewRes_Tip = 101001;
    static constexpr int ResUpdate_SaveError = 101002;
    static constexpr int ResUpdate_UnZipError_Tip = 101003;
    static constexpr int ResUpdate_UnZipError_Again = 101004;
    static constexpr int ResUpdate_LoadError = 101005;
    static constexpr int ResUpdate_UnZiping = 101006;
    static constexpr int ResUpdate_InstallingRes = 101007;
    static constexpr int ResUpdate_ConnectSever = 101008;
    static constexpr int ResUpdate_CheckRes = 101009;
    static constexpr int ResUpdate_Loading = 101010;
    static constexpr int ResUpdate_EnteringGame = 101011;
    static constexpr int ResUpdate_Speed = 101012;
    static constexpr int ResUpdate_GameVersion = 101013;
    static constexpr int ResUpdate_NewestVersion = 101014;
    static constexpr int ResUpdate_UnZipStreamAssetFile = 101015;
    static constexpr int ResUpdate_NetworkError = 101016;
    static constexpr int ResUpdate_HasNewAppVersion = 101017;
    static constexpr int Guide_Tip1_1 = 102001;
    // AutoBattleLockTip, 100021, is a different text despite the similar name.
    static constexpr int Battle_AutoTip = 103001;
};

/// Ids of the rows of the Message table.
struct MessageKey {
    static constexpr int CurrencyNotEnough = 101004;
    static constexpr int MoneyNotEnough = 101005;
    static constexpr int DiamondNotEnough = 101006;
    // HeroHasLevelUpMax below is 107010, a different message. The names differ by one word, so
    // check the number as well.
    static constexpr int HeroLevelUpMax = 107001;
    static constexpr int HeroStarUpMax = 107002;
    static constexpr int HeroAwakeUpMax = 107003;
    static constexpr int HeroStarNotEnough2LevelUp = 107004;
    static constexpr int HeroLevelNotEnough2LevelUp = 107005;
    static constexpr int HeroHasLevelUpMax = 107010;
    static constexpr int EquipHasLevelUpMax = 113007;
    static constexpr int ItemNotEnough = 114003;
    static constexpr int NotSelectHeroCard = 301001;
    static constexpr int MaxSelectUpStarHero = 301002;
    static constexpr int MaxSelectUpLevelHero = 301003;
    static constexpr int HeroHasLockTip = 301004;
    static constexpr int EquipHasLockTip = 301005;
    static constexpr int BattleChangePosition = 301006;
    static constexpr int StorySkipBattle = 301007;
    static constexpr int HeroCompose = 301008;
    static constexpr int EquipDupReset = 301009;
    static constexpr int Disconnect = 301010;
    static constexpr int LevelLocked = 301011;
    static constexpr int ServerNotImplEvent = 301012;
    static constexpr int BattleTeamEmpty = 301013;
    static constexpr int IsNeedResetDifficulty = 301014;
    static constexpr int ConnectFailCheckNetwork = 301015;
    static constexpr int ConnectTimeoutNetwork = 301016;
    static constexpr int EquipDupTip = 301017;
    // 301018, 301020 and 301022 have no names in this struct. Each value is written out instead of
    // being counted up as in an enum, so adding or removing a line does not shift the ids after
    // it.
    static constexpr int NetworkError = 301019;
    static constexpr int ReconnectionBattleTip = 301021;
    static constexpr int Quality_HigtFrameRate = 301023;
    static constexpr int Quality_HigtResolution = 301024;
    static constexpr int NeedUpdateResource = 301025;
};

/// Ids of the rows of the Setting table, and typed reads of their values.
struct SettingKey {
    // The constant is the id of a row, not the setting itself: 100000 is what to look up, and the
    // hero id is whatever GetSettingValue returns for it.
    static constexpr int DEFAULT_HERO_ID = 100000;
    // Without this row GetSettingValue returns 0, so a limit like this one reads as zero and not
    // as unlimited.
    static constexpr int PlayerMaxLevel = 100001;
    static constexpr int PlayerTeamNum = 100002;
    static constexpr int DefaultDailyStartTime = 100003;
    // GetSettingValue passes the stored number on without converting it, so the unit of a time
    // setting is the one used in the table.
    static constexpr int VitalityRecoveryTime = 100004;
    static constexpr int DEF_PARAM = 200001;
    static constexpr int COUNTER_DAMAGE = 200002;
    static constexpr int UNCOUNTER_DAMAGE = 200003;
    static constexpr int BattleMaxSp = 200004;
    static constexpr int BattleStartSp = 200005;
    static constexpr int SAME_HERO_TYPE_EXP = 300001;
    static constexpr int EquipNewAddPowerLevel = 301000;
    static constexpr int REFLESH_RECFRIEND_CD = 500001;
    static constexpr int FRIEND_INPUT_MAX_WORDS = 500002;
    static constexpr int FRIEND_REQUEST_MAX_WORDS = 500003;
    static constexpr int FRIEND_REQUEST_MAX_TIME = 500004;
    // The numbering skips 500005, which has no name here.
    static constexpr int BattleCardSlotCount = 500006;
    static constexpr int StartStageID = 500007;
    // The caller decides between GetSettingValue and GetSettingValueList. Both take the same int,
    // so nothing in the type of a constant shows which of the two fits; the one that is used has
    // to match the column filled in the table row.
    static constexpr int StartItemList = 500008;
    static constexpr int HeroSPRecoverMilSec = 500009;
    static constexpr int MaxCardCountInCardGroup = 500010;
    static constexpr int BattleEndWaitTime = 500011;
    static constexpr int PowerRecoverPerTurn = 500012;
    static constexpr int MaxHeroStarCount = 500013;
    static constexpr int NewUserHeroList = 500014;
    static constexpr int RealTimeCommentSpeed = 500015;

    /// The setting's `Value`; 0 after logging when there is no row.
    static std::int32_t GetSettingValue(int key);

    /// The setting row's own `IntValueList` (it keeps the row alive); null after logging when there is no row.
    static std::shared_ptr<const std::vector<std::int32_t>> GetSettingValueList(int key);
};
