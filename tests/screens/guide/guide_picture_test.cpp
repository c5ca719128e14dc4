/*
 * Draws the guide screen over a town button and judges the saved picture by two pixels. The
 * fixture registers both templates. The test then opens town before guide, clones the button under
 * the guide's clone parent and turns on the mask and the click effect. One pixel lies far from the
 * button and must be dark, while the other lies on the copy and must be clearly brighter.
 */
#include "engine/canvas/image.h"
#include "engine/scene/prefab.h"
#include "ui/guide/guide_manager.h"
#include "ui/guide/ui_guide.h"
#include "ui/message_screens_fixture.h"

namespace {

/// The sample's guide screen drawn offscreen over a town button, saved under build/pictures.
class GuidePicture : public Testing::MessagePictureTest {
protected:
    void SetUp() override
    {
        MessagePictureTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be tested
        // again here before templates are set up.
        if (IsSkipped()) {
            return;
        }
        SampleTemplates({{22135, SampleTemplate("Guide")},
                         {20014, Screen("Town", "RecordingScreen", "",
                                        R"([{"name": "Stages", "components": [{"type": "RectTransform",
                                            "sizeDelta": [240, 90], "anchoredPosition": [420, -250]},
                                            {"type": "Image", "sprite": "UI/Button"}, {"type": "Button"}]}])")}});
    }
};

TEST_F(GuidePicture, TheMaskDimsTheScreenAroundTheLiftedCopy)
{
    const auto town = Open(20014);
    ASSERT_NE(town, nullptr);
    const auto guide = std::dynamic_pointer_cast<UIGuide>(Open(22135));
    ASSERT_NE(guide, nullptr);
    const auto button = town->GetUIObject()->Find("Stages");
    ASSERT_TRUE(button);
    Frame();
    const auto copy = Engine::Clone(button, guide->CloneButtonSceneNodeParent());
    copy->SetPosition(button->Position());
    guide->SetMaskActive(true, 0.6f, false, 0.0f);
    guide->ClickEffect()->SetLocalPosition(copy->LocalPosition());
    guide->ClickEffect()->SetActive(true);
    Frame();
    const auto image = Draw("guide_mask");
    const glm::ivec4 dimmed = Pixel(image, 5, 5);
    // A black mask of alpha 0.6 lets 0.4 of the background through. A background blue of 0.4
    // therefore gives 0.4 * 0.4 * 255 = 40.8, with 8 more as tolerance.
    EXPECT_LT(dimmed.z, 0.4f * 0.4f * 255 + 8) << "the mask darkens the background";
    // The anchored position (420, -250) counts from the screen centre (667, 375) with y upwards.
    // Image rows run downwards, so the button's centre is at pixel (1087, 625).
    const glm::ivec4 lifted = Pixel(image, 667 + 420, 375 + 250);
    EXPECT_GT(lifted.x, dimmed.x + 40) << "the copy of the button shows above the mask";
}

} // namespace
