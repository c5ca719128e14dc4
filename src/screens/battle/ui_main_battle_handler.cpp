/*
 * Drives the main battle screen: it binds the widgets, passes battle events on to the skill panel,
 * the card stage and the skill show screen, and turns pointer and joystick input into direction
 * keys or detail panels. BindParts has to run before OnInit, which uses some of its widgets and
 * creates or looks up the rest. InitHandler and SetUser then supply the key handler and the player
 * whose SP is shown. Each frame OnUpdate looks for a tap on an actor in turn-based stages and for
 * a movement drag in the others. Widgets may be absent, so the methods test them before use.
 */
#include "screens/battle/ui_main_battle_handler.h"

#include "actor/actor_controller.h"
#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "actor/event/attack_events.h"
#include "assets/asset_manager.h"
#include "battle/combat/battle_skill.h"
#include "battle/combat/turn_battle_skill_manager.h"
#include "battle/key_input_handler.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "battle/stage_turn_based.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/global/global.h"
#include "core/language/language_manager.h"
#include "core/utility/scene_utility.h"
#include "data/tables/rows/monster_tables.h"
#include "data/tables/rows/skill_table.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/joystick.h"
#include "engine/canvas/text.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_battle_actor_item_handler.h"
#include "screens/battle/ui_battle_boss_skill_panel.h"
#include "screens/battle/ui_battle_buff_panel.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_skill_panel_handler.h"
#include "screens/battle/ui_battle_skill_show_handler.h"
#include "screens/battle/ui_card_stage.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "ui/input/screen_point.h"
#include "ui/message_manager.h"
#include "ui/tween/tween_graphic.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr float kAutoButtonDimmedAlpha = 0.2f;

// Looked up by the numeric value of ShowHideType, so the entries have to keep the order of the
// enum.
constexpr std::array<std::string_view, 16> kShowHideTypeNames = {
    "Joystick", "Attack",         "Skill",      "Roll",      "PlayerHP",  "PlayerDP",  "TargetHP",  "CardPanel",
    "PlayerSP", "PlayerHeadIcon", "QuitButton", "Countdown", "TurnCount", "CardStage", "RoundZone", "All",
};

std::string ShowHideTypeName(ShowHideType type)
{
    // A value outside the table, negative ones included, becomes an index past the end and is
    // written as its number instead.
    const auto index = static_cast<std::size_t>(type);
    return index < kShowHideTypeNames.size() ? std::string(kShowHideTypeNames[index])
                                             : std::to_string(static_cast<std::int32_t>(type));
}

/// Whole seconds, rounded up, without going through floating point.
std::int64_t CeilSeconds(std::int32_t milliseconds)
{
    // Widened to 64 bits first, so that adding 999 cannot overflow near the top of the 32-bit
    // range.
    const std::int64_t ms = milliseconds;
    // 2000 gives 2999 / 1000 = 2 and 2001 gives 3000 / 1000 = 3. Negative values need no offset
    // because integer division already cuts towards zero: -1500 gives -1.
    return ms >= 0 ? (ms + 999) / 1000 : ms / 1000;
}

void SetText(Engine::Handle<Engine::Text> text, std::string content)
{
    if (text) {
        text->SetContent(std::move(content));
    }
}

/// The pointer a tap is read from: the first touch, else the mouse.
bool PrimaryPointer(glm::vec2& position)
{
    const Engine::Input& input = Engine::Input::Main();
    if (!input.Touches().empty()) {
        position = input.Touches().front().position;
        return true;
    }
    // The position is written even when the button is up, and only the return value tells whether
    // it is held. OnDown and CheckDragMovement ignore that value and use the position alone.
    position = input.MousePosition();
    return input.MouseButtonHeld(Engine::MouseButton::Left);
}

// Gives null for a missing list, a list that is too short or an entry of another type, so callers
// need a single null test. The raw pointer does not keep the actor alive and is meant for use
// within the event call.
BaseActor* ActorArgument(const Engine::ValueList* args, std::size_t index)
{
    if (args == nullptr || args->size() <= index) {
        return nullptr;
    }
    const auto actor = (*args)[index].TryGet<std::shared_ptr<BaseActor>>();
    return actor ? actor->get() : nullptr;
}

// A null actor is fine: dynamic_cast of null yields null and the answer is false. Past that test
// the actor is known to exist, so its Data can be read.
bool IsBoss(const BaseActor* actor)
{
    if (dynamic_cast<const BattleMonster*>(actor) == nullptr) {
        return false;
    }
    const auto* data = dynamic_cast<const BattleMonsterData*>(actor->Data.get());
    return data != nullptr && data->TableData != nullptr && data->TableData->Type() == 1;
}

} // namespace

// The first value names the command and the rest are its arguments by position. A first value that
// is not a string, or a command not listed here, is ignored without a log entry.
void UIMainBattleHandler::SetUIData(const Engine::ValueList& data)
{
    if (data.empty()) {
        Debug::LogError("错误的参数，请检查！");
        return;
    }
    const auto command = data[0].TryGet<std::string>();
    if (!command) {
        return;
    }
    if (*command == "ShowSkillInfo") {
        // For ShowSkillInfo, value 1 is the node to line up with and value 2 the skill row. Either
        // may be missing or of another type; it then becomes an empty handle or a null row, which
        // ShowSkillInfo accepts.
        const Engine::Handle<Engine::Node> anchor =
            data.size() > 1 ? data[1].TryGet<Engine::Handle<Engine::Node>>().value_or(Engine::Handle<Engine::Node>())
                            : Engine::Handle<Engine::Node>();
        const std::shared_ptr<CSVSkill> row =
            data.size() > 2 ? data[2].TryGet<std::shared_ptr<CSVSkill>>().value_or(nullptr) : nullptr;
        ShowSkillInfo(anchor, row);
    } else if (*command == "HideSkillInfo") {
        VeltExtension::TrySetActive(SkillInfoPanel, false);
    }
}

void UIMainBattleHandler::OnAutoInit()
{
    UIHandler::OnAutoInit();
    BindParts();
}

// Collects the widgets that OnInit and the event methods rely on. OnInit already hides
// SkillInfoPanel and mDetailInfoPanel and sets up AutoButton, so these have to be bound by then.
void UIMainBattleHandler::BindParts()
{
    SkillInfoPanel = GetBindObject("SkillInfoPanel");
    ShowSkillIcon = GetComByTag<Engine::Image>("ShowSkillIcon", false);
    ShowSkillName = GetComByTag<Engine::Text>("ShowSkillName", false);
    AimSkillIcon = GetComByTag<Engine::Image>("AimSkillIcon", false);
    AimSkillName = GetComByTag<Engine::Text>("AimSkillName", false);
    SpUI3DModel = GetBindObject("SpUI3DModel");
    TopMask = GetBindObject("TopMask");
    StageTurnBasedUIPanel = GetBindObject("StageTurnBasedUIPanel");
    BattleDetailInfoAnchor = GetBindObject("BattleDetailInfoAnchor");
    SpeedActivate = GetBindObject("SpeedActivate");
    SpeedText = GetComByTag<Engine::Text>("SpeedText", false);
    AutoButton = GetBindObject("AutoButton");
    AutoActivate = GetBindObject("AutoActivate");
    PlayerMovePanel = GetBindObject("PlayerMovePanel");
    // The tag is looked up exactly as spelled here, so it can only be changed together with the
    // layout. Without the object the handler stays unset, and the detail methods then skip that
    // panel.
    if (IsBindObjectExist("BattleDetialInfoPanel")) {
        mDetailInfoPanel = GetUIHandlerByTag("BattleDetialInfoPanel");
    }
    if (IsBindObjectExist("BattleBossSkillPanel")) {
        mBossSkillPanel = GetUIHandlerByTag("BattleBossSkillPanel");
    }
}

void UIMainBattleHandler::OnInit()
{
    mRoot = GetUIObject();
    heroButton = GetBindObject("heroButton");
    TurnCountTextSymbol = GetBindObject("TurnCountTextSymbol");
    RoundZone = GetBindObject("RoundZone");
    VeltExtension::TrySetActive(SkillInfoPanel, false);
    SkillInfoText = GetComByTag<Engine::Text>("SkillInfoText", false);

    const std::shared_ptr<StageManager> stage = Global::GlobalStageManager();
    mStageManager = stage;
    // Being allowed and being switched on are separate states: the first sets how strongly the
    // button shows, the second whether its active mark is visible. A dimmed button still answers
    // clicks, with a message from OnClickBtn.
    const bool allowAuto = stage && stage->IsAllowAutoActiveSkill();
    if (AutoButton) {
        if (const auto group = AutoButton->GetComponent<Engine::CanvasGroup>()) {
            group->SetAlpha(allowAuto ? 1.0f : kAutoButtonDimmedAlpha);
        }
    }
    VeltExtension::TrySetActive(AutoActivate, stage && stage->IsOpenAutoActiveSkill());

    CurrentSP = GetComByTag<Engine::Text>("CurrentSP", false);
    MaxSpText = GetComByTag<Engine::Text>("MaxSpText", false);
    PowerPanel = GetBindObject("PowerPanel");
    mJoystick = GetComByTag<Engine::Joystick>("Joystick", false);
    mTouchPad = GetComByTag<Engine::TouchPad>("TouchPad", false);
    if (IsBindObjectExist("SkillPanel")) {
        mSkillPanel = GetUIHandlerByTag<UIBattleSkillPanelHandler>("SkillPanel");
    }
    if (mSkillPanel) {
        mSkillPanel->Show();
    }

    // The callback may run after this screen has gone. A weak pointer keeps it from prolonging the
    // screen's life, and a failed lock then simply drops the result.
    const std::weak_ptr<UIMainBattleHandler> weakSelf =
        std::static_pointer_cast<UIMainBattleHandler>(shared_from_this());
    UIManager::Instance().CreateUI(eUIType::UIBattleSkillShowPanel, [weakSelf](const UIHandler::Ptr& screen) {
        if (const auto self = weakSelf.lock()) {
            // Until this assignment has happened, SkillShowEvent returns without doing anything.
            if (auto show = std::dynamic_pointer_cast<UIBattleSkillShowHandler>(screen)) {
                self->mSkillShowHandler = std::move(show);
            }
        }
    });

    CountdownText = GetComByTag<Engine::Text>("CountdownText", false);
    if (CountdownText) {
        VeltExtension::TrySetActive(CountdownText->Owner(), false);
    }
    if (mDetailInfoPanel) {
        mDetailInfoPanel->Hide();
    }
    TurnCountText = GetComByTag<Engine::Text>("TurnCountText", false);
    BottomMask = GetBindObject("BottomMask");
    CurrentMonsterBatch = GetComByTag<Engine::Text>("CurrentMonsterBatch", false);
    MaxMonsterBatch = GetComByTag<Engine::Text>("MaxMonsterBatch", false);
    if (mRoot) {
        mCanvasGroupTween = mRoot->GetComponent<TweenUICanvasGroup>();
        mCanvasGroup = mRoot->GetComponent<Engine::CanvasGroup>();
    }
    // Has to follow the lookup of mCanvasGroup, since the setter does nothing without it. The
    // screen stays fully transparent until its alpha is raised.
    SetUICanvasGroupAlpha(0.0f);

    mEmissviePanel = GetComByTag<UIEmissviePanel>("UIEmissivePanel", false);
    // The card stage is created inside this node, so a layout without it has no cards; GetUICard
    // then returns an empty handle and the mask calls are skipped.
    if (IsBindObjectExist("UICardStageContent")) {
        mCardStage = AddUIItem<UICardStage>(UICardStage::kScreenType, GetBindObject("UICardStageContent"));
    }
    if (mCardStage) {
        mCardStage->Show();
    }
    VeltExtension::TrySetActive(StageTurnBasedUIPanel, false);

    if (mTouchPad) {
        // The pad is wired so that its drags are taken, but moving is the drag area's job.
        mTouchPad->onStart.Connect([](glm::vec2) {});
        mTouchPad->onMove.Connect([](glm::vec2) {});
        mTouchPad->onEnd.Connect([] {});
    }
    // The joystick and the drag area both end in the DIRECTION key of keyInputHandler, so the key
    // handler sees one kind of input from either.
    if (mJoystick) {
        mJoystick->onMove.Add(Engine::Delegate<void(glm::vec2)>::Bind(
            std::static_pointer_cast<UIMainBattleHandler>(shared_from_this()), &UIMainBattleHandler::OnJoystickMove));
        mJoystick->onMoveEnd.Add(
            Engine::Delegate<void()>::Bind(std::static_pointer_cast<UIMainBattleHandler>(shared_from_this()),
                                           &UIMainBattleHandler::OnJoystickMoveEnd));
    }

    RefreshSpeedShow();

    const auto self = std::static_pointer_cast<UIMainBattleHandler>(shared_from_this());
    if (PlayerMovePanel) {
        RegisterDown(PlayerMovePanel, PointerEventDelegate::Bind(self, &UIMainBattleHandler::OnDown), true);
        RegisterUp(PlayerMovePanel, PointerEventDelegate::Bind(self, &UIMainBattleHandler::OnUp), true);
    }
    // The first two events open the detail panel, the second together with the boss panel; the
    // third hides the detail panel again.
    AddEventListener(EventDefine::OnClickActorCard,
                     EventManager::EventDelegate::Bind(self, &UIMainBattleHandler::OnClickActorCard));
    AddEventListener(EventDefine::OnShowBossDetailInfo,
                     EventManager::EventDelegate::Bind(self, &UIMainBattleHandler::OnShowBossDetailInfo));
    AddEventListener(EventDefine::OnCloseBossSkillPanel,
                     EventManager::EventDelegate::Bind(self, &UIMainBattleHandler::OnCloseBossSkillPanel));
}

void UIMainBattleHandler::OnUpdate()
{
    // Repeated each frame, so the screen returns to the first place among its siblings even after
    // others have been put before it.
    if (mRoot) {
        mRoot->SetAsFirstSibling();
    }
    CheckTapOnActor();
    const std::shared_ptr<StageManager> stage = GetStageManager();
    // The tap check demands a turn-based stage and the drag check runs only without one, so at
    // most one of them acts in a frame.
    if (!stage || stage->TurnBased() == nullptr) {
        CheckDragMovement();
    }
    // The detail panel is an inner screen, which the framework updates after this hook; updating it here as well
    // would run its frame twice.
}

void UIMainBattleHandler::OnClose()
{
    // The player can outlive this screen, so its SP message has to be unhooked here.
    ReleaseUser();
    const UIHandler::Ptr quit = UIManager::Instance().GetUI(eUIType::UI_BattleQuit);
    if (quit && !quit->IsClose()) {
        quit->Close();
    }
}

// Buttons are told apart by their tag alone; a tag not listed here does nothing.
void UIMainBattleHandler::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == "BattleDetailCloseBG") {
        HideDetailPanels();
    } else if (tag == "SpeedButton") {
        if (const std::shared_ptr<StageManager> stage = GetStageManager()) {
            stage->SetTurnBasedSpeedup(!stage->GetIsTurnBasedSpeedup());
        }
        // Reads the state back from the stage instead of assuming the toggle worked, so with no
        // stage the label shows x1.
        RefreshSpeedShow();
    } else if (tag == "AutoButton") {
        const std::shared_ptr<StageManager> stage = GetStageManager();
        if (stage && stage->IsAllowAutoActiveSkill()) {
            // The new state is worked out once and given to both the stage and the mark, which
            // keeps the two in step.
            const bool open = !stage->IsOpenAutoActiveSkill();
            stage->SetIsOpenAutoActiveSkill(open);
            VeltExtension::TrySetActive(AutoActivate, open);
        } else {
            // Also reached when there is no stage at all.
            MessageManager::Instance().ShowMultiShotMessage(LanguageManager::Instance().GetText(kAutoTipTextId));
        }
    }
}

// Remembers where the press began; CheckDragMovement measures from this fixed point in later
// frames. Presses on nodes bound to another tag are ignored.
void UIMainBattleHandler::OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    const auto entity = GetBindEntityBySceneNode(node);
    if (entity == nullptr || entity->tag != "PlayerMovePanel") {
        return;
    }
    m_isPress = true;
    glm::vec2 position{0.0f};
    PrimaryPointer(position);
    // Kept in screen coordinates. Only x is read later, so vertical movement has no effect on the
    // drag.
    mClickPoint = glm::vec3(position, 0.0f);
}

// Ends the drag and releases the direction key. Without a recorded press it does nothing, so a
// pointer that was pressed elsewhere and lifted here sends no release.
void UIMainBattleHandler::OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* /*data*/)
{
    const auto entity = GetBindEntityBySceneNode(node);
    if (entity == nullptr || entity->tag != "PlayerMovePanel" || !m_isPress) {
        return;
    }
    m_isPress = false;
    if (keyInputHandler != nullptr) {
        keyInputHandler->HandleKeyRelease(static_cast<std::int32_t>(J_KEY_BIND::DIRECTION), nullptr);
    }
}

// The skill panel gets the handler only if it is already bound, so call this after OnInit.
void UIMainBattleHandler::InitHandler(KeyInputHandler* handler)
{
    keyInputHandler = handler;
    if (mSkillPanel) {
        mSkillPanel->Init(handler);
    }
}

void UIMainBattleHandler::SetUser(const std::shared_ptr<BattleUserPlayer>& player)
{
    // The old player has to be unhooked before user is overwritten; otherwise its SP changes would
    // go on calling UpdatePower, and nothing here could reach it to remove the hook.
    ReleaseUser();
    user = player;
    if (user) {
        user->SpChangeMessage.Add(Engine::Delegate<void()>::Bind(
            std::static_pointer_cast<UIMainBattleHandler>(shared_from_this()), &UIMainBattleHandler::UpdatePower));
    }
    // A null player is passed on as well, so both parts hear that there is no user now. The SP
    // texts are not written here but in UpdatePower.
    if (mSkillPanel) {
        mSkillPanel->SetUser(user);
    }
    if (mCardStage) {
        mCardStage->InitData(user);
    }
}

// The delegate is built anew for the removal, so it has to name the same object and method as the
// one added in SetUser. With a user set, shared_from_this needs a living shared owner, which rules
// out a call from the destructor. The user pointer itself is kept.
void UIMainBattleHandler::ReleaseUser()
{
    if (user) {
        user->SpChangeMessage.Remove(Engine::Delegate<void()>::Bind(
            std::static_pointer_cast<UIMainBattleHandler>(shared_from_this()), &UIMainBattleHandler::UpdatePower));
    }
}

// Shows or hides one part of the screen. Parts that are nodes are switched active or inactive,
// while the skill panel and the card stage go through their own Show and Hide.
void UIMainBattleHandler::SetFunctionPanelVisible(ShowHideType type, bool visible)
{
    switch (type) {
    case ShowHideType::Joystick:
        if (mJoystick) {
            VeltExtension::TrySetActive(mJoystick->Owner(), visible);
        }
        break;
    case ShowHideType::Skill:
        if (mSkillPanel) {
            visible ? mSkillPanel->Show() : mSkillPanel->Hide();
        }
        break;
    // Accepted but without effect; the case keeps this type from being logged as unhandled below.
    case ShowHideType::CardPanel:
        break;
    case ShowHideType::PlayerSP:
        VeltExtension::TrySetActive(PowerPanel, visible);
        break;
    case ShowHideType::PlayerHeadIcon:
        VeltExtension::TrySetActive(heroButton, visible);
        break;
    case ShowHideType::Countdown:
        if (CountdownText) {
            VeltExtension::TrySetActive(CountdownText->Owner(), visible);
        }
        break;
    case ShowHideType::TurnCount:
        VeltExtension::TrySetActive(TurnCountTextSymbol, visible);
        break;
    case ShowHideType::CardStage:
        if (mCardStage) {
            visible ? mCardStage->Show() : mCardStage->Hide();
        }
        break;
    case ShowHideType::RoundZone:
        VeltExtension::TrySetActive(RoundZone, visible);
        break;
    default:
        // A type without a case changes nothing on screen and is logged by name, or by number when
        // it lies outside the name table.
        Debug::LogError("枚举没有对应的处理函数，请检查！枚举类型是：" + ShowHideTypeName(type));
        break;
    }
}

// Rounding up keeps the last second visible until it has run out: 1 ms still reads 1, and only 0
// reads 0.
void UIMainBattleHandler::SetCountdownText(std::int32_t milliseconds)
{
    SetText(CountdownText, std::to_string(CeilSeconds(milliseconds)));
    if (mSkillPanel) {
        mSkillPanel->DestroyAttackShowSceneNode();
    }
}

// The largest wave number comes before the current one in the parameters, and both are plain
// integers, so swapped arguments would compile unnoticed.
void UIMainBattleHandler::SetTurnCountText(std::int32_t turn, std::int32_t waveMax, std::int32_t waveIndex)
{
    // Before the first turn, at 0 or below, the text is left blank instead of showing a zero.
    SetText(TurnCountText, turn < 1 ? std::string() : std::to_string(turn));
    SetText(CurrentMonsterBatch, std::to_string(waveIndex));
    SetText(MaxMonsterBatch, std::to_string(waveMax));
}

void UIMainBattleHandler::SetUICanvasGroupAlpha(float alpha)
{
    if (mCanvasGroup) {
        mCanvasGroup->SetAlpha(alpha);
    }
}

void UIMainBattleHandler::SetStageTurnBasedUIPanelActive(bool active)
{
    VeltExtension::TrySetActive(StageTurnBasedUIPanel, active);
}

void UIMainBattleHandler::PlayTweenUICanvasGroup(bool forward)
{
    if (mCanvasGroupTween) {
        mCanvasGroupTween->Play(forward);
    }
}

void UIMainBattleHandler::PlayCardStageShow()
{
    if (mCardStage) {
        mCardStage->PlayShowEffect();
    }
}

void UIMainBattleHandler::OnTurnBattleSkillStart()
{
    if (mSkillPanel) {
        mSkillPanel->OnTurnBattleSkillStart();
    }
}

void UIMainBattleHandler::OnTurnBattleSkillEnd()
{
    if (mSkillPanel) {
        mSkillPanel->OnTurnBattleSkillEnd();
    }
}

void UIMainBattleHandler::OnTurnBattleSkillRefreshUI()
{
    if (mSkillPanel) {
        mSkillPanel->RefreshButtonSkillUI();
    }
}

// A skill for the own side switches on the top mask, one for enemies the mask of the card stage.
// Other target types get no mask, but the skill name and the skill panel are still updated.
void UIMainBattleHandler::OnTurnBattleSelectTargetStart(ESkillTargetFirstType targetType)
{
    switch (targetType) {
    case ESkillTargetFirstType::Self:
    case ESkillTargetFirstType::Teamer:
    case ESkillTargetFirstType::Us:
        VeltExtension::TrySetActive(TopMask, true);
        break;
    case ESkillTargetFirstType::Enemy:
        if (mCardStage) {
            mCardStage->ShowMask(true);
        }
        break;
    default:
        break;
    }
    ShowAimedSkill();
    if (mSkillPanel) {
        mSkillPanel->OnTurnBattleSelectTargetStart();
    }
}

void UIMainBattleHandler::ShowAimedSkill()
{
    // The skill buttons are put away while a skill runs; the countdown names the one that waits for its target.
    const std::shared_ptr<StageManager> stage = GetStageManager();
    // Each link from stage to skill may be absent, so each is tested before the next is read. If
    // the chain breaks, name and icon keep what they last showed.
    const StageTurnBased* battle = stage ? stage->TurnBased() : nullptr;
    const TurnBattleSkillManager* interlude = battle != nullptr ? battle->SkillManager() : nullptr;
    const std::shared_ptr<BattleSkill> skill = interlude != nullptr ? interlude->Skill() : nullptr;
    if (!skill) {
        return;
    }
    SetText(AimSkillName, skill->SkillName());
    if (AimSkillIcon) {
        UIUtility::SetImage(AimSkillIcon, skill->skill_Icon(), false, 0.0f, false);
    }
}

void UIMainBattleHandler::OnTurnBattleSelectTargetTimeOut()
{
    MessageManager::Instance().ShowMultiShotMessage(LanguageManager::Instance().GetText(kAimTimeOutTextId));
}

// The target type is not passed in, so all masks are cleared, whichever one the start had switched
// on.
void UIMainBattleHandler::OnTurnBattleSelectTargetEnd()
{
    VeltExtension::TrySetActive(BottomMask, false);
    VeltExtension::TrySetActive(TopMask, false);
    if (mSkillPanel) {
        mSkillPanel->OnTurnBattleSelectTargetEnd();
    }
    if (mCardStage) {
        mCardStage->ShowMask(false);
    }
}

// The effect is parented to SpUI3DModel, so a layout without that node shows none.
void UIMainBattleHandler::TurnBasedOneAction()
{
    if (SpUI3DModel) {
        UIUtility::CreateUIEffect(kSpGainEffectId, SpUI3DModel, kSpGainEffectMs);
    }
}

void UIMainBattleHandler::DestroyAttackShowSceneNode()
{
    if (mSkillPanel) {
        mSkillPanel->DestroyAttackShowSceneNode();
    }
    if (mCommonSkillShowNode) {
        Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(mCommonSkillShowNode);
    }
    // Clearing the handle keeps a later call from destroying the same node a second time.
    mCommonSkillShowNode = {};
}

// Passes on only the start of an attack: with isShow false nothing is forwarded. Without a skill
// panel the card stage is not told either, because the test comes before both calls.
void UIMainBattleHandler::AttackShowEvent(BaseActor* actor, std::int32_t id, bool isShow, std::int32_t aType)
{
    if (actor == nullptr || !mSkillPanel || !isShow) {
        return;
    }
    if (mCardStage) {
        mCardStage->OnEvent(actor, aType);
    }
    mSkillPanel->AttackShowEvent(actor, id, isShow, aType);
}

// Unlike AttackShowEvent, this forwards both start and end to the card stage and the skill panel.
// All of it depends on the skill show screen, which arrives through the callback in OnInit.
void UIMainBattleHandler::SkillShowEvent(BaseActor* actor, std::int32_t id, bool isShow, bool isShowBlackMask,
                                         float blackMaskAlpha)
{
    if (actor == nullptr || !mSkillShowHandler) {
        return;
    }
    if (isShow) {
        // The resource and mask settings go in before Show, so that the screen opens with the
        // values of this skill and not those of the previous one.
        mSkillShowHandler->SetResPre(id, isShowBlackMask, blackMaskAlpha);
        mSkillShowHandler->Show();
    } else {
        mSkillShowHandler->Hide();
    }
    const auto skill = static_cast<std::int32_t>(ActionCommon::eAttackShowEventType::Skill);
    if (mCardStage) {
        mCardStage->OnEvent(actor, skill);
    }
    if (mSkillPanel) {
        mSkillPanel->AttackShowEvent(actor, id, isShow, skill);
    }
}

// Holds at most one node. The old one goes first whether showing or hiding, so two shows in a row
// leave just the second and a hide without a show is harmless.
void UIMainBattleHandler::CommonSkillShowEvent(std::int32_t assetId, bool isShow)
{
    if (mCommonSkillShowNode) {
        Hearth::AssetManager::AssetManager::Instance().DestroySceneNode(mCommonSkillShowNode);
    }
    mCommonSkillShowNode = {};
    if (!isShow || !mRoot) {
        return;
    }
    mCommonSkillShowNode =
        Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(assetId, mRoot, false);
    if (mCommonSkillShowNode) {
        // Puts the new node before the other children of this screen in sibling order.
        mCommonSkillShowNode->SetAsFirstSibling();
    }
}

void UIMainBattleHandler::UICardShake(BaseActor* actor, float delay, float duration, float strength,
                                      std::int32_t vibrato)
{
    if (mCardStage) {
        mCardStage->OnShakeCard(actor, delay, duration, strength, vibrato);
    }
}

// Without a skill panel the result is the zero vector, which a caller cannot tell from a real
// position at the origin.
glm::vec3 UIMainBattleHandler::GetSkillUIPos(BaseActor* actor) const
{
    return mSkillPanel ? mSkillPanel->GetSkillUIPos(actor) : glm::vec3(0.0f);
}

// An empty handle means either that there is no card stage or that the actor has no card on it.
Engine::Handle<Engine::Node> UIMainBattleHandler::GetUICard(BaseActor* actor) const
{
    if (!mCardStage) {
        return {};
    }
    const auto card = mCardStage->GetUIBattleCard(actor);
    return card ? card->CardTransform() : Engine::Handle<Engine::Node>();
}

// Null when the stage, its controlling user or that user's current hero is absent. IsCanInteract
// rests on this alone.
BaseActor* UIMainBattleHandler::BattleHero() const
{
    const std::shared_ptr<StageManager> stage = GetStageManager();
    return stage && stage->ControlUser() ? stage->ControlUser()->CurrentFightHero() : nullptr;
}

bool UIMainBattleHandler::IsCanInteract() const
{
    return BattleHero() != nullptr;
}

void UIMainBattleHandler::UpdatePower()
{
    if (!user) {
        return;
    }
    SetText(MaxSpText, std::to_string(BattleUserPlayer::MaxSp));
    // Sp is counted in thousandths while MaxSp is written as it is: an Sp of 2500 gives 2.5.
    // Dividing as float keeps the fraction that integer division would lose.
    SetText(CurrentSP, Engine::ToText(static_cast<float>(user->Sp()) / 1000.0f));
}

void UIMainBattleHandler::RefreshSpeedShow()
{
    const std::shared_ptr<StageManager> stage = GetStageManager();
    const bool speedup = stage && stage->GetIsTurnBasedSpeedup();
    VeltExtension::TrySetActive(SpeedActivate, speedup);
    SetText(SpeedText, speedup ? "x2" : "x1");
}

// Opens the panel even with a null row. The description is then blank, while name and icon keep
// their last content because they are set only from a row.
void UIMainBattleHandler::ShowSkillInfo(Engine::Handle<Engine::Node> anchor, const std::shared_ptr<CSVSkill>& row)
{
    VeltExtension::TrySetActive(SkillInfoPanel, true);
    std::string info;
    if (row) {
        info = row->SkillInfo();
        // A description without numbers skips the formatter, so braces in it are shown as they
        // stand.
        if (!row->SkillInfoNum.empty()) {
            std::vector<Engine::FormatArg> args(row->SkillInfoNum.begin(), row->SkillInfoNum.end());
            try {
                // If formatting throws, the assignment never happens and info still holds the raw
                // text, which is shown after the error is logged.
                info = Engine::FormatComposite(info, args);
            } catch (const Engine::FormatError& error) {
                Debug::LogError(std::string("技能描述格式错误：") + error.what());
            }
        }
        SetText(ShowSkillName, row->Name());
        UIUtility::SetImage(ShowSkillIcon, row->SkillIcon(), false, 0.0f, false);
    }
    SetText(SkillInfoText, info);
    if (anchor && SkillInfoPanel) {
        glm::vec3 position = SkillInfoPanel->Position();
        // Only x follows the anchor, so the panel keeps its own height and depth.
        position.x = anchor->Position().x;
        SkillInfoPanel->SetPosition(position);
    }
}

// Each panel is shown first and refreshed afterwards. The refresh depends on the cast: a handler
// of another type bound to the tag would still open, just without the actor's data.
void UIMainBattleHandler::ShowDetailPanel(BaseActor* actor, bool withBossPanel)
{
    if (mDetailInfoPanel) {
        mDetailInfoPanel->Show();
        if (const auto panel = std::dynamic_pointer_cast<UIBattleDetailInfoPanel>(mDetailInfoPanel)) {
            panel->Refresh(actor);
        }
    }
    if (withBossPanel && mBossSkillPanel) {
        mBossSkillPanel->Show();
        if (const auto panel = std::dynamic_pointer_cast<UIBattleBossSkillPanel>(mBossSkillPanel)) {
            panel->Refresh(actor);
        }
    }
}

void UIMainBattleHandler::HideDetailPanels()
{
    if (mDetailInfoPanel) {
        mDetailInfoPanel->Hide();
    }
    if (mBossSkillPanel) {
        mBossSkillPanel->Hide();
    }
}

// True if the turn-based stage reports a running skill or if a button in the skill panel is on its
// skill. Taps, card clicks and boss details are all refused while it holds.
bool UIMainBattleHandler::IsActiveSkillRunning() const
{
    if (const std::shared_ptr<StageManager> stage = GetStageManager();
        stage && stage->TurnBased() != nullptr && stage->TurnBased()->TurnBattleSkillIsRunning()) {
        return true;
    }
    // The skill panel hears the same phase.
    if (!mSkillPanel) {
        return false;
    }
    const auto& items = mSkillPanel->ActorButtonList();
    // Empty entries in the list are passed over, and an empty list counts as no skill running.
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item && item->IsOnSkill(); });
}

// Runs every frame and tests whether the pointer is held, not whether it has just gone down. The
// guards come before the ray cast, so most frames end early.
void UIMainBattleHandler::CheckTapOnActor()
{
    const std::shared_ptr<StageManager> stage = GetStageManager();
    if (!stage || stage->TurnBased() == nullptr || !stage->TurnBased()->HasBegin()) {
        return;
    }
    // A pointer over the interface belongs to the interface, so pressing a button or card does not
    // also select an actor standing behind it.
    if (const auto events = UIManager::Instance().UIEventSystem(); events && events->IsPointerOverUi()) {
        return;
    }
    glm::vec2 pointer{0.0f};
    if (!PrimaryPointer(pointer) || IsActiveSkillRunning()) {
        return;
    }
    // Without this test a held pointer would show and refresh the panel again in every frame. It
    // also means that the panel has to be closed before another actor can be tapped.
    if (mDetailInfoPanel && mDetailInfoPanel->IsVisible()) {
        return;
    }
    const Engine::Handle<Engine::Camera> camera = HudData::SceneCamera();
    if (!camera) {
        return;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit) || !hit.node) {
        return;
    }
    // The controller is looked up on the hit node itself. Scenery that the ray meets first has
    // none, and the tap ends there instead of reaching an actor behind it.
    const auto controller = hit.node->GetComponent<ActorController>();
    BaseActor* const actor = controller ? controller->Actor : nullptr;
    if (actor == nullptr) {
        return;
    }
    if (IsBoss(actor)) {
        if (BattleDetailInfoAnchor) {
            glm::vec3 local = BattleDetailInfoAnchor->LocalPosition();
            // For a boss the anchor goes to a fixed place, wherever the boss stands, and the boss
            // panel opens as well.
            local.x = kDetailAnchorX;
            BattleDetailInfoAnchor->SetLocalPosition(local);
        }
        ShowDetailPanel(actor, true);
        return;
    }
    if (BattleDetailInfoAnchor && actor->TransformAgent) {
        // The actor's world position is projected to the screen and from there onto the anchor's
        // rectangle, because scene and interface do not share coordinates. The panel thus opens
        // level with the actor horizontally.
        const glm::vec2 screen =
            Engine::RectTransform::WorldToScreenPoint(camera.Get(), actor->TransformAgent->Position());
        const auto rect = BattleDetailInfoAnchor->GetComponent<Engine::RectTransform>();
        if (rect) {
            // The conversion may yield nothing. The anchor then stays where it was, and the panel
            // opens there.
            if (const auto world = rect->ScreenPointToWorldPoint(screen, ScreenPointCamera())) {
                glm::vec3 position = BattleDetailInfoAnchor->Position();
                position.x = world->x;
                BattleDetailInfoAnchor->SetPosition(position);
                // The limits are in local space, so the world x is written first and the local
                // position read back after it. An actor near the screen edge then gets the nearer
                // limit, -kDetailAnchorX or kDetailAnchorX.
                glm::vec3 local = BattleDetailInfoAnchor->LocalPosition();
                local.x = std::clamp(local.x, -kDetailAnchorX, kDetailAnchorX);
                BattleDetailInfoAnchor->SetLocalPosition(local);
            }
        }
    }
    ShowDetailPanel(actor, false);
}

// Works as a two-way switch, not an analogue stick: past the threshold the direction is full left
// or full right, however far the pointer has moved.
void UIMainBattleHandler::CheckDragMovement()
{
    const std::shared_ptr<StageManager> stage = GetStageManager();
    if (!m_isPress || !stage || !stage->CanPlayerMoveManually) {
        return;
    }
    glm::vec2 pointer{0.0f};
    PrimaryPointer(pointer);
    // Measured from where the press began, not from the previous frame, so a pointer held still
    // beyond the threshold goes on sending its direction each frame.
    const float dx = pointer.x - mClickPoint.x;
    glm::vec3 direction{0.0f};
    if (dx >= kDragThreshold) {
        direction = glm::vec3(1.0f, 0.0f, 0.0f);
    } else if (dx <= -kDragThreshold) {
        direction = glm::vec3(-1.0f, 0.0f, 0.0f);
    } else {
        // Within the threshold neither a press nor a release is sent; the release comes from OnUp.
        return;
    }
    if (keyInputHandler != nullptr) {
        keyInputHandler->HandleKeyPress(static_cast<std::int32_t>(J_KEY_BIND::DIRECTION), direction, BattleHero());
    }
}

// Expects the actor as value 0 and the card's node as value 1, and does nothing unless both are
// present. During a running skill the click is ignored.
void UIMainBattleHandler::OnClickActorCard(const Engine::ValueList* args)
{
    if (IsActiveSkillRunning()) {
        return;
    }
    BaseActor* const actor = ActorArgument(args, 0);
    const Engine::Handle<Engine::Node> card =
        args != nullptr && args->size() > 1
            ? (*args)[1].TryGet<Engine::Handle<Engine::Node>>().value_or(Engine::Handle<Engine::Node>())
            : Engine::Handle<Engine::Node>();
    if (!card || actor == nullptr) {
        return;
    }
    if (BattleDetailInfoAnchor) {
        glm::vec3 position = BattleDetailInfoAnchor->Position();
        // Places the panel level with the clicked card. Unlike the tap on an actor, no limit is
        // applied to x here.
        position.x = card->Position().x;
        BattleDetailInfoAnchor->SetPosition(position);
    }
    ShowDetailPanel(actor, false);
}

void UIMainBattleHandler::OnShowBossDetailInfo(const Engine::ValueList* args)
{
    if (IsActiveSkillRunning()) {
        return;
    }
    BaseActor* const actor = ActorArgument(args, 0);
    if (actor == nullptr) {
        return;
    }
    // The anchor is not moved, so the panel opens where it was last placed.
    ShowDetailPanel(actor, true);
}

// Hides only the detail panel; HideDetailPanels is the one that hides the boss panel too.
void UIMainBattleHandler::OnCloseBossSkillPanel(const Engine::ValueList* /*args*/)
{
    if (mDetailInfoPanel) {
        mDetailInfoPanel->Hide();
    }
}

void UIMainBattleHandler::OnJoystickMove(glm::vec2 direction)
{
    if (keyInputHandler != nullptr) {
        keyInputHandler->HandleKeyPress(static_cast<std::int32_t>(J_KEY_BIND::DIRECTION),
                                        glm::vec3(direction.x, 0.0f, direction.y), nullptr);
    }
}

// Pairs with OnJoystickMove: letting go of the stick releases the same DIRECTION key that moving
// it pressed.
void UIMainBattleHandler::OnJoystickMoveEnd()
{
    if (keyInputHandler != nullptr) {
        keyInputHandler->HandleKeyRelease(static_cast<std::int32_t>(J_KEY_BIND::DIRECTION), nullptr);
    }
}
