/*
 * Works out where a level-up must have started from the level and experience it ended with, and
 * shows it on the hero head. A click on either level-up button reads the three fields afresh,
 * walks back through the matching level table and passes the result to the head's display. Fields
 * that do not parse and table rows that are missing both count as 0, so odd input still gives a
 * result.
 */
#include "screens/debug/ui_test.h"

#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/system_tables.h"
#include "engine/base/number_text.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/selectable.h"
#include "screens/player/ui_hero_head.h"

#include <algorithm>

namespace {

/// The field's number; a field that does not parse counts as 0.
std::int32_t NumberOf(const Engine::Handle<Engine::InputField>& field)
{
    if (!field) {
        return 0;
    }
    return Engine::ParseInteger<std::int32_t>(field->Value()).value_or(0);
}

} // namespace

// Takes the added experience away level by level, from the current level down. With level 5, 30
// held, 100 added and values of 50 for level 4 and 40 for level 3, rest starts at 70, is 20 after
// level 4 and fits into level 3, so the start is level 3 with 40 - 20 = 20 experience.
LevelUpShow UITest::WalkBack(std::int32_t currentLevel, std::int32_t currentExp, std::int32_t addExp,
                             const std::function<std::int32_t(std::int32_t level)>& valueOf)
{
    LevelUpShow show;
    show.addExp = addExp;
    show.currentLevel = currentLevel;
    std::int32_t level = currentLevel;
    show.values.push_back(valueOf(level));
    // 64 bits: the fields take any integer a tester types.
    std::int64_t rest = static_cast<std::int64_t>(addExp) - currentExp;
    // This is the answer when the gain stayed within the current level: 30 held and 10 added give
    // 20 before. If the gain was larger, it starts as 0 and the loop sets it, unless level 1 is
    // reached with some still left.
    show.expBefore =
        static_cast<std::int32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(currentExp) - addExp));
    while (rest > 0 && level > 1) {
        --level;
        const std::int32_t value = valueOf(level);
        show.values.push_back(value);
        // For whole numbers this means rest is at most value, so the start lies in this level;
        // when they are equal it is the level's very beginning, 0. A level worth 0 uses up nothing
        // and is walked past.
        if (rest - value < 1) {
            show.expBefore = static_cast<std::int32_t>(value - rest);
        }
        rest -= value;
    }
    // The values were collected from the current level downwards, but the display takes them from
    // the starting level upwards.
    std::reverse(show.values.begin(), show.values.end());
    show.levelFrom = level;
    return show;
}

void UITest::OnAutoInit()
{
    // The head is optional: without it the pointer stays null, which both OnInit and ShowLevelUp
    // allow for.
    if (IsBindObjectExist("HeroHead")) {
        mHeroHead = GetUIHandlerByTag("HeroHead");
    }
    mPlayerLevelUpButton = GetComByTag<Engine::Button>("PlayerLevelUpButton");
    mHeroLevelUpButton = GetComByTag<Engine::Button>("HeroLevelUpButton");
    mAddExpInput = GetComByTag<Engine::InputField>("AddExpInput");
    mCurrentLevelInputField = GetComByTag<Engine::InputField>("CurrentLevelInputField");
    mCurrentExpInputField = GetComByTag<Engine::InputField>("CurrentExpInputField");
}

void UITest::OnInit()
{
    if (mHeroHead != nullptr) {
        mHeroHead->Show();
    }
}

void UITest::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == "Close") {
        Close();
    } else if (tag == "PlayerLevelUpButton") {
        ReadInputs();
        ShowLevelUp(WalkBack(mCurrentLevel, mCurrentExp, mAddExp, [](std::int32_t level) {
            const auto row = CSVPlayerLevel::GetPlayerLevel(level);
            return row != nullptr ? row->Exp() : 0;
        }));
    } else if (tag == "HeroLevelUpButton") {
        ReadInputs();
        ShowLevelUp(WalkBack(mCurrentLevel, mCurrentExp, mAddExp, [](std::int32_t level) {
            const auto row = CSVHeroLevel::GetHeroLevel(TestHeroId, level);
            return row != nullptr ? row->LvUpExp() : 0;
        }));
    }
}

void UITest::ReadInputs()
{
    mAddExp = NumberOf(mAddExpInput);
    mCurrentLevel = NumberOf(mCurrentLevelInputField);
    mCurrentExp = NumberOf(mCurrentExpInputField);
}

void UITest::ShowLevelUp(const LevelUpShow& show)
{
    if (const auto head = std::dynamic_pointer_cast<UIHeroHead>(mHeroHead)) {
        head->RefreshAll(show.addExp, show.expBefore, show.levelFrom, show.currentLevel, show.values);
    }
}
