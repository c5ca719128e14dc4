/*
 * Shows the conversation list of the running story stage over a blurred screen capture, and holds
 * stage, sound and timeline still meanwhile. ShowUI creates the screen, hands it the capture,
 * blurs that into the background, stops the dialogue text, fills the list and takes the pauses
 * last. The list makes rows by cloning a template and fills them by index straight from the stage,
 * so no copy of the entries is kept here. OnClose gives back through ReleaseTaken whatever the
 * flags and texture pointers say is still held.
 */
#include "dialogue/ui_drama_conversation_panel.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "dialogue/dialog_events.h"
#include "dialogue/dialog_group_manager.h"
#include "dialogue/ui_dialog.h"
#include "dialogue/ui_dialog_group_handler.h"
#include "engine/canvas/image.h"
#include "engine/canvas/recycling_list.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/camera/camera_manager.h"
#include "presentation/render/gaussian_blur_effect.h"
#include "presentation/render/render_shaders.h"
#include "presentation/render/screen_trans_effect.h"
#include "timeline/stage_drama.h"
#include "timeline/timeline_manager.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>
#include <utility>

namespace {

using Pause = TimeLineManager::PauseTypeEnum;

// The blur of the capture: iterations, down-sampling and size.
constexpr int CaptureBlurIterations = 2;
constexpr int CaptureBlurDownSample = 2;
constexpr float CaptureBlurSize = 1.0f;

} // namespace

// --- row ---

void UIDramaConversationItem::OnInit()
{
    mNameText = GetComByTag<Engine::Text>(mTags::NameText, false);
    mContentText = GetComByTag<Engine::Text>(mTags::ContentText, false);
    mHeadIcon = GetComByTag<Engine::Image>(mTags::HeadIcon, false);
    mHeadIconZone = GetBindObject(mTags::HeadIconZone);
    mNoOneZone = GetBindObject(mTags::NoOneZone);
}

// Sets both the shown and the hidden state of the name and the zones on each call, because the
// list can fill the same row again with another entry and nothing of the former one may stay. Name
// and icon are judged apart: a row with a name but no icon still shows the name beside the
// no-speaker zone.
void UIDramaConversationItem::Refresh(const std::string& name, const std::string& content, const std::string& headIcon)
{
    if (mNameText) {
        mNameText->GetNode().SetActive(!name.empty());
        if (!name.empty()) {
            mNameText->SetContent(name);
        }
    }
    // The two zones exclude each other; one that is not bound is passed over.
    const auto showSpeaker = [&](bool speaker) {
        if (mHeadIconZone) {
            mHeadIconZone->SetActive(speaker);
        }
        if (mNoOneZone) {
            mNoOneZone->SetActive(!speaker);
        }
    };
    // Stays false for an empty icon, an unbound image or a SetImage that gives false. In the last
    // two cases the speaker zone has already been switched on, and the call below switches it off
    // again.
    bool hasIcon = false;
    if (!headIcon.empty()) {
        showSpeaker(true);
        hasIcon = mHeadIcon && UIUtility::SetImage(mHeadIcon, headIcon, true, 0.0f, false);
    }
    if (!hasIcon) {
        showSpeaker(false);
    }
    if (mContentText) {
        mContentText->SetContent(content);
    }
}

// --- panel ---

void UIDramaConversationPanel::ShowUI(std::shared_ptr<Engine::RenderTexture> capture)
{
    // The work sits in the callback because it needs the created screen. The lambda is mutable so
    // that it can move the capture on to the panel, leaving a single owner to release it.
    UIManager::Instance().CreateAndShowUI(
        static_cast<eUIType>(ScreenId), [capture = std::move(capture)](const UIHandler::Ptr& screen) mutable {
            const auto panel = std::dynamic_pointer_cast<UIDramaConversationPanel>(screen);
            if (panel == nullptr) {
                // Nothing else will give the capture back.
                if (capture != nullptr) {
                    capture->Release();
                }
                return;
            }
            panel->mCaptureTexture = std::move(capture);
            panel->PauseBefore();
            panel->PauseAfter();
            panel->Refresh();
            panel->TakePauses();
        });
}

void UIDramaConversationPanel::ShowOverMainCamera()
{
    // The capture is made while the argument is evaluated, so before ShowUI asks for the panel.
    // Without a main camera the panel gets null and opens with no blurred background, since
    // PauseBefore then returns at once.
    const Engine::Handle<Engine::Camera> camera = CameraManager::Instance().MainCamera();
    ShowUI(camera ? ZScreenEffectHelper::CaptureScreenRT(camera.Get()) : nullptr);
}

// Each flag is set only where the pause was really taken. With no story stage running,
// mPausedStage stays false and closing does not resume a stage this panel never paused.
void UIDramaConversationPanel::TakePauses()
{
    // The panel gives back on close what it takes here, so an open panel holds each pause once.
    if (!mPausedStage) {
        if (StageDrama* stage = GDialog::RunningStoryStage()) {
            stage->PauseAll(true, false);
            mPausedStage = true;
        }
    }
    if (!mPausedSound) {
        SoundManager::Instance().PauseAllSound();
        mPausedSound = true;
    }
    if (!mPausedTimeline) {
        TimeLineManager::Instance().Pause(Pause::DialogRecordPause);
        mPausedTimeline = true;
    }
}

void UIDramaConversationPanel::OnInit()
{
    mReturnButton = GetComByTag<Engine::Button>(mTags::ReturnButton, false);
    mItemGrid = GetBindObject(mTags::ItemGrid);
    mItemGridRect = GetComByTag<Engine::RectTransform>(mTags::ItemGrid, false);
    mScrollTransRect = GetComByTag<Engine::RectTransform>(mTags::ScrollRect, false);
    mRecycleList = GetComByTag<Engine::RecyclingList>(mTags::ScrollRect, false);
    mImageA = GetComByTag<Engine::RawImage>(mTags::Image_A, false);
    mScrollBar = GetBindObject(mTags::ScrollBar);
    if (IsBindObjectExist(mTags::UIDramaConversationItem)) {
        mItemSample = GetUIHandlerByTag<UIDramaConversationItem>(mTags::UIDramaConversationItem);
    }
    if (mItemSample != nullptr) {
        // The template is the first entry of the list of rows; the clones made by makeCell follow
        // it.
        mItemList.push_back(mItemSample);
        if (const Engine::Handle<Engine::Node> sample = mItemSample->GetUIObject()) {
            // The template only lends its shape to the rows.
            sample->SetActive(false);
        }
    }
    if (mRecycleList) {
        // The list stores both callbacks, so they hold the panel weakly; a strong pointer would
        // keep it alive through its own list. Once the panel is gone, makeCell gives an empty
        // handle and fillCell does nothing.
        const std::weak_ptr<UIHandler> self = weak_from_this();
        mRecycleList->makeCell = [self](Engine::Handle<Engine::Node> /*content*/) -> Engine::Handle<Engine::Node> {
            const auto panel = std::static_pointer_cast<UIDramaConversationPanel>(self.lock());
            if (panel == nullptr || panel->mItemSample == nullptr) {
                return {};
            }
            const auto row = panel->mItemSample->CloneUIHandler<UIDramaConversationItem>(panel->mItemGrid);
            if (row == nullptr) {
                return {};
            }
            // Keeps the handler alive and lets fillCell find it again by its node.
            panel->mItemList.push_back(row);
            row->Show();
            row->GetUIObject()->SetActive(true);
            return row->GetUIObject();
        };
        mRecycleList->fillCell = [self](Engine::Handle<Engine::Node> cell, int index) {
            const auto panel = std::static_pointer_cast<UIDramaConversationPanel>(self.lock());
            // The stage is asked for anew on each fill, as it may have ended since the count was
            // set. The negative check has to come before the cast, which would turn -1 into a huge
            // unsigned index.
            StageDrama* stage = GDialog::RunningStoryStage();
            if (panel == nullptr || stage == nullptr || index < 0 ||
                static_cast<std::size_t>(index) >= stage->GetConversationList().size()) {
                return;
            }
            const auto row = std::find_if(panel->mItemList.begin(), panel->mItemList.end(),
                                          [&](const auto& held) { return held->GetUIObject() == cell; });
            if (row != panel->mItemList.end()) {
                const DramaConversationData& entry = stage->GetConversationList()[static_cast<std::size_t>(index)];
                (*row)->Refresh(entry.Name(), entry.Content(), entry.HeadIconAssetIDStr());
                (*row)->Show();
            }
        };
    }
    // shared_from_this needs the panel to be owned by a shared pointer already, so this cannot
    // move into a constructor.
    AddEventListener(
        EventDefine::OnChangeSceneStartFadeOut,
        EventManager::EventDelegate::Bind(std::static_pointer_cast<UIDramaConversationPanel>(shared_from_this()),
                                          &UIDramaConversationPanel::OnChangeSceneStartFadeOut));
}

void UIDramaConversationPanel::OnChangeSceneStartFadeOut(const EventManager::EventArgs* /*args*/)
{
    Debug::LogError("OnChangeSceneStartFadeOut");
    Close();
}

void UIDramaConversationPanel::InitData(std::shared_ptr<Engine::RenderTexture> capture)
{
    mCaptureTexture = std::move(capture);
    PauseBefore();
    PauseAfter();
}

// Needs both the capture and the image. If either is missing nothing is blurred, and a capture
// that is present stays with the panel until ReleaseTaken releases it.
void UIDramaConversationPanel::PauseBefore()
{
    if (mCaptureTexture == nullptr || !mImageA) {
        return;
    }
    // A blur texture still held from an earlier call is used again, so only one temporary has to
    // be given back on close.
    if (mTempBlurTexture == nullptr) {
        mTempBlurTexture = Engine::RenderTexture::GetTemporary(mCaptureTexture->Width(), mCaptureTexture->Height(), 0);
    }
    mImageABlurEffect = mImageA->GetNode().GetComponent<GaussianBlurEffect>();
    if (!mImageABlurEffect) {
        mImageABlurEffect = mImageA->GetNode().AddComponent<GaussianBlurEffect>();
    }
    if (mImageABlurEffect) {
        mImageABlurEffect->Init(CaptureBlurIterations, CaptureBlurDownSample, CaptureBlurSize);
        mImageABlurEffect->OnRenderImageImpl(mCaptureTexture, mTempBlurTexture.get());
    }
    // Released only after the blur has read it. The exchange clears the member first, so
    // ReleaseTaken finds null and does not release it a second time.
    std::exchange(mCaptureTexture, nullptr)->Release();
    // The image shows the blurred texture through the glass shader, which samples a texture of the renderer.
    if (mShowMaterial == nullptr) {
        if (const auto shader = LoadRenderShader(RenderShaderNames::UIBlurGlass)) {
            mShowMaterial = std::make_shared<Engine::Material>(shader, "ConversationBackground");
            mShowMaterial->EnableKeyword("_BLURMODE_NONE");
            mShowMaterial->SetFloat("_BlurMode", 0.0f);
        }
    }
    // Done on each call, also when the material already exists, because ReleaseTaken takes the
    // texture out of it.
    if (mShowMaterial != nullptr) {
        mShowMaterial->SetTexture("_GrabTexture", mTempBlurTexture);
        mImageA->SetMaterial(mShowMaterial);
    }
    mImageA->GetNode().SetActive(true);
}

void UIDramaConversationPanel::PauseAfter()
{
    // The open dialogue screen, also one that a cut-scene's line opened outside any dialogue group.
    const auto dialog = UIManager::Instance().GetUI<UIDialogGroupHandler>(eUIType::Dialog);
    if (dialog == nullptr || dialog->IsClose()) {
        return;
    }
    // A current frame that is not a UIDialog gives null here and is left alone.
    if (const auto frame = std::dynamic_pointer_cast<UIDialog>(dialog->GetCurrentDialogFrameHandler())) {
        frame->PauseWriteEffect();
    }
}

void UIDramaConversationPanel::Refresh()
{
    StageDrama* stage = GDialog::RunningStoryStage();
    if (stage == nullptr || !mRecycleList) {
        return;
    }
    // The count goes first, so the refresh works with the new number of entries. RefreshCells then
    // has cells that were already there filled anew.
    mRecycleList->SetCount(static_cast<int>(stage->GetConversationList().size()));
    mRecycleList->RefreshCells();
}

void UIDramaConversationPanel::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> /*node*/)
{
    if (tag == mTags::ReturnButton) {
        Close();
    }
}

// Can be called more than once: every flag and texture is cleared by the exchange that tests it,
// so a second call finds nothing to give back.
void UIDramaConversationPanel::ReleaseTaken()
{
    if (std::exchange(mPausedSound, false)) {
        SoundManager::Instance().UnPauseAllSound();
    }
    if (std::exchange(mPausedStage, false)) {
        // The stage may have ended while the panel was open; the flag is cleared even so.
        if (StageDrama* stage = GDialog::RunningStoryStage()) {
            stage->PauseAll(false, false);
        }
    }
    if (const auto capture = std::exchange(mCaptureTexture, nullptr)) {
        capture->Release();
    }
    // The material lets go of the texture before it returns to the temporary pool, where it can be
    // handed out for other drawing.
    if (const auto blurred = std::exchange(mTempBlurTexture, nullptr)) {
        if (mShowMaterial != nullptr) {
            mShowMaterial->SetTexture("_GrabTexture", nullptr);
        }
        Engine::RenderTexture::ReleaseTemporary(blurred);
    }
    if (std::exchange(mPausedTimeline, false)) {
        TimeLineManager::Instance().Continue(Pause::DialogRecordPause);
    }
}

void UIDramaConversationPanel::OnClose()
{
    UIHandler::OnClose();
    ReleaseTaken();
}
