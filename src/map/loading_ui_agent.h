#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>

namespace Engine {
class CanvasGroup;
class ClipPlayer;
} // namespace Engine

class StageManager;

/// Drives a stage's loading screen: creates the story or battle screen, fades its black overlay in and out (the
/// opening-animation variant on the game's first stage until the player has seen it), feeds it the percentage and
/// closes it. One per stage loading.
class LoadingUIAgent {
public:
    enum class LoadingType : std::int32_t { Drama = 1, Battle = 2 };

    /// Screen messages: the percentage (int32) and the opening-animation flag (bool).
    static constexpr std::int32_t kPercentMessage = 1;
    static constexpr std::int32_t kOpenAnimMessage = 3;
    static constexpr float kDefaultFixedLoadingTime = 1.5f;
    static constexpr float kStoryFadeSeconds = 0.8f;
    static constexpr float kOpenAnimFadeSeconds = 1.0f;
    static constexpr float kBattleFadeInSeconds = 1.2f;

    LoadingUIAgent(StageManager* stageManager, std::int64_t playerId, LoadingType type);
    ~LoadingUIAgent();
    LoadingUIAgent(const LoadingUIAgent&) = delete;
    LoadingUIAgent& operator=(const LoadingUIAgent&) = delete;

    /// Creates the loading screen; nothing without a stage manager or its stage data.
    void Init(std::int64_t playerId, LoadingType type);
    /// Creates and shows the screen of the type, with the opening animation or not.
    void CreateLoadingUI(LoadingType type, bool isOpenAnim);

    /// Whether the stage is the first of chapter 1.
    static bool IsFirstStage(std::int32_t stageId);

    /// Shows the screen and brings it out of black; the flag is not used.
    void MaskFadeIn(bool isLoadFinished);
    /// Shows the screen and takes it to black; the flag is not used.
    void MaskFadeOut(bool isLoadFinished);
    void Hide();
    void CloseLoadingUI();

    std::int32_t ProcessPercent() const { return progress; }

    /// Stores the percentage and sends it to the screen.
    void SetProcessPercent(std::int32_t percent);

    bool IsFadeEffectOver() const { return *mIsFadeEffectOver; }

    void SetIsFadeEffectOver(bool over) { *mIsFadeEffectOver = over; }

    float IsLoadingUiFixedTime() const { return mIsLoadingUIFixedTime; }

    void SetIsLoadingUiFixedTime(float seconds) { mIsLoadingUIFixedTime = seconds; }

    bool IsOpenAnim() const { return mIsOpenAnim; }

    LoadingType CurType() const { return mCurType; }

    const UIHandler::Ptr& LoadingUI() const { return mLoadingUI; }

private:
    /// Tweens the group's alpha from `from` to `to`; the end marks the fade over.
    void FadeGroup(Engine::Handle<Engine::CanvasGroup> group, float from, float to, float seconds);

    StageManager* mStageManager = nullptr;
    /// Shared with the fades' completions, which may come after the agent is gone.
    std::shared_ptr<bool> mIsFadeEffectOver = std::make_shared<bool>(false);
    float mIsLoadingUIFixedTime = 0.0f;
    UIHandler::Ptr mLoadingUI;
    Engine::Handle<Engine::CanvasGroup> mLoadingFadeCanvasGroup;
    Engine::Handle<Engine::CanvasGroup> mAnimFadeCanvasGroup;
    Engine::Handle<Engine::ClipPlayer> mOpenAnimAnimation;
    bool mIsOpenAnim = false;
    std::int64_t mViewerPlayerId = -1;
    LoadingType mCurType = LoadingType::Drama;
    std::int32_t progress = 0;
};
