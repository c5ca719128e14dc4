/*
 * Checks the floating-point helpers: rounding to integers, vector products and interpolation, a
 * test for mirrored matrices, off-centre projections, and small motion and angle functions.
 * Results that pass through trigonometry are compared within a tolerance. The projection test
 * first takes glm's frustum as its reference, then checks single matrix entries whose values can
 * be worked out by hand.
 */
#include "core/math/hmathf.h"
#include "core/math/qx_game_math.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <limits>

TEST(QXGameMath, RoundingGoesHalfAwayFromZeroAndSaturates)
{
    // Casting 1e12 or NaN straight to a 32-bit integer is undefined in C++, so the range has to be
    // settled before the conversion. Out-of-range values stop at the limits and NaN gives 0.
    const struct {
        double x;
        std::int32_t rounded;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {2.4999, 2},
                 {-0.5, -1},
                 {0.49, 0},
                 {1e12, std::numeric_limits<std::int32_t>::max()},
                 {-1e12, std::numeric_limits<std::int32_t>::min()},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};

    for (const auto& c : cases) {
        EXPECT_EQ(QXGame_Math::RoundToInt(c.x), c.rounded) << c.x;
        // Round returns a double but keeps the 32-bit limits: 1e12 gives 2147483647.0, not 1e12.
        EXPECT_EQ(QXGame_Math::Round(c.x), static_cast<double>(c.rounded)) << c.x;
    }
}

TEST(QXGameMath, VectorHelpers)
{
    const glm::vec3 a(1.0f, 2.0f, 3.0f);
    const glm::vec3 b(4.0f, -5.0f, 6.0f);
    EXPECT_FLOAT_EQ(QXGame_Math::Dot3(a, b), 12.0f);
    // The w of 100 must not enter the sum 4 - 10 + 18 = 12.
    EXPECT_FLOAT_EQ(QXGame_Math::Dot3(a, glm::vec4(4.0f, -5.0f, 6.0f, 100.0f)), 12.0f);
    EXPECT_FLOAT_EQ(QXGame_Math::DotXZ(a, b), 22.0f);
    // Only x and z count: (1 - 4)^2 + (3 - 6)^2 = 18. The height difference of 7 is left out.
    EXPECT_FLOAT_EQ(QXGame_Math::XZSqrMagnitude(a, b), 18.0f);
    EXPECT_EQ(QXGame_Math::Mul(a, b), glm::vec3(4.0f, -10.0f, 18.0f));
    EXPECT_EQ(QXGame_Math::Mul(a, b, 0.5f), glm::vec3(2.0f, -5.0f, 9.0f));
    // The weight is held between 0 and 1, so 2 stops at b and -1 stops at a instead of running
    // past the ends.
    EXPECT_EQ(QXGame_Math::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(QXGame_Math::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(QXGame_Math::Lerp(glm::vec2(0.0f, 2.0f), glm::vec2(4.0f, 0.0f), 0.25f), glm::vec2(1.0f, 1.5f));
    EXPECT_EQ(QXGame_Math::Lerp(glm::vec4(0.0f), glm::vec4(4.0f), 0.5f), glm::vec4(2.0f));
    EXPECT_EQ(QXGame_Math::toVec4(a, 7.0f), glm::vec4(1.0f, 2.0f, 3.0f, 7.0f));
    EXPECT_EQ(QXGame_Math::toVec3(glm::vec4(1.0f, 2.0f, 3.0f, 7.0f)), a);
    EXPECT_EQ(QXGame_Math::xz(a), glm::vec2(1.0f, 3.0f));
    EXPECT_EQ(QXGame_Math::ToString2(glm::vec3(1.5f, -2.0f, 0.1f)), "(1.5,-2,0.1)");

    // A quarter turn takes forward to right, as the yaw of the fixed-point vectors does.
    const glm::vec3 turned = QXGame_Math::RotateY(glm::vec3(0.0f, 3.0f, 1.0f), 1.5707964f);
    // The float angle is not exactly a quarter turn, so x and z only come close to 1 and 0. The
    // height takes no part in the turn.
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(turned.y, 3.0f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

TEST(QXGameMath, MirrorTellsAFlippedBasis)
{
    EXPECT_FALSE(QXGame_Math::isMirror(glm::mat4(1.0f)));
    EXPECT_TRUE(QXGame_Math::isMirror(glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f))));
    // Flipping two axes is a half turn, not a reflection, so the handedness stays the same.
    EXPECT_FALSE(QXGame_Math::isMirror(glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, -1.0f, 1.0f))));
}

TEST(QXGameMath, OffCentreProjection)
{
    // A symmetric window matches the usual frustum.
    const glm::mat4 symmetric = QXGame_Math::PerspectiveOffCenter(-1.0f, 1.0f, -0.5f, 0.5f, 1.0f, 100.0f);
    const glm::mat4 frustum = glm::frustum(-1.0f, 1.0f, -0.5f, 0.5f, 1.0f, 100.0f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // glm matrices are indexed by column first, then row.
            EXPECT_NEAR(symmetric[column][row], frustum[column][row], 1e-5f) << column << "," << row;
        }
    }
    const glm::mat4 shifted = QXGame_Math::PerspectiveOffCenter(0.0f, 2.0f, -1.0f, 1.0f, 1.0f, 3.0f);
    // With the window from 0 to 2 at near 1, the x scale is 2 * 1 / (2 - 0) = 1 and the shift in
    // column 2 is (2 + 0) / (2 - 0) = 1. For depth, -(3 + 1) / (3 - 1) gives -2 and -2 * 3 * 1 /
    // (3 - 1) gives -3.
    EXPECT_FLOAT_EQ(shifted[0][0], 1.0f);
    EXPECT_FLOAT_EQ(shifted[2][0], 1.0f);
    EXPECT_FLOAT_EQ(shifted[2][2], -2.0f);
    EXPECT_FLOAT_EQ(shifted[3][2], -3.0f);
    EXPECT_FLOAT_EQ(shifted[2][3], -1.0f);

    // 90 degrees at near 1 gives a window 2 high; aspect 2 makes it 4 wide. Offset 1 moves all of it left of the axis.
    const glm::mat4 centred = QXGame_Math::OffsetXProjection(90.0f, 2.0f, 1.0f, 10.0f, 0.0f);
    EXPECT_NEAR(centred[0][0], 0.5f, 1e-5f);
    EXPECT_NEAR(centred[2][0], 0.0f, 1e-5f);
    const glm::mat4 left = QXGame_Math::OffsetXProjection(90.0f, 2.0f, 1.0f, 10.0f, 5.0f);
    // An offset of 5 acts like 1, the limit: the window runs from -4 to 0, and (0 - 4) / 4 is -1.
    // Without the limit the entry would go beyond -1.
    EXPECT_NEAR(left[2][0], -1.0f, 1e-5f);
    const glm::mat4 right = QXGame_Math::OffsetXProjection(90.0f, 2.0f, 1.0f, 10.0f, -1.0f);
    EXPECT_NEAR(right[2][0], 1.0f, 1e-5f);
}

TEST(HMathf, MotionAndAngles)
{
    EXPECT_FLOAT_EQ(HMathf::GetTargetPos(1.0f, 2.0f, 4.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(HMathf::GetTargetPos(1.0f, 2.0f, 4.0f, -1.0f), 1.0f);
    // Start 1, speed 2, acceleration 4 and time 3 give 1 + 2 * 3 + 4 * 9 / 2 = 25.
    EXPECT_FLOAT_EQ(HMathf::GetTargetPos(1.0f, 2.0f, 4.0f, 3.0f), 25.0f);

    // Angles wrap instead of stopping at the ends. The remainder in C++ keeps the sign of the
    // dividend, so -721 leaves -1 and needs another 360 to reach 359, while -360 leaves 0 and must
    // not become 360.
    const struct {
        int angle, clamped;
    } cases[] = {{-30, 330}, {720, 0}, {359, 359}, {360, 0}, {-360, 0}, {-721, 359}};

    for (const auto& c : cases) {
        EXPECT_EQ(HMathf::ClampAngle0360(c.angle), c.clamped) << c.angle;
    }
}
