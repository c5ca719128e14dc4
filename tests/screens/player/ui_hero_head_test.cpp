/*
 * Steps the experience bars of the hero head by hand and checks their fill, texts and level-up
 * callbacks. RefreshAll sets up a gain with the experience each level needs, and UpdateExp then
 * moves the animation by the time it is given until IsPlayEffect turns false. The fixture collects
 * the levels reported by the callback, so a test can tell a finished level from a finished
 * animation.
 */
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/rect_transform.h"
#include "screens/hud_fixture.h"
#include "screens/player/ui_hero_head.h"

namespace {

constexpr int kHeroHead = 30001;
constexpr float kDt = 0.05f;

class HeroHeadTest : public Testing::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        const std::string filled = R"(, {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"})";
        const std::string children = "[" + Node("Origin", filled, "[]", true, "[200, 20]") + "," +
                                     Node("Added", filled, "[]", true, "[200, 20]") + "," +
                                     Node("Level", R"(, {"type": "Text"})") + "," +
                                     Node("Gain", R"(, {"type": "Text"})") + "," + Node("Marker") + "]";
        Templates({{kHeroHead, Screen("HeroHead", "UIHeroHead", R"(, "bindObjectList": [
            {"tag": "OriginExpImg", "path": "Origin"}, {"tag": "AddedExpImg", "path": "Added"},
            {"tag": "LevelText", "path": "Level"}, {"tag": "AddExpText", "path": "Gain"},
            {"tag": "EffectExpbar", "path": "Marker"}])",
                                      children)}});
        MakeUIRoot();
        head = std::dynamic_pointer_cast<UIHeroHead>(Open(kHeroHead));
        ASSERT_NE(head, nullptr);
        // The callback writes into the fixture, so each level reached is added to `levels` in the
        // order it is reported.
        head->SetLevelupCallback(
            UIHeroHead::LevelUpCallback::FromClosure([this](int level) { levels.push_back(level); }));
    }

    float Origin() const { return head->GetComByTag<Engine::Image>("OriginExpImg")->FillAmount(); }

    float Added() const { return head->GetComByTag<Engine::Image>("AddedExpImg")->FillAmount(); }

    std::string Text(const char* tag) const { return head->GetComByTag<Engine::Text>(tag)->Content(); }

    /// Frames of `kDt` until the level rises, the animation ends, or `limit` frames pass; the frames taken.
    int RunUntilLevelUpOrEnd(int limit = 200)
    {
        // The size is taken before the loop, so levels gathered by an earlier run do not count as
        // a rise.
        const std::size_t before = levels.size();
        for (int frame = 1; frame <= limit; ++frame) {
            head->UpdateExp(kDt);
            if (levels.size() != before || !head->IsPlayEffect()) {
                return frame;
            }
        }
        return limit;
    }

    std::shared_ptr<UIHeroHead> head;
    std::vector<int> levels;
};

TEST_F(HeroHeadTest, AGainAcrossALevelFillsEachLevelInTurn)
{
    // From 50 of 100 in level 3, a gain of 150 first uses 50 to fill that level. The other 100 go
    // into level 4, which needs 200, so the run ends at half a bar.
    head->RefreshAll(150, 50, 3, 4, {100, 200});
    EXPECT_FLOAT_EQ(Added(), 0.5f);
    EXPECT_FLOAT_EQ(Origin(), 0.5f);
    EXPECT_EQ(Text("AddExpText"), "+150");
    EXPECT_EQ(Text("LevelText"), "3");

    // A frame starts the segment; the rest of the first level fills at 1.25 a second, in 0.4 s.
    const int first = RunUntilLevelUpOrEnd();
    // This run moves 125 experience a second. Against a level of 100 that is 1.25 bars a second,
    // so the missing half takes 0.4 s. Against a level of 200 it is 0.625, so the second half bar
    // takes 0.8 s.
    EXPECT_FLOAT_EQ(head->AddProgressPerSecond(), 1.25f);
    // The first frame moves nothing and is taken off the count. The tolerance is one frame, plus a
    // little for rounding.
    EXPECT_NEAR(static_cast<float>(first - 1) * kDt, 0.4f, kDt + 1e-4f);
    EXPECT_EQ(levels, std::vector<int>{4});
    EXPECT_EQ(Text("LevelText"), "4");
    const auto marker = head->GetComByTag<Engine::RectTransform>("EffectExpbar");
    // The bar is 200 wide and full at this point, so the marker stands at 200 * 1.0.
    EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, 200.0f) << "the marker rides on the bar's end";

    head->UpdateExp(kDt);
    EXPECT_FLOAT_EQ(Added(), 0.0f) << "the bars empty the frame after a level-up";
    EXPECT_FLOAT_EQ(Origin(), 0.0f);

    // The second level fills to 100 / 200 in 0.8 s, and the animation ends a frame after.
    const int second = RunUntilLevelUpOrEnd();
    EXPECT_NEAR(static_cast<float>(second) * kDt, 0.85f, kDt + 1e-4f);
    EXPECT_FLOAT_EQ(Added(), 0.5f);
    EXPECT_FALSE(head->IsPlayEffect());
    EXPECT_EQ(levels, std::vector<int>{4}) << "the last level is not completed";
}

TEST_F(HeroHeadTest, EveryRunEndsAndStartsFromItsOwnValues)
{
    const struct {
        int add;
        int before;
        std::vector<int> levels;
        float startFill;
        float endFill;
        std::vector<int> raised;
    } cases[] = {
        {50, 0, {100}, 0.0f, 0.5f, {}},
        // After a run that stopped at half a bar, the next starts above it.
        {10, 70, {100}, 0.7f, 0.8f, {}},
        // More than the last level holds: the bar stops full, and the level rises.
        {100, 50, {100}, 0.5f, 1.0f, {2}},
        // Less than the listed levels need: each still fills, none stalls.
        {10, -1, {100, 100}, 0.0f, 0.0f, {2}},
    };

    // All cases share one head, so anything left over from the run before would show up in the
    // next start value.
    for (const auto& c : cases) {
        levels.clear();
        // Both level arguments are 1. The level 2 reported by the last two cases therefore comes
        // from a bar that filled, not from the target level.
        head->RefreshAll(c.add, c.before, 1, 1, c.levels);
        EXPECT_FLOAT_EQ(Added(), c.startFill) << c.add << " from " << c.before;
        int frames = 0;
        // The bound of 200 frames is 10 s of animation, so a run that stalls fails below instead
        // of hanging.
        while (head->IsPlayEffect() && frames < 200) {
            head->UpdateExp(kDt);
            ++frames;
        }
        EXPECT_FALSE(head->IsPlayEffect()) << c.add << " from " << c.before << " never ends";
        EXPECT_FLOAT_EQ(Added(), c.endFill) << c.add << " from " << c.before;
        EXPECT_EQ(levels, c.raised) << c.add << " from " << c.before;
    }
}

TEST_F(HeroHeadTest, APausedAnimationResumesWhereItStood)
{
    head->RefreshAll(40, 0, 1, 1, {100});
    // This first update just starts the segment, and the next one moves the bar.
    head->UpdateExp(kDt);
    head->UpdateExp(0.4f);
    const float stood = Added();
    head->SetIsCanPlayEffect(false);
    head->UpdateExp(1.0f);
    EXPECT_FLOAT_EQ(Added(), stood);
    head->SetIsCanPlayEffect(true);
    // One second is more than the rest of the gain needs. The fill still stops at 40 / 100 and
    // does not overshoot.
    head->UpdateExp(1.0f);
    EXPECT_FLOAT_EQ(Added(), 0.4f);
}

TEST_F(HeroHeadTest, StaticDataAndAGainOfNothingShowAtOnce)
{
    // Level 5 with 30 of 60 fills the original bar to 0.5. The gain of 7 appears as text, and the
    // added bar stays empty.
    head->SetStaticData(5, 30, 60, 7);
    EXPECT_EQ(Text("LevelText"), "5");
    EXPECT_EQ(Text("AddExpText"), "+7");
    EXPECT_FLOAT_EQ(Origin(), 0.5f);
    EXPECT_FLOAT_EQ(Added(), 0.0f);

    Testing::LogWatch::Current().Expect("错误：玩家在3级的总经验为0");
    head->SetStaticData(3, 1, 0, 0);
    EXPECT_FLOAT_EQ(Origin(), 1.0f) << "a total of 0 is taken as 1";

    // With nothing to gain there is no animation to raise the level, so the target level 5 is
    // shown at once instead of the starting level 3.
    head->RefreshAll(0, 20, 3, 5, {100});
    EXPECT_EQ(Text("AddExpText"), "+0");
    EXPECT_EQ(Text("LevelText"), "5");
    EXPECT_FALSE(head->IsPlayEffect());
}

} // namespace
