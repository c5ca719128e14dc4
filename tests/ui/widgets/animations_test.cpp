/*
 * Drives the UI animation components through simulated frames and reads back what those frames
 * left on the transform, material or image. Time advances by the lengths handed to Frame(), so a
 * test can state how far an animation has got; 0.25 and 0.0625 are exact in binary, so their sums
 * do not drift. A WidgetWorld exists before the nodes are made, either as a local at the top of
 * the test or as the first member of Rendered or Animated. Callbacks are counted rather than
 * flagged, so a second call would show.
 */
#include "engine/canvas/image.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "support/log_watch.h"
#include "ui/widgets/material_animations.h"
#include "ui/widgets/nf_tween_position.h"
#include "ui/widgets/ui_image_animation.h"
#include "widget_frames.h"

#include <gtest/gtest.h>

namespace {

using Engine::Handle;
using Engine::Node;
using Testing::WidgetWorld;

// The tests that move the result run frames without calling Play() first. The speed goes in last,
// once the target is known; the duration is then distance over speed, for example 300 / 150 = 2 s.
Handle<NFTweenPosition> Mover(glm::vec3 to, float speed, float delay)
{
    auto node = Node::Create("Comment");
    node->AddComponent<Engine::RectTransform>();
    auto tween = node->AddComponent<NFTweenPosition>();
    tween->SetToValue(to);
    tween->SetDelayTime(delay);
    tween->SetSpeed(speed);
    return tween;
}

TEST(NFTweenPosition, MovesAtItsSpeedAfterTheDelayAndFinishesOnce)
{
    WidgetWorld world;
    // 300 units at 150 a second: 2 s; the frame that ends the 1 s delay already moves by its whole time.
    auto tween = Mover({300, 0, 0}, 150.0f, 1.0f);
    EXPECT_EQ(tween->Duration(), 2.0f);
    int finished = 0;
    const auto handler = NFTweenPosition::FinishHandler::FromClosure([&](NFTweenPosition&) { ++finished; });
    // Adding one handler twice must leave a single entry, so the count of 1 at the end covers both
    // the list and the raising.
    tween->AddFinishFunc(handler);
    tween->AddFinishFunc(handler);
    const auto x = [&] { return tween->SelfTrans()->AnchoredPosition().x; };

    // Four frames make up the delay, and the fourth already moves by 0.25 x 150 = 37.5. Eight such
    // steps give 300, reached in the eleventh frame; the twelfth shows that the tween stays there
    // and does not raise the handler again.
    const struct {
        double frame;
        float x;
    } steps[] = {{0.25, 0},   {0.25, 0},      {0.25, 0},   {0.25, 37.5f},  {0.25, 75},  {0.25, 112.5f},
                 {0.25, 150}, {0.25, 187.5f}, {0.25, 225}, {0.25, 262.5f}, {0.25, 300}, {0.25, 300}};

    for (const auto& step : steps) {
        WidgetWorld::Frame(step.frame);
        EXPECT_FLOAT_EQ(x(), step.x);
    }
    EXPECT_EQ(finished, 1) << "listed once, raised once";
    EXPECT_FALSE(tween->mIsPlaying);
}

TEST(NFTweenPosition, RefusesASpeedThatIsNotPositive)
{
    WidgetWorld world;
    auto tween = Mover({300, 0, 0}, 150.0f, 0.0f);
    // The message is registered before the call that logs it. A refused speed leaves the old one
    // in force, so the duration stays at 2 s as well.
    Testing::LogWatch::Current().Expect("请输入一个大于零的正数！");
    tween->SetSpeed(0.0f);
    EXPECT_EQ(tween->Speed(), 150.0f);
    EXPECT_EQ(tween->Duration(), 2.0f);
    auto still = Mover({0, 0, 0}, 1.0f, 0.0f);
    // Written straight to the field because SetSpeed() would refuse it. The playing flag is
    // cleared too, so finding it false afterwards shows that Play() gave up without setting it.
    still->mSpeed = -1.0f;
    still->mIsPlaying = false;
    Testing::LogWatch::Current().Expect("Duration的值无效，请检查！");
    still->Play();
    EXPECT_FALSE(still->mIsPlaying);
}

TEST(NFTweenPosition, AJourneyOfNoLengthEndsAtOnce)
{
    WidgetWorld world;
    auto tween = Mover({0, 0, 0}, 10.0f, 0.0f);
    tween->SetFromValue({5, 5, 0});
    tween->SetToValue({5, 5, 0});
    // Worked out again after both ends change, since Mover() set the speed for other end points.
    // With equal ends the duration is zero, and the first frame must still write the end position
    // and raise the handler.
    tween->CalculateDuration();
    int finished = 0;
    tween->AddFinishFunc(NFTweenPosition::FinishHandler::FromClosure([&](NFTweenPosition&) { ++finished; }));
    WidgetWorld::Frame(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tween->SelfTrans()->AnchoredPosition(), glm::vec2(5.0f, 5.0f));
}

// A node with a mesh renderer for the material tests. Members are constructed in declared order
// and destroyed in reverse, so `world` is there before the handles are filled and outlives them.
struct Rendered {
    Rendered()
    {
        node = Node::Create("Model");
        renderer = node->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(Engine::Material::FromShaderName("Skyvault/Unlit"));
    }

    // Asks the renderer for its first material at every call, so the answer stays right if a
    // component gives the renderer another one. The list must not be empty; the constructor sees
    // to that.
    float Value(const std::string& name) { return renderer->Materials().front()->GetFloat(name); }

    WidgetWorld world;
    Handle<Node> node;
    Handle<Engine::MeshRenderer> renderer;
};

TEST(PropertiesTween, FadesFromTheStartToExactlyTheEndAndCallsBackOnce)
{
    Rendered model;
    int called = 0;
    PropertiesTween::AddTween(model.node, "_ZWrite", 0.0f, 1.0f, 1.0f, [&] { ++called; });
    // The first frame writes the start value whatever its length. The 1 s fade therefore takes
    // five frames of 0.25 s: one at 0, then four steps of 0.25.
    const float values[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const float value : values) {
        WidgetWorld::Frame(0.25);
        EXPECT_FLOAT_EQ(model.Value("_ZWrite"), value);
    }
    EXPECT_EQ(called, 1);
    WidgetWorld::Frame(0.25);
    EXPECT_FALSE(model.node->GetComponent<PropertiesTween>()) << "it removed itself";
    EXPECT_EQ(called, 1);
}

TEST(PropertiesTween, AReplacedFadeNeverCallsBackAndOtherPropertiesRunOn)
{
    Rendered model;
    int replaced = 0;
    int other = 0;
    int replacement = 0;
    PropertiesTween::AddTween(model.node, "_ZWrite", 0.0f, 1.0f, 1.0f, [&] { ++replaced; });
    PropertiesTween::AddTween(model.node, "_SrcBlend", 0.0f, 1.0f, 0.5f, [&] { ++other; });
    WidgetWorld::Frame(0.25);
    // Same node and property as the first fade, so this one takes its place. It runs the other
    // way, which makes the final 0 telling: the replaced fade would have ended at 1. Six frames
    // are ample, as a 0.5 s fade needs one frame for its start and two steps.
    PropertiesTween::AddTween(model.node, "_ZWrite", 1.0f, 0.0f, 0.5f, [&] { ++replacement; });
    for (int i = 0; i < 6; ++i) {
        WidgetWorld::Frame(0.25);
    }
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(replacement, 1);
    EXPECT_EQ(model.Value("_ZWrite"), 0.0f);
}

TEST(PropertiesTween, FinishesAtOnceWithoutTheProperty)
{
    Rendered model;
    int called = 0;
    // With nothing to fade the callback still comes, in the first frame, so code that waits for it
    // can go on. The shared counter covers two cases: a material without the property, then a node
    // without a renderer.
    PropertiesTween::AddTween(model.node, "_NoSuchThing", 0.0f, 1.0f, 1.0f, [&] { ++called; });
    WidgetWorld::Frame(0.25);
    EXPECT_EQ(called, 1);
    auto bare = Node::Create("Bare");
    PropertiesTween::AddTween(bare, "_ZWrite", 0.0f, 1.0f, 1.0f, [&] { ++called; });
    WidgetWorld::Frame(0.25);
    EXPECT_EQ(called, 2);
}

TEST(UVAnimation, ScrollsAndWrapsOnlyPastOne)
{
    Rendered model;
    auto uv = model.node->AddComponent<UVAnimation>();
    uv->uvDefaultOffset = {0.9f, 0.0f};
    uv->uvOffsetSpeed = {0.5f, -0.5f};
    WidgetWorld::Frame(0.25);
    // 0.9 + 0.125 = 1.025 wraps to 0.025; y runs down to -0.125 and is left there.
    const glm::vec4 st = model.renderer->Materials().front()->GetVector("_MainTex_ST");
    // The vector holds the tiling in x and y and the offset in z and w; scrolling must leave the
    // tiling at 1.
    EXPECT_NEAR(st.z, 0.025f, 1e-5f);
    EXPECT_NEAR(st.w, -0.125f, 1e-5f);
    EXPECT_EQ(glm::vec2(st.x, st.y), glm::vec2(1.0f, 1.0f));
}

struct Animated {
    Animated()
    {
        node = Node::Create("Flipbook");
        node->AddComponent<Engine::RectTransform>();
        image = node->AddComponent<Engine::Image>();
        for (int i = 0; i < 4; ++i) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = std::to_string(i);
            sprites.push_back(sprite);
        }
        animation = node->AddComponent<UIImageAnimation>();
        animation->frames.assign(sprites.begin(), sprites.end());
    }

    // Finds the sprite by identity, not by name, and gives its index, or -1 when the image shows
    // none of the four.
    int Shown() const
    {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (image->SpriteImage() == sprites[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    WidgetWorld world;
    Handle<Node> node;
    Handle<Engine::Image> image;
    Handle<UIImageAnimation> animation;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
};

TEST(UIImageAnimation, PlaysBackwardsOnceThenFinishes)
{
    Animated flipbook;
    // The sign gives the direction and the size gives the rate: -10 runs from the last sprite to
    // the first at 0.1 s a sprite.
    flipbook.animation->framerate = -10;
    flipbook.animation->loop = false;
    int finished = 0;
    flipbook.animation->onFinished.Connect([&] { ++finished; });
    WidgetWorld::Frame(0.0625);
    // Puts it back on its starting sprite, index 3 when running backwards, so the recorded run
    // does not depend on how far the frame before took it.
    flipbook.animation->ResetToBeginning();
    EXPECT_EQ(flipbook.Shown(), 3);
    std::vector<int> shown;
    // A step of 0.0625 s is shorter than a sprite's 0.1 s, so no sprite is skipped, and repeats
    // are dropped before the comparison. Four sprites take about 0.4 s; the limit of 16 frames, 1
    // s, ends the loop if playing never stops.
    for (int i = 0; i < 16 && flipbook.animation->isPlaying(); ++i) {
        WidgetWorld::Frame(0.0625);
        if (shown.empty() || shown.back() != flipbook.Shown()) {
            shown.push_back(flipbook.Shown());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(flipbook.animation->isPlaying());

    // Playing a finished one starts it again from its first frame (the last, backwards).
    flipbook.animation->Play();
    EXPECT_TRUE(flipbook.animation->isPlaying());
    EXPECT_EQ(flipbook.Shown(), 3);
}

TEST(UIImageAnimation, RepeatIndexWrapsBothWays)
{
    // Values past either end come back by whole counts: 5 - 4 = 1, -1 + 4 = 3, -5 + 8 = 3. A count
    // of 0 gives index 0 instead of a division by zero.
    const struct {
        int value, count, index;
    } cases[] = {{5, 4, 1}, {-1, 4, 3}, {-5, 4, 3}, {3, 4, 3}, {2, 0, 0}};

    for (const auto& c : cases) {
        EXPECT_EQ(UIImageAnimation::RepeatIndex(c.value, c.count), c.index) << c.value << " of " << c.count;
    }
}

TEST(UIMatProperties, AChangedValueReachesTheGraphicsOwnMaterial)
{
    WidgetWorld world;
    auto node = Node::Create("Glow");
    node->AddComponent<Engine::RectTransform>();
    auto image = node->AddComponent<Engine::Image>();
    // Set up as a template would be, before it wakes; the node's image then gets its own copy.
    node->SetActive(false);
    auto properties = node->AddComponent<UIMatProperties>();
    properties->key = "_GrayLerp";
    node->SetActive(true);
    WidgetWorld::Frame(0.1);
    ASSERT_TRUE(properties->mat);
    EXPECT_EQ(image->GetMaterial(), properties->mat);
    EXPECT_NE(properties->mat->Name().find("(Instantce)"), std::string::npos);
    EXPECT_EQ(properties->value, 1.0f) << "the material's current value";
    // The material is read after one more frame, in which the component passes the new value on.
    properties->value = 0.25f;
    WidgetWorld::Frame(0.1);
    EXPECT_EQ(properties->mat->GetFloat("_GrayLerp"), 0.25f);
    EXPECT_EQ(OwnMaterialInstance(*image), properties->mat) << "a named instance is used as it is";
}

TEST(UIMatTweener, TweensTheGraphicsOwnMaterialOnceStarted)
{
    Testing::WidgetWorld world;
    auto node = Node::Create("Fade");
    node->AddComponent<Engine::RectTransform>();
    auto image = node->AddComponent<Engine::Image>();
    auto tweener = node->AddComponent<UIMatTweener>();
    tweener->keyName = "_GrayLerp";
    // The start differs from the value in the shared default material, so a start written there by
    // mistake would show up in the check against 0.
    tweener->fromValue = 0.0f;
    tweener->to = 1.0f;
    tweener->time = 0.5f;
    Testing::WidgetWorld::Frame(0.25);
    ASSERT_TRUE(tweener->mat);
    EXPECT_EQ(image->GetMaterial(), tweener->mat);
    EXPECT_NE(Engine::Graphic::DefaultMaterial()->GetFloat("_GrayLerp"), 0.0f) << "the shared one is untouched";
    // With the first frame this makes 1 s for a tween of 0.5 s, so the exact 1 shows that it holds
    // its end value and does not overshoot.
    for (int i = 0; i < 3; ++i) {
        Testing::WidgetWorld::Frame(0.25);
    }
    EXPECT_EQ(tweener->mat->GetFloat("_GrayLerp"), 1.0f);
}

} // namespace
