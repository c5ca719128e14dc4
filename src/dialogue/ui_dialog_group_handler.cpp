/*
 * Plays a dialogue group on screen by walking dialogList with curOneDialogIndex: spoken lines,
 * option menus and shown objects. BeginDialogGroup loads the list and BeginNextDialog dispatches
 * the current entry; a line then advances by a tap, by the auto-play wait or, when forced, by its
 * elapsed time in OnUpdate, until EndDialog runs the finish callback and closes the screen. The
 * screen can instead hold a cut-scene line, marked by mHoldsCutSceneLine, for which several
 * buttons act on the timeline. The stage pauses and the blur that a group sets are remembered and
 * handed back at its end.
 */
#include "dialogue/ui_dialog_group_handler.h"

#include "assets/asset_manager.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "core/global/global.h"
#include "core/global/velt_define.h"
#include "core/utility/scene_utility.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/dialog_role_ctrl.h"
#include "dialogue/ui_dialog.h"
#include "dialogue/ui_dialog_option.h"
#include "dialogue/ui_dialog_review_handler.h"
#include "dialogue/ui_drama_conversation_panel.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/effects/material_modifier.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_3d_model.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>
#include <cmath>

using namespace GDialog;

namespace {

constexpr std::int32_t FullPercent = 100;
// Passed from percent 100 on. As percent is rounded, that is from 99.5 percent of the line's time:
// 1990 of 2000 ms.
constexpr std::int32_t ForcedLineEndPercent = 99;
// Stays well inside the 32-bit range, whose upper end is about 2.1e9, so the cast to an integer in
// OnUpdate is defined.
constexpr float PercentLimit = 1.0e9f;

bool IsNormalFrameStyle(std::int32_t style)
{
    return style == static_cast<std::int32_t>(DialogStyleTypeEnum::NormalStyle) ||
           style == static_cast<std::int32_t>(DialogStyleTypeEnum::HeadIconStyle);
}

} // namespace

// --- life cycle ---

void UIDialogGroupHandler::OnInit()
{
    // The option and review panels are optional parts of the template.
    if (IsBindObjectExist(mTags::DialogOptions)) {
        optionHandler = GetUIHandlerByTag<UIDialogOption>(mTags::DialogOptions);
    }
    if (IsBindObjectExist(mTags::UI_ReviewPanel)) {
        uiReviewHandler = GetUIHandlerByTag<UIDialogReviewHandler>(mTags::UI_ReviewPanel);
    }
    m_jumpButton = GetBindObject(mTags::JumpStageButton);
    // Hidden until a line that jumps to a stage shows: a tap before any line would find no stage to jump to.
    if (m_jumpButton) {
        m_jumpButton->SetActive(false);
    }
    m_exhibitionZone = GetBindObject(mTags::ExhibitionZone);
    m_dialogFrameNode = GetBindObject(mTags::DialogFrameNode);
    m_dialogNormalNode = GetBindObject(mTags::DialogFrameNormalNode);
    m_focusMaskGO = GetBindObject(mTags::FocusMask);
    m_photoAnchorLeft = GetBindObject(mTags::PhotoAnchor_Left);
    m_photoAnchorCenter = GetBindObject(mTags::PhotoAnchor_Center);
    m_photoAnchorRight = GetBindObject(mTags::PhotoAnchor_Right);
    m_photoAnchorGO = GetBindObject(mTags::Anchor_Photo);
    BGImage = GetComByTag<Engine::RawImage>(mTags::BgImg, false);
    menuContent = GetBindObject(mTags::Menu);
    AutoTips_txt = GetComByTag<Engine::Text>(mTags::AutoTip, false);
    ui3dModel = GetBindObject(mTags::Anchor_Model);
    modelAnchor_left = GetBindObject(mTags::AnchorM_Left);
    modelAnchor_mid = GetBindObject(mTags::AnchorM_Mid);
    modelAnchor_right = GetBindObject(mTags::AnchorM_Right);
    if (menuContent) {
        menuContent->SetActive(false);
    }
    // OnClose sends the same event with true; the two must stay paired or the interact button
    // would keep the wrong state.
    EventManager::Instance().NotifyEvent(EventDefine::ChangeInteractButtonVisible, Engine::ValueList{false});
}

void UIDialogGroupHandler::OnClose()
{
    UIHandler::OnClose();
    // Also done in EndDialog; repeated here for a screen closed by another route. A second call
    // does nothing, because mPausedStage is cleared the first time.
    RestoreStagePauses();
    SetBlur(false);
    curDialogGroup.reset();
    // Index and list are cleared together, because BeginDialogGroup appends to the list and starts
    // from the index it finds.
    curOneDialogIndex = 0;
    dialogList.clear();
    curOneDialog.reset();
    lastOneDialog.reset();
    mCurrentUIDialog.reset();
    OnFinish = {};
    mroleModelMap.clear();
    mShowDialogList.clear();
    EventManager::Instance().NotifyEvent(EventDefine::ChangeInteractButtonVisible, Engine::ValueList{true});
    m_lastDialogPhotoList.clear();
}

// --- groups and entries ---

void UIDialogGroupHandler::BeginDialogGroup(BaseActor* triggerActor, BaseActor* ownerActor,
                                            std::shared_ptr<DialogGroup> group, DialogCallback finish, bool isJump,
                                            bool useGaussianBlur)
{
    m_isUseGaussianBlur = useGaussianBlur;
    m_triggerActor = triggerActor;
    m_ownerActor = ownerActor;
    // The setting is in milliseconds: 1500 becomes a wait of 1.5 seconds.
    AutoNextSpan = static_cast<float>(DialogGroupManager::Instance().Config().AutoNextDialogTime) * 0.001f;
    autoNextYield = Engine::WaitSeconds{AutoNextSpan};
    if (group == nullptr) {
        Debug::LogError("BeginDialogGroupFaild stroy : null, list : null");
        return;
    }
    if (StageDrama* stage = RunningStoryStage()) {
        // Saved for the first group only. A group reached by a jump finds the stage already
        // paused, and saving again would record that pause as the state to go back to.
        if (!mPausedStage) {
            mPausedStage = true;
            mPreviousBattleTimePause = stage->IsBattleTimePause();
            mPreviousPauseAI = stage->IsPauseAI;
        }
        stage->SetIsBattleTimePause(true);
        stage->IsPauseAI = group->IsAutoTurnOffAI;
    }
    mHoldsCutSceneLine = false;
    curDialogGroup = group;
    // A jump keeps the entries already played, which the review list still needs. With 3 entries
    // and the menu last at index 2, a group of 4 makes the list 7 long and BeginNextDialog(true)
    // goes on to index 3, its first entry.
    dialogList.insert(dialogList.end(), group->DialogList.begin(), group->DialogList.end());
    for (std::size_t i = curOneDialogIndex; i < group->DialogList.size(); ++i) {
        if (group->DialogList[i] != nullptr) {
            group->DialogList[i]->Init();
        }
    }
    isEditor = false;
    SetAuto(false);
    // Set before BeginNextDialog, which for an empty list ends the group at once and takes the
    // callback from here.
    OnFinish = std::move(finish);
    BeginNextDialog(isJump);
}

void UIDialogGroupHandler::BeginNextDialog(bool next)
{
    if (next) {
        curOneDialogIndex += 1;
    }
    if (curOneDialogIndex >= dialogList.size()) {
        EndDialog();
        return;
    }
    const std::shared_ptr<BaseDialog> entry = dialogList[curOneDialogIndex];
    if (auto line = std::dynamic_pointer_cast<OneDialog>(entry)) {
        BeginOneDialog(line);
    } else if (auto menu = std::dynamic_pointer_cast<OptionDialog>(entry)) {
        BeginOptionDialog(menu);
    } else if (auto shown = std::dynamic_pointer_cast<ExhibitionDialog>(entry)) {
        // DoExhibition does not move the index, so the group stays at this entry until
        // BeginNextDialog is called again.
        DoExhibition(shown);
    }
}

void UIDialogGroupHandler::EndDialog()
{
    // Taken before the call, so that the callback runs once even when it ends the group again.
    DialogCallback finish = std::exchange(OnFinish, {});
    // The stage pauses and the blur go back before the callback, which may begin a group that sets its own.
    ClearBg();
    RestoreStagePauses();
    if (finish) {
        finish();
    }
    ReleaseCutScenePause();
    if (!IsClose()) {
        Close();
    }
}

void UIDialogGroupHandler::ReleaseCutScenePause()
{
    if (!mHoldsCutSceneLine) {
        return;
    }
    mHoldsCutSceneLine = false;
    // The cut-scene waits for a tap on this screen's line: once the screen is gone no tap can reach it.
    TimeLineManager& timeline = TimeLineManager::Instance();
    // Continue is sent only if the dialogue pause is really set, so a running cut-scene or one
    // paused for another reason is not touched.
    if (timeline.IsPlay() && timeline.IsPauseSet(TimeLineManager::PauseTypeEnum::DialogPause)) {
        timeline.Continue(TimeLineManager::PauseTypeEnum::DialogPause);
    }
}

// The group hands back the story stage's time and AI pauses it set: left on, the map's actors would never think again.
void UIDialogGroupHandler::RestoreStagePauses()
{
    if (!mPausedStage) {
        return;
    }
    // Cleared even when the stage has gone: the saved values belonged to it and must not reach a
    // later stage.
    mPausedStage = false;
    if (StageDrama* stage = RunningStoryStage()) {
        stage->SetIsBattleTimePause(mPreviousBattleTimePause);
        stage->IsPauseAI = mPreviousPauseAI;
    }
}

std::shared_ptr<OptionDialog> UIDialogGroupHandler::curOptionDialog() const
{
    if (curOneDialogIndex >= dialogList.size()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<OptionDialog>(dialogList[curOneDialogIndex]);
}

// --- lines ---

void UIDialogGroupHandler::LeavePreviousLine(const std::shared_ptr<OneDialog>& line)
{
    if (mCurrentUIDialog != nullptr) {
        mCurrentUIDialog->Hide();
    }
    // For a line of a group, BeginOneDialog has just moved the old line here. With roles 1 and 2
    // in it and 2 and 3 in the new line, 1 is hidden, 2 stays on screen and 3 is left for
    // ShowLine. Without a new line all of them are hidden.
    if (lastOneDialog != nullptr) {
        for (const auto& previous : lastOneDialog->showRoleList) {
            if (previous == nullptr) {
                continue;
            }
            const bool kept = line != nullptr &&
                              std::any_of(line->showRoleList.begin(), line->showRoleList.end(), [&](const auto& role) {
                                  return role != nullptr && role->RoleID == previous->RoleID;
                              });
            if (!kept) {
                if (DialogRoleCtrl* role = RoleCtrl(previous->RoleID)) {
                    role->Hide();
                }
            }
        }
    }
    // Marks the photo objects free and hides them; ShowPhotos takes them over by position for the
    // new line.
    for (const auto& photo : m_lastDialogPhotoList) {
        if (photo->PhotoObject) {
            photo->IsInUse = false;
            photo->PhotoObject->SetActive(false);
        }
    }
}

void UIDialogGroupHandler::BeginOneDialog(const std::shared_ptr<OneDialog>& line)
{
    // The order matters: LeavePreviousLine and ShowLine compare the two lines, and the text's
    // finish callback checks curOneDialog, which must therefore name the new line before ShowLine
    // runs.
    lastOneDialog = curOneDialog;
    curOneDialog = line;
    line->Init();
    runTimer = 0;
    percent = 0;
    totalTime = line->totalTime;
    LeavePreviousLine(line);
    ShowLine(line);
    SetBg();
}

void UIDialogGroupHandler::ShowLine(const std::shared_ptr<OneDialog>& line)
{
    // Reset before StartDialog: a text with nothing to type reports its end inside that call, and
    // a later reset would wipe it.
    curDialogIsFinsh = false;
    if (mCurrentUIDialog != nullptr) {
        mCurrentUIDialog->Hide();
    }
    const auto style = static_cast<std::int32_t>(line->dialogStyleType);
    mCurrentUIDialog = GetCurrentDialogFrameHandler(style);
    if (mCurrentUIDialog == nullptr) {
        Debug::LogError("错误，无法获得对话框！");
        return;
    }
    const auto frame = std::static_pointer_cast<UIDialog>(mCurrentUIDialog);
    // The normal style stays where its frame was created; other styles take the position from the
    // line.
    if (style != static_cast<std::int32_t>(DialogStyleTypeEnum::NormalStyle)) {
        frame->SetDialogPos(line->dialogPosX, line->dialogPosY);
    }
    if (m_focusMaskGO) {
        m_focusMaskGO->SetActive(line->IsShowFocusMask);
    }
    // Such a line has no text to wait for, so the next tap can move on; its roles, photos and
    // events are still set up below.
    if (line->DialogID < 1) {
        mCurrentUIDialog->Hide();
        curDialogIsFinsh = true;
    } else {
        mCurrentUIDialog->Show();
        // The frame reports the end of this line's text only while this line is current.
        const std::weak_ptr<UIHandler> self = weak_from_this();
        const std::weak_ptr<OneDialog> shown = line;
        frame->StartDialog(line->RoleName, line->dialogText, line->HeadIconAssetID, line->CharsPerSecond,
                           [self, shown]() {
                               const auto screen = std::static_pointer_cast<UIDialogGroupHandler>(self.lock());
                               if (screen != nullptr && !screen->IsClose() && screen->curOneDialog != nullptr &&
                                   screen->curOneDialog == shown.lock()) {
                                   screen->OnLineTextFinished();
                               }
                           });
    }
    m_dialogEffectCtrl.InitData(this, line->DialogTriggerEventList);
    for (const auto& placement : line->showRoleList) {
        if (placement == nullptr || placement->RoleID == 0) {
            continue;
        }
        // Compared with the previous line, not with mroleModelMap: a role absent from that line
        // has been hidden even if its model exists, and must be shown again.
        const bool isNew =
            lastOneDialog == nullptr ||
            std::none_of(lastOneDialog->showRoleList.begin(), lastOneDialog->showRoleList.end(),
                         [&](const auto& role) { return role != nullptr && role->RoleID == placement->RoleID; });
        if (isNew) {
            DialogRoleNewShow(line->totalTime, placement);
        } else if (DialogRoleCtrl* role = RoleCtrl(placement->RoleID)) {
            role->InitData(line->totalTime, placement);
        }
    }
    ShowPhotos(*line);
    if (m_jumpButton) {
        m_jumpButton->SetActive(line->JumpStageID > 0);
    }
}

void UIDialogGroupHandler::OnLineTextFinished()
{
    curDialogIsFinsh = true;
    if (isAuto) {
        StopRoutine(mAutoRoutine);
        mAutoRoutine = StartRoutine(AutoNext());
    }
}

Engine::Routine UIDialogGroupHandler::AutoNext()
{
    const std::shared_ptr<BaseDialog> waitingFor =
        curOneDialogIndex < dialogList.size() ? dialogList[curOneDialogIndex] : nullptr;
    co_await autoNextYield;
    // Cleared before moving on: the next line may report its end inside BeginNextDialog, and
    // OnLineTextFinished would otherwise stop the very routine it runs in. Clearing it afterwards
    // would erase the id of the new wait.
    mAutoRoutine = 0;
    // A wait begun for one entry never moves on from another: a click may have moved on meanwhile.
    if (isAuto && !IsClose() && curOneDialogIndex < dialogList.size() && dialogList[curOneDialogIndex] == waitingFor) {
        BeginNextDialog(true);
    }
}

// Begins a cut-scene line, which has no entry in dialogList. The frame is shown without setting a
// text; GetContentText and GetTypeWriter give access to its text and writer.
void UIDialogGroupHandler::BeginOneDialog(std::int32_t style, float x, float y)
{
    LeavePreviousLine(nullptr);
    UIHandler::Ptr frame = GetCurrentDialogFrameHandler(style);
    if (frame == nullptr) {
        return;
    }
    mCurrentUIDialog = frame;
    curDialogIsFinsh = false;
    // From here on the skip, review and auto buttons act for the cut-scene, until a group begins
    // or EndDialog releases it.
    mHoldsCutSceneLine = true;
    ShowAutoTip(TimeLineManager::Instance().IsAutoPlayPlot());
    frame->Show();
    if (const Engine::Handle<Engine::Node> root = frame->GetUIObject()) {
        root->SetLocalPosition(root->LocalPosition() + glm::vec3(x, y, 0.0f));
    }
}

Engine::Handle<Engine::Text> UIDialogGroupHandler::GetContentText() const
{
    const auto frame = std::dynamic_pointer_cast<UIDialog>(mCurrentUIDialog);
    return frame != nullptr ? frame->GetContentText() : Engine::Handle<Engine::Text>();
}

Engine::Handle<TimeLineGradualTypeWriter> UIDialogGroupHandler::GetTypeWriter() const
{
    const auto frame = std::dynamic_pointer_cast<UIDialog>(mCurrentUIDialog);
    return frame != nullptr ? frame->GetTypeWriter() : Engine::Handle<TimeLineGradualTypeWriter>();
}

// Makes a frame on the first use of its style and keeps it in mDialogTypeMap, so a later line of
// that style gets the same frame again. The style number is also the id of the UI item.
UIHandler::Ptr UIDialogGroupHandler::GetCurrentDialogFrameHandler(std::int32_t style)
{
    if (const auto found = mDialogTypeMap.find(style); found != mDialogTypeMap.end()) {
        return found->second;
    }
    UIHandler::Ptr frame = AddUIItem(style, IsNormalFrameStyle(style) ? m_dialogNormalNode : m_dialogFrameNode);
    // This test is what allows the static casts of mCurrentUIDialog to UIDialog in the rest of the
    // class.
    if (frame != nullptr && std::dynamic_pointer_cast<UIDialog>(frame) == nullptr) {
        Debug::LogError("对话框模板不是对话框，样式是：{}", style);
        frame->Close();
        frame = nullptr;
    }
    if (frame != nullptr) {
        if (const Engine::Handle<Engine::Node> root = frame->GetUIObject()) {
            root->SetLocalPosition(glm::vec3(0.0f));
        }
    }
    // A style that cannot be made is remembered as having none.
    mDialogTypeMap[style] = frame;
    return frame;
}

void UIDialogGroupHandler::DialogRoleNewShow(std::int32_t lineTime, const std::shared_ptr<OneDialogRole>& placement)
{
    // A role with a controller from an earlier line is placed and shown again without loading its
    // model.
    if (DialogRoleCtrl* role = RoleCtrl(placement->RoleID)) {
        role->InitData(lineTime, placement);
        role->Show();
        return;
    }
    const auto prefab = Hearth::AssetManager::AssetManager::Instance().LoadAsset<Hearth::AssetManager::PrefabAsset>(
        placement->model_Id);
    // A role whose model fails to load stays out of mroleModelMap. RoleCtrl then gives null and
    // the line plays on without it.
    if (prefab == nullptr) {
        return;
    }
    const Engine::Handle<Engine::Node> model = Hearth::AssetManager::AssetManager::Instance().Instantiate(prefab, true);
    if (!model) {
        return;
    }
    GUtility::SetLayer(model, VeltDefine::Instance().Layer_UI);
    ToonShaderSEHelper::SetShaderAlphaQueue(true, model);
    const Engine::Handle<DialogRoleCtrl> role = model->AddComponent<DialogRoleCtrl>();
    mroleModelMap[placement->RoleID] = role;
    role->InitView(modelAnchor_left, modelAnchor_mid, modelAnchor_right);
    role->InitData(lineTime, placement);
    role->Show();
    if (ui3dModel) {
        if (const auto models = ui3dModel->GetComponent<UI3DModel>()) {
            models->Refresh();
        }
    }
}

// The pointer is borrowed from the handle in the map, so use it at once and do not keep it past
// AllReset, which destroys the role's object.
DialogRoleCtrl* UIDialogGroupHandler::RoleCtrl(std::int32_t roleId) const
{
    const auto found = mroleModelMap.find(roleId);
    return found != mroleModelMap.end() ? found->second.Get() : nullptr;
}

void UIDialogGroupHandler::ShowPhotos(const OneDialog& line)
{
    if (line.PhotoDataList.empty()) {
        if (m_photoAnchorGO) {
            m_photoAnchorGO->SetActive(false);
        }
        return;
    }
    if (m_photoAnchorGO) {
        m_photoAnchorGO->SetActive(true);
    }
    for (const auto& photo : line.PhotoDataList) {
        if (photo == nullptr) {
            continue;
        }
        // An object is taken over if it is at the same position and was freed by
        // LeavePreviousLine. Two photos for the left in one line therefore do not share: the first
        // marks its object in use, so the second is appended with its own.
        const auto kept =
            std::find_if(m_lastDialogPhotoList.begin(), m_lastDialogPhotoList.end(), [&](const auto& old) {
                return old->PhotoPos == photo->PhotoPos && !old->IsInUse && old->PhotoObject;
            });
        if (kept != m_lastDialogPhotoList.end()) {
            (*kept)->IsInUse = true;
            photo->PhotoObject = (*kept)->PhotoObject;
            photo->PhotoObject->SetActive(true);
            *kept = photo;
        } else {
            m_lastDialogPhotoList.push_back(photo);
        }
        photo->IsInUse = true;
        if (!photo->LoadPhoto(photo->PhotoObject)) {
            continue;
        }
        Engine::Handle<Engine::Node> anchor;
        switch (photo->PhotoPos) {
        case PhotoPosTypeEnum::Left:
            anchor = m_photoAnchorLeft;
            break;
        case PhotoPosTypeEnum::Middle:
            anchor = m_photoAnchorCenter;
            break;
        case PhotoPosTypeEnum::Right:
            anchor = m_photoAnchorRight;
            break;
        default:
            Debug::LogError("位置信息出错了，将使用默认的左边位置，请检查！ ");
            anchor = m_photoAnchorLeft;
            break;
        }
        photo->SetParent(anchor);
    }
}

// --- background ---

void UIDialogGroupHandler::SetBlur(bool on)
{
    // Passes on changes only, so EndDialog and OnClose may both switch the blur off, and a blur
    // this screen did not switch on is left alone.
    if (mBlurOn == on) {
        return;
    }
    mBlurOn = on;
    CameraManager::Instance().SetGaussianBlurEnable(on, 3, 1, 1.0f);
}

void UIDialogGroupHandler::SetBg()
{
    if (curOneDialog == nullptr) {
        return;
    }
    switch (curOneDialog->dialogBg.bgType) {
    case BackGroundType::SceneBg:
        if (BGImage) {
            BGImage->GetNode().SetActive(false);
        }
        if (m_isUseGaussianBlur) {
            SetBlur(true);
        }
        return;
    case BackGroundType::ImageBg:
        // The blur is not touched here: if an earlier scene line switched it on, it stays on until
        // ClearBg.
        if (BGImage) {
            BGImage->GetNode().SetActive(true);
            UIUtility::SetRawImage(BGImage, curOneDialog->dialogBg.bgImageId);
        }
        return;
    }
}

void UIDialogGroupHandler::ClearBg()
{
    // Whatever the last line's background, the blur that this group switched on goes off.
    SetBlur(false);
}

void UIDialogGroupHandler::PauseDialog()
{
    if (const auto frame = std::static_pointer_cast<UIDialog>(mCurrentUIDialog)) {
        frame->PauseWriteEffect();
    }
}

void UIDialogGroupHandler::ContinueDialog()
{
    if (const auto frame = std::static_pointer_cast<UIDialog>(mCurrentUIDialog)) {
        frame->ContinueWriteEffect();
    }
}

// Destroys the role models, where OnClose just forgets them. It has to run before OnClose, which
// empties the map and would leave nothing here to destroy.
void UIDialogGroupHandler::AllReset()
{
    StopRoutine(mAutoRoutine);
    mAutoRoutine = 0;
    SetAuto(false);
    for (const auto& [roleId, role] : mroleModelMap) {
        if (role) {
            GUtility::DestoryObject(role->Owner());
        }
    }
    mroleModelMap.clear();
    curOneDialog.reset();
    lastOneDialog.reset();
}

// --- per frame ---

void UIDialogGroupHandler::OnUpdate()
{
    if (mCurrentUIDialog == nullptr || curOneDialog == nullptr) {
        return;
    }
    const std::int32_t elapsedMs = static_cast<std::int32_t>(deltaTime * 1000.0f);
    // At 500 of 2000 ms percent becomes 25. It goes on past 100 while the line waits for a tap, so
    // 3000 ms give 150.
    runTimer += elapsedMs;
    // A line of no length is complete from its start.
    const float share = totalTime != 0 ? static_cast<float>(runTimer) * 100.0f / static_cast<float>(totalTime)
                                       : static_cast<float>(FullPercent);
    // A line left open for hours past a very short play time must not leave the integer range.
    percent = static_cast<std::int32_t>(std::nearbyint(std::clamp(share, -PercentLimit, PercentLimit)));
    if (isEditor) {
        std::static_pointer_cast<UIDialog>(mCurrentUIDialog)
            ->SetDialogPos(curOneDialog->dialogPosX, curOneDialog->dialogPosY);
    }
    // Kept apart from curOneDialog, which an event in DoUpdateEvent may replace before the test
    // for a forced line.
    const std::shared_ptr<OneDialog> line = curOneDialog;
    for (const auto& placement : line->showRoleList) {
        if (placement == nullptr) {
            continue;
        }
        if (DialogRoleCtrl* role = RoleCtrl(placement->RoleID)) {
            role->DoUpdate(percent, elapsedMs);
        }
    }
    DoUpdateEvent(percent);
    // Only from the forced line itself: an entry that followed it must not be skipped.
    if (percent > ForcedLineEndPercent && line->IsForceLook && curOneDialog == line &&
        curOneDialogIndex < dialogList.size() && dialogList[curOneDialogIndex] == line) {
        BeginNextDialog(true);
    }
}

void UIDialogGroupHandler::LateUpdate(float dt)
{
    UIHandler::LateUpdate(dt);
    const auto elapsedMs = static_cast<std::int32_t>(dt * 1000.0f);
    for (const auto& [roleId, role] : mroleModelMap) {
        if (role) {
            role->DoLateUpdate(elapsedMs);
        }
    }
}

// Runs the effect scheduler first and the line's own event list second. Besides OnUpdate,
// OnClickNext calls it with 100, so that events still ahead are not lost when the player leaves a
// line early.
void UIDialogGroupHandler::DoUpdateEvent(std::int32_t newPercent)
{
    m_dialogEffectCtrl.DoUpdate(newPercent);
    RunLineEvents(newPercent);
}

void UIDialogGroupHandler::RunLineEvents(std::int32_t atPercent)
{
    if (curOneDialog == nullptr) {
        return;
    }
    // A copy: an event may move the screen on, which replaces the line.
    const std::vector<std::shared_ptr<BaseDialogTriggerEvent>> events = curOneDialog->DialogTriggerEventList;
    // Effect events are not passed over: one due beside the scheduler's pick runs here without the screen and is spent.
    for (const auto& event : events) {
        // Due means reached, not met exactly: with frames at 48 and 53 percent, an event set to 50
        // runs at 53.
        if (event == nullptr || !event->IsActive || event->TargetTriggerPercentage > atPercent) {
            continue;
        }
        if (event->EventType() == DialogTriggerEventTypeEnum::ChangeOwnerTeamID) {
            event->Execute({}, {m_triggerActor, m_ownerActor});
        } else {
            event->Execute({}, {});
        }
    }
}

// --- buttons ---

void UIDialogGroupHandler::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == mTags::Maskbtn) {
        TimeLineManager& timeline = TimeLineManager::Instance();
        if (timeline.IsPlay()) {
            // With the line unfinished the tap sends the cut-scene to the line's end; with it
            // finished the tap lifts the dialogue pause and ends auto-play.
            if (!curDialogIsFinsh) {
                timeline.JumpToEndForCurrentDialog();
                return;
            }
            timeline.Continue(TimeLineManager::PauseTypeEnum::DialogPause);
            timeline.SetIsAutoPlayPlot(false);
            ShowAutoTip(false);
            if (timeline.IsWaitForFullTimeDialog() && mCurrentUIDialog != nullptr) {
                mCurrentUIDialog->Close();
            }
            return;
        }
        // A forced line ignores taps and ends by its time in OnUpdate.
        if (curOneDialog == nullptr || !curOneDialog->IsForceLook) {
            OnClickNext();
        }
    } else if (tag == mTags::JumpStageButton) {
        OnClickEnterStageButton();
    } else if (tag == mTags::SkipBtn) {
        OnClickSkip();
    } else if (tag == mTags::ReviewBtn) {
        OnClickReview();
    } else if (tag == mTags::AutoBtn) {
        OnClickAuto();
    } else if (tag == mTags::HideButton) {
        OnClickShowMenu();
    }
}

void UIDialogGroupHandler::OnClickNext()
{
    // The tests form a ladder, and a tap does one thing: it is ignored at a menu, brings back the
    // hidden menu state, ends auto-play, moves on from a finished text or completes the chunk
    // being typed.
    if (dialogList.empty() || curOptionDialog() != nullptr) {
        return;
    }
    if (!isShowMenu) {
        isShowMenu = true;
        return;
    }
    if (isAuto) {
        SetAuto(false);
        return;
    }
    if (curDialogIsFinsh) {
        // A tap at 40 percent would otherwise skip an event set to 80; it runs now, before the
        // line is left.
        DoUpdateEvent(FullPercent);
        BeginNextDialog(true);
        return;
    }
    if (const auto frame = std::static_pointer_cast<UIDialog>(mCurrentUIDialog)) {
        // Ends one chunk, not the text: a text cut into three can take three such taps.
        frame->TypeWriterFinish();
    } else {
        // No frame could be made for this line, so nothing will report its end; the tap marks it
        // finished and the following tap moves on.
        OnLineTextFinished();
    }
}

void UIDialogGroupHandler::OnClickSkip()
{
    // A cut-scene's line holds no group to skip in: the button skips what the cut-scene waits on, the rest of the
    // line or the pause after it, instead of doing nothing.
    if (mHoldsCutSceneLine) {
        TimeLineManager& timeline = TimeLineManager::Instance();
        if (!curDialogIsFinsh) {
            timeline.JumpToEndForCurrentDialog();
        } else {
            timeline.Continue(TimeLineManager::PauseTypeEnum::DialogPause);
        }
        return;
    }
    // Choices cannot be skipped. From index 0 of line, line, menu, line the skip lands on index 2;
    // the lines passed over are not shown and their events do not run. With no menu ahead the
    // manager ends the group.
    for (std::size_t i = curOneDialogIndex; i < dialogList.size(); ++i) {
        if (auto menu = std::dynamic_pointer_cast<OptionDialog>(dialogList[i])) {
            curOneDialogIndex = i;
            BeginOptionDialog(menu);
            return;
        }
    }
    DialogGroupManager::Instance().EndDialogGroup();
}

void UIDialogGroupHandler::OnClickReview()
{
    // A cut-scene's lines are kept in the story stage's conversation log, not in this screen's entries.
    if (mHoldsCutSceneLine) {
        UIDramaConversationPanel::ShowOverMainCamera();
        return;
    }
    if (uiReviewHandler != nullptr) {
        uiReviewHandler->Show();
    }
    // One more than the index, so that the current line is in the review too: at index 2 it covers
    // entries 0 to 2.
    GetAllOneDialog(curOneDialogIndex + 1);
    if (uiReviewHandler != nullptr) {
        uiReviewHandler->InitData(cacheReviewList);
    }
}

void UIDialogGroupHandler::OnClickAuto()
{
    // A cut-scene's line moves on by the cut-scene's own auto-play, which outlives this screen.
    if (mHoldsCutSceneLine) {
        TimeLineManager& timeline = TimeLineManager::Instance();
        timeline.SetIsAutoPlayPlot(!timeline.IsAutoPlayPlot());
        ShowAutoTip(timeline.IsAutoPlayPlot());
        return;
    }
    if (isAuto) {
        SetAuto(false);
        return;
    }
    // A finished text has already reported its end, so no wait will start for it; the step is
    // taken here. A text still being typed starts the wait itself once auto is on.
    if (curDialogIsFinsh) {
        BeginNextDialog(true);
    }
    SetAuto(true);
}

void UIDialogGroupHandler::SetAuto(bool on)
{
    isAuto = on;
    ShowAutoTip(on);
}

void UIDialogGroupHandler::ShowAutoTip(bool on)
{
    if (AutoTips_txt) {
        AutoTips_txt->GetNode().SetActive(on);
    }
}

void UIDialogGroupHandler::OnClickEnterStageButton()
{
    if (curOneDialog == nullptr || curOneDialog->JumpStageID < 1) {
        Debug::LogError("尝试跳转战斗，但是数据出错了，请检查代码！");
        return;
    }
    const auto prepare = eUIType::UI_PrepareBattle;
    if (const UIHandler::Ptr open = UIManager::Instance().GetUI(prepare)) {
        open->Close();
    }
    // Copied out, so the lambda does not depend on curOneDialog, which closing this screen clears.
    const std::int32_t stageId = curOneDialog->JumpStageID;
    UIManager::Instance().CreateAndShowUI(prepare, [stageId](const UIHandler::Ptr& screen) {
        screen->SetUIData(Engine::ValueList{Engine::Value("Refresh"), Engine::Value(stageId)});
    });
    EndDialog();
}

// Collects the spoken lines among the first count entries, leaving out menus and shown objects.
// The returned reference is to a shared cache that the next call overwrites; a count beyond the
// list is cut to its size.
const std::vector<std::shared_ptr<OneDialog>>& UIDialogGroupHandler::GetAllOneDialog(std::size_t count)
{
    cacheReviewList.clear();
    for (std::size_t i = 0; i < count && i < dialogList.size(); ++i) {
        if (auto line = std::dynamic_pointer_cast<OneDialog>(dialogList[i])) {
            cacheReviewList.push_back(std::move(line));
        }
    }
    return cacheReviewList;
}

// --- choices and shown objects ---

void UIDialogGroupHandler::BeginOptionDialog(const std::shared_ptr<OptionDialog>& menu)
{
    if (optionHandler == nullptr) {
        return;
    }
    optionHandler->Show();
    const std::weak_ptr<UIHandler> self = weak_from_this();
    optionHandler->InitData(menu, [self, menu](int index) {
        const auto screen = std::static_pointer_cast<UIDialogGroupHandler>(self.lock());
        if (screen != nullptr && menu != nullptr && index >= 0 &&
            static_cast<std::size_t>(index) < menu->option_list.size()) {
            screen->OnClickOptionItem(menu->option_list[static_cast<std::size_t>(index)]);
        }
    });
}

void UIDialogGroupHandler::OnClickOptionItem(const std::shared_ptr<DialogOptionsData>& choice)
{
    // A choice without events is logged and the menu stays open, as Hide comes after the events
    // have run.
    if (choice == nullptr || choice->OptionEventList.empty()) {
        Debug::LogError("所选项没有对应的事件");
        return;
    }
    // A copy: a jump appends entries and a continue moves on while the list is walked.
    const std::vector<std::shared_ptr<BaseDialogTriggerEvent>> events = choice->OptionEventList;
    for (const auto& event : events) {
        if (event == nullptr) {
            continue;
        }
        switch (event->EventType()) {
        case DialogTriggerEventTypeEnum::ChangeOwnerTeamID: {
            const auto* team = dynamic_cast<const DialogTriggerForChangeTeamID*>(event.get());
            if (team != nullptr && team->OperationType == OperationTyeEnum::ToEventOwner) {
                event->Execute({}, {m_ownerActor});
            } else {
                event->Execute({}, {});
            }
            break;
        }
        case DialogTriggerEventTypeEnum::Continue:
            event->Execute({}, {this});
            break;
        case DialogTriggerEventTypeEnum::JumpDialog:
            // The jump gets OnFinish handed over, so the group that follows can carry the same
            // finish callback.
            event->Execute({}, {this, m_triggerActor, m_ownerActor, OnFinish});
            break;
        default:
            event->Execute({}, {});
            break;
        }
    }
    if (optionHandler != nullptr && !IsClose()) {
        optionHandler->Hide();
    }
}

// The tag is the key of a shown object. Once bound it is just switched on and off, so a second
// show entry with the same tag ignores its asset id and position.
void UIDialogGroupHandler::DoExhibition(const std::shared_ptr<ExhibitionDialog>& entry)
{
    if (!entry->IsShow) {
        HideExhibition(entry->CustomTagName);
        return;
    }
    if (const Engine::Handle<Engine::Node> bound = GetBindObject(entry->CustomTagName)) {
        bound->SetActive(true);
        return;
    }
    AddExhibition(entry->CustomTagName, entry->AssetID, entry->Position.x, entry->Position.y);
}

void UIDialogGroupHandler::AddExhibition(const std::string& tag, std::int32_t assetId, float x, float y)
{
    if (tag.empty()) {
        Debug::LogError("尝试添加展示物件，但是名字为空！");
        return;
    }
    if (IsBindObjectExist(tag)) {
        Debug::LogError("尝试添加展示物件，但是名字重复了，名字是：[{}]", tag);
        return;
    }
    const Engine::Handle<Engine::Node> shown =
        Hearth::AssetManager::AssetManager::Instance().LoadAssetAndInstantiate(assetId, true);
    if (!shown) {
        Debug::LogError("加载展示资源失败了，请检查代码和文件配置！其资源ID是：{}", assetId);
        return;
    }
    // Parent first: the position set next is local and counts from the exhibition zone.
    shown->SetParent(m_exhibitionZone, false);
    shown->SetLocalPosition({x, y, 0.0f});
    // From here GetBindObject finds the object by its tag, which lets a later entry hide it or
    // show it again without loading.
    AddBindEntityByTag(tag, shown);
}

void UIDialogGroupHandler::HideExhibition(const std::string& tag)
{
    if (const Engine::Handle<Engine::Node> bound = GetBindObject(tag)) {
        bound->SetActive(false);
    }
}
