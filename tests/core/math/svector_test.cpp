/*
 * Checks that the plain vector records convert to and from glm vectors unchanged, and that bounds
 * built from two corners give those corners back.
 */
#include "core/math/svector.h"

#include <gtest/gtest.h>

TEST(SVector, RecordsConvertFieldByField)
{
    const SVector3 stored = glm::vec3(1.0f, -2.0f, 3.5f);
    EXPECT_EQ(stored, SVector3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(glm::vec3(stored), glm::vec3(1.0f, -2.0f, 3.5f));
    const SVector2 flat = glm::vec2(0.25f, -4.0f);
    EXPECT_EQ(glm::vec2(flat), glm::vec2(0.25f, -4.0f));

    // The size is the full extent, not half of it: x from -1 to 3 gives centre 1 and size 4. A box
    // that is flat in z has size 0 there.
    const SBounds box = SBounds::FromMinMax({-1.0f, 0.0f, 2.0f}, {3.0f, 1.0f, 2.0f});
    EXPECT_EQ(box.center, SVector3(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(box.size, SVector3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(box.Min(), glm::vec3(-1.0f, 0.0f, 2.0f));
    EXPECT_EQ(box.Max(), glm::vec3(3.0f, 1.0f, 2.0f));
}
