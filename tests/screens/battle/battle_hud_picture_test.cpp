/*
 * Draws a turn-based battle HUD offscreen twice, before and after target selection begins, and
 * compares pixels of the two pictures. The picture's context is opened before the HUD fixture and
 * closed after it. Draw returns the image that it names, and Pixel reads it at layout coordinates.
 */
#include "battle_hud_fixture.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_card_stage.h"
#include "screens/battle/ui_main_battle_handler.h"
#include "support/offscreen_picture.h"

namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

class BattleHudPicture : public HudTesting::HudTest {
protected:
    void SetUp() override
    {
        std::string error;
        // The context is tried first, so a skip leaves the base fixture untouched. TearDown then
        // finds the picture closed and returns without tearing down what was not set up.
        if (!picture.Open(kWidth, kHeight, &error)) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        HudTest::SetUp();
    }

    void TearDown() override
    {
        if (!picture.IsOpen()) {
            return;
        }
        HudTest::TearDown();
        picture.Close();
    }

    Engine::FrameImage Draw(const std::string& name) { return picture.DrawCanvases(name, {0.15f, 0.2f, 0.25f, 1}); }

    /// The pixel at a canvas point (origin at the lower left, as the layout places things).
    static glm::ivec4 Pixel(const Engine::FrameImage& image, glm::vec2 at)
    {
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        // Layout counts y from the bottom and the image counts rows from the top. In a picture 750
        // high, y = 0 is row 749 and y = 749 is row 0.
        return Testing::OffscreenPicture::Pixel(image, x, image.height - 1 - y);
    }

    Testing::OffscreenPicture picture;
};

TEST_F(BattleHudPicture, ATurnBasedBattleShowsCardsSkillsAndCounters)
{
    const auto hud = std::dynamic_pointer_cast<UIMainBattleHandler>(Open(HudTesting::kHud));
    ASSERT_NE(hud, nullptr);
    hud->SetUser(User(3));
    hud->SetStageTurnBasedUIPanelActive(true);
    hud->SetUICanvasGroupAlpha(1.0f);
    hud->SetTurnCountText(2, 3, 1);
    hud->SetFunctionPanelVisible(ShowHideType::Countdown, true);
    hud->SetCountdownText(3200);
    user->SetSpValue(2500);
    hud->PlayCardStageShow();
    // A second of frames gives the cards' entrance time to play before the first picture.
    Run(1.0);
    const Engine::FrameImage empty = Draw("battle_hud_plain");

    hud->OnTurnBattleSelectTargetStart(ESkillTargetFirstType::Us);
    Frame();
    const Engine::FrameImage masked = Draw("battle_hud_select_us");

    // The first card stands in the lower middle of the screen; the top mask darkens the upper half only.
    const glm::vec3 card = hud->CardStage()->Cards()[0].second->CardTransform()->Position();
    const glm::ivec4 cardPixel = Pixel(empty, glm::vec2(card.x, card.y));
    // This is the clear colour in bytes: 0.15, 0.2 and 0.25 times 255 round to 38, 51 and 64. Any
    // other value means that something was painted over it.
    EXPECT_NE(cardPixel, glm::ivec4(38, 51, 64, 255)) << "the card is drawn";
    EXPECT_EQ(Pixel(masked, glm::vec2(card.x, card.y)), cardPixel) << "the lower half is not masked";
    // 0.7 of the height is y = 525, above the middle at 375, so the point falls in the masked
    // half.
    const glm::ivec4 upper = Pixel(masked, glm::vec2(kWidth * 0.5f, kHeight * 0.7f));
    const glm::ivec4 upperBefore = Pixel(empty, glm::vec2(kWidth * 0.5f, kHeight * 0.7f));
    EXPECT_LT(upper.x, upperBefore.x) << "the upper half is darker";
}

} // namespace
