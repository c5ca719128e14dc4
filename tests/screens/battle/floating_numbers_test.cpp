/*
 * Builds a number screen from an in-memory template, reports hits to BloodValueUIManager and steps
 * engine time to check when texts appear, how they look and move, and when they return to the
 * pool. A hit enters through the manager, waits in the screen's queue and comes out as a kw_Text
 * in the static lists of kw_HUDText, which the tests read directly. Those lists, both managers,
 * the world and the main camera are shared state. A test that opens the screen once per case
 * therefore destroys the managers, resets the world and calls SetUp again between cases.
 */
#include "assets/picture_font.h"
#include "core/global/global.h"
#include "engine/base/html_colour.h"
#include "engine/canvas/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "screens/battle/blood_value_ui_manager.h"
#include "screens/battle/kw_hud_text.h"
#include "screens/battle/ui_hp_value.h"
#include "screens/hud_fixture.h"
#include "support/log_watch.h"

#include <fmt/format.h>

namespace {

constexpr int kNumbers = 10008;
// Fine enough to time a wait: 0.2 s is 48 of these frames, and a tolerance of 1.5 frames is about
// 0.006 s.
constexpr float kFrame = 1.0f / 240.0f;

class FloatingNumbersTest : public Testing::HudTest {
protected:
    // Tests that loop over cases also call this by hand, because World::Reset takes the camera
    // away with the other nodes. The camera stands 10 units back from the origin, where the actors
    // stand unless a test moves them.
    void SetUp() override
    {
        HudTest::SetUp();
        const auto eye = Engine::Node::Create("SceneCamera");
        eye->SetPosition(glm::vec3(0.0f, 1.0f, -10.0f));
        Global::SetMainCamera(eye->AddComponent<Engine::Camera>());
    }

    /// The number screen with texts that appear for `appearTime` at `appearSpeed` hundredths a second, then fade at
    /// 100 hundredths a second; they rest 0.1 s before floating.
    void OpenNumbers(float appearSpeed = 500.0f, float appearTime = 0.3f, const std::string& offect = "[0, 3, 0]",
                     const std::string& scale = R"("isUseScale": false)")
    {
        // The template has to be registered before Init, which makes the number screen from it.
        NumberTemplate(appearSpeed, appearTime, offect, scale);
        MakeUIRoot();
        BloodValueUIManager::Instance().Init({});
        ASSERT_NE(BloodValueUIManager::Instance().HpValueScreen(), nullptr);
        // An actor's first number waits when it comes within 0.03 s of engine time 0.
        Step(1.0f);
    }

    void NumberTemplate(float appearSpeed = 500.0f, float appearTime = 0.3f, const std::string& offect = "[0, 3, 0]",
                        const std::string& scale = R"("isUseScale": false)")
    {
        // One node holds everything a text needs, and kw_Text finds its parts through references
        // by node path. This string does not go through fmt, so its braces are single.
        const std::string text = Node("TextTemplate",
                                      R"(, {"type": "CanvasGroup"}, {"type": "Text", "text": "", "fontSize": 30},
                {"type": "kw_Text", "LayoutRoot": {"$ref": "TextTemplate", "component": "CanvasGroup"},
                 "m_Text": {"$ref": "TextTemplate", "component": "Text"},
                 "Rect": {"$ref": "TextTemplate", "component": "RectTransform"},
                 "hitSceneNode": {"$ref": "TextTemplate/Hit"}})",
                                      "[" + Node("Hit") + "]");
        // The fragment is spliced into the component list that Screen writes: it first closes the
        // screen's own component, then opens kw_HUDText and leaves that object open for Screen to
        // close. Doubled braces are fmt's escape for one brace. `scale` comes last, so it must be
        // whole JSON members without a trailing comma.
        const std::string hud = fmt::format(
            R"(, "bindObjectList": []}}, {{"type": "kw_HUDText", "TextTemplate": {{"$ref": "TextTemplate"}},
               "offect": {}, "beginFadeTime": {}, "AppearSpeed": {}, "FadeSpeed": 100, "delayFloatTime": 0.1,
               "FloatingSpeed": 1, "HideDistance": 100, "MaxViewAngle": 60, {})",
            offect, appearTime, appearSpeed, scale);
        Templates({{kNumbers, Screen("Numbers", "UIHpValue", hud, "[" + text + "]")}});
    }

    // A monster underneath whatever `type` says; only the ActorType field changes. The node gives
    // the number its place in the world, and the unique id keeps the node names apart.
    std::shared_ptr<BattleActor> Actor(EActorType type = EActorType::Monster)
    {
        auto actor = Monster(100, 100);
        actor->ActorType = type;
        actor->TransformAgent = Engine::Node::Create(fmt::format("Actor{}", actor->UniqueId));
        return actor;
    }

    // Negative values are damage and positive ones heals; zero is shown like damage.
    static void Hit(const std::shared_ptr<BattleActor>& actor, int value, BloodValueType type = BloodValueType::Normal)
    {
        BloodValueUIManager::Instance().ShowBloodValueUI(actor.get(), value, true, type);
    }

    // Counts the texts on show for all actors together; faded ones have moved to UnusedTexts and
    // are not included.
    static std::size_t Live() { return kw_HUDText::Texts().size(); }

    // The list must not be empty, since back() has nothing to return then. The reference is to the
    // text itself, so later frames change what it reads.
    static const kw_Text& Newest() { return *kw_HUDText::Texts().back(); }

    /// Frames of `kFrame` until a new text shows; the seconds that took.
    static float UntilNextText()
    {
        // Watches the count for any change, so no text may be pooled during the wait. With the
        // default template a damage text lasts about 1.3 s (0.3 s appearing, then 1 s fading),
        // longer than the waits measured here. If nothing comes, the loop gives up after about 1 s
        // and the returned time fails the caller's comparison.
        const std::size_t before = Live();
        float waited = 0.0f;
        while (Live() == before && waited < 1.0f) {
            Step(kFrame);
            waited += kFrame;
        }
        return waited;
    }
};

// A battle screen whose number screen could not be made leaves the manager uninitialised, so that the next battle
// screen tries again, and the numbers are refused rather than sent to no screen.
TEST_F(FloatingNumbersTest, AFailedNumberScreenLeavesTheManagerUninitialised)
{
    // Registers a screen of another class under the type where the manager looks for its
    // UIHpValue.
    Templates({{kNumbers, Screen("Plain", "UITempter", "", "[]")}});
    MakeUIRoot();
    BloodValueUIManager::Instance().Init({});
    EXPECT_FALSE(BloodValueUIManager::Instance().IsInit());
    EXPECT_EQ(BloodValueUIManager::Instance().HpValueScreen(), nullptr);
    Testing::LogWatch::Current().Expect("ShowBloodValueUI,actor or hudText == null!");
    Hit(Actor(), -10);
}

TEST_F(FloatingNumbersTest, NumbersOfOneActorInOneInstantShowAFifthOfASecondApart)
{
    // The default timing keeps the first text alive through both waits, about 0.4 s in all, so the
    // count only grows.
    OpenNumbers();
    const auto actor = Actor();
    Hit(actor, -100);
    Step(0.01f);
    EXPECT_EQ(Live(), 1u) << "a first number waits for nothing";
    Hit(actor, -50);
    Step(0.01f);
    Hit(actor, -25);
    // The second waits 0.2 s at the head (0.01 s of it gone), the third 0.2 s more once it reaches the head.
    EXPECT_NEAR(UntilNextText(), 0.19f, kFrame * 1.5f);
    EXPECT_EQ(Newest().m_text, "-50");
    // The wait starts anew when a number reaches the head of the queue. Counted from the hits
    // alone, the third would have come out together with the second or right after it.
    EXPECT_NEAR(UntilNextText(), 0.2f, kFrame * 1.5f);
    EXPECT_EQ(Newest().m_text, "-25");
}

TEST_F(FloatingNumbersTest, NumbersOfDifferentActorsDoNotWaitForEachOther)
{
    OpenNumbers();
    const auto first = Actor();
    const auto second = Actor();
    Hit(first, -10);
    Hit(second, -20);
    // A single frame is far shorter than the 0.2 s spacing, so two texts now mean that the spacing
    // is kept per actor.
    Step(kFrame);
    EXPECT_EQ(Live(), 2u);
}

TEST_F(FloatingNumbersTest, DamageHealAndCriticalsTakeTheirTextColourAndKind)
{
    OpenNumbers(500.0f);
    // Only red, green and blue are compared below; the alpha of this colour is dropped because the
    // fade sets the text's own.
    const glm::vec4 crit = Engine::ParseHtmlColour("#FFD800DC").value();

    // Zero is damage without a sign, and a critical heal keeps the heal's look: white, with a plus
    // and opaque from the start.
    const struct {
        int value;
        BloodValueType type;
        const char* text;
        glm::vec3 colour;
        bool opaque;
    } cases[] = {
        {-120, BloodValueType::Normal, "-120", glm::vec3(1.0f), false},
        {-120, BloodValueType::Crit, "-120", glm::vec3(crit), false},
        {0, BloodValueType::Normal, "0", glm::vec3(1.0f), false},
        {35, BloodValueType::Crit, "+35", glm::vec3(1.0f), true},
    };

    for (const auto& c : cases) {
        // A new actor for each case, so that no number waits behind the one before it.
        const auto actor = Actor();
        Hit(actor, c.value, c.type);
        Step(kFrame);
        const kw_Text& text = Newest();
        EXPECT_EQ(text.m_text, c.text);
        EXPECT_EQ(glm::vec3(text.m_Color), c.colour) << c.text;
        // Damage fades in from nothing (one frame of it gone); a heal starts opaque.
        EXPECT_FLOAT_EQ(text.m_Color.w, c.opaque ? 1.0f : kFrame * 5.0f) << c.text;
        // The fade works on m_Color; this checks that the result also reaches the Text component
        // that draws it.
        EXPECT_EQ(text.m_Text->Color(), text.m_Color);
    }
}

TEST_F(FloatingNumbersTest, ADamageNumberFadesInOnShortFramesAndIsPooledOnlyOnceFaded)
{
    // Alpha rises 0.004 a frame: far below the pooling threshold for the first frames of the appear phase.
    OpenNumbers(100.0f, 0.3f);
    const auto actor = Actor();
    Hit(actor, -7);
    Seconds(0.1f, kFrame);
    ASSERT_EQ(Live(), 1u) << "a number is not pooled while it appears";
    EXPECT_TRUE(Newest().GetNode().ActiveSelf());
    // Kept to recognise the node later: pooling switches it off but does not destroy it, so the
    // handle stays valid.
    const Engine::Handle<Engine::Node> node = Newest().Owner();

    // Up to 0.3 at the end of the appear phase, then down at 1 a second.
    Seconds(0.5f, kFrame);
    // The hit was 0.6 s ago: 0.3 s up to an alpha of 0.3, then 0.3 s down again at the same rate.
    EXPECT_EQ(Live(), 0u);
    ASSERT_EQ(kw_HUDText::UnusedTexts().size(), 1u);
    EXPECT_FALSE(node->ActiveSelf());

    // More than 0.2 s have passed since the actor's first number, so this one shows in the next
    // frame.
    Hit(actor, -8);
    Step(kFrame);
    ASSERT_EQ(Live(), 1u);
    EXPECT_EQ(Newest().Owner(), node) << "the faded text is reused";
    EXPECT_EQ(Newest().m_text, "-8");
}

TEST_F(FloatingNumbersTest, TheTemplatesScaleCurveSizesATextWhileItAppears)
{
    // The curve is flat at 2, so the expected scale is exact whichever point of the 0.3 s appear
    // phase is sampled.
    OpenNumbers(100.0f, 0.3f, "[0, 3, 0]",
                R"("isUseScale": true, "scaleCurve": [{"time": 0, "value": 2}, {"time": 1, "value": 2}])");
    Hit(Actor(), -7);
    Seconds(0.1f, kFrame);
    ASSERT_EQ(Live(), 1u);
    EXPECT_EQ(Newest().GetNode().LocalScale(), glm::vec3(2.0f));
}

TEST_F(FloatingNumbersTest, DamageDrawsWithTheWhiteFontHealsWithTheGreenOneAndAFailedFontKeepsTheOld)
{
    // A short appear phase keeps the damage text brief: up to 0.1 and down again takes about 0.2
    // s, so 0.6 s is ample for it to be pooled.
    OpenNumbers(100.0f, 0.1f);
    const auto white = Hearth::AssetManager::LoadPictureFont(150001);
    const auto green = Hearth::AssetManager::LoadPictureFont(150002);
    ASSERT_NE(white, nullptr);
    ASSERT_NE(green, nullptr);
    // With one shared texture the comparisons below could not tell the fonts apart.
    ASSERT_NE(white->Texture(), green->Texture());
    const auto actor = Actor();

    Hit(actor, -12);
    Step(kFrame);
    EXPECT_EQ(Newest().m_Text->MainTexture(), white->Texture());
    EXPECT_NE(white->Find(U'-'), nullptr);
    Seconds(0.6f, kFrame);
    ASSERT_EQ(Live(), 0u);
    Hit(actor, 12);
    Step(kFrame);
    EXPECT_EQ(Newest().m_Text->MainTexture(), green->Texture());
    EXPECT_NE(green->Find(U'+'), nullptr);

    // The one text, now the heal's, fades back into the pool; a damage number whose font cannot load takes it up
    // still in green.
    Seconds(1.5f, kFrame);
    ASSERT_EQ(Live(), 0u);
    ASSERT_EQ(kw_HUDText::UnusedTexts().size(), 1u);
    // A pooled text stays below the component that made it, so the component can be reached from
    // there.
    const Engine::Handle<kw_HUDText> hud =
        kw_HUDText::UnusedTexts().back()->GetNode().GetComponentInParent<kw_HUDText>();
    ASSERT_TRUE(hud);
    // An id without a font makes the next damage number fail to load its white font.
    hud->mWhiteFontAssetID = 150999;
    Testing::LogWatch::Current().Expect("找不到资源ID = 150999");
    Hit(actor, -5);
    Step(kFrame);
    EXPECT_EQ(Newest().m_Text->MainTexture(), green->Texture());
}

TEST_F(FloatingNumbersTest, HeroNumbersStackEightUnitsApartAboveTheNewest)
{
    OpenNumbers();
    const auto hero = Actor(EActorType::Hero);
    for (int i = 0; i < 3; ++i) {
        Hit(hero, -(i + 1));
        // Longer than the 0.2 s spacing, so each number is on show before the next is reported.
        // The first is then 0.75 s old, well within its life.
        Seconds(0.25f, kFrame);
    }
    ASSERT_EQ(Live(), 3u);
    std::vector<float> heights;
    for (const auto& text : kw_HUDText::Texts()) {
        heights.push_back(text->Rect->AnchoredPosition().y);
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_FLOAT_EQ(heights[1] - heights[0], 78.0f);
    // The first step above the newest is 78 units and the next one 8, which makes 86 for the
    // oldest.
    EXPECT_FLOAT_EQ(heights[2] - heights[0], 86.0f);
}

TEST_F(FloatingNumbersTest, OlderWorldTextsThatANewOneCoversMoveUpThirtySixUnitsEach)
{
    OpenNumbers();
    std::vector<std::shared_ptr<BattleActor>> actors;
    for (int i = 0; i < 3; ++i) {
        // The three actors stand on the same spot, so their texts would cover one another; being
        // different actors, they do not queue.
        actors.push_back(Actor());
        Hit(actors.back(), -(i + 1));
    }
    auto aside = Actor();
    aside->TransformAgent->SetPosition(glm::vec3(6.0f, 0.0f, 0.0f));
    Hit(aside, -9);
    // All four appear in this frame and rest for 0.1 s, so only the restacking has moved them.
    Step(kFrame);
    // The map lookup below gives 0 for a text that is absent, which would pass for an unmoved one,
    // so the count is checked first.
    ASSERT_EQ(Live(), 4u);
    std::map<std::string, float> offsets;
    for (const auto& text : kw_HUDText::Texts()) {
        offsets[text->m_text] = text->Ycountervail;
    }
    EXPECT_FLOAT_EQ(offsets["-3"], 0.0f) << "the newest of the three starts at its anchor";
    // Which of the two older texts lies higher is left open; one has moved by 36 and the other by
    // twice that.
    EXPECT_FLOAT_EQ(std::min(offsets["-1"], offsets["-2"]), 36.0f);
    EXPECT_FLOAT_EQ(std::max(offsets["-1"], offsets["-2"]), 72.0f);
    EXPECT_FLOAT_EQ(offsets["-9"], 0.0f) << "a text elsewhere is not pushed";
}

TEST_F(FloatingNumbersTest, ATextFloatsOnlyWhenItsHeightProjectsToTenPixelsOrMore)
{
    // The cases differ only in the height of the text above its actor, 3 units against 0.01, seen
    // from the same camera.
    const struct {
        const char* offect;
        bool floats;
    } cases[] = {{"[0, 3, 0]", true}, {"[0, 0.01, 0]", false}};

    for (const auto& c : cases) {
        OpenNumbers(500.0f, 0.3f, c.offect);
        const auto actor = Actor();
        Hit(actor, -1);
        // Past the 0.1 s rest, so a text that can float has begun to.
        Seconds(0.2f, kFrame);
        ASSERT_EQ(Live(), 1u);
        EXPECT_EQ(Newest().m_Move != 0, c.floats) << c.offect;
        EXPECT_EQ(Newest().Ycountervail > 0.0f, c.floats) << c.offect;
        // The UI goes before the world that holds its nodes. Without destroying the manager, the
        // next Init would meet one that is already initialised.
        UIManager::DestroyInstance();
        BloodValueUIManager::DestroyInstance();
        Engine::World::Reset();
        SetUp();
    }
}

// The view allows 100 units and 60 degrees off the camera's forward direction.
TEST_F(FloatingNumbersTest, AWorldTextOutOfViewKeepsFadingButIsNotReplaced)
{
    // The actor is at the origin and the camera looks along positive z. From z = -150 the text is
    // 150 units off, beyond the limit of 100; a turn of 90 degrees exceeds the limit of 60.
    const struct {
        const char* what;
        glm::vec3 eye;
        glm::vec3 eulerDegrees;
        bool replaced;
    } cases[] = {{"in view", {0.0f, 1.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, true},
                 {"beyond the hide distance", {0.0f, 1.0f, -150.0f}, {0.0f, 0.0f, 0.0f}, false},
                 {"turned 90 degrees away", {0.0f, 1.0f, -10.0f}, {0.0f, 90.0f, 0.0f}, false}};

    for (const auto& c : cases) {
        OpenNumbers();
        const auto actor = Actor();
        Hit(actor, -1);
        // Opaque after 0.2 s, floating after 0.1 s: by 0.35 s it both fades and rises each frame.
        Seconds(0.35f, kFrame);
        ASSERT_EQ(Live(), 1u) << c.what;
        const kw_Text& text = Newest();
        Engine::Node& eye = Global::MainCamera()->GetNode();
        eye.SetPosition(c.eye);
        eye.SetEulerAngles(c.eulerDegrees);
        // Copies taken before the next frames, because `text` goes on changing.
        const glm::vec2 placed = text.Rect->AnchoredPosition();
        const float alpha = text.m_Color.w;
        const float offset = text.Ycountervail;
        Seconds(0.1f, kFrame);
        ASSERT_EQ(Live(), 1u) << c.what;
        EXPECT_LT(text.m_Color.w, alpha) << c.what << ": it keeps fading";
        EXPECT_GT(text.Ycountervail, offset) << c.what << ": it keeps floating";
        // In view, the rising offset moves the text on screen; out of view the offset still grows
        // but the last placement stays.
        EXPECT_EQ(text.Rect->AnchoredPosition() != placed, c.replaced) << c.what;
        UIManager::DestroyInstance();
        BloodValueUIManager::DestroyInstance();
        Engine::World::Reset();
        SetUp();
    }
}

TEST_F(FloatingNumbersTest, ANumberOfAnActorWhoseObjectsWentShowsWhereItWasHit)
{
    OpenNumbers();
    const auto actor = Actor();
    actor->TransformAgent->SetPosition(glm::vec3(2.0f, 0.0f, 5.0f));
    Hit(actor, -1);
    // This one waits 0.2 s behind the first, so the node is destroyed while the number is still
    // queued.
    Hit(actor, -2);
    Step(kFrame);
    Engine::DestroyNow(actor->TransformAgent);
    Seconds(0.25f, kFrame);
    ASSERT_EQ(Live(), 2u);
    // The place was stored at the hit. It is that of the actor's node, without the [0, 3, 0]
    // offset of the template.
    EXPECT_EQ(Newest().m_Position, glm::vec3(2.0f, 0.0f, 5.0f));
}

TEST_F(FloatingNumbersTest, DisablingTheTextsDestroysThemAndEnablingStartsAfresh)
{
    OpenNumbers();
    const auto actor = Actor();
    Hit(actor, -1);
    Step(kFrame);
    const auto screen = BloodValueUIManager::Instance().HpValueScreen();
    ASSERT_EQ(Live(), 1u);
    // A handle turns false once its node is destroyed, which tells destruction from mere pooling.
    const Engine::Handle<Engine::Node> text = Newest().Owner();
    screen->HUDText->SetEnabled(false);
    Step(kFrame);
    EXPECT_FALSE(text);
    EXPECT_EQ(Live(), 0u);
    Hit(actor, -2);
    Seconds(0.25f, kFrame);
    EXPECT_EQ(Live(), 0u) << "a disabled component ignores numbers; the queue is still drained";
    EXPECT_EQ(screen->QueuedCount(), 0u);
    screen->HUDText->SetEnabled(true);
    Hit(actor, -3);
    Seconds(0.25f, kFrame);
    // Exactly one: the number reported while the component was disabled does not turn up
    // afterwards.
    EXPECT_EQ(Live(), 1u);
}

TEST_F(FloatingNumbersTest, ANumberWithoutActorOrScreenIsLogged)
{
    Testing::LogWatch::Current().Expect("BloodValueUIManager------>,ShowBloodValueUI,actor or hudText == null!");
    BloodValueUIManager::Instance().ShowBloodValueUI(nullptr, -1, true, BloodValueType::Normal);
}

} // namespace
