#pragma once

#include "engine/base/delegate.h"
#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

/// A hero's portrait with its level, experience bar and experience gain ("+N"), used inside other screens. Given a
/// gain that may span several levels, it fills the bar level by level, a whole level in 0.8 seconds, raising the
/// level and calling the level-up handler at each level passed.
class UIHeroHead : public UIHandler {
public:
    using LevelUpCallback = Engine::Delegate<void(std::int32_t)>;

    /// Seconds to fill one bar's worth.
    static constexpr float mShowEffectTime = 0.8f;

    void OnAutoInit() override;
    void OnInit() override;
    void OnUpdate() override;

    /// Starts the animation of `addExpValue` gained from `expBefore` in level `levelBefore`, ending in `curLevel`.
    /// `levelUpExpList` holds the total experience of each level still to fill, the current level first. A gain
    /// below 1 shows `curLevel` at once and animates nothing. Every call starts afresh.
    void RefreshAll(std::int32_t addExpValue, std::int32_t expBefore, std::int32_t levelBefore, std::int32_t curLevel,
                    const std::vector<std::int32_t>& levelUpExpList);
    /// Shows a level and its experience without animation; a level total of 0 is logged and taken as 1.
    void SetStaticData(std::int32_t nowLevel, std::int32_t nowExp, std::int32_t nowExpTotal, std::int32_t addExp);

    void SetLevelupCallback(LevelUpCallback callback) { mLeveupCallback = std::move(callback); }

    void SetLevelText(const std::string& text);
    /// Fills the added bar to `value`, held within 0 and the current segment's goal; the marker rides on its end.
    void SetAddedExp(float value);
    void SetHeroIconID(const std::string& assetInfo);
    void SetHeroIconID(std::int32_t assetId);

    /// One frame of the animation.
    void UpdateExp(float dt);

    bool IsCanPlayEffect() const { return mIsCanPlayEffect; }

    /// Clearing it freezes the animation where it is; setting it again resumes it.
    void SetIsCanPlayEffect(bool can) { mIsCanPlayEffect = can; }

    bool IsPlayEffect() const { return mIsPlayEffect; }

    std::int32_t CurrentShowLevel() const { return mCurrentShowLevel; }

    float AddProgressPerSecond() const { return mAddProgressPerFrame; }

    float DestFillAmount() const { return mDestFillAmount; }

private:
    void StartSegment();
    void EndSegment();

    Engine::Handle<Engine::Image> mOriginExpImg;
    Engine::Handle<Engine::Image> mAddedExpImg;
    Engine::Handle<Engine::Text> mLevelText;
    Engine::Handle<Engine::Text> mAddExpText;
    Engine::Handle<Engine::Image> mHeroIcon;
    Engine::Handle<Engine::RectTransform> mEffectExpbar;
    Engine::Handle<Engine::Text> mHeroName;
    bool mIsPlayEffect = false;
    float mCurrentExpProgress = 0.0f;
    float mCurrentShowExpValue = 0.1f;
    float mDestFillAmount = 1.0f;
    std::int32_t mAddExpValue = 0;
    /// Experience already in the first level before the gain; -1 once that level is passed.
    std::int32_t mExpBefore = -1;
    bool mIsCanPlayEffect = true;
    std::int32_t mCurrentShowLevel = 0;
    std::vector<std::int32_t> mLevelUpExpList;
    bool mHasPlayOneLevelEffect = false;
    bool mHasLevelUp = false;
    /// Fill per second of the current segment.
    float mAddProgressPerFrame = 0.0f;
    LevelUpCallback mLeveupCallback;
};
