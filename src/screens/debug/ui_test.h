#pragma once

#include "ui/ui_handler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Button;
class InputField;
} // namespace Engine

/// What the level-up display is handed: the experience added, the experience held before it within the level
/// reached, the level reached going back from the current one, the current level and each level's value from the
/// level reached up to the current one.
struct LevelUpShow {
    std::int32_t addExp = 0;
    std::int32_t expBefore = 0;
    std::int32_t levelFrom = 0;
    std::int32_t currentLevel = 0;
    std::vector<std::int32_t> values;

    friend bool operator==(const LevelUpShow&, const LevelUpShow&) = default;
};

/// The level-up display test: three number fields (experience added, current level, current experience) and two
/// buttons that work out, from the player level table or from the level rows of hero 4101, where the added
/// experience started, and hand that to the hero head's level-up display.
class UITest : public UIHandler {
public:
    /// The screen type under which the sample packs the test's template.
    static constexpr std::int32_t ScreenId = 10030;
    /// The hero whose level rows the hero button reads.
    static constexpr std::int32_t TestHeroId = 4101;

    /// The level-up walked back from the current level: `valueOf` gives a level's experience (0 when unknown).
    static LevelUpShow WalkBack(std::int32_t currentLevel, std::int32_t currentExp, std::int32_t addExp,
                                const std::function<std::int32_t(std::int32_t level)>& valueOf);

    void OnAutoInit() override;
    void OnInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    UIHandler::Ptr mHeroHead;
    Engine::Handle<Engine::Button> mPlayerLevelUpButton;
    Engine::Handle<Engine::Button> mHeroLevelUpButton;
    Engine::Handle<Engine::InputField> mAddExpInput;
    Engine::Handle<Engine::InputField> mCurrentLevelInputField;
    Engine::Handle<Engine::InputField> mCurrentExpInputField;
    std::int32_t mCurrentLevel = 0;
    std::int32_t mCurrentExp = 0;
    std::int32_t mAddExp = 0;

private:
    void ReadInputs();
    void ShowLevelUp(const LevelUpShow& show);
};
