#include "engine/particles/trail.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

class TrailTest : public testing::Test {
protected:
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    void TearDown() override { Engine::World::Reset(); }
};

TEST_F(TrailTest, KeepsPointsForItsTimeAndNarrowsWithAge)
{
    auto node = Engine::Node::Create("Blade");
    auto trail = node->AddComponent<Engine::Trail>();
    trail->SetEnabled(false);
    trail->time = 1.0f;
    trail->startWidth = 2.0f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.5f;

    const struct {
        double now;
        float x;
        std::size_t points;
    } steps[] = {
        {0.0, 0.0f, 1}, {0.25, 1.0f, 2}, {0.5, 1.2f, 3}, {0.6, 1.4f, 3}, {1.3, 3.0f, 2},
    };

    for (const auto& step : steps) {
        node->SetPosition({step.x, 0, 0});
        trail->Record(step.now);
        EXPECT_EQ(trail->Points().size(), step.points) << step.now;
        EXPECT_FLOAT_EQ(trail->Points().back().position.x, step.x) << step.now;
    }
    // The newest point followed from 1.2 to 1.4, being within 0.5 of 1; at 1.3 the points of 0 and 0.25 are gone.
    EXPECT_FLOAT_EQ(trail->Points().front().position.x, 1.4f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 1.5f);

    std::vector<Engine::ParticleVertex> strip;
    trail->BuildStrip({0, 0, -10}, strip);
    ASSERT_EQ(strip.size(), 4u);
    // The newest point is 0 s old: full width 2 across the view, along y.
    EXPECT_NEAR(strip[3].position.y - strip[2].position.y, 2.0f, 1e-4f);
    // The oldest is 0.7 s old: width 0.6.
    EXPECT_NEAR(strip[1].position.y - strip[0].position.y, 0.6f, 1e-4f);

    trail->emitting = false;
    trail->Record(5.0);
    EXPECT_TRUE(trail->Points().empty());
}

} // namespace
