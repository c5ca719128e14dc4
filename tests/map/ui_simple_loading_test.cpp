/*
 * Builds a mask screen from a JSON template and drives UISimpleLoading through its fade styles,
 * checking what is visible, what the material holds and when the callbacks run. The fixture
 * registers the template, opens it as screen 20406 and hands the tests one `mask`. A test calls
 * Init with a style first, then StartFadeIn or StartFadeOut, and steps time with Frame where the
 * effect needs it. The clock is driven, so the number of frames alone decides how far a fade has
 * come.
 */
#include "engine/base/clock.h"
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "map/ui_simple_loading.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 0.1f;

// Returns one node as JSON text. `components` is pasted after the RectTransform entry, so it has
// to begin with a comma, while `children` is the inside of the list without its brackets. Empty
// children leave the key out altogether. The name goes in unescaped.
std::string RectNode(const std::string& name, const std::string& components = "", const std::string& children = "")
{
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + components + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

/// The transition mask with every effect's parts, stepped at 0.1 s frames.
class MaskScreen : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Every frame now counts as 0.1 s whatever the real time, so a 0.5 s fade spans five
        // frames on any machine.
        Engine::Clock::Main().SetDriven(kFrame);
        const std::string images =
            RectNode("Start", R"(, {"type": "RawImage"})") + "," + RectNode("End", R"(, {"type": "RawImage"})");
        const std::string children =
            "[" + RectNode("Black") + "," + RectNode("Aliasing", "", images) + "," + RectNode("Smooth", "", images) +
            "," +
            RectNode("Tween",
                     R"(, {"type": "CanvasGroup"}, {"type": "TweenUIAlpha", "from": 0, "to": 1, "duration": 0.3,
                          "enabled": false})") +
            "]";
        // The tags are what ties the four nodes to the screen's effects. There is deliberately no
        // entry for a dissolve effect, which the last test relies on.
        Templates({{20406, Screen("Mask", "UISimpleLoading", R"(, "bindObjectList": [
                                      {"tag": "SimpleBlackMask", "path": "Black"},
                                      {"tag": "ScreenFadeEffect", "path": "Aliasing"},
                                      {"tag": "ScreenFadeEffect_Smooth", "path": "Smooth"},
                                      {"tag": "MaskImage", "path": "Tween"}])",
                                  children)}});
        MakeUIRoot();
        mask = std::dynamic_pointer_cast<UISimpleLoading>(Open(20406));
        // A failed cast stops here, before the loop below reaches through `mask`.
        ASSERT_NE(mask, nullptr);
        for (const char* group : {"Aliasing", "Smooth"}) {
            for (const char* part : {"Start", "End"}) {
                auto image = Image(group, part);
                // Each image gets its own copy, so a fade value read from one image cannot have
                // been written through another. The known name and the 0 start value let the tests
                // tell a material that the fade has touched from one it has not.
                auto material = std::make_shared<Engine::Material>(*image->GetMaterial());
                material->SetName("Fade");
                material->SetFloat(UISimpleLoading::kFadeValueName, 0.0f);
                image->SetMaterial(material);
            }
        }
    }

    void TearDown() override
    {
        // The main clock is shared beyond this test, so the fixed step is taken off again before
        // the base fixture closes down.
        Engine::Clock::Main().SetDriven(0.0);
        ScreenTest::TearDown();
    }

    Engine::Handle<Engine::Node> Part(const std::string& path) const { return mask->GetUIObject()->Find(path); }

    Engine::Handle<Engine::RawImage> Image(const std::string& group, const std::string& part) const
    {
        return Part(group + "/" + part)->GetComponent<Engine::RawImage>();
    }

    float FadeValue(const std::string& group, const std::string& part) const
    {
        return Image(group, part)->GetMaterial()->GetFloat(UISimpleLoading::kFadeValueName);
    }

    std::shared_ptr<UISimpleLoading> mask;
};

} // namespace

// Opening the screen is enough to hide the parts; no Init has run yet.
TEST_F(MaskScreen, StartsWithEveryEffectHidden)
{
    for (const char* part : {"Black", "Aliasing", "Smooth", "Tween"}) {
        EXPECT_FALSE(Part(part)->ActiveSelf()) << part;
    }
}

// The style without a fade needs no frames: StartFadeIn calls back before it returns. Init's last
// argument decides the way out. With false, StartFadeOut leaves the callback uncalled and the
// screen open; with true, it calls back and closes.
TEST_F(MaskScreen, PlainMaskCoversAtOnceAndClosesOnlyWhenAsked)
{
    int covered = 0;
    int uncovered = 0;
    mask->Init(ESimpleFadeStyleType::NoFadeEffect, 0.5f, false, false);
    EXPECT_TRUE(Part("Black")->ActiveSelf());
    mask->StartFadeIn([&covered] { ++covered; });
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(mask->IsEffectOver());
    mask->StartFadeOut([&uncovered] { ++uncovered; });
    EXPECT_EQ(uncovered, 0);
    EXPECT_TRUE(mask->IsEffectOver());
    EXPECT_FALSE(mask->IsClose());

    mask->Init(ESimpleFadeStyleType::NoFadeEffect, 0.5f, false, true);
    mask->StartFadeOut([&uncovered] { ++uncovered; });
    EXPECT_EQ(uncovered, 1);
    EXPECT_TRUE(mask->IsClose());
}

TEST_F(MaskScreen, ScreenFadeTweensItsOwnMaterialFromCoveredToUncovered)
{
    int covered = 0;
    mask->Init(ESimpleFadeStyleType::AliasingScreenFade, 0.5f, false, false);
    mask->StartFadeIn([&covered] { ++covered; });
    EXPECT_TRUE(Part("Aliasing/Start")->ActiveSelf());
    EXPECT_FALSE(Part("Aliasing/End")->ActiveSelf());
    EXPECT_FLOAT_EQ(FadeValue("Aliasing", "Start"), 1.1f);
    // SetUp named the material "Fade", so the suffix shows that the fade works on an instance of
    // its own.
    EXPECT_EQ(Image("Aliasing", "Start")->GetMaterial()->Name(), "Fade(Instantce)");
    // Four frames make 0.4 s of the 0.5 s fade, so neither the end nor the callback may have come
    // yet.
    for (int i = 0; i < 4; ++i) {
        Frame(kFrame);
    }
    EXPECT_FALSE(mask->IsEffectOver());
    EXPECT_EQ(covered, 0);
    Frame(kFrame);
    // The sixth frame goes one past the nominal 0.5 s, so that rounding in the summed 0.1f steps
    // cannot leave the fade just short of its end.
    Frame(kFrame);
    EXPECT_NEAR(FadeValue("Aliasing", "Start"), 0.1f, 1e-5f);
    EXPECT_TRUE(mask->IsEffectOver());
    EXPECT_EQ(covered, 1);

    mask->Init(ESimpleFadeStyleType::AliasingScreenFade, 0.5f, false, false);
    // A null callback is accepted, and the fade still runs to its end.
    mask->StartFadeOut(nullptr);
    EXPECT_FALSE(Part("Aliasing/Start")->ActiveSelf());
    EXPECT_TRUE(Part("Aliasing/End")->ActiveSelf());
    EXPECT_FLOAT_EQ(FadeValue("Aliasing", "End"), 0.1f);
    for (int i = 0; i < 6; ++i) {
        Frame(kFrame);
    }
    EXPECT_NEAR(FadeValue("Aliasing", "End"), 1.1f, 1e-5f);
    EXPECT_FALSE(Part("Aliasing/End")->ActiveSelf());
    EXPECT_TRUE(mask->IsEffectOver());
    EXPECT_FALSE(mask->IsClose());
    // The copy is made once.
    EXPECT_EQ(Image("Aliasing", "End")->GetMaterial()->Name(), "Fade(Instantce)");
}

// The mirror flag turns the part over relative to its present state instead of setting a fixed
// side: x goes from s to -s and, on the second Init, back to s. Negation is exact, so plain
// equality is enough.
TEST_F(MaskScreen, MirroringTwiceTurnsTheSmoothFadeBack)
{
    const float scale = Part("Smooth")->LocalScale().x;
    mask->Init(ESimpleFadeStyleType::SmoothScreenFade, 0.5f, true, false);
    EXPECT_EQ(Part("Smooth")->LocalScale().x, -scale);
    mask->Init(ESimpleFadeStyleType::SmoothScreenFade, 0.5f, true, false);
    EXPECT_EQ(Part("Smooth")->LocalScale().x, scale);
}

// Both directions are played by the one tween on the Tween node, and its end has to reach only the
// callback of the direction last started. Five frames give 0.5 s, more than the template's 0.3 s.
TEST_F(MaskScreen, TheBlackMaskTweenEndsTheDirectionJustPlayed)
{
    int covered = 0;
    int uncovered = 0;
    mask->Init(ESimpleFadeStyleType::SimpleBlackMask, 0.5f, false, true);
    EXPECT_TRUE(Part("Tween")->ActiveSelf());
    mask->StartFadeIn([&covered] { ++covered; });
    for (int i = 0; i < 5; ++i) {
        Frame(kFrame);
    }
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(mask->IsEffectOver());
    mask->Init(ESimpleFadeStyleType::SimpleBlackMask, 0.5f, false, true);
    mask->StartFadeOut([&uncovered] { ++uncovered; });
    EXPECT_FALSE(mask->IsEffectOver());
    for (int i = 0; i < 5; ++i) {
        Frame(kFrame);
    }
    // Still 1: the end of the fade-out must not call the fade-in's callback again.
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(uncovered, 1);
    EXPECT_TRUE(mask->IsClose());
}

TEST_F(MaskScreen, StylesItDoesNotHandleAreLoggedAndNeverEnd)
{
    // The messages are announced before the calls that log them. The trailing numbers are the
    // style values: 5 is the ScreenBreakEffect given to Init, 4 the NoFadeEffect asked for further
    // down.
    Testing::LogWatch::Current().Expect("初始化失败！类型无法识别");
    Testing::LogWatch::Current().Expect("未实现的类型：5");
    Testing::LogWatch::Current().Expect("未处理的类型：5");
    Testing::LogWatch::Current().Expect("错误的类型：4");
    mask->Init(ESimpleFadeStyleType::ScreenBreakEffect, 0.5f, false, false);
    mask->StartFadeIn(nullptr);
    EXPECT_FALSE(mask->IsEffectOver());
    mask->StartFadeOut(nullptr);
    EXPECT_FALSE(mask->IsEffectOver());
    EXPECT_FALSE(mask->GetTargetGraphic(true, ESimpleFadeStyleType::NoFadeEffect));
    // The style comes from the argument, not from the last Init, so the smooth End image is found
    // although Init was given another style.
    EXPECT_EQ(mask->GetTargetGraphic(false, ESimpleFadeStyleType::SmoothScreenFade), Image("Smooth", "End"));
}

// A mask screen without its dissolve part still covers and uncovers, once each, so that whoever waits on it (a
// skipped battle's cut-scene) goes on.
TEST_F(MaskScreen, ADissolveWithoutItsPartCoversAndUncoversAtOnce)
{
    int covered = 0;
    int uncovered = 0;
    mask->Init(ESimpleFadeStyleType::Dissovle, 0.5f, false, true);
    Testing::LogWatch::Current().Expect("遮罩界面没有溶解效果 DissovleImageEffect，直接视为已遮住");
    mask->StartFadeIn([&covered] { ++covered; });
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(mask->IsEffectOver());
    Testing::LogWatch::Current().Expect("遮罩界面没有溶解效果 DissovleImageEffect，直接视为已揭开");
    mask->StartFadeOut([&uncovered] { ++uncovered; });
    EXPECT_EQ(uncovered, 1);
    EXPECT_TRUE(mask->IsClose());
    // A further frame must not bring a late second call; the sum stays at one of each.
    Frame(kFrame);
    EXPECT_EQ(covered + uncovered, 2);
}
