/*
 * Checks fixed-point quaternions whose components are scaled by 1000, with w last, so identity is
 * (0, 0, 0, 1000). Euler angles are given in thousandths of a degree. Building from angles and
 * scaling by a fraction round, but the product of two quaternions cuts fractions off, so composed
 * rotations may come out a unit short.
 */
#include "core/math/vquaternion.h"

#include <gtest/gtest.h>

TEST(VQuaternion, EulerAppliesZThenXThenY)
{
    // Components come from the sine and cosine of half the angle: 90 degrees gives 0.7071 for
    // both, stored as 707, and 180 degrees gives 1000 and 0.
    const struct {
        VInt3 euler;
        VQuaternion rotation;
    } cases[] = {
        {VInt3::zero, VQuaternion::identity},
        {{0, 90000, 0}, {0, 707, 0, 707}},
        {{90000, 0, 0}, {707, 0, 0, 707}},
        {{0, 0, 90000}, {0, 0, 707, 707}},
        {{0, 180000, 0}, {0, 1000, 0, 0}},
        {{0, -90000, 0}, {0, -707, 0, 707}},
        // Yaw after pitch: z comes out negative; pitch after yaw would make it positive.
        {{90000, 90000, 0}, {500, 500, -500, 500}},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(VQuaternion::Euler(c.euler), c.rotation) << c.euler.ToString();
    }
}

TEST(VQuaternion, ProductTruncatesTowardZero)
{
    EXPECT_EQ(VQuaternion::identity * VQuaternion::identity, VQuaternion::identity);
    // 707 * 707 taken twice is 999698; divided by 1000 that is 999.698 and is cut to 999.
    EXPECT_EQ(VQuaternion(0, 707, 0, 707) * VQuaternion(0, 707, 0, 707), VQuaternion(0, 999, 0, 0));
    // The negative product gives -999, not -1000, so the cut goes toward zero and not downward.
    EXPECT_EQ(VQuaternion(0, -707, 0, 707) * VQuaternion(0, -707, 0, 707), VQuaternion(0, -999, 0, 0));
    // The same rotation built by Euler has components of 500. Here 707 * 707 / 1000 is 499.8 and
    // is cut to 499.
    EXPECT_EQ(VQuaternion(0, 707, 0, 707) * VQuaternion(707, 0, 0, 707), VQuaternion(499, 499, -499, 499));
}

TEST(VQuaternion, ComponentOperationsAndConversions)
{
    const VQuaternion q(1000, -1000, 3, 0);
    // Scaling by a fraction rounds, unlike the product above: 3 * 1/2 gives 2.
    EXPECT_EQ(q * VFactor(1, 2), VQuaternion(500, -500, 2, 0));
    EXPECT_EQ(VFactor(1, 2) * q, VQuaternion(500, -500, 2, 0));
    EXPECT_EQ(q + VQuaternion::identity, VQuaternion(1000, -1000, 3, 1000));
    EXPECT_EQ(q - VQuaternion::identity, VQuaternion(1000, -1000, 3, -1000));
    EXPECT_NE(q, VQuaternion::identity);
    EXPECT_EQ(VQuaternion::identity.ToString(), "(0, 0, 0, 1000)");
    const glm::quat identity = VQuaternion::identity.ToQuaternion();
    EXPECT_FLOAT_EQ(identity.w, 1.0f);
    EXPECT_FLOAT_EQ(identity.x, 0.0f);
}
