#pragma once

#include <cstdint>

/// Screen types. Each value is the asset id of the screen's template, so any other id that names a template is a
/// screen type too (the hot-fix module opens its screens by number).
enum class eUIType : std::int32_t {
    None = 0,
    UI_ClickEffect = 206,
    UIDebugConfig = 10000,
    UIMessageBoxMutiShot = 10001,
    UI_GameConsole = 10002,
    MessageBox = 10003,
    NetworkWaiting = 10004,
    TransitionsFade = 10005,
    HpValue = 10008,
    Curtain = 10009,
    Mission = 10012,
    UICommonDescribe = 10016,
    ScrollNotice = 10020,
    ResourceUpdate = 20001,
    Login = 20002,
    SelectServer = 20003,
    Mail2Player = 20005,
    Announcement = 20006,
    Main = 20014,
    Loading_Battle = 20399,
    Loading = 20400,
    Battle = 20401,
    SimpleBlackMask = 20406,
    UIBattleSkillShowPanel = 20407,
    UIBattleCardStage = 20408,
    UIBattleCard = 20409,
    UISelectTarget = 20410,
    Dialog = 20500,
    FullScreenDialog = 20502,
    Dialog_OptionItem_01 = 20530,
    PlayerInfoPanel = 20700,
    PlayerChangeNamePanel = 20701,
    InteractButton = 22132,
    UI_ActorValueBar = 22134,
    UI_Guide = 22135,
    UI_NewCustomer = 22136,
    UI_PrepareBattle = 22141,
    UI_GetNewHero = 22143,
    UI_BlackMask = 22147,
    UI_BattleVoiceOver = 22148,
    UI_BattleQuit = 22149,
    UI_NewEnemyBloodBar = 22150,
    UI_SimpleStageContext = 22154,
    UI_MultiLayerBloodBar = 22173,
    UI_RealTimeComment = 22176,
    UI_TimelineDrag = 22179,
    UI_GameStartAnimConfirm = 22182,
};

/// Screen layers, used as sorting priorities and mutex layers: a lower layer draws below. Code may set a screen's
/// priority to any other integer.
enum class e_type_UILayer : std::int32_t {
    Layer_Low = -100,
    Layer_Normal = 0,
    Layer_High = 200,
    Layer_High_A = 210,
    Layer_High_B = 220,
    Layer_Higher = 300,
    Layer_TopLow = 500,
    Layer_Top = 1000,
};

/// Mutex group bits; `AllGroup` is a member of all three groups.
enum class e_type_UIMutexGroup : std::int32_t {
    None = 0,
    Group1 = 1,
    Group2 = 2,
    Group3 = 4,
    AllGroup = -1,
};

/// Kept for screens that track a request of their own; the framework does not read it.
enum class eUIRequestStatus : std::int32_t { None = 0, Requesting = 1, RequestDone = 2 };

/// A full window hides every screen below it while it is shown.
enum class WindowTypeEnum : std::int32_t { Window = 0, FullWindow = 1 };

/// How a template's handler is made; a handler class by name is the only kind.
enum class eHandleType : std::int32_t { HandlerClass = 0 };

/// The value type of a template's configuration entry.
enum class ConfigDataTypeEnum : std::int32_t {
    Int = 0,
    Float = 1,
    Bool = 2,
    Color = 3,
    AnimationCurve = 4,
    Vector3 = 5,
    Vector2 = 6,
    // Templates store a 2D vector under this type, not a rectangle.
    Rect = 7,
    String = 8,
    Long = 9,
};
