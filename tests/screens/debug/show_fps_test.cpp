#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "screens/debug/show_fps.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowFPS, TheLabelIsGreenAbove25YellowAbove15AndRedBelow)
{
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    const glm::vec4 yellow{1.0f, 0.92f, 0.016f, 1.0f};
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};

    const struct {
        int fps;
        glm::vec4 colour;
    } cases[] = {{60, green}, {26, green}, {25, yellow}, {16, yellow}, {15, red}, {0, red}};

    for (const auto& c : cases) {
        EXPECT_EQ(ShowFPS::LabelColour(c.fps), c.colour) << c.fps;
    }
}

// At 0.12 s a frame a reading comes every fifth frame, 0.6 s on (four frames are 0.48 s, within half a second; a
// frame time that sums to exactly half a second would leave the reading to rounding); the first one also counts the
// frame that started the label.
TEST(ShowFPS, TheLabelIsMeasuredEveryHalfSecond)
{
    // Steps of 0.11 s keep every reading well away from a whole number, so the label's float clock (the process's
    // real time, which earlier tests have moved on) cannot tip it over.
    Engine::Clock::Main().SetDriven(0.11);
    const auto node = Engine::Node::Create("Main");
    const auto label = node->AddComponent<ShowFPS>();
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(label->FpsText(), "");
    for (int i = 0; i < 5; ++i) {
        Engine::World::Instance().RunFrame();
    }
    EXPECT_EQ(label->Fps(), 10) << "six frames in 0.55 s";
    for (int i = 0; i < 4; ++i) {
        Engine::World::Instance().RunFrame();
    }
    EXPECT_EQ(label->Fps(), 10) << "no reading within half a second";
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(label->Fps(), 9) << "five frames in 0.55 s";
    EXPECT_EQ(label->FpsText(), "FPS : " + std::to_string(label->Fps()));

    label->ShowUDPDelay({Engine::Value(true), Engine::Value(std::string("delay 42 ms"))});
    EXPECT_TRUE(label->IsShowingUdpDelay());
    EXPECT_EQ(label->UdpDelayText(), "delay 42 ms");
    label->ShowUDPDelay({Engine::Value(false)});
    EXPECT_FALSE(label->IsShowingUdpDelay());
    Engine::World::Reset();
}

} // namespace
