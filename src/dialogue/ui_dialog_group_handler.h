#pragma once

#include "dialogue/dialog_effect_ctrl.h"
#include "dialogue/dialog_group.h"
#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseActor;
class TimeLineGradualTypeWriter;
class UIDialogOption;
class UIDialogReviewHandler;

namespace Engine {
class Node;
class RawImage;
class Text;
} // namespace Engine

namespace GDialog {
class DialogRoleCtrl;
}

/// The dialogue-group screen: plays a group entry by entry (lines with their frame, roles, photos and background,
/// choice menus, shown objects), fires each line's events at their percentages, and moves on by click, in auto
/// mode, or by itself for a forced line. Cut-scene lines use only its frames.
class UIDialogGroupHandler : public UIHandler {
public:
    struct mTags {
        static constexpr const char* Maskbtn = "Maskbtn";
        static constexpr const char* Anchor_Model = "Anchor_Model";
        static constexpr const char* AnchorM_Left = "AnchorM_Left";
        static constexpr const char* AnchorM_Mid = "AnchorM_Mid";
        static constexpr const char* AnchorM_Right = "AnchorM_Right";
        static constexpr const char* DialogOptions = "DialogOptions";
        static constexpr const char* BgImg = "BgImg";
        static constexpr const char* Menu = "Menu";
        static constexpr const char* SkipBtn = "SkipBtn";
        static constexpr const char* AutoBtn = "AutoBtn";
        static constexpr const char* ReviewBtn = "ReviewBtn";
        static constexpr const char* HideButton = "HideButton";
        static constexpr const char* AutoTip = "AutoTips";
        static constexpr const char* UI_ReviewPanel = "UI_ReviewPanel";
        static constexpr const char* WhiteEffect = "WhiteEffect";
        static constexpr const char* JumpStageButton = "JumpStageButton";
        static constexpr const char* ExhibitionZone = "ExhibitionZone";
        static constexpr const char* DialogFrameNode = "DialogFrameNode";
        static constexpr const char* DialogFrameNormalNode = "DialogFrameNormalNode";
        static constexpr const char* FocusMask = "FocusMask";
        static constexpr const char* Anchor_Photo = "Anchor_Photo";
        static constexpr const char* PhotoAnchor_Left = "PhotoAnchor_Left";
        static constexpr const char* PhotoAnchor_Center = "PhotoAnchor_Center";
        static constexpr const char* PhotoAnchor_Right = "PhotoAnchor_Right";
    };

    static constexpr std::int32_t PrepareBattleScreenId = static_cast<std::int32_t>(eUIType::UI_PrepareBattle);

    void OnInit() override;
    void OnClose() override;
    void OnUpdate() override;
    void LateUpdate(float dt) override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Starts a group; a jump appends its entries and moves on from the current one.
    void BeginDialogGroup(BaseActor* triggerActor, BaseActor* ownerActor, std::shared_ptr<GDialog::DialogGroup> group,
                          GDialog::DialogCallback finish, bool isJump, bool useGaussianBlur);
    void BeginNextDialog(bool next);
    /// Calls the finish callback once, clears the background and closes the screen.
    void EndDialog();
    void BeginOneDialog(const std::shared_ptr<GDialog::OneDialog>& line);
    /// A bare frame of a style, moved by (x, y), for a cut-scene line.
    void BeginOneDialog(std::int32_t style, float x, float y);
    void BeginOptionDialog(const std::shared_ptr<GDialog::OptionDialog>& menu);
    void OnClickOptionItem(const std::shared_ptr<GDialog::DialogOptionsData>& choice);
    void DoExhibition(const std::shared_ptr<GDialog::ExhibitionDialog>& entry);
    void AddExhibition(const std::string& tag, std::int32_t assetId, float x, float y);
    void HideExhibition(const std::string& tag);

    void BeginExhitionDialog() {}

    /// The frame of the current line, and the frame of a style (made on first use; none when it cannot be).
    const UIHandler::Ptr& GetCurrentDialogFrameHandler() const { return mCurrentUIDialog; }

    UIHandler::Ptr GetCurrentDialogFrameHandler(std::int32_t style);

    /// The content text and the typewriter of the current frame; empty without a frame.
    Engine::Handle<Engine::Text> GetContentText() const;
    Engine::Handle<TimeLineGradualTypeWriter> GetTypeWriter() const;

    bool IsCurrentDialogPlayOver() const { return curDialogIsFinsh; }

    void SetIsCurrentDialogPlayOver(bool over) { curDialogIsFinsh = over; }

    std::shared_ptr<GDialog::OptionDialog> curOptionDialog() const;

    void SetEditor(bool editor) { isEditor = editor; }

    void SetAuto(bool on);
    void OnClickNext();
    /// On a cut-scene's line the skip, review and auto buttons act on the cut-scene: the skip jumps to the end of
    /// the line or goes on from its pause, the review opens the conversation log and auto switches the cut-scene's
    /// auto-play.
    void OnClickSkip();
    void OnClickReview();
    void OnClickAuto();

    void OnClickShowMenu() { isShowMenu = !isShowMenu; }

    void OnClickEnterStageButton();

    /// The lines among the first `count` entries, in order.
    const std::vector<std::shared_ptr<GDialog::OneDialog>>& GetAllOneDialog(std::size_t count);
    void SetBg();
    void ClearBg();
    void PauseDialog();
    void ContinueDialog();
    /// Stops everything and destroys the role models.
    void AllReset();

    /// The screen's progress through its entries, for the screens and tests that follow it.
    std::size_t CurrentIndex() const { return curOneDialogIndex; }

    const std::vector<std::shared_ptr<GDialog::BaseDialog>>& DialogList() const { return dialogList; }

    const std::shared_ptr<GDialog::OneDialog>& CurrentLine() const { return curOneDialog; }

    std::int32_t Percent() const { return percent; }

    std::int32_t RunTimer() const { return runTimer; }

    bool IsAuto() const { return isAuto; }

    bool IsShowMenu() const { return isShowMenu; }

    GDialog::DialogRoleCtrl* RoleCtrl(std::int32_t roleId) const;

private:
    void ShowLine(const std::shared_ptr<GDialog::OneDialog>& line);
    void LeavePreviousLine(const std::shared_ptr<GDialog::OneDialog>& line);
    void OnLineTextFinished();
    Engine::Routine AutoNext();
    void DialogRoleNewShow(std::int32_t lineTime, const std::shared_ptr<GDialog::OneDialogRole>& placement);
    void ShowPhotos(const GDialog::OneDialog& line);
    void DoUpdateEvent(std::int32_t newPercent);
    void RunLineEvents(std::int32_t atPercent);
    void SetBlur(bool on);
    void RestoreStagePauses();
    /// Lets a cut-scene go on that waits on this screen's line.
    void ReleaseCutScenePause();

    std::shared_ptr<UIDialogOption> optionHandler;
    UIHandler::Ptr mCurrentUIDialog;
    Engine::Handle<Engine::Node> m_jumpButton;
    Engine::Handle<Engine::Node> m_exhibitionZone;
    Engine::Handle<Engine::Node> m_dialogFrameNode;
    Engine::Handle<Engine::Node> m_dialogNormalNode;
    Engine::Handle<Engine::Node> m_focusMaskGO;
    Engine::Handle<Engine::Node> m_photoAnchorLeft;
    Engine::Handle<Engine::Node> m_photoAnchorCenter;
    Engine::Handle<Engine::Node> m_photoAnchorRight;
    Engine::Handle<Engine::Node> m_photoAnchorGO;
    std::vector<std::shared_ptr<GDialog::OneDialogPhoto>> m_lastDialogPhotoList;
    std::map<std::int32_t, UIHandler::Ptr> mDialogTypeMap;
    /// Kept for the screen's data; nothing fills it and the close empties it.
    std::vector<Engine::Handle<Engine::Node>> mShowDialogList;
    std::map<std::int32_t, Engine::Handle<GDialog::DialogRoleCtrl>> mroleModelMap;
    std::vector<std::shared_ptr<GDialog::OneDialog>> cacheReviewList;
    Engine::Handle<Engine::RawImage> BGImage;
    Engine::Handle<Engine::Node> menuContent;
    Engine::Handle<Engine::Text> AutoTips_txt;
    Engine::Handle<Engine::Node> ui3dModel;
    std::shared_ptr<UIDialogReviewHandler> uiReviewHandler;
    Engine::Handle<Engine::Node> modelAnchor_left;
    Engine::Handle<Engine::Node> modelAnchor_mid;
    Engine::Handle<Engine::Node> modelAnchor_right;
    float AutoNextSpan = 1.0f;
    Engine::WaitSeconds autoNextYield{1.0};
    Engine::RoutineId mAutoRoutine = 0;

    GDialog::DialogCallback OnFinish;
    std::shared_ptr<GDialog::DialogGroup> curDialogGroup;
    std::vector<std::shared_ptr<GDialog::BaseDialog>> dialogList;
    std::size_t curOneDialogIndex = 0;
    std::shared_ptr<GDialog::OneDialog> curOneDialog;
    std::shared_ptr<GDialog::OneDialog> lastOneDialog;
    bool isEditor = false;
    bool isAuto = false;
    bool curDialogIsFinsh = false;
    bool m_isUseGaussianBlur = false;
    BaseActor* m_triggerActor = nullptr;
    BaseActor* m_ownerActor = nullptr;
    bool isShowMenu = true;
    std::int32_t runTimer = 0;
    std::int32_t percent = 0;
    std::int32_t totalTime = 0;
    GDialog::DialogEffectCtrl m_dialogEffectCtrl;

    // The stage pauses this screen set, so that the end of the group gives them back.
    bool mPausedStage = false;
    bool mPreviousBattleTimePause = false;
    bool mPreviousPauseAI = false;
    // The camera blur this screen switched on.
    bool mBlurOn = false;
    // The screen shows a cut-scene's line, which holds no entries of a group.
    bool mHoldsCutSceneLine = false;

    void ShowAutoTip(bool on);
};
