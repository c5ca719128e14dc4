#include "effects_fixture.h"
#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "presentation/effects/brush_object.h"
#include "presentation/effects/gorgeous_game_start.h"
#include "ui/ui_manager.h"

namespace {

class BrushObjectTest : public Testing::EffectsTest {
protected:
    // A sixteenth of a second is exact in binary, so the timer's comparisons with the span hold to the frame.
    static constexpr double kStep = 0.0625;

    void SetUp() override
    {
        EffectsTest::SetUp();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(kStep);
        Engine::Screen::SetSize(320, 180);
        reveal = Engine::Node::Create("start")->AddComponent<GorgeousGameStart>();
    }

    /// A brush at (1, 2, 10) that strokes for `lifeTime`; the frames on which a stroke was added.
    std::vector<int> StrokeFrames(float lifeTime, int frames)
    {
        auto brush = Engine::Node::Create("brush")->AddComponent<BrushObject>();
        brush->GetNode().SetPosition(glm::vec3(1.0f, 2.0f, 10.0f));
        brush->mGorgeousGameStart = reveal;
        brush->lifeTime = lifeTime;
        std::vector<int> strokes;
        for (int frame = 1; frame <= frames; ++frame) {
            const std::size_t before = reveal->Path().size();
            Frame();
            if (reveal->Path().size() > before) {
                strokes.push_back(frame);
            }
        }
        return strokes;
    }

    Engine::Handle<GorgeousGameStart> reveal;
};

TEST_F(BrushObjectTest, StrokesComeMoreThanASpanApartUntilTheLifeTimeEnds)
{
    auto camera = Engine::Node::Create("ui camera")->AddComponent<Engine::Camera>();
    UIManager::Instance().SetMainUICamera(camera);

    // 0.2 s between strokes at a sixteenth of a second a frame: the first at once, then every fourth frame; the
    // brush turns off after 0.9 s (frame 15), so frame 17 brings none.
    const std::vector<int> expected = {1, 5, 9, 13};
    EXPECT_EQ(StrokeFrames(0.9f, 24), expected);

    const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(1.0f, 2.0f, 10.0f));
    for (const GorgeousGameStart::BrushData& point : reveal->Path()) {
        EXPECT_EQ(point.Pos, glm::vec3(screen.x, screen.y, 0.0f));
        EXPECT_GE(point.Speed, 2.0f);
        EXPECT_LE(point.Speed, 5.0f);
    }
}

TEST_F(BrushObjectTest, WithoutAUiCameraNoStrokeIsAdded)
{
    EXPECT_TRUE(StrokeFrames(0.9f, 24).empty());
}

} // namespace
