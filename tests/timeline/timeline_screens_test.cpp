/*
 * Checks how the cut-scene data object opens, finds, hides and closes UI screens. The fixture
 * registers two screen templates and makes the UI root before a test asks for a screen. Screens
 * stored under an instance id and extras are looked up and hidden differently, but CleanData
 * closes both kinds.
 */
#include "timeline/common_resource_bind.h"
#include "timeline/timeline_runtime_data.h"
#include "ui/screen_fixture.h"

namespace Testing {
namespace {

class TimelineScreensTest : public ScreenTest {
protected:
    static constexpr int kCaption = 22154;
    static constexpr int kFade = 20406;

    void SetUp() override
    {
        ScreenTest::SetUp();
        Templates({{kCaption, Screen("Caption", "RecordingScreen")}, {kFade, Screen("Fade", "RecordingScreen")}});
        MakeUIRoot();
    }

    TimelineRuntimeData data{"800001"};
};

TEST_F(TimelineScreensTest, ScreensAreKeptByInstanceOrAsExtras)
{
    // The third argument forces creation; without it the call is a pure lookup and may return
    // null.
    EXPECT_EQ(data.GetUIAsset(kCaption, 3, false, false), nullptr) << "nothing stored, no extra of the type";
    const auto caption = data.GetUIAsset(kCaption, 3, true, true);
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->CanAutoSortOrder()) << "its depth is set by hand";
    const auto marker = caption->GetUIObject()->GetComponent<CommonResourceBind>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->BindType(), CommonResourceBind::kScreen);
    EXPECT_EQ(marker->BindInstanceID(), 3);
    EXPECT_EQ(data.GetUIAsset(kCaption, 3, true, false), caption) << "the stored one while it is open";

    // A taken instance id and no instance id both make extras, found by type without force.
    const auto extra = data.GetUIAsset(kFade, -1, true, false);
    ASSERT_NE(extra, nullptr);
    // Instance 8 has no screen of its own, so the lookup falls back to the extra made for the same
    // screen id.
    EXPECT_EQ(data.GetUIAsset(kFade, 8, false, false), extra);

    data.HideAllUI();
    EXPECT_FALSE(caption->IsShow());
    EXPECT_TRUE(extra->IsShow()) << "extras are not hidden with the others";
    data.ShowUI();
    EXPECT_TRUE(caption->IsShow());

    caption->Close();
    // The closed screen still occupies instance 3, so the lookup must check that it is open before
    // handing it out.
    const auto again = data.GetUIAsset(kCaption, 3, true, false);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, caption) << "a closed screen is replaced under its instance id";

    data.CleanData();
    EXPECT_TRUE(again->IsClose());
    EXPECT_TRUE(extra->IsClose());
}

} // namespace
} // namespace Testing
