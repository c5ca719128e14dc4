/*
 * Checks the angle helpers: the signed angle from the up direction in 2D, the angle between two
 * vectors on the ground in its 360 and 180 forms, and directions built from an angle. Angles are
 * in degrees, and results that pass through trigonometry are compared with a small tolerance.
 */
#include "core/math/angle_geometry.h"

#include <gtest/gtest.h>

TEST(AngleGeometry, AngleFromUpIsSignedByTheSide)
{
    // The length plays no part: (0, -3) reads 180. Passing false only flips the sign, so straight
    // down becomes -180.
    const struct {
        glm::vec2 v;
        float clockwise;
    } cases[] = {{{0.0f, 1.0f}, 0.0f},    {{1.0f, 0.0f}, 90.0f}, {{-1.0f, 0.0f}, -90.0f},
                 {{0.0f, -3.0f}, 180.0f}, {{1.0f, 1.0f}, 45.0f}, {{-2.0f, -2.0f}, -135.0f}};

    for (const auto& c : cases) {
        EXPECT_NEAR(GUtility::GetAngleTweenVectorUp(c.v, true), c.clockwise, 1e-3f) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(GUtility::GetAngleTweenVectorUp(c.v, false), -c.clockwise, 1e-3f) << c.v.x << "," << c.v.y;
    }
    // The three angles are 90, -45 and -90. The last is not wrapped to 270, and it lies outside 0
    // to 180.
    EXPECT_TRUE(GUtility::IsVectorInAngleArea({1.0f, 0.0f}, 0.0f, 135.0f));
    EXPECT_TRUE(GUtility::IsVectorInAngleArea({-1.0f, 1.0f}, -90.0f, -30.0f));
    EXPECT_FALSE(GUtility::IsVectorInAngleArea({-1.0f, 0.0f}, 0.0f, 180.0f));
}

TEST(AngleGeometry, GroundAnglesFollowTheCrossProduct)
{
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    const glm::vec3 right(1.0f, 0.0f, 0.0f);
    // Swapping the vectors turns the cross product over: the 360 form then gives 360 - 90 = 270,
    // the 180 form -90.
    EXPECT_NEAR(GUtility::GetAngle360BetweenVector(forward, right), 90.0f, 1e-4f);
    EXPECT_NEAR(GUtility::GetAngle360BetweenVector(right, forward), 270.0f, 1e-4f);
    EXPECT_NEAR(GUtility::GetAngle180BetweenVector(forward, right), 90.0f, 1e-4f);
    EXPECT_NEAR(GUtility::GetAngle180BetweenVector(right, forward), -90.0f, 1e-4f);
    // Equal vectors have no upward cross product.
    EXPECT_FLOAT_EQ(GUtility::GetAngle360BetweenVector(right, right), 360.0f);
    EXPECT_FLOAT_EQ(GUtility::GetAngle180BetweenVector(right, right), 0.0f);
    // A zero vector has no direction and reads as 0.
    EXPECT_FLOAT_EQ(GUtility::UnsignedAngle(glm::vec3(0.0f), right), 0.0f);
}

TEST(AngleGeometry, DirectionsFromAngles)
{
    // The turn is about the vertical axis: z = 1 moves to x, and the height 2 is kept.
    const glm::vec3 turned = GUtility::GetVectorFromAngle({0.0f, 2.0f, 1.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 2.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);

    // x is the sine and y the cosine, so 0 is up and 90 is right. Whole turns drop out: 450 equals
    // 90.
    const struct {
        int angle;
        glm::vec2 normal;
    } cases[] = {
        {0, {0.0f, 1.0f}}, {90, {1.0f, 0.0f}}, {450, {1.0f, 0.0f}}, {-90, {-1.0f, 0.0f}}, {180, {0.0f, -1.0f}}};

    for (const auto& c : cases) {
        const glm::vec2 normal = GUtility::Get2DMoveNormalByAngle(c.angle);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-5f) << c.angle;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-5f) << c.angle;
    }
}
