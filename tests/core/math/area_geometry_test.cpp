#include "core/math/area_geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(PointInSector, RadiusAndHalfOpeningBoundTheSector)
{
    const VFactor radiusTwoSquared(4, 1);

    const struct {
        VInt3 point;
        std::int32_t angle;
        bool inside;
    } cases[] = {
        {{0, 0, 2000}, 90, true},
        {{0, 0, 2001}, 360, false},
        // Heights are ignored.
        {{0, 9000, 2000}, 90, true},
        // Exactly half the opening: the table gives 90 degrees exactly.
        {{1000, 0, 0}, 180, true},
        {{1000, 0, 0}, 179, false},
        // About 22.2 degrees off: 45 halves to 22, 46 to 23.
        {{410, 0, 1000}, 45, false},
        {{410, 0, 1000}, 46, true},
        // At 45 degrees the rounded lengths read 45.005 degrees from the table.
        {{1000, 0, 1000}, 90, false},
        {{0, 0, -1000}, 359, false},
        {{0, 0, -1000}, 360, true},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(GUtility::PointInSector(c.point, VInt3::zero, VInt3::forward, radiusTwoSquared, c.angle), c.inside)
            << c.point.ToString() << " opening " << c.angle;
    }
}

TEST(PointInSector, TheOriginIsAlwaysInside)
{
    const VInt3 origin(5, 0, 7);
    EXPECT_TRUE(GUtility::PointInSector(origin, origin, VInt3::forward, VFactor::zero, 0));
    EXPECT_TRUE(GUtility::PointInSector(VInt3(5, 300, 7), origin, VInt3(0, 1000, 0), VFactor::zero, 0));
    // A facing straight up has no ground direction: the angle reads 0, after logging.
    Testing::LogWatch::Current().Expect("acos: denominator is zero");
    EXPECT_TRUE(GUtility::PointInSector(VInt3(5, 0, 8), origin, VInt3::up, VFactor::one, 0));
}

TEST(AreaGeometry, RectanglesIncludeTheirEdgesButTouchingIsNoOverlap)
{
    const GUtility::Rect area{0.0f, 0.0f, 10.0f, 5.0f};
    EXPECT_TRUE(GUtility::IsPosInArea2d({10.0f, 2.0f}, area));
    EXPECT_TRUE(GUtility::IsPosInArea2d({0.0f, 0.0f}, area));
    EXPECT_FALSE(GUtility::IsPosInArea2d({10.5f, 2.0f}, area));
    EXPECT_FALSE(GUtility::IsPosInArea2d({5.0f, -0.1f}, area));

    EXPECT_FALSE(GUtility::IsTwoAreaIntersect(area, {10.0f, 0.0f, 4.0f, 5.0f}));
    EXPECT_TRUE(GUtility::IsTwoAreaIntersect(area, {9.0f, 4.0f, 4.0f, 5.0f}));
    EXPECT_FALSE(GUtility::IsTwoAreaIntersect(area, {9.0f, 5.0f, 4.0f, 5.0f}));
    EXPECT_TRUE(GUtility::IsTwoAreaIntersect(area, {2.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(AreaGeometry, IntersectionByPositionStopsAtTheRadiusOnTheGround)
{
    const glm::vec3 target(3.0f, 7.0f, 4.0f);
    const glm::vec3 centre(0.0f, 2.0f, 0.0f);
    ExpectNear(GUtility::GetIntersectionByPosition(target, centre, 0.0f), centre);
    ExpectNear(GUtility::GetIntersectionByPosition(target, centre, 100.0f), target);
    ExpectNear(GUtility::GetIntersectionByPosition(target, centre, 2.5f), {1.5f, 0.0f, 2.0f});
    // Straight above: no ground direction, so the point stays over the centre.
    ExpectNear(GUtility::GetIntersectionByPosition({0.0f, 9.0f, 0.0f}, centre, 1.0f), {0.0f, 0.0f, 0.0f});
}

TEST(AreaGeometry, TriangleSlotsFillRowsFromPositiveToNegative)
{
    const struct {
        std::int32_t index;
        float len;
        glm::vec2 offset;
    } cases[] = {{1, 1.0f, {0.0f, 0.0f}},       {2, 1.0f, {0.8660254f, 0.5f}},   {3, 1.0f, {0.8660254f, -0.5f}},
                 {4, 1.0f, {1.7320508f, 1.0f}}, {5, 1.0f, {1.7320508f, 0.0f}},   {6, 1.0f, {1.7320508f, -1.0f}},
                 {7, 2.0f, {5.1961524f, 3.0f}}, {10, 2.0f, {5.1961524f, -3.0f}}, {11, 1.0f, {3.4641016f, 2.0f}},
                 {0, 1.0f, {0.0f, 0.0f}},       {3, 0.0f, {0.0f, 0.0f}},         {3, -1.0f, {0.0f, 0.0f}}};

    for (const auto& c : cases) {
        const glm::vec2 offset = GUtility::GetEquilateralTriangleOffset(c.index, c.len);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-5f) << c.index;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-5f) << c.index;
    }
}

TEST(AreaGeometry, RotatePointAroundPivotAppliesZThenXThenY)
{
    const glm::vec3 pivot(1.0f, 1.0f, 1.0f);
    ExpectNear(GUtility::RotatePointAroundPivot({1.0f, 1.0f, 2.0f}, pivot, {0.0f, 90.0f, 0.0f}), {2.0f, 1.0f, 1.0f});
    // Roll takes right to up, pitch up to forward and yaw forward back to right; yaw first would end at left.
    ExpectNear(GUtility::RotatePointAroundPivot({2.0f, 1.0f, 1.0f}, pivot, {90.0f, 90.0f, 90.0f}), {2.0f, 1.0f, 1.0f});
    ExpectNear(GUtility::RotatePointAroundPivot({1.0f, 1.0f, 2.0f}, pivot, {90.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 1.0f});
    // In a transform scaled by 2 along x, a yaw turns local forward to local right: one local unit is two world ones.
    auto stretched = Engine::Node::Create("stretched");
    stretched->SetLocalScale({2.0f, 1.0f, 1.0f});
    ExpectNear(GUtility::RotatePointAroundPivot({1.0f, 1.0f, 2.0f}, pivot, {0.0f, 90.0f, 0.0f}, stretched.Get()),
               {3.0f, 1.0f, 1.0f});
    ExpectNear(GUtility::RotatePointAroundPivot({1.0f, 1.0f, 2.0f}, pivot, {0.0f, 90.0f, 0.0f}, nullptr),
               {2.0f, 1.0f, 1.0f});
    Engine::World::Reset();
}
