/*
 * Checks the path, the lifetime and the failure handling of the bullets and effects that the HUD's
 * panel launches. The path test calls a static function and needs no screen, while the others
 * share a fixture that opens the HUD and takes the panel from it. Those tests launch something,
 * step frames by hand and then look at what is left. They hold handles across frames, since a
 * handle turns false once its object is gone.
 */
#include "battle_hud_fixture.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "screens/battle/ui_emissvie_panel.h"
#include "screens/battle/ui_main_battle_handler.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using HudTesting::HudTest;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(HudBulletPath, HandlesSwingToOppositeSidesOfTheLine)
{
    // The first handle lies at three quarters of the line and the second at one quarter, each 5
    // units off it on opposite sides. The offset does not grow with the distance: the 40 long line
    // has its handles at 30 and 10 along, still 5 to the side.
    const struct {
        glm::vec3 start, end, handle1, handle2;
    } cases[] = {
        // Straight up: the angle from up is 0, so the swing is along x.
        {{0, 0, 0}, {0, 100, 0}, {5, 75, 0}, {-5, 25, 0}},
        // To the right: a quarter turn clockwise seen along forward, so the swing is along -y.
        {{0, 0, 0}, {100, 0, 0}, {75, -5, 0}, {25, 5, 0}},
        // Straight down: half a turn.
        {{0, 0, 0}, {0, -40, 0}, {-5, -30, 0}, {5, -10, 0}},
    };

    for (const auto& c : cases) {
        glm::vec3 h1;
        glm::vec3 h2;
        EmissiveBulletCom::RandomPath(c.start, c.end, h1, h2);
        ExpectNear(h1, c.handle1, "first handle");
        ExpectNear(h2, c.handle2, "second handle");
    }
}

class HudBullets : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // The layer gets its number here so that the bullet's layer can be compared with a known
        // value. Layers are set through static calls and outlive the fixture, which is why
        // TearDown resets them.
        Engine::Layers::Define(kUiLayer, "UI");
        hud = std::dynamic_pointer_cast<UIMainBattleHandler>(Open(HudTesting::kHud));
        ASSERT_NE(hud, nullptr);
        panel = hud->EmissviePanel();
        ASSERT_TRUE(panel);
    }

    void TearDown() override
    {
        hud.reset();
        HudTest::TearDown();
        Engine::Layers::Reset();
    }

    static constexpr int kUiLayer = 5;
    std::shared_ptr<UIMainBattleHandler> hud;
    Engine::Handle<UIEmissviePanel> panel;
};

TEST_F(HudBullets, ABulletLandsOnceAfterItsFlightAndIsGoneSoonAfter)
{
    int hits = 0;
    panel->EmissiveUIBullet(HudTesting::kPlainArt, glm::vec3(10.0f, 20.0f, 0.0f), glm::vec3(0.0f),
                            glm::vec3(300.0f, 200.0f, 0.0f), [&] { ++hits; });
    ASSERT_EQ(panel->BulletComs().size(), 1u);
    // Copied out of the list, because the list is empty by the end while this handle is still
    // needed to see the bullet go.
    const Engine::Handle<EmissiveBulletCom> bullet = panel->BulletComs().front();
    EXPECT_EQ(bullet->GetNode().Parent(), panel->Owner());
    EXPECT_EQ(bullet->GetNode().Layer(), kUiLayer);
    ExpectNear(bullet->StartPos(), glm::vec3(10.0f, 20.0f, 0.0f), "start");

    // 0.3 s at 60 frames a second: the progress reaches 1 at the 18th frame.
    for (int frame = 1; frame <= 17; ++frame) {
        Frame();
        EXPECT_EQ(hits, 0) << frame;
    }
    Frame();
    EXPECT_EQ(hits, 1);
    // The bullet still exists on the frame of its hit, so its position can be read. The next two
    // frames cover its removal and show that the callback is not run again.
    ExpectNear(bullet->GetNode().Position(), bullet->TargetPos(), "arrival");
    Frame();
    Frame();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(bullet);
    EXPECT_TRUE(panel->BulletComs().empty());
}

TEST_F(HudBullets, ABulletThatCannotBeMadeStillLandsItsHit)
{
    int hits = 0;
    Testing::LogWatch::Current().Expect("找不到资源ID = 424242");
    Testing::LogWatch::Current().Expect("发射子弹失败 id == 424242");
    panel->EmissiveUIBullet(424242, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f), [&] { ++hits; });
    // No frame has run: the callback comes within the call itself, so whoever waits for the hit is
    // not left waiting.
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(panel->BulletComs().empty());

    // Id 0 counts as no bullet, unlike an unknown id: the callback is not run and the count stays
    // at 1 from the call above.
    panel->EmissiveUIBullet(0, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f), [&] { ++hits; });
    EXPECT_EQ(hits, 1);
}

TEST_F(HudBullets, EffectsSitOnTheLayerAndEndAfterTheirShowTime)
{
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const Engine::Handle<Engine::Node> kept = panel->CreateUIEffect(HudTesting::kPlainArt, glm::vec3(5, 6, 0), turn);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Parent(), panel->Owner());
    ExpectNear(kept->Position(), glm::vec3(5, 6, 0), "position");
    // Two unit quaternions with a dot product of 1 describe the same rotation.
    EXPECT_NEAR(glm::dot(kept->LocalRotation(), turn), 1.0f, 1e-5f);

    panel->CreateUIEffect(HudTesting::kPlainArt, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), 100);
    // The newest effect is the last child of the panel. Its show time of 100 is in milliseconds,
    // so it is there after 0.05 s and gone after 0.15 s, while the effect made without a show time
    // stays.
    const Engine::Handle<Engine::Node> timed = panel->GetNode().Child(panel->GetNode().ChildCount() - 1);
    Run(0.05);
    EXPECT_TRUE(timed);
    Run(0.1);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(kept);

    EXPECT_FALSE(panel->CreateUIEffect(0, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
    Testing::LogWatch::Current().Expect("找不到资源ID = 31");
    Testing::LogWatch::Current().Expect("发射UIEffect失败 id == 31");
    EXPECT_FALSE(panel->CreateUIEffect(31, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
}

} // namespace
