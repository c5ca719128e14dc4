#pragma once

#include "battle/battle_types.h"
#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class Image;
class Joystick;
class Node;
class PointerEventData;
class Text;
class TouchPad;
} // namespace Engine

class BaseActor;
class BattleUserPlayer;
class CSVSkill;
class KeyInputHandler;
class StageManager;
class TweenUICanvasGroup;
class UIBattleSkillPanelHandler;
class UIBattleSkillShowHandler;
class UICardStage;
class UIEmissviePanel;

/// The parts of the battle HUD that the battle shows and hides one by one. Stored numbers.
enum class ShowHideType : std::int32_t {
    Joystick = 0,
    Attack = 1,
    Skill = 2,
    Roll = 3,
    PlayerHP = 4,
    PlayerDP = 5,
    TargetHP = 6,
    CardPanel = 7,
    PlayerSP = 8,
    PlayerHeadIcon = 9,
    QuitButton = 10,
    Countdown = 11,
    TurnCount = 12,
    CardStage = 13,
    RoundZone = 14,
    All = 15,
};

/// The heads-up display of a running stage (screen 20401): SP, speed and auto buttons, turn and wave counters, the
/// target-selection masks, the card stage, the skill panel, the skill show screen, the bullet layer and the actor
/// detail panels; in exploration, the joystick and the drag area that move the controlled hero. The battle calls
/// it directly through `StageManager::BattleUI()`; it forwards those calls to its inner screens. It listens on the
/// event bus only to 2607 (a card was tapped), 2608 (show a boss's details) and 2609 (the boss panel closed).
class UIMainBattleHandler : public UIHandler {
public:
    /// Effect played on the SP anchor when a turn's SP gain changed the pool.
    static constexpr std::int32_t kSpGainEffectId = 330101;
    static constexpr std::int32_t kSpGainEffectMs = 1000;
    /// Text shown when the stage does not allow automatic active skills.
    static constexpr std::int32_t kAutoTipTextId = 103001;
    /// Text shown when the time to choose a target ran out and the skill was not used.
    static constexpr std::int32_t kAimTimeOutTextId = 103004;
    /// Pixels the pointer must travel sideways on the drag area before the hero walks.
    static constexpr float kDragThreshold = 30.0f;
    /// Local x of the detail panel's anchor for a boss, and the bound of that x for anyone else.
    static constexpr float kDetailAnchorX = 380.0f;

    // Screen hooks.

    /// ("ShowSkillInfo", object, skill row) shows the skill info popup; ("HideSkillInfo") hides it.
    void SetUIData(const Engine::ValueList& data) override;
    void OnInit() override;
    void OnAutoInit() override;
    void OnUpdate() override;
    /// Closes the battle quit screen when it is open. Does not run the base close hook.
    void OnClose() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;
    void OnDown(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;
    void OnUp(Engine::Handle<Engine::Node> node, Engine::PointerEventData* data) override;

    // Called by the stage and the battle.

    /// Keeps the stage's key input handler (not owned) and hands it to the skill panel.
    void InitHandler(KeyInputHandler* handler);
    /// Keeps the local player, follows its SP and sets up the skill panel and the cards for its heroes.
    void SetUser(const std::shared_ptr<BattleUserPlayer>& user);
    /// Shows or hides one HUD part; a part the HUD has no switch for is logged.
    void SetFunctionPanelVisible(ShowHideType type, bool visible);
    /// The target-selection countdown in whole seconds, rounded up.
    void SetCountdownText(std::int32_t milliseconds);
    /// The turn number (empty below 1) and the current and total enemy wave.
    void SetTurnCountText(std::int32_t turn, std::int32_t waveMax, std::int32_t waveIndex);
    void SetUICanvasGroupAlpha(float alpha);
    void SetStageTurnBasedUIPanelActive(bool active);
    /// Plays the HUD's fade forward or backward.
    void PlayTweenUICanvasGroup(bool forward);
    /// Starts the cards' appear routine.
    void PlayCardStageShow();
    void OnTurnBattleSkillStart();
    void OnTurnBattleSkillEnd();
    void OnTurnBattleSkillRefreshUI();
    /// Dims what the skill's first target type cannot choose, and names the skill that waits for its target.
    void OnTurnBattleSelectTargetStart(ESkillTargetFirstType targetType);
    void OnTurnBattleSelectTargetEnd();
    /// The time to choose a target ran out: tells the player that the skill was not used.
    void OnTurnBattleSelectTargetTimeOut();
    /// The SP gain effect; called when a turn's SP gain changed the pool.
    void TurnBasedOneAction();
    /// Destroys the skill panel's attack show object and the common skill show object.
    void DestroyAttackShowSceneNode();
    /// An attack or hit of `actor` (`aType` an `ActionCommon::eAttackShowEventType`) animates its card.
    void AttackShowEvent(BaseActor* actor, std::int32_t id, bool isShow, std::int32_t aType);
    /// Shows or hides the skill show screen for a skill of `actor`.
    void SkillShowEvent(BaseActor* actor, std::int32_t id, bool isShow, bool isShowBlackMask, float blackMaskAlpha);
    /// Replaces the common skill show object; when shown, the asset goes under the HUD root, behind its parts.
    void CommonSkillShowEvent(std::int32_t assetId, bool isShow);
    /// Shakes the card of a hit hero.
    void UICardShake(BaseActor* actor, float delay, float duration, float strength, std::int32_t vibrato);
    /// World position of the actor's skill item; zero without one.
    glm::vec3 GetSkillUIPos(BaseActor* actor) const;
    /// The actor's card body, or empty.
    Engine::Handle<Engine::Node> GetUICard(BaseActor* actor) const;
    /// The hero fighting for the controlled player, or null.
    BaseActor* BattleHero() const;
    /// True when the controlled player has a fighting hero.
    bool IsCanInteract() const;
    /// Writes the SP texts; runs at every SP change of the user.
    void UpdatePower();

    // Parts, for the battle's other HUD code.

    const std::shared_ptr<UIBattleSkillPanelHandler>& SkillPanel() const { return mSkillPanel; }

    const std::shared_ptr<UICardStage>& CardStage() const { return mCardStage; }

    const std::shared_ptr<UIBattleSkillShowHandler>& SkillShowScreen() const { return mSkillShowHandler; }

    /// The bullet layer, or empty.
    Engine::Handle<UIEmissviePanel> EmissviePanel() const { return mEmissviePanel; }

    /// The actor detail panel (an inner screen bound to "BattleDetialInfoPanel"), or none.
    const UIHandler::Ptr& DetailInfoPanel() const { return mDetailInfoPanel; }

    KeyInputHandler* GetKeyInputHandler() const { return keyInputHandler; }

    const std::shared_ptr<BattleUserPlayer>& User() const { return user; }

    /// The stage the HUD was opened in, or none once it has gone.
    std::shared_ptr<StageManager> GetStageManager() const { return mStageManager.lock(); }

private:
    void BindParts();
    void RefreshSpeedShow();
    void ShowSkillInfo(Engine::Handle<Engine::Node> anchor, const std::shared_ptr<CSVSkill>& row);
    void ShowAimedSkill();
    void ShowDetailPanel(BaseActor* actor, bool withBossPanel);
    void HideDetailPanels();
    bool IsActiveSkillRunning() const;
    void CheckTapOnActor();
    void CheckDragMovement();
    void OnClickActorCard(const Engine::ValueList* args);
    void OnShowBossDetailInfo(const Engine::ValueList* args);
    void OnCloseBossSkillPanel(const Engine::ValueList* args);
    void OnJoystickMove(glm::vec2 direction);
    void OnJoystickMoveEnd();
    void ReleaseUser();

    std::weak_ptr<StageManager> mStageManager;
    KeyInputHandler* keyInputHandler = nullptr;
    std::shared_ptr<BattleUserPlayer> user;
    bool m_isPress = false;
    glm::vec3 mClickPoint{0.0f};

    std::shared_ptr<UIBattleSkillPanelHandler> mSkillPanel;
    std::shared_ptr<UICardStage> mCardStage;
    std::shared_ptr<UIBattleSkillShowHandler> mSkillShowHandler;
    UIHandler::Ptr mDetailInfoPanel;
    UIHandler::Ptr mBossSkillPanel;
    Engine::Handle<UIEmissviePanel> mEmissviePanel;
    Engine::Handle<Engine::Node> mCommonSkillShowNode;

    Engine::Handle<Engine::Node> mRoot;
    Engine::Handle<Engine::Node> heroButton;
    Engine::Handle<Engine::Node> TurnCountTextSymbol;
    Engine::Handle<Engine::Node> RoundZone;
    Engine::Handle<Engine::Node> SkillInfoPanel;
    Engine::Handle<Engine::Text> SkillInfoText;
    Engine::Handle<Engine::Image> ShowSkillIcon;
    Engine::Handle<Engine::Text> ShowSkillName;
    Engine::Handle<Engine::Text> CurrentSP;
    Engine::Handle<Engine::Text> MaxSpText;
    Engine::Handle<Engine::Node> PowerPanel;
    Engine::Handle<Engine::Node> SpUI3DModel;
    Engine::Handle<Engine::Joystick> mJoystick;
    Engine::Handle<Engine::TouchPad> mTouchPad;
    Engine::Handle<Engine::Text> CountdownText;
    Engine::Handle<Engine::Image> AimSkillIcon;
    Engine::Handle<Engine::Text> AimSkillName;
    Engine::Handle<Engine::Text> TurnCountText;
    Engine::Handle<Engine::Text> CurrentMonsterBatch;
    Engine::Handle<Engine::Text> MaxMonsterBatch;
    Engine::Handle<Engine::Node> TopMask;
    Engine::Handle<Engine::Node> BottomMask;
    Engine::Handle<Engine::Node> StageTurnBasedUIPanel;
    Engine::Handle<Engine::Node> BattleDetailInfoAnchor;
    Engine::Handle<Engine::Node> SpeedActivate;
    Engine::Handle<Engine::Text> SpeedText;
    Engine::Handle<Engine::Node> AutoButton;
    Engine::Handle<Engine::Node> AutoActivate;
    Engine::Handle<Engine::Node> PlayerMovePanel;
    Engine::Handle<Engine::CanvasGroup> mCanvasGroup;
    Engine::Handle<TweenUICanvasGroup> mCanvasGroupTween;
};
