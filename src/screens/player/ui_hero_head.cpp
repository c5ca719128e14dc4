/*
 * Draws a hero's level and experience bar and animates a gain across several levels. RefreshAll
 * loads the gain and the list of level totals, then OnUpdate drives UpdateExp, which treats each
 * list entry as one segment: StartSegment sets its goal and pace, later frames move the fill, and
 * EndSegment takes the used experience off the gain and drops the entry. The animation ends when
 * the list is empty. The fill amount of the added bar is itself the progress, so code that sets
 * that bar during a run also moves the animation.
 */
#include "screens/player/ui_hero_head.h"

#include "data/player/user_player.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>
#include <cmath>

namespace {

// How near to 1 a segment's goal must be for its end to count as a level passed.
constexpr float kFullTolerance = 1e-5f;

/// `part` of `whole` as a fill; a level of no experience shows nothing instead of dividing by zero.
float Fraction(std::int32_t part, std::int32_t whole)
{
    return whole != 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

} // namespace

void UIHeroHead::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mOriginExpImg = GetComByTag<Engine::Image>("OriginExpImg");
    mAddedExpImg = GetComByTag<Engine::Image>("AddedExpImg");
    mLevelText = GetComByTag<Engine::Text>("LevelText");
    mAddExpText = GetComByTag<Engine::Text>("AddExpText");
    mHeroIcon = GetComByTag<Engine::Image>("HeroIcon", false);
    mEffectExpbar = GetComByTag<Engine::RectTransform>("EffectExpbar", false);
    mHeroName = GetComByTag<Engine::Text>("HeroName", false);
}

void UIHeroHead::OnInit()
{
    UIHandler::OnInit();
    if (mHeroName) {
        // Without a local player the name is blanked, so no placeholder text from the layout
        // remains.
        const auto& me = UserPlayer::MyUserPlayer();
        mHeroName->SetContent(me != nullptr ? me->Name : std::string());
    }
    if (mOriginExpImg) {
        mOriginExpImg->SetFillAmount(0.0f);
    }
    SetAddedExp(0.0f);
    if (mAddExpText) {
        mAddExpText->GetNode().SetActive(true);
    }
    mCurrentShowExpValue = 0.0f;
}

void UIHeroHead::OnUpdate()
{
    UIHandler::OnUpdate();
    UpdateExp(deltaTime);
}

void UIHeroHead::SetLevelText(const std::string& text)
{
    if (mLevelText) {
        mLevelText->SetContent(text);
    }
}

void UIHeroHead::SetAddedExp(float value)
{
    // The upper bound is the current segment's goal, so mDestFillAmount must be set before a
    // larger fill is asked for.
    const float fill = std::clamp(value, 0.0f, mDestFillAmount);
    if (mEffectExpbar && mAddedExpImg) {
        const auto bar = mAddedExpImg->GetNode().GetComponent<Engine::RectTransform>();
        const float width = bar ? bar->Size().x : 0.0f;
        // The marker's x is the filled part of the bar's width: a fill of 0.25 on a bar 200 wide
        // puts it at 50. Its y is kept.
        mEffectExpbar->SetAnchoredPosition({fill * width, mEffectExpbar->AnchoredPosition().y});
    }
    if (mAddedExpImg) {
        mAddedExpImg->SetFillAmount(fill);
    }
}

void UIHeroHead::SetHeroIconID(const std::string& assetInfo)
{
    if (mHeroIcon) {
        UIUtility::SetImage(mHeroIcon, assetInfo, false, 0.0f, true);
    }
}

void UIHeroHead::SetHeroIconID(std::int32_t assetId)
{
    if (mHeroIcon) {
        UIUtility::SetImage(mHeroIcon, assetId, false, 0.0f, true);
    }
}

void UIHeroHead::SetStaticData(std::int32_t nowLevel, std::int32_t nowExp, std::int32_t nowExpTotal,
                               std::int32_t addExp)
{
    SetLevelText(std::to_string(nowLevel));
    if (nowExpTotal == 0) {
        Engine::Log::Error("错误：玩家在{0}级的总经验为0", nowLevel);
        nowExpTotal = 1;
    }
    if (mOriginExpImg) {
        mOriginExpImg->SetFillAmount(Fraction(nowExp, nowExpTotal));
    }
    SetAddedExp(0.0f);
    if (mAddExpText) {
        mAddExpText->SetContent("+" + std::to_string(addExp));
    }
}

// With a gain of 1 or more, curLevel is not used: the level shown is counted up from levelBefore,
// one for each full bar, so levelUpExpList has to agree with the level the caller expects at the
// end.
void UIHeroHead::RefreshAll(std::int32_t addExpValue, std::int32_t expBefore, std::int32_t levelBefore,
                            std::int32_t curLevel, const std::vector<std::int32_t>& levelUpExpList)
{
    mIsCanPlayEffect = true;
    mCurrentExpProgress = 0.0f;
    mCurrentShowLevel = levelBefore;
    SetLevelText(std::to_string(levelBefore));
    mAddExpValue = addExpValue;
    mExpBefore = expBefore;
    mLevelUpExpList = levelUpExpList;
    // A run starts from nothing of the last one: its goal and segment marks would cut this bar short or skip a step.
    mDestFillAmount = 1.0f;
    mHasPlayOneLevelEffect = false;
    mHasLevelUp = false;
    mAddProgressPerFrame = 0.0f;
    // front() on an empty vector is undefined, hence the check. The clamp in SetAddedExp also
    // needs the goal reset to 1 above.
    SetAddedExp(mLevelUpExpList.empty() ? 0.0f : Fraction(expBefore, mLevelUpExpList.front()));
    if (mOriginExpImg && mAddedExpImg) {
        mOriginExpImg->SetFillAmount(mAddedExpImg->FillAmount());
    }
    if (mAddExpText) {
        mAddExpText->SetContent("+" + std::to_string(addExpValue));
    }
    if (addExpValue < 1) {
        SetLevelText(std::to_string(curLevel));
        mIsPlayEffect = false;
        return;
    }
    mIsPlayEffect = true;
}

// Each call does one step: it stops on an empty list, prepares a segment, or moves the fill.
// Preparing takes a call of its own, so the bar does not move in that frame.
void UIHeroHead::UpdateExp(float dt)
{
    if (!mIsPlayEffect || !mIsCanPlayEffect) {
        return;
    }
    if (mLevelUpExpList.empty()) {
        mIsPlayEffect = false;
        return;
    }
    // The bar is emptied one call after the level was passed, so it is seen full first. After the
    // last segment the empty-list check above returns earlier, and a full bar stays full.
    if (mHasLevelUp) {
        if (mOriginExpImg) {
            mOriginExpImg->SetFillAmount(0.0f);
        }
        SetAddedExp(0.0f);
        mHasLevelUp = false;
    }
    if (!mHasPlayOneLevelEffect) {
        StartSegment();
        return;
    }
    // Without the added bar's image the goal counts as reached, so each segment ends on its first
    // step and the levels still count up.
    const float current = mAddedExpImg ? mAddedExpImg->FillAmount() : mDestFillAmount;
    // At a pace of 1.25 per second and a frame of 0.04 seconds the fill grows by 0.05. SetAddedExp
    // cuts any overshoot to the goal.
    SetAddedExp(current + mAddProgressPerFrame * dt);
    const float reached = mAddedExpImg ? mAddedExpImg->FillAmount() : mDestFillAmount;
    if (reached >= mDestFillAmount) {
        EndSegment();
    }
}

// Sets how far the bar must fill and how fast. With more entries to come the goal is a full bar;
// the last entry's goal is the share the gain reaches. For 60 experience before the gain in a
// level of 100, and a gain of 50 with another level listed, 0.4 of the bar is left and the pace is
// 0.4 / 0.8 = 0.5 per second.
void UIHeroHead::StartSegment()
{
    mHasPlayOneLevelEffect = true;
    const std::int32_t need = mLevelUpExpList.front();
    float amount = 1.0f;
    if (mLevelUpExpList.size() > 1) {
        mDestFillAmount = 1.0f;
        if (mAddExpValue < need) {
            if (mExpBefore == -1) {
                // A gain too small for a level past the first keeps the last segment's pace; a run with no pace
                // yet takes the whole-level one, or the bar would never fill and the animation never end.
                if (mAddProgressPerFrame <= 0.0f) {
                    mAddProgressPerFrame = amount / mShowEffectTime;
                }
                return;
            }
            amount = 1.0f - Fraction(mExpBefore, need);
        }
    } else {
        // Here -1 means the first level is already behind and counts as 0. With 110 of the gain
        // left in a last level of 200 the goal is 0.55.
        const std::int32_t before = mExpBefore != -1 ? mExpBefore : 0;
        // A last level filled past its end would never be reached: the bar stops full.
        mDestFillAmount = std::clamp(Fraction(before + mAddExpValue, need), 0.0f, 1.0f);
        amount = mDestFillAmount;
    }
    mAddProgressPerFrame = amount / mShowEffectTime;
}

// Carries the rest of the gain to the next level. With 60 before, a gain of 150 and levels of 100
// and 200, the first end leaves 150 + 60 - 100 = 110 and sets mExpBefore to -1. The second leaves
// -90, which is not used because the list is then empty.
void UIHeroHead::EndSegment()
{
    const std::int32_t need = mLevelUpExpList.front();
    if (mExpBefore != -1) {
        mAddExpValue = mAddExpValue + mExpBefore - need;
        mExpBefore = -1;
    } else {
        mAddExpValue -= need;
    }
    // A last segment that ends exactly full also raises the level and calls the handler; one that
    // stops short does neither.
    if (std::fabs(mDestFillAmount - 1.0f) < kFullTolerance) {
        mHasLevelUp = true;
        ++mCurrentShowLevel;
        SetLevelText(std::to_string(mCurrentShowLevel));
        if (mLeveupCallback) {
            mLeveupCallback(mCurrentShowLevel);
        }
    }
    mLevelUpExpList.erase(mLevelUpExpList.begin());
    mHasPlayOneLevelEffect = false;
}
