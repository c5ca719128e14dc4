/*
 * Creates the loading screen for a stage and runs its fades, which callers follow by polling a
 * shared flag. The constructor goes through Init, which decides whether the opening animation
 * applies, to CreateLoadingUI, whose callback stores the screen and its overlay groups. MaskFadeIn
 * and MaskFadeOut then pick a group and a direction, and the flag turns true when the tween or
 * timer ends. Each method tolerates a missing screen, since Init may have created none.
 */
#include "map/loading_ui_agent.h"

#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "data/player/user_player.h"
#include "data/tables/rows/stage_tables.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/canvas.h"
#include "engine/tween/tweener.h"
#include "ui/ui_manager.h"

namespace {

constexpr std::int32_t kFirstChapterId = 1;
constexpr const char* kOpenAnimClip = "FXU_Login01End_ani";

} // namespace

LoadingUIAgent::LoadingUIAgent(StageManager* stageManager, std::int64_t playerId, LoadingType type)
    : mStageManager(stageManager)
{
    Init(playerId, type);
}

LoadingUIAgent::~LoadingUIAgent() = default;

bool LoadingUIAgent::IsFirstStage(std::int32_t stageId)
{
    const std::shared_ptr<CSVChapter> chapter = CSVChapter::GetChapter(kFirstChapterId);
    // A missing chapter or an empty stage list makes no stage the first one.
    return chapter != nullptr && !chapter->StageList.empty() && chapter->StageList.front() == stageId;
}

void LoadingUIAgent::Init(std::int64_t playerId, LoadingType type)
{
    // Leaving here keeps the defaults: no screen, no overlay and a viewer id of -1.
    if (mStageManager == nullptr || mStageManager->CurrentStageData() == nullptr) {
        return;
    }
    // TODO(StageState.StaticStageData): the stage being entered; until the stage state offers it, the manager's.
    const std::int32_t stageId = mStageManager->CurrentStageData()->StageId;
    bool openAnim = false;
    if (IsFirstStage(stageId)) {
        const std::shared_ptr<UserPlayer>& player = UserPlayer::MyUserPlayer();
        // Without a player there is no record of the animation having been seen, so it is played.
        openAnim = player == nullptr || !player->HasLookOpenAnim();
    }
    CreateLoadingUI(type, openAnim);
    mViewerPlayerId = playerId;
}

void LoadingUIAgent::CreateLoadingUI(LoadingType type, bool isOpenAnim)
{
    // Both members are stored before the screen is requested, because the callback reads
    // `mIsOpenAnim`.
    mCurType = type;
    mIsOpenAnim = isOpenAnim;
    if (type == LoadingType::Drama) {
        UIManager::Instance().CreateAndShowUI(eUIType::Loading, [this](const UIHandler::Ptr& screen) {
            mLoadingUI = screen;
            screen->MessageReceive(nullptr, kOpenAnimMessage, Engine::Value(mIsOpenAnim));
            // Despite its name this member holds seconds, taken from the screen's configuration.
            // Battle screens do not set it here.
            mIsLoadingUIFixedTime = screen->GetConfigKey<float>("FixedLoadingTime", kDefaultFixedLoadingTime);
            mLoadingFadeCanvasGroup = screen->GetComByTag<Engine::CanvasGroup>("FadeMask");
            mAnimFadeCanvasGroup = screen->GetComByTag<Engine::CanvasGroup>("FadeMaskForAnim");
            if (mIsOpenAnim) {
                mOpenAnimAnimation = screen->GetComByTag<Engine::ClipPlayer>("EffectAnimator");
            }
        });
        return;
    }
    UIManager::Instance().CreateAndShowUI(eUIType::Loading_Battle, [this](const UIHandler::Ptr& screen) {
        mLoadingUI = screen;
        mLoadingFadeCanvasGroup = screen->GetComByTag<Engine::CanvasGroup>("FadeMask");
    });
}

void LoadingUIAgent::FadeGroup(Engine::Handle<Engine::CanvasGroup> group, float from, float to, float seconds)
{
    // `group` has to be valid on entry, and the callers check that. Later the tween tests the
    // handle on each access, as the group may be destroyed during the fade.
    group->SetAlpha(from);
    // Held weakly so that a completion arriving after the agent is gone finds no flag and does
    // nothing.
    const std::weak_ptr<bool> over = mIsFadeEffectOver;
    Engine::Tweener::Main()
        .Float([group] { return group ? group->Alpha() : 0.0f; },
               [group](float alpha) {
                   if (group) {
                       group->SetAlpha(alpha);
                   }
               },
               to, seconds)
        .OnComplete([over] {
            if (const auto flag = over.lock()) {
                *flag = true;
            }
        });
}

void LoadingUIAgent::MaskFadeIn(bool /*isLoadFinished*/)
{
    if (mLoadingUI != nullptr) {
        mLoadingUI->Show();
    }
    // With no overlay there is nothing to wait for, so the fade is over at once. This comes before
    // the battle case and covers it too.
    if (!mLoadingFadeCanvasGroup) {
        *mIsFadeEffectOver = true;
        return;
    }
    *mIsFadeEffectOver = false;
    // The battle screen gets no alpha tween here; a timer alone marks the fade over after 1.2
    // seconds.
    if (mCurType == LoadingType::Battle) {
        const std::weak_ptr<bool> over = mIsFadeEffectOver;
        Global::StartDelayRoutine(kBattleFadeInSeconds, [over] {
            if (const auto flag = over.lock()) {
                *flag = true;
            }
        });
        return;
    }
    // The animation's overlay runs opposite to the story one: its alpha rises from 0 to 1 here and
    // falls in MaskFadeOut, while the story overlay falls here and rises there.
    if (mIsOpenAnim && mAnimFadeCanvasGroup) {
        FadeGroup(mAnimFadeCanvasGroup, 0.0f, 1.0f, kOpenAnimFadeSeconds);
        return;
    }
    FadeGroup(mLoadingFadeCanvasGroup, 1.0f, 0.0f, kStoryFadeSeconds);
}

void LoadingUIAgent::MaskFadeOut(bool /*isLoadFinished*/)
{
    if (mLoadingUI != nullptr) {
        mLoadingUI->Show();
    }
    *mIsFadeEffectOver = false;
    // The type is tested as well because Init can set the animation flag for a battle screen on
    // the first stage.
    if (mCurType == LoadingType::Drama && mIsOpenAnim && mAnimFadeCanvasGroup) {
        UIManager::Instance().CleanFadeInOut();
        FadeGroup(mAnimFadeCanvasGroup, 1.0f, 0.0f, kOpenAnimFadeSeconds);
        if (mOpenAnimAnimation) {
            mOpenAnimAnimation->Play(kOpenAnimClip);
        }
        return;
    }
    if (!mLoadingFadeCanvasGroup) {
        *mIsFadeEffectOver = true;
        return;
    }
    FadeGroup(mLoadingFadeCanvasGroup, 0.0f, 1.0f, kStoryFadeSeconds);
}

void LoadingUIAgent::Hide()
{
    if (mLoadingUI != nullptr) {
        mLoadingUI->Hide();
    }
}

void LoadingUIAgent::CloseLoadingUI()
{
    if (mLoadingUI != nullptr && !mLoadingUI->IsClose()) {
        mLoadingUI->Close();
    }
}

void LoadingUIAgent::SetProcessPercent(std::int32_t percent)
{
    // Stored even without a screen. A screen created later is not sent the stored value; it hears
    // the next call.
    progress = percent;
    if (mLoadingUI != nullptr) {
        mLoadingUI->MessageReceive(nullptr, kPercentMessage, Engine::Value(percent));
    }
}
